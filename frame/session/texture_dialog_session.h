#pragma once
// The texture settings of the running program: the menu command
// "テクスチャ設定(&T)..." (SetTextureMenu, Ctrl+T, also on the panes' pop-up
// menu) opens the texture dialog on the selected shape or part.

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class ProgramContext;
class Tex_MainForm;

class TextureDialogSession {
public:
    /// None is owned; all must outlive the object. The menu command is connected here.
    TextureDialogSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                         MainWindowServices &services, MessagePresenter &messages);

    /// SetTextureMenu_Click: an armed creation is abandoned, the command's
    /// help shows, the program state becomes 8 (colour or texture settings)
    /// and the dialog is shown modally on the selection. Afterwards the
    /// program state follows the selection: 4 a shape, 2 a part, else 1.
    /// Answers clickOKCmd: 1 after OK, 0 after Cancel.
    int SetTextureMenu_Click();

    /// The dialog while it is open, else null.
    Tex_MainForm *dialog() const { return m_dialog; }

private:
    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    MessagePresenter &m_messages;
    Tex_MainForm *m_dialog = nullptr;
};

} // namespace sora

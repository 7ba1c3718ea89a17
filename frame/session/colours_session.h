#pragma once
// The scene colours as the running program edits them: the menu command
// "色設定(&M)..." (SetColorMenu, also on the panes' pop-up menu) opens the
// colour dialog on the colour of the selected shape or part.

#include <QString>

namespace sora {

class Col_MainForm;
class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class ProgramContext;

class ColoursSession {
public:
    /// None is owned; all must outlive the object. The menu command is connected here.
    ColoursSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window, MainWindowServices &services,
                   MessagePresenter &messages);

    /// SetColorMenu_Click: the dialog on the selected shape's colour, else
    /// the selected part's; nothing without a selection.
    void SetColorMenu_Click();
    /// Opens the colour dialog modally on engine colour `colour` (every
    /// scene colour for a negative one). After OK the colour is written to
    /// the engine and the document counts as modified. -1 after OK, 0 after
    /// Cancel; the perspective pane is drawn anew either way.
    int OpenUsingPaletteFromMenu(int colour);

    /// The dialog while it is open, else null.
    Col_MainForm *dialog() const { return m_dialog; }

private:
    void lowerTree(bool lowered);
    int holderMask() const;

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    MessagePresenter &m_messages;
    Col_MainForm *m_dialog = nullptr;
};

} // namespace sora

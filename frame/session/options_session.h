#pragma once
// The options dialog 環境設定 in the running program: the Tools menu's
// "環境設定(&E)..." (EnvMenu) opens it, and its pages reach the hierarchy
// window, the grid menu, the status bar, the layers, the creation defaults,
// the main timer, the two-point view, the folder chooser, the palettes and
// the walk-through's game controller through here.

#include <memory>

namespace sora {

class DirSelectForm;
class DrawingAreaSession;
class Env_MainForm;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class ProgramContext;

class OptionsSession {
public:
    /// None is owned; all must outlive the object. The menu command is connected here.
    OptionsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                   MainWindowServices &services, MessagePresenter &messages);
    ~OptionsSession();

    /// EnvMenu_Click: the command's help in the status bar, then the dialog,
    /// made on first use, loaded afresh and shown modally.
    void EnvMenu_Click();
    /// The dialog of the last opening; null before the first.
    Env_MainForm *dialog() const { return m_dialog.get(); }

private:
    void createDialog();
    /// The folder chooser of the search-path and palette pages, made on first use.
    DirSelectForm &folderChooser();

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    MessagePresenter &m_messages;
    std::unique_ptr<Env_MainForm> m_dialog;
    std::unique_ptr<DirSelectForm> m_dirSelect;
};

} // namespace sora

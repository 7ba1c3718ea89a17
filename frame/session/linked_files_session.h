#pragma once
// The files linked to parts as the running program reaches them: the Edit
// menu's "リンクファイルの設定(&K)..." (SetObjectMenu) and the hierarchy
// window's item of the same name open the linked-files dialog on a part, and
// the one LinkedFileRunner of the program opens linked files for the dialog
// and for a click on a part in the walk-through. The Settings menu's
// "ファイルの関連付け(&O)..." (ObjectRelEnvMenu) opens the association table
// the runner reads.

#include <memory>

namespace sora {

class DrawingAreaSession;
class FileNameDialogs;
class LinkedFileDesktop;
class LinkedFileRunner;
class MainWindow;
class MessagePresenter;
class ProgramContext;

class LinkedFilesSession {
public:
    /// None is owned; all must outlive the object. The menu command and the
    /// hierarchy window's item are connected here.
    LinkedFilesSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                       FileNameDialogs &fileDialogs, MessagePresenter &messages);
    ~LinkedFilesSession();

    /// SetObjectMenu_Click: the command's help text, then the dialog on g_SelectedParts.
    void SetObjectMenu_Click();
    /// Shows the linked-files dialog of `part` modally; the hierarchy window
    /// steps back below it while it is open. Nothing for the scene root or none.
    void Run_ObjectRelSetForm(int part);

    /// ObjectRelEnvMenu_Click: the file-association table, modally; the
    /// hierarchy window steps back below it while it is open.
    void ObjectRelEnvMenu_Click();

    /// Replaces what opening a linked file reaches outside the program (the
    /// processes it starts, the desktop's handler, its questions), with a
    /// runner of its own; tests give one that records.
    void setDesktop(std::unique_ptr<LinkedFileDesktop> desktop);

    /// Opens linked files: the program's one runner.
    LinkedFileRunner &runner() { return *m_runner; }

private:
    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    FileNameDialogs &m_fileDialogs;
    MessagePresenter &m_messages;
    std::unique_ptr<LinkedFileDesktop> m_desktop;
    std::unique_ptr<LinkedFileRunner> m_runner;
};

} // namespace sora

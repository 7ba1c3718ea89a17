#pragma once
// The options dialog's search-path page (検索パス): the folders in which the
// engine looks for files (its list 1), in the engine's order. Every edit goes
// to the engine at once and the page's list mirrors it; OK stores the list
// when it changed, Cancel has the engine reload the stored one. Folders keep
// their case (file systems here tell case apart); a folder already listed,
// compared as the engine normalises folders, is selected instead of added
// twice.

#include <QObject>

class QListWidget;
class QPushButton;
class QWidget;

namespace sora {

class Env_MainForm;
class EnvFolderButtons;

class EnvSearchPathPage : public QObject {
    Q_OBJECT
public:
    /// Builds the page's controls on `page`; registers the SearchPath steps and Cancel.
    EnvSearchPathPage(Env_MainForm &form, QWidget &page);

    /// Env_LoadSearchPath: the list from the engine.
    void Env_LoadSearchPath();
    /// Env_UpdateSearchPath: the engine's folders stored, when edited.
    void Env_UpdateSearchPath();
    /// PathCommand_Click(index): 0 add, 1 change, 2 delete, 3 up, 4 down.
    void PathCommand_Click(int index);
    /// PathList_Click: the buttons follow the selection.
    void PathList_Click();

    QListWidget &pathList() const { return *m_list; }
    QPushButton &pathCommand(int index) const;
    bool changed() const { return m_changed; }

private:
    Env_MainForm &m_form;
    QListWidget *m_list = nullptr;
    EnvFolderButtons *m_buttons = nullptr;
    bool m_changed = false;
};

} // namespace sora

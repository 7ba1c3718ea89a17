#pragma once
// DirSelectForm: the modal folder chooser through which the program asks the
// user for a folder. Three entries differ only in captions, in the rows and
// buttons they show and in their layout: GetDir picks a folder to add to a
// list, GetSaveDir changes a folder, GetSaveDir2 picks the folder into which
// colour files are saved and offers a button that makes a new folder.
//
// The chosen folder is handed back exactly as the file system spells it (its
// case is kept), as an absolute path WITHOUT a trailing "/" (only the root
// itself is "/"); callers that store folders add the "/" themselves.

#include <QDialog>
#include <QString>

#include <functional>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace sora {

class MessagePresenter;

/// The chooser's text for the current-folder row: a path of fewer than 50
/// characters whole; a longer one as its root ("/"), "...", and its tail from
/// the first "/" found within its last 17 characters (only its last character
/// when there is none).
QString DirSelectShownPath(const QString &path);

/// The dialog window of one opening (object name "DirSelectForm"). Its
/// controls carry the names Label2, directoryText, Label1, DirView,
/// NewFolder, OKCmd and CancelCmd. CancelCmd is the default button; Escape
/// and the close box cancel.
class DirSelectWindow : public QDialog {
    Q_OBJECT
public:
    explicit DirSelectWindow(QWidget *parent = nullptr);

    /// The folder the tree shows (see the header comment for its form);
    /// empty while the tree shows none.
    QString currentFolder() const;
    /// Makes `folder` the tree's current folder, opened out and scrolled into
    /// view. False, and the tree unchanged, when it is not an existing folder.
    bool setCurrentFolder(const QString &folder);

    QLabel *Label2 = nullptr;
    QLabel *directoryText = nullptr;
    QLabel *Label1 = nullptr;
    QTreeView *DirView = nullptr;
    QPushButton *NewFolder = nullptr;
    QPushButton *OKCmd = nullptr;
    QPushButton *CancelCmd = nullptr;

private:
    void DirView_Change();
    /// Brings the chosen folder back as the tree's current row after the
    /// model has listed a folder again.
    void followChosenFolder();

    QFileSystemModel *m_model = nullptr;
    /// The folder last chosen, by the user or by setCurrentFolder(). The
    /// model lists folders in the background and may drop and add rows again
    /// (a folder just made is listed once more when the watcher sees it); the
    /// tree's current row follows such changes, the chosen folder does not.
    QString m_chosen;
    bool m_rowsGoing = false;
};

class DirSelectForm {
public:
    /// `messages` shows the chooser's one message; the dialog windows are
    /// opened over `parent` (or over the modal dialog open at the time).
    /// Neither is owned; both must outlive the object.
    explicit DirSelectForm(MessagePresenter &messages, QWidget *parent = nullptr);
    DirSelectForm(const DirSelectForm &) = delete;
    DirSelectForm &operator=(const DirSelectForm &) = delete;
    ~DirSelectForm();

    /// Each entry opens the chooser modally at `newpath` ("" or a folder that
    /// cannot be opened: the user's home folder) and waits. On return
    /// `newpath` holds the folder the tree showed when the dialog closed
    /// (in every case: use it only after 1). 1 after OK, 0 after Cancel,
    /// Escape or the close box. `Flg` has no effect. A call while another
    /// opening is in progress answers 0 at once and leaves `newpath` alone.
    /// GetDir: "フォルダの変更", a folder to add to a list.
    int GetDir(QString &newpath, int Flg = 0);
    /// GetSaveDir: "フォルダの変更" with the current-folder row, a folder to change.
    int GetSaveDir(QString &newpath, int Flg = 0);
    /// GetSaveDir2: "色ファイルの一括作成" with the new-folder button; the
    /// main window gets the keyboard focus back after it.
    int GetSaveDir2(QString &newpath, int Flg = 0);

    /// The window of the opening in progress, else null.
    DirSelectWindow *window() const { return m_window; }

    /// Asks for a new folder's name; an empty answer (also a cancelled box)
    /// makes nothing. The default shows an input box with the prompt
    /// "新規フォルダ名称".
    std::function<QString()> askFolderName;
    /// Gives the keyboard focus back to the main window after GetSaveDir2.
    /// The default activates the window of `parent`.
    std::function<void()> focusOwnerWindow;

private:
    enum class Entry { Dir, SaveDir, SaveDir2 };
    int open(Entry entry, QString &newpath);
    void layOut(Entry entry);
    void NewFolder_Click();

    MessagePresenter &m_messages;
    QWidget *m_parent;
    DirSelectWindow *m_window = nullptr;
};

} // namespace sora

#pragma once
// Run_ObjectRelSetForm, "リンクファイルの設定": the list of files linked to a
// part, edited and stored on OK. The list lives in the engine as the object
// entries of the attribute record of the part's instance group. Loading
// gives a part without a group one (it stays even when the dialog is
// cancelled); nothing else reaches the engine before OK.

#include <QDialog>
#include <QStringList>

#include <functional>

class QListWidget;
class QPushButton;

namespace sora {

class LinkedFileRunner;
class MessagePresenter;
class ProgramRequests;

class Run_ObjectRelSetForm : public QDialog {
    Q_OBJECT

public:
    struct Services {
        MessagePresenter &messages;
        ProgramRequests &program;
        LinkedFileRunner &runner;
        /// Etc_SelectAnyFile: the any-file dialog; true when a file was chosen (`path` holds it).
        std::function<bool(QString &path)> selectAnyFile;
        /// The title of the dialog's own message (the application's).
        QString applicationTitle;
    };

    Run_ObjectRelSetForm(Services services, QWidget *owner = nullptr);

    /// The load for `part`: its group (made when it has none), the group's
    /// attribute record and the entries it holds, listed.
    void load(int part);
    /// Mdl_ObjectFrmSet: fills the list with the record's entries, each trimmed.
    void Mdl_ObjectFrmSet();

    void ADDCmd_Click();
    void DELCmd_Click();
    /// 確認 and a double-click: the selected line, trimmed, opened.
    void RunCmd_Click();
    /// Stores the list and closes; stays open when the engine cannot make a record.
    void OKCmd_Click();
    void CancelCmd_Click();

    /// The lines as listed.
    QStringList lines() const;
    /// The message of a group that cannot be used.
    static QString invalidModelText();

    QListWidget *FileList() const { return m_list; }
    QPushButton *ADDCmd() const { return m_add; }
    QPushButton *DELCmd() const { return m_delete; }
    QPushButton *RunCmd() const { return m_run; }
    QPushButton *OKCmd() const { return m_ok; }
    QPushButton *CancelCmd() const { return m_cancel; }

private:
    /// Writes the list as the record's entries; false when no record could be had.
    bool store();

    Services m_s;
    int m_model = -1;
    int m_attribute = -1;
    /// Entries the part had at the load (0 without a record).
    int m_count = 0;
    /// The group or its record cannot be used: OK stores nothing.
    bool m_invalid = false;
    QStringList m_loaded;

    QListWidget *m_list = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace sora

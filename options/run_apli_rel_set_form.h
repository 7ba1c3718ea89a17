#pragma once
// Run_ApliRelSetForm, "ｱﾌﾟﾘｹｰｼｮﾝの設定": the program for one extension of the
// file-association table, chosen from the desktop's applications, typed as
// a path or browsed for. The caller reads the choice after an accepted exec.

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace sora {

class MessagePresenter;
class ProgramRequests;

/// A row of the program list: an application's name and its program.
struct ProgramChoice {
    QString description;
    QString path;
    bool operator==(const ProgramChoice &) const = default;
};

class Run_ApliRelSetForm : public QDialog {
    Q_OBJECT

public:
    struct Services {
        /// The program file chooser of 参照.
        ProgramRequests &program;
        /// The refusal of a command that puts the file inside another word.
        MessagePresenter &messages;
        /// The desktop's applications, in the order listed after "(なし)".
        std::vector<ProgramChoice> programs;
        /// The program the association list shows for an extension (with
        /// its dot, compared without regard to case); nothing when unlisted.
        std::function<std::optional<QString>(const QString &extension)> listedProgram;
    };

    explicit Run_ApliRelSetForm(Services services, QWidget *owner = nullptr);

    /// The extension as stored: the typed text trimmed, a dot put in front
    /// when it lacks one. Empty when nothing but a dot is left.
    static QString storedExtension(const QString &typed);
    /// The row text of a program (row 0: "(なし)" and three blanks).
    static QString programRow(const ProgramChoice &choice);

    /// The extension and program the user chose.
    QString extension() const;
    QString program() const;

    /// A click on a program row: its name into the box, its program chosen.
    void ApliList_Click(int row);
    /// The change of the extension: OK and 参照 follow it, and a listed
    /// extension shows its program (selected in the list when it is there,
    /// else put in the box as a typed path).
    void ExtText_Change();
    /// The extension box left: a dot is put in front of a text without one.
    void ExtText_LostFocus();
    void RefaCmd_Click();
    /// OK: a command that puts the file inside another word ("sh -c \"...
    /// %f\"") is refused with a message and the dialog stays open.
    void OKCmd_Click();
    /// The refusal's text for `command`.
    static QString unusableCommandText(const QString &command);

    QLineEdit *ExtText() const { return m_extension; }
    QLineEdit *ApliNameText() const { return m_name; }
    QListWidget *ApliList() const { return m_list; }
    QPushButton *RefaCmd() const { return m_browse; }
    QPushButton *OKCmd() const { return m_ok; }
    QPushButton *CancelCmd() const { return m_cancel; }
    QLabel *TmpLabel() const { return m_chosen; }

private:
    Services m_s;
    QLineEdit *m_extension = nullptr;
    QLineEdit *m_name = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_browse = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_chosen = nullptr;
    /// The extension whose listed program was last put in; the dot added
    /// when the field loses focus does not put it in again over the user's
    /// choice.
    QString m_shownExtension;
};

} // namespace sora

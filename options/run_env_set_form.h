#pragma once
// Run_EnvSetForm, "ファイルの関連付け": the program's own table of programs by
// extension, listed merged with the desktop's associations and edited row by
// row. Deleting a row hides its extension at once; added and changed rows are
// stored when the dialog closes, however it closes. Rows as loaded are not
// written: the desktop's associations stay the desktop's.

#include "options/file_associations.h"
#include "options/run_apli_rel_set_form.h"

#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;
class QPushButton;

namespace sora {

class DesktopApplications;
class MessagePresenter;
class ProgramRequests;

class Run_EnvSetForm : public QDialog {
    Q_OBJECT

public:
    struct Services {
        /// The program file chooser of the program dialog's 参照.
        ProgramRequests &program;
        /// The desktop's applications and their defaults; must outlive the dialog.
        const DesktopApplications &applications;
        /// The program dialog's refusal of a command it cannot run.
        MessagePresenter &messages;
    };

    /// Builds the list from the program's table and the desktop's.
    explicit Run_EnvSetForm(Services services, QWidget *owner = nullptr);

    /// The text of a row: the extension padded with blanks to `width`
    /// (at least 4), ten blanks, the program.
    static QString rowText(const Association &row, int width);

    /// The rows as listed, and whether each was added or changed here.
    const std::vector<Association> &rows() const { return m_rows; }
    std::vector<bool> changed() const;

    /// 追加: the program dialog on an empty extension.
    void ADDCmd_Click();
    /// 変更: the program dialog on the selected row's extension (追加 without one).
    void REPCmd_Click();
    /// 削除: the selected row's extension stored without a program at once, the row gone.
    void DELCmd_Click();

    /// Writes the added and changed rows, then closes.
    void done(int result) override;

    QListWidget *EnvList() const { return m_list; }
    QPushButton *ADDCmd() const { return m_add; }
    QPushButton *REPCmd() const { return m_change; }
    QPushButton *DELCmd() const { return m_delete; }
    QPushButton *OKCmd() const { return m_ok; }

private:
    struct Row {
        Association association;
        bool changed = false; ///< "2": written on close
    };
    /// Shows the program dialog on `extension`; an accepted choice replaces
    /// the row of its extension or is added as a new one.
    void choose(const QString &extension);
    int selectedRow() const;
    void showRows();

    Services m_s;
    std::vector<Row> m_table;
    std::vector<Association> m_rows;
    std::vector<ProgramChoice> m_programs;
    bool m_stored = false;

    QListWidget *m_list = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace sora

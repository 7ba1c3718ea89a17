#pragma once
// Lev_NameEditForm, "名前の編集": the text field of the hierarchy window's
// rename command. The caller shows it modally, reads the result and drops it.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace sora {

class Lev_NameEditForm : public QDialog {
    Q_OBJECT
public:
    /// `name` is the text the field starts with; the dialog stays on top.
    explicit Lev_NameEditForm(const QString &name, QWidget *owner = nullptr);

    /// NameText: the edited name; its whole text is selected when it gets the focus.
    QLineEdit &NameText() const { return *m_name; }
    /// TmpLabel (not shown): "1" after OK, "0" after Cancel.
    QLabel &TmpLabel() const { return *m_result; }
    bool confirmed() const;
    /// A name that is empty (or only blanks) is refused: OK stays greyed and
    /// Enter does not close the dialog. Off by default.
    void setNameRequired(bool required);

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool nameRefused() const;
    void updateOk();

    QLineEdit *m_name = nullptr;
    QLabel *m_result = nullptr;
    bool m_nameRequired = false;
};

} // namespace sora

#pragma once
// The question before a wizard part is handed back to its wizard: what will
// be re-edited, and a box that stops the question from being asked again
// ("ShowWizardDeleteDialog" 0). Made once and only hidden between uses.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace sora {

class WizAskForm : public QDialog {
    Q_OBJECT
public:
    explicit WizAskForm(QWidget *parent = nullptr);

    /// Asks whether the part `partsIndex` (its wizard's words `header`) is
    /// to be re-edited. Yes at once, without a question, while the question
    /// is switched off.
    bool Execute(int partsIndex, const QString &header);
    /// "ShowWizardDeleteDialog", written 1 when missing.
    static int GetShowWizardDeleteDialog();

    QLabel *MsgLabel() const { return m_label; }
    QCheckBox *HidePanelCheck() const { return m_hide; }
    QPushButton *OKButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QCheckBox *m_hide = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_answer = false;
};

} // namespace sora

#pragma once
// "ウィザードデータ一覧": lets the user pick which of the document's wizard
// data to hand back to its wizard when there are several. Made once and only
// hidden between uses; every question reads the document afresh.

#include "output/wizard_data_list.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace sora {

class WizListForm : public QDialog {
    Q_OBJECT
public:
    explicit WizListForm(QWidget *parent = nullptr);

    /// The wizard data to re-edit: none gives false without a word, one is
    /// handed out at once, several are listed for the user to choose (false
    /// on Cancel). The chosen part, its wizard's id, name and program.
    bool GetEditWizardInfo(int &partsIndex, int &wizardId, QString &wizardName, QString &exeName);

    /// The text of the list's line for `entry`.
    static QString LineText(const WizardDataEntry &entry);

    WizardDataList &data() { return m_data; }
    QListWidget *WizardDataListBox() const { return m_list; }
    QPushButton *OKCmd() const { return m_ok; }
    QPushButton *CancelCmd() const { return m_cancel; }

private:
    void handOut(const WizardDataEntry &entry, int &partsIndex, int &wizardId, QString &wizardName,
                 QString &exeName) const;

    WizardDataList m_data;
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_chosen = -1;
    bool m_okPressed = false;
};

} // namespace sora

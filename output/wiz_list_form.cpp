/*
 * Finds the wizard data to edit again and asks the user only when there is more than one.
 * GetEditWizardInfo clears the previous question, reloads the data, and either returns at once or
 * fills the list and runs the dialog. The signal handlers leave the outcome in m_chosen and
 * m_okPressed, which are read after exec() ends. The output arguments are written only when the
 * result is true.
 */
#include "output/wiz_list_form.h"

#include "qvi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

WizListForm::WizListForm(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ウィザードデータ一覧"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ウィザードデータが複数存在します。"), this));
    layout->addWidget(new QLabel(QStringLiteral("このデータには以下のウィザードデータが含まれています。"), this));
    layout->addWidget(new QLabel(QStringLiteral("再編集するウィザードデータを選択してＯＫボタンを押してください。"), this));
    m_list = new QListWidget(this);
    layout->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // A line counts as chosen once it is selected (a click or the arrow
    // keys); the current row the list takes with the focus is not a choice.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = m_list->selectedItems();
        // The row serves as an index into the entries, so lines must stay in the order they were
        // added; sorting the list would hand out the wrong part.
        m_chosen = selected.isEmpty() ? -1 : m_list->row(selected.front());
        m_ok->setEnabled(m_chosen >= 0);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Hiding the dialog ends exec(), and this flag tells OK from the other ways of closing.
        m_okPressed = true;
        hide();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_okPressed = false;
        hide();
    });
}

QString WizListForm::LineText(const WizardDataEntry &entry)
{
    QString partName;
    Qvi_GetPartsName(entry.PartsIndex, partName);
    return entry.WizardName + QStringLiteral("データ　(") + QString::number(entry.PartsIndex) + u':' + partName
           + u')';
}

void WizListForm::handOut(const WizardDataEntry &entry, int &partsIndex, int &wizardId, QString &wizardName,
                          QString &exeName) const
{
    partsIndex = entry.PartsIndex;
    wizardId = entry.WizardID;
    wizardName = entry.WizardName;
    exeName = entry.ExePath;
}

bool WizListForm::GetEditWizardInfo(int &partsIndex, int &wizardId, QString &wizardName, QString &exeName)
{
    // Signals are blocked while the list is emptied, so the selection handler stays out and the
    // choice is reset by hand below.
    m_list->blockSignals(true);
    m_list->clear();
    m_list->blockSignals(false);
    m_okPressed = false;
    m_chosen = -1;
    m_ok->setEnabled(false);
    const int count = m_data.LoadWizardDataList();
    if (count == 0)
        return false;
    // A copy, so that the rows shown keep matching their entries even if the list behind data() is
    // loaded again while the dialog is open.
    const std::vector<WizardDataEntry> entries = m_data.entries();
    if (count == 1) {
        handOut(entries.front(), partsIndex, wizardId, wizardName, exeName);
        return true;
    }
    m_list->blockSignals(true);
    for (const WizardDataEntry &entry : entries)
        m_list->addItem(LineText(entry));
    // No line starts out chosen, and OK stays disabled until the user selects one.
    m_list->setCurrentRow(-1);
    m_list->blockSignals(false);
    exec();
    if (!m_okPressed || m_chosen < 0 || m_chosen >= int(entries.size()))
        return false;
    handOut(entries[std::size_t(m_chosen)], partsIndex, wizardId, wizardName, exeName);
    return true;
}

} // namespace sora

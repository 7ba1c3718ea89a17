/*
 * Shows the scene's parts as a flat list and hands back the index of the one picked. The
 * constructor fills m_parts and the list widget in the same order, so a row number leads straight
 * to its part. lineClicked records the choice, press records the button, and result combines the
 * two once exec has returned.
 */
#include "parts/parts_list_dialog.h"

#include "qvi.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

namespace {

// Appends the part itself, then its descendants depth first. Children are pushed last to first so
// that the first is popped next: with children 3 and 5, 5 is pushed before 3, and 3's whole
// subtree is listed before 5.
void appendSubtree(int part, std::vector<int> &out)
{
    // Iterative: a deep hierarchy must not exhaust the stack.
    std::vector<int> pending{part};
    while (!pending.empty()) {
        const int p = pending.back();
        pending.pop_back();
        out.push_back(p);
        for (int i = Qvi_GetChildPartsNum(p) - 1; i >= 0; --i) {
            const int child = Qvi_GetChildPartsIndex(p, i);
            if (child >= 0)
                pending.push_back(child);
        }
    }
}

} // namespace

std::vector<int> partsInListOrder(bool withoutRoot)
{
    std::vector<int> parts;
    appendSubtree(0, parts);
    // The starting part is always appended first, so this drops part 0 alone and keeps its
    // children.
    if (withoutRoot && !parts.empty())
        parts.erase(parts.begin());
    return parts;
}

QString partsListLine(int part, const QString &name)
{
    // The three blanks guarantee at least four characters: 12 becomes "   12", whose right four
    // are "  12".
    const QString number = QStringLiteral("   ") + QString::number(part);
    return number.right(4) + QStringLiteral(" | ") + name;
}

PartsListForm::PartsListForm(bool withoutRoot, QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("パーツ選択"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("PartsList"));
    m_list->setFont(QFont(QStringLiteral("Monospace")));
    layout->addWidget(m_list);
    auto *row = new QHBoxLayout;
    row->addStretch();
    const QString captions[2] = {QStringLiteral("キャンセル"), QStringLiteral("OK")};
    // The index sets the caption, the object name and the argument of press; the loop order only
    // places OK left of Cancel.
    for (int index : {1, 0}) {
        auto *button = new QPushButton(captions[index], this);
        button->setObjectName(QStringLiteral("Command%1").arg(index));
        connect(button, &QPushButton::clicked, this, [this, index] { press(index); });
        row->addWidget(button);
        m_buttons[index] = button;
    }
    layout->addLayout(row);
    m_buttons[1]->setEnabled(false);
    m_buttons[1]->setDefault(true);

    m_parts = partsInListOrder(withoutRoot);
    for (int part : m_parts) {
        QString name;
        Qvi_GetPartsName(part, name);
        m_list->addItem(partsListLine(part, name));
    }
    // Connected after filling, so adding the lines cannot count as a choice.
    connect(m_list, &QListWidget::currentRowChanged, this, &PartsListForm::lineClicked);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // The line is recorded first because press(1) does nothing while no part is chosen.
        lineClicked(m_list->row(item));
        press(1);
    });
}

void PartsListForm::selectPartsIndex(int &result, QWidget *owner)
{
    PartsListForm form(false, owner);
    form.exec();
    // This result() hides the one of QDialog: it gives a part index, not a dialog code.
    result = form.result();
}

void PartsListForm::selectPartsIndexWithoutRoot(int &result, QWidget *owner)
{
    PartsListForm form(true, owner);
    form.exec();
    result = form.result();
}

void PartsListForm::lineClicked(int row)
{
    // The row is -1 when the list has no current line; the earlier choice is then kept.
    if (row < 0 || row >= int(m_parts.size()))
        return;
    m_chosen = m_parts[std::size_t(row)];
    m_buttons[1]->setEnabled(true);
}

void PartsListForm::press(int index)
{
    if (index == 1 && m_chosen == -1)
        return;
    // Escape and the close box do not pass through here, so m_pressed stays -1 and result gives
    // -1.
    m_pressed = index;
    if (index == 1)
        accept();
    else
        reject();
}

} // namespace sora

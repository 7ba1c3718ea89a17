/*
 * Builds a modal dialog with two lists and moves entries between them. Each entry carries its kind
 * as an integer under Qt::UserRole, and chosenSwitches() rebuilds the switches from the entries
 * then in the shown list, so the labels serve display only. Nothing is stored until accept()
 * writes that result; reject() leaves the settings alone.
 */
#include "parts/tree_item_kinds_dialog.h"

#include "core/dialogs/ok_cancel_buttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

namespace {

QString kindLabel(TreeItemKind kind)
{
    switch (kind) {
    case TreeItemKind::Placement: return QStringLiteral("配置位置");
    case TreeItemKind::Textures: return QStringLiteral("ﾃｸｽﾁｬ");
    case TreeItemKind::Colour: return QStringLiteral("色");
    default: return QString();
    }
}

} // namespace

Lev_ItemSelectForm::Lev_ItemSelectForm(const TreeItemSwitches &current, QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("表示項目の設定"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("表示"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("非表示"), this), 0, 2);
    m_shown = new QListWidget(this);
    m_shown->setObjectName(QStringLiteral("List1"));
    m_hidden = new QListWidget(this);
    m_hidden->setObjectName(QStringLiteral("List2"));
    for (QListWidget *list : {m_shown, m_hidden})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(m_shown, 1, 0);
    grid->addWidget(m_hidden, 1, 2);
    auto *moves = new QVBoxLayout;
    const QString captions[4] = {QStringLiteral(">"), QStringLiteral(">>"), QStringLiteral("<<"), QStringLiteral("<")};
    for (int i = 0; i < 4; ++i) {
        m_select[i] = new QPushButton(captions[i], this);
        m_select[i]->setObjectName(QStringLiteral("CmdSelect%1").arg(i));
        // `i` is captured by value, so each button keeps its own index. The order of the captions
        // must match the cases in CmdSelect_Click().
        connect(m_select[i], &QPushButton::clicked, this, [this, i] { CmdSelect_Click(i); });
        moves->addWidget(m_select[i]);
    }
    grid->addLayout(moves, 1, 1);
    layout->addLayout(grid);
    addOkCancelButtons(*this, *layout);

    for (TreeItemKind kind : kOffered) {
        // Passing the list to the constructor appends the entry and makes the list its owner.
        auto *entry = new QListWidgetItem(kindLabel(kind), current[kind] ? m_shown : m_hidden);
        entry->setData(Qt::UserRole, int(kind));
    }
}

void Lev_ItemSelectForm::moveEntries(QListWidget &from, QListWidget &to, bool all)
{
    // The row advances only when an entry stays: taking one out moves the next entry up into the
    // same row, and stepping on would skip it.
    for (int row = 0; row < from.count();) {
        QListWidgetItem *entry = from.item(row);
        if (all || entry->isSelected()) {
            // takeItem() gives up ownership and addItem() passes it to the other list, so `entry`
            // remains valid for the call below.
            to.addItem(from.takeItem(row));
            entry->setSelected(false);
        } else {
            ++row;
        }
    }
}

void Lev_ItemSelectForm::CmdSelect_Click(int index)
{
    switch (index) {
    case 0: moveEntries(*m_shown, *m_hidden, false); break;
    case 1: moveEntries(*m_shown, *m_hidden, true); break;
    case 2: moveEntries(*m_hidden, *m_shown, true); break;
    case 3: moveEntries(*m_hidden, *m_shown, false); break;
    default: break;
    }
}

TreeItemSwitches Lev_ItemSelectForm::chosenSwitches() const
{
    // The switches start out all false, so the seven kinds that are not offered come out as hidden
    // whatever `current` held for them.
    TreeItemSwitches switches;
    for (int row = 0; row < m_shown->count(); ++row)
        switches.set(TreeItemKind(m_shown->item(row)->data(Qt::UserRole).toInt()), true);
    return switches;
}

void Lev_ItemSelectForm::accept()
{
    // Both the settings and m_ok are set before QDialog::accept() closes the dialog and emits its
    // signals, so whoever reacts to those finds the new state.
    TreeItemSettings::write(chosenSwitches());
    m_ok = true;
    QDialog::accept();
}

void Lev_ItemSelectForm::reject()
{
    // Clears the result of an earlier OK if the same dialog object is shown again.
    m_ok = false;
    QDialog::reject();
}

} // namespace sora

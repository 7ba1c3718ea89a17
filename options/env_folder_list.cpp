/*
 * Provides the column of five command buttons beside a folder list and the helpers that change
 * such a list. The buttons only report their index through the callback; the owner carries out the
 * command, for instance with InsertFolder or MoveFolder, and calls follow to bring the enabled
 * states up to date, since nothing here listens to the list.
 */
#include "options/env_folder_list.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace sora {

namespace {
// The order must match the Command enumeration, because the index is both the array position and
// the number passed to the callback.
constexpr std::array<const char16_t *, 5> Captions{u"追加...", u"変更...", u"削除", u"上へ", u"下へ"};
} // namespace

EnvFolderButtons::EnvFolderButtons(QWidget &page, QBoxLayout &layout, const QString &name,
                                   std::function<void(int)> clicked)
    : QObject(&page)
{
    auto *column = new QVBoxLayout;
    for (int index = 0; index < int(m_buttons.size()); ++index) {
        auto *button = new QPushButton(QString::fromUtf16(Captions[std::size_t(index)]), &page);
        button->setObjectName(name + QString::number(index));
        // Without this, Qt lets a push button in a dialog become the default one, and Enter could
        // trigger a folder command.
        button->setAutoDefault(false);
        m_buttons[std::size_t(index)] = button;
        column->addWidget(button);
        connect(button, &QPushButton::clicked, this, [clicked, index] { clicked(index); });
    }
    column->addStretch();
    layout.addLayout(column);
}

void EnvFolderButtons::follow(const QListWidget &list)
{
    const int row = SelectedRow(list);
    const bool selected = row >= 0;
    m_buttons[Add]->setEnabled(true);
    m_buttons[Change]->setEnabled(selected);
    m_buttons[Delete]->setEnabled(selected);
    m_buttons[Up]->setEnabled(selected && row > 0);
    m_buttons[Down]->setEnabled(selected && row + 1 < list.count());
}

// This asks for the selection and not for the current row, because a list widget can have a
// current row while nothing is selected.
int SelectedRow(const QListWidget &list)
{
    const QList<QListWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

void InsertFolder(QListWidget &list, int row, const QString &folder)
{
    // With three entries, row -1 and row 5 both become 3, which appends.
    const int at = row < 0 || row > list.count() ? list.count() : row;
    list.insertItem(at, folder);
    list.setCurrentRow(at);
}

void MoveFolder(QListWidget &list, int row, int to)
{
    // takeItem hands the item over and insertItem gives it back to the list, so row must be valid.
    // The target counts after the removal: in A, B, C, moving row 1 to 2 gives A, C, B.
    QListWidgetItem *item = list.takeItem(row);
    list.insertItem(to, item);
    list.setCurrentRow(to);
}

} // namespace sora

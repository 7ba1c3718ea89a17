#pragma once
// A list of folders with its five buttons 追加..., 変更..., 削除, 上へ and 下へ,
// as the search-path and palette pages of the options dialog show them.

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QBoxLayout;
class QListWidget;
class QPushButton;
class QWidget;

namespace sora {

class EnvFolderButtons : public QObject {
    Q_OBJECT
public:
    enum Command { Add = 0, Change = 1, Delete = 2, Up = 3, Down = 4 };
    /// The buttons, named `name` + index, in a column added to `layout`;
    /// `clicked` runs with the button's index.
    EnvFolderButtons(QWidget &page, QBoxLayout &layout, const QString &name, std::function<void(int)> clicked);

    QPushButton &button(int index) const { return *m_buttons[std::size_t(index)]; }
    /// The enabled states for `list`'s selection: nothing selected leaves only
    /// 追加... on; 上へ needs an entry above, 下へ one below.
    void follow(const QListWidget &list);

private:
    std::array<QPushButton *, 5> m_buttons{};
};

/// The selected row of `list`, -1 when none is.
int SelectedRow(const QListWidget &list);
/// Inserts `folder` at `row` (-1: appended) and selects it.
void InsertFolder(QListWidget &list, int row, const QString &folder);
/// Moves the entry at `row` to `to` and keeps it selected.
void MoveFolder(QListWidget &list, int row, int to);

} // namespace sora

#pragma once
// Lev_ItemSelectForm, "表示項目の設定": which item kinds the parts tree shows
// under parts, groups and shapes. It offers placement position, textures and
// colour; OK turns every other kind off and keeps the choice in the settings.

#include "parts/tree_item_switches.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace sora {

class Lev_ItemSelectForm : public QDialog {
    Q_OBJECT
public:
    /// The lists show `current`: the offered kinds that are on under "表示"
    /// (List1), the others under "非表示" (List2).
    explicit Lev_ItemSelectForm(const TreeItemSwitches &current, QWidget *owner = nullptr);

    /// The offered kinds, in the order the lists take them.
    static constexpr TreeItemKind kOffered[3] = {TreeItemKind::Placement, TreeItemKind::Textures,
                                                 TreeItemKind::Colour};

    QListWidget &List1() const { return *m_shown; }
    QListWidget &List2() const { return *m_hidden; }
    /// CmdSelect (index): 0 ">", 1 ">>", 2 "<<", 3 "<".
    QPushButton &CmdSelect(int index) const { return *m_select[index & 3]; }
    void CmdSelect_Click(int index);

    /// clickOKCmd: true after OK, false after Cancel.
    bool clickOKCmd() const { return m_ok; }
    /// The switches OK chose (GetLevViewItem's form): only the kinds in List1 on.
    TreeItemSwitches chosenSwitches() const;

    /// OK: the chosen switches are written to the settings (SetLevViewItem).
    void accept() override;
    void reject() override;

private:
    static void moveEntries(QListWidget &from, QListWidget &to, bool all);

    QListWidget *m_shown = nullptr;
    QListWidget *m_hidden = nullptr;
    QPushButton *m_select[4] = {};
    bool m_ok = false;
};

} // namespace sora

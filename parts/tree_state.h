#pragma once
// The parts tree's own state, kept as long as its window is loaded.

#include "parts/tree_item_switches.h"

#include <QString>
#include <QStringList>

namespace sora {

struct PartsTreeState {
    /// g_GroupNodeCounter: makes group keys unique; 0 at every full build.
    int g_GroupNodeCounter = 0;
    /// g_LevelIconNode: key of the node that carries the current-level icon; empty: none.
    QString g_LevelIconNode;
    /// g_SelectedIconNode: key of the node that carries the selected-part icon; empty: none.
    QString g_SelectedIconNode;
    /// List2: the lines of the last listing read.
    QStringList List2;
    /// g_LevItemVisible: which item nodes are made.
    TreeItemSwitches g_LevItemVisible;
};

} // namespace sora

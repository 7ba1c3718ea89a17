/*
 * Sets the hierarchy window's menus from the key of the selected node: the first letters of the
 * key choose one of four handlers, and that handler enables, shows and checks the actions. The
 * handlers compare the node's place with the current level and ask the engine about buffers,
 * visibility and handle locks. An open editor holds back the actions that would change attributes
 * or positions. The pass is not purely a display update: selecting a group also makes its shape
 * nodes anew through the maintenance object.
 */
#include "parts/tree_menu_state.h"

#include "core/start/working_state.h"
#include "core/start/part_requests.h"
#include "parts/tree_context.h"
#include "parts/tree_key.h"
#include "parts/tree_maintenance.h"
#include "parts/tree_node_readers.h"
#include "parts/tree_view.h"
#include "parts/tree_window_menus.h"
#include "qvi.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidgetItem>

namespace sora {

namespace {

bool startsWith(const QString &key, const char *prefix) { return key.startsWith(QLatin1String(prefix)); }

/// True when all three handle switches are off: the object is locked.
bool locked(int move, int rotate, int size) { return move == 0 && rotate == 0 && size == 0; }

} // namespace

// Stores references only, so the context, menus, maintenance object and widgets must outlive this
// object.
TreeMenuState::TreeMenuState(const PartsTreeContext &context, TreeWindowMenus &menus,
                             PartsTreeMaintenance &maintenance, QLabel &partName, QLabel &groupName,
                             QListWidget &shapeList)
    : c(context), m(menus), m_maintenance(maintenance), m_partName(partName), m_groupName(groupName),
      m_shapeList(shapeList)
{
}

bool TreeMenuState::noEditorOpen() const
{
    const bool placementEditor = c.hooks.program().parts().placementEditorOpen();
    // A g_OpenShapeDialogType of -1 means that no such dialog is open; any other value counts as
    // an open editor.
    return !placementEditor && c.state.g_OpenShapeDialogType == -1;
}

void TreeMenuState::Lev_UpdateMenuState(int &shapeFlag)
{
    const QTreeWidgetItem *node = c.TV.selectedNode();
    const QString key = PartsTreeView::keyOf(node);
    const int level = c.state.g_CurrentLevel;
    // What this index means depends on the key: shapeSide() takes it as a group, partNode() as a
    // part.
    const int part = PartsTreeKey::partsIndex(key);
    const int owner = ownerPartsIndex(node);

    // Defaults for every kind of node. They must come before the handlers, since some of these
    // switch NameEdit off again.
    m.setEnabled(m.NameEdit, true);
    m.setEnabled(m.MoveUpMenu, level != 0);

    // Tested first, so a non-zero flag applies the shape rules even while a part or group node is
    // selected.
    if (shapeFlag != 0 || startsWith(key, "S")) {
        if (startsWith(key, "S"))
            shapeFlag = 1;
        shapeSide(key, part, owner, level);
    } else if (startsWith(key, "P")) {
        partNode(key, node ? node->text(0) : QString(), part, owner, level);
    } else if (startsWith(key, "M")) {
        groupNode(node ? node->text(0) : QString());
    } else {
        const QTreeWidgetItem *parent = node ? node->parent() : nullptr;
        otherNode(key, PartsTreeView::keyOf(parent), PartsTreeView::parentKeyOf(parent), level);
    }
}

void TreeMenuState::shapeSide(const QString &key, int group, int owner, int level)
{
    const bool noEditor = noEditorOpen();
    m.setEnabled(m.LInkCopy, false);
    // Both must agree: the engine's buffer holds a shape, and the last clip was of kind 1.
    // partNode() accepts kind 1 with a shape buffer or kind 2 with a parts buffer.
    m.setEnabled(m.Paste, Qvi_CheckShapeBuffer() == 1 && c.state.g_ClipObjectKind == 1);
    m.setEnabled(m.PartsWindow, false);
    m.setEnabled(m.CreateChildPartsMenu, false);

    // Items under a shape can't be copied, cut, selected, renamed or deleted on their own.
    if (startsWith(key, "ST") || startsWith(key, "SC") || startsWith(key, "SA") || startsWith(key, "SI")) {
        for (QAction *item : {m.Copy, m.PartsCut, m.PartsSelect, m.NameEdit, m.DeleteMenu})
            m.setEnabled(item, false);
        m.ShapeEdit->setVisible(false);
    } else {
        for (QAction *item : {m.Copy, m.PartsCut, m.DeleteMenu})
            m.setEnabled(item, true);
        m.ShapeEdit->setVisible(true);
        // A shape can be edited or selected only when the part that holds it is the level being
        // edited. Copy, cut and delete have no such limit.
        const bool ownLevel = owner == level;
        m.setEnabled(m.ShapeEdit, ownLevel && noEditor);
        m.setEnabled(m.PartsSelect, ownLevel);
    }

    // A call that came here through the flag alone, with a part or group selected, takes the other
    // branch.
    if (startsWith(key, "SH")) {
        m.PartsAttri2->menuAction()->setVisible(true);
        m.setEnabled(m.PartsAttri2->menuAction(), true);
        m.PartsAttri->setVisible(false);
        for (QAction *item : {m.SetColorMenu, m.SetTextureMenu}) {
            item->setVisible(true);
            m.setEnabled(item, noEditor);
        }
        for (QAction *item : {m.SetAttributeMenu, m.SetObjectMenu, m.ModelActionMenu, m.SetDispMenu,
                              m.SetPositionMenu, m.RuteMenu, m.SenserMenu, m.AddPartsToListMenu})
            item->setVisible(false);
        const int shape = PartsTreeKey::shapeIndex(key);
        // The index is checked against the engine's count before the query. Outside that range the
        // lock item keeps its earlier check mark.
        if (shape >= 0 && shape < Qvi_GetShapeNum(group)) {
            // Non-zero starting values mean that a query which fills in nothing shows as unlocked.
            // Only 0, 0, 0 is locked; 7, 0, 0 is not.
            int move = 7, rotate = 7, size = 7;
            Qvi_GetShapeHandleControlSW(group, shape, move, rotate, size);
            m.LockMenu->setChecked(locked(move, rotate, size));
        }
        m.LockMenu->setVisible(true);
    } else {
        m.PartsAttri2->menuAction()->setVisible(false);
        m.PartsAttri->setVisible(true);
        m.setEnabled(m.PartsAttri, noEditor);
    }
}

void TreeMenuState::partNode(const QString &key, const QString &text, int part, int owner, int level)
{
    const bool noEditor = noEditorOpen();
    const qint16 clip = c.state.g_ClipObjectKind;
    m.setEnabled(m.CreateChildPartsMenu, true);
    m.setEnabled(m.Paste, (Qvi_CheckPartsBuffer() == 1 && clip == 2) || (Qvi_CheckShapeBuffer() == 1 && clip == 1));

    // Part 0 is the whole scene, which can't be copied, cut, selected, deleted or given
    // attributes.
    if (key != PartsTreeKey::part(0)) {
        for (QAction *item : {m.Copy, m.LInkCopy, m.PartsAttri, m.PartsCut, m.DeleteMenu, m.PartsAttri2->menuAction()})
            m.setEnabled(item, true);
        // Only a direct child of the level can be selected: at level 0, part 3 right under the
        // scene gives -1 and is offered, while a child of part 3 gives 1 and is not.
        m.setEnabled(m.PartsSelect, Lev_ChildOrder(level, part) == -1);
    } else {
        for (QAction *item : {m.Copy, m.LInkCopy, m.PartsAttri, m.PartsCut, m.PartsSelect, m.DeleteMenu,
                              m.PartsAttri2->menuAction()})
            m.setEnabled(item, false);
        m.ShapeEdit->setVisible(false);
    }
    m.setEnabled(m.PartsWindow, part != level);
    m_partName.setText(text);
    m_groupName.clear();

    m.PartsAttri2->menuAction()->setVisible(true);
    m.PartsAttri->setVisible(false);
    m.ShapeEdit->setVisible(false);
    m.SetPositionMenu->setVisible(true);
    m.setEnabled(m.SetPositionMenu, owner == level && noEditor);
    for (QAction *item : {m.RuteMenu, m.SenserMenu, m.SetColorMenu, m.SetTextureMenu, m.VrmlAnchorMenu,
                          m.VrmlInlineMenu, m.SetAttributeMenu, m.SetObjectMenu, m.ModelActionMenu})
        item->setVisible(false);
    m.AddPartsToListMenu->setVisible(true);
    m.SetDispMenu->setVisible(true);

    // The starting values decide the check marks when a query fills in nothing: displayed, not
    // listed and unlocked.
    int displayed = 1;
    Qvi_GetPartsDisp(part, displayed);
    m.SetDispMenu->setChecked(displayed == 1);
    int listed = 0;
    Qvi_GetPartsLayerDispSW(part, listed);
    m.AddPartsToListMenu->setChecked(listed == 1);
    int move = 7, rotate = 7, size = 7;
    Qvi_GetPartsHandleControlSW(part, move, rotate, size);
    m.LockMenu->setChecked(locked(move, rotate, size));
    m.LockMenu->setVisible(true);
}

void TreeMenuState::groupNode(const QString &text)
{
    m.LockMenu->setVisible(false);
    for (QAction *item : {m.PartsWindow, m.CreateChildPartsMenu, m.PartsAttri, m.Copy, m.LInkCopy, m.DeleteMenu,
                          m.Paste, m.PartsCut, m.PartsSelect})
        m.setEnabled(item, false);
    m_groupName.setText(text);
    m_shapeList.setCurrentRow(-1);
    // Works on the tree's selected node, which is this group, and so fills the shapes below it.
    m_maintenance.Lev_RefreshShapeNodes();
    m.setEnabled(m.PartsAttri2->menuAction(), false);
}

void TreeMenuState::otherNode(const QString &key, const QString &parentKey, const QString &grandparentKey, int level)
{
    m.setEnabled(m.NameEdit, false);
    m.setEnabled(m.DeleteMenu, false);

    const QString levelKey = PartsTreeKey::part(level);
    bool attributes = true;
    // The letters are the first characters of the known item, light, viewpoint and walk path keys.
    // An empty key, as with no selection, also ends here.
    if (key.isEmpty() || !QStringLiteral("DFRTCAIOLW").contains(key.front())) {
        // The three branch roots are compared before the "W" test; otherwise the root of the walk
        // paths would become renamable and deletable like a single path.
        attributes = false; // a linked copy
    } else if (key == PartsTreeKey::viewsRoot() || key == PartsTreeKey::lightsRoot()
               || key == PartsTreeKey::walkPathsRoot()) {
        attributes = false;
    } else if (startsWith(key, "W")) {
        attributes = false;
        // Walk paths are the only nodes in this handler that get back the two actions switched off
        // above.
        m.setEnabled(m.NameEdit, true);
        m.setEnabled(m.DeleteMenu, true);
    } else if (startsWith(key, "DP")) {
        // The node's parent is the part that owns the item, so the grandparent is the part above
        // that one.
        attributes = grandparentKey == levelKey; // the part is a direct child of the level
    } else if (startsWith(key, "FP")) {
        attributes = parentKey == levelKey; // the part is the level itself
    }
    // Kinds that no branch above names, such as a single light, keep the starting value and offer
    // their attributes.
    m.setEnabled(m.PartsAttri, attributes);

    for (QAction *item : {m.PartsWindow, m.CreateChildPartsMenu, m.Copy, m.LInkCopy, m.Paste, m.PartsCut,
                          m.PartsSelect})
        m.setEnabled(item, false);
    m_groupName.clear();
    m_shapeList.clear();
    m.PartsAttri2->menuAction()->setVisible(false);
    m.PartsAttri->setVisible(true);
}

} // namespace sora

/*
 * Turns a drop on the hierarchy tree into changes of the scene and of the tree's nodes. For a
 * node, dropNode looks up the pair of keys in a table, asks the user, runs one operation and then
 * goes through a common refresh. It selects the target before anything else, and Qvb_DragCheck and
 * moveShape read that selection back as their target, so they depend on this order. Copied parts
 * and dragged shapes travel through the engine's object buffer and replace what it held. A texture
 * takes a separate path: dropTexture works out which part, shape or face is meant and leaves the
 * applying to a hook.
 */
#include "parts/tree_drag_drop.h"
#include "core/start/program_requests.h"

#include "core/start/working_state.h"
#include "panes/selection_climb.h"
#include "core/start/part_requests.h"
#include "parts/tree_context.h"
#include "parts/tree_edits.h"
#include "parts/tree_icons.h"
#include "parts/tree_key.h"
#include "parts/tree_maintenance.h"
#include "parts/tree_node_readers.h"
#include "parts/tree_view.h"
#include "qvi.h"

#include <QTreeWidgetItem>

namespace sora {

namespace {

/// The part, group or shape kind a key begins with ('P', 'M', 'S'), else 0.
char16_t kindOf(QStringView key)
{
    // front() must not be called on an empty view, so a node without a key is answered here.
    if (key.isEmpty())
        return 0;
    // Only the first letter counts, so this is no full test of a key; dropNode has already
    // filtered both keys with canDrag and canTakeNode before decide relies on it.
    const char16_t first = key.front().unicode();
    return (first == u'P' || first == u'M' || first == u'S') ? first : 0;
}

/// The texture palette's target levels.
constexpr int kWholeLevel = 0;
// Handled like the whole level in dropTexture: both apply to the part.
constexpr int kElementLevel = 1;
constexpr int kShapeLevel = 2;
constexpr int kFaceLevel = 3;

/// The kinds the texture apply takes (whole part, shape, face).
constexpr int kApplyPart = 0;
// These numbers are the ones the applyTextureDrop hook expects; there is no kind 1, because the
// element level is applied as kind 0.
constexpr int kApplyShape = 2;
constexpr int kApplyFace = 3;

} // namespace

TreeDragDrop::TreeDragDrop(const PartsTreeContext &context, PartsTreeMaintenance &maintenance, Question ask,
                           Message tell, std::function<void()> paste)
    : c(context),
      m_maintenance(maintenance),
      m_ask(std::move(ask)),
      m_tell(std::move(tell)),
      m_paste(std::move(paste))
{
}

bool TreeDragDrop::canDrag(QStringView key)
{
    // Part 0 is the scene itself, which has no parent to be moved away from.
    if (const std::optional<int> part = PartsTreeKey::partNumber(key))
        return *part != 0;
    return PartsTreeKey::groupNumber(key).has_value() || PartsTreeKey::isShapeKey(key);
}

bool TreeDragDrop::canTakeNode(QStringView key)
{
    return PartsTreeKey::partNumber(key).has_value() || PartsTreeKey::groupNumber(key).has_value();
}

bool TreeDragDrop::canTakeTexture(QStringView key)
{
    return PartsTreeKey::partNumber(key).has_value() || PartsTreeKey::isShapeKey(key)
           || PartsTreeKey::textureFace(key).has_value();
}

QPoint TreeDragDrop::scrollDirections(const QPoint &pos, const QSize &size, int zone)
{
    // With a width of 200 and a zone of 20, x = 19 gives -1, 20 to 180 give 0 and 181 gives 1. In
    // a tree narrower than two zones the left and top edges win, because they are tested first.
    const int right = size.width() - zone, bottom = size.height() - zone;
    const int x = pos.x() < zone ? -1 : (pos.x() > right ? 1 : 0);
    const int y = pos.y() < zone ? -1 : (pos.y() > bottom ? 1 : 0);
    return {x, y};
}

TreeDropDecision TreeDragDrop::decide(QStringView dragged, QStringView target, bool copy)
{
    using D = TreeDropDecision;
    // Each row holds both answers for one pair of kinds, so the copy flag only picks a column. The
    // text is a message for Refuse and a question for the other actions.
    struct Row {
        char16_t dragged, target;
        D::Action move, copy;
        const char *moveText, *copyText;
    };
    // The first row that matches the kinds decides.
    static constexpr Row rows[] = {
        {u'M', u'M', D::Refuse, D::Refuse, "インスタンスグループをインスタンスグループには移動できません",
         "インスタンスグループをインスタンスグループにはコピーできません"},
        {u'P', u'M', D::Refuse, D::Refuse, "パーツをインスタンスグループには移動できません",
         "パーツをインスタンスグループにはコピーできません"},
        {u'S', u'P', D::Refuse, D::Refuse, "形状をパーツには移動できません", "形状をパーツにはコピーできません"},
        {u'P', u'P', D::MovePart, D::CopyPart, "選択パーツを移動してもよろしいですか？",
         "選択パーツをコピーしてもよろしいですか？"},
        {u'M', u'P', D::MoveGroup, D::ShareGroup, "選択したインスタンスグループを移動してもよろしいですか？",
         "選択したインスタンスグループをコピーしてもよろしいですか？"},
        {u'S', u'M', D::MoveShape, D::CopyShape, "選択した形状を移動してもよろしいですか？",
         "選択した形状をコピーしてもよろしいですか？"},
    };
    const char16_t from = kindOf(dragged), to = kindOf(target);
    for (const Row &row : rows)
        if (row.dragged == from && row.target == to)
            return {copy ? row.copy : row.move, QString::fromUtf8(copy ? row.copyText : row.moveText)};
    // A pair without a row, such as a shape on a shape, gets the default decision: Nothing, with
    // an empty text.
    return {};
}

void TreeDragDrop::refuse(QTreeWidgetItem *dragged, const QString &text)
{
    if (m_tell)
        m_tell(text);
    c.TV.selectNode(dragged);
}

bool TreeDragDrop::dropNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target, bool copy)
{
    if (!dragged || !target || dragged == target)
        return false;
    const QString draggedKey = PartsTreeView::keyOf(dragged);
    const QString targetKey = PartsTreeView::keyOf(target);
    if (!canDrag(draggedKey) || !canTakeNode(targetKey))
        return false;
    // The target has to be selected before the switch below, since Qvb_DragCheck and moveShape
    // take their target from the tree's selection.
    c.TV.selectNode(target);

    const TreeDropDecision decision = decide(draggedKey, targetKey, copy);
    if (decision.action == TreeDropDecision::Nothing)
        return false;
    if (decision.action == TreeDropDecision::Refuse) {
        refuse(dragged, decision.text);
        return false;
    }
    // Without a connected question the answer counts as no, so nothing is changed unconfirmed.
    if (!m_ask || !m_ask(decision.text)) {
        c.TV.selectNode(target);
        return false;
    }

    // For a part node this is the part's number, for a group node the group's; the cases below use
    // it accordingly.
    const int targetIndex = PartsTreeKey::partsIndex(targetKey);
    bool changed = false;
    switch (decision.action) {
    case TreeDropDecision::MovePart:
        // Checked before the scene is touched: a part hung below itself would make the chain of
        // parents a loop.
        if (!Qvb_DragCheck(dragged)) {
            c.TV.selectNode(dragged);
            return false;
        }
        movePart(dragged, target);
        changed = true;
        break;
    case TreeDropDecision::CopyPart:
        if (!Qvb_DragCheck(dragged)) {
            c.TV.selectNode(dragged);
            return false;
        }
        // Link 0 makes an independent copy instead of a linked one. The buffer has to be filled
        // before the paste callback runs.
        Qvb_DragPartsCopy(dragged, 0);
        if (m_paste)
            m_paste();
        c.hooks.program().parts().refreshLayerLists();
        changed = true;
        break;
    case TreeDropDecision::MoveGroup:
    case TreeDropDecision::ShareGroup: {
        const bool move = decision.action == TreeDropDecision::MoveGroup;
        // A part holds one group at most, and -1 means it has none. Dropping a group on the part
        // that already holds it is therefore refused as well.
        if (Qvi_GetPartsModelIndex(targetIndex) != -1) {
            refuse(dragged, move ? QStringLiteral("移動先パーツに既にインスタンスグループがあるため移動できません")
                                 : QStringLiteral("コピー先パーツに既にインスタンスグループがあるためコピーできません"));
            return false;
        }
        if (move) {
            moveGroup(dragged, targetIndex);
        } else {
            Qvb_DragModelCopy(targetIndex, PartsTreeKey::groupNumber(draggedKey).value_or(-1));
        }
        changed = true;
        break;
    }
    case TreeDropDecision::MoveShape:
    case TreeDropDecision::CopyShape:
        moveShape(dragged, targetIndex, decision.action == TreeDropDecision::CopyShape);
        changed = true;
        break;
    default: return false;
    }

    // The common ending, once the scene has changed.
    m_maintenance.Lev_RefreshPartsIcons(c.state.g_CurrentLevel, c.state.g_SelectedParts);
    m_maintenance.Lev_RefreshShapeNodes();
    c.hooks.program().RefreshPanes();
    c.state.g_DocumentModified = 1;
    // The caption's modified mark and the menus follow at once.
    c.hooks.program().RefreshProgramState();
    return changed;
}

bool TreeDragDrop::Qvb_DragCheck(const QTreeWidgetItem *dragged)
{
    const std::optional<int> part = PartsTreeKey::partNumber(PartsTreeView::keyOf(dragged));
    // The target is not passed in: it is the selected node, so the caller must have selected it.
    // If either node is not a part, the check fails without a message.
    const std::optional<int> target = PartsTreeKey::partNumber(PartsTreeView::keyOf(c.TV.selectedNode()));
    if (!part || !target)
        return false;
    // Refused when the target is the dragged part or lies in its subtree.
    if (!IsPartOrAncestor(*part, *target))
        return true;
    if (m_tell)
        m_tell(QStringLiteral("自分の下に移動/コピーはできません"));
    return false;
}

void TreeDragDrop::Qvb_DragModelCopy(int part, int group)
{
    // A nonzero answer means the part did not get the group, so no node is added for it.
    if (Qvi_AddModel(part, group) != 0)
        return;
    // A shared group has a node under each part that holds it; the running counter keeps their
    // keys apart.
    const QString key = PartsTreeKey::group(group, c.tree.g_GroupNodeCounter++);
    QString name;
    Qvi_GetModelName(group, name);
    QTreeWidgetItem *node = c.TV.addNodeUnder(PartsTreeKey::part(part), key, name, TreeIcon::Group);
    if (!node)
        return;
    // The shapes are filled in when the node is opened, as for a group the tree built.
    if (Qvi_GetShapeNum(group) > 0)
        c.TV.addNode(node, PartsTreeKey::placeholder(group), QString(), TreeIcon::None);
    // The scene's own node keeps its icon; any other parent now has a child node.
    if (PartsTreeView::parentKeyOf(node) != PartsTreeKey::part(0))
        c.TV.setNodeIcon(node->parent(), TreeIcon::PartWithChildren);
    c.Lev_UpdateMenuState(0);
}

void TreeDragDrop::Qvb_DragPartsCopy(const QTreeWidgetItem *dragged, int link)
{
    WorkingState &s = c.state;
    const int part = PartsTreeKey::partsIndex(PartsTreeView::keyOf(dragged));
    const int selected = s.g_SelectedParts;
    // The dragged part stands in as the selected part during the copy. The old selection is put
    // back at the end, also when the copy fails.
    s.g_SelectedParts = part;
    if (Qvi_CopyPartsToBuffer(part, link) == 0) {
        s.g_ClipObjectKind = 2;
        s.objectBufferReplaced();
        c.hooks.program().RefreshProgramState();
        c.hooks.program().parts().Prt_StartPasteShift(part, -1, -1);
    }
    s.g_SelectedParts = selected;
}

void TreeDragDrop::movePart(QTreeWidgetItem *dragged, QTreeWidgetItem *target)
{
    const int part = PartsTreeKey::partsIndex(PartsTreeView::keyOf(dragged));
    const int parent = PartsTreeKey::partsIndex(PartsTreeView::keyOf(target));
    // The engine's selection and handles are reset before the part changes its parent; -1 means no
    // part is selected.
    if (c.state.g_SelectedParts != -1) {
        Qvi_SelectParts(-1);
        Qvi_SetHandleControlSW(7, 7, 7);
    }
    c.hooks.program().Prt_Deselect();
    m_maintenance.Lev_RefreshPartsIcons(-1, -1);
    // When the engine refuses, the nodes stay where they are, so tree and scene still agree. The
    // selection has been cleared by then.
    if (Qvi_MoveParts(part, parent) != 0)
        return;
    // The node goes along with everything under it as it was: its items,
    // its groups' shapes and what the user had opened.
    QTreeWidgetItem *oldParent = dragged->parent();
    // removeChild only detaches the node and does not delete it. It must come before addChild,
    // because Qt does not add an item that still has a parent.
    if (oldParent) {
        oldParent->removeChild(dragged);
        if (oldParent != c.TV.firstNode() && oldParent->childCount() == 0)
            c.TV.setNodeIcon(oldParent, TreeIcon::Part);
    }
    target->addChild(dragged);
    if (target != c.TV.firstNode())
        c.TV.setNodeIcon(target, TreeIcon::PartWithChildren);
    target->setExpanded(true);
    // Moving a top-level part changes the floors the layer lists offer.
    c.hooks.program().parts().refreshLayerLists();
}

void TreeDragDrop::moveGroup(QTreeWidgetItem *dragged, int part)
{
    const int group = PartsTreeKey::groupNumber(PartsTreeView::keyOf(dragged)).value_or(-1);
    // The old owner is read from the parent node now, while the dragged node still hangs under it.
    const int owner = PartsTreeKey::partsIndex(PartsTreeView::parentKeyOf(dragged));
    m_maintenance.Lev_RefreshPartsIcons(-1, -1);
    Qvb_DragModelCopy(part, group);
    // Qvb_DragModelCopy reports no result, so the engine is asked whether the new part really
    // holds the group. Only then does the old owner give it up, which means the group has a holder
    // throughout.
    if (Qvi_GetPartsModelIndex(part) != group)
        return;
    Qvi_DivorceModel(owner);
    TreeEdits::removePartNode(c.TV, dragged);
}

void TreeDragDrop::moveShape(QTreeWidgetItem *dragged, int group, bool copy)
{
    const QString draggedKey = PartsTreeView::keyOf(dragged);
    // Kept as a key because the selection moves to the dragged node further down and must find its
    // way back.
    const QString targetKey = PartsTreeView::keyOf(c.TV.selectedNode());
    const std::optional<std::pair<int, int>> source = PartsTreeKey::shapeAndGroup(draggedKey);
    if (!source)
        return;
    const auto [shape, from] = *source;
    WorkingState &s = c.state;
    // The shapes of the source group are renumbered by a move: a selection
    // kept by index would name another shape afterwards.
    if (!copy && s.g_SelectedShape != -1)
        c.hooks.program().Prt_Deselect();
    Qvi_SelectShape(group, -1);
    // The two calls report success differently: the copy answers 0, the cut any value from 0 up.
    const bool taken = copy ? Qvi_CopyShapeToBuffer(from, shape) == 0 : Qvi_CutShapeToBuffer(from, shape) >= 0;
    if (!taken)
        return;
    s.g_ClipObjectKind = 1;
    s.objectBufferReplaced();
    Qvi_PasteShapeFromBuffer(group);
    c.hooks.program().RefreshProgramState();
    // A copy leaves the source group as it was; the target's shape nodes are refreshed by the
    // common ending in dropNode.
    if (copy)
        return;
    // The source group's shape nodes are made anew, then the target is selected again.
    c.TV.selectNode(dragged);
    m_maintenance.Lev_RefreshShapeNodes();
    c.TV.selectNode(c.TV.node(targetKey));
}

bool TreeDragDrop::dropTexture(QTreeWidgetItem *target, const QString &path, int level)
{
    const QString key = PartsTreeView::keyOf(target);
    if (!target || path.isEmpty() || !canTakeTexture(key))
        return false;
    c.TV.selectNode(target);

    int kind = -1, part = -1, group = -1, shape = -1, face = -1;
    if (level == kWholeLevel || level == kElementLevel) {
        kind = kApplyPart;
        // On a shape or texture item the part is looked up from the node's place in the tree.
        part = PartsTreeKey::partNumber(key).value_or(ownerPartsIndex(target));
    } else if (!PartsTreeKey::partNumber(key)) {
        // For these keys partsIndex gives the group's number. The face stays -1 on a node that is
        // not a face's.
        group = PartsTreeKey::partsIndex(key);
        shape = PartsTreeKey::itemShapeIndex(key);
        face = PartsTreeKey::textureFace(key).value_or(-1);
        if (level == kShapeLevel)
            kind = kApplyShape;
        else if (level == kFaceLevel && face >= 0)
            kind = kApplyFace;
    }
    // Combinations that fit nothing end here, such as a part node at the shape level or a shape
    // node at the face level. The target stays selected all the same.
    if (kind < 0 || (kind == kApplyPart && part < 0) || (kind != kApplyPart && shape < 0))
        return false;
    // An unconnected hook answers false, and the document is then not marked modified.
    if (!askHook(c.hooks.applyTextureDrop, false, kind, part, group, shape, face, path))
        return false;
    c.state.g_DocumentModified = 1;
    c.hooks.program().RefreshProgramState();
    c.hooks.program().RefreshPanes();
    return true;
}

} // namespace sora

/*
 * Moves shapes and parts between the scene and the engine's object buffer, keeping tree, selection
 * and undo record in step. The first letter of the selected node's key chooses the route, S for a
 * shape and P for a part. g_ClipObjectKind tells a later paste what the buffer holds, 1 for a
 * shape and 2 for a part, and g_PasteInPlacePending, set to 2 by a cut, makes the next successful
 * paste skip the paste shift. Cut and paste undo each other: while an undo runs and the pending
 * kind fits, they start by selecting the node recorded in g_TreeUndoNode.
 */
#include "parts/tree_clipboard.h"
#include "core/start/program_requests.h"

#include "core/services/part_group.h"
#include "core/start/working_state.h"
#include "core/start/part_requests.h"
#include "parts/tree_context.h"
#include "parts/tree_edits.h"
#include "parts/tree_key.h"
#include "parts/tree_maintenance.h"
#include "parts/tree_node_readers.h"
#include "parts/tree_view.h"
#include "qvi.h"

#include <QTreeWidgetItem>

namespace sora {

namespace {

/// The undo records of the tree's paste and cut.
constexpr int kUndoTreePaste = 4;
constexpr int kUndoTreeCut = 5;

bool startsWith(const QString &key, char16_t letter) { return key.startsWith(QChar(letter)); }

} // namespace

// The context, the maintenance object and the flag are held by reference and must outlive this
// object; only the callback is kept as its own.
TreeClipboard::TreeClipboard(const PartsTreeContext &context, PartsTreeMaintenance &maintenance,
                             qint16 &selectingNode, std::function<void(int part)> addDir)
    : c(context), m_maintenance(maintenance), m_selectingNode(selectingNode), m_addDir(std::move(addDir))
{
}

bool TreeClipboard::reselectUndoNode()
{
    QTreeWidgetItem *node = c.TV.node(c.state.g_TreeUndoNode);
    if (!node)
        return false;
    // The flag is up just while selectNode runs, so that code reacting to the selection can tell
    // it from the user's. Afterwards it is 0, whatever it was before.
    m_selectingNode = -1;
    c.TV.selectNode(node);
    m_selectingNode = 0;
    return true;
}

// ---------------------------------------------------------------- copy

void TreeClipboard::Qvb_copy(int link)
{
    WorkingState &s = c.state;
    // A copy ends the in-place paste left by an earlier cut: the next paste applies the shift
    // again. This happens even if nothing can be copied.
    s.g_PasteInPlacePending = 0;
    const QString key = PartsTreeView::keyOf(c.TV.selectedNode());
    bool copied = false;
    int part = -1, group = -1, shape = -1;
    if (startsWith(key, u'S')) {
        group = PartsTreeKey::partsIndex(key);
        shape = PartsTreeKey::itemShapeIndex(key);
        // The engine call returns 0 on success. On failure the buffer kind stays as it was, and no
        // paste shift is started.
        if (shape >= 0 && Qvi_CopyShapeToBuffer(group, shape) == 0) {
            s.g_ClipObjectKind = 1;
            c.Lev_UpdateMenuState(1);
            copied = true;
        }
    } else if (startsWith(key, u'P')) {
        part = PartsTreeKey::partsIndex(key);
        if (Qvi_CopyPartsToBuffer(part, link) == 0) {
            s.g_ClipObjectKind = 2;
            c.Lev_UpdateMenuState(0);
            group = shape = -1;
            copied = true;
        }
    }
    if (copied)
        s.objectBufferReplaced();
    c.hooks.program().RefreshProgramState();
    // Indices that do not apply are passed as -1: a part goes as (part, -1, -1), a shape as (-1,
    // group, shape).
    if (copied)
        c.hooks.program().parts().Prt_StartPasteShift(part, group, shape);
}

// ---------------------------------------------------------------- cut

void TreeClipboard::Qvb_Cut()
{
    WorkingState &s = c.state;
    // Both conditions are needed: kind 4 also stands after an ordinary paste, and a cut the user
    // makes then is a plain cut of the selected node.
    const bool undoingPaste = s.g_TreeUndoActive == 1 && s.g_PendingUndoKind == kUndoTreePaste;
    if (undoingPaste) {
        // The pasted object's node went with an earlier edit: nothing to take back.
        if (!reselectUndoNode())
            return;
        // g_TreeUndoShape is -1 after a pasted part, so this applies to a pasted shape alone.
        if (s.g_TreeUndoShape != -1)
            c.Lev_UpdateMenuState(0);
    }
    s.g_PasteInPlacePending = 2;
    QTreeWidgetItem *node = c.TV.selectedNode();
    const QString key = PartsTreeView::keyOf(node);
    if (startsWith(key, u'S'))
        cutShape(node, undoingPaste);
    else if (startsWith(key, u'P'))
        cutPart(node, undoingPaste);
    c.hooks.program().RefreshProgramState();
    c.hooks.program().RefreshPanes();
}

void TreeClipboard::cutShape(QTreeWidgetItem *node, bool undoingPaste)
{
    WorkingState &s = c.state;
    const QString key = PartsTreeView::keyOf(node);
    const int group = PartsTreeKey::partsIndex(key);
    const int shape = PartsTreeKey::itemShapeIndex(key);
    const QTreeWidgetItem *groupNode = enclosingGroupNode(node);
    if (shape < 0 || !groupNode)
        return;
    // The key is kept rather than the node, since the shape nodes are refreshed before the group
    // is selected. The lookup at the end finds whatever node has the key by then.
    const QString groupKey = PartsTreeView::keyOf(groupNode);

    m_maintenance.Lev_ClearHighlight();
    // The engine drops its old shape selection while g_SelectedModel still names the old group;
    // the next lines overwrite it.
    if (s.g_SelectedModel != -1)
        Qvi_SelectShape(s.g_SelectedModel, -1);
    s.g_SelectedModel = group;
    s.g_SelectedShape = shape;
    // Has to come before the cut: the shape is still in its group here, whereas afterwards its
    // index may belong to the shape that followed it.
    if (undoingPaste)
        c.hooks.program().parts().Prt_PrepareCutPaste();
    else
        c.hooks.program().parts().Prt_StartPasteShift(-1, group, shape);
    Qvi_SelectShape(group, -1);
    // Any result but 0 is a failure; the tree and the undo record are then left as they were.
    if (Qvi_CutShapeToBuffer(group, shape) != 0) {
        s.g_SelectedShape = -1;
        return;
    }
    // A shape cut that undoes a paste clears the record, whereas cutPart leaves a new one in the
    // same case.
    if (undoingPaste) {
        s.g_PendingUndoKind = 0;
    } else {
        s.g_PendingUndoKind = kUndoTreeCut;
        s.g_TreeUndoNode = groupKey;
    }
    c.Lev_UpdateMenuState(1);
    s.g_SelectedShape = -1;
    // The group's shapes are numbered anew; the cut shape's node goes and
    // its group node takes the selection.
    m_maintenance.Lev_RefreshShapeNodes();
    c.TV.selectNode(c.TV.node(groupKey));
    s.g_ClipObjectKind = 1;
}

void TreeClipboard::cutPart(QTreeWidgetItem *node, bool undoingPaste)
{
    WorkingState &s = c.state;
    const int part = PartsTreeKey::partsIndex(PartsTreeView::keyOf(node));
    if (part == 0)
        return; // the scene is never cut
    m_maintenance.Lev_ClearHighlight();
    if (s.g_SelectedParts != -1) {
        Qvi_SelectParts(-1);
        Qvi_SetHandleControlSW(7, 7, 7);
    }
    s.g_SelectedParts = part;
    // Owner and level relation are read while the part is still in place; once it is cut and its
    // node removed, neither could be found from them.
    const int owner = ownerPartsIndex(node);
    const bool aboveLevel = TreeEdits::isAboveLevel(part, s.g_CurrentLevel);
    if (undoingPaste)
        c.hooks.program().parts().Prt_PrepareCutPaste();
    else
        c.hooks.program().parts().Prt_StartPasteShift(part, -1, -1);
    Qvi_SelectParts(-1);
    Qvi_SetHandleControlSW(7, 7, 7);
    if (Qvi_CutPartsToBuffer(part) != 0) {
        s.g_SelectedParts = -1;
        return;
    }
    // Covers a current level somewhere inside the cut part. With part 8 in 5 and 5 in 2, cutting 5
    // while level 8 is shown moves the display to 2. The case where the cut part is itself the
    // level follows below.
    if (aboveLevel)
        c.hooks.program().parts().Mai_DispSelectLevel(owner, false);
    m_maintenance.Lev_RefreshPartsIcons(-1, -1);
    // `node` must not be used after this; its parent, returned here, takes over as undo target and
    // selection.
    QTreeWidgetItem *parent = TreeEdits::removePartNode(c.TV, node);
    // Undo pastes the part back under its parent; a part cut that undoes a
    // paste leaves this record too, so that the undo can itself be undone.
    s.g_TreeUndoNode = PartsTreeView::keyOf(parent);
    s.g_PendingUndoKind = kUndoTreeCut;
    if (part == s.g_CurrentLevel) {
        TreeEdits::setEngineLevel(owner);
        s.g_CurrentLevel = owner;
    }
    c.TV.selectNode(parent);
    c.hooks.program().parts().refreshLayerLists();
    if (s.g_CurrentLevel != 0)
        callHook(c.hooks.enableMoveUpMenu);
    c.hooks.program().Prt_Deselect();
    s.g_ClipObjectKind = 2;
    c.Lev_UpdateMenuState(0);
    m_maintenance.Lev_RefreshPartsIcons(s.g_CurrentLevel, s.g_SelectedParts);
}

// ---------------------------------------------------------------- paste

void TreeClipboard::Qvb_Paste()
{
    WorkingState &s = c.state;
    // Kind 5 counts as an undo only while g_TreeUndoActive is 1; otherwise the paste goes to the
    // node the user selected.
    const bool undoingCut = s.g_TreeUndoActive == 1 && s.g_PendingUndoKind == kUndoTreeCut;
    if (undoingCut && !reselectUndoNode())
        return; // the node to paste back into is gone
    QTreeWidgetItem *node = c.TV.selectedNode();
    const QString key = PartsTreeView::keyOf(node);
    const bool shapeInBuffer = s.g_ClipObjectKind == 1;
    // The order of the branches matters: the last one takes a part node for any buffer kind but 1,
    // so the shape cases must come first. A shape node with a part in the buffer fits no branch,
    // and only the panes are refreshed.
    if (startsWith(key, u'S') && shapeInBuffer) {
        pasteShape(ownerPartsIndex(node), -1);
    } else if (startsWith(key, u'P') && shapeInBuffer) {
        pasteShape(PartsTreeKey::partsIndex(key), -1);
    } else if (const std::optional<int> group = PartsTreeKey::groupNodeNumber(key);
               group && shapeInBuffer && undoingCut) {
        // The undo of a shape cut: back into the shape's own group.
        pasteShape(ownerPartsIndex(node), *group);
    } else if (startsWith(key, u'P')) {
        pastePart(PartsTreeKey::partsIndex(key), undoingCut);
    }
    c.hooks.program().RefreshPanes();
}

void TreeClipboard::pasteShape(int part, int group)
{
    WorkingState &s = c.state;
    if (s.g_SelectedParts != -1 || (s.g_SelectedModel != -1 && s.g_SelectedShape != -1))
        c.hooks.program().Prt_Deselect();
    int model = group;
    bool made = false;
    if (model == -1)
        model = GroupOfPart(part, made);
    // 1 while pasting into a group that already existed, 0 when the group was made for this paste.
    // Both ways out set it back to 0.
    s.g_ModelAdded = made ? 0 : 1;
    s.g_SelectedModel = model;
    const int shape = Qvi_PasteShapeFromBuffer(model);
    // A group made just for this paste is deleted again, so that a failed paste leaves no empty
    // group behind.
    if (shape < 0) {
        if (made)
            Qvi_DeleteModel(model);
        s.g_SelectedModel = -1;
        s.g_ModelAdded = 0;
        return;
    }
    // Set before the shift is applied, because Prt_ApplyPasteShift takes no arguments and has only
    // the shared state to tell it what was pasted.
    s.g_SelectedShape = shape;
    if (s.g_PasteInPlacePending == 2)
        s.g_PasteInPlacePending = 0; // the first paste after a cut keeps the place
    else
        c.hooks.program().parts().Prt_ApplyPasteShift();
    // The new nodes must exist before the search below, whose result decides whether the paste can
    // be undone.
    m_maintenance.Lev_AddNewShapeNodes(part);
    s.g_ModelAdded = 0;

    if (const QTreeWidgetItem *shapeNode = m_maintenance.Lev_FindShapeNode(model, shape)) {
        s.g_PendingUndoKind = kUndoTreePaste;
        s.g_TreeUndoNode = PartsTreeView::keyOf(shapeNode);
        s.g_TreeUndoShape = shape;
    } else {
        // No node to cut again: the paste cannot be undone from the tree.
        s.g_PendingUndoKind = 0;
        s.g_TreeUndoNode.clear();
        s.g_TreeUndoShape = -1;
    }
    c.Lev_UpdateMenuState(0);
    s.forgetNewShape();
    s.g_SelectedModel = -1;
    s.g_SelectedShape = -1;
    c.hooks.program().RefreshProgramState();
}

void TreeClipboard::pastePart(int target, bool undoingCut)
{
    WorkingState &s = c.state;
    int previous = -1;
    if (target == s.g_CurrentLevel)
        c.hooks.program().Prt_Deselect();
    else
        previous = s.g_SelectedParts;
    // The undo of a cut puts the part back at its old place among its
    // parent's children; a plain paste adds it last.
    const int pasted = undoingCut ? Qvi_RestorePartsFromBuffer(target) : Qvi_PastePartsFromBuffer(target);
    if (pasted < 0)
        return;
    s.g_SelectedParts = pasted;
    if (s.g_PasteInPlacePending == 2)
        s.g_PasteInPlacePending = 0;
    else
        c.hooks.program().parts().Prt_ApplyPasteShift();
    // Adds to the tree what was pasted, so it has to run before Lev_FindPartsNode looks for the
    // part's node.
    m_addDir(pasted);

    s.g_TreeUndoShape = -1;
    if (const QTreeWidgetItem *partNode = m_maintenance.Lev_FindPartsNode(0, pasted)) {
        s.g_PendingUndoKind = kUndoTreePaste;
        s.g_TreeUndoNode = PartsTreeView::keyOf(partNode);
    } else {
        s.g_PendingUndoKind = 0;
        s.g_TreeUndoNode.clear();
    }
    // Pasted into the level being edited, the part becomes the selection and gets its handles.
    // Anywhere else the earlier selection is put back first, so that Prt_Deselect works on that
    // and not on the pasted part.
    if (target == s.g_CurrentLevel) {
        Qvi_SelectParts(pasted);
        c.hooks.program().parts().SetPartHandleControl(pasted);
        c.hooks.program().SetProgramState(2);
    } else {
        s.g_SelectedParts = previous;
        c.hooks.program().Prt_Deselect();
        c.hooks.program().RefreshProgramState();
    }
    m_maintenance.Lev_RefreshPartsIcons(s.g_CurrentLevel, s.g_SelectedParts);
    c.hooks.program().parts().refreshLayerLists();
    c.Lev_UpdateMenuState(0);
}

} // namespace sora

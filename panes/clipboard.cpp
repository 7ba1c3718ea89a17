/*
 * Carries out copy, cut, paste, delete and undo for the selected part or shape. The commands share
 * their state through WorkingState: g_ClipObjectKind tells which kind was last copied, cut or
 * deleted, g_PasteInPlacePending and m_shift decide where a paste lands, and g_PendingUndoKind
 * holds the single step that can be undone. UndoMenu_Click reads that record and runs the
 * counter-action, in part through the same commands: a paste is undone by a cut. After a change to
 * the hierarchy the level lists, the tree when it is shown, the program state and the panes are
 * brought into line with the engine.
 */
#include "panes/clipboard.h"
#include "core/start/palette_requests.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/services/part_group.h"
#include "core/start/main_window_hooks.h"
#include "core/start/working_state.h"
#include "core/start/view_requests.h"
#include "core/start/part_requests.h"

namespace sora {

namespace {

constexpr int EditState = 1, PartSelectedState = 2, ShapeSelectedState = 4;
// Values of g_ClipObjectKind. After resetClipboardState it is 0, which the paste and the undo of a
// delete treat like PartsClip, since they test for ShapeClip alone.
constexpr int ShapeClip = 1, PartsClip = 2;

// Part 0 counts as existing without a question to the engine; any other part exists when it has a
// parent.
bool partExists(int part) { return part == 0 || Qvi_GetParentPartsIndex(part) != -1; }

} // namespace

ClipboardCommands::ClipboardCommands(WorkingState &state, MainWindowHooks &window, ClipboardHooks hooks)
    : m_state(state), m_window(window), m_hooks(std::move(hooks)), m_shift(state)
{
}

// A selected part is not looked at here. Copy and cut ask this first and so prefer the shape,
// whereas DeleteMenu_Click takes a shape only when no part is selected.
bool ClipboardCommands::shapeSelected() const
{
    return m_state.g_SelectedModel != -1 && m_state.g_SelectedShape != -1;
}

int ClipboardCommands::targetPart() const
{
    return m_hooks.program().parts().Mdl_GetTargetParts();
}

int ClipboardCommands::partsLayerMode() const { return m_hooks.program().parts().partsLayerMode(); }

bool ClipboardCommands::treeShown() const { return m_hooks.program().partsWindowShown(); }

// `level` is the level that has to be current at the end. Refilling the combo can change
// g_CurrentLevel, so the comparison must come after it, and callers pass the value they held
// before. `floorEntry` counts only in layer mode 1.
void ClipboardCommands::keepLevelAfterHierarchyChange(int level, int floorEntry)
{
    PartRequests &parts = m_hooks.program().parts();
    parts.FillPartsLayerCombo();
    if (m_state.g_CurrentLevel == level) {
        // The refill kept the level: the lists only show it again, without a
        // level change, whose view fitting would make the panes jump at every edit.
        if (partsLayerMode() == 1)
            parts.SelectAllocationLayer(floorEntry);
        else
            parts.SelectPartsLayer(level);
        return;
    }
    // The refill has moved away from the wanted level, so here the level is set and displayed
    // again in full.
    m_state.g_CurrentLevel = level;
    parts.Mai_DispSelectLevel(level, false);
    parts.SelectPartsLayer(level);
}

// g_ModelAdded reads the other way round from its name: 0 means that the group was made just now,
// 1 that it was there already. showDeletedShape relies on this to remove only a group it has made
// itself. On -1 the flag is left alone.
int ClipboardCommands::groupOfPart(int part)
{
    bool made = false;
    const int group = GroupOfPart(part, made);
    if (group != -1)
        m_state.g_ModelAdded = made ? 0 : 1;
    return group;
}

// Call it after Prt_Deselect: it sets g_SelectedModel for the refresh and ends with -1. Without
// the tree it changes nothing.
void ClipboardCommands::treeAfterShapeLeft(int model)
{
    if (!treeShown())
        return;
    // The group's shape nodes are made anew, the group named as the selection's for the moment.
    m_state.g_SelectedModel = model;
    m_hooks.program().parts().Lev_RefreshSelectedGroupShapes();
    m_state.g_SelectedModel = -1;
    m_hooks.program().parts().Lev_UpdateMenuState(1);
}

// ---------------------------------------------------------------- copy, cut, paste, delete

void ClipboardCommands::CopyMenu_Click(int index)
{
    WorkingState &st = m_state;
    // A copy ends the in-place paste that a cut had prepared, so the next paste is shifted again.
    st.g_PasteInPlacePending = 0;
    m_window.ShowCommandHelp(index == 0 ? QStringLiteral("Copy") : QStringLiteral("LinkCopy"));
    bool copied = false;
    if (shapeSelected()) {
        copied = Qvi_CopyShapeToBuffer(st.g_SelectedModel, st.g_SelectedShape) == 0;
        if (copied) {
            st.g_ClipObjectKind = ShapeClip;
            if (treeShown())
                m_hooks.program().parts().Lev_UpdateMenuState(1);
        }
    } else if (st.g_SelectedParts != -1) {
        // Only parts tell the two menu entries apart: index 1, the link copy, passes 1 to the
        // engine. A shape is copied the same way for both.
        copied = Qvi_CopyPartsToBuffer(st.g_SelectedParts, index == 1 ? 1 : 0) == 0;
        if (copied) {
            st.g_ClipObjectKind = PartsClip;
            if (treeShown())
                m_hooks.program().parts().Lev_UpdateMenuState(0);
        }
    }
    if (copied) {
        // Reached only when the engine took the copy, so a failed one leaves the shift as it was.
        // When a shape is selected the part is passed as -1, in keeping with the shape's
        // precedence above.
        st.objectBufferReplaced();
        m_shift.Prt_StartPasteShift(shapeSelected() ? -1 : st.g_SelectedParts, st.g_SelectedModel, st.g_SelectedShape);
    }
    m_window.SetProgramState(m_window.programState());
}

void ClipboardCommands::CutMenu_Click()
{
    WorkingState &st = m_state;
    m_window.ShowCommandHelp(QStringLiteral("Cut"));
    st.g_PendingCreateKind = -1; // the pointer is reset at the next state switch
    // Cutting the copy just pasted takes that paste back: the next paste
    // lands where it stood.
    const auto cuttingLastPaste = [&st](const UndoObject &object) {
        // Both the kind and the object must match. After a paste that made shape 3 in group 5 the
        // record is {-1, 5, 3}; cutting that shape meets the test, cutting shape 2 of the same
        // group does not.
        return st.g_PendingUndoKind == PasteUndo && st.g_UndoObject == object;
    };
    if (shapeSelected()) {
        const int model = st.g_SelectedModel, shape = st.g_SelectedShape;
        // The value 2 makes the next paste skip the shift. Cutting the last paste sets it back to
        // 0, because there the place comes from the shift that Prt_PrepareCutPaste has prepared.
        st.g_PasteInPlacePending = 2;
        if (cuttingLastPaste({-1, model, shape})) {
            m_shift.Prt_PrepareCutPaste();
            st.g_PasteInPlacePending = 0;
        } else {
            m_shift.Prt_StartPasteShift(-1, model, shape);
        }
        // The shape is deselected in the engine before it is cut. If the cut fails, the hook
        // selects it again and the method returns before the undo record or the clipboard kind
        // changes.
        Qvi_SelectShape(model, -1);
        if (Qvi_CutShapeToBuffer(model, shape) != 0) {
            callHook(m_hooks.selectShape, model, shape);
            return;
        }
        st.g_SelectedShape = -1;
        m_hooks.program().Prt_Deselect();
        // Has to follow Prt_Deselect, as it names the group as selected for a moment and clears it
        // again; `model` is the copy taken before the selection was dropped.
        treeAfterShapeLeft(model);
        st.g_ClipObjectKind = ShapeClip;
        st.g_UndoObject = {-1, model, shape}; // the group it came from
        st.g_PendingUndoKind = CutUndo;
    } else if (st.g_SelectedParts != -1) {
        const int part = st.g_SelectedParts;
        st.g_PasteInPlacePending = 2;
        if (cuttingLastPaste({part, -1, -1})) {
            m_shift.Prt_PrepareCutPaste();
            st.g_PasteInPlacePending = 0;
        } else {
            m_shift.Prt_StartPasteShift(part, -1, -1);
        }
        Qvi_SelectParts(-1);
        Qvi_SetHandleControlSW(7, 7, 7);
        if (Qvi_CutPartsToBuffer(part) != 0) {
            callHook(m_hooks.selectPart, part);
            return;
        }
        if (treeShown()) {
            m_hooks.program().parts().Lev_RemovePartsNode();
            m_hooks.program().parts().Lev_UpdateMenuState(1);
        }
        // Both arguments are copied before the refill inside, so a level changed by the refill is
        // noticed and put back.
        keepLevelAfterHierarchyChange(st.g_CurrentLevel, st.g_AllocateLayer);
        m_hooks.program().Prt_Deselect();
        st.g_ClipObjectKind = PartsClip;
        // No object is recorded for a part: undoCut takes it from the engine's buffer and learns
        // its index from there.
        st.g_UndoObject = {};
        st.g_PendingUndoKind = CutUndo;
    } else {
        // With nothing selected the method leaves before the document is marked as modified, and
        // the pending undo stays valid.
        m_window.SetProgramState(EditState);
        return;
    }
    st.g_DocumentModified = 1;
    m_window.SetProgramState(EditState);
    m_window.RefreshPanes();
}

// Shared by the paste and by undoCut. It answers the new shape's index or -1, and leaves the undo
// record, the program state and the repaint to the caller.
int ClipboardCommands::pasteShapeInto(int model)
{
    WorkingState &st = m_state;
    const int shape = Qvi_PasteShapeFromBuffer(model);
    if (shape < 0)
        return -1;
    callHook(m_hooks.selectShape, model, shape);
    st.g_SelectedModel = model;
    st.g_SelectedShape = shape;
    // After a cut followed by two pastes, the first finds 2, skips the shift and stores 0; the
    // second finds 0 and is shifted.
    if (st.g_PasteInPlacePending == 2)
        st.g_PasteInPlacePending = 0; // the first paste after a cut keeps the cut object's place
    else
        m_shift.Prt_ApplyPasteShift();
    st.forgetNewShape();
    if (treeShown())
        m_hooks.program().parts().Lev_RefreshCurrentModelNodes();
    return shape;
}

void ClipboardCommands::PasteMenu_Click()
{
    WorkingState &st = m_state;
    st.g_PendingCreateKind = -1;
    m_window.ShowCommandHelp(QStringLiteral("Paste"));
    m_hooks.program().Prt_Deselect();
    const int target = targetPart();
    int newState = EditState;
    // A shape needs both a filled shape buffer and a group to receive it. Any other clipboard kind
    // is tried as a part, and a negative index from the engine then means that nothing was pasted
    // and the state becomes EditState.
    if (st.g_ClipObjectKind == ShapeClip) {
        if (Qvi_CheckShapeBuffer() == 1) {
            const int model = groupOfPart(target);
            const int shape = model < 0 ? -1 : pasteShapeInto(model);
            if (shape >= 0) {
                st.g_UndoObject = {-1, model, shape};
                st.g_PendingUndoKind = PasteUndo;
                st.g_DocumentModified = 1;
                newState = ShapeSelectedState;
            }
        }
    } else {
        // Read before the paste, because the hierarchy change it causes can alter g_CurrentLevel
        // during the refill.
        const int level = st.g_CurrentLevel;
        const int part = Qvi_PastePartsFromBuffer(target);
        if (part >= 0) {
            keepLevelAfterHierarchyChange(level, target);
            callHook(m_hooks.selectPart, part);
            st.g_SelectedParts = part;
            if (st.g_PasteInPlacePending == 2)
                st.g_PasteInPlacePending = 0;
            else
                m_shift.Prt_ApplyPasteShift();
            if (treeShown())
                m_hooks.program().parts().Lev_RefreshTree();
            st.g_UndoObject = {part, -1, -1};
            st.g_PendingUndoKind = PasteUndo;
            st.g_DocumentModified = 1;
            newState = PartSelectedState;
        }
    }
    m_window.SetProgramState(newState);
    st.g_HandleKind = -1;
    m_window.RefreshPanes();
}

// Deleting only hides the object in the engine, which is why undoDelete can show it again. No
// object is recorded in g_UndoObject; the engine's list of hidden objects serves instead.
void ClipboardCommands::DeleteMenu_Click()
{
    WorkingState &st = m_state;
    st.g_PendingCreateKind = -1;
    if (st.g_SelectedParts == -1 && shapeSelected()) {
        const int model = st.g_SelectedModel, shape = st.g_SelectedShape;
        Qvi_SelectShape(model, -1);
        if (Qvi_HideShape(model, shape) == 0) {
            st.g_SelectedShape = -1;
            m_hooks.program().Prt_Deselect();
            st.g_ClipObjectKind = ShapeClip;
            treeAfterShapeLeft(model);
            st.g_PendingUndoKind = DeleteUndo;
            st.g_DocumentModified = 1;
        }
    } else if (st.g_SelectedParts != -1) {
        const int part = st.g_SelectedParts;
        Qvi_SelectParts(-1);
        Qvi_SetHandleControlSW(7, 7, 7);
        if (Qvi_HideParts(part) == 0) {
            st.g_ClipObjectKind = PartsClip;
            if (treeShown()) {
                m_hooks.program().parts().Lev_RemovePartsNode();
                m_hooks.program().parts().Lev_UpdateMenuState(1);
            }
            // The flag is 0 only while the level lists are refreshed, and is put back to -1
            // straight after. The repaint comes from RefreshPanes at the end.
            st.g_LoadPartsLayer_Redraw = 0;
            keepLevelAfterHierarchyChange(st.g_CurrentLevel, st.g_AllocateLayer);
            st.g_LoadPartsLayer_Redraw = -1;
            // The part branch clears the selection fields itself instead of calling Prt_Deselect.
            // The level refresh above must be done by then.
            st.g_SelectedParts = st.g_SelectedModel = st.g_SelectedShape = st.g_SelectedShapeType = -1;
            st.g_HandleKind = -1;
            m_shift.clear();
            st.g_PendingUndoKind = DeleteUndo;
            st.g_DocumentModified = 1;
        } else {
            callHook(m_hooks.selectPart, part);
        }
    }
    m_window.SetProgramState(EditState);
    m_window.RefreshPanes();
}

void ClipboardCommands::CreateChildPartsMenu_Click()
{
    m_hooks.program().palette().SetTileSliderEnabled(false);
    m_window.ShowCommandHelp(QStringLiteral("CreateChildParts"));
    m_hooks.program().Prt_Deselect();
    callHook(m_hooks.createChildPart);
}

void ClipboardCommands::resetClipboardState()
{
    m_state.g_ClipObjectKind = 0;
    m_state.g_PasteInPlacePending = 0;
    m_state.g_UndoObject = {};
    m_shift.reset();
}

// ---------------------------------------------------------------- undo

int ClipboardCommands::undoTextKind(int kind)
{
    // Gives the kind whose text fits the undone step. Paste and cut change places because each is
    // undone by the other: undoing a paste runs CutMenu_Click, which itself leaves CutUndo behind.
    // Tree kinds share the texts of the menu kinds.
    switch (kind) {
    case PasteUndo:
    case TreePasteUndo: return CutUndo;       // "貼り付けを取り消しました"
    case CutUndo:
    case TreeCutUndo: return PasteUndo;       // "カットを取り消しました"
    case TreeDeleteUndo: return DeleteUndo;   // "削除を取り消しました"
    case WholeViewUndo: return PerspectiveViewUndo;
    default: return kind;
    }
}

// True when the recorded object exists and is selected on return; UndoMenu_Click cuts only then,
// as CutMenu_Click acts on whatever is selected.
bool ClipboardCommands::selectUndoObject()
{
    WorkingState &st = m_state;
    const UndoObject object = st.g_UndoObject;
    if (object.isShape()) {
        // Shape indices run from 0, so in a group of 4 shapes a recorded index of 4 no longer
        // exists and the undo is dropped.
        if (object.shape >= Qvi_GetShapeNum(object.model))
            return false;
        if (st.g_SelectedModel == object.model && st.g_SelectedShape == object.shape && st.g_SelectedParts == -1)
            return true;
        m_hooks.program().Prt_Deselect();
        callHook(m_hooks.selectShape, object.model, object.shape);
        st.g_SelectedModel = object.model;
        st.g_SelectedShape = object.shape;
        st.g_SelectedParts = -1;
        return true;
    }
    // Part 0 passes partExists, so it needs its own test to keep it from being selected and cut.
    if (object.isPart() && object.part != 0 && partExists(object.part)) {
        if (st.g_SelectedParts == object.part)
            return true;
        m_hooks.program().Prt_Deselect();
        callHook(m_hooks.selectPart, object.part);
        st.g_SelectedParts = object.part;
        return true;
    }
    return false;
}

// `level` is the current level from before the engine restored the part. The restored part is
// selected only when its parent is that level: at level 3 a part under 3 is selected, one under 7
// comes back unselected and the state is EditState.
void ClipboardCommands::showRestoredPart(int part, int level)
{
    WorkingState &st = m_state;
    const int parent = Qvi_GetParentPartsIndex(part);
    keepLevelAfterHierarchyChange(level, parent);
    if (treeShown()) {
        // Set before the tree is rebuilt so that the part is the selection during the rebuild; the
        // branches below then settle the final value.
        st.g_SelectedParts = part;
        m_hooks.program().parts().Lev_RebuildTreeAtLevel(parent);
    }
    if (parent == st.g_CurrentLevel) {
        callHook(m_hooks.selectPart, part);
        st.g_SelectedParts = part;
        Qvi_SelectParts(part);
        if (treeShown())
            m_hooks.program().parts().Lev_RefreshPartsIcons(st.g_CurrentLevel, part);
        m_window.SetProgramState(PartSelectedState);
    } else {
        st.g_SelectedParts = -1;
        m_window.SetProgramState(EditState);
    }
    m_window.RefreshPanes();
}

void ClipboardCommands::undoCut()
{
    WorkingState &st = m_state;
    if (st.g_ClipObjectKind == ShapeClip) {
        // Back into its own group when that is still there, else into the
        // part that receives new objects; at its place.
        const int own = st.g_UndoObject.model;
        m_hooks.program().Prt_Deselect();
        // A count of 0 or more proves that the group exists, so an emptied group still takes its
        // shape back. Only a negative count leads to the target part's group, which is made if
        // needed.
        const int model = own >= 0 && Qvi_GetShapeNum(own) >= 0 ? own : groupOfPart(targetPart());
        // Makes pasteShapeInto skip the shift, even if a paste since the cut has already used up
        // the value 2.
        st.g_PasteInPlacePending = 2;
        const int shape = model < 0 ? -1 : pasteShapeInto(model);
        m_window.SetProgramState(shape >= 0 ? ShapeSelectedState : EditState);
        m_window.RefreshPanes();
        return;
    }
    const int level = st.g_CurrentLevel;
    // The selection is dropped only after the restore has succeeded; on failure selection, state
    // and panes stay as they are.
    const int part = Qvi_RestorePartsFromBuffer(targetPart());
    if (part < 0)
        return;
    m_hooks.program().Prt_Deselect();
    showRestoredPart(part, level);
}

void ClipboardCommands::undoMove()
{
    WorkingState &st = m_state;
    const UndoObject object = st.g_UndoObject;
    if (object.isShape()) {
        // The position before the move is kept in the eye of g_CurrentView, next to g_UndoRotation
        // and g_UndoSize. Code that overwrites that view between the move and its undo therefore
        // changes where the object returns to.
        WriteObjectOffset(-1, object.model, object.shape, {st.g_CurrentView.eye, st.g_UndoRotation, st.g_UndoSize});
    } else if (object.isPart() && partExists(object.part)) {
        // The walls first: they also give back the offset a wall-following
        // drag had before its first step, which the record is read after.
        if (st.g_SelectedParts == object.part)
            m_hooks.program().parts().Prt_RestoreFittedWalls();
        WriteObjectOffset(object.part, -1, -1, {st.g_CurrentView.eye, st.g_UndoRotation, st.g_UndoSize});
    }
    m_window.RefreshPanes();
}

bool ClipboardCommands::showDeletedShape(int target)
{
    WorkingState &st = m_state;
    int model = partExists(target) ? Qvi_GetPartsModelIndex(target) : -1;
    // Starts as "no group made"; groupOfPart below sets it to 0 if it has to make one, and only
    // then is the group deleted again after a second failure.
    st.g_ModelAdded = 1;
    int shape = Qvi_ShowShape(1, model);
    if (shape < 0 && model == -1 && Qvi_GetHiddenNum() > 0) {
        // Its own group is gone and the target has none: give the target one,
        // and take it away again when the list's last object is no shape.
        model = groupOfPart(target);
        shape = model < 0 ? -1 : Qvi_ShowShape(1, model);
        if (shape < 0 && model >= 0 && st.g_ModelAdded == 0)
            Qvi_DeleteModel(model);
    }
    if (shape < 0)
        return false;
    callHook(m_hooks.selectShape, model, shape);
    st.g_SelectedModel = model;
    st.g_SelectedShape = shape;
    st.forgetNewShape();
    if (treeShown())
        m_hooks.program().parts().Lev_RefreshCurrentModelNodes();
    m_window.SetProgramState(ShapeSelectedState);
    m_window.RefreshPanes();
    return true;
}

bool ClipboardCommands::showDeletedPart(int target)
{
    // Taken before Qvi_ShowParts so that showRestoredPart can return to the level the user was on.
    const int level = m_state.g_CurrentLevel;
    const int part = Qvi_ShowParts(1, target);
    if (part < 0)
        return false;
    showRestoredPart(part, level);
    return true;
}

void ClipboardCommands::undoDelete()
{
    m_hooks.program().Prt_Deselect();
    const int target = targetPart();
    // The kind of the last delete, unless a copy has changed the clipboard
    // kind since: then the other kind is what the list holds.
    const bool shapeFirst = m_state.g_ClipObjectKind == ShapeClip;
    // The || stops at the first success, so one undo brings back one object. The other kind is
    // tried only when the first finds nothing. Both functions repaint when they succeed, which
    // leaves only the failure to repaint below.
    const bool shown = shapeFirst ? showDeletedShape(target) || showDeletedPart(target)
                                  : showDeletedPart(target) || showDeletedShape(target);
    if (!shown)
        m_window.RefreshPanes();
}

void ClipboardCommands::undoReplace()
{
    WorkingState &st = m_state;
    // This and the clipboard kind are read before undoDelete and DeleteMenu_Click run, as the
    // latter overwrites the kind. Without a hook the answer is -1, and any value up to 0 ends the
    // method once the old object is back.
    const int replacement = m_hooks.replacedByPart ? m_hooks.replacedByPart() : -1;
    const int clip = st.g_ClipObjectKind;
    undoDelete();
    if (replacement <= 0 || !partExists(replacement))
        return;
    // The replacement goes the way of a delete; what was shown again stays selected.
    const int selectedParts = st.g_SelectedParts, model = st.g_SelectedModel, shape = st.g_SelectedShape;
    // DeleteMenu_Click works on the selection, so the replacement is made the selected part for
    // the call, with the shape fields cleared.
    st.g_SelectedParts = replacement;
    st.g_SelectedModel = st.g_SelectedShape = -1;
    DeleteMenu_Click();
    // The delete has set the kind to PartsClip. If a shape had been replaced, the kind goes from 1
    // to 2 and back to 1 here, and the branch below selects the restored shape again.
    st.g_ClipObjectKind = qint16(clip);
    if (clip == ShapeClip) {
        callHook(m_hooks.selectShape, model, shape);
        st.g_SelectedModel = model;
        st.g_SelectedShape = shape;
        m_window.SetProgramState(ShapeSelectedState);
    } else if (selectedParts != -1 && partExists(selectedParts)) {
        callHook(m_hooks.selectPart, selectedParts);
        st.g_SelectedParts = selectedParts;
        m_window.SetProgramState(PartSelectedState);
    }
    m_window.RefreshPanes();
}

void ClipboardCommands::UndoMenu_Click()
{
    WorkingState &st = m_state;
    // A copy is needed because the counter-actions write g_PendingUndoKind themselves, and the
    // kind is used again after the switch.
    const int kind = st.g_PendingUndoKind;
    switch (kind) {
    case PasteUndo:
        if (selectUndoObject())
            CutMenu_Click();
        break;
    case CutUndo: undoCut(); break;
    case MoveUndo: undoMove(); break;
    case TreePasteUndo:
    case TreeCutUndo:
        // Marks the tree's cut or paste as part of an undo for the duration of the call; it must
        // be 0 again before the next ordinary tree command.
        st.g_TreeUndoActive = 1;
        if (kind == TreePasteUndo)
            m_hooks.program().parts().Qvb_Cut();
        else
            m_hooks.program().parts().Qvb_Paste();
        st.g_TreeUndoActive = 0;
        break;
    case PerspectiveViewUndo:
    case WholeViewUndo: {
        // Works on a copy, so the new name does not reach g_CurrentView. Undoing the whole view
        // restores the centre and unit as well, and so also prints the base size and grid interval
        // again.
        ViewPose view = st.g_CurrentView;
        view.name = QStringLiteral("現在の視点");
        view.writeToEngine(0, 0);
        if (kind == WholeViewUndo)
            m_hooks.program().views().Viw_SetCenterAndUnit();
        m_window.RefreshByChange(kind == WholeViewUndo ? 5 : 3);
        m_hooks.program().views().RedrawViewpointMarkers();
        if (kind == WholeViewUndo) {
            m_window.Mai_PrintBaseSize();
            m_window.Mai_PrintGridInterval();
        }
        break;
    }
    case OrthoViewUndo:
        m_hooks.program().views().Viw_SetCenterAndUnit();
        m_window.RefreshByChange(4);
        m_window.Mai_PrintBaseSize();
        m_window.Mai_PrintGridInterval();
        break;
    case PartTextureUndo:
    case PartColourUndo:
        Qvi_RestoreParts(1);
        m_window.RefreshByChange(3);
        break;
    case ShapeTextureUndo:
    case ShapeColourUndo:
        Qvi_RestoreShape(1);
        m_window.RefreshByChange(3);
        break;
    case DeleteUndo: undoDelete(); break;
    case TreeDeleteUndo: m_hooks.program().parts().Lev_UndoDelete(); break;
    case MaterialConversionUndo:
        Qvi_UndoMaterial();
        m_window.RefreshPanes();
        break;
    case ReplaceUndo: undoReplace(); break;
    default: break;
    }
    // Holds the text's kind only while the help line is shown, then becomes NoUndo. This also
    // discards what a counter-action recorded, so a second undo finds nothing to do.
    st.g_PendingUndoKind = undoTextKind(kind);
    m_window.ShowCommandHelp(QStringLiteral("Undo"));
    st.g_PendingUndoKind = NoUndo;
    m_window.SetProgramState(m_window.programState());
}

} // namespace sora

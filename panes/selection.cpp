/*
 * Turns a pixel of a pane into a ray, asks the engine what the ray meets and records the answer in
 * the working state. A press runs PickHandleOrObject and then selectHit, which decides between a
 * shape and a part and ends in selectShape or selectPart; SelectNextHit feeds the engine's further
 * hits into the same selectHit. Both of those select functions run Prt_Deselect first, so the old
 * selection is wound up before new indices are written. PickDropTarget shares the ray pick but
 * writes the selection indices directly, without Prt_Deselect.
 */
#include "selection.h"

#include "pane_coordinates.h"
#include "selection_climb.h"
#include "selection_hooks.h"

#include "core/start/main_window_hooks.h"
#include "core/start/program_context.h"

namespace sora {

namespace {

// Tested as a bit of the mask, so Shift with Ctrl (3) still counts as Shift.
constexpr int kShiftKey = 1;

/// Program states the selection switches between.
constexpr int kStateNoSelection = 1;
constexpr int kStatePartSelected = 2;
constexpr int kStateShapeSelected = 4;

} // namespace

Selection::Selection(ProgramContext &context, MainWindowHooks &window, SelectionHooks &hooks)
    : m_context(context), m_window(window), m_hooks(hooks)
{
}

WorkingState &Selection::state() const { return m_context.state; }

bool Selection::hasSelection() const
{
    const WorkingState &s = state();
    // A shape needs both indices: group 3 with shape -1 is no selection.
    return s.g_SelectedParts != -1 || (s.g_SelectedModel != -1 && s.g_SelectedShape != -1);
}

void Selection::Prt_Deselect()
{
    WorkingState &s = state();
    if (m_hooks.partsWindowShown())
        m_hooks.Lev_ClearHighlight();
    // Worked out before the indices are cleared, because both the engine's finishing call and the
    // handle reset below depend on it.
    const bool shapeSelected = s.g_SelectedModel >= 0 && s.g_SelectedShape >= 0;
    if (shapeSelected)
        Qvi_FixShape(s.g_SelectedModel, s.g_SelectedShape);
    if (s.g_SelectedParts != -1)
        Qvi_SelectParts(-1);
    // The live handles go back to all axes whenever a selection ends, a
    // shape's as well as a part's: a locked shape must not leave the next
    // selection's handles locked until it applies its own.
    if (s.g_SelectedParts != -1 || shapeSelected)
        Qvi_SetHandleControlSW(7, 7, 7);
    s.g_SelectedParts = -1;
    s.g_SelectedModel = -1;
    s.g_SelectedShape = -1;
    s.g_SelectedShapeType = -1;
    s.g_HandleKind = -1;
    // Whatever was just drawn is kept from here on: selected again, it is an existing shape.
    s.forgetNewShape();
    m_hooks.clearPasteShift();
    m_hooks.AutoSave();
    // Other states stay as they are, so ending a selection does not end the state of an open
    // dialog (3 or 5).
    if (m_context.g_ProgramState == kStatePartSelected || m_context.g_ProgramState == kStateShapeSelected)
        m_context.g_ProgramState = kStateNoSelection;
}

int Selection::PickHandleOrObject(int pane, float x, float y, float mode, int shift, PickHit &hit)
{
    WorkingState &s = state();
    Vector3 point, direction, origin;
    // Without a ray neither hit nor g_HandleKind is touched.
    if (!GetPaneCoordinates(pane, x, y, point, direction, origin))
        return kPickedNothing;
    if (mode > 0 && hasSelection()) {
        int kind = -1, index = -1;
        if (Qvi_SelectHandle(origin, direction, shift, kind, index) == 0) {
            s.g_HandleKind = kind;
            s.g_HandleIndex = index;
            return kPickedHandle;
        }
        // Reached only with something selected; with no selection this mode goes on to the object
        // pick. The exact comparison holds because 1.0 and 2.0 are represented exactly as floats.
        if (mode == kPickHandlesOnly) {
            s.g_HandleKind = -1;
            return kPickedNothing;
        }
    }
    int reserved1 = 0, reserved2 = 0;
    const int status = Qvi_Select(s.g_CurrentLevel, origin, direction, 0, hit.part, hit.model, hit.shape,
                                  hit.primitive, reserved1, reserved2, hit.distance);
    // Set after a miss as well as after a hit, so -1 comes out of this function only from the
    // handles-only branch.
    s.g_HandleKind = 0;
    return status == 0 ? kPickedObject : kPickedNothing;
}

bool Selection::isLevelsOwnGroup(int part) const
{
    const WorkingState &s = state();
    return part == s.g_CurrentLevel || (m_hooks.partsLayerMode() == 1 && part == s.g_AllocateLayer);
}

int Selection::climbLevelFor(int part) const
{
    const WorkingState &s = state();
    // In floor mode the pick runs below the current level (the root) while
    // the allocation layer decides what is a child; a hit outside that layer
    // climbs to the current level instead, so the climb always ends.
    if (m_hooks.partsLayerMode() == 1 && s.g_AllocateLayer >= 0 && IsPartOrAncestor(s.g_AllocateLayer, part))
        return s.g_AllocateLayer;
    return s.g_CurrentLevel;
}

void Selection::selectShape(int model, int shape, int primitive, bool switchState)
{
    WorkingState &s = state();
    // Must come before the new indices are stored: it finishes the shape that the indices name and
    // then sets them to -1.
    Prt_Deselect();
    s.g_HandleKind = 0;
    s.g_SelectedModel = model;
    s.g_SelectedShape = shape;
    PickedPrimitive = primitive;
    Qvi_SelectShape(model, shape);
    int move = 7, rotate = 7, size = 7;
    Qvi_GetShapeHandleControlSW(model, shape, move, rotate, size);
    // Follows Prt_Deselect, which would otherwise put the switches back to 7, 7, 7.
    Qvi_SetHandleControlSW(move, rotate, size);
    s.g_SelectedShapeType = Qvi_GetShapeType(model, shape);
    if (switchState) {
        m_window.SetProgramState(kStateShapeSelected);
        // Drawn last, when the engine already has the shape and its handle switches.
        m_window.RefreshPanes();
    } else {
        s.g_SelectedParts = -1;
    }
    if (m_hooks.partsWindowShown())
        m_hooks.Lev_RefreshShapeNodes();
    NewSelectionPicked = true;
}

void Selection::selectPart(int part, bool switchState)
{
    WorkingState &s = state();
    Prt_Deselect();
    s.g_HandleKind = 0;
    s.g_SelectedParts = part;
    Qvi_SelectParts(part);
    // The part's own switches have to be applied after Prt_Deselect has unlocked all axes.
    m_hooks.SetPartHandleControl(part);
    if (switchState) {
        m_window.SetProgramState(kStatePartSelected);
        m_window.RefreshPanes();
    } else {
        s.g_SelectedModel = -1;
        s.g_SelectedShape = -1;
    }
    if (m_hooks.partsWindowShown())
        m_hooks.Lev_RefreshPartsIcons(s.g_CurrentLevel, s.g_SelectedParts);
    NewSelectionPicked = true;
}

bool Selection::selectHit(const PickHit &hit, bool switchState)
{
    const WorkingState &s = state();
    if (isLevelsOwnGroup(hit.part)) {
        // A shape is the selection already only when its group matches as
        // well: in floor mode two groups can hold shapes of the same index.
        if (hit.model == s.g_SelectedModel && hit.shape == s.g_SelectedShape)
            return false;
        selectShape(hit.model, hit.shape, hit.primitive, switchState);
        return true;
    }
    // With level 2, a hit on part 9 whose parent is 5, itself a child of 2, climbs 9, 5, 2 and
    // gives 5.
    const int child = LevelChildContaining(hit.part, climbLevelFor(hit.part));
    // A hit that is not below the climb level gives -1; it is refused here because
    // Qvi_SelectParts(-1) means that nothing is selected.
    if (child < 0 || child == s.g_SelectedParts)
        return false;
    selectPart(child, switchState);
    return true;
}

int Selection::Mai_PickSelection(int pane, float x, float y, float mode, int shift)
{
    WorkingState &s = state();
    PickHit hit;
    const int result = PickHandleOrObject(pane, x, y, mode, shift, hit);
    // Tested after the pick, so the caller still learns what was hit; only the selecting is
    // skipped, and a handle kind of -1 is raised to 0.
    if (m_hooks.scheduleEditorOpen()) {
        if (s.g_HandleKind < 0)
            s.g_HandleKind = 0;
        return result;
    }
    if (result == kPickedObject) {
        // A handle hit passes both branches and leaves the selection alone, ready for a drag.
        selectHit(hit, (shift & kShiftKey) == 0);
    } else if (result < 0 && mode == kPickEditing) {
        // Also reached when the pixel gives no ray, and with Shift held. A miss in handles-only
        // mode keeps the selection.
        Prt_Deselect();
        m_window.SetProgramState(kStateNoSelection);
        m_window.RefreshPanes();
    }
    return result;
}

bool Selection::UpdateHandleCursor(int pane, float x, float y)
{
    if (!hasSelection())
        return false;
    Vector3 point, direction, origin;
    if (!GetPaneCoordinates(pane, x, y, point, direction, origin))
        return false;
    // Local variables take the answer, so hovering does not disturb the g_HandleKind and
    // g_HandleIndex of the last press.
    int kind = -1, index = -1;
    const bool onHandle = Qvi_SelectHandle(origin, direction, 0, kind, index) == 0;
    // Kind 2 is the rotate handle.
    if (!onHandle || kind != 2) {
        m_hooks.showArrowPointer();
        RotateCursorShown = false;
        return false;
    }
    // The flag keeps the rotate pointer from being set again at every mouse move over the handle.
    if (!RotateCursorShown) {
        m_hooks.showRotatePointer();
        RotateCursorShown = true;
    }
    return true;
}

void Selection::DeselectMenu_Click()
{
    m_hooks.Viw_CancelTwoPointMode();
    m_window.ShowCommandHelp(QStringLiteral("Deselect"));
    Prt_Deselect();
    if (!m_hooks.wallOpeningMode())
        m_hooks.showDefaultPointer();
    // Prt_Deselect resets only states 2 and 4; this call brings the program to state 1 from any
    // other state too.
    m_window.SetProgramState(kStateNoSelection);
    m_window.RefreshPanes();
}

bool Selection::PickDropTarget(int pane, float x, float y, int kind)
{
    WorkingState &s = state();
    const int paletteType = m_hooks.paletteType();
    // Only the climb below uses this level; the ray pick itself still runs from g_CurrentLevel.
    const int level = ((kind == 0 || kind == 1) && (paletteType == 1 || paletteType == 2)
                       && m_hooks.partsLayerMode() == 1)
                          ? s.g_AllocateLayer
                          : s.g_CurrentLevel;
    PickHit hit;
    // Editing mode tries the handles first, so a drop on a handle ends here as well.
    if (PickHandleOrObject(pane, x, y, kPickEditing, 0, hit) != kPickedObject)
        return false;

    const auto takeHit = [&] {
        s.g_SelectedModel = hit.model;
        s.g_SelectedShape = hit.shape;
        PickedPrimitive = hit.primitive;
    };
    if (hit.part == level) {
        if (hit.model != s.g_SelectedModel || hit.shape != s.g_SelectedShape) {
            takeHit();
            s.g_HandleKind = 0;
            s.g_SelectedShapeType = Qvi_GetShapeType(hit.model, hit.shape);
        }
        s.g_SelectedParts = -1;
        PickedElementParts = -1;
    } else {
        const int holder = LevelChildContaining(hit.part, level);
        // With level 2 and the parent chain 9, 7, 5, 2, a hit on 9 gives holder 5 and below 7; a
        // hit on 5 itself gives 5 for both.
        const int below = holder < 0 ? -1 : PartBelowOnPath(hit.part, holder);
        takeHit();
        if (kind != 0 || holder == -1) {
            // Equal in two cases: the hit lies in the holder's own group, or no child of the level
            // holds it and both are -1. g_SelectedParts then keeps its value.
            if (holder == below) {
                PickedElementParts = -1;
                s.g_HandleKind = 0;
            } else {
                PickedElementParts = below;
                s.g_SelectedParts = holder;
            }
        } else {
            // The whole part is the target; the element below it is named only
            // when the hit lies deeper than the part itself.
            PickedElementParts = below == holder ? -1 : below;
            s.g_SelectedParts = holder;
        }
    }
    if (m_hooks.partsWindowShown()) {
        m_hooks.Lev_RefreshShapeNodes();
        m_hooks.Lev_RefreshPartsIcons(s.g_CurrentLevel, s.g_SelectedParts);
    }
    return true;
}

bool Selection::SelectNextHit()
{
    const int programState = m_context.g_ProgramState;
    // State 1 is accepted although something is selected, because a Shift click selects after
    // Prt_Deselect has set state 1 and does not switch it again.
    if (!hasSelection() || (programState != kStateNoSelection && programState != kStatePartSelected
                            && programState != kStateShapeSelected))
        return false;
    const int hits = Qvi_SelectNum();
    for (int i = 0; i < hits; ++i) {
        PickHit hit;
        int reserved1 = 0, reserved2 = 0;
        if (Qvi_NextSelection(hit.part, hit.model, hit.shape, hit.primitive, reserved1, reserved2, hit.distance) != 0)
            return false;
        // Hits that lead back to the current selection are passed over, such as a second shape
        // inside the selected part. The hit count bounds the loop, so it ends when every hit does
        // so.
        if (selectHit(hit, true))
            return true;
    }
    return false;
}

} // namespace sora

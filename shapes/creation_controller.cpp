/*
 * Turns mouse gestures in the panes into new shapes. Arming a kind sets the band and shape type,
 * press fixes the pane, drag steps update the corners and the outline, and release makes the shape
 * and arms the same kind again. An orthographic gesture ends at its first release, while a
 * perspective one passes through height and, for some kinds, ratio phases; both end in makeShape.
 * g_CreatePhase in m_s steers all of this and is shared with the perspective helper, so it must
 * return to 0 before the next press can choose a pane.
 */
#include "shapes/creation_controller.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/start/program_context.h"
#include "panes/drag_geometry.h"
#include "panes/pane_coordinates.h"
#include "core/start/part_requests.h"
#include "shapes/roof_slopes.h"
#include "core/start/view_requests.h"

#include <QPainter>

#include <cmath>

namespace sora {

namespace {

constexpr int CreationState12 = 12;
constexpr int EditNothingSelected = 1;
constexpr int ShapeSelected = 4;

QString cancelledText() { return QStringLiteral("形状作成を中止しました"); }

} // namespace

// m_hooks takes a copy because the parameter is still needed for m_perspective and for setHooks.
// m_perspective is given m_s, so m_s must stay declared before it.
CreationController::CreationController(ProgramContext &context, CreationHooks hooks)
    : m_c(context)
    , m_hooks(hooks)
    , m_perspective(context, m_s, PerspectiveCreationHooks(hooks.program()))
{
    setHooks(std::move(hooks));
}

void CreationController::setHooks(CreationHooks hooks)
{
    m_hooks = std::move(hooks);
    // Built from m_hooks because the parameter has just been moved from. The lambdas look m_hooks
    // up when called, so a hook changed later through hooks() takes effect, but they hold this and
    // tie the controller to its address.
    PerspectiveCreationHooks h(m_hooks.program());
    h.wallThickness = [this] { return askHook(m_hooks.creationDefaults, CreationSettings{}).g_WallDefaultThickness; };
    h.repaint = [this] { repaint(PerspectivePane); };
    m_perspective.setHooks(std::move(h));
}

bool CreationController::nothingSelected() const
{
    // A selection needs both a model and a shape; either one at -1 counts as none.
    return m_c.state.g_SelectedModel == -1 || m_c.state.g_SelectedShape == -1;
}

void CreationController::repaint(int pane) const { m_hooks.program().repaintOverlays(pane); }

// ---- commands

void CreationController::ModelCreate_Click(int index)
{
    // Runs ahead of the checks, so an unknown or unavailable kind ends the two-point mode as well.
    m_hooks.program().views().Viw_CancelTwoPointMode();
    if (index < 0)
        return;
    const CreationKind *kind = FindCreationKind(index);
    if (!kind)
        return;
    // The plug-in kind arms no band or cursor. It drops the selection and hands over to its hook,
    // and without a hook even the pending kind stays unchanged.
    if (index == PlugInCreateKind) {
        if (!m_hooks.Mai_PluginModelCreate)
            return;
        m_c.state.g_PendingCreateKind = index;
        m_hooks.program().Prt_Deselect();
        m_hooks.Mai_PluginModelCreate();
        return;
    }
    if (!kind->available)
        return;
    // Kept because the release steps pass this value back to ModelCreate_Click to arm the kind
    // again.
    m_c.state.g_PendingCreateKind = index;
    Mai_SetCreateCursor(index);
}

void CreationController::Mai_SetCreateCursor(int kind)
{
    const CreationKind *k = FindCreationKind(kind);
    if (!k || kind == PlugInCreateKind)
        return;
    m_s.g_CreateHasRatioPhase = 0;
    m_hooks.program().ShowCommandHelp(QString::fromLatin1(k->helpKey));
    m_s.g_CreateShapeType = k->shapeType;
    m_s.g_CreateBandKind = k->band;
    if (k->bandSides > 0)
        m_s.g_CreateBandSides = k->bandSides;
    m_s.g_CreateHasRatioPhase = k->hasRatioPhase ? 1 : 0;
    m_hooks.program().SetProgramState(CreationState12);
    m_hooks.program().setPointer(QString::fromLatin1(k->cursorFile));
    endBand();
}

void CreationController::endBand()
{
    // The outline of the last band goes with it.
    const bool drawn = m_s.g_CreatePhase >= 1;
    // The phase is cleared before the repaint because paintBand draws nothing below phase 1, which
    // is what removes the old outline.
    m_s.g_CreatePhase = 0;
    if (drawn && m_s.g_CreatePane >= 0)
        repaint(m_s.g_CreatePane);
}

void CreationController::Mai_CancelModelCreate(int doSelectOff)
{
    if (!m_hooks.program().wallOpeningMode())
        m_hooks.program().setPointer(QString());
    m_hooks.program().SetProgramState(EditNothingSelected);
    m_hooks.program().ShowStatusMessage(cancelledText());
    if (doSelectOff != 0)
        m_hooks.program().Prt_Deselect();
    m_hooks.program().RefreshByChange(AllPanes);
    // With -1 pending, a later ModelCreate_Click on the pending kind returns early and arms
    // nothing.
    m_c.state.g_PendingCreateKind = -1;
    endBand();
}

// ---- the mouse

void CreationController::press(int pane, float x, float y)
{
    // Only a press in phase 0 chooses the pane. Presses during the height and ratio steps leave
    // g_CreatePane alone, so those steps stay in the perspective pane.
    if (m_s.g_CreatePhase == 0) {
        if (pane == PerspectivePane)
            m_s.g_CreatePane = perspectivePressAccepted(x, y) ? PerspectivePane : -1;
        else
            m_s.g_CreatePane = pane;
        return;
    }
    // A press elsewhere during the perspective steps makes the shape as it stands.
    if (pane != m_s.g_CreatePane && m_s.g_CreatePane == PerspectivePane)
        finishPerspectiveShape();
}

bool CreationController::perspectivePressAccepted(float x, float y)
{
    Vector3 point, direction, origin;
    bool ahead = false;
    if (GetPaneCoordinates(PerspectivePane, x, y, point, direction, origin)) {
        Vector3 base = m_hooks.program().parts().placementBase().basePoint, hit;
        // The plane index runs opposite to the axis setting: 0 gives 2, 1 gives 1 and 2 gives 0.
        const int plane = 2 - m_c.state.g_PerspectiveAxis;
        // The ray meets the base plane ahead of the eye: a view component of
        // 0 is no reason to refuse.
        if (Qvi_LinePlaneIntersect(origin, direction, base, plane, hit) == 0) {
            ahead = qv::dot(hit - origin, direction) > 0;
        }
    }
    // One message serves three cases: no pane coordinates, no intersection with the base plane,
    // and an intersection behind the eye.
    if (!ahead)
        m_hooks.program().ShowStatusMessage(QStringLiteral("視線方向が水平に近いため、パース図では新規形状作成できません。"));
    return ahead;
}

void CreationController::dragStep(int pane, float x, float y, int shift, float pressX, float pressY)
{
    // After a refused press g_CreatePane is -1, which matches no pane, so the whole drag is
    // ignored.
    if (pane != m_s.g_CreatePane)
        return;
    if (pane == PerspectivePane)
        m_perspective.Mdl_ShowHeightStatus(pressX, pressY, x, y, shift);
    else
        Mdl_ShowRectStatus(pane, pressX, pressY, x, y, shift);
}

void CreationController::follow(int pane, float x, float y, int shift, float pressX, float pressY)
{
    // Moves without a button count only from phase 2 on, because the base band is drawn with the
    // button held.
    if (pane == PerspectivePane && m_s.g_CreatePane == PerspectivePane && m_s.g_CreatePhase >= 2)
        m_perspective.Mdl_ShowHeightStatus(pressX, pressY, x, y, shift);
}

void CreationController::release(int pane, int dragPhase)
{
    // A release without a band is a click, and so is a press without a drag before phase 3. From
    // phase 3 on the height has been drawn by moving alone, so a plain click there confirms the
    // step.
    const bool click = m_s.g_Band.shape == OutlineShape::None || (dragPhase == -1 && m_s.g_CreatePhase < 3);
    if (click) {
        // With the shape just made still selected a click changes nothing.
        if (nothingSelected())
            Mai_CancelModelCreate(-1);
        return;
    }
    if (pane != m_s.g_CreatePane)
        return;
    if (pane != PerspectivePane) {
        // Arming follows even when the band was abandoned, so the user can draw again at once.
        Mdl_CreateShapeInPane(pane);
        ModelCreate_Click(m_c.state.g_PendingCreateKind);
        return;
    }
    const CreationSettings defaults = askHook(m_hooks.creationDefaults, CreationSettings{});
    if (m_s.g_CreatePhase == 1) {
        // With the matching switch on, a wall ([0]) or a slab ([1]) is made straight from its base
        // band and skips the height step.
        const bool wallAtOnce = m_s.g_CreateShapeType == WallShapeType && defaults.g_UseDefaultOnPerse[0] == 1;
        const bool slabAtOnce = m_s.g_CreateShapeType == FloorSlabShapeType && defaults.g_UseDefaultOnPerse[1] == 1;
        if (wallAtOnce || slabAtOnce) {
            finishPerspectiveShape();
            return;
        }
        m_s.g_CreatePhase = 2;
        m_s.g_BasePoints = m_s.g_Band.points;
        return;
    }
    if (m_s.g_CreatePhase >= 2) {
        // A kind with a ratio phase needs one more release: at phase 2 or 3 it moves on to 4, and
        // at 4 or 5 the shape is made. Other kinds are made at this release.
        if (m_s.g_CreateHasRatioPhase == 1 && m_s.g_CreatePhase < 4) {
            m_s.g_CreatePhase = 4;
            return;
        }
        finishPerspectiveShape();
    }
}

void CreationController::finishPerspectiveShape()
{
    // The shape must be made before arming, since Mdl_CreateShapeFromRect reads g_CreatePhase and
    // arming sets it back to 0.
    Mdl_CreateShapeFromRect();
    ModelCreate_Click(m_c.state.g_PendingCreateKind);
}

// ---- the band in an orthographic pane

bool CreationController::cornerAt(int pane, float x, float y, Vector3 &corner) const
{
    Vector3 direction, origin;
    if (!GetPaneCoordinates(pane, x, y, corner, direction, origin))
        return false;
    // Odd grid modes are the ones that snap.
    if (Qvi_GetGridMode() % 2 == 1)
        SnapPointToGrid(0, 0, corner);
    return true;
}

void CreationController::Mdl_ShowRectStatus(int pane, float pressX, float pressY, float x, float y, int shift)
{
    if (pane < 0 || pane >= PerspectivePane)
        return;
    Vector3 &start = m_s.g_CreateCorners[0];
    Vector3 &end = m_s.g_CreateCorners[1];
    const QString &format = m_c.environment.g_LengthFormat;
    const PlacementBase base = m_hooks.program().parts().placementBase();
    // The first step of a drag only sets the start corner from the press position, with the end on
    // top of it. Later steps move the end alone, so the start stays fixed even if the view of the
    // press would now give another point.
    if (m_s.g_CreatePhase == 0) {
        if (!cornerAt(pane, pressX, pressY, start))
            return;
        end = start;
        m_hooks.program().ShowStatusMessage(StartPointStatusText(pane, start, base.basePoint, format));
    } else {
        if (!cornerAt(pane, x, y, end))
            return;
        // Squaring comes after snapping and moves the end corner itself, so the read-out, the
        // outline and the finished shape agree.
        if (shift & 1)
            Mdl_SquareRect(pane, start, end);
        int unit = 0;
        Qvi_GetUnit(unit);
        m_hooks.program().ShowStatusMessage(RectStatusText(pane, start, end, unit, format));
        const CreationPaneAxes axes = PaneStatusAxes(pane);
        // When the end comes back onto the start the band is emptied, and release then takes the
        // gesture as a click. A band flat in just one axis is still drawn.
        if (end[axes.a] == start[axes.a] && end[axes.b] == start[axes.b]) {
            m_s.g_Band = {};
            repaint(pane);
            return;
        }
    }
    // The outline is projected back from the scene corners rather than taken from the pointer, so
    // it shows the snapped and squared band.
    QPoint p, q;
    Qvi_GetPosInWindow(pane, start, p.rx(), p.ry());
    Qvi_GetPosInWindow(pane, end, q.rx(), q.ry());
    double halfWidth = 0;
    if (m_s.g_CreateBandKind == BandKind::WallFootprint) {
        float width = 0, height = 0;
        Qvi_GetVirtualWindowSize(pane, width, height);
        const float pixels = askHook(m_hooks.paneWidth, 0.0f, pane);
        // Scales the wall thickness from scene units to pixels and halves it: a thickness of 100
        // in a pane 800 pixels wide that shows 4000 units gives 10. A view width of 0 would divide
        // by zero, so the half width then stays 0.
        if (width > 0)
            halfWidth = askHook(m_hooks.creationDefaults, CreationSettings{}).g_WallDefaultThickness * pixels / width / 2;
    }
    m_s.g_Band = MakeBandOutline(m_s.g_CreateBandKind, m_s.g_CreateBandSides, pane, p, q, halfWidth);
    // Must be set before the repaint, as paintBand skips phase 0.
    m_s.g_CreatePhase = 1;
    repaint(pane);
}

void CreationController::abandonBand(const QString &why)
{
    m_hooks.program().SetProgramState(ShapeSelected);
    m_hooks.program().ShowStatusMessage(why);
    m_hooks.program().RefreshPanes();
    m_s.g_CreatePhase = 0;
}

// Creates the shape at its default size, measures its box, scales it to the band, and only then
// turns and places it. Each later step depends on what the engine reports after the earlier one,
// so the order matters. On success the new shape is the selected one, which
// Mdl_CreateShapeFromRect relies on.
bool CreationController::makeShape(int pane, int sizingPane, const Vector3 &baseDir)
{
    m_hooks.program().Prt_Deselect();
    WorkingState &st = m_c.state;
    const Vector3 start = m_s.g_CreateCorners[0], end = m_s.g_CreateCorners[1];
    const CreationPaneAxes status = PaneStatusAxes(pane);
    const bool wide = end[status.a] != start[status.a], high = end[status.b] != start[status.b];
    // A wall footprint may be a straight line: from (0, 0) to (5, 0) is enough for a wall, while
    // other bands need an extent in both axes.
    const bool accepted = (wide && high) || (m_s.g_CreateBandKind == BandKind::WallFootprint && (wide || high));
    if (!accepted) {
        abandonBand(cancelledText());
        return false;
    }
    const int part = m_hooks.program().parts().Mdl_GetTargetParts();
    if (part == -1)
        return false;

    // A part's existing model is reused and one is made only when there is none. groupCreated
    // remembers this, so a failure removes no model that was there before.
    int group = Qvi_GetPartsModelIndex(part);
    const bool groupCreated = group == -1;
    if (groupCreated) {
        group = Qvi_CreateModel();
        Qvi_AddModel(part, group);
    }
    st.g_ModelAdded = groupCreated ? 0 : 1;
    const bool slab = m_s.g_CreateShapeType == FloorSlabShapeType;
    // The engine gets a cuboid for a slab, while the sizing below and g_SelectedShapeType keep the
    // slab type.
    const int shape = Qvi_CreateShape(group, slab ? CuboidShapeType : m_s.g_CreateShapeType);
    if (slab) {
        QString name = QStringLiteral("床／天井");
        Qvi_SetShapeName(group, shape, name);
    }

    Vector3 location, rotation, size, m0, m1;
    Qvi_GetShapeOffset(group, shape, location, rotation, size);
    // Both box corners must be read with result 0; the extents are used only then, since they
    // divide the band's size into a scale.
    const bool boxed = Qvi_GetShapeBoundary(group, shape, 0, m0) == 0 && Qvi_GetShapeBoundary(group, shape, 1, m1) == 0;
    const Vector3 extents{m1.x - m0.x, m1.y - m0.y, m1.z - m0.z};
    NewShapeScale scale;
    if (shape >= 0 && boxed && extents.x > 0 && extents.y > 0 && extents.z > 0) {
        const NewShapeSizing sizing{m_s.g_CreateShapeType, sizingPane, m_s.g_BandMeasure[0],
                                    askHook(m_hooks.creationDefaults, CreationSettings{})};
        const CreationPaneAxes axes = PaneCreationAxes(pane);
        float a1 = start[axes.a], b1 = start[axes.b], a2 = end[axes.a], b2 = end[axes.b];
        scale = Mdl_CalcNewShapeScale(sizing, a1, b1, a2, b2, extents);
    }
    // Rejects NaN and infinity as well as zero and negative factors, any of which would give a
    // shape without a usable size.
    const auto positive = [](float f) { return std::isfinite(f) && f > 0; };
    if (!positive(scale.fx) || !positive(scale.fy) || !positive(scale.fz) || !boxed || shape < 0) {
        // A shape without a box, or one that would have no height, cannot be
        // sized to the band: nothing of it stays.
        if (shape >= 0 && Qvi_DeleteShape(group, shape) == 0 && groupCreated)
            Qvi_DeleteModel(group);
        else if (shape < 0 && groupCreated)
            Qvi_DeleteModel(group);
        st.g_SelectedModel = st.g_SelectedShape = -1;
        abandonBand(cancelledText());
        return false;
    }
    st.g_SelectedModel = group;
    st.g_SelectedShape = shape;
    st.g_SelectedShapeType = m_s.g_CreateShapeType;

    const PlacementBase base = m_hooks.program().parts().placementBase();
    Vector3 turned = NewShapeRotation(pane, baseDir, scale.yaw);
    Vector3 sized{size.x * scale.fx, size.y * scale.fy, size.z * scale.fz};
    // A provisional write at the old location: the box must be measured with the new turn and size
    // before NewShapeLocation can rest it on the base plane.
    Qvi_SetShapeOffset(group, shape, location, turned, sized);
    Qvi_GetShapeBoundary(group, shape, 0, m0);
    Qvi_GetShapeBoundary(group, shape, 1, m1);
    Vector3 placed = NewShapeLocation(pane, start, end, location, m0, m1, base.basePoint, baseDir);
    // The band was drawn in the world; the shape's offset lies in the space of
    // the part that receives it, which may be moved and turned.
    Qvi_WorldOffsetToParts(part, placed, turned, sized);
    Qvi_SetShapeOffset(group, shape, placed, turned, sized);
    Qvi_SelectShape(group, shape);
    int move = 7, rotate = 7, resize = 7;
    Qvi_GetShapeHandleControlSW(group, shape, move, rotate, resize);
    Qvi_SetHandleControlSW(move, rotate, resize);

    st.g_ShapeIsNew = 1;
    st.g_CreatedShape = {group, shape, Qvi_GetShapeNum(group), groupCreated};
    st.g_HandleKind = -1;
    st.g_DocumentModified = 1;
    // The tree and the panes are refreshed last, when the selection and g_CreatedShape already
    // describe the new shape.
    callHook(m_hooks.refreshPartsTree, part);
    m_hooks.program().RefreshPanes();
    return true;
}

void CreationController::Mdl_CreateShapeInPane(int pane)
{
    if (pane < 0 || pane >= PerspectivePane)
        return;
    // The same pane gives both the axes and the sizing rules here; the perspective path passes two
    // different ones.
    makeShape(pane, pane, m_hooks.program().parts().placementBase().baseDir);
}

void CreationController::Mdl_CreateShapeFromRect()
{
    const PerspectiveBasePlane plane = PerspectiveBasePlaneOf(m_c.state.g_PerspectiveAxis);
    // Upwards: the height was pulled to the positive side of the base plane, or not pulled at all.
    const bool upwards = m_s.g_CreateHeightSign > 0 || m_s.g_CreatePhase < 2;
    // Only the component along the base plane's normal is replaced, by 1 or -1. Before phase 2 no
    // height was dragged in this gesture, so a sign left from an earlier one must not count.
    Vector3 side = m_hooks.program().parts().placementBase().baseDir;
    side[plane.normalAxis] = upwards ? 1.0f : -1.0f;
    if (!makeShape(plane.pane, PerspectivePane, side))
        return;
    const WorkingState &st = m_c.state;
    const int group = st.g_SelectedModel, shape = st.g_SelectedShape;
    float ratio = m_s.g_BandMeasure[1];
    if (m_s.g_CreateShapeType == RoofShapeType) {
        // A hip roof whose four slopes rise equally over the drawn plan.
        Vector3 location, rotation, size;
        // The size is read back because the slopes depend on the plan as finally scaled, not on
        // the band.
        Qvi_GetShapeOffset(group, shape, location, rotation, size);
        const RoofFractions top = EqualSlopeFractions(size.x, size.y);
        float x = top.x, y = top.y, thickness = 0;
        Qvi_SetRoofParameter(group, shape, 0, x, y, thickness, 0);
    } else if (m_s.g_CreateShapeType == 3) {
        float top = 1, start = 0, end = 360;
        int divisions = 0, section = 0;
        // Reading the parameters first keeps the divisions, angles and section; only the top value
        // is replaced, by the dragged ratio.
        Qvi_GetCylinderParameter(group, shape, top, divisions, start, end, section);
        Qvi_SetCylinderParameter(group, shape, ratio, divisions, start, end, section);
    } else if (m_s.g_CreateShapeType == 4) {
        float top = 1;
        int corners = 0, section = 0;
        Qvi_GetPoleParameter(group, shape, top, corners, section);
        Qvi_SetPoleParameter(group, shape, ratio, corners, section);
    }
}

void CreationController::paintBand(QPainter &painter, int pane) const
{
    // The mode, the band's own pane and a phase of at least 1 must all hold, so an outline left in
    // g_Band is not shown after the gesture ends.
    if (m_c.g_ProgramState != CreationState12 || pane != m_s.g_CreatePane || m_s.g_CreatePhase < 1)
        return;
    if (pane == PerspectivePane)
        m_perspective.paint(painter);
    else
        PaintBandOutline(painter, m_s.g_Band);
}

} // namespace sora

#include "panes/wall_fit.h"

#include "core/basics/call_hook.h"
#include "core/basics/geometry_helpers.h"
#include "core/start/working_state.h"
#include "panes/drag_geometry.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

constexpr int kWallShape = 9;
/// The opening kind the fit cuts: a window, with a sill.
constexpr int kFittedOpeningKind = 2;

/// Into [0, 360).
double ToFullTurn(double degrees)
{
    const double a = AngleInHalfTurn(degrees);
    return a < 0 ? a + 360 : a;
}

WallPlacement PlacementOf(int group, int shape)
{
    Vector3 at, rotation, size;
    Qvi_GetShapeOffset(group, shape, at, rotation, size);
    return {at, rotation.z, size};
}

} // namespace

OpeningFit FitWallOpening(const WallPlacement &wall, const Vector3 &extent, const Vector3 &centre, float rotationZ)
{
    OpeningFit fit;
    const double length = wall.size.x, height = wall.size.z;
    if (!(length > 0) || !(height > 0))
        return fit;
    // A part deeper than wide stands across its own x axis: it turns a
    // quarter more so that its longer side runs along the wall.
    const double turn = extent.y >= extent.x ? 90 : 0;
    double w = std::max(extent.x, extent.y) / length;
    double h = extent.z / height;

    // Of the two ways along the wall, the one nearer the part's present angle.
    const double a = ToFullTurn(wall.angle);
    const double along = a + turn;
    const double difference = std::abs(ToFullTurn(rotationZ) - along);
    const double turned = (difference < 90 || difference > 270) ? along : along + 180;
    fit.rotationZ = float(AngleInHalfTurn(turned));

    // The opening's start from the wall's end at minus half its length,
    // measured along the world axis the wall runs nearer to.
    const double rad = a * kPi / 180.0;
    const bool nearerX = a < 45 || (a >= 135 && a < 225) || a >= 315;
    double s = 0;
    if (nearerX) {
        s = (1 - w) / 2 - ((double(wall.centre.x) - centre.x) / std::cos(rad)) / length;
        fit.perspectiveAxis = 1;
    } else {
        s = (1 - w) / 2 - ((double(wall.centre.y) - centre.y) / std::sin(rad)) / length;
        fit.perspectiveAxis = 2;
    }
    if (s < 0) {
        w += s;
        s = 0;
    }
    if (w + s > 1)
        w = 1 - s;

    double t = (1 - h) / 2 - (double(wall.centre.z) - centre.z) / height;
    if (t < 0) {
        h += t;
        t = 0;
    }
    if (h + t > 1)
        h = 1 - t;

    fit.opening = WallOpening{float(w), float(h), float(s), float(t)};
    // Nothing of the wall's length or height left to cut (the part lies off
    // the wall's end, above or below it): the wall keeps its opening rather
    // than being opened whole. An opening over the whole wall is never cut.
    fit.cuts = w > 0 && h > 0 && !(fit.opening.width == 1 && fit.opening.height == 1);
    return fit;
}

bool WallHoldsPoint(const WallPlacement &wall, const Vector3 &point)
{
    const float half = wall.size.z / 2;
    const Vector3 relative{point.x - wall.centre.x, point.y - wall.centre.y, point.z};
    return Prt_IsPointInWall(wall.angle, wall.centre.z + half, wall.centre.z - half, relative, wall.size);
}

WallOpeningFit::WallOpeningFit(WorkingState &state, WallFitHooks hooks)
    : m_state(state)
    , m_hooks(std::move(hooks))
{
}

int WallOpeningFit::wallGroupOf(int part)
{
    if (part < 0)
        return -1;
    const int parent = Qvi_GetParentPartsIndex(part);
    return parent < 0 ? -1 : Qvi_GetPartsModelIndex(parent);
}

bool WallOpeningFit::Prt_FitWalls(const Vector3 &position, Vector3 &rotation, const Vector3 &size)
{
    // The walls a part cuts are those of the part that holds it, which is the
    // level a dialog edits in and the part a fresh drop went into, whatever
    // the floor tabs have chosen as the target of new objects. The collect
    // before a dialog edit looks at the same group.
    const int part = m_state.g_SelectedParts;
    const int group = wallGroupOf(part);
    if (group < 0)
        return false;
    const bool dragging = Qvi_GetDragMode() != 0;

    Vector3 low, high, levelLow, levelHigh;
    if (Qvi_GetPartsBoundary(part, 2, low) != 0 || Qvi_GetPartsBoundary(part, 3, high) != 0
        || Qvi_GetPartsBoundary(part, 0, levelLow) != 0 || Qvi_GetPartsBoundary(part, 1, levelHigh) != 0)
        return false;
    const Vector3 extent = qv::cwiseMul(high - low, size);
    const Vector3 centre = (levelLow + levelHigh) * 0.5f;

    bool axisChanged = false;
    for (int shape = Qvi_GetShapeNum(group) - 1; shape >= 0; --shape) {
        if (Qvi_GetShapeType(group, shape) != kWallShape)
            continue;
        const WallPlacement wall = PlacementOf(group, shape);
        if (!WallHoldsPoint(wall, position))
            continue;
        const OpeningFit fit = FitWallOpening(wall, extent, centre, rotation.z);
        rotation.z = fit.rotationZ;
        if (dragging && m_state.g_PerspectiveAxis != fit.perspectiveAxis) {
            m_state.g_PerspectiveAxis = fit.perspectiveAxis;
            axisChanged = true;
        }
        if (!fit.cuts)
            continue;
        // Recorded before its first change, also while the part property
        // dialog is open, so that its Cancel finds every wall it changed. The
        // fit keeps the wall's section and inner offset as recorded; setting
        // the values makes the engine build the wall anew.
        const WallRow *row = Prt_RecordWall(group, shape);
        if (!row)
            continue;
        WallOpening opening = fit.opening;
        Qvi_SetWallParameter(group, shape, kFittedOpeningKind, opening.width, opening.height, opening.start,
                             opening.sill, row->sectionType, row->innerOffset);
    }
    return axisChanged;
}

void WallOpeningFit::Prt_CollectWallsAtPart(int part)
{
    m_walls.clear();
    callHook(m_hooks.forgetKeptOffset);
    const int group = wallGroupOf(part);
    Vector3 position, rotation, size;
    if (group < 0 || Qvi_GetPartsOffset(part, position, rotation, size) != 0)
        return;
    for (int shape = Qvi_GetShapeNum(group) - 1; shape >= 0; --shape) {
        if (Qvi_GetShapeType(group, shape) == kWallShape && WallHoldsPoint(PlacementOf(group, shape), position))
            Prt_RecordWall(group, shape);
    }
}

const WallRow *WallOpeningFit::Prt_RecordWall(int group, int shape)
{
    const auto listed = std::find_if(m_walls.begin(), m_walls.end(),
                                     [&](const WallRow &row) { return row.group == group && row.shape == shape; });
    if (listed != m_walls.end())
        return &*listed;
    WallRow row{group, shape};
    if (Qvi_GetWallParameter(group, shape, row.openingKind, row.width, row.height, row.start, row.sill,
                             row.sectionType, row.innerOffset)
        != 0)
        return nullptr;
    m_walls.push_back(row);
    return &m_walls.back();
}

void WallOpeningFit::Prt_RestoreFittedWalls()
{
    for (WallRow row : m_walls) {
        Qvi_SetWallParameter(row.group, row.shape, row.openingKind, row.width, row.height, row.start, row.sill,
                             row.sectionType, row.innerOffset);
    }
    callHook(m_hooks.restoreKeptOffset);
    m_walls.clear();
}

} // namespace sora

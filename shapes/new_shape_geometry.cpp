/*
 * Works out how a new shape is scaled, turned and placed from a drawn band. The scale is the
 * wanted size over the present box extents, and the yaw found with it is the one the rotation
 * takes. The location step only shifts the shape, so the box limits it gets must belong to the
 * shape as already scaled and turned.
 */
#include "shapes/new_shape_geometry.h"

#include "shapes/creation_kinds.h"
#include "shapes/rubber_band.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace sora {

namespace {

/// The angle of the vector (x, y) in degrees: 90 or -90 straight up or down
/// (-90 for the null vector), otherwise arctan(y / x), plus 180 for x < 0.
float atan2Degrees(float y, float x)
{
    if (x == 0)
        return y > 0 ? 90.0f : -90.0f;
    double a = std::atan(double(y) / x) * 180 / std::numbers::pi;
    // The arctangent covers only -90 to 90, so vectors to the left are turned half round: (-1, 1)
    // gives -45 + 180 = 135 and (-1, -1) gives 225.
    if (x < 0)
        a += 180;
    return float(a);
}

} // namespace

NewShapeScale Mdl_CalcNewShapeScale(const NewShapeSizing &s, float &a1, float &b1, float &a2, float &b2,
                                    const Vector3 &extents)
{
    NewShapeScale r;
    const CreationSettings &c = s.settings;
    const bool perspective = s.createPane == 3;
    // Walls return before the swaps below: the signs of the differences carry the wall's
    // direction, which ordered corners would lose.
    if (s.shapeType == WallShapeType) {
        r.fx = std::hypot(a2 - a1, b2 - b1) / extents.x;
        r.fy = c.g_WallDefaultThickness / extents.y;
        r.yaw = atan2Degrees(b2 - b1, a2 - a1);
        const bool dragged = c.g_UseDefaultOnPerse[0] == 0 && perspective;
        r.fz = (dragged ? s.draggedHeight : c.g_WallDefaultHeight) / extents.z;
        return r;
    }
    if (a1 > a2)
        std::swap(a1, a2);
    if (b1 > b2)
        std::swap(b1, b2);
    const float da = a2 - a1, db = b2 - b1;
    r.fx = da / extents.x;
    r.fy = db / extents.y;
    float height = 0;
    if (s.shapeType == FloorSlabShapeType) {
        const bool dragged = c.g_UseDefaultOnPerse[1] == 0 && perspective;
        height = dragged ? s.draggedHeight : c.g_FloorDefaultHeight;
    } else if (perspective) {
        height = s.draggedHeight;
    } else {
        // With da 4 and db 2, rule 2 gives 4, rule 3 gives 2, and a value outside 0 to 3 gives the
        // mean, 3.
        switch (c.g_ModelDefaultHeightRule) {
        case 0: height = c.g_ModelDefaultHeight; break;
        case 1: height = c.g_WallDefaultHeight; break;
        case 2: height = std::max(da, db); break;
        case 3: height = std::min(da, db); break;
        default: height = (da + db) / 2; break;
        }
    }
    r.fz = height / extents.z;
    return r;
}

Vector3 NewShapeRotation(int pane, const Vector3 &baseDir, float yaw)
{
    switch (pane) {
    case 0: return {baseDir[1] > 0 ? -90.0f : 90.0f, -yaw, 0};
    case 1: return {baseDir[0] > 0 ? 90.0f : -90.0f, yaw - 90, 90};
    default: return {baseDir[2] > 0 ? 0.0f : 180.0f, 0, yaw};
    }
}

Vector3 NewShapeLocation(int pane, const Vector3 &start, const Vector3 &end, const Vector3 &location,
                         const Vector3 &boxMin, const Vector3 &boxMax, const Vector3 &basePoint,
                         const Vector3 &baseDir)
{
    const CreationPaneAxes axes = PaneCreationAxes(pane);
    Vector3 at = location;
    // Location minus box centre keeps the origin's offset within the box: a band 0 to 10, location
    // 3 and box 1 to 7 give 5 + 3 - 4 = 4, which moves the box to 2 to 8.
    for (int k : {axes.a, axes.b})
        at[k] = (start[k] + end[k]) / 2 + location[k] - (boxMin[k] + boxMax[k]) / 2;
    const int d = axes.depth;
    // The face that touches the plane is the lower one on the positive side, the upper one
    // otherwise: location 0, boxMin -1 and a plane at 5 give 6.
    at[d] = location[d] + basePoint[d] - (baseDir[d] > 0 ? boxMin[d] : boxMax[d]);
    return at;
}

} // namespace sora

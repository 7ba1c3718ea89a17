/*
 * Holds the arithmetic behind moving, snapping, turning and resizing in the panes. Most functions
 * depend on their arguments alone; grid snapping and the window position also ask the engine,
 * whose non-zero answer means failure. Axes are numbered 0 to 2 throughout, so results such as a
 * kept axis can index a vector directly.
 */
#include "drag_geometry.h"

#include "core/basics/display_units.h"

#include <cmath>

namespace sora {

namespace {

/// The remainder of `value` divided by 3, in 0..2 also for negative values.
int mod3(int value) { return ((value % 3) + 3) % 3; }

} // namespace

bool IsNearlyHorizontal(const Vector3 &unitDirection) { return std::abs(unitDirection.z) < kNearlyHorizontalSine; }

MovePlane MovePlaneForPane(int pane, const Vector3 &pressDirection)
{
    switch (pane) {
    case 0: return {{1, 0, 0}, {0, 0, 1}, 1, {1, 1, 1}};
    case 1: return {{0, 1, 0}, {0, 0, 1}, 0, {1, 1, 1}};
    case 3: {
        const Vector3 d = qv::normalized(pressDirection);
        // The length test rejects a ray without direction, whose z of 0 would otherwise count as
        // nearly horizontal.
        if (qv::length(d) > 0 && IsNearlyHorizontal(d)) {
            // The upright plane facing the viewer: d × (0, 0, 1) and the vertical.
            const int kept = std::abs(d.y) < std::abs(d.x) ? 0 : 1;
            // A ray along y, (0, 1, 0), gives the plane of x and z and keeps y; at equal x and y
            // the strict comparison also keeps y.
            return {{d.y, -d.x, 0}, {0, 0, 1}, kept, {1, 1, 0}};
        }
        return {{1, 0, 0}, {0, 1, 0}, 2, {1, 1, 1}};
    }
    default: return {{1, 0, 0}, {0, 1, 0}, 2, {1, 1, 1}};
    }
}

Vector3 MergeSnapped(int mode, int axis, const Vector3 &point, const Vector3 &snapped)
{
    Vector3 out = point;
    for (int c = 0; c < 3; ++c) {
        const bool take = mode == 0 || (mode == 1 && c == axis) || (mode == 2 && c != axis);
        if (take)
            out[c] = snapped[c];
    }
    return out;
}

void SnapPointToGrid(int mode, int axis, Vector3 &point)
{
    float interval = 0;
    Qvi_GetGridInterval(interval);
    Vector3 snapped = point;
    // On failure the point stays unsnapped.
    if (Qvi_AdjustToGrid(point, interval / 2, snapped) != 0)
        return;
    point = MergeSnapped(mode, axis, point, snapped);
}

int GetPanePosition(float x, float y, float z, int &outX, int &outY)
{
    Vector3 point{x, y, z};
    return Qvi_GetPosInWindow(3, point, outX, outY);
}

// Handle -1 gives axes 2 and 0, the same pair as handle 2.
TurnAxes TurnAxesOfHandle(int handleIndex) { return {mod3(handleIndex), mod3(handleIndex + 1)}; }

int ResizeAxisOfHandle(int handleIndex)
{
    // Handles count axes from 1 and the sign is dropped: -3 gives axis 2, while 0 gives -1 and 4
    // gives 3, both refused below.
    const int axis = std::abs(handleIndex) - 1;
    return axis >= 0 && axis <= 2 ? axis : -1;
}

Vector3 TurnCentre(const Vector3 &start, const Vector3 &box0, const Vector3 &box1, const Vector3 &normal)
{
    return start + qv::cwiseMul((box1 - box0) / 2, normal);
}

std::array<int, 3> OwnAxesAlongWorld(const qv::Mat4 &ownToWorld)
{
    // |cosine| between own axis j and world axis i.
    float along[3][3];
    for (int j = 0; j < 3; ++j) {
        Vector3 column{ownToWorld.at(0, j), ownToWorld.at(1, j), ownToWorld.at(2, j)};
        // Scaling stretches the columns; at unit length their components are plain cosines and can
        // be compared between axes.
        column = qv::normalized(column);
        for (int i = 0; i < 3; ++i)
            along[i][j] = std::abs(column[i]);
    }
    // The best of the six pairings, so that each own axis is used once.
    static constexpr std::array<std::array<int, 3>, 6> kPermutations{
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    std::array<int, 3> best = kPermutations[0];
    float bestScore = -1;
    for (const auto &p : kPermutations) {
        const float score = along[0][p[0]] + along[1][p[1]] + along[2][p[2]];
        // The small margin keeps rounding noise from deciding a tie. Turned 45 degrees about z,
        // the first two axes score alike in either order, and the earlier pairing, the identity,
        // stays.
        if (score > bestScore + 1e-6f) {
            best = p;
            bestScore = score;
        }
    }
    return best;
}

Vector3 GravityRayStart(const Vector3 &point, int unitCode)
{
    // The height is converted to display units: at 0.01 metres per unit the ray starts 200 units
    // up.
    return {point.x, point.y, float(point.z + 2.0 / MetresPerDisplayUnit(unitCode))};
}

double AngleInHalfTurn(double degrees)
{
    // The remainder keeps the sign of its dividend and lies strictly between -360 and 360, so one
    // correction is enough: 270 becomes -90 and -180 becomes 180.
    double a = std::fmod(degrees, 360.0);
    if (a > 180)
        a -= 360;
    else if (a <= -180)
        a += 360;
    return a;
}

bool Prt_IsPointInWall(float angle, float upper, float lower, const Vector3 &point, const Vector3 &size)
{
    const double margin = (double(upper) - lower) / 100.0;
    if (point.z > upper + margin || point.z < lower - margin)
        return false;
    // A wall at 270 degrees is the one at -90.
    const double a = AngleInHalfTurn(angle);
    const double x = point.x, y = point.y;
    const double length = size.x, thickness = size.y;
    // The cosine vanishes at a right angle, so the slope formula below cannot be used; here the
    // wall runs along y and x measures across it.
    if (a == 90 || a == -90)
        return -thickness / 1.8 <= x && x <= thickness / 1.8 && 0.99 * std::abs(y) < length / 2;
    const double rad = a * 3.14159265358979323846 / 180.0;
    // Dividing by the cosine turns the distance across the wall into one along y: at 60 degrees a
    // thickness of 18 allows 10 across, which is 20 in y.
    const double k = thickness / (1.8 * std::abs(std::cos(rad)));
    const double middle = x * std::tan(rad);
    return middle - k <= y && y <= middle + k && 0.99 * std::sqrt(x * x + y * y) < length / 2;
}

} // namespace sora

#pragma once
// How far a profile shape's points may lie: the engine builds a solid of
// revolution, an extrusion or a sweep only from profile points, and route
// points in the shape's unit space, within +-ProfileReach either way. The
// point fields take only that, and an apply the engine refuses is told with
// the texts here.

#include "profiles/profile_arrays.h"

#include <QString>

namespace sora {

struct RouteFrame;

/// Largest coordinate either way of a profile point, and of a route point
/// in the shape's unit space.
inline constexpr float kProfileReach = qv::kMaxProfileCoordinate;

/// True when the profile in use (entries 0 .. g_ProfileCount-1) lies within reach.
bool ProfileWithinReach(const ProfileArrays &arrays);
/// True when the route in use lies within reach.
bool RouteWithinReach(const ProfileArrays &arrays);

/// Why the shape did not take the edit: a profile point out of reach, a
/// route point out of reach, or (neither) the engine refused it.
QString ProfileOutOfReachText();
QString RouteOutOfReachText();
QString ProfileRefusedText();
/// The text for what `arrays` hold: the first of the three that applies.
QString RefusedEditText(const ProfileArrays &arrays, bool withRoute);

/// The world coordinates along `axis` (0 x, 1 y, 2 z) that route point
/// `unitPoint` (in the shape's unit space) may take with its other two
/// coordinates kept, through `frame`, kept inside by `decimals` places.
/// A point already out of reach along another axis gets the range along
/// this one alone.
struct AxisReach {
    float minimum = 0;
    float maximum = 0;
};
AxisReach RouteAxisReach(const RouteFrame &frame, const Vector3 &unitPoint, int axis, int decimals);
/// A route point taken back from a world point within its AxisReach: kept
/// inside the reach where single precision carried it a hair beyond.
Vector3 KeptWithinReach(Vector3 unitPoint);

} // namespace sora

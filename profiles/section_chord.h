#pragma once
// The geometry of the section editor's arrangements and of its rotate
// handle: the chord from the first to the last selected point, the arc
// through the chord's ends about a centre, the centres a radius allows, the
// arc centre the pointer picks on the chord's perpendicular bisector, the
// handle that turns the selection about the chord's midpoint, and the even
// spacing of points on a line or an arc.
//
// Free functions over plain values, in profile units (y up) and radians.

#include <QLineF>
#include <QPointF>

#include <array>
#include <optional>
#include <vector>

namespace sora {

/// The chord of a selection (`ChordStart`, `ChordEnd`, `ChordMid`,
/// `ChordAngle`, `HandleRadius`).
struct SectionChord {
    QPointF start;             ///< the first selected point
    QPointF end;               ///< the last selected point
    QPointF mid;               ///< their midpoint: the handle's centre
    double angle = 0;          ///< the handle's angle at rest (see makeChord)
    double handleRadius = 0;   ///< half the chord's length
    /// |dx| below 0.00001: the chord counts as vertical.
    bool isVertical() const;
};

/// The chord from `start` to `end`; none when the two coincide. Its angle is
/// the one at which the rotate handle lies along the chord: the chord's
/// direction, or that direction turned by a half turn, less a quarter of a
/// half turn (the handle's first end is the vector (R, R) turned by it).
std::optional<SectionChord> makeChord(QPointF start, QPointF end);

/// The radius and the end angles of the arc through the chord's ends about
/// `centre`: r is the distance to the first point, a1 and a2 the directions
/// of the first and the last point seen from the centre, in [0, 2π).
struct ArcAngles {
    double r = 0;
    double a1 = 0;
    double a2 = 0;
};
ArcAngles Shp_ArcAngles(const SectionChord &chord, QPointF centre);

/// The counter-clockwise sweep from angle `from` to angle `to`, in (0, 2π]:
/// equal angles make a full turn.
double counterClockwiseSweep(double from, double to);

/// The arc centre for the pointer at `pointer`: the pointer moved along one
/// axis onto the chord's perpendicular bisector, vertically where the
/// bisector runs closer to level than to upright, horizontally otherwise, so
/// the centre is never further from the pointer than the pointer is from the
/// midpoint times √2. Coordinates are Singles; one strictly between 0 and
/// ±0.01 becomes ±0.0001.
QPointF bisectorCentre(const SectionChord &chord, QPointF pointer);

/// The two centres whose distance to both chord ends is `radius`, on either
/// side of the midpoint; none when the radius is below half the chord (or
/// not finite). They coincide with the midpoint when it equals half the chord.
std::optional<std::array<QPointF, 2>> radiusCentres(const SectionChord &chord, double radius);
/// The candidate the radius method starts from: the one with the larger y,
/// for a vertical chord the one with the smaller x.
QPointF preferredRadiusCentre(const SectionChord &chord, const std::array<QPointF, 2> &candidates);

/// The rotate handle at angle `t`: from its first end, the midpoint plus
/// the vector (R, R) turned by t (where its circle sits), to the reflection
/// of that end through the midpoint.
QLineF handleAt(const SectionChord &chord, double t);
/// The handle's angle for the pointer at `pointer`: the direction, in
/// [0, 2π), of the vector from the pointer to the midpoint. None on the
/// midpoint itself, which gives no direction.
std::optional<double> handleAngleFor(const SectionChord &chord, QPointF pointer);
/// The rotation in degrees that the handle at `t` stands for: t less the
/// chord's angle, taken once towards zero by a half turn when beyond a half turn.
double handleRotationDegrees(const SectionChord &chord, double t);

/// `n` points evenly spaced from `first` to `last` (both kept exactly).
/// Precondition: n >= 2.
std::vector<QPointF> pointsOnLine(QPointF first, QPointF last, int n);
/// `n` points on the arc about `centre` from `first`, at the radius of
/// `first` and at equal angles, counter-clockwise (or clockwise) to the
/// direction of `last`; `first` and `last` are kept exactly. Precondition: n >= 2.
std::vector<QPointF> pointsOnArc(QPointF first, QPointF last, QPointF centre, bool counterClockwise, int n);

} // namespace sora

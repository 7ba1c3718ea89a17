/*
 * Computes the geometry for arranging and turning a selection. makeChord builds the chord, and the
 * other functions take it or plain points and return new values, with no shared state. For an arc,
 * the centre comes from bisectorCentre or radiusCentres and goes on to pointsOnArc; for a
 * rotation, handleAngleFor turns the pointer into an angle that handleAt draws and
 * handleRotationDegrees converts. The bisector functions divide by the chord's length, so they
 * need the distinct ends that makeChord insists on.
 */
#include "profiles/section_chord.h"

#include <cmath>
#include <numbers>

namespace sora {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double VerticalTolerance = 0.00001;

/// The arccosine as the chord's angle takes it: for a negative argument
/// other than -1 it is the arccosine less a half turn.
double chordArcCos(double c)
{
    if (c == 1)
        return 0;
    // Handled apart because the quotient below would divide by 0.
    if (c == 0)
        return Pi / 2;
    if (c == -1)
        return Pi;
    // The arctangent stays within a quarter turn of 0, so c = -0.5 gives -π/3 where the arccosine
    // is 2π/3.
    return std::atan(std::sqrt(1 - c * c) / c);
}

/// The direction of (x, y) in [0, 2π).
double direction(double x, double y)
{
    const double a = std::atan2(y, x);
    return a < 0 ? a + TwoPi : a;
}

/// The unit vector along the chord's perpendicular bisector (the chord's
/// direction turned a quarter turn counter-clockwise).
QPointF bisectorDirection(const SectionChord &chord)
{
    const QPointF d = chord.end - chord.start;
    const double length = std::hypot(d.x(), d.y());
    return {-d.y() / length, d.x() / length};
}

/// A centre coordinate as the pick stores it: a Single, kept off the
/// smallest values on either side of 0.
double pickedCoordinate(double v)
{
    const float f = float(v);
    if (f > 0 && f < 0.01f)
        return double(0.0001f);
    if (f < 0 && f > -0.01f)
        return double(-0.0001f);
    return double(f);
}

} // namespace

bool SectionChord::isVertical() const { return std::abs(end.x() - start.x()) < VerticalTolerance; }

std::optional<SectionChord> makeChord(QPointF start, QPointF end)
{
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    if (dx == 0 && dy == 0)
        return std::nullopt;
    SectionChord chord;
    chord.start = start;
    chord.end = end;
    chord.mid = QPointF(start.x() + dx / 2, start.y() + dy / 2);
    chord.handleRadius = std::hypot(dx, dy) / 2;
    // Rounding to float turns a quotient a hair above 1 into exactly 1, so chordArcCos takes no
    // root of a negative number.
    double a = chordArcCos(double(float(dx / std::sqrt(dx * dx + dy * dy))));
    if (dy < 0)
        a = TwoPi - a;
    // For a chord from (0, 0) to (1, -1), a is π/4, then 7π/4, and here 3π/4: the same line seen
    // from its other end. The stored angle is then π/2.
    if (std::abs(a) > Pi)
        a -= a > 0 ? Pi : -Pi;
    chord.angle = a - Pi / 4;
    return chord;
}

ArcAngles Shp_ArcAngles(const SectionChord &chord, QPointF centre)
{
    const QPointF toStart = chord.start - centre;
    const QPointF toEnd = chord.end - centre;
    // The radius is measured to the start alone; the end is equally far only when the centre lies
    // on the bisector.
    return {std::hypot(toStart.x(), toStart.y()), direction(toStart.x(), toStart.y()),
            direction(toEnd.x(), toEnd.y())};
}

double counterClockwiseSweep(double from, double to)
{
    // fmod keeps the sign of the difference, so one added turn is enough: from 3π/2 to π/2 it
    // gives -π, which becomes π.
    double sweep = std::fmod(to - from, TwoPi);
    if (sweep <= 0)
        sweep += TwoPi;
    return sweep;
}

QPointF bisectorCentre(const SectionChord &chord, QPointF pointer)
{
    const QPointF b = bisectorDirection(chord);
    const QPointF v = pointer - chord.mid;
    // Move along the axis that crosses the bisector the more steeply, so a
    // bisector close to an axis never sends the centre far away.
    const double along = std::abs(b.x()) >= std::abs(b.y()) ? v.x() / b.x() : v.y() / b.y();
    // For a chord from (0, 0) to (2, 0) and a pointer at (3, 4), b is (0, 1) and along is 4, so
    // the centre is (1, 4).
    const QPointF centre = chord.mid + along * b;
    return {pickedCoordinate(centre.x()), pickedCoordinate(centre.y())};
}

std::optional<std::array<QPointF, 2>> radiusCentres(const SectionChord &chord, double radius)
{
    const double h = chord.handleRadius;
    // NaN would pass the comparison with h, so isfinite has to catch it.
    if (!std::isfinite(radius) || radius < h)
        return std::nullopt;
    // Pythagoras on half the chord: a chord of length 6 and a radius of 5 put the centres 4 from
    // the midpoint.
    const double offset = std::sqrt(radius * radius - h * h);
    const QPointF b = bisectorDirection(chord);
    return std::array<QPointF, 2>{chord.mid + offset * b, chord.mid - offset * b};
}

QPointF preferredRadiusCentre(const SectionChord &chord, const std::array<QPointF, 2> &candidates)
{
    const QPointF &a = candidates[0];
    const QPointF &b = candidates[1];
    // The centres of an upright chord lie side by side, so their y values cannot tell them apart.
    if (chord.isVertical())
        return b.x() < a.x() ? b : a;
    return b.y() > a.y() ? b : a;
}

QLineF handleAt(const SectionChord &chord, double t)
{
    const double r = chord.handleRadius;
    auto end = [&](double a) {
        return QPointF(chord.mid.x() + r * std::cos(a) - r * std::sin(a),
                       chord.mid.y() + r * std::sin(a) + r * std::cos(a));
    };
    // A half turn changes the sign of both sine and cosine, which mirrors the end through the
    // midpoint.
    return {end(t), end(t + Pi)};
}

std::optional<double> handleAngleFor(const SectionChord &chord, QPointF pointer)
{
    const QPointF d = chord.mid - pointer;
    if (d.x() == 0 && d.y() == 0)
        return std::nullopt;
    return direction(d.x(), d.y());
}

double handleRotationDegrees(const SectionChord &chord, double t)
{
    double a = t - chord.angle;
    // Half a turn leaves the handle on the same line: t = 3π/2 with a rest angle of 0 gives 90
    // degrees, not 270.
    if (std::abs(a) > Pi)
        a -= a > 0 ? Pi : -Pi;
    return a * 180 / Pi;
}

std::vector<QPointF> pointsOnLine(QPointF first, QPointF last, int n)
{
    std::vector<QPointF> points(static_cast<std::size_t>(n));
    // n points have n - 1 gaps, so n = 1 would divide by 0.
    const QPointF step = (last - first) / double(n - 1);
    for (int j = 0; j < n; ++j)
        points[std::size_t(j)] = first + double(j) * step;
    points.front() = first;
    points.back() = last;
    return points;
}

std::vector<QPointF> pointsOnArc(QPointF first, QPointF last, QPointF centre, bool counterClockwise, int n)
{
    const QPointF toFirst = first - centre;
    const QPointF toLast = last - centre;
    const double r = std::hypot(toFirst.x(), toFirst.y());
    const double a1 = direction(toFirst.x(), toFirst.y());
    const double a2 = direction(toLast.x(), toLast.y());
    // Clockwise from 0 to π/2 is the counter-clockwise sweep from π/2 to 0, 3π/2, walked
    // backwards: four points are then -π/2 apart.
    const double sweep = counterClockwise ? counterClockwiseSweep(a1, a2) : counterClockwiseSweep(a2, a1);
    const double step = (counterClockwise ? sweep : -sweep) / double(n - 1);
    std::vector<QPointF> points(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        const double theta = a1 + double(j) * step;
        points[std::size_t(j)] = centre + QPointF(r * std::cos(theta), r * std::sin(theta));
    }
    // The computed last point lies at the radius of first, which may differ slightly from that of
    // last, so both ends are put back.
    points.front() = first;
    points.back() = last;
    return points;
}

} // namespace sora

/*
 * Turns angle spans into normal form, into the points and lines of a picture, and pointer
 * positions back into angles. The functions keep no state: each takes a span or frame by value or
 * const reference and returns a new result. Drawing and dragging share SpanPictureFrame, so a
 * point drawn at an angle is measured about the same centre.
 */
#include "shapes/span_geometry.h"

#include "core/basics/geometry_helpers.h"

#include <cmath>

namespace sora {

namespace {

/// Rounded to a whole number, halves to even, then modulo 360 with the sign
/// of the value.
float wholeDegreesModulo360(float degrees)
{
    // 2.5 gives 2, 360 gives 0 and -725 gives -5; the result lies strictly between -360 and 360.
    return float(std::fmod(std::nearbyint(double(degrees)), 360.0));
}

} // namespace

AngleSpan NormalizeVerticalSpan(AngleSpan span)
{
    if (span.start < span.end)
        std::swap(span.start, span.end);
    if (span.start > 90)
        span.start = 90;
    if (span.end < -90)
        span.end = -90;
    return span;
}

AngleSpan NormalizeHorizontalSpan(AngleSpan span)
{
    span.start = wholeDegreesModulo360(span.start);
    span.end = wholeDegreesModulo360(span.end);
    // From -350 to 350 is 700 degrees, so the end becomes -10, which leaves 340.
    if (span.end - span.start > 360)
        span.end -= 360;
    // A typed 0 to 360 arrives here as 0 to 0 and becomes 0 to 360 again, not an empty span.
    if (span.end == span.start)
        span.end += 360;
    return span;
}

AngleSpan NormalizeTurnSpan(AngleSpan span)
{
    span = NormalizeHorizontalSpan(span);
    // From 350 to -350 is -700 degrees, so the end becomes 10, 340 below the start.
    if (span.end - span.start < -360)
        span.end += 360;
    return span;
}

SpanPictureFrame SpanPictureFrame::ofSize(QSize size)
{
    SpanPictureFrame frame;
    // Halves go to even: a width of 101 gives cx 50 and r 48.
    frame.cx = int(std::nearbyint(size.width() / 2.0));
    frame.cy = int(std::nearbyint(size.height() / 2.0));
    frame.r = frame.cx - 2;
    return frame;
}

QPoint SpanPictureFrame::pointAt(double degrees) const
{
    const double radians = degrees * kPi / 180;
    // The sine is subtracted because y grows downwards: 90 degrees is the top of the circle.
    return {int(std::lround(cx + r * std::cos(radians))), int(std::lround(cy - r * std::sin(radians)))};
}

SpanDrawing VerticalSpanDrawing(const SpanPictureFrame &frame, AngleSpan span, int divisions, bool section)
{
    SpanDrawing drawing;
    const double a0 = span.start, a1 = span.end;
    const QPoint first = frame.pointAt(a0);
    drawing.arc << first;
    // Gives divisions + 1 points; 90 to -90 in 4 steps has 90, 45, 0, -45 and -90. With no
    // divisions the start stands alone.
    for (int i = 1; i <= divisions; ++i)
        drawing.arc << frame.pointAt(a0 + (a1 - a0) * i / divisions);
    if (section) {
        drawing.opening = QLine(QPoint(frame.cx, first.y()), first);
        const QPoint last = drawing.arc.last();
        drawing.closing = QLine(last, QPoint(frame.cx, last.y()));
    }
    return drawing;
}

SpanDrawing HorizontalSpanDrawing(const SpanPictureFrame &frame, AngleSpan span, int divisions, bool radii)
{
    SpanDrawing drawing;
    const double a0 = span.start;
    double a1 = span.end;
    // Equal ends are a full turn.
    while (a1 <= a0)
        a1 += 360;
    // 350 to 10 was raised to 370 and draws 20 degrees; -350 to 350 comes down to -10 and draws
    // 340.
    while (a1 - a0 > 360)
        a1 -= 360;
    const QPoint centre(frame.cx, frame.cy);
    const QPoint first = frame.pointAt(a0);
    drawing.arc << first;
    for (int i = 1; i <= divisions; ++i)
        drawing.arc << frame.pointAt(a0 + (a1 - a0) * i / divisions);
    if (radii) {
        drawing.opening = QLine(centre, first);
        drawing.closing = QLine(drawing.arc.last(), centre);
    }
    return drawing;
}

SpanDrawing RingSpanDrawing(const SpanPictureFrame &frame, AngleSpan span, int divisions, bool closed)
{
    SpanDrawing drawing = HorizontalSpanDrawing(frame, span, divisions, false);
    if (closed)
        drawing.closing = QLine(drawing.arc.last(), drawing.arc.first());
    return drawing;
}

namespace {

/// The distance of `point` from the centre and the elevation of the point
/// seen from it, -90 to 90; nothing within one unit.
std::optional<std::pair<double, double>> distanceAndElevation(const SpanPictureFrame &frame, QPoint point)
{
    const double dx = point.x() - frame.cx, dy = point.y() - frame.cy;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Also keeps the division below from dividing by zero.
    if (d <= 1)
        return std::nullopt;
    return std::pair{d, ArcSinDeg(float((frame.cy - point.y()) / d))};
}

} // namespace

std::optional<double> HorizontalPictureAngle(const SpanPictureFrame &frame, QPoint point)
{
    const auto measured = distanceAndElevation(frame, point);
    if (!measured)
        return std::nullopt;
    double a = measured->second;
    if (point.x() < frame.cx) {
        // The elevation is the same left and right of the centre. At 30 up on the left the angle
        // is 150; at 30 down it is 210, brought to -150.
        a = 180 - a;
        if (point.y() > frame.cy)
            a -= 360;
    }
    return a;
}

std::optional<AngleSpan> VerticalDrag(const SpanPictureFrame &frame, AngleSpan span, QPoint point)
{
    const auto measured = distanceAndElevation(frame, point);
    if (!measured)
        return std::nullopt;
    if (point.x() > frame.cx) {
        const double a = measured->second;
        // For a span from 90 to -30 the middle is 30: an elevation of 40 moves the start, exactly
        // 30 the end.
        const double middle = (double(span.start) + span.end) / 2;
        (a > middle ? span.start : span.end) = float(a);
    } else if (point.y() > frame.cy) {
        span.end = -90;
    } else {
        span.start = 90;
    }
    return span;
}

int ChooseHorizontalEnd(AngleSpan span, double angle)
{
    const auto distance = [angle](float end) {
        return std::fabs(std::fmod(std::nearbyint(double(end) - angle), 360.0));
    };
    // For 0 to 360, a press at 10 measures 10 and 350 and takes the start; at -10 both measure 10,
    // and the tie takes the end.
    return distance(span.start) < distance(span.end) ? 0 : 1;
}

} // namespace sora

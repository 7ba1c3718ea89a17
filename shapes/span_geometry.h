#pragma once
// The angle spans of the sphere, cylinder and ring dialogs as plain values: the
// rules that put typed spans into their normal form, the lines their small
// pictures draw, and which end a drag in a picture moves. Angles are in
// degrees, counted from a picture's right-hand direction, counter-clockwise
// positive; picture coordinates have y down.

#include <QLine>
#include <QPoint>
#include <QPolygon>
#include <QSize>

#include <optional>

namespace sora {

/// The two ends of a span.
struct AngleSpan {
    float start = 0;
    float end = 0;
    friend bool operator==(const AngleSpan &, const AngleSpan &) = default;
};

/// The vertical span's normal form: the start is the upper end (the two
/// change places when the start is lower), the start at most 90, the end at
/// least -90. Nothing else is changed.
AngleSpan NormalizeVerticalSpan(AngleSpan span);

/// The horizontal span's normal form: each end rounded to a whole degree
/// (halves to even) and taken modulo 360 with the sign of the angle; an end
/// more than 360 past the start comes back by 360; equal ends make a full
/// turn (end = start + 360). The end may stay below the start: the span runs
/// counter-clockwise from the start.
AngleSpan NormalizeHorizontalSpan(AngleSpan span);

/// A span around an axis that the engine takes as it stands: the horizontal
/// normal form, and an end more than 360 below the start comes up by 360
/// (the same counter-clockwise span), so that the end always lies within 360
/// of the start either way.
AngleSpan NormalizeTurnSpan(AngleSpan span);

/// Centre and radius of a picture of inner size `size`: the centre is half
/// the size, rounded; the radius two units less than the centre's x.
struct SpanPictureFrame {
    int cx = 0;
    int cy = 0;
    int r = 0;
    static SpanPictureFrame ofSize(QSize size);
    /// The point of angle `degrees` on the circle, rounded to whole units.
    QPoint pointAt(double degrees) const;
};

/// What a picture draws in red over its axes: an optional line to the
/// first point, the arc through `arc` (its first point the start), and an
/// optional closing line from the last point.
struct SpanDrawing {
    std::optional<QLine> opening;
    QPolygon arc;
    std::optional<QLine> closing;
};

/// The vertical picture: the arc from the start down to the end in
/// `divisions` steps; with `section` a horizontal chord from the vertical
/// axis to the start and one from the last point back to the axis.
SpanDrawing VerticalSpanDrawing(const SpanPictureFrame &frame, AngleSpan span, int divisions, bool section);

/// The horizontal picture: the end is brought within (start, start + 360]
/// for the drawing only, and the arc runs from the start to the end in
/// `divisions` steps; with `radii` lines from the centre to the start and
/// from the last point back to the centre.
SpanDrawing HorizontalSpanDrawing(const SpanPictureFrame &frame, AngleSpan span, int divisions, bool radii);

/// A ring's picture: the arc from the start to the end in `divisions` steps,
/// the end brought within (start, start + 360] as in the horizontal picture,
/// with no line from the centre; with `closed` a chord from the last point
/// back to the first closes the outline.
SpanDrawing RingSpanDrawing(const SpanPictureFrame &frame, AngleSpan span, int divisions, bool closed);

/// The horizontal angle of `point` about the picture's centre, in
/// (-180, 180]; nothing within one unit of the centre.
std::optional<double> HorizontalPictureAngle(const SpanPictureFrame &frame, QPoint point);

/// A press or move at `point` in the vertical picture: right of the centre
/// the end nearer the pointer's elevation (the start when the elevation is
/// above the middle of the span) takes it; on the left half or the axis a
/// pole: above the centre the start becomes 90, below it the end -90.
/// Nothing within one unit of the centre. The result is not normalised.
std::optional<AngleSpan> VerticalDrag(const SpanPictureFrame &frame, AngleSpan span, QPoint point);

/// The end a drag in the horizontal picture moves when its press is at
/// `angle`: 0 (the start) when the start's whole-degree distance from the
/// angle, modulo 360 and without sign, is the smaller, else 1 (the end, on
/// a tie too).
int ChooseHorizontalEnd(AngleSpan span, double angle);

} // namespace sora

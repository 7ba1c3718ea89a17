/*
 * Arranges the selected points of a section profile on a straight line or an arc, or turns them
 * with a handle. A line is done in one call, while arc and rotation are picks in two steps: a
 * begin call fixes the chord between the first and last selected points, pointerAt moves the
 * centre or handle, and arrangeArc or endRotate changes the profile. The chord, the mode flags and
 * the picked centre or angle are the state shared between these calls. The outcome returned tells
 * the caller whether something changed or was refused and what the status line should say.
 */
#include "profiles/section_arrangement.h"

#include "core/basics/number_format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sora {

namespace {

/// A box's text as a number: 0 for text that is no number.
double textValue(const QString &text) { return IsNumericText(text) ? NumericTextValue(text) : 0.0; }

/// Degrees as the status line writes them: up to 15 significant digits.
QString degreesText(double radians) { return QString::number(radians * 180 / std::numbers::pi, 'g', 15); }

QPointF toPoint(ProfilePoint p) { return {double(p.x), double(p.y)}; }

} // namespace

SectionArrangement::SectionArrangement(SectionProfile &profile) : m_profile(profile) {}

// Gives a handle only in rotate mode and with a chord; the mode can be on without one when too few
// points are selected.
std::optional<QLineF> SectionArrangement::handle() const
{
    if (!m_rotateMode || !m_chord)
        return std::nullopt;
    return handleAt(*m_chord, m_rotateAngle);
}

// The arc is described by a start angle and a counter-clockwise sweep in both directions, so
// clockwise is expressed by swapping the ends. With a1 at 0 and a2 at 90 degrees,
// counter-clockwise runs from 0 to 90, and clockwise starts at 90 and covers the other 270.
std::optional<ArcPreview> SectionArrangement::arcPreview() const
{
    if (!m_arcCentreMode || !m_chord || !m_arcPreviewShown)
        return std::nullopt;
    const ArcAngles a = Shp_ArcAngles(*m_chord, m_arcCentre);
    // Clockwise is the arc from the last point's angle round to the first's.
    const double from = choices.counterClockwise ? a.a1 : a.a2;
    const double to = choices.counterClockwise ? a.a2 : a.a1;
    return ArcPreview{m_arcCentre, a.r, from, counterClockwiseSweep(from, to)};
}

// ---- equal division ---------------------------------------------------------------------

int SectionArrangement::divisionCount() const
{
    // The value is tested and clamped before the conversion, since converting a double that
    // doesn't fit an int is undefined. Positive infinity becomes the maximum; negative infinity
    // and NaN become 0. Negative counts pass through, and Shp_EqualDivision turns them away as
    // smaller than the selection.
    const double value = std::nearbyint(textValue(choices.divisionCount));
    if (!std::isfinite(value))
        return value > 0 ? kMaxProfilePoints : 0;
    return int(std::clamp(value, -double(kMaxProfilePoints), double(kMaxProfilePoints)));
}

// Adds selected copies of the last but one selected point until the selection can mark the wanted
// divisions, and returns how many were added. Three selected points and 5 divisions give 5 - 3 + 1
// = 3 copies, so six points bound five divisions. The copies lie on top of each other until the
// caller spreads them out.
int SectionArrangement::Shp_EqualDivision()
{
    if (!choices.equalDivision)
        return 0;
    const std::vector<int> selected = m_profile.selectedIndexes();
    const int n = int(selected.size());
    const int d = divisionCount();
    if (n < 2 || d < n)
        return 0;
    const int k = selected[std::size_t(n - 2)];
    const ProfilePoint copy = m_profile.point(k);
    const int wanted = d - n + 1;
    // A nearly full profile takes fewer copies than wanted, and the result then has fewer
    // divisions than asked for.
    const int inserts = std::min(wanted, kMaxProfilePoints - m_profile.count());
    for (int i = 0; i < inserts; ++i) {
        m_profile.Shp_InsertPoint(k, copy.x, copy.y);
        m_profile.setSelected(k, true);
    }
    // The current point stays on the point it was on.
    if (inserts > 0 && m_profile.currentPoint() >= k)
        m_profile.setCurrentPoint(m_profile.currentPoint() + inserts);
    return std::max(inserts, 0);
}

// ---- commands -------------------------------------------------------------------------------

ArrangeOutcome SectionArrangement::arrangeLine()
{
    m_profile.Shp_SaveUndo();
    ArrangeOutcome outcome;
    if (m_profile.selectedCount() < 2)
        return outcome;
    Shp_EqualDivision();
    // Read after the division, because the inserted points shift the indexes and belong to the
    // selection too.
    const std::vector<int> selected = m_profile.selectedIndexes();
    const std::vector<QPointF> placed = pointsOnLine(toPoint(m_profile.point(selected.front())),
                                                     toPoint(m_profile.point(selected.back())), int(selected.size()));
    for (std::size_t j = 0; j < selected.size(); ++j)
        m_profile.Shp_SetPoint(selected[j], float(placed[j].x()), float(placed[j].y()));
    outcome.edit = EditOutcome::makeDone();
    outcome.status = QString::fromUtf8(kLineArrangedText);
    return outcome;
}

// An empty result has two causes, which the callers treat differently: with fewer than two
// selected points coincide is false and nothing is refused, while with ends on the same spot it is
// true and the user is told.
std::optional<SectionChord> SectionArrangement::selectionChord(bool &coincide) const
{
    coincide = false;
    const std::vector<int> selected = m_profile.selectedIndexes();
    if (selected.size() < 2)
        return std::nullopt;
    std::optional<SectionChord> chord =
        makeChord(toPoint(m_profile.point(selected.front())), toPoint(m_profile.point(selected.back())));
    coincide = !chord.has_value();
    return chord;
}

void SectionArrangement::endPicks()
{
    m_rotateMode = false;
    m_arcCentreMode = false;
    m_arcPreviewShown = false;
    m_candidates.reset();
}

ArrangeOutcome SectionArrangement::beginArc()
{
    m_profile.Shp_SaveUndo();
    ArrangeOutcome outcome;
    // Starting an arc ends a rotation in progress. This counts as a change even if no arc can
    // begin, since the handle has to disappear from the picture.
    if (m_rotateMode) {
        m_rotateMode = false;
        outcome.edit = EditOutcome::makeDone(); // the handle goes
    }
    bool coincide = false;
    const std::optional<SectionChord> chord = selectionChord(coincide);
    if (!chord) {
        if (coincide)
            outcome.edit = EditOutcome::refusal(kChordEndsCoincideText);
        return outcome;
    }
    QPointF centre = chord->mid;
    std::optional<std::array<QPointF, 2>> candidates;
    // A given radius leaves two possible centres, of which one is preferred as the starting
    // choice. Text that is no number counts as a radius of 0.
    if (!choices.byCentre) {
        candidates = radiusCentres(*chord, textValue(choices.radius));
        if (!candidates) {
            outcome.edit = EditOutcome::refusal(kInvalidRadiusText);
            return outcome;
        }
        centre = preferredRadiusCentre(*chord, *candidates);
    }
    // The pick's state is set only after the refusals above, so a refused attempt doesn't
    // overwrite the chord or centre.
    m_chord = chord;
    m_arcCentre = centre;
    m_candidates = candidates;
    // When picking by centre the preview shows at once; with a radius it appears after the first
    // pointer movement.
    m_arcPreviewShown = choices.byCentre;
    m_arcCentreMode = true;
    outcome.edit = EditOutcome::makeDone();
    outcome.status = QString::fromUtf8(kPickArcCentreText);
    return outcome;
}

// Saves no undo state, because beginArc did so when the pick began. The points are spread between
// the first and last selected ones in the chosen direction, and the pick then ends.
ArrangeOutcome SectionArrangement::arrangeArc()
{
    ArrangeOutcome outcome;
    if (!m_arcCentreMode || m_profile.selectedCount() < 2)
        return outcome;
    Shp_EqualDivision();
    const std::vector<int> selected = m_profile.selectedIndexes();
    const QPointF centre(double(float(m_arcCentre.x())), double(float(m_arcCentre.y())));
    const std::vector<QPointF> placed =
        pointsOnArc(toPoint(m_profile.point(selected.front())), toPoint(m_profile.point(selected.back())), centre,
                    choices.counterClockwise, int(selected.size()));
    for (std::size_t j = 0; j < selected.size(); ++j)
        m_profile.Shp_SetPoint(selected[j], float(placed[j].x()), float(placed[j].y()));
    if (choices.byCentre)
        outcome.status = QString();
    endPicks();
    outcome.edit = EditOutcome::makeDone();
    outcome.showPoint = true;
    return outcome;
}

ArrangeOutcome SectionArrangement::beginRotate()
{
    m_profile.Shp_SaveUndo();
    ArrangeOutcome outcome;
    outcome.edit = EditOutcome::makeDone();
    endPicks();
    m_rotateMode = true;
    bool coincide = false;
    // Rotate mode is already on here, so without a chord there is no handle, and endRotate merely
    // leaves the mode.
    m_chord = selectionChord(coincide);
    if (!m_chord) {
        if (coincide)
            outcome.edit = EditOutcome::refusal(kChordEndsCoincideText);
        return outcome;
    }
    // At rest the handle lies along the chord: confirming it now turns nothing.
    m_rotateAngle = m_chord->angle;
    outcome.status = QString::fromUtf8(kRotateHandleText);
    return outcome;
}

// Turns the points by the angle between the chord and the handle. The undo state comes from
// beginRotate, so the whole pick is undone as one step.
ArrangeOutcome SectionArrangement::endRotate()
{
    ArrangeOutcome outcome;
    if (!m_rotateMode)
        return outcome;
    const std::optional<SectionChord> chord = m_chord;
    endPicks();
    outcome.edit = EditOutcome::makeDone(); // the handle goes
    if (chord)
        m_profile.Shp_Rotate(double(float(handleRotationDegrees(*chord, m_rotateAngle))));
    return outcome;
}

ArrangeOutcome SectionArrangement::pointerAt(QPointF at, bool pressed)
{
    ArrangeOutcome outcome;
    if (!m_chord)
        return outcome;
    // Moves the pick without touching the profile, so the user can try positions freely before
    // confirming.
    if (m_arcCentreMode) {
        m_arcCentre = bisectorCentre(*m_chord, at);
        m_arcPreviewShown = true;
        outcome.edit = EditOutcome::makeDone();
        return outcome;
    }
    if (!m_rotateMode)
        return outcome;
    const std::optional<double> t = handleAngleFor(*m_chord, at);
    if (!t)
        return outcome; // the midpoint gives no direction: the handle stays
    m_rotateAngle = *t;
    outcome.edit = EditOutcome::makeDone();
    if (!pressed)
        outcome.status = QStringLiteral("角度") + degreesText(*t) + QStringLiteral(" : ") + degreesText(m_chord->angle);
    return outcome;
}

bool SectionArrangement::cancel()
{
    if (!picking())
        return false;
    // Dropping the modes is enough, because a pick changes no points before it is confirmed. The
    // result tells the caller whether there was a pick to cancel.
    endPicks();
    return true;
}

} // namespace sora

/*
 * Turns presses, moves, releases and keys on the section picture into edits of the shared profile
 * and zooms of the view, and reports in an EditingOutcome what the window must refresh. A press
 * picks one gesture by hit tests and records it in ZoomPick, PointDragging, BandState or the
 * profile's select state; move and release read those fields to carry on and finish it. The
 * handlers therefore depend on coming in the order press, move, release. While the arrangement has
 * a pick active, presses and moves are passed to it instead. The free functions at the top supply
 * the point-to-segment distance behind the segment hit test.
 */
#include "profiles/section_mouse_editing.h"

#include "core/basics/number_format.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

constexpr float kKeyStep = 0.05f;
constexpr float kFineKeyStep = 0.01f;

bool shiftHeld(Qt::KeyboardModifiers modifiers) { return modifiers.testFlag(Qt::ShiftModifier); }
bool ctrlHeld(Qt::KeyboardModifiers modifiers) { return modifiers.testFlag(Qt::ControlModifier); }

} // namespace

// Writes the line as a*x + b*y + c = 0 and projects P along its normal (a, b). For S(0,0), E(2,2),
// P(2,0): a = -2, b = 2, c = 0, norm2 = 8, so the foot is (1,1) and d is 4/√8, about 1.41.
SegmentFoot Shp_FootPLin(float px, float py, float sx, float sy, float ex, float ey)
{
    // These values describe the vertical line x = sx. They also cover S equal to E, where the
    // general formula would make a and b both zero and divide by zero.
    float a = 1;
    float b = 0;
    float c = -sx;
    if (sx != ex) {
        a = -(ey - sy);
        b = ex - sx;
        c = ey * sx - sy * ex;
    }
    const float norm2 = a * a + b * b;
    SegmentFoot foot;
    foot.d = float(std::abs(double(a) * px + double(b) * py + double(c)) / std::sqrt(double(norm2)));
    foot.fx = (b * b * px - a * b * py - a * c) / norm2;
    foot.fy = (a * a * py - a * b * px - b * c) / norm2;
    return foot;
}

// Multiplies C's offsets to the two ends on each axis: a negative product means the ends lie on
// opposite sides of C. For S(0,0), E(2,2), C(1,1) gives x = y = -1 and so -1; C(3,3) gives 3 and 3
// and so 1.
int Shp_ChkPLin(float cx, float cy, float sx, float sy, float ex, float ey)
{
    const float a = sx - cx;
    const float b = sy - cy;
    const float c = ex - cx;
    const float d = ey - cy;
    const float x = a * c;
    const float y = b * d;
    auto bySign = [](float v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    // On a vertical or horizontal segment one axis has no extent, so its product cannot turn
    // negative for a C on the line; the other axis decides alone.
    if (sx == ex)
        return bySign(y);
    if (sy == ey)
        return bySign(x);
    if (x < 0 && y < 0)
        return -1;
    if (x == 0 || y == 0)
        return 0;
    return 1;
}

float Shp_DistPLin(float px, float py, float sx, float sy, float ex, float ey)
{
    const float ds = std::sqrt((px - sx) * (px - sx) + (py - sy) * (py - sy));
    const float de = std::sqrt((px - ex) * (px - ex) + (py - ey) * (py - ey));
    const SegmentFoot foot = Shp_FootPLin(px, py, sx, sy, ex, ey);
    // With S(0,0) and E(2,0), P(1,1) has its foot inside and gets 1, while P(3,1) has its foot
    // (3,0) outside and gets its distance to E, about 1.41. When S equals E the check never gives
    // -1, so the result is the plain distance to that point.
    if (Shp_ChkPLin(foot.fx, foot.fy, sx, sy, ex, ey) == -1)
        return float(foot.d);
    return de < ds ? de : ds;
}

SectionMouseEditing::SectionMouseEditing(SectionProfile &profile, SectionView &view, SectionArrangement &picks)
    : m_profile(profile), m_view(view), m_picks(picks)
{
}

EditingOutcome SectionMouseEditing::handToPick(QPointF at, bool pressed)
{
    const ArrangeOutcome picked = m_picks.pointerAt(at, pressed);
    EditingOutcome outcome;
    outcome.repaint = picked.edit.done();
    outcome.status = picked.status;
    // Asked after pointerAt has run, so the centre is reported only if the arc-centre pick is
    // still active once this event was handled.
    if (picked.edit.done() && m_picks.pickingArcCentre())
        outcome.arcCentreFields = m_picks.arcCentre();
    return outcome;
}

void SectionMouseEditing::cancelZoomPick()
{
    ZoomPick = 0;
    BandState = 0;
}

QRectF SectionMouseEditing::bandRect() const
{
    if (BandState == 0)
        return {};
    // The band may be dragged in any direction from its start, so the corners are put in order
    // here.
    return QRectF(QPointF(BandX1, BandY1), QPointF(BandX2, BandY2)).normalized();
}

EditCursor SectionMouseEditing::cursor() const
{
    if (ZoomPick == 1)
        return EditCursor::ZoomIn;
    if (ZoomPick == -1)
        return EditCursor::ZoomOut;
    return EditCursor::Default;
}

// Takes the first match, not the nearest: where several points lie within the tolerance, the lower
// index hides the others from picking.
int SectionMouseEditing::Shp_HitPoint(float x, float y) const
{
    const float tolerance = m_view.pickTolerance();
    for (int i = 0; i < m_profile.count(); ++i) {
        const ProfilePoint p = m_profile.point(i);
        const double dx = double(x) - p.x;
        const double dy = double(y) - p.y;
        if (float(std::sqrt(dy * dy + dx * dx)) <= tolerance)
            return i;
    }
    return -1;
}

int SectionMouseEditing::Shp_HitSegment(float x, float y) const
{
    const float tolerance = m_view.pickTolerance();
    // The bound i + 1 < count keeps the end point valid; a profile with no point or one point has
    // no segment and gives -1.
    for (int i = 0; i + 1 < m_profile.count(); ++i) {
        const ProfilePoint s = m_profile.point(i);
        const ProfilePoint e = m_profile.point(i + 1);
        if (Shp_DistPLin(x, y, s.x, s.y, e.x, e.y) <= tolerance)
            return i;
    }
    return -1;
}

void SectionMouseEditing::startBand(QPointF at)
{
    BandState = 1;
    BandStartX = BandX1 = BandX2 = float(at.x());
    BandStartY = BandY1 = BandY2 = float(at.y());
}

// Reads the current point, so callers must set that first. A single-point drag released outside
// the visible area returns to the position kept here.
void SectionMouseEditing::takePressPoint()
{
    const ProfilePoint p = m_profile.point(m_profile.currentPoint());
    PressPointX = p.x;
    PressPointY = p.y;
}

// The order of the tests sets the priority: right button, zoom pick, arrangement pick, then
// editing. Any button other than the right one is handled as an editing press.
EditingOutcome SectionMouseEditing::press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF at)
{
    EditingOutcome outcome;
    outcome.repaint = true;
    if (button == Qt::RightButton) {
        cancelZoomPick();
        return outcome;
    }
    if (ZoomPick != 0) {
        startBand(at);
        return outcome;
    }
    if (m_picks.picking())
        return handToPick(at, true);
    const int k = Shp_HitPoint(float(at.x()), float(at.y()));
    // The copy is taken before either branch changes marks or points, so the moves of a drag that
    // follows need none of their own. It is taken even when the press only selects or starts a
    // band.
    m_profile.Shp_SaveUndo();
    EditingOutcome edited = k != -1 ? pressOnPoint(k, modifiers) : pressOffPoints(at);
    edited.repaint = true;
    edited.undoTaken = true;
    return edited;
}

EditingOutcome SectionMouseEditing::pressOnPoint(int k, Qt::KeyboardModifiers modifiers)
{
    EditingOutcome outcome;
    SectionProfile &profile = m_profile;
    if (shiftHeld(modifiers)) {
        profile.setSelectState(kPointsSelected);
        // The current point joins the group along with k, so the first Shift press after a plain
        // press yields both points. The current point itself does not change.
        profile.setSelected(profile.currentPoint(), true);
        profile.setSelected(k, true);
        return outcome;
    }
    if (ctrlHeld(modifiers)) {
        profile.setSelectState(kPointsSelected);
        // Marked before k is toggled, so Ctrl on the current point itself finds it selected and
        // takes it out of the group.
        profile.setSelected(profile.currentPoint(), true);
        profile.setSelected(k, !profile.isSelected(k));
        const std::vector<int> selected = profile.selectedIndexes();
        if (selected.empty()) {
            // Nothing is selected any more: the second point becomes current
            // and, being current, carries the selected mark.
            profile.setSelectState(kNoMultipleSelection);
            profile.setCurrentPoint(1);
        } else {
            profile.setCurrentPoint(selected.back());
        }
        return outcome;
    }
    // Pressing a member of an existing group starts a group drag. k becomes current because
    // dragGroup measures the shift from the current point, and PointDragging stays 0 so that move
    // does not also drag k alone.
    if (profile.isSelected(k) && profile.selectState() >= kPointsSelected) {
        profile.setCurrentPoint(k);
        profile.setSelectState(kSelectionDragged);
        return outcome;
    }
    profile.clearSelectionMarks();
    profile.setSelectState(kNoMultipleSelection);
    PointDragging = 1;
    profile.setCurrentPoint(k);
    takePressPoint();
    outcome.showPoint = true;
    return outcome;
}

// Starts a band when no segment is hit. In add mode a hit on segment j inserts at j + 1, between
// its two ends: on segment 2 the new point gets index 3, and the same press goes on to drag it. In
// select mode a hit on a segment only clears the marks.
EditingOutcome SectionMouseEditing::pressOffPoints(QPointF at)
{
    EditingOutcome outcome;
    const int j = Shp_HitSegment(float(at.x()), float(at.y()));
    m_profile.clearSelectionMarks();
    if (j == -1) {
        startBand(at);
    } else if (AddPointMode && m_profile.Shp_InsertPoint(j + 1, float(at.x()), float(at.y()))) {
        PointDragging = 1;
        m_profile.setCurrentPoint(j + 1);
        takePressPoint();
        outcome.showPoint = true;
    }
    return outcome;
}

EditingOutcome SectionMouseEditing::move(QPointF at)
{
    if (m_picks.picking())
        return handToPick(at, false);
    EditingOutcome outcome;
    outcome.cursor = cursor();
    if (PointDragging == 1) {
        // The position is not checked against the visible area here; release does that and can
        // still put the point back.
        const QPointF p = snapGrid ? m_view.snapToGrid(at) : at;
        m_profile.Shp_SetPoint(m_profile.currentPoint(), float(p.x()), float(p.y()));
        outcome.repaint = true;
        outcome.showPoint = true;
    }
    if (BandState > 0) {
        const QPointF start(BandStartX, BandStartY);
        const QPointF corner = ZoomPick != 0 ? SectionView::squareBandCorner(start, at) : at;
        // A press without real movement leaves BandState at 1, which releaseZoom takes as a click
        // rather than a band.
        if (corner != start) {
            BandX1 = BandStartX;
            BandY1 = BandStartY;
            BandX2 = float(corner.x());
            BandY2 = float(corner.y());
            BandState = 2;
        }
        outcome.repaint = true;
    }
    if (m_profile.selectState() == kSelectionDragged) {
        dragGroup(at);
        outcome.repaint = true;
    }
    return outcome;
}

void SectionMouseEditing::dragGroup(QPointF at)
{
    // A group always lands on the grid, so the pressed point ends on a grid
    // point and the others keep their offsets from it.
    const QPointF snapped = m_view.snapToGrid(at);
    // Copied before the loop, which moves this point too. The shift is the distance it still has
    // to go, so repeated moves do not add up: at x 0.3 with the pointer snapped to 0.4, dx is 0.1
    // and a member at 1.0 goes to 1.1.
    const ProfilePoint pressed = m_profile.point(m_profile.currentPoint());
    const float dx = float(snapped.x()) - pressed.x;
    const float dy = float(snapped.y()) - pressed.y;
    for (int i : m_profile.selectedIndexes()) {
        const ProfilePoint p = m_profile.point(i);
        m_profile.Shp_SetPoint(i, p.x + dx, p.y + dy);
    }
}

EditingOutcome SectionMouseEditing::release(QPointF at)
{
    if (ZoomPick != 0)
        return releaseZoom(at);
    EditingOutcome outcome;
    if (PointDragging == 1) {
        const int current = m_profile.currentPoint();
        // The pointer itself is tested, before snapping. Outside or on the border the drag is
        // refused with a message and the point goes back to its press position.
        if (m_view.isStrictlyInside(at.x(), at.y())) {
            const QPointF p = snapGrid ? m_view.snapToGrid(at) : at;
            m_profile.Shp_SetPoint(current, float(p.x()), float(p.y()));
        } else {
            outcome.message = QString::fromUtf8(kInvalidCoordinateText);
            // With snapping on, the press position is snapped as well, so a point that began off
            // the grid returns to a grid point and not to its exact old place.
            if (snapGrid) {
                PressPointX = SectionView::snap(PressPointX, m_view.gridStepX());
                PressPointY = SectionView::snap(PressPointY, m_view.gridStepY());
            }
            m_profile.Shp_SetPoint(current, PressPointX, PressPointY);
        }
        PointDragging = 0;
        outcome.repaint = true;
        outcome.showPoint = true;
        outcome.rotateArrangeEnabled = false;
    }
    if (BandState > 0) {
        const EditingOutcome band = releaseBand(at);
        outcome.repaint = true;
        outcome.rotateArrangeEnabled = band.rotateArrangeEnabled;
    }
    // Ends the group drag but keeps the group selected, so a further press on a member can drag it
    // again.
    if (m_profile.selectState() == kSelectionDragged)
        m_profile.setSelectState(kPointsSelected);
    // The rule looks at the profile as the release leaves it.
    outcome.closedProfile = m_profile.isClosed();
    return outcome;
}

// A reduce pick uses only the release position and ignores any band. Magnify works on the point
// after a click, or on the band as last drawn, whose corner move has made square.
EditingOutcome SectionMouseEditing::releaseZoom(QPointF at)
{
    ZoomOutcome zoom;
    if (ZoomPick == -1)
        zoom = m_view.reduceAt(at.x(), at.y());
    else if (BandState < 2)
        zoom = m_view.magnifyAt(at.x(), at.y());
    else
        zoom = m_view.magnifyBand(QPointF(BandStartX, BandStartY), QPointF(BandX2, BandY2));
    if (zoom.zoomed)
        m_view.Shp_SetScrollBars();
    // Must follow the choice above, which reads ZoomPick and BandState. The pick ends after one
    // use, even when the view did not zoom.
    cancelZoomPick();
    EditingOutcome outcome;
    outcome.repaint = true;
    outcome.viewChanged = zoom.zoomed;
    outcome.message = zoom.message;
    return outcome;
}

// Marks the points between the band's start and the release position, edges included, and unmarks
// the rest. The last one caught becomes current: catching 1, 2 and 4 makes 4 current and enables
// the rotate and arrange commands, which need at least two. Catching none leaves the current point
// as it was.
EditingOutcome SectionMouseEditing::releaseBand(QPointF at)
{
    BandState = 0;
    const double minX = std::min(double(BandStartX), at.x());
    const double maxX = std::max(double(BandStartX), at.x());
    const double minY = std::min(double(BandStartY), at.y());
    const double maxY = std::max(double(BandStartY), at.y());
    m_profile.setSelectState(kNoMultipleSelection);
    int caught = 0;
    for (int i = 0; i < m_profile.count(); ++i) {
        const ProfilePoint p = m_profile.point(i);
        const bool inside = minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY;
        m_profile.setSelected(i, inside);
        if (inside) {
            m_profile.setSelectState(kPointsSelected);
            m_profile.setCurrentPoint(i);
            ++caught;
        }
    }
    EditingOutcome outcome;
    outcome.rotateArrangeEnabled = caught >= 2;
    return outcome;
}

EditingOutcome SectionMouseEditing::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    EditingOutcome outcome;
    const int n = m_profile.count();
    // The code below reads the current point and clamps to 0..n - 1, which is no valid range when
    // n is 0.
    if (n == 0)
        return outcome;
    if (shiftHeld(modifiers)) {
        int current = m_profile.currentPoint();
        if (key == Qt::Key_Left || key == Qt::Key_Up)
            --current;
        else if (key == Qt::Key_Right || key == Qt::Key_Down)
            ++current;
        // Stepping stops at the ends and does not wrap: with 3 points, Shift+Right on index 2 asks
        // for 3 and stays at 2.
        m_profile.setCurrentPoint(std::clamp(current, 0, n - 1));
        takePressPoint();
        outcome.repaint = true;
        outcome.showPoint = true;
        return outcome;
    }
    if (key == Qt::Key_Space) {
        m_profile.Shp_ToggleSmooth();
        outcome.repaint = true;
        return outcome;
    }
    if (key == Qt::Key_Delete) {
        // Nothing is deleted here. The check yields either a refusal text or the request to ask
        // the user, whose consent leads to confirmDelete.
        const EditOutcome check = m_profile.checkDelete();
        outcome.message = check.message;
        outcome.deleteConfirmationWanted = check.done();
        outcome.showPoint = true;
        return outcome;
    }
    const float step = ctrlHeld(modifiers) ? kFineKeyStep : kKeyStep;
    const int current = m_profile.currentPoint();
    ProfilePoint p = m_profile.point(current);
    switch (key) {
    case Qt::Key_Left: p.x -= step; break;
    case Qt::Key_Right: p.x += step; break;
    case Qt::Key_Up: p.y += step; break;
    case Qt::Key_Down: p.y -= step; break;
    default: return outcome;
    }
    m_profile.Shp_SetPoint(current, p);
    outcome.repaint = true;
    outcome.showPoint = true;
    return outcome;
}

EditingOutcome SectionMouseEditing::confirmDelete()
{
    EditingOutcome outcome;
    // Checked again because the question came in between and deleteChecked relies on a passed
    // check; a refusal now changes nothing and gives no message.
    if (!m_profile.checkDelete().done())
        return outcome;
    m_profile.deleteChecked();
    outcome.repaint = true;
    outcome.showPoint = true;
    outcome.closedProfile = m_profile.isClosed();
    return outcome;
}

PointFieldTexts SectionMouseEditing::pointFields(int index) const
{
    // An index out of range, which includes any index in an empty profile, gives three empty
    // texts.
    if (index < 0 || index >= m_profile.count())
        return {};
    const ProfilePoint p = m_profile.point(index);
    return {QStringLiteral(" ") + QString::number(index + 1), FormatNumber(p.x, QStringLiteral("0.00")),
            FormatNumber(p.y, QStringLiteral("0.00"))};
}

EditingOutcome SectionMouseEditing::makeCurrent(int index)
{
    EditingOutcome outcome;
    if (m_profile.count() == 0)
        return outcome;
    m_profile.setCurrentPoint(std::clamp(index, 0, m_profile.count() - 1));
    takePressPoint();
    outcome.repaint = true;
    outcome.showPoint = true;
    return outcome;
}

EditingOutcome SectionMouseEditing::Shp_SetXYdata(float x, float y)
{
    EditingOutcome outcome;
    if (m_profile.count() == 0)
        return outcome;
    // The copy must precede the move, or Undo would hold the new position. The typed values are
    // used as they are, without snapping to the grid.
    m_profile.Shp_SaveUndo();
    m_profile.Shp_SetPoint(m_profile.currentPoint(), x, y);
    outcome.undoTaken = true;
    outcome.repaint = true;
    outcome.showPoint = true;
    return outcome;
}

} // namespace sora

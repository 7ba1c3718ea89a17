/*
 * Keeps the edited points in parallel arrays: working points, shared points, flags and selection
 * marks, which must be shifted, sized and counted together. Shp_KeepParameter copies the shared
 * arrays and Shp_LoadParameter fills the working ones from that copy, so both must run before
 * points are read or edited. Edits then read the working points, calculate in double precision and
 * store through Shp_SetPoint, which updates the shared array as well. The undo copy holds points
 * and flags but neither selection nor current point, and the insert and delete methods leave
 * taking it to their caller.
 */
#include "profiles/section_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sora {

namespace {

struct PointD {
    double x = 0;
    double y = 0;
};

PointD toDouble(ProfilePoint p) { return {double(p.x), double(p.y)}; }
// Results are rounded to single precision once, on storing, and not at each step of a calculation.
ProfilePoint toSingle(PointD p) { return {float(p.x), float(p.y)}; }

/// `p` reflected across the line through `origin` with unit direction (ux, uy):
/// the component along the line stays, the one across it changes sign.
PointD reflect(PointD p, PointD origin, double ux, double uy)
{
    // With origin (0, 0) and direction (1, 0), the point (3, 2) has along = 3 and becomes (2 * 3 -
    // 3, 0 - 2) = (3, -2).
    const double rx = p.x - origin.x;
    const double ry = p.y - origin.y;
    const double along = rx * ux + ry * uy;
    return {origin.x + 2 * along * ux - rx, origin.y + 2 * along * uy - ry};
}

/// The unit direction from a to b; false when they coincide.
bool unitDirection(PointD a, PointD b, double &ux, double &uy)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    // Just an exact zero length is rejected, which avoids the division by zero below; `ux` and
    // `uy` then keep the caller's values.
    if (length == 0)
        return false;
    ux = dx / length;
    uy = dy / length;
    return true;
}

} // namespace

SectionProfile::SectionProfile(ProfileArrays &arrays) : m_arrays(arrays) {}

bool SectionProfile::isSmooth(int i) const
{
    // An index outside the array answers false, and so does a flag with any value other than
    // kSmoothPoint.
    return i >= 0 && std::size_t(i) < m_arrays.g_ProfileFlags.size() && m_arrays.g_ProfileFlags[std::size_t(i)] == kSmoothPoint;
}

bool SectionProfile::isSelected(int i) const
{
    return i >= 0 && std::size_t(i) < PointSelected.size() && PointSelected[std::size_t(i)] == 1;
}

int SectionProfile::markedCount() const
{
    // A current point that is also selected counts once, because isMarked joins the two
    // conditions.
    int marked = 0;
    for (int i = 0; i < count(); ++i)
        marked += isMarked(i) ? 1 : 0;
    return marked;
}

int SectionProfile::selectedCount() const
{
    int selected = 0;
    for (int i = 0; i < count(); ++i)
        selected += isSelected(i) ? 1 : 0;
    return selected;
}

std::vector<int> SectionProfile::selectedIndexes() const
{
    std::vector<int> indexes;
    for (int i = 0; i < count(); ++i)
        if (isSelected(i))
            indexes.push_back(i);
    return indexes;
}

bool SectionProfile::isClosed() const
{
    // Exact comparison suits a profile closed by mirrorCopy, which writes the first point's own
    // coordinates at the end.
    if (count() < 2)
        return false;
    const ProfilePoint first = point(0);
    const ProfilePoint last = point(count() - 1);
    return first.x == last.x && first.y == last.y;
}

bool SectionProfile::Shp_CheckPoints() const
{
    // Comparing neighbours is enough: if no neighbouring pair differs, all the points are equal.
    // With fewer than two points there is no pair and the answer is false.
    for (int i = 0; i + 1 < count(); ++i)
        if (point(i).x != point(i + 1).x || point(i).y != point(i + 1).y)
            return true;
    return false;
}

void SectionProfile::setSelected(int i, bool selected)
{
    if (i >= 0 && std::size_t(i) < PointSelected.size())
        PointSelected[std::size_t(i)] = selected ? 1 : 0;
}

void SectionProfile::clearSelectionMarks() { std::fill(PointSelected.begin(), PointSelected.end(), 0); }

void SectionProfile::selectAll()
{
    // Marks exactly the entries in use. The spare entry behind them stays as it is, since a mark
    // there could pass to a point appended later.
    std::fill(PointSelected.begin(), PointSelected.begin() + count(), 1);
    SelectState = kPointsSelected;
}

void SectionProfile::selectNone()
{
    clearSelectionMarks();
    SelectState = kNoMultipleSelection;
}

void SectionProfile::sizeArrays(int newCount)
{
    // The working points and marks get one entry more than `newCount`. Each caller sets
    // g_ProfileCount itself afterwards, so the old count has to be read before this call if it is
    // still needed.
    m_arrays.resizeProfile(newCount);
    WorkPoints.resize(std::size_t(newCount) + 1);
    PointSelected.resize(std::size_t(newCount) + 1, 0);
}

void SectionProfile::Shp_SetPoint(int i, float x, float y)
{
    // The working point must be written first, because Shp_MirrorPoint copies from it.
    WorkPoints[std::size_t(i)] = {x, y};
    Shp_MirrorPoint(i);
}

void SectionProfile::Shp_MirrorPoint(int i) { m_arrays.g_ProfilePoints[std::size_t(i)] = WorkPoints[std::size_t(i)]; }

bool SectionProfile::Shp_InsertPoint(int index, float x, float y)
{
    const int oldCount = count();
    // An index equal to the count is allowed and appends.
    if (oldCount >= kMaxProfilePoints || index < 0 || index > oldCount)
        return false;
    // The arrays must grow before the shift, which writes to entry oldCount.
    sizeArrays(oldCount + 1);
    const auto at = std::size_t(index);
    const auto end = std::size_t(oldCount);
    // Shift entries index .. oldCount-1 up by one in all four arrays; the
    // selection mark at `index` stays where it was (the caller sets it).
    std::copy_backward(WorkPoints.begin() + at, WorkPoints.begin() + end, WorkPoints.begin() + end + 1);
    std::copy_backward(m_arrays.g_ProfilePoints.begin() + at, m_arrays.g_ProfilePoints.begin() + end,
                       m_arrays.g_ProfilePoints.begin() + end + 1);
    std::copy_backward(m_arrays.g_ProfileFlags.begin() + at, m_arrays.g_ProfileFlags.begin() + end,
                       m_arrays.g_ProfileFlags.begin() + end + 1);
    // Marks 0, 1, 0 with an insertion at 1 become 0, 1, 1, 0: the old mark moves up with its point
    // and also remains for the new one.
    std::copy_backward(PointSelected.begin() + at, PointSelected.begin() + end, PointSelected.begin() + end + 1);
    // CurrentPoint keeps its number here, so after an insertion at or before it, it refers to a
    // different point until the caller sets it.
    m_arrays.g_ProfileCount = oldCount + 1;
    m_arrays.g_ProfileFlags[at] = kCornerPoint;
    Shp_SetPoint(index, x, y);
    return true;
}

void SectionProfile::Shp_ToggleSmooth()
{
    if (CurrentPoint < 0 || CurrentPoint >= count())
        return;
    int &flag = m_arrays.g_ProfileFlags[std::size_t(CurrentPoint)];
    // Any nonzero flag counts as set and turns into a corner.
    flag = flag != 0 ? kCornerPoint : kSmoothPoint;
}

void SectionProfile::Shp_KeepParameter()
{
    KeptCount = m_arrays.g_ProfileCount;
    const auto n = std::size_t(KeptCount);
    // Reads the shared points, not the working ones, since the working points are still empty when
    // the editor opens. The spare entry is not kept.
    KeptProfilePoints.assign(m_arrays.g_ProfilePoints.begin(), m_arrays.g_ProfilePoints.begin() + std::ptrdiff_t(n));
    KeptProfileFlags.assign(m_arrays.g_ProfileFlags.begin(), m_arrays.g_ProfileFlags.begin() + std::ptrdiff_t(n));
    KeptWorkPoints = KeptProfilePoints;
}

void SectionProfile::Shp_LoadParameter()
{
    // Assigning instead of resizing wipes all earlier contents, the spare entry included, before
    // the kept values are copied in.
    m_arrays.g_ProfilePoints.assign(std::size_t(KeptCount) + 1, ProfilePoint{});
    m_arrays.g_ProfileFlags.assign(std::size_t(KeptCount) + 1, 0);
    WorkPoints.assign(std::size_t(KeptCount) + 1, ProfilePoint{});
    PointSelected.assign(std::size_t(KeptCount) + 1, 0);
    SelectState = kNoMultipleSelection;
    std::copy(KeptProfilePoints.begin(), KeptProfilePoints.end(), m_arrays.g_ProfilePoints.begin());
    std::copy(KeptProfileFlags.begin(), KeptProfileFlags.end(), m_arrays.g_ProfileFlags.begin());
    std::copy(KeptWorkPoints.begin(), KeptWorkPoints.end(), WorkPoints.begin());
    m_arrays.g_ProfileCount = KeptCount;
    CurrentPoint = 0;
    // The undo copy itself remains stored; clearing this flag is what stops undo() from bringing
    // back a state from before the reload.
    m_undoAvailable = false;
}

void SectionProfile::Shp_SaveUndo()
{
    // There is one copy, so each save replaces the previous one.
    m_undoAvailable = true;
    UndoCount = count();
    UndoPoints.assign(WorkPoints.begin(), WorkPoints.begin() + UndoCount);
    UndoFlags.assign(m_arrays.g_ProfileFlags.begin(), m_arrays.g_ProfileFlags.begin() + UndoCount);
}

void SectionProfile::Shp_RestoreUndo()
{
    // The copy may be smaller than the profile (undo after a mirror copy) or
    // larger (undo after a delete): the arrays follow its count, so nothing
    // beyond it stays in use and the current point stays on a point.
    sizeArrays(UndoCount);
    // Entry UndoCount may still carry the mark of a point that has just gone, as when 5 points go
    // back to 3, and a later insertion at the end would take it over. Marks below the count stay
    // by index.
    std::fill(PointSelected.begin() + UndoCount, PointSelected.end(), 0);
    m_arrays.g_ProfileCount = UndoCount;
    for (int i = 0; i < UndoCount; ++i) {
        WorkPoints[std::size_t(i)] = UndoPoints[std::size_t(i)];
        Shp_MirrorPoint(i);
        m_arrays.g_ProfileFlags[std::size_t(i)] = UndoFlags[std::size_t(i)];
    }
    // The inner max keeps the upper bound from falling to -1 with an empty copy; std::clamp
    // requires bounds in order.
    CurrentPoint = std::clamp(CurrentPoint, 0, std::max(UndoCount - 1, 0));
}

EditOutcome SectionProfile::undo()
{
    if (!m_undoAvailable)
        return EditOutcome::nothingToDo();
    // Clearing the flag makes a second undo() answer NothingToDo until another copy is saved.
    m_undoAvailable = false;
    Shp_RestoreUndo();
    return EditOutcome::makeDone();
}

EditOutcome SectionProfile::Shp_Rotate(double degrees)
{
    // The copy is taken before the selection is checked, so Undo is available after NothingToDo as
    // well.
    Shp_SaveUndo();
    // The angle itself is rounded to single precision, so 90 degrees gives a cosine of about
    // -4.4e-8.
    const float phi = float(degrees * std::numbers::pi / 180.0);
    const std::vector<int> selected = selectedIndexes();
    if (selected.size() < 2)
        return EditOutcome::nothingToDo();
    const PointD first = toDouble(point(selected.front()));
    const PointD last = toDouble(point(selected.back()));
    // The centre is fixed before the loop because the loop moves the two points it comes from.
    // Turning (0, 0) and (2, 0) by 90 degrees about (1, 0) gives (1, -1) and (1, 1), apart from
    // rounding.
    const PointD centre{(first.x + last.x) / 2, (first.y + last.y) / 2};
    const double c = std::cos(double(phi));
    const double s = std::sin(double(phi));
    for (int i : selected) {
        const PointD p = toDouble(point(i));
        const double rx = p.x - centre.x;
        const double ry = p.y - centre.y;
        Shp_SetPoint(i, toSingle({centre.x + rx * c - ry * s, centre.y + rx * s + ry * c}));
    }
    return EditOutcome::makeDone();
}

EditOutcome SectionProfile::Shp_Flip()
{
    const std::vector<int> selected = selectedIndexes();
    if (selected.size() < 2)
        return EditOutcome::nothingToDo();
    const PointD first = toDouble(point(selected.front()));
    double ux = 0;
    double uy = 0;
    // Coinciding ends give no line to reflect across: the points stay.
    if (!unitDirection(first, toDouble(point(selected.back())), ux, uy))
        return EditOutcome::nothingToDo();
    // The two ends lie on the line and are skipped. Selected points (0, 0), (1, 1), (2, 0) turn
    // the middle one into (1, -1); with two selected the loop does nothing and the result is still
    // Done.
    for (std::size_t j = 1; j + 1 < selected.size(); ++j)
        Shp_SetPoint(selected[j], toSingle(reflect(toDouble(point(selected[j])), first, ux, uy)));
    return EditOutcome::makeDone();
}

EditOutcome SectionProfile::reverse()
{
    Shp_SaveUndo();
    return Shp_Flip();
}

EditOutcome SectionProfile::mirrorCopy()
{
    Shp_SaveUndo();
    const int n = count();
    if (n < 2)
        return EditOutcome::nothingToDo();
    // The last point lies on the line and is shared by both halves, so 3 points become 5 and not
    // 6.
    const int newCount = 2 * n - 1;
    if (newCount > kMaxProfilePoints)
        return EditOutcome::refusal(kMirrorCopyTooManyText);
    const PointD first = toDouble(point(0));
    double ux = 0;
    double uy = 0;
    if (!unitDirection(first, toDouble(point(n - 1)), ux, uy))
        return EditOutcome::nothingToDo();

    // The arrays grow once the tests above have passed, so a refusal leaves the profile as it was.
    sizeArrays(newCount);
    std::fill(PointSelected.begin() + n, PointSelected.end(), 0);
    m_arrays.g_ProfileCount = newCount;
    for (int k = 0; k <= n - 2; ++k) {
        // The copies run backwards from the new end: with n = 3, point 0 goes to 4 and point 1 to
        // 3. Sources stay below n - 1 and targets start at n, so no source is overwritten.
        const int target = 2 * n - 2 - k;
        // The first point lies on the line: its copy equals it exactly.
        const ProfilePoint image = k == 0 ? point(0) : toSingle(reflect(toDouble(point(k)), first, ux, uy));
        Shp_SetPoint(target, image);
        m_arrays.g_ProfileFlags[std::size_t(target)] = m_arrays.g_ProfileFlags[std::size_t(k)];
    }
    return EditOutcome::makeDone();
}

EditOutcome SectionProfile::checkDeleteSelected() const
{
    const int k = selectedCount();
    // This test comes before the one for an empty selection, so a profile of one point is refused
    // even with nothing selected. Of 5 points, 3 may go; selecting 4 is refused.
    if (count() - k < 2)
        return EditOutcome::refusal(kCannotDeletePointsText);
    if (k == 0)
        return EditOutcome::nothingToDo();
    return EditOutcome::makeDone();
}

void SectionProfile::Shp_DeleteSelected()
{
    const int n = count();
    // `m` is the next place to write and never passes `l`, so packing in place overwrites no entry
    // still to be read. With point 1 of 4 selected, 2 moves to 1, 3 moves to 2 and `m` ends at 3.
    int m = 0;
    for (int l = 0; l < n; ++l) {
        if (isSelected(l))
            continue;
        const auto from = std::size_t(l);
        const auto to = std::size_t(m);
        WorkPoints[to] = WorkPoints[from];
        m_arrays.g_ProfilePoints[to] = m_arrays.g_ProfilePoints[from];
        m_arrays.g_ProfileFlags[to] = m_arrays.g_ProfileFlags[from];
        PointSelected[to] = PointSelected[from];
        ++m;
    }
    // Kept points carry mark 0 already, so after this no mark is left. The arrays keep their
    // length; the count alone shrinks.
    std::fill(PointSelected.begin() + m, PointSelected.end(), 0);
    m_arrays.g_ProfileCount = m;
    SelectState = kNoMultipleSelection;
    // The precondition leaves at least two points, so m - 1 is a valid index.
    if (CurrentPoint >= m)
        CurrentPoint = m - 1;
}

EditOutcome SectionProfile::checkDeleteCurrent() const
{
    if (count() <= 2)
        return EditOutcome::refusal(kCannotDeletePointsText);
    return EditOutcome::makeDone();
}

void SectionProfile::Shp_DeleteCurrent()
{
    const int n = count();
    const int c = CurrentPoint;
    if (c < 0 || c >= n)
        return;
    for (int i = c; i + 1 < n; ++i) {
        const auto to = std::size_t(i);
        WorkPoints[to] = WorkPoints[to + 1];
        m_arrays.g_ProfilePoints[to] = m_arrays.g_ProfilePoints[to + 1];
        m_arrays.g_ProfileFlags[to] = m_arrays.g_ProfileFlags[to + 1];
        // The marks move with their points, so the picture drawn from the
        // state marks the same points as before.
        PointSelected[to] = PointSelected[to + 1];
    }
    // The old last entry is now out of use. A mark left in it would pass to a point that
    // Shp_InsertPoint later appends there.
    PointSelected[std::size_t(n - 1)] = 0;
    m_arrays.g_ProfileCount = n - 1;
    // For c = 0 the index stays 0, which the shift has already given to the former second point.
    if (c > 0)
        CurrentPoint = c - 1;
}

void SectionProfile::setSmoothing(bool smooth)
{
    // The copy has to be taken before the loop, while the flags still have their old values.
    // Clearing leaves any earlier copy in place.
    if (smooth)
        Shp_SaveUndo();
    for (int i = 0; i < count(); ++i)
        if (isMarked(i))
            m_arrays.g_ProfileFlags[std::size_t(i)] = smooth ? kSmoothPoint : kCornerPoint;
}

} // namespace sora

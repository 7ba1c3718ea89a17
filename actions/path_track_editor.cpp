/*
 * Edits one walk path held by the engine: a chain of keys whose times are running sums of
 * intervals, and path actions grouped in one row per part. choosePath loads both into m_keyTimes
 * and m_slots and has the engine save the path. Edits then go to the engine as they happen, and
 * cancelEdits brings the saved path back. A press or an arrow key places the cursor and looks up
 * the item under it, and drags and commands act on that item, on the marked range or on the
 * selected label row. Positions are content pixels, converted to and from times by m_grid, and a
 * negative position means none.
 */
#include "actions/path_track_editor.h"

#include "core/basics/call_hook.h"
#include "engine/qvi.h"
#include "views/auto_play_chooser.h" // TurnRoundPathName

#include <Qt>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace sora {

namespace {

/// One key of a walk path as the engine keeps it.
struct PathKey {
    // `interval` runs from this key to the next, so a key's own time is the sum of the intervals
    // before it and the last key's interval moves no key.
    ViewPose pose;
    double interval = 0;
};

bool readKey(int lead, int k, PathKey &key)
{
    ViewPose &p = key.pose;
    return Qvi_GetViewWithTime(lead, k, p.eye, p.direction, p.angle, p.tilt, p.distance, p.name, key.interval) == 0;
}

// Pose, name and interval are sent together, so a caller that changes only one of them reads the
// key first and sends the rest back unchanged.
bool writeKey(int lead, int k, PathKey &key)
{
    ViewPose &p = key.pose;
    return Qvi_SetViewWithTime(lead, k, p.eye, p.direction, p.angle, p.tilt, p.distance, p.name, key.interval) == 0;
}

/// The key `k` takes `pose` (its name and interval stay).
void writeKeyPose(int lead, int k, const ViewPose &pose)
{
    PathKey key;
    if (!readKey(lead, k, key))
        return;
    // The pose carries a name as well, and the name of key 0 is the path's name (see pathName).
    // Without this, pasting or setting a view on key 0 would rename the path.
    const QString name = key.pose.name;
    key.pose = pose;
    key.pose.name = name;
    writeKey(lead, k, key);
}

bool contains(const std::vector<int> &list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

} // namespace

PathTrackEditor::PathTrackEditor(PathTrackEditorHooks hooks) : m_hooks(std::move(hooks)) {}

// ---------------------------------------------------------------- the edited path

bool PathTrackEditor::choosePath(int lead, bool newPath)
{
    // A handle without a valid point count is refused before any state changes, so the path edited
    // so far stays chosen.
    if (Qvi_GetLeadPointNum(lead) < 0)
        return false;
    m_lead = lead;
    m_newPath = newPath;
    m_modified = newPath;
    // This is the state cancelEdits restores, so it has to be saved before the first edit reaches
    // the engine.
    Qvi_SavePath(lead);
    clearCursor();
    m_labelRow = -1;
    m_scrollX = 0;
    m_firstRow = 0;
    // Both loads read through m_lead, which is why it is set above.
    readKeyTimes();
    LoadPathActions();
    // The action tab edits the part of the first row until another row is chosen.
    m_part = m_rows.empty() ? -1 : m_rows.front();
    return true;
}

// Makes a path of two keys that both hold the current view, chooses it, and returns its handle, or
// -1 when the engine gives none.
int PathTrackEditor::createNewPath()
{
    const int lead = Qvi_CreateLead();
    if (lead < 0)
        return -1;
    ViewPose view;
    view.readFromEngine();
    // The keys end up at times 0 and 2.1; the 1.0 belongs to the last key and adds nothing to the
    // key times.
    for (double interval : {2.1, 1.0}) {
        PathKey key{view, interval};
        // The name read with the current view would otherwise become the path's name.
        key.pose.name.clear();
        writeKey(lead, Qvi_CreateView(lead), key);
    }
    choosePath(lead, true);
    return lead;
}

// Rebuilds m_keyTimes from the engine's intervals: 2.1, 1.5 and 1.0 give the times 0, 2.1 and 3.6.
// The list is empty for a path without keys and otherwise has one entry per key, starting at 0.
void PathTrackEditor::readKeyTimes()
{
    m_keyTimes.clear();
    const int n = Qvi_GetLeadPointNum(m_lead);
    if (n <= 0)
        return;
    m_keyTimes.reserve(size_t(n));
    m_keyTimes.push_back(0);
    PathKey key;
    for (int j = 0; j + 1 < n; ++j) {
        // An unreadable key counts as interval 0, so the list keeps its length and positions still
        // match key numbers.
        const double interval = readKey(m_lead, j, key) ? key.interval : 0;
        m_keyTimes.push_back(m_keyTimes.back() + interval);
    }
}

double PathTrackEditor::pathTime() const
{
    double total = 0;
    return Qvi_GetPathTime(m_lead, total) == 0 ? total : 0;
}

// Since times are sums, a new interval on key k moves every later key by the same amount. Callers
// that want the later keys to stay must correct the following interval too.
bool PathTrackEditor::writeKeyInterval(int k, double interval)
{
    PathKey key;
    if (!readKey(m_lead, k, key))
        return false;
    // A negative interval would put the next key before this one and break the time order that the
    // binary searches in HitTestTrack and keyMarks need.
    key.interval = std::max(0.0, interval);
    return writeKey(m_lead, k, key);
}

// ---------------------------------------------------------------- path actions

int PathTrackEditor::rowOfPart(int part) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), part);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

// Rows appear in the order in which the engine first names each part. Actions with a negative time
// are loaded too: they show no mark but keep their part's row alive.
void PathTrackEditor::LoadPathActions()
{
    m_rows.clear();
    m_origSlots.clear();
    const int n = Qvi_GetPathActionNum(m_lead);
    for (int a = 0; a < n; ++a) {
        int part = -1;
        double time = 0;
        if (Qvi_GetPathAction(m_lead, a, part, time) != 0 || part < 0)
            continue;
        int row = rowOfPart(part);
        if (row < 0) {
            row = int(m_rows.size());
            m_rows.push_back(part);
        }
        m_origSlots.push_back({time, row, part, a});
    }
    // Each part's slots in time order, in the places its slots hold.
    for (int part : m_rows) {
        // Only time and index move between the places a part already holds. With one part's slots
        // at positions 0 and 2 and times 5 and 3, position 0 gets 3 and position 2 gets 5, while
        // position 1, another part's, is untouched. Neighbours found by FindNextPartPathAction are
        // thereby neighbours in time.
        std::vector<size_t> places;
        std::vector<std::pair<double, int>> entries;
        for (size_t s = 0; s < m_origSlots.size(); ++s)
            if (m_origSlots[s].part == part) {
                places.push_back(s);
                entries.emplace_back(m_origSlots[s].time, m_origSlots[s].index);
            }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (size_t i = 0; i < places.size(); ++i) {
            m_origSlots[places[i]].time = entries[i].first;
            m_origSlots[places[i]].index = entries[i].second;
        }
    }
    m_slots = m_origSlots;
}

// Gives the nearest slot of the same part before (-1) or after (1) `slot`, or -1 at the end. Other
// steps are refused, as a step of 0 would never leave the loop.
int PathTrackEditor::FindNextPartPathAction(int slot, int step) const
{
    if (slot < 0 || slot >= int(m_slots.size()) || (step != 1 && step != -1))
        return -1;
    const int part = m_slots[size_t(slot)].part;
    for (int s = slot + step; s >= 0 && s < int(m_slots.size()); s += step)
        if (m_slots[size_t(s)].part == part)
            return s;
    return -1;
}

void PathTrackEditor::writeSlot(int s)
{
    const PathActionSlot &slot = m_slots[size_t(s)];
    if (slot.index >= 0)
        Qvi_SetPathAction(m_lead, slot.index, slot.part, slot.time);
}

// Gives a slot its engine action on first use, then writes it. If none can be created the index
// stays negative and writeSlot passes over the slot.
void PathTrackEditor::CommitPathAction(int s)
{
    if (s < 0 || s >= int(m_slots.size()))
        return;
    PathActionSlot &slot = m_slots[size_t(s)];
    if (slot.index < 0)
        slot.index = Qvi_CreatePathAction(m_lead);
    writeSlot(s);
}

// Appends a slot, making a row when the part has none, and returns the position where it ends up
// after sorting. A time of -1 sorts before the part's timed slots.
int PathTrackEditor::addSlot(double time, int part)
{
    int row = rowOfPart(part);
    if (row < 0) {
        row = int(m_rows.size());
        m_rows.push_back(part);
    }
    m_slots.push_back({time, row, part, -1});
    int s = int(m_slots.size()) - 1;
    // The engine index must be set before sorting, because the sort moves it along with the time.
    CommitPathAction(s);
    sortPartSlots(part, s);
    return s;
}

// Restores the time order within one part. `tracked` follows its slot through the swaps, so the
// caller still knows where the new slot is.
void PathTrackEditor::sortPartSlots(int part, int &tracked)
{
    // A slot appended at the end walks back over the later-timed slots of its part.
    for (int s = int(m_slots.size()) - 1; s >= 0; --s) {
        if (m_slots[size_t(s)].part != part)
            continue;
        const int before = FindNextPartPathAction(s, -1);
        // Equal times are left alone; swapping them would restart the loop without end.
        if (before < 0 || m_slots[size_t(before)].time <= m_slots[size_t(s)].time)
            continue;
        // Part and row are the same in both slots, so only time and index change places. With
        // times 1, 4 and an appended 2, one swap gives 1, 2, 4.
        std::swap(m_slots[size_t(s)].time, m_slots[size_t(before)].time);
        std::swap(m_slots[size_t(s)].index, m_slots[size_t(before)].index);
        if (tracked == s)
            tracked = before;
        else if (tracked == before)
            tracked = s;
        s = int(m_slots.size()); // start over: one appended slot needs few passes
    }
}

void PathTrackEditor::removeSlots(std::vector<int> chosen)
{
    // Going from the highest position down keeps the remaining positions valid after each erase,
    // and dropping duplicates keeps a second erase from hitting the slot that moved into the gap.
    std::sort(chosen.begin(), chosen.end(), std::greater<>());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    for (int s : chosen) {
        if (s < 0 || s >= int(m_slots.size()))
            continue;
        if (m_slots[size_t(s)].index >= 0)
            Qvi_DeletePathAction(m_lead, m_slots[size_t(s)].index);
        m_slots.erase(m_slots.begin() + s);
    }
    removeEmptyRows();
}

// Drops rows whose part has no slot left and renumbers the others. With rows for parts 7, 3 and 9,
// losing part 3 moves part 9 from row 2 to row 1, so the row stored in each slot has to be set
// again.
void PathTrackEditor::removeEmptyRows()
{
    std::vector<int> kept;
    for (int part : m_rows)
        if (std::any_of(m_slots.begin(), m_slots.end(), [part](const auto &s) { return s.part == part; }))
            kept.push_back(part);
    m_rows = std::move(kept);
    for (PathActionSlot &s : m_slots)
        s.row = rowOfPart(s.part);
}

// ---------------------------------------------------------------- grid

void PathTrackEditor::setCellSize(int cellWidth, int rowHeight)
{
    // The lower bounds matter: the cell width is the step of the loops in cursorCells and
    // actionBars, which would not end with 0, and the row height is a divisor in press and
    // pressLabel.
    m_grid.CellWidth = std::max(2, cellWidth);
    m_grid.RowHeight = std::max(1, rowHeight);
}

void PathTrackEditor::setFps(int fps)
{
    if (fps != 4 && fps != 10 && fps != 20)
        return;
    // m_grid already has the new rate when this runs, so the old position is turned into a time by
    // a copy with the old rate. A cursor 10 columns in at 10 fps stands at time 1 and moves to
    // column 20 at 20 fps. Negative positions mean none and pass through unchanged.
    const auto moved = [&](int x, int oldFps) {
        if (x < 0)
            return x;
        TimelineGrid old = m_grid;
        old.Fps = oldFps;
        return m_grid.xOfTime(old.timeOfX(x));
    };
    const int oldFps = m_grid.Fps;
    m_grid.Fps = fps;
    m_cursorX = moved(m_cursorX, oldFps);
    m_rangeStart = moved(m_rangeStart, oldFps);
    m_rangeEnd = moved(m_rangeEnd, oldFps);
    // Columns now cover a different span of time, so another item, or none, may lie under the
    // cursor.
    if (m_area >= 0)
        lookUpCursorItem();
}

int PathTrackEditor::keyX(int k) const
{
    if (k < 0 || k >= KeyCount())
        return -1;
    return m_grid.xOfTime(m_keyTimes[size_t(k)]);
}

// A slot without a time gives -1, and callers must skip it rather than treat it as a position.
int PathTrackEditor::slotX(int s) const
{
    if (s < 0 || s >= int(m_slots.size()) || m_slots[size_t(s)].time < 0)
        return -1;
    return m_grid.xOfTime(m_slots[size_t(s)].time);
}

// Finds the key or slot whose column holds the content position `x`, or -1. `row` matters only for
// path actions. When several keys share a column the first one is returned.
int PathTrackEditor::HitTestTrack(int area, int x, int row) const
{
    if (x < 0)
        return -1;
    if (area == KeyArea) {
        if (KeyCount() == 0)
            return -1;
        if (m_grid.onCell(x, 0))
            return 0;
        // Keys lie in time order: the first whose column starts at or after x's column.
        const int column = m_grid.columnStart(x);
        // Key 0 was tested above, so the search starts at the second entry; the check for an empty
        // list keeps that start valid.
        const auto it = std::lower_bound(m_keyTimes.begin() + 1, m_keyTimes.end(), column,
                                         [this](double t, int c) { return m_grid.xOfTime(t) < c; });
        if (it != m_keyTimes.end() && m_grid.onCell(x, m_grid.xOfTime(*it)))
            return int(it - m_keyTimes.begin());
        return -1;
    }
    // Slots are in time order only within their part, not across the list, so this is a plain
    // scan.
    if (area == PathActionArea)
        for (int s = 0; s < int(m_slots.size()); ++s)
            if (m_slots[size_t(s)].row == row && slotX(s) >= 0 && m_grid.onCell(x, slotX(s)))
                return s;
    return -1;
}

// Returns the items themselves, in ascending order, with both end columns included. Key 0 is left
// out because its time is fixed at 0. For path actions the range covers all rows, not just the
// cursor's.
std::vector<int> PathTrackEditor::CountSelectedKeys(int area, int first, int last) const
{
    std::vector<int> listed;
    if (area == KeyArea) {
        for (int k = 1; k < KeyCount(); ++k)
            if (keyX(k) >= first && keyX(k) <= last)
                listed.push_back(k);
    } else if (area == PathActionArea) {
        for (int s = 0; s < int(m_slots.size()); ++s)
            if (slotX(s) >= first && slotX(s) <= last)
                listed.push_back(s);
    }
    return listed;
}

// ---------------------------------------------------------------- cursor

void PathTrackEditor::clearCursor()
{
    m_area = -1;
    m_cursorX = -10;
    m_cursorRow = 0;
    m_rangeStart = m_rangeEnd = -10;
    m_selected.clear();
    m_curItem = -1;
    m_dragMode = false;
}

// Moves the cursor and drops any range, but leaves the item and menus as they were, so callers
// follow it with lookUpCursorItem.
void PathTrackEditor::placeCursor(int area, int contentX, int row)
{
    m_rangeStart = m_rangeEnd = -10;
    m_selected.clear();
    m_area = area;
    m_cursorX = contentX;
    m_cursorRow = area == PathActionArea ? row : 0;
}

// Sets the item under the cursor and, from it, which commands are offered. It looks at the single
// cursor column and not at a range.
void PathTrackEditor::lookUpCursorItem()
{
    m_curItem = HitTestTrack(m_area, m_cursorX, m_cursorRow);
    const bool found = m_curItem >= 0;
    // Key 0 can be viewed and copied but not cut, deleted or shifted, since the path starts there.
    const bool movable = found && (m_area == PathActionArea || m_curItem > 0);
    m_menus.ViewEditMenu = found;
    m_menus.CopyMenu = found;
    m_menus.AddMenu = !found;
    m_menus.CutMenu = m_menus.DeleteMenu = m_menus.ShiftMenu = movable;
    m_menus.PasteMenu = m_clip.pastePossible();
    // An empty cell still picks the part of its row; below the last row there is no part.
    if (m_area == PathActionArea)
        m_part = found ? m_slots[size_t(m_curItem)].part
                       : (m_cursorRow < PartRowCount() ? m_rows[size_t(m_cursorRow)] : -1);
}

void PathTrackEditor::showViewAtCursor()
{
    if (!m_sync || m_lead < 0 || m_cursorX < 0)
        return;
    ViewPose view;
    if (Qvi_GetViewByTime(m_lead, m_grid.timeOfX(m_cursorX), view.eye, view.direction, view.angle, view.tilt,
                          view.distance, view.name) != 0)
        return;
    // The view is handed over under its own fixed name instead of the name that came back with the
    // path's view.
    QString name = QStringLiteral("現在の視点");
    Qvi_SetView(0, 0, view.eye, view.direction, view.angle, view.tilt, view.distance, name);
    callHook(m_hooks.viewShown);
}

// ---------------------------------------------------------------- mouse and keys

void PathTrackEditor::press(int area, int windowX, int windowY, bool shift)
{
    if (area != KeyArea && area != PathActionArea)
        return;
    stop();
    m_dragMoved = false;
    // m_scrollX counts columns, not pixels. With 8-pixel cells, a scroll of 3 and a press at
    // window x 21, the column starts at 16 and the content position is 16 + 24 = 40.
    const int c = m_grid.columnStart(windowX) + m_scrollX * m_grid.CellWidth;
    const int row = area == PathActionArea ? m_firstRow + std::max(0, windowY) / m_grid.RowHeight : 0;
    m_labelRow = -1;
    // While a shift is armed, the click names its target and must not move the cursor, which still
    // marks the item to be shifted.
    if (m_shiftArmed) {
        shiftTarget(area, c);
        return;
    }
    if (m_lead < 0 || c < 0)
        return;
    // A Shift+click marks a range only in the picture that holds the cursor;
    // elsewhere it is a plain click.
    if (shift && area == m_area && m_cursorX >= 0 && c != m_cursorX) {
        // The cursor itself stays put, so a further Shift+click measures the new range from the
        // same column.
        m_rangeStart = std::min(m_cursorX, c);
        m_rangeEnd = std::max(m_cursorX, c);
        m_selected = CountSelectedKeys(m_area, m_rangeStart, m_rangeEnd);
        const bool any = !m_selected.empty();
        m_menus.AddMenu = m_menus.ViewEditMenu = false;
        m_menus.CopyMenu = m_menus.CutMenu = m_menus.DeleteMenu = m_menus.ShiftMenu = any;
        m_menus.PasteMenu = m_clip.pastePossible();
        m_dragMode = false;
        return;
    }
    readKeyTimes();
    const bool inside = area == m_area && row == m_cursorRow && hasRange() && c >= m_rangeStart && c <= m_rangeEnd;
    if (inside) {
        // A press inside the range takes hold of all its items and keeps the range. Keys move only
        // if the first one lies after time 0.
        if (!m_selected.empty() && (area == PathActionArea || m_keyTimes[size_t(m_selected.front())] > 0)) {
            m_dragMode = true;
            // The pressed column becomes the grip from which drag measures.
            m_cursorX = c;
        }
        return;
    }
    placeCursor(area, c, row);
    lookUpCursorItem();
    // Cut is offered for exactly the items that may move, so empty cells and key 0 start no drag.
    m_dragMode = m_menus.CutMenu;
    showViewAtCursor();
}

void PathTrackEditor::moveCursor(int key, int pictureWidth, int pictureHeight)
{
    if (m_cursorX < 0 || m_area < 0)
        return;
    const int w = m_grid.CellWidth, h = m_grid.RowHeight;
    int x = m_cursorX, row = m_cursorRow;
    switch (key) {
    case Qt::Key_Left:
        if (x > 0)
            x -= w;
        break;
    case Qt::Key_Right:
        // The cursor must stay within the visible columns: with a picture 80 wide and 8-pixel
        // cells, window x 64 may still step to 72, and 72 may not step further.
        if (x - m_scrollX * w < pictureWidth - w)
            x += w;
        break;
    case Qt::Key_Up:
        if (m_area == PathActionArea && row > m_firstRow)
            --row;
        break;
    case Qt::Key_Down:
        // The row below must fit completely. With 16-pixel rows in a height of 48, the second
        // visible row can move to the third (32 < 33), but the third stays (48 is not below 33).
        if (m_area == PathActionArea && (row - m_firstRow + 1) * h < pictureHeight - h + 1)
            ++row;
        break;
    default:
        return;
    }
    // A key press that cannot move the cursor leaves an existing range alone; a real move drops
    // it.
    if (x == m_cursorX && row == m_cursorRow)
        return;
    placeCursor(m_area, x, row);
    // What the commands act on is what lies under the moved cursor.
    lookUpCursorItem();
    m_dragMode = false;
    showViewAtCursor();
}

void PathTrackEditor::pressLabel(int windowY)
{
    stop();
    const int row = m_firstRow + std::max(0, windowY) / m_grid.RowHeight;
    // Copy, delete and paste turn to m_labelRow only when no track area is active, so the cursor
    // has to go first.
    clearCursor();
    m_labelRow = row;
    const bool onRow = row < PartRowCount();
    if (onRow) {
        m_part = m_rows[size_t(row)];
        callHook(m_hooks.loadPartAction, m_part);
    }
    m_menus.AddMenu = !onRow;
    m_menus.ViewEditMenu = m_menus.CutMenu = m_menus.DeleteMenu = m_menus.CopyMenu = onRow;
    m_menus.ShiftMenu = false;
    m_menus.PasteMenu = m_clip.pastePossible();
}

void PathTrackEditor::drag(int windowX, bool shift)
{
    if (!m_dragMode)
        return;
    const int c = m_grid.columnStart(windowX) + m_scrollX * m_grid.CellWidth;
    if (c == m_cursorX)
        return;
    // The distance is taken from the grip, which advances only by what the items really moved.
    // After hitting a limit, the pointer therefore has to come back to the grip's column before
    // they move the other way.
    const int d = c - m_cursorX;
    if (m_area == KeyArea)
        dragKeys(d, shift);
    else
        dragSlots(d, shift);
}

void PathTrackEditor::release(int windowX, bool shift)
{
    if (!m_dragMode)
        return;
    // Covers a release in a column for which no move event arrived.
    drag(windowX, shift);
    m_dragMode = false;
}

void PathTrackEditor::dragKeys(int d, bool shift)
{
    const int n = KeyCount();
    // `a` and `b` are the first and last key to move; with Shift everything up to the path's end
    // goes along.
    const int a = hasRange() ? (m_selected.empty() ? -1 : m_selected.front()) : m_curItem;
    const int b = shift ? n - 1 : (hasRange() ? m_selected.back() : m_curItem);
    if (a < 1 || b >= n)
        return;
    const int w = m_grid.CellWidth;
    // Never onto or past the key before; without Shift not onto or past the key after either.
    if (keyX(a) + d < keyX(a - 1) + w)
        d = keyX(a - 1) + w - keyX(a);
    else if (b + 1 < n && keyX(b) + d > keyX(b + 1) - w)
        d = keyX(b + 1) - w - keyX(b);
    if (shift)
        m_dragMoved = true;
    if (d != 0) {
        const double dt = m_grid.timeOfX(d);
        for (int k = a; k <= b; ++k)
            m_keyTimes[size_t(k)] += dt;
        // The gap after the last moved key is rewritten as well, so the keys behind it stay. For
        // times 0, 2, 5 with the middle key moved to 3, the intervals become 3 and 2 and the last
        // key remains at 5.
        for (int k = a; k <= std::min(b + 1, n - 1); ++k)
            writeKeyInterval(k - 1, m_keyTimes[size_t(k)] - m_keyTimes[size_t(k - 1)]);
        readKeyTimes();
        m_modified = true;
    }
    m_cursorX += d;
    if (hasRange()) {
        m_rangeStart += d;
        m_rangeEnd += d;
    }
}

// Lists the slots a drag moves: the range's or the one under the cursor, and with Shift also the
// later slots of the same parts. A lone -1 means there is none.
std::vector<int> PathTrackEditor::movingSlots(bool shift) const
{
    std::vector<int> moving = hasRange() ? m_selected : std::vector<int>{m_curItem};
    if (shift) {
        // Every later slot of a moving slot's part rides along.
        std::vector<int> all = moving;
        for (int s : moving)
            for (int q = FindNextPartPathAction(s, 1); q >= 0; q = FindNextPartPathAction(q, 1))
                if (!contains(all, q))
                    all.push_back(q);
        moving = std::move(all);
    }
    return moving;
}

void PathTrackEditor::dragSlots(int d, bool shift)
{
    const std::vector<int> moving = movingSlots(shift);
    if (moving.empty() || moving.front() < 0)
        return;
    const int w = m_grid.CellWidth;
    // Limits: time 0, and one column from each slot of the same part that stays.
    int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // All slots move by one common distance, so the tightest limit counts. For a slot at 40 with
    // staying neighbours at 16 and 80 and 8-pixel cells, the distance may run from -16 to 32.
    // Moving slots are no limit to each other, and timeless ones are passed over.
    for (int s : moving) {
        const int x = slotX(s);
        if (x < 0)
            continue;
        low = std::max(low, -x);
        for (int p = FindNextPartPathAction(s, -1); p >= 0; p = FindNextPartPathAction(p, -1))
            if (!contains(moving, p) && slotX(p) >= 0) {
                low = std::max(low, slotX(p) + w - x);
                break;
            }
        for (int q = FindNextPartPathAction(s, 1); q >= 0; q = FindNextPartPathAction(q, 1))
            if (!contains(moving, q) && slotX(q) >= 0) {
                high = std::min(high, slotX(q) - w - x);
                break;
            }
    }
    // Neighbours can leave no room at all; the move is then dropped, because std::clamp requires
    // low not to exceed high.
    d = low > high ? 0 : std::clamp(d, low, high);
    if (shift)
        m_dragMoved = true;
    if (d != 0) {
        for (int s : moving) {
            if (slotX(s) < 0)
                continue;
            // A slot lands at the start of its new column.
            m_slots[size_t(s)].time = m_grid.timeOfX(slotX(s) + d);
            writeSlot(s);
        }
        m_modified = true;
    }
    m_cursorX += d;
    if (hasRange()) {
        m_rangeStart += d;
        m_rangeEnd += d;
    }
}

void PathTrackEditor::ShiftMenu_Click()
{
    stop();
    m_shiftArmed = true;
    callHook(m_hooks.setStatusText, QStringLiteral("シフトする先をマウスクリックしてください"));
}

void PathTrackEditor::shiftTarget(int area, int c)
{
    // The target is a column of the picture that holds the item.
    if (area != m_area)
        return;
    // The first item of the range, or the one under the cursor, decides the shift; the later ones
    // follow it.
    const int k = hasRange() ? (m_selected.empty() ? -1 : m_selected.front()) : m_curItem;
    const double tc = m_grid.timeOfX(c);
    const auto refuse = [this] {
        callHook(m_hooks.setStatusText, QStringLiteral("１つ前のキーよりも左にはシフトできません"));
    };
    if (area == KeyArea && k >= 1 && k < KeyCount()) {
        // The start of the range is what lands on the clicked column. If the range starts at time
        // 1 and its first key is at 1.5, a click at time 4 puts that key at 4.5.
        const double offset = hasRange() ? m_keyTimes[size_t(k)] - m_grid.timeOfX(m_rangeStart) : 0;
        const double target = tc + offset;
        if (m_grid.xOfTime(target) <= keyX(k - 1))
            return refuse();
        // One interval is enough: the later keys' times are sums that include it, so they all move
        // along.
        writeKeyInterval(k - 1, target - m_keyTimes[size_t(k - 1)]);
        readKeyTimes();
        m_modified = true;
    } else if (area == PathActionArea && k >= 0 && k < int(m_slots.size()) && m_slots[size_t(k)].time >= 0) {
        const double offset = hasRange() ? m_slots[size_t(k)].time - m_grid.timeOfX(m_rangeStart) : 0;
        const double target = std::max(0.0, tc + offset);
        const int p = FindNextPartPathAction(k, -1);
        if (p >= 0 && slotX(p) >= 0 && m_grid.xOfTime(target) <= slotX(p))
            return refuse();
        // Slots store their own times, unlike keys, so each later slot of the part must be moved
        // itself. Slots at 2 and 5 with a target of 3 go to 3 and 6.
        const double e = target - m_slots[size_t(k)].time;
        for (int s = k; s >= 0; s = FindNextPartPathAction(s, 1)) {
            m_slots[size_t(s)].time += e;
            writeSlot(s);
        }
        m_modified = true;
    }
    callHook(m_hooks.setStatusText, QString());
    if (!hasRange())
        m_cursorX = c;
    // A refused target returns before this line, so the shift stays armed and another column can
    // be clicked.
    m_shiftArmed = false;
    lookUpCursorItem();
}

// ---------------------------------------------------------------- commands

void PathTrackEditor::AddMenu_Click()
{
    stop();
    if (m_lead < 0)
        return;
    if (m_cursorX >= 0 && m_area == KeyArea) {
        if (HitTestTrack(KeyArea, m_cursorX, 0) >= 0)
            return; // a column holds one key
        Qvi_InsertViewByTime(m_lead, m_grid.timeOfX(m_cursorX));
        m_modified = true;
        readKeyTimes();
        lookUpCursorItem();
        return;
    }
    if (m_cursorX >= 0 && m_area == PathActionArea) {
        const bool newRow = m_cursorRow >= PartRowCount();
        // Below the last row the user is asked for a part; a negative answer, or no hook to ask
        // with, adds nothing.
        const int part = newRow ? (m_hooks.choosePart ? m_hooks.choosePart() : -1) : m_rows[size_t(m_cursorRow)];
        if (part < 0)
            return;
        // Looked up before adding, because afterwards the part has a row in any case and a new one
        // could not be told apart.
        const int row = rowOfPart(part);
        // The part is compared, not the row: a part chosen below the rows may already have a row
        // of its own with a slot in this column.
        for (int s = 0; s < int(m_slots.size()); ++s)
            if (m_slots[size_t(s)].part == part && slotX(s) == m_cursorX)
                return; // that part already acts in this column
        addSlot(m_grid.timeOfX(m_cursorX), part);
        m_modified = true;
        m_part = part;
        // A new row: the cursor follows the part to its row.
        m_cursorRow = rowOfPart(part);
        if (row < 0)
            callHook(m_hooks.loadPartAction, part);
        lookUpCursorItem();
        return;
    }
    if (m_labelRow >= 0) {
        const int part = m_hooks.choosePart ? m_hooks.choosePart() : -1;
        if (part < 0)
            return;
        if (rowOfPart(part) < 0) {
            // The row is held in the engine by a path action without a time.
            addSlot(-1, part);
            m_modified = true;
            callHook(m_hooks.loadPartAction, part);
        }
        m_part = part;
        m_labelRow = rowOfPart(part);
        m_menus.AddMenu = false;
        m_menus.ViewEditMenu = m_menus.CutMenu = m_menus.DeleteMenu = m_menus.CopyMenu = true;
        m_menus.ShiftMenu = false;
    }
}

void PathTrackEditor::copySelection()
{
    if (m_area == KeyArea) {
        const std::vector<int> keys = hasRange() ? m_selected : std::vector<int>{m_curItem};
        if (keys.empty() || keys.front() < 0 || keys.front() >= KeyCount())
            return;
        auto &kind = m_clip.pathKeys;
        kind.entries.clear();
        kind.times.clear();
        for (int k : keys) {
            PathKey key;
            readKey(m_lead, k, key);
            kind.entries.push_back(key.pose);
            // Times are kept relative to the range's first column so that they can be pasted
            // elsewhere. From a range starting at 2, keys at 2.5 and 4 are stored as 0.5 and 2; a
            // single key is stored as 0.
            kind.times.push_back(hasRange() ? m_keyTimes[size_t(k)] - m_grid.timeOfX(m_rangeStart) : 0);
        }
        kind.Count = hasRange() ? int(keys.size()) : 0;
    } else if (m_area == PathActionArea) {
        const std::vector<int> chosen = hasRange() ? m_selected : std::vector<int>{m_curItem};
        if (chosen.empty() || chosen.front() < 0 || chosen.front() >= int(m_slots.size()))
            return;
        auto &kind = m_clip.pathActions;
        kind.entries.clear();
        kind.times.clear();
        for (int s : chosen) {
            kind.entries.push_back(m_slots[size_t(s)].part);
            // Times from the range's first column, as the key row's.
            kind.times.push_back(hasRange() ? m_slots[size_t(s)].time - m_grid.timeOfX(m_rangeStart) : 0);
        }
        kind.Count = hasRange() ? int(chosen.size()) : 0;
    } else if (m_labelRow >= 0 && m_labelRow < PartRowCount()) {
        auto &kind = m_clip.pathActions;
        kind.entries.clear();
        kind.times.clear();
        const int part = m_rows[size_t(m_labelRow)];
        // A label row is copied with its times as they are, since pasting without a cursor adds
        // them to 0. Slots without a time are left out.
        for (const PathActionSlot &s : m_slots)
            if (s.part == part && s.time >= 0) {
                kind.entries.push_back(part);
                kind.times.push_back(s.time);
            }
        kind.Count = kind.entries.empty() ? -1 : int(kind.entries.size());
    }
    m_menus.PasteMenu = m_clip.pastePossible();
}

// `keys` must not contain key 0: the times that stay are turned into intervals counted from the
// first one, which has to be 0.
void PathTrackEditor::removeKeys(std::vector<int> keys)
{
    // The other keys keep their times.
    std::vector<double> times;
    for (int k = 0; k < KeyCount(); ++k)
        if (!contains(keys, k))
            times.push_back(m_keyTimes[size_t(k)]);
    // Deleting from the highest key down keeps the numbers of the keys still to be deleted valid.
    std::sort(keys.begin(), keys.end(), std::greater<>());
    for (int k : keys)
        Qvi_DeleteView(m_lead, k);
    // Keys at 0, 1, 3 and 6 that lose the second one get the intervals 3 and 3, so the others
    // still stand at 0, 3 and 6.
    for (size_t j = 0; j + 1 < times.size(); ++j)
        writeKeyInterval(int(j), times[j + 1] - times[j]);
    readKeyTimes();
}

// Lists the keys that fall in the same column as a key before them at the current rate; the first
// key of a column is kept. Columns at 0, 0, 8, 8 and 16 give keys 1 and 3.
std::vector<int> PathTrackEditor::overlappedKeys() const
{
    std::vector<int> extra;
    int kept = KeyCount() > 0 ? keyX(0) : -1;
    for (int k = 1; k < KeyCount(); ++k) {
        const int x = keyX(k);
        if (x == kept)
            extra.push_back(k);
        else
            kept = x;
    }
    return extra;
}

// Returns true when no keys overlap or the overlapping ones were deleted, and false when the user
// declined, with the path unchanged.
bool PathTrackEditor::CheckOverlappedKeys()
{
    std::vector<int> extra = overlappedKeys();
    if (extra.empty())
        return true;
    if (!askHook(m_hooks.askOkCancel, false, QStringLiteral("削除確認"),
                 QStringLiteral("キーが重なって表示されています。重なったキーを削除しますか？")))
        return false;
    removeKeys(std::move(extra));
    m_modified = true;
    // Key numbers have changed, so the old selection would point at other keys.
    m_rangeStart = m_rangeEnd = -10;
    m_selected.clear();
    if (m_area >= 0)
        lookUpCursorItem();
    return true;
}

bool PathTrackEditor::FPSMenu_Click(int fps)
{
    if (fps != 4 && fps != 10 && fps != 20)
        return false;
    stop();
    const int old = m_grid.Fps;
    // The overlap has to be judged at the new rate: keys at 1.0 and 1.1 are two columns apart at
    // 20 fps but less than half a column at 4. The old rate is put back afterwards because setFps
    // needs it to carry the cursor and range over.
    m_grid.Fps = fps;
    const bool kept = CheckOverlappedKeys();
    m_grid.Fps = old;
    if (!kept)
        return false;
    setFps(fps);
    return true;
}

void PathTrackEditor::deletePath()
{
    stop();
    if (m_lead < 0)
        return;
    Qvi_DeleteLead(m_lead);
    // Without a handle the commands do nothing, so the lists, cursor and menus are emptied with
    // it.
    m_lead = -1;
    m_newPath = false;
    m_modified = false;
    m_keyTimes.clear();
    m_rows.clear();
    m_slots.clear();
    m_origSlots.clear();
    m_labelRow = -1;
    clearCursor();
    m_menus = PathMenuState{};
}

void PathTrackEditor::deleteSelection()
{
    if (m_area == KeyArea) {
        // A walk path keeps at least two keys: one key at the cursor is not
        // deleted from a path of two.
        if (!hasRange() && KeyCount() <= 2)
            return;
        std::vector<int> keys = hasRange() ? m_selected : std::vector<int>{m_curItem};
        // Key 0 anchors the times and is never deleted.
        std::erase_if(keys, [this](int k) { return k < 1 || k >= KeyCount(); });
        if (keys.empty())
            return;
        removeKeys(std::move(keys));
    } else if (m_area == PathActionArea) {
        std::vector<int> chosen = hasRange() ? m_selected : std::vector<int>{m_curItem};
        std::erase_if(chosen, [this](int s) { return s < 0 || s >= int(m_slots.size()); });
        if (chosen.empty())
            return;
        removeSlots(chosen);
    } else if (m_labelRow >= 0 && m_labelRow < PartRowCount()) {
        const int part = m_rows[size_t(m_labelRow)];
        // The part's timeless slots are included; a single one left behind would keep the row.
        std::vector<int> chosen;
        for (int s = 0; s < int(m_slots.size()); ++s)
            if (m_slots[size_t(s)].part == part)
                chosen.push_back(s);
        removeSlots(chosen);
    } else {
        return;
    }
    m_modified = true;
    if (m_area >= 0) {
        m_rangeStart = m_rangeEnd = -10;
        m_selected.clear();
        lookUpCursorItem();
    }
}

void PathTrackEditor::CopyMenu_Click()
{
    stop();
    copySelection();
}

void PathTrackEditor::CutMenu_Click()
{
    stop();
    // A key a path cannot lose is not taken into the copy buffer either.
    if (m_area == KeyArea && !hasRange() && KeyCount() <= 2)
        return;
    copySelection();
    deleteSelection();
}

void PathTrackEditor::DeleteMenu_Click()
{
    stop();
    deleteSelection();
}

void PathTrackEditor::PasteMenu_Click()
{
    stop();
    if (m_lead < 0)
        return;
    // With a cursor the copied times count from its column; with only a label row selected they
    // count from 0.
    const double base = m_cursorX >= 0 ? m_grid.timeOfX(m_cursorX) : 0;
    if (m_area == KeyArea && !m_clip.pathKeys.isEmpty()) {
        const auto &kind = m_clip.pathKeys;
        for (size_t i = 0; i < kind.entries.size(); ++i) {
            const double t = base + kind.times[i];
            // A column that already has a key gets the copied pose on that key instead of a second
            // key.
            int k = HitTestTrack(KeyArea, m_grid.xOfTime(t), 0);
            if (k < 0)
                k = Qvi_InsertViewByTime(m_lead, t);
            if (k >= 0)
                writeKeyPose(m_lead, k, kind.entries[i]);
            // An insertion renumbers later keys, and the next entry's hit test reads m_keyTimes.
            readKeyTimes();
        }
        m_modified = true;
    } else if (m_area != KeyArea && !m_clip.pathActions.isEmpty()) {
        // The row under the time cursor, or the selected label's row (its
        // entries then at their own times); neither: nothing to paste into.
        const bool atCursor = m_area == PathActionArea && m_cursorX >= 0;
        if (!atCursor && m_labelRow < 0)
            return;
        const int row = atCursor ? m_cursorRow : m_labelRow;
        // A part's row takes every entry for that part; below the rows each
        // entry keeps its own part and goes to its row, made when it has none.
        const int rowPart = row >= 0 && row < PartRowCount() ? m_rows[size_t(row)] : -1;
        const auto &kind = m_clip.pathActions;
        // The part whose row is followed after pasting. Whether it needs a new row must be known
        // before the slots are added.
        const int first = rowPart >= 0 ? rowPart : kind.entries.front();
        const bool newRow = rowOfPart(first) < 0;
        for (size_t i = 0; i < kind.entries.size(); ++i) {
            const int part = rowPart >= 0 ? rowPart : kind.entries[i];
            const double t = std::max(0.0, base + kind.times[i]);
            const int x = m_grid.xOfTime(t);
            bool taken = false;
            // Checked again for each entry, as earlier ones may just have filled the column; with
            // a row as target, entries of different parts can meet there.
            for (int s = 0; s < int(m_slots.size()); ++s)
                taken = taken || (m_slots[size_t(s)].part == part && slotX(s) == x);
            QString name;
            if (!taken && Qvi_GetPartsName(part, name) == 0) // the part still exists
                addSlot(t, part);
        }
        m_modified = true;
        // Entries can be passed over, so the first part may still have no row.
        if (rowOfPart(first) >= 0) {
            m_part = first;
            // Pasted below the rows: the cursor follows the first part to its row.
            if (atCursor && rowPart < 0)
                m_cursorRow = rowOfPart(first);
            // A new row's part gets an action to edit, as a row added by hand does.
            if (newRow)
                callHook(m_hooks.loadPartAction, first);
        }
    } else {
        return;
    }
    if (m_area >= 0)
        lookUpCursorItem();
}

void PathTrackEditor::SetViewParamater()
{
    if (m_area != KeyArea || m_cursorX < 0)
        return;
    // Add is offered when nothing lies under the cursor, so a key is made there first and then
    // receives the current view.
    if (m_menus.AddMenu)
        AddMenu_Click();
    if (m_lead < 0)
        return;
    const int k = HitTestTrack(KeyArea, m_cursorX, 0);
    if (k < 0)
        return;
    ViewPose view;
    view.readFromEngine();
    writeKeyPose(m_lead, k, view);
    m_modified = true;
}

// ---------------------------------------------------------------- cancel and names

void PathTrackEditor::cancelEdits()
{
    Qvi_StopAction(0);
    if (m_lead < 0)
        return;
    // A new path did not exist before editing, so cancelling removes it instead of restoring it.
    if (m_newPath)
        Qvi_DeleteLead(m_lead);
    else
        Qvi_RestorePath(m_lead); // keys and path actions as the path was chosen
    m_lead = -1;
    m_modified = false;
}

// Collects handle and name of the paths the engine lists, leaving out the one name that
// nameRefusal also forbids.
std::vector<std::pair<int, QString>> PathTrackEditor::listedPaths()
{
    std::vector<std::pair<int, QString>> paths;
    QString name;
    for (int h = Qvi_GetViewNameTop(2, name); h >= 0; h = Qvi_GetViewNameNext(2, name))
        if (name != TurnRoundPathName)
            paths.emplace_back(h, name);
    return paths;
}

// Returns the message to show, or an empty string when the name may be used. Surrounding spaces
// are ignored in the test.
QString PathTrackEditor::nameRefusal(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("軌跡の名前を入力してください。");
    if (name.trimmed() == TurnRoundPathName)
        return QStringLiteral("「%1」は軌跡の名前に使えません。").arg(TurnRoundPathName);
    return {};
}

// The path's name is stored in its first key, and a name that is already set is not written again.
void PathTrackEditor::setPathName(const QString &name)
{
    PathKey key;
    if (!readKey(m_lead, 0, key) || key.pose.name == name)
        return;
    key.pose.name = name;
    writeKey(m_lead, 0, key);
}

QString PathTrackEditor::pathName() const
{
    PathKey key;
    return readKey(m_lead, 0, key) ? key.pose.name : QString();
}

// ---------------------------------------------------------------- what the tracks show

std::vector<TrackCell> PathTrackEditor::cursorCells() const
{
    std::vector<TrackCell> cells;
    if (m_area < 0 || m_cursorX < 0)
        return cells;
    if (!hasRange()) {
        cells.push_back({m_cursorX, m_cursorRow});
        return cells;
    }
    // Both ends belong to the range: 16 to 32 with 8-pixel cells gives 16, 24 and 32.
    for (int x = m_rangeStart; x <= m_rangeEnd; x += m_grid.CellWidth)
        cells.push_back({x, m_cursorRow});
    return cells;
}

// Columns of the keys between `firstX` and `lastX`, both included, each listed once however many
// keys share it. The search relies on m_keyTimes being in ascending order.
std::vector<int> PathTrackEditor::keyMarks(int firstX, int lastX) const
{
    std::vector<int> xs;
    const auto begin = std::lower_bound(m_keyTimes.begin(), m_keyTimes.end(), firstX,
                                        [this](double t, int x) { return m_grid.xOfTime(t) < x; });
    for (auto it = begin; it != m_keyTimes.end(); ++it) {
        const int x = m_grid.xOfTime(*it);
        if (x > lastX)
            break;
        if (xs.empty() || xs.back() != x)
            xs.push_back(x);
    }
    return xs;
}

std::vector<TrackCell> PathTrackEditor::slotMarks() const
{
    std::vector<TrackCell> cells;
    cells.reserve(m_slots.size());
    for (int s = 0; s < int(m_slots.size()); ++s)
        if (slotX(s) >= 0)
            cells.push_back({slotX(s), m_slots[size_t(s)].row});
    return cells;
}

// How long the part's action runs: 0 when there is nothing to draw, -1 when it has no end. The
// time of the last action entry is doubled for type 2 and multiplied by the loops, so 1.5 with
// type 2 and 3 loops gives 9.
double PathTrackEditor::actionLength(int part)
{
    const int model = Qvi_GetPartsModelIndex(part);
    if (model < 0 || Qvi_CheckAction(model) == 1)
        return 0;
    const int n = Qvi_GetActionNum(model);
    float last = 0;
    Vector3 l, r, s;
    if (n <= 0 || Qvi_GetActionOffset(model, n - 1, last, l, r, s) != 0)
        return 0;
    int type = 1, loops = 1;
    Qvi_GetActionType(model, type, loops);
    if (loops == 0)
        return -1;
    return double(last) * (type == 2 ? 2 : 1) * std::max(1, loops);
}

std::vector<TrackCell> PathTrackEditor::actionBars(int lastX) const
{
    std::vector<TrackCell> cells;
    // Holds each part's length for this call, so the engine is asked once per part and not once
    // per slot.
    std::map<int, double> lengths;
    // Slots that fire within the bar of their part's slot before: they cut
    // that bar short and start none of their own.
    std::vector<int> withinBar;
    const int w = m_grid.CellWidth;
    for (int s = 0; s < int(m_slots.size()); ++s) {
        const int x = slotX(s);
        if (x < 0 || x > lastX || contains(withinBar, s))
            continue;
        const PathActionSlot &slot = m_slots[size_t(s)];
        auto it = lengths.find(slot.part);
        if (it == lengths.end())
            it = lengths.emplace(slot.part, actionLength(slot.part)).first;
        if (it->second == 0)
            continue;
        // Until clicked again: to the right edge.
        const bool endless = it->second < 0;
        // For a length of 1 at 10 fps and 8-pixel cells, a slot at 40 gets the end 40 + 80 = 120.
        int end = endless ? lastX : int(std::lround(double(x) + it->second * m_grid.Fps * w));
        // Only the next timed slot of the part can cut the bar. If it lies at 72 in that example,
        // the end becomes 71 and the bar covers 48, 56 and 64. That slot comes later in the list,
        // so it is noted in withinBar before the outer loop reaches it.
        for (int q = FindNextPartPathAction(s, 1); q >= 0; q = FindNextPartPathAction(q, 1))
            if (slotX(q) >= 0) {
                if (endless || slotX(q) <= end) {
                    end = slotX(q) - 1;
                    withinBar.push_back(q);
                }
                break;
            }
        end = std::min(end, lastX);
        // The bar starts one column after the slot, whose own column holds the mark.
        for (int cx = x + w; cx <= end; cx += w)
            cells.push_back({cx, slot.row});
    }
    return cells;
}

} // namespace sora

#pragma once
// The walk-path page of the schedule editor, without its widgets: the edited
// walk path (its keys live in the engine, their times are kept here as they
// were last read), the path actions of its parts (one row per part, a working
// list of slots and the snapshot read when the path was chosen), the time
// cursor, the selected range and the selected row label, the drags and the
// shift command, and the commands on keys and path actions (add, cut, copy,
// paste, delete). The window shows what this holds after each call.
//
// Every place that turns a time into a column goes through the timeline's
// FrameColumn: key marks, path-action marks, hit tests, ranges and move
// limits all agree on which column an item stands in.
//
// Areas: 0 the key row, 1 the path-action rows. Content x counts from time 0;
// rows count from 0 at the first part row (scrolling taken off).

#include "actions/action_timeline.h"
#include "actions/part_action_editor.h" // ScheduleCopyBuffer, ActionMenuState
#include "actions/schedule_editor_hooks.h"
#include "core/basics/call_hook.h"
#include "core/basics/view_pose.h"

#include <QString>

#include <functional>
#include <vector>

namespace sora {

inline constexpr int KeyArea = 0;
inline constexpr int PathActionArea = 1;

/// One path action of the working list (a slot): seconds from the path's
/// start (-1 for a row holder without a time), the part row, the part and
/// the engine's index (-1 while not yet made in the engine).
struct PathActionSlot {
    double time = 0;
    int row = 0;
    int part = -1;
    int index = -1;

    friend bool operator==(const PathActionSlot &, const PathActionSlot &) = default;
};

/// The Edit menu of the path page: the action page's items plus "編集".
struct PathMenuState : ActionMenuState {
    bool ViewEditMenu = false;
};

/// A cell of the tracks to mark: content column start and row (0 in the key row).
struct TrackCell {
    int x = 0;
    int row = 0;
    friend bool operator==(const TrackCell &, const TrackCell &) = default;
};

/// What the path page asks of the window and the program. Empty hooks do nothing.
struct PathTrackEditorHooks : ScheduleEditorHooks {
    using ScheduleEditorHooks::ScheduleEditorHooks;
    /// A running preview is stopped (the window's PreviewCmd_Click while playing).
    std::function<void()> stopPreview;
    /// The part chooser (PartsListForm without the root): the part, -1 cancelled.
    std::function<int()> choosePart;
    /// The action page is to edit `part` (LoadPartAction).
    std::function<void(int part)> loadPartAction;
    /// The current view was set from the path (the perspective pane and the
    /// viewpoint markers are to be redrawn).
    std::function<void()> viewShown;
    /// The editor hidden, `text` asked with OK and Cancel under `title`, the
    /// editor shown again: true for OK (unconnected: Cancel).
    std::function<bool(const QString &title, const QString &text)> askOkCancel;
};

class PathTrackEditor {
public:
    explicit PathTrackEditor(PathTrackEditorHooks hooks);

    // ------------------------------------------------------------ the edited path
    /// Makes `lead` the edited path: a snapshot for Cancel (Qvi_SavePath),
    /// its key times and its path actions (LoadPathActions); the cursor, the
    /// range and the label are cleared. False (nothing edited) for a bad handle.
    bool choosePath(int lead, bool newPath);
    /// createNewPath's path: a new path of two keys of the current view with
    /// time values 2.1 and 1.0, saved for Cancel; new and modified. Its handle, -1 on failure.
    int createNewPath();
    int LeadHandle() const { return m_lead; }
    bool NewPath() const { return m_newPath; }
    bool Modified() const { return m_modified; }
    void setModified() { m_modified = true; }

    /// The times of keys 0 .. n - 1 as last read from the engine (key 0 at 0).
    const std::vector<double> &KeyTimes() const { return m_keyTimes; }
    int KeyCount() const { return int(m_keyTimes.size()); }
    /// Reads the key times again (after the engine's keys changed).
    void readKeyTimes();
    /// The path's total time (0 without a path).
    double pathTime() const;

    // ------------------------------------------------------------ path actions
    /// LoadPathActions: the engine's path actions into rows (one per part, in
    /// the order of first appearance; holders without a part left out), the
    /// snapshot and the working list, each part's slots in time order.
    void LoadPathActions();
    const std::vector<int> &PartRows() const { return m_rows; }
    int PartRowCount() const { return int(m_rows.size()); }
    const std::vector<PathActionSlot> &Slots() const { return m_slots; }
    const std::vector<PathActionSlot> &OriginalSlots() const { return m_origSlots; }
    /// FindNextPartPathAction: the nearest slot of the same part in direction step; -1 none.
    int FindNextPartPathAction(int slot, int step) const;
    /// Writes slot s to the engine (made there first when it has no index).
    void CommitPathAction(int slot);

    // ------------------------------------------------------------ grid and scrolling
    const TimelineGrid &grid() const { return m_grid; }
    void setCellSize(int cellWidth, int rowHeight);
    /// The frame rate (4, 10 or 20); the cursor keeps its time.
    void setFps(int fps);
    /// FPSMenu_Click: the frame rate `fps` (4, 10 or 20) after
    /// CheckOverlappedKeys at that rate; false (the rate unchanged) when the
    /// user keeps the keys that would share a column, or for another rate.
    bool FPSMenu_Click(int fps);
    /// CheckOverlappedKeys at the current rate: true when no two keys share
    /// a column; otherwise asks, and on OK deletes the later keys of each
    /// shared column (the others keep their times) and reads the times
    /// again; false when the user declines.
    bool CheckOverlappedKeys();
    /// The keys that share a column with an earlier key, in order.
    std::vector<int> overlappedKeys() const;
    int PathScrollX() const { return m_scrollX; }
    void setPathScrollX(int firstColumn) { m_scrollX = firstColumn < 0 ? 0 : firstColumn; }
    int PathScrollRow() const { return m_firstRow; } ///< first shown part row, 0-based
    void setPathScrollRow(int row) { m_firstRow = row < 0 ? 0 : row; }
    /// The content column start of key k; -1 for a bad index.
    int keyX(int k) const;
    /// The content column start of slot s; -1 for a bad index or a slot without a time.
    int slotX(int s) const;

    /// HitTestTrack: the key (area 0) or slot (area 1, in content row `row`) whose cell holds content x; -1 none.
    int HitTestTrack(int area, int x, int row) const;
    /// CountSelectedKeys: the items of area `area` whose columns lie from
    /// `first` to `last` (column starts) inclusive: keys above 0, or slots
    /// in list order (all rows).
    std::vector<int> CountSelectedKeys(int area, int first, int last) const;

    // ------------------------------------------------------------ mouse and keys (window pixels)
    /// RoutePicture_MouseDown in area `area` at window x, y.
    void press(int area, int windowX, int windowY, bool shift);
    void drag(int windowX, bool shift);
    void release(int windowX, bool shift);
    /// LabelPicture_MouseDown at window y.
    void pressLabel(int windowY);
    /// The arrow keys (Qt::Key_Left .. Qt::Key_Down): the cursor moves and
    /// what lies under it is looked up again, as after a click there.
    void moveCursor(int key, int pictureWidth, int pictureHeight);
    /// ShiftMenu_Click: the next click in the cursor's area is the target.
    void ShiftMenu_Click();

    // ------------------------------------------------------------ commands
    void AddMenu_Click();
    void CopyMenu_Click();
    void CutMenu_Click();
    void DeleteMenu_Click();
    void PasteMenu_Click();
    /// SetViewParamater: the key at the cursor (added first when Add is
    /// enabled) takes the current view. Only with the cursor in the key row.
    void SetViewParamater();

    // ------------------------------------------------------------ OK, cancel
    /// Cancel's path part: a new path deleted, an existing one back to its
    /// snapshot with its path actions as read.
    void cancelEdits();
    /// Delete all's path part: the path deleted from the engine (with its
    /// path actions); nothing is edited afterwards (LeadHandle -1).
    void deletePath();
    /// The walk-path names the lists offer (the tour's path left out), with their handles.
    static std::vector<std::pair<int, QString>> listedPaths();
    /// What a name typed for the path on OK is refused for; "" when it may be used.
    static QString nameRefusal(const QString &name);
    /// Gives the path its name (key 0's name).
    void setPathName(const QString &name);
    QString pathName() const;

    // ------------------------------------------------------------ state
    int PathCursorX() const { return m_cursorX; }
    int PathCursorArea() const { return m_area; }
    int PathCursorRow() const { return m_cursorRow; }
    int PathRangeStart() const { return m_rangeStart; }
    int PathRangeEnd() const { return m_rangeEnd; }
    bool hasRange() const { return m_rangeEnd >= 0; }
    int LabelCursorRow() const { return m_labelRow; }
    int CurrentItem() const { return m_curItem; }
    const std::vector<int> &SelectedKeys() const { return m_selected; }
    bool DragMode() const { return m_dragMode; }
    bool ShiftArmed() const { return m_shiftArmed; }
    int PartIndex() const { return m_part; }
    const PathMenuState &Menus() const { return m_menus; }
    const ScheduleCopyBuffer &copyBuffer() const { return m_clip; }
    void setSync(bool on) { m_sync = on; }
    void setPreviewing(bool on) { m_previewing = on; }

    /// The marked cells of the time cursor or the range (content x), in the cursor's area.
    std::vector<TrackCell> cursorCells() const;
    /// The key marks of the columns from `firstX` to `lastX` (content x), once a column.
    std::vector<int> keyMarks(int firstX, int lastX) const;
    /// The path-action marks (content x, row) and, after each, the columns
    /// the part's action bar covers up to `lastX`. A slot that fires within
    /// the bar of its part's slot before ends that bar and starts none.
    std::vector<TrackCell> slotMarks() const;
    std::vector<TrackCell> actionBars(int lastX) const;
    /// Seconds one part's action lasts on the bars (its last key's time,
    /// doubled for a round trip, times the repeats); 0 without an action,
    /// a negative value for "until clicked again".
    static double actionLength(int part);

private:
    void stop() { if (m_previewing) callHook(m_hooks.stopPreview); }
    void clearCursor();
    void placeCursor(int area, int contentX, int row);
    void lookUpCursorItem();
    void showViewAtCursor();
    bool writeKeyInterval(int key, double interval);
    void writeSlot(int s);
    int rowOfPart(int part) const;
    int addSlot(double time, int part);
    void sortPartSlots(int part, int &tracked);
    void removeSlots(std::vector<int> chosen);
    void removeEmptyRows();
    void dragKeys(int d, bool shift);
    void dragSlots(int d, bool shift);
    void shiftTarget(int area, int c);
    std::vector<int> movingSlots(bool shift) const;
    void copySelection();
    void deleteSelection();
    /// Deletes keys `keys` (above 0); the other keys keep their times.
    void removeKeys(std::vector<int> keys);

    PathTrackEditorHooks m_hooks;
    TimelineGrid m_grid;
    int m_lead = -1;
    bool m_newPath = false;
    bool m_modified = false;
    bool m_sync = true;
    bool m_previewing = false;
    std::vector<double> m_keyTimes;
    std::vector<int> m_rows;
    std::vector<PathActionSlot> m_slots;
    std::vector<PathActionSlot> m_origSlots;
    int m_scrollX = 0;
    int m_firstRow = 0;
    int m_cursorX = -10;
    int m_area = -1;
    int m_cursorRow = 0;
    int m_rangeStart = -10;
    int m_rangeEnd = -10;
    int m_labelRow = -1;
    int m_curItem = -1;
    std::vector<int> m_selected;
    bool m_dragMode = false;
    bool m_dragMoved = false;
    bool m_shiftArmed = false;
    int m_part = -1;
    PathMenuState m_menus;
    ScheduleCopyBuffer m_clip;
};

} // namespace sora

/*
 * Edits the keys of one part's action in a working copy, m_action, which LoadPartAction reads from
 * the engine and StorePartAction writes back. A press sets the time cursor or a range of columns
 * and decides which menu commands are allowed; the commands then act on the key or range found
 * there. m_loaded keeps the first state read of each loaded part, so that cancelEdits can go back
 * to it. The key at index 0 is the fixed start: it cannot be dragged, deleted or pasted over.
 * Cursor and range are content pixels, so the scroll offset is added to a window x first.
 */
#include "actions/part_action_editor.h"

#include "core/basics/call_hook.h"
#include "core/basics/message_presenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sora {

namespace {

bool sameVector(const Vector3 &a, const Vector3 &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool samePose(const OffsetTriple &a, const OffsetTriple &b)
{
    return sameVector(a.location, b.location) && sameVector(a.rotation, b.rotation) && sameVector(a.size, b.size);
}

// Works on its own copy of v because the engine call writes the turned vector back into its
// argument.
Vector3 turned(Vector3 v, float x, float y, float z)
{
    Vector3 angles{x, y, z};
    Qvi_GetRotatedVector(angles, v);
    return v;
}

} // namespace

QString ActionTypeText(int actionType)
{
    switch (actionType) {
    case ActionTypeReturn: return QStringLiteral("動作終了後、元に戻る");
    case ActionTypeRoundTrip: return QStringLiteral("往復動作");
    case ActionTypeStopAtEnd: return QStringLiteral("動作終了後、停止");
    default: return {};
    }
}

QString LoopItemText(int item)
{
    switch (item) {
    case 0: return QStringLiteral("１回");
    case 1: return QStringLiteral("回数指定");
    case 2: return QStringLiteral("再ｸﾘｯｸまで動作続行");
    default: return {};
    }
}

PartActionEditor::PartActionEditor(PartActionEditorHooks hooks, MessagePresenter &messages)
    : m_hooks(std::move(hooks)), m_messages(messages)
{
}

// ---------------------------------------------------------------- loading and storing

bool PartActionEditor::LoadPartAction(int part)
{
    // A failed load leaves the previously loaded part in place, because no member changes until
    // the part's name and model are settled.
    QString name;
    if (part < 0 || Qvi_GetPartsName(part, name) != 0)
        return false;
    int model = Qvi_GetPartsModelIndex(part);
    bool madeModel = false;
    if (model < 0) {
        model = Qvi_CreateModel();
        if (model < 0 || Qvi_AddModel(part, model) != 0)
            return false;
        madeModel = true;
    }
    int creation = 0;
    if (Qvi_CheckAction(model) == 1) {
        Qvi_CreateNewAction(model);
        // 0 means the action was already there, 1 that only the action was made here, 2 that the
        // model was made too. cancelEdits uses this to remove just what the load added.
        creation = madeModel ? 2 : 1;
    }

    PartActionData read;
    const int count = Qvi_GetActionNum(model);
    for (int i = 0; i < count; ++i) {
        ActionKey key;
        if (Qvi_GetActionOffset(model, i, key.time, key.pose.location, key.pose.rotation, key.pose.size) == 0)
            read.keys.push_back(key);
    }
    int type = 0, loops = 0;
    if (Qvi_GetActionType(model, type, loops) == 0) {
        read.actionType = type;
        read.loopCount = loops;
    }
    read.soundSwitch = std::max(0, Qvi_GetSoundSwitch(model));

    m_partIndex = part;
    m_actionModel = model;
    m_creationState = creation;
    // Only the first load of a part is recorded. On a later load the engine may already hold
    // stored edits, and cancelEdits would then put back those instead of the first state.
    if (std::none_of(m_loaded.begin(), m_loaded.end(), [part](const LoadedAction &a) { return a.part == part; }))
        m_loaded.push_back({part, model, creation, read});
    m_partLabel = QStringLiteral("(") + QString::number(part) + QStringLiteral(")") + name;
    // Moved only after m_loaded has taken its copy, and before RestoreOriginalAction, which fills
    // the working copy from m_original.
    m_original = std::move(read);
    clearRange();
    m_dragMode = 0;
    m_shiftArmed = false;
    RestoreOriginalAction();
    readBaseOffset();
    m_modified = false;
    return true;
}

void PartActionEditor::RestoreOriginalAction()
{
    m_action = m_original;
    clearRange();
    SelectActionKey(0);
}

namespace {

void writeAction(int model, const PartActionData &action)
{
    // An empty key list writes nothing, so after DeleteAll_Click a later store cannot touch the
    // removed action.
    if (model < 0 || action.keys.empty())
        return;
    Qvi_SetActionNum(model, int(action.keys.size()));
    for (int i = 0; i < int(action.keys.size()); ++i) {
        ActionKey k = action.keys[size_t(i)];
        Qvi_SetActionOffset(model, i, k.time, k.pose.location, k.pose.rotation, k.pose.size);
    }
    Qvi_SetActionType(model, action.actionType, action.loopCount);
    Qvi_SetSoundSwitch(model, action.soundSwitch);
}

} // namespace

void PartActionEditor::StorePartAction()
{
    if (m_partIndex < 0)
        return;
    writeAction(m_actionModel, m_action);
}

std::vector<int> PartActionEditor::loadedParts() const
{
    std::vector<int> parts;
    for (const LoadedAction &a : m_loaded)
        parts.push_back(a.part);
    return parts;
}

void PartActionEditor::readBaseOffset()
{
    if (m_partIndex >= 0)
        ReadObjectOffset(m_partIndex, -1, -1, m_base);
}

// ---------------------------------------------------------------- current key and fields

void PartActionEditor::SelectActionKey(int index)
{
    // The lower bound comes second, so an empty list gives 0, not -1. With 3 keys, the index 3
    // that FindKeyAtX gives past the last key becomes 2.
    index = std::min(index, KeyCount() - 1);
    index = std::max(index, 0);
    m_currentKey = index;
    m_fieldsEditable = index > 0;
}

ActionKeyFields PartActionEditor::KeyFields() const
{
    ActionKeyFields f;
    const bool onKey = m_currentKey >= 0 && m_currentKey < KeyCount();
    if (onKey)
        f.pose = m_action.keys[size_t(m_currentKey)].pose;
    f.editable = m_fieldsEditable && keyIsEditable(m_currentKey);
    f.soundChecked = m_action.soundSwitch != 0;
    f.typeAndLoopEnabled = KeyCount() > 1;
    f.actionTypeItem = std::clamp(m_action.actionType, 1, 3) - 1;
    f.loopComboFull = m_action.actionType != ActionTypeStopAtEnd;
    if (!f.loopComboFull || m_action.loopCount == 1) {
        f.loopItem = 0;
    } else if (m_action.loopCount == 0) {
        f.loopItem = 2;
    } else {
        f.loopItem = 1;
        f.loopNumber = m_action.loopCount;
        f.loopNumberEnabled = f.typeAndLoopEnabled;
    }
    return f;
}

// Commits the fields to the current key and stores the action even when nothing differed; only a
// real change sets m_modified. The loop number counts only while the loop count is above 1,
// because 0 and 1 are picked in the combo.
void PartActionEditor::ApplyKeyFields(const OffsetTriple &fields, int loopNumber)
{
    if (keyIsEditable(m_currentKey)) {
        OffsetTriple &pose = m_action.keys[size_t(m_currentKey)].pose;
        if (!samePose(pose, fields)) {
            pose = fields;
            m_modified = true;
        }
    }
    if (m_action.loopCount > 1) {
        const int loops = std::clamp(loopNumber, LoopNumberMinimum, LoopNumberMaximum);
        if (loops != m_action.loopCount) {
            m_action.loopCount = loops;
            m_modified = true;
        }
    }
    StorePartAction();
    if (m_sync)
        syncPartPose();
}

void PartActionEditor::ActionTypeCombo_Click(int listIndex)
{
    const int type = std::clamp(listIndex, 0, 2) + 1;
    const int loops = type == ActionTypeStopAtEnd ? 1 : m_action.loopCount;
    if (type != m_action.actionType || loops != m_action.loopCount)
        m_modified = true;
    m_action.actionType = type;
    m_action.loopCount = loops;
}

// Item 1 raises a count below LoopNumberMinimum to that minimum and keeps a larger one, so picking
// it again loses nothing.
void PartActionEditor::LoopCombo_Click(int item)
{
    int loops = m_action.loopCount;
    if (item == 0 || m_action.actionType == ActionTypeStopAtEnd)
        loops = 1;
    else if (item == 1)
        loops = std::max(loops, LoopNumberMinimum);
    else if (item == 2)
        loops = 0;
    if (loops != m_action.loopCount)
        m_modified = true;
    m_action.loopCount = loops;
}

void PartActionEditor::SoundMenu_Click()
{
    stopPreviewIfRunning();
    m_action.soundSwitch = m_action.soundSwitch != 0 ? 0 : 1;
    m_modified = true;
}

void PartActionEditor::UpdatePers()
{
    if (KeyCount() > 1)
        syncPartPose();
}

// Shows the part as it stands at the cursor's time: the engine works out the pose from the stored
// action, and the base offset turns it into a part offset. A failed lookup leaves the part where
// it is, though its action has been stopped by then.
void PartActionEditor::syncPartPose()
{
    // A field commit without a time cursor has no time to show: the part stays.
    if (m_actionCursorX < 0 || m_partIndex < 0 || m_actionModel < 0 || m_action.keys.empty())
        return;
    // The engine plays what is stored; the working copy may be ahead of it
    // (deleted or dragged keys), so it is stored first.
    StorePartAction();
    OffsetTriple pose;
    Qvi_StopAction(m_partIndex);
    if (Qvi_GetActionOffsetByTime(m_actionModel, m_grid.timeOfX(m_actionCursorX), pose.location, pose.rotation,
                                  pose.size) != 0)
        return;
    KeyToPartOffset(pose);
    Qvi_SetHandleSW(IsChildOfCurrentLevel(m_partIndex, m_currentLevel) ? 1 : 0);
    Qvi_SetPartsOffset(m_partIndex, pose.location, pose.rotation, pose.size);
    m_hooks.program().RefreshByChange(5);
}

// ---------------------------------------------------------------- offsets

void PartActionEditor::KeyToPartOffset(OffsetTriple &pose) const
{
    // The location is turned before the base location is added; the other way round would turn the
    // base location as well. Rotations add up axis by axis and sizes multiply.
    Qvi_GetRotatedVector(m_base.rotation, pose.location);
    pose.location = pose.location + m_base.location;
    pose.rotation = pose.rotation + m_base.rotation;
    for (int i = 0; i < 3; ++i)
        pose.size[i] *= m_base.size[i];
}

OffsetTriple PartActionEditor::ShowPartOffsetAsKey(const OffsetTriple &partOffset) const
{
    // The base turns about X first, then Y, then Z; undoing it turns back
    // about Z first, then Y, then X.
    const Vector3 &r = m_base.rotation;
    // The inverse of KeyToPartOffset: subtract first, then turn back. A base size of 2 and a part
    // size of 3 give a key size of 1.5; a base size of 0 cannot be divided by and gives 1.
    OffsetTriple key;
    key.location = partOffset.location - m_base.location;
    key.location = turned(key.location, 0, 0, -r.z);
    key.location = turned(key.location, 0, -r.y, 0);
    key.location = turned(key.location, -r.x, 0, 0);
    key.rotation = partOffset.rotation - m_base.rotation;
    for (int i = 0; i < 3; ++i)
        key.size[i] = m_base.size[i] != 0 ? partOffset.size[i] / m_base.size[i] : 1.0f;
    return key;
}

// Takes a new part offset into the action: the key at the cursor gets it, or a new key is added
// when the column is empty and adding is allowed. ApplyKeyFields writes to m_currentKey, so that
// is set to the key at the cursor first.
void PartActionEditor::Prt_SetData(const OffsetTriple &partOffset)
{
    if (m_actionCursorX < 0 || m_partIndex < 0)
        return;
    const KeyAtX at = FindKeyAtX(m_actionCursorX);
    if (at.found && keyIsEditable(at.index)) {
        m_currentKey = at.index;
        m_fieldsEditable = true;
        ApplyKeyFields(ShowPartOffsetAsKey(partOffset), m_action.loopCount);
    } else if (!at.found && m_menus.AddMenu) {
        AddMenu_Click(ShowPartOffsetAsKey(partOffset));
    }
}

// ---------------------------------------------------------------- grid and hit tests

void PartActionEditor::setCellSize(int cellWidth, int rowHeight)
{
    // At least 2 pixels, one for the key cell and one for the gap. With 1, onCell could never be
    // true.
    m_grid.CellWidth = std::max(2, cellWidth);
    m_grid.RowHeight = std::max(1, rowHeight);
}

int PartActionEditor::keyX(int i) const
{
    if (i < 0 || i >= KeyCount())
        return -1;
    return m_grid.xOfTime(m_action.keys[size_t(i)].time);
}

std::vector<int> PartActionEditor::keyMarkXs(int pictureWidth) const
{
    std::vector<int> xs;
    const int s = m_actionScrollX * m_grid.CellWidth;
    for (int k = 0; k < KeyCount(); ++k) {
        const int x = keyX(k) - s;
        if (x < 0 || x >= pictureWidth || (!xs.empty() && xs.back() == x))
            continue;
        xs.push_back(x);
    }
    return xs;
}

std::vector<int> PartActionEditor::cursorCellXs(int pictureWidth) const
{
    std::vector<int> xs;
    const int s = m_actionScrollX * m_grid.CellWidth;
    const int first = hasRange() ? m_actionRangeStart : m_actionCursorX;
    const int last = hasRange() ? m_actionRangeEnd : m_actionCursorX;
    if (first < 0)
        return xs;
    for (int x = first; x <= last; x += m_grid.CellWidth)
        if (x - s >= 0 && x - s < pictureWidth)
            xs.push_back(x - s);
    return xs;
}

// Answers the key in the column of x, or the index a new key would take there. With 8-pixel
// columns and keys in columns 0, 4 and 8, x 32 gives found 1, x 48 gives not found 2 and x 72
// gives not found 3.
KeyAtX PartActionEditor::FindKeyAtX(int x) const
{
    if (x < 0)
        return {false, -1};
    if (m_action.keys.empty())
        return {false, 0};
    if (m_grid.onCell(x, 0))
        return {true, 0};
    for (int k = 0; k < KeyCount(); ++k) {
        const int c = keyX(k);
        if (x < c)
            return {false, k};
        if (m_grid.onCell(x, c))
            return {true, k};
    }
    return {false, KeyCount()};
}

int PartActionEditor::SelectKeysInRange()
{
    // A key belongs to the range when the column it is drawn in does: the
    // range is [start, end) in content x.
    m_selectedKeys.clear();
    if (!hasRange())
        return 0;
    // The keys are in time order, so the selection is one unbroken run; deleteSelection and
    // dragRange rely on that.
    for (int k = 0; k < KeyCount(); ++k) {
        const int x = keyX(k);
        if (x >= m_actionRangeStart && x < m_actionRangeEnd)
            m_selectedKeys.push_back(k);
    }
    return int(m_selectedKeys.size());
}

// False means the user refused and the overlap remains. Changing from 10 to 4 fps can cause one:
// 0.3 s and 0.4 s are columns 3 and 4 at 10 fps but both column 1 at 4 fps.
bool PartActionEditor::CheckOverlappedKeys()
{
    bool overlap = false;
    for (int i = 1; i < KeyCount() && !overlap; ++i)
        overlap = keyX(i) == keyX(i - 1);
    if (!overlap)
        return true;
    if (!ask(QStringLiteral("削除確認"), QStringLiteral("キーが重なって表示されています。重なったキーを削除しますか？"),
             true))
        return false;
    // After a removal the next key moves to index i, so i stays and that key is compared with the
    // same survivor. Starting at 1 keeps the start key.
    for (int i = 1; i < KeyCount();) {
        if (keyX(i) == keyX(i - 1))
            removeKeys(i, 1);
        else
            ++i;
    }
    m_modified = true;
    clearRange();
    SelectActionKey(m_currentKey);
    return true;
}

int PartActionEditor::FindActionKeyByTime(double time) const
{
    // Key times are floats; rounding the argument the same way lets 0.1 match a stored 0.1, which
    // a comparison in double would miss.
    const float t = float(time);
    for (int i = 0; i < KeyCount(); ++i)
        if (m_action.keys[size_t(i)].time == t)
            return i;
    return -1;
}

bool PartActionEditor::FPSMenu_Click(int fps, int pictureWidth)
{
    if (fps != 4 && fps != 10 && fps != 20)
        return false;
    stopPreviewIfRunning();
    const int old = m_grid.Fps;
    // The new rate must be set before the check, because keyX works with it; a refusal puts the
    // old rate back.
    m_grid.Fps = fps;
    if (!CheckOverlappedKeys()) {
        m_grid.Fps = old;
        return false;
    }
    // The range's columns stood for times at the old rate.
    clearRange();
    if (m_actionCursorX >= 1) {
        // The cursor keeps its time, not its column: x 64 at 4 fps with 8-pixel columns is 2 s,
        // which at 10 fps is column 20, x 160.
        const double t = double(m_actionCursorX) / m_grid.CellWidth / old;
        m_actionCursorX = m_grid.xOfTime(t);
    }
    // Puts the cursor's column in the middle of the picture: column 20 in a picture 20 columns
    // wide scrolls to column 10. Near the start the scroll stays at 0.
    m_actionScrollX = std::max(0, m_actionCursorX / m_grid.CellWidth - pictureWidth / m_grid.CellWidth / 2);
    if (m_actionCursorX >= 0 && !FindKeyAtX(m_actionCursorX).found) {
        m_menus.CutMenu = m_menus.CopyMenu = m_menus.DeleteMenu = m_menus.ShiftMenu = false;
        m_menus.AddMenu = true;
    }
    return true;
}

int PartActionEditor::fittedScrollMaximum(int maximum) const
{
    // Without keys the last key's time is 0.
    const double last = m_action.keys.empty() ? 0.0 : double(m_action.keys.back().time) * m_grid.Fps;
    // First the maximum must reach the present scroll position, then the last key, with 10 columns
    // to spare. A maximum of 50 with the scroll at 60 and the last key at 40 becomes 70.
    if (maximum < m_actionScrollX)
        maximum = last > m_actionScrollX ? int(last) + 10 : m_actionScrollX + 10;
    if (last > maximum)
        maximum = int(last) + 10;
    return std::min(maximum, 32767);
}

// ---------------------------------------------------------------- timeline interaction

void PartActionEditor::clearRange()
{
    m_actionRangeStart = m_actionRangeEnd = -10;
    m_selectedKeys.clear();
}

void PartActionEditor::setKeyMenus(bool onKey)
{
    m_menus.AddMenu = !onKey;
    m_menus.CopyMenu = m_menus.CutMenu = m_menus.DeleteMenu = m_menus.ShiftMenu = onKey;
}

void PartActionEditor::press(int windowX, bool shift)
{
    // c is the column's left edge in the window, x the same edge in content pixels.
    const int c = m_grid.columnStart(windowX);
    const int s = m_actionScrollX * m_grid.CellWidth;
    const int x = c + s;

    if (m_shiftArmed) {
        callHook(m_hooks.setStatusText, QString());
        const int k = hasRange() ? (m_selectedKeys.empty() ? -1 : m_selectedKeys.front()) : m_currentKey;
        if (!keyIsEditable(k)) {
            m_shiftArmed = false;
            return;
        }
        const int pressed = x / m_grid.CellWidth;
        // The target must lie right of the key before, or the order of the keys would break. The
        // shift stays armed, so another click can follow.
        if (pressed <= keyX(k - 1) / m_grid.CellWidth) {
            callHook(m_hooks.setStatusText, QStringLiteral("１つ前のキーよりも左にはシフトできません"));
            return;
        }
        // For a range, its start lands on the clicked column, not its first key. With the range
        // start at 1 s, the first key at 1.5 s and a click at 3 s, off is 0.5, d is 2 and the key
        // goes to 3.5 s.
        const double off = hasRange() ? m_action.keys[size_t(k)].time - m_grid.timeOfX(m_actionRangeStart) : 0.0;
        const double d = m_grid.timeOfX(x) - (m_action.keys[size_t(k)].time - off);
        for (int i = k; i < KeyCount(); ++i)
            m_action.keys[size_t(i)].time = float(m_action.keys[size_t(i)].time + d);
        if (!hasRange())
            m_actionCursorX = x;
        m_shiftArmed = false;
        m_modified = true;
        return;
    }
    if (m_previewing || m_partIndex == -1)
        return;

    // Shift on another column spans a range from the cursor to the press; without a cursor it
    // begins at 0. A range holding the start key can be copied but not cut, deleted or shifted.
    if (shift && m_actionCursorX - s != c) {
        clearRange();
        m_actionCursorX = std::max(m_actionCursorX, 0);
        m_actionRangeStart = std::min(m_actionCursorX, x);
        m_actionRangeEnd = std::max(m_actionCursorX, x);
        const int count = SelectKeysInRange();
        const bool movable = count > 0 && m_selectedKeys.front() > 0;
        m_menus.CopyMenu = count > 0;
        m_menus.CutMenu = m_menus.DeleteMenu = m_menus.ShiftMenu = movable;
        m_menus.AddMenu = false;
        m_fieldsEditable = false;
        return;
    }
    // A press inside the range keeps it and readies a drag, unless it holds no key or holds the
    // start key. The cursor moves to the press because dragRange measures from there.
    if (hasRange() && x >= m_actionRangeStart && x <= m_actionRangeEnd) {
        if (!m_selectedKeys.empty() && m_selectedKeys.front() > 0) {
            m_dragMode = -1;
            m_actionCursorX = x;
        }
        return;
    }

    clearRange();
    m_actionCursorX = x;
    const KeyAtX at = FindKeyAtX(x);
    const bool movable = at.found && at.index >= 1;
    m_menus.AddMenu = !at.found;
    m_menus.CopyMenu = at.found;
    m_dragMode = movable ? -1 : 0;
    m_menus.CutMenu = m_menus.DeleteMenu = m_menus.ShiftMenu = movable;
    m_menus.PasteMenu = !m_clip.actionKeys.isEmpty() && !(at.found && at.index == 0);
    SelectActionKey(at.index);
    // SelectActionKey judges by index alone. Between keys that index is the following key, whose
    // fields must not be editable from here.
    m_fieldsEditable = at.found && m_currentKey != 0;
    if (m_sync)
        syncPartPose();
}

void PartActionEditor::drag(int windowX, bool shift)
{
    if (m_dragMode == 0)
        return;
    const int x = m_grid.columnStart(windowX) + m_actionScrollX * m_grid.CellWidth;
    if (hasRange())
        dragRange(x, shift);
    else
        dragKey(x, shift);
}

void PartActionEditor::dragKey(int x, bool shift)
{
    const int k = m_currentKey;
    if (!keyIsEditable(k))
        return;
    x = std::max(x, 0);
    if (x == m_actionCursorX)
        return;
    const int w = m_grid.CellWidth;
    int column = x / w;
    // The key may stand anywhere strictly between its neighbours: with those in columns 4 and 9,
    // from 5 to 8.
    const int lowest = keyX(k - 1) / w + 1;
    // With Shift the later keys move along, so the key after can never be
    // reached: only the key before limits the drag.
    if (column < lowest)
        column = lowest;
    else if (!shift && k + 1 < KeyCount() && column > keyX(k + 1) / w - 1)
        column = keyX(k + 1) / w - 1;
    m_actionCursorX = column * w;
    const float time = float(double(column) / m_grid.Fps);
    const double moved = double(time) - m_action.keys[size_t(k)].time;
    if (moved == 0)
        return;
    if (shift) {
        for (int i = k; i < KeyCount(); ++i)
            m_action.keys[size_t(i)].time = float(m_action.keys[size_t(i)].time + moved);
        // Set outright, so that rounding in the sum cannot leave the key off its column.
        m_action.keys[size_t(k)].time = time;
    } else {
        m_action.keys[size_t(k)].time = time;
    }
    m_modified = true;
}

void PartActionEditor::dragRange(int x, bool shift)
{
    if (x == m_actionCursorX || m_selectedKeys.empty())
        return;
    const int f = m_selectedKeys.front();
    const int l = m_selectedKeys.back();
    if (f < 1 || l >= KeyCount())
        return;
    const int w = m_grid.CellWidth;
    // A distance in pixels from the cursor, cut short at the neighbouring keys: with the first key
    // at x 40, the key before at 16 and 8-pixel columns, -32 becomes -16.
    int d = x - m_actionCursorX;
    if (keyX(f) + d < keyX(f - 1) + w)
        d = keyX(f - 1) + w - keyX(f);
    else if (!shift && l + 1 < KeyCount() && keyX(l) + d > keyX(l + 1) - w)
        d = keyX(l + 1) - w - keyX(l);
    if (d == 0)
        return;
    m_actionRangeStart += d;
    m_actionRangeEnd += d;
    const double dt = double(d) / w / m_grid.Fps;
    const int last = shift ? KeyCount() - 1 : l;
    for (int i = f; i <= last; ++i)
        m_action.keys[size_t(i)].time = float(m_action.keys[size_t(i)].time + dt);
    // Moves by the d really used, not to x, so the next drag measures from where the range stands.
    m_actionCursorX += d;
    m_modified = true;
}

void PartActionEditor::release(int windowX, bool shift)
{
    if (m_dragMode == 0)
        return;
    // Dragging changes only the working copy; the store comes once, after the last step to the
    // release position.
    drag(windowX, shift);
    StorePartAction();
    m_dragMode = 0;
}

void PartActionEditor::moveCursorLeft()
{
    if (m_actionCursorX < 0 || m_partIndex == -1)
        return;
    if (m_actionCursorX >= 1)
        m_actionCursorX -= m_grid.CellWidth;
}

void PartActionEditor::moveCursorRight(int pictureWidth)
{
    if (m_actionCursorX < 0 || m_partIndex == -1)
        return;
    if (m_actionCursorX - m_actionScrollX * m_grid.CellWidth < pictureWidth - m_grid.CellWidth)
        m_actionCursorX += m_grid.CellWidth;
}

bool PartActionEditor::doubleClick(const OffsetTriple &fields)
{
    if (!m_menus.AddMenu)
        return false;
    const int before = KeyCount();
    AddMenu_Click(fields);
    return KeyCount() > before;
}

void PartActionEditor::deleteKeyPressed()
{
    if (m_menus.DeleteMenu)
        DeleteMenu_Click();
}

void PartActionEditor::setActionScrollX(int firstColumn)
{
    m_actionScrollX = std::max(0, firstColumn);
}

void PartActionEditor::ShiftMenu_Click()
{
    stopPreviewIfRunning();
    m_shiftArmed = true;
    callHook(m_hooks.setStatusText, QStringLiteral("シフトする先をマウスクリックしてください"));
}

// ---------------------------------------------------------------- commands

void PartActionEditor::insertKey(int index, const ActionKey &key)
{
    m_action.keys.insert(m_action.keys.begin() + index, key);
}

void PartActionEditor::removeKeys(int first, int count)
{
    m_action.keys.erase(m_action.keys.begin() + first, m_action.keys.begin() + first + count);
}

void PartActionEditor::AddMenu_Click(const OffsetTriple &fields)
{
    stopPreviewIfRunning();
    if (m_actionCursorX < 0 || m_partIndex == -1 || m_action.keys.empty())
        return;
    const KeyAtX at = FindKeyAtX(m_actionCursorX);
    // A column that holds a key gets no second one.
    if (at.found || at.index < 1)
        return;
    // The time is that of the cursor column's left edge. Selection follows the insert, so at.index
    // then names the new key.
    insertKey(at.index, {float(m_grid.timeOfX(m_actionCursorX)), fields});
    m_modified = true;
    StorePartAction();
    SelectActionKey(at.index);
    setKeyMenus(true);
}

void PartActionEditor::copySelection()
{
    CopyBufferKind<OffsetTriple> &clip = m_clip.actionKeys;
    if (hasRange()) {
        const int n = SelectKeysInRange();
        if (n == 0)
            return;
        clip.entries.clear();
        clip.times.clear();
        // Times count from the range start, so empty columns in front are kept: keys at 1.5 s and
        // 2 s in a range from 1 s, pasted at 4 s, land at 4.5 s and 5 s.
        const double start = m_grid.timeOfX(m_actionRangeStart);
        for (int k : m_selectedKeys) {
            clip.entries.push_back(m_action.keys[size_t(k)].pose);
            clip.times.push_back(m_action.keys[size_t(k)].time - start);
        }
        clip.Count = n;
        return;
    }
    const KeyAtX at = FindKeyAtX(m_actionCursorX);
    if (!at.found)
        return;
    m_currentKey = at.index;
    clip.entries = {m_action.keys[size_t(at.index)].pose};
    clip.times.clear();
    // A count of 0 marks a single pose without a time, which PasteMenu_Click puts at the cursor.
    clip.Count = 0;
}

void PartActionEditor::deleteSelection()
{
    if (hasRange()) {
        const int n = SelectKeysInRange();
        // A range holding the start key is left whole; none of its keys goes.
        if (n > 0 && m_selectedKeys.front() >= 1) {
            removeKeys(m_selectedKeys.front(), n);
            m_modified = true;
        }
        m_selectedKeys.clear();
        SelectActionKey(m_currentKey);
    } else {
        const KeyAtX at = FindKeyAtX(m_actionCursorX);
        if (!at.found || at.index < 1)
            return;
        removeKeys(at.index, 1);
        m_modified = true;
        SelectActionKey(at.index);
    }
    m_menus.CutMenu = m_menus.DeleteMenu = m_menus.CopyMenu = m_menus.ShiftMenu = false;
}

void PartActionEditor::CopyMenu_Click()
{
    stopPreviewIfRunning();
    copySelection();
    m_menus.PasteMenu = PastePossible();
}

void PartActionEditor::CutMenu_Click()
{
    stopPreviewIfRunning();
    copySelection();
    deleteSelection();
    m_menus.PasteMenu = PastePossible();
}

void PartActionEditor::DeleteMenu_Click()
{
    stopPreviewIfRunning();
    deleteSelection();
}

void PartActionEditor::pasteKey(double time, const OffsetTriple &pose)
{
    // The key list is read afresh for every entry: each insert moves the
    // later keys up by one.
    int k = FindActionKeyByTime(time);
    if (k == 0)
        return; // the start key keeps its pose
    if (k < 0) {
        // Rounded to the nearest pixel: 2.5 s at 4 fps with 8-pixel columns is x 80. The lower
        // bound of 1 keeps the start key first.
        const int x = int(std::lround(time * m_grid.Fps * m_grid.CellWidth));
        k = std::max(1, FindKeyAtX(x).index);
        insertKey(k, {float(time), pose});
    } else {
        m_action.keys[size_t(k)].pose = pose;
    }
    m_currentKey = k;
    m_modified = true;
}

void PartActionEditor::PasteMenu_Click()
{
    stopPreviewIfRunning();
    const CopyBufferKind<OffsetTriple> &clip = m_clip.actionKeys;
    if (m_actionCursorX < 0 || m_partIndex == -1 || clip.isEmpty() || m_action.keys.empty())
        return;
    const double cursorTime = m_grid.timeOfX(m_actionCursorX);
    if (clip.Count == 0) {
        if (clip.entries.empty())
            return;
        pasteKey(cursorTime, clip.entries.front());
    } else {
        const size_t n = std::min({size_t(clip.Count), clip.entries.size(), clip.times.size()});
        for (size_t i = 0; i < n; ++i)
            pasteKey(cursorTime + clip.times[i], clip.entries[i]);
    }
    SelectActionKey(m_currentKey);
    setKeyMenus(true);
    // Keys inserted before the range's keys moved their indexes.
    SelectKeysInRange();
    if (clip.Count == 0 && m_sync)
        syncPartPose();
}

DeleteAllResult PartActionEditor::DeleteAll_Click(bool aloneOnAction)
{
    stopPreviewIfRunning();
    const QString text = aloneOnAction ? QStringLiteral("動作を削除して編集作業を終わります。よろしいですか？")
                                       : QStringLiteral("動作を削除します。よろしいですか？");
    // Alone on the action, a yes closes the editor: it stays hidden.
    bool yes = false;
    callHook(m_hooks.hideWindow);
    yes = m_messages.show(QStringLiteral("削除確認"), text, MessagePresenter::Icon::Question,
                          MessagePresenter::Buttons::YesNo) == MessagePresenter::Answer::Yes;
    if (!aloneOnAction || !yes)
        callHook(m_hooks.showWindow);
    if (!yes)
        return DeleteAllResult::Declined;
    if (m_actionModel >= 0) {
        // The engine's action goes at once, without waiting for OK. A model made by the load goes
        // as well, and m_actionModel becomes -1 so that a later store skips it.
        Qvi_DeleteAction(m_actionModel);
        if (m_creationState == 2) {
            Qvi_DeleteModel(m_actionModel);
            m_actionModel = -1;
        }
    }
    m_action.keys.clear();
    clearRange();
    m_currentKey = 0;
    m_fieldsEditable = false;
    if (aloneOnAction)
        return DeleteAllResult::CloseEditor;
    m_editTab = 0;
    return DeleteAllResult::BackToPathPage;
}

// ---------------------------------------------------------------- preview, OK, cancel and close

void PartActionEditor::StopPreview()
{
    if (!m_previewing)
        return;
    Qvi_StopAction(m_partIndex);
    // Cleared before the hook runs, so a hook that calls back in finds the preview stopped.
    m_previewing = false;
    callHook(m_hooks.previewStopped);
}

void PartActionEditor::storeOnOk()
{
    stopPreviewIfRunning();
    StorePartAction();
}

void PartActionEditor::cancelEdits()
{
    stopPreviewIfRunning();
    for (const LoadedAction &a : m_loaded) {
        if (a.creationState != 0) {
            // DeleteAll_Click may have removed this model already, so it is deleted only while the
            // part still has it.
            if (a.model >= 0 && Qvi_GetPartsModelIndex(a.part) == a.model) {
                Qvi_DeleteAction(a.model);
                if (a.creationState == 2)
                    Qvi_DeleteModel(a.model);
            }
        } else {
            writeAction(a.model, a.original);
        }
        // The members of the part in the editor must follow the engine: no model index once its
        // model is gone, and the loaded keys again when the old action was written back.
        if (a.part == m_partIndex) {
            if (a.creationState == 2)
                m_actionModel = -1;
            else if (a.creationState == 0)
                RestoreOriginalAction();
        }
    }
    m_loaded.clear();
    Qvi_StopAction(0);
    m_modified = false;
}

CloseChoice PartActionEditor::ClosePanel_Click()
{
    // Only the answer is given back; storing or cancelling is left to the caller.
    if (!m_modified)
        return CloseChoice::Discard;
    // Either answer closes the editor, which therefore stays hidden.
    return ask(QStringLiteral("設定保存確認"), QStringLiteral("設定は変更されています。設定を保存しますか？"), false,
               false)
               ? CloseChoice::Store
               : CloseChoice::Discard;
}

void PartActionEditor::putPartAtBase()
{
    if (m_partIndex < 0)
        return;
    OffsetTriple base = m_base;
    Qvi_SetPartsOffset(m_partIndex, base.location, base.rotation, base.size);
}

// Looks at direct children only; a part deeper down answers false.
bool PartActionEditor::IsChildOfCurrentLevel(int part, int level)
{
    for (int i = Qvi_GetChildPartsNum(level) - 1; i >= 0; --i)
        if (Qvi_GetChildPartsIndex(level, i) == part)
            return true;
    return false;
}

bool PartActionEditor::ask(const QString &title, const QString &text, bool okCancel, bool showAfter)
{
    callHook(m_hooks.hideWindow);
    const MessagePresenter::Answer answer =
        m_messages.show(title, text, MessagePresenter::Icon::Question,
                        okCancel ? MessagePresenter::Buttons::OkCancel : MessagePresenter::Buttons::YesNo);
    if (showAfter)
        callHook(m_hooks.showWindow);
    return answer == (okCancel ? MessagePresenter::Answer::Ok : MessagePresenter::Answer::Yes);
}

} // namespace sora

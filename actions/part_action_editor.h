#pragma once
// The action page of the schedule editor, without its widgets: the action of
// one part (a working copy and the snapshot read when it was loaded), the
// action timeline's grid, cursor, range and drags, the key commands (add,
// cut, copy, paste, delete, shift) and what cancel and close decide. The
// window shows what this holds after each call and passes the user's
// presses and typed values in; its questions go through a MessagePresenter
// with the window hidden around them (hooks), its requests for redraws
// through the program's ProgramRequests.
//
// Key 0 is the action's start key at time 0: it can be made current and
// copied, never edited, dragged, cut, deleted or shifted. Every edit of the
// working action marks the editor modified, so that closing asks before
// anything is lost.

#include "actions/action_timeline.h"
#include "core/basics/view_pose.h"
#include "actions/schedule_editor_hooks.h"
#include "panes/clipboard_paste_shift.h" // OffsetTriple

#include <QString>

#include <functional>
#include <vector>

namespace sora {

class MessagePresenter;

/// `ActionType` codes, and the texts of ActionTypeCombo's items in code order.
inline constexpr int ActionTypeReturn = 1;     ///< "動作終了後、元に戻る"
inline constexpr int ActionTypeRoundTrip = 2;  ///< "往復動作"
inline constexpr int ActionTypeStopAtEnd = 3;  ///< "動作終了後、停止"
QString ActionTypeText(int actionType);
/// LoopCombo's items: 0 "１回", 1 "回数指定", 2 "再ｸﾘｯｸまで動作続行".
QString LoopItemText(int item);

/// Bounds of the key fields and the repeat count (the window reads its boxes
/// with CheckRealRange / CheckIntRange against them; sizes from g_MinLength).
inline constexpr float KeyFieldMinimum = -1e10f;
inline constexpr float KeyFieldMaximum = 1e10f;
inline constexpr int LoopNumberMinimum = 2;
inline constexpr int LoopNumberMaximum = 32767;

/// One key of a part action: seconds from the action's start and a pose
/// relative to the part's base offset (location offset turned with the
/// part, rotation added to the part's, size factors multiplied with the
/// part's).
struct ActionKey {
    float time = 0;
    OffsetTriple pose;
};

/// A whole part action as the engine holds it.
struct PartActionData {
    std::vector<ActionKey> keys; ///< KeyTime, KeyLocation, KeyRotation, KeySize; size KeyCount
    int actionType = ActionTypeReturn;
    int loopCount = 1;   ///< 1 once, n >= 2 n times, 0 until clicked again
    int soundSwitch = 0; ///< non-zero: the action's sounds play
};

/// One kind of the editor's copy buffer: Count -1 empty, 0 one entry taken
/// at the cursor without a time, n >= 1 n entries of a range with their
/// times (seconds from the range's start) in `times`, which belongs to this
/// kind alone.
template <class Entry>
struct CopyBufferKind {
    int Count = -1;
    std::vector<Entry> entries;
    std::vector<double> times;
    bool isEmpty() const { return Count == -1; }
};

/// The schedule editor's copy buffer: one kind per page item, each with its
/// own time list. It lives as long as the editor.
struct ScheduleCopyBuffer {
    CopyBufferKind<OffsetTriple> actionKeys; ///< ClipActionKeyCount, ClipKeyLocation ..
    CopyBufferKind<ViewPose> pathKeys;       ///< ClipPathKeyCount, ClipKeyEye .. (walk-path page)
    CopyBufferKind<int> pathActions;         ///< ClipPathActionCount, ClipPathActionParts (walk-path page)
    /// UpdatePasteMenu: some kind holds something.
    bool pastePossible() const { return !actionKeys.isEmpty() || !pathKeys.isEmpty() || !pathActions.isEmpty(); }
};

/// The Edit menu's items as the last press or command left them.
struct ActionMenuState {
    bool AddMenu = false;
    bool CutMenu = false;
    bool CopyMenu = false;
    bool PasteMenu = false;
    bool DeleteMenu = false;
    bool ShiftMenu = false;
};

/// What the key fields and the type and repeat controls show (ShowKeyFields).
struct ActionKeyFields {
    OffsetTriple pose;        ///< LocateText, RotateText, SizeText
    bool editable = false;    ///< the nine fields are enabled
    bool typeAndLoopEnabled = false; ///< ActionTypeCombo and LoopCombo (off with one key)
    int actionTypeItem = 0;   ///< ActionTypeCombo's ListIndex (ActionType - 1)
    int loopItem = 0;         ///< LoopCombo's selected item
    bool loopComboFull = true; ///< LoopCombo holds its three items; false: only "１回" (type 3)
    bool loopNumberEnabled = false; ///< LoopNumText and LoopLabel
    int loopNumber = 0;       ///< LoopNumText when loopItem is 1
    bool soundChecked = false;    ///< SoundMenu checked; SoundSetMenu enabled with it
};

/// Result of FindKeyAtX: the key under x (found), or where a key at x would
/// go (the first key right of x, or KeyCount); index -1 left of time 0.
struct KeyAtX {
    bool found = false;
    int index = -1;
};

/// What closing the editor through "設定終了" comes to.
enum class CloseChoice { Store, Discard };
/// What "動作削除" comes to.
enum class DeleteAllResult {
    Declined,     ///< the user said No; nothing changed
    CloseEditor,  ///< the action is gone; the window closes through OK (no action is stored)
    BackToPathPage, ///< the action is gone; a path editor shows its path page again
};

/// What the action page asks of the window around it. Empty hooks do
/// nothing.
struct PartActionEditorHooks : ScheduleEditorHooks {
    using ScheduleEditorHooks::ScheduleEditorHooks;
    /// The editor window hides before a question and shows again (modeless)
    /// after it.
    std::function<void()> hideWindow;
    std::function<void()> showWindow;
    /// The preview ended (StopPreview): the window stops its play timer and
    /// captions PreviewCmd "ﾌﾟﾚﾋﾞｭｰ".
    std::function<void()> previewStopped;
};

class PartActionEditor {
public:
    /// `messages` asks the editor's questions; not owned, outlives this.
    PartActionEditor(PartActionEditorHooks hooks, MessagePresenter &messages);

    // ------------------------------------------------------------ loading and storing
    /// LoadPartAction: edits the action of `part`: PartIndex, its model
    /// (made and attached when it has none), an action made when the model
    /// has none (CreationState 2, 1, or 0 for an action that existed), the
    /// snapshot and the working copy read from the engine, key 0 current,
    /// the base offset read from the part, the editor not modified. False
    /// (nothing changes) for a part the engine does not know.
    bool LoadPartAction(int part);
    /// RestoreOriginalAction: the working copy becomes the snapshot; key 0 current.
    void RestoreOriginalAction();
    /// StorePartAction: writes the whole working action to the engine
    /// (key count, every key, type and repeats, sound switch). Nothing when
    /// no part is loaded or the action has no key.
    void StorePartAction();
    /// Reads the part's offset into the base offset (BaseLocation ..).
    void readBaseOffset();

    // ------------------------------------------------------------ current key and fields
    /// SelectActionKey: the index clamped into 0 .. KeyCount - 1 becomes
    /// CurrentKey; the fields are editable for a key above 0.
    void SelectActionKey(int index);
    /// ShowKeyFields: what the fields and the type and repeat controls show
    /// now. With CurrentKey outside the keys (no key at all) the pose is the
    /// start pose and nothing is editable.
    ActionKeyFields KeyFields() const;
    /// ApplyKeyFields: the range-checked values of the nine fields go into
    /// the current key (only when the current key is a key above 0: the
    /// start key keeps its pose), `loopNumber` into LoopCount while it is
    /// above 1 (the window reads LoopNumText only then); the action is
    /// stored, the editor modified, and with Sync the part takes the pose
    /// at the cursor.
    void ApplyKeyFields(const OffsetTriple &fields, int loopNumber);
    /// ActionTypeCombo_Click: ActionType = listIndex + 1; type 3 sets the
    /// repeat count to 1. Modifies the editor.
    void ActionTypeCombo_Click(int listIndex);
    /// LoopCombo_Click: 0 once (1), 1 a number (kept when 2 or more, else
    /// 2), 2 until clicked again (0). Modifies the editor.
    void LoopCombo_Click(int item);
    /// SoundMenu_Click: toggles SoundSwitch (1 / 0). Modifies the editor.
    void SoundMenu_Click();
    /// SyncMenu ("編集中に画面を更新"): the part follows the cursor and the field edits.
    void setSync(bool on) { m_sync = on; }
    bool Sync() const { return m_sync; }
    /// UpdatePers_Click: with a cursor and more than one key, the part takes
    /// the action's pose at the cursor.
    void UpdatePers();

    // ------------------------------------------------------------ offsets
    /// KeyToPartOffset: a key pose becomes a part offset on the base, in place.
    void KeyToPartOffset(OffsetTriple &pose) const;
    /// ShowPartOffsetAsKey: the key pose that a part offset (the selection's
    /// offset after a move in a pane) stands for on the base; the inverse of
    /// KeyToPartOffset. A base size of 0 on an axis gives the factor 1 there.
    OffsetTriple ShowPartOffsetAsKey(const OffsetTriple &partOffset) const;
    /// Prt_SetData: the part was moved in a pane to `partOffset`. With a key
    /// above 0 at the cursor that key takes the pose; on an empty column with
    /// Add enabled a key is added there with it; otherwise nothing. Never
    /// reads or writes past the keys.
    void Prt_SetData(const OffsetTriple &partOffset);

    // ------------------------------------------------------------ grid and hit tests
    const TimelineGrid &grid() const { return m_grid; }
    /// CellWidth and RowHeight as the window measured them (text width and
    /// height of "X"); at least 2 and 1.
    void setCellSize(int cellWidth, int rowHeight);
    /// FindKeyAtX on the action page, x a content x.
    KeyAtX FindKeyAtX(int x) const;
    /// SelectKeysInRange: SelectedKeys become the keys whose columns lie in
    /// [ActionRangeStart, ActionRangeEnd), the range's last column left out
    /// (none without a range); their count.
    int SelectKeysInRange();
    /// The content x of key i's column; -1 for a bad index.
    int keyX(int i) const;
    /// ActionPicture_Paint's key marks: the window x of each visible column
    /// that holds a key, once per column however many keys share it, in key
    /// order, within a picture `pictureWidth` pixels wide.
    std::vector<int> keyMarkXs(int pictureWidth) const;
    /// ActionPicture_Paint's cursor cells: the window x of the cursor's
    /// column, or of every column from the range's start to its end; only
    /// those within the picture.
    std::vector<int> cursorCellXs(int pictureWidth) const;
    /// CheckOverlappedKeys: true when no two keys share a column at the
    /// present Fps, or the user agreed ("削除確認", OK/Cancel) to keep only
    /// the first key of each shared column; false when declined.
    bool CheckOverlappedKeys();
    /// FindActionKeyByTime: the first key whose time equals `time` as a
    /// float; -1 when none.
    int FindActionKeyByTime(double time) const;
    /// FPSMenu_Click: the timeline's rate becomes `fps` (4, 10 or 20) when
    /// the overlap check allows it; the cursor keeps its time, snapped to the
    /// new column, and ActionScrollX centres it in a picture `pictureWidth`
    /// pixels wide. False (nothing changes) when refused or `fps` is not one
    /// of the three.
    bool FPSMenu_Click(int fps, int pictureWidth);
    /// The action scroll bar's maximum after a rate change: large enough for
    /// ActionScrollX and the last key (0 s without keys).
    int fittedScrollMaximum(int maximum) const;

    // ------------------------------------------------------------ timeline interaction (window x)
    /// ActionPicture_MouseDown at window x with the Shift key state: places
    /// the shift command's keys when it is armed; otherwise (not while
    /// previewing) selects a range (Shift), arms a range drag (inside the
    /// range) or sets the cursor and the current key, sets the menus and,
    /// with Sync, poses the part. The window commits a key field being
    /// edited (ApplyKeyFields) before it passes the press on, as the field
    /// loses the focus.
    void press(int windowX, bool shift);
    /// ActionPicture_MouseMove while a drag is armed: the current key (no
    /// range) or the selected keys follow the column, never onto or past the
    /// key before them; without Shift not onto or past the key after them
    /// either, with Shift every later key moves along.
    void drag(int windowX, bool shift);
    /// ActionPicture_MouseUp: the last drag step, the action stored, the drag ended.
    void release(int windowX, bool shift);
    /// The arrow keys move the cursor only (right: while the cursor's window
    /// x is left of pictureWidth - CellWidth).
    void moveCursorLeft();
    void moveCursorRight(int pictureWidth);
    /// ActionPicture_DblClick: Add when AddMenu is enabled; true when a key was added.
    bool doubleClick(const OffsetTriple &fields);
    /// The Delete key on the timeline or its scroll bar: Delete when DeleteMenu is enabled.
    void deleteKeyPressed();
    /// ActionHScroll_Change (not while the window itself moves the bar).
    void setActionScrollX(int firstColumn);
    /// The shift command: the next press places the current key or the
    /// selected keys, and every later key, at the pressed column.
    void ShiftMenu_Click();

    // ------------------------------------------------------------ commands
    /// AddMenu_Click: a key at the cursor's time, with `fields` (what the
    /// key fields hold, range-checked) as its pose, becomes current and is
    /// stored at once. A column that holds a key (key 0's included) gets
    /// none. Marks the editor modified.
    void AddMenu_Click(const OffsetTriple &fields);
    /// CopyMenu_Click: the key under the cursor (Count 0, no time), or the
    /// range's keys with their times from the range's first column; a range
    /// without keys copies nothing. Only the action-key kind changes.
    void CopyMenu_Click();
    /// CutMenu_Click: Copy, then Delete.
    void CutMenu_Click();
    /// DeleteMenu_Click: the key under the cursor, or the range's keys,
    /// leave the working action (key 0 never); the engine gets the action
    /// at the next store. Marks the editor modified.
    void DeleteMenu_Click();
    /// PasteMenu_Click: the copied action keys at the cursor's time plus
    /// their own times (one key copied alone: at the cursor). A key at
    /// exactly that time takes the pasted pose, otherwise a key is inserted
    /// before the key that shares or follows its column; the start key is
    /// never overwritten nor preceded. With one key and Sync the part shows it.
    void PasteMenu_Click();
    /// DeleteAll_Click ("動作削除"): asks, then deletes the action (and the
    /// model the editor made). `aloneOnAction`: the editor was opened on
    /// the action alone (ReturnState 2).
    DeleteAllResult DeleteAll_Click(bool aloneOnAction);

    // ------------------------------------------------------------ preview, OK, cancel and close
    bool Previewing() const { return m_previewing; }
    void setPreviewing(bool on) { m_previewing = on; }
    /// StopPreview: while previewing, the part's action stops and the window is told.
    void StopPreview();
    /// What OK stores: the working action (not after "動作削除").
    void storeOnOk();
    /// CancelCmd_Click's engine part: for every part loaded since the editor
    /// opened (a path editor loads the action of each row it visits), a made
    /// action (and model) is deleted, an existing one is put back as it was
    /// when it was first loaded; every action stops.
    void cancelEdits();
    /// The parts whose actions were loaded since the editor opened, in order.
    std::vector<int> loadedParts() const;
    /// ClosePanel_Click: without changes Discard; with changes the question
    /// "設定は変更されています。設定を保存しますか？" ("設定保存確認", Yes/No)
    /// with the window hidden: Yes Store, No Discard. The window then runs OK or Cancel.
    CloseChoice ClosePanel_Click();
    /// The unload step: the edited part rests at its base offset again.
    void putPartAtBase();
    /// IsChildOfCurrentLevel: `part` is a direct child of `level`.
    static bool IsChildOfCurrentLevel(int part, int level);
    /// The level IsChildOfCurrentLevel is asked about for the handles (g_CurrentLevel).
    void setCurrentLevel(int level) { m_currentLevel = level; }

    // ------------------------------------------------------------ state (names of the editor's state)
    int EditTab() const { return m_editTab; }
    void setEditTab(int tab) { m_editTab = tab; }
    int Fps() const { return m_grid.Fps; }
    int CellWidth() const { return m_grid.CellWidth; }
    int RowHeight() const { return m_grid.RowHeight; }
    int ActionScrollX() const { return m_actionScrollX; }
    int ActionCursorX() const { return m_actionCursorX; }
    int ActionRangeStart() const { return m_actionRangeStart; }
    int ActionRangeEnd() const { return m_actionRangeEnd; }
    bool hasRange() const { return m_actionRangeEnd >= 0; }
    const std::vector<int> &SelectedKeys() const { return m_selectedKeys; }
    int DragMode() const { return m_dragMode; }
    bool ShiftArmed() const { return m_shiftArmed; }
    int PartIndex() const { return m_partIndex; }
    int ActionModel() const { return m_actionModel; }
    int CreationState() const { return m_creationState; }
    /// PartsNameText: "(", the part's index, ")", its name.
    QString PartLabel() const { return m_partLabel; }
    const OffsetTriple &BaseOffset() const { return m_base; } ///< BaseLocation, BaseRotation, BaseSize
    int KeyCount() const { return int(m_action.keys.size()); }
    int CurrentKey() const { return m_currentKey; }
    const std::vector<ActionKey> &Keys() const { return m_action.keys; }
    int ActionType() const { return m_action.actionType; }
    int LoopCount() const { return m_action.loopCount; }
    int SoundSwitch() const { return m_action.soundSwitch; }
    const PartActionData &workingAction() const { return m_action; }
    const PartActionData &originalAction() const { return m_original; } ///< OrigKeyCount ..
    bool Modified() const { return m_modified; }
    /// Marks the editor modified (the window's own edits: the sound
    /// settings dialog, a path made by the editor).
    void setModified() { m_modified = true; }
    const ActionMenuState &Menus() const { return m_menus; }
    const ScheduleCopyBuffer &copyBuffer() const { return m_clip; }
    /// UpdatePasteMenu as a query.
    bool PastePossible() const { return m_clip.pastePossible(); }

private:
    void stopPreviewIfRunning() { if (m_previewing) StopPreview(); }
    void syncPartPose();
    void clearRange();
    void insertKey(int index, const ActionKey &key);
    void removeKeys(int first, int count);
    void copySelection();
    void deleteSelection();
    void dragKey(int x, bool shift);
    void dragRange(int x, bool shift);
    bool ask(const QString &title, const QString &text, bool okCancel, bool showAfter = true);
    void pasteKey(double time, const OffsetTriple &pose);
    void setKeyMenus(bool onKey);
    bool keyIsEditable(int index) const { return index > 0 && index < KeyCount(); }

    /// An action as it was when the editor first loaded it.
    struct LoadedAction {
        int part = -1;
        int model = -1;
        int creationState = 0;
        PartActionData original;
    };

    PartActionEditorHooks m_hooks;
    MessagePresenter &m_messages;
    std::vector<LoadedAction> m_loaded;
    TimelineGrid m_grid;
    int m_editTab = 1;
    int m_actionScrollX = 0;
    int m_actionCursorX = -10;
    int m_actionRangeStart = -10;
    int m_actionRangeEnd = -10;
    std::vector<int> m_selectedKeys;
    int m_dragMode = 0;
    bool m_shiftArmed = false;
    bool m_sync = true;
    bool m_previewing = false;
    bool m_modified = false;
    int m_currentLevel = 0;
    int m_partIndex = -1;
    int m_actionModel = -1;
    int m_creationState = 0;
    QString m_partLabel;
    OffsetTriple m_base;
    PartActionData m_action;
    PartActionData m_original;
    int m_currentKey = 0;
    bool m_fieldsEditable = false;
    ActionMenuState m_menus;
    ScheduleCopyBuffer m_clip;
};

} // namespace sora

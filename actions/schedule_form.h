#pragma once
// ScheduleForm, "軌跡・動作設定": the schedule editor's window. A modeless
// tool window kept above the others while it is open; its part-action page
// edits the action of one part (keys of time and pose on a timeline, the
// action type, the repeat count and the sound switch) through a
// PartActionEditor, and plays it back in the panes on the engine clock; its
// walk-path page (PathPage) edits a walk path's keys and path actions and
// flies the path in the perspective pane.
//
// One window is one opening: OK and Cancel (and 設定終了, which ends in one
// of them) run the close handling and the window goes; the close box acts
// as 設定終了, so that edits are never kept without asking. Every close puts
// the edited part back at its base offset and lowers the path editing mode
// only by what the opening raised.

#include "actions/action_track.h"
#include "actions/schedule_editor_services.h"
#include "panes/clipboard_paste_shift.h" // OffsetTriple

#include <QMainWindow>
#include <QRect>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPoint;

namespace sora {

class RangeLimitedInput;

class PartActionEditor;
class PathPage;
class ScheduleFormControls;
class ShownNumberBox;

class ScheduleForm : public QMainWindow {
    Q_OBJECT
public:
    /// Form_Load: the window with its defaults (4 frames per second,
    /// "編集中に画面を更新" checked, the key commands disabled, empty copy
    /// buffers), kept on top, the editor open (g_ScheduleEditorOpen) and
    /// placing parts (g_PlacementEditor 2). Shown by the opening.
    explicit ScheduleForm(ScheduleEditorServices services, QWidget *parent = nullptr);
    ~ScheduleForm() override;

    /// Default caption.
    static QString defaultCaption() { return QStringLiteral("軌跡・動作設定"); }

    // ---- openings
    /// ActionSet: the action page on the action of g_SelectedParts (made
    /// when the part has none), alone in the tab strip; program state 3.
    /// False (the window is not shown) when there is no such part.
    bool ActionSet();
    /// createNewPath: the path page on a new walk path of two keys of the
    /// current view, alone in the tab strip. False when no path was made.
    bool createNewPath();
    /// editPath: the path page on walk path `lead` (the first listed path
    /// when it is not listed), both tabs; the action tab edits the actions
    /// of the parts in the path's rows. False when no path is listed.
    bool editPath(int lead);
    /// editPathBy: editPath on the walk path whose handle is `wi` + 2.
    bool editPathBy(int wi) { return editPath(wi + 2); }
    /// SetViewParamater: the key at the path page's time cursor takes the
    /// current view (a key is added there first when there is none).
    void SetViewParamater();
    /// The simple view dialog opened by 編集 has closed, by OK (`ok`: the
    /// key at the time cursor takes the current view) or by Cancel; the
    /// window is shown again with OK, Cancel and 軌跡削除 enabled.
    void returnFromViewDialog(bool ok);
    /// drawRoute's polyline of the edited path in pane `pane`'s pixels;
    /// empty while "軌跡表示" is off.
    std::vector<QPoint> routePolyline(int pane) const;

    // ---- what the program hands in
    /// Prt_SetData: the edited part was moved in a pane to `partOffset`;
    /// the key at the time cursor takes the move.
    void Prt_SetData(const OffsetTriple &partOffset);

    // ---- commands
    void OKCmd_Click();
    void CancelCmd_Click();
    /// "設定終了" (also the close box): asks when the editor was modified,
    /// then OK or Cancel. Refused while the simple view dialog is open.
    void ClosePanel_Click();
    /// Starts the preview of the action, or stops it.
    void PreviewCmd_Click();
    /// "編集" on the path page: on a key, the simple view dialog on that key
    /// (the window hidden until it closes); on a path action or a part's
    /// label, the action page on that part.
    void ViewEditMenu_Click();
    /// "軌跡削除" / "動作削除": asks, deletes the path (path page) or the action, and ends the editing.
    void DeleteAll_Click();

    /// ScheduleTab_Click: the page of the selected tab comes to the front.
    /// The action page of a path editor edits the part chosen on the path
    /// page (the part of a clicked cell or label, or of the first row after
    /// a path was chosen; the last row's part when none), selected in the
    /// panes; leaving it stores the action and puts the part back at its base.
    void ScheduleTab_Click();
    /// Where the window stands when it is first shown: `geometry` (the
    /// client area, as the user last left an editor) kept on the screen;
    /// an invalid rectangle leaves the window's own size, centred over its
    /// parent. Call before the opening.
    void setPlacement(const QRect &geometry);
    /// The client area the window stood at when it was last hidden (or is to be shown at).
    QRect placement() const { return m_placement; }

    // ---- state the program asks about
    /// g_ScheduleEditorOpen: between the load and the close handling.
    bool isLoaded() const { return m_loaded; }
    /// g_PlacementEditor is 2: until OK or Cancel.
    bool isPlacing() const { return m_placing; }
    /// The part whose action is edited; -1 none.
    int editedPart() const;
    /// The program state the close returns to (m_ReturnState).
    int returnState() const { return m_returnState; }
    bool previewing() const;

    PartActionEditor &editor() { return *m_editor; }
    PathPage &pathPage() { return *m_path; }
    /// The path page is in front (EditTab 0).
    bool onPathPage() const;
    ScheduleFormControls &controls() { return *m_ui; }
    /// The preview's play timer (PlayTimer); its ticks step the preview.
    QTimer &PlayTimer() { return m_playTimer; }
    /// One step of the running preview (PlayTimer_Timer).
    void PlayTimer_Timer();

signals:
    /// The close handling ran: the window is hidden and goes.
    void unloaded();
    /// 軌跡削除 deleted walk path `lead` and closed the editor (later paths moved down).
    void pathDeleted(int lead);
    /// A walk path made by this opening was kept, named, when the user chose another one.
    void pathKept(int lead);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    void connectMenus();
    void measureCells();
    /// Shows everything the editor holds: track, ruler, fields, menus, label.
    void showState();
    void showTrack();
    void showFields();
    void showMenus();
    void setLargeChange();
    /// The nine fields through their range checks (the untouched ones keep
    /// the current key's exact values).
    OffsetTriple readKeyFields();
    /// StoreActionKeyFields: the fields (and the repeat count) into the
    /// current key, the action stored; nothing when no field was edited.
    void StoreActionKeyFields();
    bool keyFieldsEdited() const;
    int readLoopNumber();
    void onScroll(int value);
    void setScroll(int firstColumn, int maximum);

    void startPreview();
    void stopPreviewByUser();
    /// The preview ended (by the user, by the action's end or by a command):
    /// timer off, band gone, caption "ﾌﾟﾚﾋﾞｭｰ".
    void previewEnded();
    /// The common stop steps: the cursor on the column of `t`, the key
    /// there current, the part in the pose of `t`.
    void placeAfterPreview(int cursorX, float t);

    void PartsRefCmd_Click();
    void FPSMenu_Click(int index);
    void SoundSetMenu_Click();
    /// The path page's delete all: asks, deletes the path and closes with OK.
    void deletePath();
    /// OK, Cancel and 軌跡削除 enabled or not (disabled while the simple view dialog is open).
    void setClosingEnabled(bool on);
    /// OK, Cancel and 設定終了 act: loaded, and the simple view dialog not open.
    bool mayClose() const;
    /// OK's and Cancel's common end: every action stops, the close handling runs, the panes are drawn.
    void endEditing();
    /// Form_QueryUnload and the unload: false when refused.
    bool unload();
    bool openedOnActionAlone() const;
    /// The path page's menus and the route switch after a path opening.
    void openPathPage();
    /// The action tab is there, and the tab strip enabled, exactly while the
    /// edited path has part rows (a path editor only).
    void setUpActionTab();
    /// The menus of the page in front: 編集 and 軌跡表示 on the path page only,
    /// 軌跡削除 / 動作削除, the sound items on the action page only.
    void showPageMenus(bool pathPage);
    /// The window where it is to stand: on the screen, where the user left it.
    void placeOnScreen();

    ScheduleEditorServices m_s;
    std::unique_ptr<ScheduleFormControls> m_ui;
    std::unique_ptr<PartActionEditor> m_editor;
    std::unique_ptr<PathPage> m_path;
    std::array<std::unique_ptr<ShownNumberBox>, 9> m_fields;
    QTimer m_playTimer;
    double m_playStartClock = 0;
    int m_playCursorX = -1; ///< window x of the band; negative none
    int m_returnState = 2;
    int m_pathEditRaise = 0; ///< what the opening added to g_PathEditMode
    bool m_loaded = false;
    bool m_placing = false;
    bool m_unloading = false;
    bool m_updating = false;  ///< the window itself moves the scroll bar
    bool m_storing = false;   ///< the key fields are being read
    RangeLimitedInput *m_loopCheck = nullptr; ///< LoopNumText
    bool m_mouseDown = false; ///< a press on the track has not been released yet
    bool m_actionDeleted = false;
    bool m_pathDeleted = false;
    bool m_tabsUpdating = false; ///< the window itself adds, removes or selects tabs
    QRect m_placement;           ///< client area to show at; invalid until placed
    bool m_placed = false;       ///< shown once: later shows keep where the user put it
};

} // namespace sora

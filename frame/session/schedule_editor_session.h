#pragma once
// The schedule editor as the running program opens it: the Edit menu's
// "動作設定(&N)..." (ModelActionMenu) and the hierarchy window's action
// items open it on the action of the selected part. One window at a time;
// OK and Cancel drop it, the next opening makes a fresh one. While it is
// open the program is in state 3, the panes leave the selection alone, and a
// drag of the edited part in a pane reaches the key at the editor's time
// cursor (the editor is placement editor 2). Its "効果音設定..." opens the
// action sound dialog.

#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class ProgramContext;
class ScheduleForm;
class WalkPathLists;

class ScheduleEditorSession {
public:
    /// None is owned; all must outlive the object. The menu command and the
    /// hierarchy window's editor hooks are connected here.
    ScheduleEditorSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                          MainWindowServices &services, MessagePresenter &messages);
    ~ScheduleEditorSession();

    /// ModelActionMenu_Click: the command's help text, then ActionSet.
    void ModelActionMenu_Click();
    /// ScheduleForm.ActionSet on g_SelectedParts: a fresh editor on the action
    /// page. Nothing without a selected part or while the editor is open
    /// (the open one is brought to the front).
    void ActionSet();

    /// The walk palette's and the menus' 軌跡作成 and 軌跡編集 open the editor
    /// on a new path or on the chosen one (their caption comes with them);
    /// the editor's 軌跡削除 rebuilds `lists`.
    void connectWalkPaths(WalkPathLists &lists);
    /// createNewPath, or editPath on `lead` (the first listed path when no
    /// path has that handle): a fresh editor on the path page. Nothing while
    /// the editor is open (it is brought to the front). False when no editor
    /// came up: the window is gone again without its close handling, and the
    /// caller puts back the program state and the path editing mode it raised.
    bool openPath(bool newPath, int lead);

    /// g_ScheduleEditorOpen: the editor is loaded.
    bool scheduleEditorOpen() const;
    /// g_PlacementEditor as the refresh after a mouse edit sees it: 2 while
    /// the editor places the selected part, else 0.
    int placementEditorForSelection() const;
    /// ScheduleForm.Prt_SetData with the edit record the drag filled.
    void Prt_SetData();

    /// SoundForm.SoundSet: the action sound dialog on group `model`'s
    /// action of `keyCount` keys, modal to the main window; "参照..." asks
    /// through the program's file dialogs.
    void SoundSet(int model, int keyCount);

    /// The open editor, null when none.
    ScheduleForm *form() const;

private:
    /// A fresh editor window, or null while one is open (it is brought to the front).
    ScheduleForm *newForm();

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    MessagePresenter &m_messages;
    QPointer<ScheduleForm> m_form;
    QString m_caption; ///< the caption the next path opening shows
    WalkPathLists *m_lists = nullptr;
    QRect m_lastPlacement; ///< where the user left the last editor
};

} // namespace sora

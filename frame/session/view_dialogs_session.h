#pragma once
// The view dialogs as the running program opens them: "視点登録(&M)..."
// (RegisterView) names the current view in the name dialog, "視点削除(&D)..."
// (DeleteViewMenu) deletes a registered view in the removal dialog,
// "視点数値設定(&T)..." (ViewEasySetMenu) opens the numeric view dialog,
// and the main tool bar's 視点設定 button and the hierarchy window's view
// nodes open the simple view dialog. While a view dialog is open the program
// is in state 7 and the panes drag the camera; the dialog follows every
// camera change, and hides with the minimised main window.

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class ProgramContext;
class ViewsSession;
class Viw_EasyForm;
class Viw_NumericForm;
class Viw_RemoveForm;
struct ViewDialogServices;

class ViewDialogsSession {
public:
    /// None is owned; all must outlive the object. The menu commands, the
    /// hierarchy window's view editor, the view module's dialog refresh and
    /// the path overlay of the orthographic panes are connected here.
    ViewDialogsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                       MainWindowServices &services, MessagePresenter &messages, ViewsSession &views);
    ~ViewDialogsSession();

    /// RegisterView_Click: the name dialog on the current view, modal.
    void RegisterView_Click();
    /// DeleteViewMenu_Click: the removal dialog on the registered views, modal.
    void DeleteViewMenu_Click();
    /// RemoveWalk: the removal dialog on the walk paths, modal (path editing mode 4 while it is open);
    /// "軌跡削除(&D)..." reaches it through the walk lists, which bring themselves up to date after it.
    void RemoveWalk();
    /// ViewEasySetMenu_Click: "視点数値設定(&T)..." shows the simple view
    /// dialog (g_OpenViewDialog 2), as the tool bar's 視点設定 does.
    void ViewEasySetMenu_Click();
    /// The simple view dialog (g_OpenViewDialog 2): the tool bar's 視点設定.
    void ViewEasySet_Click();
    /// The numeric view dialog (g_OpenViewDialog 1), modeless; raised when
    /// open, nothing while the simple dialog is open.
    void openNumericDialog();
    /// Viw_EasyForm.ShowForm(path, key) with the opening steps: the schedule
    /// editor's 編集 on key `key` of walk path `path`. The dialog's OK or
    /// Cancel calls `returnToSchedule` (true for OK) after the view is set
    /// or put back. False (nothing opened) while the numeric dialog is open.
    bool ShowForm(int path, int key, std::function<void(bool ok)> returnToSchedule);
    /// Viw_EasyForm.editView(view) with the opening steps: the hierarchy window's view nodes.
    void editView(int view);
    /// Viw_RefreshViewDialogs' part: the open simple view dialog follows the current view.
    void refreshDialogs();

    /// The dialogs while they are open, else null.
    Viw_EasyForm *simpleDialog() const;
    Viw_NumericForm *numericDialog() const;
    Viw_RemoveForm *removeDialog() const;

    /// What the dialogs are given of the program.
    ViewDialogServices dialogServices();

private:
    /// The simple dialog loaded when it is not open, with the opening steps before `show`.
    Viw_EasyForm &openSimple();
    void connectOverlays();

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    MessagePresenter &m_messages;
    ViewsSession &m_views;
    QPointer<Viw_EasyForm> m_simple;
    QPointer<Viw_NumericForm> m_numeric;
    QPointer<Viw_RemoveForm> m_remove;
    std::unique_ptr<QObject> m_minimiseWatch;
    /// Where the simple dialog opened by the schedule editor hands back.
    std::function<void(bool ok)> m_returnToSchedule;
};

} // namespace sora

// The view dialogs in the running program: "視点登録(&M)..." naming the
// current view into the tool bar's list and the view menu, "視点削除(&D)..."
// taking it out again, the main tool bar's 視点設定 opening the simple view
// dialog that follows camera drags in the panes, the hierarchy window's view
// editor, "視点数値設定(&T)..." opening the numeric view dialog, and both
// dialogs hiding with the minimised window.

#include "running_session.h"

#include "../views_fixture.h"

#include "modal_dialog_answer.h"

#include "core/basics/view_pose.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window_services.h"
#include "frame/session/tree_commands_session.h"
#include "frame/session/view_dialogs_session.h"
#include "frame/status/status_bar.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_commands.h"
#include "frame/toolbars/tool_bar_items.h"
#include "frame/toolbars/tool_bars.h"
#include "qvi.h"
#include "views/numeric_view_dialog.h"
#include "views/simple_view_dialog.h"
#include "views/view_name_dialog.h"
#include "views/view_remove_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using sora::test::currentView;

// The default tolerance suits positions. Unit direction vectors need a much smaller one passed in,
// because half a unit would let clearly different directions match.
void expectNear(const Vector3 &a, const Vector3 &b, float eps = 0.5f) { ::expectVec(a, b, eps); }

class ViewDialogsSession : public RunningSession {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the program starts. A failed ASSERT here keeps the
        // test body from running, so the tests can rely on a started session.
        RunningSession::SetUp();
        ASSERT_TRUE(start());
        // The panes get their size only after the start. The drag test works out pixel positions
        // in pane 2, so the fixture waits until that pane has a real picture.
        ASSERT_TRUE(waitFor([this] { return window().drawAreaPicture(2)->width() > 100; }));
    }

    sora::ViewDialogsSession &dialogs() { return session->drawingArea().viewDialogs(); }
    sora::ToolBar &mainBar() { return window().toolBars().mainToolBar(); }
    // False for a name that no command carries as well as for a disabled command.
    bool menuEnabled(const char *name)
    {
        const sora::Command *c = window().commands().find(QString::fromLatin1(name));
        return c && c->isEnabled();
    }
    void setView(Vector3 eye, Vector3 direction)
    {
        // Starting from the current view keeps the fields not set here, such as the angle of view,
        // as they were. The pair (0, 0) addresses the current view; registered views are read with
        // 1 and their handle.
        sora::ViewPose p = currentView();
        p.eye = eye;
        p.direction = direction;
        p.distance = 5000;
        p.writeToEngine(0, 0);
    }
    /// Registers the current view as `name` through the menu command.
    void registerFromMenu(const QString &name)
    {
        // The answer has to be armed before the command runs: the name dialog is modal, so run()
        // comes back only after the dialog has closed. With nothing typed yet, neither button may
        // be enabled.
        answerNextDialog<sora::Viw_NameForm>([name](sora::Viw_NameForm &form) {
            EXPECT_FALSE(form.NewCmd()->isEnabled());
            EXPECT_FALSE(form.OverwriteCmd()->isEnabled());
            form.NameText()->setText(name);
            form.NewCmd()->click();
        });
        window().commands().run(QStringLiteral("RegisterView"));
    }
};

TEST_F(ViewDialogsSession, ARegisteredViewJoinsTheListsAndComesBackFromThem)
{
    setView({8000, -8000, 1500}, {-1, 0, 0});
    // The count before registering doubles as the index of the new entry, since entries count from
    // 0 and the new one goes last: with 3 entries before, the new one is at index 3.
    const int before = mainBar().listCount(sora::MainBarItem::ViewList);
    registerFromMenu(QStringLiteral("玄関"));
    const int handle = sora::Viw_FindViewByName(QStringLiteral("玄関"));
    ASSERT_GE(handle, 0);
    EXPECT_EQ(mainBar().listCount(sora::MainBarItem::ViewList), before + 1);
    EXPECT_EQ(mainBar().listIndex(sora::MainBarItem::ViewList), before) << "the new view is the list's choice";
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    EXPECT_TRUE(menuEnabled("DeleteViewMenu"));

    // The camera is moved away first, so that finding the old eye again can only come from the
    // list choice.
    setView({0, 9000, 4000}, {0, -1, 0});
    session->services().toolBarCommands()->MainToolBar_ListChange(sora::MainBarItem::ViewList, before);
    expectNear(currentView().eye, {8000, -8000, 1500});

    // The same name again overwrites the view and keeps its handle.
    setView({0, 9000, 4000}, {0, -1, 0});
    // The typed name already exists, so only overwriting is offered. The current view has been
    // moved once more, which lets the stored eye show that the overwrite took place.
    answerNextDialog<sora::Viw_NameForm>([](sora::Viw_NameForm &form) {
        form.NameText()->setText(QStringLiteral("玄関"));
        EXPECT_FALSE(form.NewCmd()->isEnabled());
        form.OverwriteCmd()->click();
    });
    window().commands().run(QStringLiteral("RegisterView"));
    EXPECT_EQ(sora::Viw_FindViewByName(QStringLiteral("玄関")), handle);
    sora::ViewPose stored;
    stored.readFromEngine(1, handle);
    expectNear(stored.eye, {0, 9000, 4000});
}

TEST_F(ViewDialogsSession, DeletingAViewTakesItOutOfTheListsAndMarksTheDocument)
{
    registerFromMenu(QStringLiteral("玄関"));
    const int listed = mainBar().listCount(sora::MainBarItem::ViewList);
    // Registering has just marked the document, so the mark is cleared to show that the deletion
    // sets it by itself.
    context->state.g_DocumentModified = 0;
    answerNextDialog<sora::Viw_RemoveForm>([](sora::Viw_RemoveForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("視点削除"));
        EXPECT_EQ(form.WalkNameCombo()->currentText(), QStringLiteral("玄関"));
        form.RemoveCmd()->click();
    });
    window().commands().run(QStringLiteral("DeleteViewMenu"));
    EXPECT_EQ(sora::Viw_FindViewByName(QStringLiteral("玄関")), -1);
    EXPECT_EQ(mainBar().listCount(sora::MainBarItem::ViewList), listed - 1);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    // The only registered view is gone, so the command that deletes views goes off with it.
    EXPECT_FALSE(menuEnabled("DeleteViewMenu"));
}

TEST_F(ViewDialogsSession, TheViewSettingButtonOpensTheSimpleDialogThatFollowsTheCamera)
{
    mainBar().clickItem(sora::MainBarItem::ViewSetting);
    sora::Viw_EasyForm *d = dialogs().simpleDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("視点数値設定"));
    // g_OpenViewDialog tells which view dialog is open: 2 for the simple one, 1 for the numeric
    // one, 0 for neither.
    EXPECT_EQ(context->state.g_OpenViewDialog, 2);
    EXPECT_EQ(context->g_ProgramState, 7);
    EXPECT_EQ(Qvi_GetCameraMode(), 1);
    EXPECT_EQ(dialogs().numericDialog(), nullptr);

    // A camera drag in the top pane: the dialog shows the moved view once the panes' redraw timer has run.
    const Vector3 before = currentView().eye;
    int x = 0, y = 0;
    // Turns the eye's position into pixels of pane 2, so that the drag begins on the eye itself.
    Qvi_GetPosInWindow(2, const_cast<Vector3 &>(before), x, y);
    drag(2, QPointF(x, y), QPointF(x + 40, y + 30));
    const Vector3 after = currentView().eye;
    // Without a real move the dialog would match the camera from the start and the wait below
    // would prove nothing.
    ASSERT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 1.0f);
    // Sum of the differences on the three axes. It asks the dialog for its eye at each call, so
    // waitFor sees the value change, while `after` stays fixed.
    auto eyeDistance = [&] {
        const Vector3 e = d->eyePoint();
        return std::abs(e.x - after.x) + std::abs(e.y - after.y) + std::abs(e.z - after.z);
    };
    EXPECT_TRUE(waitFor([&] { return eyeDistance() < 1.0f; })) << eyeDistance();

    // The view mode taking over clears the camera box.
    session->services().SetProgramState(0);
    // The dialog stays open when program state 7 ends; just its check box follows the state.
    EXPECT_FALSE(d->CameraModeCheck()->isChecked());

    window().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(d->isVisible());
    window().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(d->isVisible());

    d->OKCmd()->click();
    EXPECT_EQ(context->state.g_OpenViewDialog, 0);
    EXPECT_EQ(Qvi_GetCameraMode(), 0);
    EXPECT_EQ(context->g_ProgramState, 0);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    // The closed dialog is removed by a deferred delete, which waits for the event loop. Sending
    // those events by hand completes it here, and `d` must not be used from this point on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs().simpleDialog(), nullptr);
}

TEST_F(ViewDialogsSession, TheHierarchyWindowsViewEditorOpensOnTheView)
{
    setView({8000, -8000, 1500}, {-1, 0, 0});
    registerFromMenu(QStringLiteral("玄関"));
    const int handle = sora::Viw_FindViewByName(QStringLiteral("玄関"));
    // This becomes the view of the opening, the one that closing the dialog has to bring back. It
    // differs from the registered view so the two can't be confused.
    setView({0, 9000, 4000}, {0, -1, 0});
    // Goes through the hook the hierarchy window uses, which both opens the dialog and chooses the
    // view with this handle.
    session->drawingArea().treeCommands().editorHooks().editView(handle);
    sora::Viw_EasyForm *d = dialogs().simpleDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ViewNameCombo()->currentText(), QStringLiteral("玄関"));
    expectNear(currentView().eye, {8000, -8000, 1500});
    EXPECT_EQ(context->g_ProgramState, 7);
    // Cancel puts back the view of the opening.
    d->close();
    expectNear(currentView().eye, {0, 9000, 4000});
    EXPECT_EQ(context->state.g_OpenViewDialog, 0);
}

TEST_F(ViewDialogsSession, TheMenuCommandOpensTheSimpleDialog)
{
    context->state.g_DocumentModified = 0;
    // This dialog isn't modal: run() returns while it is still open, so no answer is armed
    // beforehand and the checks follow directly.
    ASSERT_TRUE(window().commands().run(QStringLiteral("ViewEasySetMenu")));
    sora::Viw_EasyForm *d = dialogs().simpleDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(context->state.g_OpenViewDialog, 2);
    EXPECT_EQ(Qvi_GetCameraMode(), 1);
    EXPECT_EQ(context->g_ProgramState, 7);
    EXPECT_EQ(dialogs().numericDialog(), nullptr);
    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("Message")), QStringLiteral("視点を簡単に設定します"));
}

TEST_F(ViewDialogsSession, TheNumericDialogSetsTheViewByCoordinates)
{
    context->state.g_DocumentModified = 0;
    dialogs().openNumericDialog();
    sora::Viw_NumericForm *d = dialogs().numericDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("視点数値設定"));
    EXPECT_EQ(context->state.g_OpenViewDialog, 1);
    EXPECT_EQ(context->g_ProgramState, 7);
    // While it is open the simple dialog stays shut.
    mainBar().clickItem(sora::MainBarItem::ViewSetting);
    EXPECT_EQ(dialogs().simpleDialog(), nullptr);

    window().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(d->isVisible());
    window().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(d->isVisible());

    // Eye (0, 0, 1500), target (1000, 0, 1500), an angle of view of 45 and a last value of 0.
    // Target minus eye is (1000, 0, 0), hence the distance 1000 and the unit direction (1, 0, 0)
    // expected below.
    const char *const fields[8] = {"0", "0", "1500", "1000", "0", "1500", "45", "0"};
    for (int i = 0; i < 8; ++i)
        d->ViewDataText(i)->setText(QString::fromLatin1(fields[i]));
    d->OKCmd()->click();
    const sora::ViewPose v = currentView();
    expectNear(v.eye, {0, 0, 1500}, 0.01f);
    expectNear(v.direction, {1, 0, 0}, 1e-4f);
    EXPECT_NEAR(v.distance, 1000, 0.01);
    EXPECT_EQ(context->state.g_OpenViewDialog, 0);
    EXPECT_EQ(context->g_ProgramState, 0);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    EXPECT_TRUE(menuEnabled("ViewEasySetMenu"));
}

TEST_F(ViewDialogsSession, TheWalkPathRemovalShowsPathsOnlyWhileItIsOpen)
{
    // Starts at a value the mode never takes here, so an answer that didn't run can't pass for a
    // correct mode.
    int modeWhileOpen = -1;
    answerNextDialog<sora::Viw_RemoveForm>([this, &modeWhileOpen](sora::Viw_RemoveForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("軌跡削除"));
        EXPECT_EQ(form.WalkNameCombo()->count(), 0);
        // The mode must be read inside the answer, because it is back at 0 once run() returns. The
        // captured local is still alive then, since run() waits for the dialog to close.
        modeWhileOpen = context->state.g_PathEditMode;
        form.RemoveCmd()->click(); // nothing chosen: nothing deleted, the dialog closes
    });
    window().commands().run(QStringLiteral("RemoveLead"));
    EXPECT_EQ(modeWhileOpen, 4);
    EXPECT_EQ(context->state.g_PathEditMode, 0);
    EXPECT_EQ(context->state.g_DocumentModified, 0);
    EXPECT_FALSE(menuEnabled("PlayWalkThrough"));
}

} // namespace

// The mouse dispatch of the drawing area: the drag phases, the per-state
// routing, the deferred redraw and undo bookkeeping, the right button, double
// clicks, the tool cursors and the edit-mode command. The owners of the modes
// are recording hooks.

#include "recording_program_requests.h"
#include "panes/mouse_dispatch.h"

#include "core/start/program_context.h"
#include "engine.h"
#include "qvi.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace sora;
using namespace sora::MouseInput;

namespace {

/// The program's requests written into the test's log of calls.
class LoggedRequests : public sora::test::RecordingProgramRequests {
public:
    // Keeps references rather than copies, so the context and the log must outlive this object.
    // The fixture sees to that by declaring both before it.
    LoggedRequests(ProgramContext &context, QStringList &log) : m_context(context), m_log(log) {}
    // Besides logging the call, it stores the new state in the context, because the tests and the
    // dispatch read the state from there. With a log line alone, a change of state would have no
    // effect on the events that follow.
    void SetProgramState(int s) override
    {
        m_log << QStringLiteral("SetProgramState(%1)").arg(s);
        m_context.g_ProgramState = s;
    }
    void ShowStatusMessage(const QString &t) override { m_log << QStringLiteral("status(%1)").arg(t); }
    void RefreshByChange(int k) override { m_log << QStringLiteral("Refresh(%1)").arg(k); }
    bool wallOpeningMode() const override { return wallOpening; }
    void setPointer(const QString &c) override { m_log << QStringLiteral("pointer(%1)").arg(c); }
    void stopDeferredRedraw(int pane) override { m_log << QStringLiteral("stop(%1)").arg(pane); }

private:
    ProgramContext &m_context;
    QStringList &m_log;
};

// Drives the mouse handlers directly and judges them by the calls they log, by the drag state and
// by the context. The hooks capture the fixture and read pickResult, moveSwitch and cleanPane when
// they are called, so a test can change these after SetUp and still steer the next event.
class MouseDispatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine is reached through a global accessor and is not owned by the fixture, so it
        // has to be reset before each test.
        qv::engine().reset();
        // Tests that set no state of their own, such as the plain click, run in state 1.
        context.g_ProgramState = 1;
        // The walk and drag settings start off; the cases that need one switch it on.
        context.environment.g_WalkOperateMode = 0;
        context.environment.g_WalkClickMode = 0;
        context.environment.g_DragDrawFlags = 0;
        h.deferRedraw = [this](int ms, int pane) { log << QStringLiteral("defer(%1,%2)").arg(ms).arg(pane); };
        // Stands in for picking under the pointer. Only the pane and the mode are logged, and the
        // coordinates are dropped. The reference argument is how the press learns whether the pick
        // made a new selection, so it is written on each call.
        h.Mai_PickSelection = [this](int pane, int, int, int mode, int, bool &fresh) {
            log << QStringLiteral("pick(%1,%2)").arg(pane).arg(mode);
            fresh = pickMakesNewSelection;
            return pickResult;
        };
        h.selectionMoveSwitch = [this] { return moveSwitch; };
        h.beginEditDrag = [this] { log << QStringLiteral("beginEditDrag"); };
        // Logs the current pointer position followed by the previous one, which lets a test check
        // that successive steps join up. The last two reference arguments are left as the caller
        // set them.
        h.Prt_DragEdit = [this](int pane, int, float x, float y, float lx, float ly, float &, float &) {
            log << QStringLiteral("drag(%1,%2,%3,%4,%5)").arg(pane).arg(x).arg(y).arg(lx).arg(ly);
        };
        h.Mai_PopupMenu = [this](int pane) { log << QStringLiteral("popup(%1)").arg(pane); };
        h.Mai_SetSelectPartsDirection = [this] { log << QStringLiteral("direction"); };
        h.CenterViewAtPoint = [this](int pane) { log << QStringLiteral("center(%1)").arg(pane); };
        h.ignoresInput = [this](int pane) { return pane == cleanPane; };
        h.UpdateHandleCursor = [this](int pane, int, int) { log << QStringLiteral("handleCursor(%1)").arg(pane); };
        h.Viw_DragInView = [this](int pane, float x, float y, float, float, float, float) {
            log << QStringLiteral("viewDrag(%1,%2,%3)").arg(pane).arg(x).arg(y);
        };
        // Handed over only when the hooks above are filled in, so the tests do not depend on
        // whether setHooks copies them.
        mouse.setHooks(h);
    }

    // Returns the logged calls that start with the prefix, in the order they were made. The match
    // is on the start only: "drag" finds "drag(1,20,10,10,10)" but neither "beginEditDrag" nor
    // "viewDrag(2,56,66)". A new log text must therefore not begin with a prefix that an existing
    // test counts.
    QStringList callsLike(const QString &prefix) const
    {
        QStringList found;
        for (const QString &c : log)
            if (c.startsWith(prefix))
                found << c;
        return found;
    }

    // The order of these members matters: program refers to context and log, and h and mouse are
    // built from program, so each must come after what it uses.
    ProgramContext context;
    QStringList log;
    LoggedRequests program{context, log};
    DrawAreaMouseHooks h{program};
    DrawAreaMouse mouse{context, DrawAreaMouseHooks(program)};
    int pickResult = 0;
    bool pickMakesNewSelection = false;
    // Any test that needs a part locked against moving sets this to 0. The starting value lets a
    // press lead to a drag.
    int moveSwitch = 7;
    // The pane for which the ignoresInput hook answers true. No pane has the number -1, so by
    // default none is ignored.
    int cleanPane = -1;
};

} // namespace

// A press puts DragPhase at -1, a move that is far enough takes it to -2, and the release brings
// it back to 0. The row {1, 1} covers about 1.41 pixels and still stays at -1, while 1.5 pixels
// along x alone is already a drag.
TEST_F(MouseDispatchTest, AMoveOfOnePixelIsNotYetADrag)
{
    context.g_ProgramState = 2;
    const struct {
        float dx, dy;
        int phase;
    } rows[] = {{1, 0, -1}, {0, -1, -1}, {1, 1, -1}, {1.5f, 0, -2}, {0, 2, -2}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.dx << "," << row.dy);
        // Each row runs a whole press, move and release, so the next row starts from phase 0
        // again.
        mouse.DrawAreaPicture_MouseDown(2, LeftButton, 0, 100, 100);
        mouse.DrawAreaPicture_MouseMove(2, LeftButton, 0, 100 + row.dx, 100 + row.dy);
        EXPECT_EQ(mouse.state().DragPhase, row.phase);
        mouse.DrawAreaPicture_MouseUp(2, LeftButton, 0, 100 + row.dx, 100 + row.dy);
        EXPECT_EQ(mouse.state().DragPhase, 0);
    }
}

// The pointer goes from (10,10) to (20,10) and then to (30,12). The second drag call starts at
// (20,10), where the first one ended, so no movement is lost or counted twice. The release is at
// the last position and adds no further drag call.
TEST_F(MouseDispatchTest, AnEditingDragMovesTheSelectionAndCommitsOneUndoRecord)
{
    context.g_ProgramState = 2;
    mouse.DrawAreaPicture_MouseDown(1, LeftButton, 0, 10, 10);
    mouse.DrawAreaPicture_MouseMove(1, LeftButton, 0, 20, 10);
    mouse.DrawAreaPicture_MouseMove(1, LeftButton, 0, 30, 12);
    mouse.DrawAreaPicture_MouseUp(1, LeftButton, 0, 30, 12);
    EXPECT_EQ(callsLike(QStringLiteral("pick")), QStringList{QStringLiteral("pick(1,2)")});
    EXPECT_EQ(callsLike(QStringLiteral("drag")),
              (QStringList{QStringLiteral("drag(1,20,10,10,10)"), QStringLiteral("drag(1,30,12,20,10)")}));
    // Each step redraws the dragged pane; the others follow 500 ms after the last step.
    EXPECT_EQ(callsLike(QStringLiteral("defer")), (QStringList{QStringLiteral("defer(500,1)"), QStringLiteral("defer(500,1)")}));
    // Two drag steps give a single refresh, made for the drag as a whole. One refresh for each
    // step would split a drag into several undo records.
    EXPECT_EQ(callsLike(QStringLiteral("Refresh")), QStringList{QStringLiteral("Refresh(5)")});
    EXPECT_EQ(context.state.g_PendingUndoKind, 3);
    EXPECT_EQ(callsLike(QStringLiteral("SetProgramState")), QStringList{QStringLiteral("SetProgramState(2)")});
    EXPECT_EQ(context.state.g_DocumentModified, 1);
    EXPECT_EQ(context.state.g_HandleKind, -1);
}

// With no move between press and release the drag phase never gets to -2, so the release has
// nothing to commit and must leave the undo bookkeeping alone.
TEST_F(MouseDispatchTest, AClickSelectsWithoutAStateRefreshFromTheRelease)
{
    mouse.DrawAreaPicture_MouseDown(0, LeftButton, 0, 10, 10);
    mouse.DrawAreaPicture_MouseUp(0, LeftButton, 0, 10, 10);
    EXPECT_TRUE(callsLike(QStringLiteral("SetProgramState")).isEmpty());
    EXPECT_TRUE(callsLike(QStringLiteral("Refresh")).isEmpty());
}

TEST_F(MouseDispatchTest, APartLockedAgainstMovingIsSelectedButNeverDragged)
{
    context.g_ProgramState = 2;
    moveSwitch = 0;
    mouse.DrawAreaPicture_MouseDown(2, LeftButton, 0, 10, 10);
    // The press still picks, but the phase is 0 and not -1. That is what keeps the following move
    // of 40 pixels each way from turning into a drag.
    EXPECT_EQ(mouse.state().DragPhase, 0);
    mouse.DrawAreaPicture_MouseMove(2, LeftButton, 0, 50, 50);
    mouse.DrawAreaPicture_MouseUp(2, LeftButton, 0, 50, 50);
    EXPECT_EQ(callsLike(QStringLiteral("pick")).size(), 1);
    EXPECT_TRUE(callsLike(QStringLiteral("drag")).isEmpty());
    EXPECT_TRUE(callsLike(QStringLiteral("beginEditDrag")).isEmpty());
}

// The handle kind was found for what was selected before the press. If it stayed at 2, the new
// selection would be rotated by the drag that follows, so the press must replace it with 0, the
// kind for moving. NewSelectionPicked is used up within the press and must not carry over to the
// next one.
TEST_F(MouseDispatchTest, APressThatMakesANewSelectionMovesIt)
{
    context.g_ProgramState = 1;
    pickMakesNewSelection = true;
    context.state.g_HandleKind = 2; // a rotate handle lay under the pointer
    mouse.DrawAreaPicture_MouseDown(3, LeftButton, 0, 10, 10);
    EXPECT_EQ(context.state.g_HandleKind, 0);
    EXPECT_FALSE(mouse.state().NewSelectionPicked);
}

TEST_F(MouseDispatchTest, ADialogStateKeepsTheSelectionOnAnEmptyClick)
{
    for (int state : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(state);
        log.clear();
        context.g_ProgramState = state;
        mouse.DrawAreaPicture_MouseDown(2, LeftButton, 0, 10, 10);
        mouse.DrawAreaPicture_MouseUp(2, LeftButton, 0, 10, 10);
        // The second number is the pick mode: states 3 and 5 must ask for mode 1, and states 1, 2
        // and 4 for mode 2.
        EXPECT_EQ(callsLike(QStringLiteral("pick")),
                  QStringList{QStringLiteral("pick(2,%1)").arg(state == 3 || state == 5 ? 1 : 2)});
    }
}

// In state 15 the walk setting decides: the menu opens with 0 and stays shut with 1. States 3 and
// 5 never open it here.
TEST_F(MouseDispatchTest, TheRightButtonOpensThePopupMenuByState)
{
    struct Row {
        int state, operate;
        const char *expected; // the call, or "" for none
    };
    const Row rows[] = {{0, 0, "popup(1)"}, {2, 0, "popup(1)"}, {3, 0, ""},           {5, 0, ""},
                        {15, 0, "popup(1)"}, {15, 1, ""},        {19, 0, "popup(1)"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.state << " operate " << row.operate);
        log.clear();
        context.g_ProgramState = row.state;
        context.environment.g_WalkOperateMode = row.operate;
        mouse.DrawAreaPicture_MouseDown(1, RightButton, 0, 10, 10);
        mouse.DrawAreaPicture_MouseUp(1, RightButton, 0, 10, 10);
        const QStringList popups = callsLike(QStringLiteral("popup"));
        // Joining covers the count as well: no call gives the empty text, and a second popup would
        // add a word and fail the comparison.
        EXPECT_EQ(popups.join(u' '), QString::fromLatin1(row.expected));
    }
}

// The counterpart of the {15, 1} row above, in pane 3: the release without a move sets the
// direction where otherwise the menu would open. The right button goes through the same phases as
// the left, from 0 to -1 and back.
TEST_F(MouseDispatchTest, AWalkThroughRightClickInThePerspectivePaneSetsTheDirection)
{
    context.g_ProgramState = 15;
    context.environment.g_WalkOperateMode = 1;
    mouse.DrawAreaPicture_MouseDown(3, RightButton, 0, 10, 10);
    EXPECT_EQ(mouse.state().DragPhase, -1);
    mouse.DrawAreaPicture_MouseUp(3, RightButton, 0, 10, 10);
    EXPECT_EQ(log.filter(QStringLiteral("direction")).size(), 1);
    EXPECT_TRUE(callsLike(QStringLiteral("popup")).isEmpty());
    EXPECT_EQ(mouse.state().DragPhase, 0);
}

TEST_F(MouseDispatchTest, AWalkThroughDragNeverRefreshesTheState)
{
    context.g_ProgramState = 15;
    mouse.DrawAreaPicture_MouseDown(3, LeftButton, 0, 10, 10);
    mouse.DrawAreaPicture_MouseMove(3, LeftButton, 0, 40, 10);
    mouse.DrawAreaPicture_MouseUp(3, LeftButton, 0, 40, 10);
    EXPECT_TRUE(callsLike(QStringLiteral("SetProgramState")).isEmpty());
    // Walking changes the view and not the document, so the release refreshes with kind 3, where
    // an editing drag uses 5, and the modified flag stays 0.
    EXPECT_EQ(callsLike(QStringLiteral("Refresh")), QStringList{QStringLiteral("Refresh(3)")});
    EXPECT_EQ(context.state.g_DocumentModified, 0);
}

TEST_F(MouseDispatchTest, APaneThatIsNotDirtyIgnoresPressAndReleaseButStopsTheTimer)
{
    context.g_ProgramState = 2;
    cleanPane = 2;
    mouse.DrawAreaPicture_MouseDown(2, LeftButton, 0, 10, 10);
    EXPECT_EQ(mouse.state().DragPhase, 0);
    mouse.DrawAreaPicture_MouseUp(2, LeftButton, 0, 10, 10);
    EXPECT_TRUE(callsLike(QStringLiteral("pick")).isEmpty());
    // Exactly one stop is expected for the press and release together, even though the pane
    // ignores both.
    EXPECT_EQ(callsLike(QStringLiteral("stop")), QStringList{QStringLiteral("stop(2)")});
}

// The move to (60,70) reaches the view drag as (56,66) in pane 2, four less on each axis, but
// unchanged in perspective pane 3. The pending undo kind also differs, 7 for the orthographic pane
// and 6 for the perspective one.
TEST_F(MouseDispatchTest, ViewDragsInOrthographicPanesWorkFourPixelsUpAndLeft)
{
    context.g_ProgramState = 0;
    context.state.g_OrthoViewMode = 1;
    mouse.DrawAreaPicture_MouseDown(2, LeftButton, 0, 50, 50);
    mouse.DrawAreaPicture_MouseMove(2, LeftButton, 0, 60, 70);
    mouse.DrawAreaPicture_MouseUp(2, LeftButton, 0, 60, 70);
    EXPECT_EQ(callsLike(QStringLiteral("viewDrag")), QStringList{QStringLiteral("viewDrag(2,56,66)")});
    EXPECT_EQ(context.state.g_PendingUndoKind, 7);
    // Without clearing the log, the call from pane 2 would still be in the list compared for pane
    // 3.
    log.clear();
    mouse.DrawAreaPicture_MouseDown(3, LeftButton, 0, 50, 50);
    mouse.DrawAreaPicture_MouseMove(3, LeftButton, 0, 60, 70);
    mouse.DrawAreaPicture_MouseUp(3, LeftButton, 0, 60, 70);
    EXPECT_EQ(callsLike(QStringLiteral("viewDrag")), QStringList{QStringLiteral("viewDrag(3,60,70)")});
    EXPECT_EQ(context.state.g_PendingUndoKind, 6);
}

// Only two rows must not centre: the left button in pane 3 in state 15 with the walk setting on,
// and the right button. The same walk state in pane 2 does centre, so the exception depends on the
// pane too.
TEST_F(MouseDispatchTest, DoubleClicksCentreTheViewExceptTheWalkLook)
{
    const struct {
        int state, operate, pane, button;
        bool centred;
    } rows[] = {{0, 0, 1, LeftButton, true}, {15, 1, 3, LeftButton, false}, {15, 1, 2, LeftButton, true},
                {15, 0, 3, LeftButton, true}, {0, 0, 1, RightButton, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.state << " pane " << row.pane);
        log.clear();
        context.g_ProgramState = row.state;
        context.environment.g_WalkOperateMode = row.operate;
        // The double-click handler is given only the pane, so it has to know the button from the
        // press before it. Without this press and release the right-button row could not be told
        // from the left.
        mouse.DrawAreaPicture_MouseDown(row.pane, row.button, 0, 5, 5);
        mouse.DrawAreaPicture_MouseUp(row.pane, row.button, 0, 5, 5);
        mouse.DrawAreaPicture_DblClick(row.pane);
        EXPECT_EQ(callsLike(QStringLiteral("center")).size(), row.centred ? 1 : 0);
    }
}

// A selection index of -1 means nothing is selected. A selected part leads to state 2, a selected
// model to state 4, and neither to state 1.
TEST_F(MouseDispatchTest, EditModeGoesToTheStateOfTheSelection)
{
    const struct {
        int part, model;
        int state;
    } rows[] = {{-1, -1, 1}, {3, -1, 2}, {-1, 4, 4}};
    for (const auto &row : rows) {
        context.state.g_SelectedParts = row.part;
        context.state.g_SelectedModel = row.model;
        mouse.EditModeMenu_Click();
        EXPECT_EQ(context.g_ProgramState, row.state);
    }
    // The log is not cleared between rows, so this means one pointer change for each of the three.
    EXPECT_EQ(callsLike(QStringLiteral("pointer")).size(), 3);
}

// A zoom mode of 1 or 2 overrides the view modes and gives both kinds of pane the same cursor.
// With zoom 0 each kind follows its own mode. The last row shows that 9 and 12 get the same
// cursors as 2 and 4.
TEST_F(MouseDispatchTest, ToolCursorsFollowTheViewModes)
{
    struct Row {
        int zoom, ortho, perspective;
        const char *orthoCursor, *perspectiveCursor;
    };
    const Row rows[] = {{1, 1, 8, "Zoomin.cur", "Zoomin.cur"},   {2, 1, 8, "Zoomout.cur", "Zoomout.cur"},
                        {0, 1, 8, "scroll.cur", "Rotate3.cur"},  {0, 2, 1, "camerdrg.cur", "HorzV.cur"},
                        {0, 2, 4, "camerdrg.cur", "Move.cur"},   {0, 9, 12, "camerdrg.cur", "Move.cur"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.zoom << row.ortho << row.perspective);
        context.state.g_ZoomMode = qint16(row.zoom);
        context.state.g_OrthoViewMode = qint16(row.ortho);
        context.state.g_PerspectiveViewMode = qint16(row.perspective);
        mouse.SelectToolCursor();
        EXPECT_EQ(mouse.orthoToolCursor(), QString::fromLatin1(row.orthoCursor));
        EXPECT_EQ(mouse.perspectiveToolCursor(), QString::fromLatin1(row.perspectiveCursor));
        // The key must be back at "-1" after each choice of tool, so that the next move over a
        // pane sets the pointer afresh.
        EXPECT_EQ(mouse.state().g_DrawAreaCursorKey, QStringLiteral("-1"));
    }
}

// Four moves without a button give two pointer calls. The second move in pane 3 changes nothing,
// pane 1 switches to the orthographic cursor, and pane 2 shares that cursor with pane 1.
TEST_F(MouseDispatchTest, ThePaneCursorIsSetOncePerPaneKind)
{
    context.g_ProgramState = 0;
    mouse.SelectToolCursor();
    mouse.DrawAreaPicture_MouseMove(3, 0, 0, 1, 1);
    mouse.DrawAreaPicture_MouseMove(3, 0, 0, 2, 2);
    mouse.DrawAreaPicture_MouseMove(1, 0, 0, 2, 2);
    mouse.DrawAreaPicture_MouseMove(2, 0, 0, 3, 2);
    EXPECT_EQ(callsLike(QStringLiteral("pointer")),
              (QStringList{QStringLiteral("pointer(Rotate3.cur)"), QStringLiteral("pointer(scroll.cur)")}));
    // The edit states ask the handles under the pointer instead.
    context.g_ProgramState = 2;
    mouse.DrawAreaPicture_MouseMove(2, 0, 0, 3, 2);
    EXPECT_EQ(callsLike(QStringLiteral("handleCursor")), QStringList{QStringLiteral("handleCursor(2)")});
}

TEST_F(MouseDispatchTest, TheDragLightensDrawingAndTheReleaseRestoresIt)
{
    context.environment.g_DragDrawFlags = 3;
    // Both modes start at 1 so that the 0 read during the drag and the 1 read after the release
    // are real changes.
    Qvi_SetShadingMode(1);
    Qvi_SetTextureMode(1);
    context.g_ProgramState = 2;
    mouse.DrawAreaPicture_MouseDown(2, LeftButton, 0, 10, 10);
    mouse.DrawAreaPicture_MouseMove(2, LeftButton, 0, 30, 10);
    // Starting from -1 makes the checks fail if a getter writes nothing. The modes are read while
    // the button is still down, since the release puts them back.
    int shading = -1, texture = -1;
    Qvi_GetShadingMode(shading);
    Qvi_GetTextureMode(texture);
    EXPECT_EQ(shading, 0);
    EXPECT_EQ(texture, 0);
    mouse.DrawAreaPicture_MouseUp(2, LeftButton, 0, 30, 10);
    Qvi_GetShadingMode(shading);
    Qvi_GetTextureMode(texture);
    EXPECT_EQ(shading, 1);
    EXPECT_EQ(texture, 1);
}

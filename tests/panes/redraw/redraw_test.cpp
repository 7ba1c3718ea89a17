// The redraw procedures: which panes each one draws and in which order, the
// synchronised-panes bit, the deferred redraw of the other panes during a
// drag, the dirty-only mode, the paint handler, and the sizes sent to the
// engine. The engine is real; its panes are bound to recording targets.

#include "recording_panes.h"
#include "recording_view_requests.h"

#include "core/start/program_context.h"
#include "panes/redraw.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace sora::test {
namespace {

using Panes = std::vector<int>;

// Each test runs a real engine with its four panes bound to recording targets, while a fake window
// says which panes are shown and how large they are. A test sets the window and context, calls the
// redraw object and compares the list of panes the engine asked to draw. That comparison is of
// vectors, so a right set of panes in the wrong order fails too.
class RedrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine is shared by the whole process, so what an earlier test left in it has to go
        // first. The targets were already bound when the fixture was constructed, and binding them
        // again must follow the reset, not precede it.
        qv::engine().reset();
        targets.bind();
        context.environment.g_DragDrawFlags = 0;
        // With the remembered position equal to the fake window's, the first draw does not take
        // the window for moved and puts no pane back. The test of a moved window changes the
        // window's position after this.
        context.state.g_LastWindowPos = window.position;
        // State 2 is one in which a drag step is deferred; the drag tests rely on it unless they
        // set another state themselves.
        context.g_ProgramState = 2;
    }

    // Value 4 in the flags is the synchronised-panes bit. The whole field is overwritten, so a
    // test that needs other flags as well must set them after this call.
    void setSynchronised(bool on) { context.environment.g_DragDrawFlags = on ? 4 : 0; }

    /// What `action` draws.
    Panes drawnBy(const std::function<void()> &action)
    {
        // The log also holds draws made while a test was being prepared; clearing it here leaves
        // just those of the action.
        targets.drawn.clear();
        action();
        // The log is returned as a copy, so a later call that clears it does not change a result
        // already taken.
        return targets.drawn;
    }

    ProgramContext context;
    FakePaneWindow window;
    RecordingTargets targets;
    // Declared last, so that it is constructed after the context and window it is given and
    // destroyed before them. Moving it above either one would break that order.
    PaneRedraw redraw{context, window};
};

// ---------------------------------------------------------------- procedures

enum class Procedure { Panes, AllPanes, OrthoPanes, Pane0, Pane2, Pane3 };

struct ProcedureCase {
    // Also serves as the test's name suffix, so it must be unique within the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    std::string name;
    int layout;
    Procedure procedure;
    Panes expected;
};
// GoogleTest prints a parameter through this operator when a case fails; without it the message
// would show the raw bytes of the struct.
std::ostream &operator<<(std::ostream &os, const ProcedureCase &c) { return os << c.name; }

class RefreshProcedure : public RedrawTest, public testing::WithParamInterface<ProcedureCase> {};

// The layout decides which panes are shown and the procedure which of them it goes through. In
// layout 5 the shown panes are 2 and 3, so RefreshPanes gives {3, 2}: the perspective pane keeps
// its first place and the hidden 0 and 1 drop out.
TEST_P(RefreshProcedure, DrawsTheLayoutsPanesInOrder)
{
    const ProcedureCase &c = GetParam();
    window.showLayout(c.layout);
    const Panes drawn = drawnBy([&] {
        switch (c.procedure) {
        case Procedure::Panes: redraw.RefreshPanes(); break;
        case Procedure::AllPanes: redraw.RefreshAllPanes(); break;
        case Procedure::OrthoPanes: redraw.RefreshOrthoPanes(); break;
        case Procedure::Pane0: redraw.RefreshPane(0); break;
        case Procedure::Pane2: redraw.RefreshPane(2); break;
        case Procedure::Pane3: redraw.RefreshPane(3); break;
        }
    });
    EXPECT_EQ(drawn, c.expected);
}

// Hidden panes are treated differently by two procedures: RefreshPane(0) in layout 5 draws nothing
// because pane 0 is hidden, whereas RefreshOrthoPanes in layout 3 still draws pane 2.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RefreshProcedure,
    testing::Values(
        // The perspective pane comes first, then front, side and top.
        ProcedureCase{"PanesInFourPanes", 4, Procedure::Panes, {3, 0, 1, 2}},
        ProcedureCase{"PanesInTopAndPerspective", 5, Procedure::Panes, {3, 2}},
        ProcedureCase{"PanesInPerspectiveOnly", 3, Procedure::Panes, {3}},
        ProcedureCase{"PanesInFrontOnly", 0, Procedure::Panes, {0}},
        ProcedureCase{"PanesInSideOnly", 1, Procedure::Panes, {1}},
        ProcedureCase{"PanesInTopOnly", 2, Procedure::Panes, {2}},
        ProcedureCase{"AllPanesInFourPanes", 4, Procedure::AllPanes, {3, 0, 1, 2}},
        ProcedureCase{"AllPanesInTopAndPerspective", 5, Procedure::AllPanes, {3, 2}},
        ProcedureCase{"OrthoInFourPanes", 4, Procedure::OrthoPanes, {0, 1, 2}},
        ProcedureCase{"OrthoInTopAndPerspective", 5, Procedure::OrthoPanes, {2}},
        ProcedureCase{"OrthoInSideOnly", 1, Procedure::OrthoPanes, {1}},
        ProcedureCase{"OrthoInFrontOnly", 0, Procedure::OrthoPanes, {0}},
        // The hidden top pane is drawn all the same (nothing is seen of it).
        ProcedureCase{"OrthoInPerspectiveOnly", 3, Procedure::OrthoPanes, {2}},
        ProcedureCase{"OnePaneShown", 5, Procedure::Pane2, {2}},
        ProcedureCase{"OnePaneHidden", 5, Procedure::Pane0, {}},
        ProcedureCase{"PerspectivePaneShown", 4, Procedure::Pane3, {3}}),
    [](const testing::TestParamInfo<ProcedureCase> &info) { return info.param.name; });

// ---------------------------------------------------------------- by change

struct ChangeCase {
    std::string name;
    int layout;
    bool synchronised;
    // 0 to 3 stand for a change in the pane of that number, 4 for the orthographic panes and 5 for
    // all panes. 7 is outside that range and tests the fallback.
    int kind;
    Panes expected;
};
std::ostream &operator<<(std::ostream &os, const ChangeCase &c) { return os << c.name; }

class RefreshByChange : public RedrawTest, public testing::WithParamInterface<ChangeCase> {};

// Synchronising widens a single pane's change to the other sort of pane: kind 1 draws {0, 1, 2}
// alone but {3, 0, 1, 2} when synchronised, and kind 3 grows from {3} to the same four.
TEST_P(RefreshByChange, DrawsThePanesTheChangeConcerns)
{
    const ChangeCase &c = GetParam();
    window.showLayout(c.layout);
    setSynchronised(c.synchronised);
    EXPECT_EQ(drawnBy([&] { redraw.RefreshByChange(c.kind); }), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefreshByChange,
    testing::Values(
        // A change in one orthographic pane draws all three.
        ChangeCase{"FrontPane", 4, false, 0, {0, 1, 2}},
        ChangeCase{"SidePane", 4, false, 1, {0, 1, 2}},
        ChangeCase{"SidePaneSynchronised", 4, true, 1, {3, 0, 1, 2}},
        ChangeCase{"Perspective", 4, false, 3, {3}},
        ChangeCase{"PerspectiveSynchronised", 4, true, 3, {3, 0, 1, 2}},
        ChangeCase{"OrthoPanes", 4, false, 4, {0, 1, 2}},
        // Kind 4 never draws the perspective pane, synchronised or not.
        ChangeCase{"OrthoPanesSynchronised", 4, true, 4, {0, 1, 2}},
        ChangeCase{"AllPanes", 4, false, 5, {3, 0, 1, 2}},
        ChangeCase{"AllPanesTopAndPerspective", 5, false, 5, {3, 2}},
        ChangeCase{"TopPaneInTopAndPerspective", 5, false, 2, {2}},
        // Only the perspective pane shown: the hidden top pane is drawn, no pane is seen.
        ChangeCase{"FrontPaneInPerspectiveOnly", 3, false, 0, {2}},
        ChangeCase{"UnknownKindDrawsTheOrthoPanes", 4, false, 7, {0, 1, 2}}),
    [](const testing::TestParamInfo<ChangeCase> &info) { return info.param.name; });

// ---------------------------------------------------------------- during a drag

TEST_F(RedrawTest, ADragStepDrawsOnlyTheDraggedPaneWhateverTheKind)
{
    // Synchronised on purpose: without a drag, kinds 0, 3 and 5 would now draw all four panes, so
    // a result of just pane 2 can come only from the deferral.
    setSynchronised(true);
    // Names pane 2 as the dragged pane, marks a redraw of the others as pending and starts the
    // timer.
    redraw.deferRedraw(PaneRedraw::DragRedrawDelayMs, 2);
    for (int kind : {0, 3, 4, 5}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(drawnBy([&] { redraw.RefreshByChange(kind); }), Panes{2});
        // A drag step does not use up the pending redraw. It has to outlast any number of steps,
        // since the timer's tick is what brings the other panes up to date.
        EXPECT_EQ(redraw.dragRedrawPending(), 1);
    }
    EXPECT_TRUE(redraw.redrawTimer().isActive());
}

struct FollowCase {
    std::string name;
    int layout;
    bool synchronised;
    int dragPane;
    // The order is ascending here, with the perspective pane last: a synchronised drag in the side
    // pane gives {0, 2, 3}, while RefreshPanes would begin with 3.
    Panes expected;
};
std::ostream &operator<<(std::ostream &os, const FollowCase &c) { return os << c.name; }

class OtherPanesFollow : public RedrawTest, public testing::WithParamInterface<FollowCase> {};

// The timer's tick draws the panes the dragged pane's change concerns, but
// not the dragged pane itself, and then nothing is pending.
TEST_P(OtherPanesFollow, WhenTheTimerFires)
{
    const FollowCase &c = GetParam();
    window.showLayout(c.layout);
    setSynchronised(c.synchronised);
    redraw.deferRedraw(PaneRedraw::DragRedrawDelayMs, c.dragPane);
    // The tick is called directly, so the case does not wait for the delay. The timer started by
    // deferRedraw is still running at this point, which makes the later check that it is inactive
    // show that the tick itself stops it.
    EXPECT_EQ(drawnBy([&] { redraw.RedrawTimer_Timer(); }), c.expected);
    EXPECT_EQ(redraw.dragRedrawPending(), 0);
    EXPECT_FALSE(redraw.redrawTimer().isActive());
}

// In layout 5 just panes 2 and 3 are shown, so a synchronised drag in one leaves the other as the
// single pane to follow: dragging 3 gives {2}, dragging 2 gives {3}.
INSTANTIATE_TEST_SUITE_P(
    DraggedPanes, OtherPanesFollow,
    testing::Values(FollowCase{"Front", 4, false, 0, {1, 2}}, FollowCase{"Top", 4, false, 2, {0, 1}},
                    FollowCase{"SideSynchronised", 4, true, 1, {0, 2, 3}},
                    // Dragging in the perspective pane concerns no other pane ...
                    FollowCase{"Perspective", 4, false, 3, {}},
                    // ... unless the panes are synchronised.
                    FollowCase{"PerspectiveSynchronised", 4, true, 3, {0, 1, 2}},
                    FollowCase{"PerspectiveSynchronisedTwoPanes", 5, true, 3, {2}},
                    FollowCase{"TopInTopAndPerspective", 5, true, 2, {3}}),
    [](const testing::TestParamInfo<FollowCase> &info) { return info.param.name; });

TEST_F(RedrawTest, TheViewDialogsAreRefreshedBeforeTheOtherPanesFollow)
{
    sora::test::RecordingViewRequests views;
    // The dialog refresh is written into the same log as the draws, as -1, which is no pane's
    // number. One list then shows the order between the two kinds of event.
    views.onCall = [this](const QString &call) {
        if (call == QLatin1String("Viw_RefreshViewDialogs"))
            targets.drawn.push_back(-1);
    };
    redraw.setViewRequests(&views);
    redraw.deferRedraw(PaneRedraw::DragRedrawDelayMs, 0);
    // Pane 0 was dragged and the panes are not synchronised, so 1 and 2 follow, after the mark of
    // the dialogs.
    EXPECT_EQ(drawnBy([&] { redraw.RedrawTimer_Timer(); }), (Panes{-1, 1, 2}));
}

TEST_F(RedrawTest, ATickWithNothingPendingDrawsNothing)
{
    sora::test::RecordingViewRequests views;
    redraw.setViewRequests(&views);
    redraw.deferRedraw(PaneRedraw::DragRedrawDelayMs, 0);
    // Takes back the pending redraw before the tick, as when a tick arrives after the drag has
    // already ended.
    redraw.stopDeferredRedraw(1);
    EXPECT_EQ(drawnBy([&] { redraw.RedrawTimer_Timer(); }), Panes{});
    // The dialogs are refreshed as part of the deferred redraw, so a tick with nothing pending
    // must leave them alone as well.
    EXPECT_EQ(views.count(QStringLiteral("Viw_RefreshViewDialogs")), 0);
}

TEST_F(RedrawTest, APressOrReleaseStopsTheTimerAndEndsTheDeferredRedraw)
{
    redraw.deferRedraw(PaneRedraw::DragRedrawDelayMs, 2);
    redraw.stopDeferredRedraw(1);
    EXPECT_FALSE(redraw.redrawTimer().isActive());
    EXPECT_EQ(redraw.dragRedrawPending(), 0);
    // The argument of stopDeferredRedraw replaces the dragged pane, 2 before, even though nothing
    // is pending any more.
    EXPECT_EQ(redraw.dragRedrawPane(), 1);
    // With the deferral ended, a change of kind 1 draws all three orthographic panes again,
    // including pane 2, which was being dragged.
    EXPECT_EQ(drawnBy([&] { redraw.RefreshByChange(1); }), (Panes{0, 1, 2}));
}

TEST_F(RedrawTest, EachDragStepStartsTheWaitAgain)
{
    redraw.deferRedraw(PaneRedraw::DragRedrawDelayMs, 0);
    // The second call replaces the first instead of queuing behind it: the timer takes the new
    // delay and the dragged pane becomes 3. Being single-shot, the timer then fires once for the
    // whole series of steps.
    redraw.deferRedraw(PaneRedraw::ViewClickRedrawDelayMs, 3);
    EXPECT_TRUE(redraw.redrawTimer().isActive());
    EXPECT_TRUE(redraw.redrawTimer().isSingleShot());
    EXPECT_EQ(redraw.redrawTimer().interval(), PaneRedraw::ViewClickRedrawDelayMs);
    EXPECT_EQ(redraw.dragRedrawPane(), 3);
}

TEST_F(RedrawTest, TheRunningTimerDrawsTheOtherPanesOnce)
{
    redraw.deferRedraw(PaneRedraw::DragRedrawDelayMs, 0);
    targets.drawn.clear();
    // The wait runs the event loop, without which the timer could not fire. The condition is
    // looked at between rounds of events, so the tick has returned and its draws are all in the
    // log when the wait ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return redraw.dragRedrawPending() == 0; }, 10000));
    EXPECT_EQ(targets.drawn, (Panes{1, 2}));
    EXPECT_EQ(redraw.dragRedrawPending(), 0);
}

struct NoDeferCase {
    std::string name;
    int programState;
    int zoomMode;
    // 2 together with zoom mode 0 is the plain camera drag, in which a step is not deferred.
    int orthoViewMode;
    Panes expected;
};
std::ostream &operator<<(std::ostream &os, const NoDeferCase &c) { return os << c.name; }

class DragStepWhile : public RedrawTest, public testing::WithParamInterface<NoDeferCase> {};

// In walk-through and play-back, and in the plain camera drag of the
// orthographic panes, a drag step draws as if nothing were deferred.
TEST_P(DragStepWhile, DrawsAsTheStateAndModesSay)
{
    const NoDeferCase &c = GetParam();
    context.g_ProgramState = c.programState;
    context.state.g_ZoomMode = qint16(c.zoomMode);
    context.state.g_OrthoViewMode = qint16(c.orthoViewMode);
    redraw.deferRedraw(PaneRedraw::DragRedrawDelayMs, 2);
    // Pane 2 is both the dragged and the changed pane. {2} therefore means that the step was
    // deferred, and {0, 1, 2} that it drew as usual.
    EXPECT_EQ(drawnBy([&] { redraw.RefreshByChange(2); }), c.expected);
}

// States 14 and 18 lie on either side of the range 15 to 17 that does not defer, and so pin both
// of its ends.
INSTANTIATE_TEST_SUITE_P(
    StatesAndModes, DragStepWhile,
    testing::Values(NoDeferCase{"PartSelected", 2, 0, 1, {2}}, NoDeferCase{"ViewEditing", 14, 0, 1, {2}},
                    NoDeferCase{"WalkThrough", 15, 0, 1, {0, 1, 2}}, NoDeferCase{"WalkPlayBack", 16, 0, 1, {0, 1, 2}},
                    NoDeferCase{"State17", 17, 0, 1, {0, 1, 2}}, NoDeferCase{"State18", 18, 0, 1, {2}},
                    NoDeferCase{"CameraDrag", 0, 0, 2, {0, 1, 2}},
                    // A zoom mode is no plain camera drag.
                    NoDeferCase{"CameraDragWhileZooming", 0, 1, 2, {2}}),
    [](const testing::TestParamInfo<NoDeferCase> &info) { return info.param.name; });

// The tick's redraw does not defer in walk-through; the dragged pane must
// not be left out of the next change afterwards.
TEST_F(RedrawTest, ATickThatDrawsAsUsualLeavesNothingPending)
{
    context.g_ProgramState = 15;
    redraw.deferRedraw(PaneRedraw::DragRedrawDelayMs, 2);
    // In state 2 this tick would leave out the dragged pane and draw {0, 1}; in state 15 pane 2 is
    // drawn along with them.
    EXPECT_EQ(drawnBy([&] { redraw.RedrawTimer_Timer(); }), (Panes{0, 1, 2}));
    EXPECT_EQ(redraw.dragRedrawPending(), 0);
    // Back in a state that defers, a pending mark left by the tick would show up as a shorter list
    // in the next change.
    context.g_ProgramState = 2;
    EXPECT_EQ(drawnBy([&] { redraw.RefreshByChange(2); }), (Panes{0, 1, 2}));
}

// ---------------------------------------------------------------- dirty-only mode

TEST_F(RedrawTest, AfterRefreshAllPanesTheDrawnPanesIgnoreTheMouse)
{
    // Layout 5 leaves panes 0 and 1 hidden, so one refresh yields both clean and dirty panes to
    // compare.
    window.showLayout(5);
    redraw.RefreshAllPanes();
    EXPECT_TRUE(redraw.drawDirtyOnly());
    for (int pane : {2, 3}) {
        SCOPED_TRACE(pane);
        EXPECT_FALSE(redraw.isPaneDirty(pane));
        // In dirty-only mode a pane ignores the mouse while it is clean; being dirty is what lets
        // it take input again.
        EXPECT_TRUE(redraw.ignoresInput(pane));
    }
    // The hidden panes were not drawn: they stay dirty and take the mouse.
    for (int pane : {0, 1}) {
        SCOPED_TRACE(pane);
        EXPECT_TRUE(redraw.isPaneDirty(pane));
        EXPECT_FALSE(redraw.ignoresInput(pane));
    }
}

TEST_F(RedrawTest, DirtyOnlyModeDrawsOnlyDirtyPanes)
{
    window.showLayout(5);
    redraw.RefreshAllPanes();
    // Now that all four panes are shown, only the dirty mark can keep one from being drawn: 2 and
    // 3 were drawn in layout 5 and are clean, 0 and 1 are still dirty.
    window.showLayout(4);
    EXPECT_EQ(drawnBy([&] {
                  for (int pane = 0; pane < 4; ++pane)
                      redraw.DrawPane(pane);
              }),
              (Panes{0, 1}));
    // Being drawn cleans a pane, so a second DrawPane(0) in this mode would have nothing to do.
    EXPECT_FALSE(redraw.isPaneDirty(0));
}

TEST_F(RedrawTest, PanesMarkedDirtyTakeTheMouseAndAreDrawnAgainInDirtyOnlyMode)
{
    redraw.RefreshAllPanes();
    // Marking only changes the panes' state. The drawing is left to a later call, and the mode
    // stays on, as the checks below show.
    EXPECT_EQ(drawnBy([&] { redraw.markPanesDirty(); }), Panes{});
    for (int pane = 0; pane < 4; ++pane)
        EXPECT_FALSE(redraw.ignoresInput(pane)) << pane;
    EXPECT_TRUE(redraw.drawDirtyOnly());
    EXPECT_EQ(drawnBy([&] { redraw.DrawPane(1); }), Panes{1});
}

struct EndCase {
    std::string name;
    std::function<void(PaneRedraw &)> refresh;
};
std::ostream &operator<<(std::ostream &os, const EndCase &c) { return os << c.name; }

class DirtyOnlyModeEndsWith : public RedrawTest, public testing::WithParamInterface<EndCase> {};

TEST_P(DirtyOnlyModeEndsWith, AnyOtherRefresh)
{
    redraw.RefreshAllPanes();
    // Without this the final check could pass simply because pane 0 had never ignored the mouse.
    ASSERT_TRUE(redraw.ignoresInput(0));
    GetParam().refresh(redraw);
    EXPECT_FALSE(redraw.drawDirtyOnly());
    // Pane 0 is asked although several of the refreshes name another pane, such as RefreshPane(1):
    // the mode ends for the panes as a whole and not just for the one refreshed.
    EXPECT_FALSE(redraw.ignoresInput(0));
}

INSTANTIATE_TEST_SUITE_P(
    Refreshes, DirtyOnlyModeEndsWith,
    testing::Values(EndCase{"RefreshPane", [](PaneRedraw &r) { r.RefreshPane(1); }},
                    EndCase{"RefreshPanes", [](PaneRedraw &r) { r.RefreshPanes(); }},
                    EndCase{"RefreshOrthoPanes", [](PaneRedraw &r) { r.RefreshOrthoPanes(); }},
                    EndCase{"RefreshByChange", [](PaneRedraw &r) { r.RefreshByChange(3); }},
                    EndCase{"PanePaint", [](PaneRedraw &r) { r.DrawAreaPicture_Paint(2); }}),
    [](const testing::TestParamInfo<EndCase> &info) { return info.param.name; });

// ---------------------------------------------------------------- the paint handler

TEST_F(RedrawTest, APaintOfAnOrthographicPaneBringsItsCaptionsBackAndDrawsIt)
{
    context.state.g_PaneMarkersActive = {0, 0, 0};
    EXPECT_EQ(drawnBy([&] { redraw.DrawAreaPicture_Paint(1); }), Panes{1});
    // 0 means the captions are off and -1 that they are on. Only the painted pane's entry may
    // change.
    EXPECT_EQ(context.state.g_PaneMarkersActive, (std::array<qint16, 3>{0, -1, 0}));
}

TEST_F(RedrawTest, APaintWhileSuppressedOnlyBringsTheCaptionsBack)
{
    context.state.g_PaneMarkersActive = {0, 0, 0};
    // Differs from the fake window's usual 400 by 300, so the engine's size tells whether the
    // handler sent the sizes. A suppressed paint must not send them, and the first paint after the
    // suppression must.
    window.sizes[0] = QSize(123, 45);
    redraw.setPanePaintSuppressed(true);
    EXPECT_EQ(drawnBy([&] { redraw.DrawAreaPicture_Paint(0); }), Panes{});
    EXPECT_EQ(context.state.g_PaneMarkersActive[0], -1);
    EXPECT_NE(engineClippingSize(0), QSize(123, 45));

    redraw.clearPanePaintSuppressed();
    EXPECT_EQ(drawnBy([&] { redraw.DrawAreaPicture_Paint(0); }), Panes{0});
    EXPECT_EQ(engineClippingSize(0), QSize(123, 45));
}

// The markers have entries for panes 0 to 2 only, so the handler must not use pane 3 as an index
// into them.
TEST_F(RedrawTest, APaintOfThePerspectivePaneLeavesTheMarkersAlone)
{
    context.state.g_PaneMarkersActive = {0, 0, 0};
    EXPECT_EQ(drawnBy([&] { redraw.DrawAreaPicture_Paint(3); }), Panes{3});
    EXPECT_EQ(context.state.g_PaneMarkersActive, (std::array<qint16, 3>{0, 0, 0}));
}

// ---------------------------------------------------------------- one pane's draw

TEST_F(RedrawTest, AMinimisedWindowDrawsNothing)
{
    window.minimised = true;
    EXPECT_EQ(drawnBy([&] { redraw.RefreshPanes(); }), Panes{});
}

TEST_F(RedrawTest, AfterTheWindowMovedEachPaneIsPutBackOnceBeforeItsDraw)
{
    window.position = QPoint(300, 200);
    redraw.RefreshPane(2);
    EXPECT_EQ(window.reshown, Panes{2});
    // The new position is remembered at the first draw, yet panes 3, 0 and 1 are still put back
    // later. Which panes still need it must therefore be kept for each pane and cannot be worked
    // out from the position alone.
    EXPECT_EQ(context.state.g_LastWindowPos, QPoint(300, 200));
    redraw.RefreshPanes();
    // The list grows over the whole test: pane 2 from the first refresh, then 3, 0 and 1 in
    // drawing order. Pane 2 is drawn again by RefreshPanes but not put back a second time.
    EXPECT_EQ(window.reshown, (Panes{2, 3, 0, 1}));
    redraw.RefreshPanes();
    EXPECT_EQ(window.reshown, (Panes{2, 3, 0, 1}));
}

TEST_F(RedrawTest, TheDrawsResultIsKeptOnlyWhenThePaneIsDrawn)
{
    // 5 is just a value that a draw's result of 0 visibly replaces. It is set once more below, to
    // show that a skipped draw leaves it alone.
    context.state.ActionInProgress = 5;
    redraw.RefreshAllPanes();
    EXPECT_EQ(context.state.ActionInProgress, 0);
    context.state.ActionInProgress = 5;
    redraw.DrawPane(3); // clean in dirty-only mode: not drawn
    EXPECT_EQ(context.state.ActionInProgress, 5);
}

TEST_F(RedrawTest, ABadPaneIndexDrawsNothing)
{
    // The fake window indexes arrays of four without a check, so a pane number has to be rejected
    // before the window is asked about it. -1 tests the lower end, the others the upper.
    EXPECT_EQ(drawnBy([&] {
                  redraw.RefreshPane(4);
                  redraw.RefreshPane(-1);
                  redraw.DrawPane(7);
                  redraw.DrawAreaPicture_Paint(9);
              }),
              Panes{});
}

// ---------------------------------------------------------------- sizes and output

TEST_F(RedrawTest, EveryRefreshSendsTheShownPanesSizesAndZeroForHiddenOnes)
{
    window.showLayout(5);
    // The hidden panes 0 and 1 get real sizes too, so the zeros expected for them can come only
    // from their being hidden.
    window.sizes = {QSize(10, 20), QSize(30, 40), QSize(300, 200), QSize(500, 210)};
    window.minimised = true; // the sizes go to the engine even when nothing is drawn
    redraw.RefreshOrthoPanes();
    EXPECT_EQ(engineClippingSize(0), QSize(0, 0));
    EXPECT_EQ(engineClippingSize(1), QSize(0, 0));
    EXPECT_EQ(engineClippingSize(2), QSize(300, 200));
    // The perspective pane's size is sent although the refresh is one of the orthographic panes:
    // the sizes go out for all four panes at each refresh.
    EXPECT_EQ(engineClippingSize(3), QSize(500, 210));
}

struct DrawableCase {
    std::string name;
    int pane;
    bool shown;
    QSize size;
    bool drawable;
};
std::ostream &operator<<(std::ostream &os, const DrawableCase &c) { return os << c.name; }

class PaneDrawable : public RedrawTest, public testing::WithParamInterface<DrawableCase> {};

TEST_P(PaneDrawable, WhenShownWithAWidthAndAHeight)
{
    const DrawableCase &c = GetParam();
    // Pane 4 has no place in the fake window's arrays, so its case skips the set-up and tests the
    // index check alone.
    if (c.pane >= 0 && c.pane < 4) {
        window.shown[std::size_t(c.pane)] = c.shown;
        window.sizes[std::size_t(c.pane)] = c.size;
    }
    EXPECT_EQ(redraw.IsPaneDrawable(c.pane), c.drawable);
}

INSTANTIATE_TEST_SUITE_P(Panes, PaneDrawable,
                         testing::Values(DrawableCase{"Shown", 3, true, QSize(200, 100), true},
                                         DrawableCase{"Hidden", 3, false, QSize(200, 100), false},
                                         DrawableCase{"NoWidth", 0, true, QSize(0, 100), false},
                                         DrawableCase{"NoHeight", 2, true, QSize(200, 0), false},
                                         DrawableCase{"NoPane", 4, true, QSize(200, 100), false}),
                         [](const testing::TestParamInfo<DrawableCase> &info) { return info.param.name; });

TEST_F(RedrawTest, ACaptureIsWhatThePaneShows)
{
    window.picture = QImage(8, 6, QImage::Format_RGB32);
    window.picture.fill(Qt::green);
    // QImage compares size and pixels here, so a copy of the picture passes as well.
    EXPECT_EQ(redraw.CapturePictureImage(3), window.picture);
    // The fake returns its picture for whatever pane it is asked, so a null image shows that the
    // bad index was turned away before that.
    EXPECT_TRUE(redraw.CapturePictureImage(4).isNull());
}

} // namespace
} // namespace sora::test

namespace sora::test {
namespace {

// A change of the perspective view alone: the orthographic panes shown paint
// their overlays again, and the engine draws no pane.
struct MarkerRedrawCase {
    std::string name;
    int layout;
    bool minimised;
    std::vector<int> repainted;
};
std::ostream &operator<<(std::ostream &os, const MarkerRedrawCase &c) { return os << c.name; }

class RedrawViewpointMarkers : public RedrawTest, public testing::WithParamInterface<MarkerRedrawCase> {};

TEST_P(RedrawViewpointMarkers, RepaintsTheShownOrthographicPanesOverlaysOnly)
{
    window.showLayout(GetParam().layout);
    window.minimised = GetParam().minimised;
    redraw.RedrawViewpointMarkers();
    EXPECT_EQ(window.overlaysRepainted, GetParam().repainted);
    // The log starts empty in each test, so this covers the whole case: the viewpoint markers are
    // overlays, and moving them must not cost a draw of the scene.
    EXPECT_TRUE(targets.drawn.empty());
}

// With only the perspective pane shown nothing is repainted, unlike RefreshOrthoPanes, which draws
// the hidden top pane in that layout. A minimised window repaints nothing even with all four panes
// shown.
INSTANTIATE_TEST_SUITE_P(Layouts, RedrawViewpointMarkers,
                         testing::Values(MarkerRedrawCase{"FourPanes", 4, false, {0, 1, 2}},
                                         MarkerRedrawCase{"TopAndPerspective", 5, false, {2}},
                                         MarkerRedrawCase{"PerspectiveOnly", 3, false, {}},
                                         MarkerRedrawCase{"SidePaneOnly", 1, false, {1}},
                                         MarkerRedrawCase{"Minimised", 4, true, {}}),
                         [](const testing::TestParamInfo<MarkerRedrawCase> &info) { return info.param.name; });

} // namespace
} // namespace sora::test

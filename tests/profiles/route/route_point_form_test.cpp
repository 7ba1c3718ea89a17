// The route point dialog over a sweep in a fresh engine: the boxes, Delete,
// Smooth, Restore and the ends of the editing.

#include "shape_dialog_fixture.h"

#include "profiles/profile_arrays.h"
#include "profiles/profile_reach.h"
#include "profiles/route_point_form.h"
#include "profiles/sweep_route_editing.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace sora::test {
namespace {

// Points are in the shape's own units. The shape is 1000 mm in each direction and starts without
// offset or rotation, so 0.1 here appears as 100 mm in the boxes.
const std::vector<Vector3> kOpeningRoute{{0, 0, -0.5f}, {0.1f, 0, 0}, {0, 0.1f, 0.5f}};
const std::vector<int> kOpeningFlags{0, 1, 0};
const std::vector<ProfilePoint> kSection{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
const std::vector<int> kSectionFlags{0, 0, 0, 0};

class RoutePointFormTest : public ShapeDialogFixture {
protected:
    // The order matters: the sweep must exist in the engine before its route can be read into the
    // arrays, and the editing must have its frame before the form opens and fills its boxes from
    // it.
    void SetUp() override
    {
        ShapeDialogFixture::SetUp();
        sweep = makeShape(8, QStringLiteral("掃引体"), {}, {}, {1000, 1000, 1000});
        ASSERT_EQ(Qvi_SetSweepParameter(group, sweep, 0, 3, kOpeningRoute, kOpeningFlags, 4, kSection, kSectionFlags),
                  0);
        select(sweep, 8);
        // The count and the array sizes are set before the read, because the engine call fills
        // elements that must already be there.
        arrays.g_RouteCount = 3;
        arrays.resizeRoute(3);
        Qvi_GetSweepPoint(group, sweep, 3, arrays.g_RoutePoints, arrays.g_RouteFlags);
        editing.begin(RouteFrame::ofShape(group, sweep, part));
        RoutePointFormHooks hooks;
        // Each hook only leaves a word in the call list, so tests can tell whether the sweep
        // dialog was hidden or brought back and whether the editing ended.
        hooks.showSweepDialog = [this](bool shown) { calls << (shown ? "showSweep" : "hideSweep"); };
        hooks.editingEnded = [this] { calls << "finished"; };
        form = std::make_unique<RoutePointForm>(
            RoutePointForm::Services{context.state, context.environment, nameOffset, messages, program}, arrays, editing,
            hooks);
        form->open();
    }
    // Reads the route from the engine and not from the arrays, which tells an edit that is still
    // pending apart from one written to the shape. The buffers hold four points, the longest route
    // used here; a test with a longer route must enlarge them.
    std::vector<Vector3> engineRoute() const
    {
        std::vector<Vector3> points(4);
        std::vector<int> flags(4);
        int routeCount = 0, profileCount = 0;
        Qvi_GetSweepPointNum(group, sweep, routeCount, profileCount);
        Qvi_GetSweepPoint(group, sweep, routeCount, points, flags);
        points.resize(std::size_t(routeCount));
        return points;
    }
    // Boxes are numbered 0 for the point number, 1 to 3 for x, y and z, and 4 for the curve steps.
    // The key event goes straight to the box and is handled before sendEvent returns, so the
    // result can be checked at once without the box having the focus.
    void enter(int box, const QString &text)
    {
        form->pointText(box).setText(text);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&form->pointText(box), &key);
    }

    int sweep = -1;
    ProfileArrays arrays;
    RoutePaneQueries panes;
    // Built from the two members above, so it must stay below them: members are initialised in the
    // order of their declaration. The form comes last and is therefore destroyed before the
    // objects it was given.
    SweepRouteEditing editing{arrays, panes};
    std::unique_ptr<RoutePointForm> form;
};

TEST_F(RoutePointFormTest, OpeningHidesTheSweepDialogAndShowsPointOne)
{
    EXPECT_EQ(context.state.g_PathEditMode, 1);
    EXPECT_TRUE(calls.contains("hideSweep"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("経路編集"));
    EXPECT_EQ(form->pointText(0).text(), QStringLiteral("1"));
    EXPECT_EQ(form->pointText(3).text(), QStringLiteral("-500.0")) << "the world height in the display unit";
    EXPECT_EQ(form->pointText(4).text(), QStringLiteral("1"));
}

TEST_F(RoutePointFormTest, DeleteKeepsTwoPointsAndSelectsThePointBefore)
{
    // The number box counts from 1 and SelectedRoutePoint from 0. Typing 3 selects index 2, and
    // deleting that point leaves index 1 selected, shown as 2.
    enter(0, QStringLiteral("3"));
    form->deleteButton().click();
    EXPECT_EQ(arrays.g_RouteCount, 2);
    EXPECT_EQ(editing.SelectedRoutePoint, 1);
    EXPECT_EQ(form->pointText(0).text(), QStringLiteral("2"));
    // Only two points remain, so a second click must change nothing.
    form->deleteButton().click();
    EXPECT_EQ(arrays.g_RouteCount, 2);
}

struct BoxCase {
    const char *name;
    int box;
    const char *typed;
    int selected;    ///< SelectedRoutePoint afterwards
    int steps;       ///< g_RouteCurveSteps afterwards
    // In millimetres, while the arrays hold shape units.
    float x;         ///< point 1's world x afterwards
    // True if the entry brought up a message; a value exactly on the limit must not.
    bool warned;
};

class RoutePointFormBoxTest : public RoutePointFormTest, public ::testing::WithParamInterface<BoxCase> {};

// Each case starts from a freshly opened form with point 1 selected, so the values a case does not
// touch stay at index 0, one curve step and x = 0.
TEST_P(RoutePointFormBoxTest, EnterAppliesTheBoxWithinItsRange)
{
    const BoxCase &c = GetParam();
    enter(c.box, QString::fromUtf8(c.typed));
    EXPECT_EQ(editing.SelectedRoutePoint, c.selected);
    EXPECT_EQ(arrays.g_RouteCurveSteps, c.steps);
    EXPECT_NEAR(editing.worldPoint(0).x, c.x, 0.1f) << "through the shape's frame and back";
    EXPECT_EQ(!messages.texts.isEmpty(), c.warned);
}

// Values outside a range are moved to its nearest end: point 9 of 3 becomes index 2, and 25 curve
// steps become 20. Minus 64000 is still accepted, since the reach includes its limit.
INSTANTIATE_TEST_SUITE_P(Boxes, RoutePointFormBoxTest,
                         ::testing::Values(BoxCase{"NumberZero", 0, "0", 0, 1, 0, true},
                                           BoxCase{"NumberAbove", 0, "9", 2, 1, 0, true},
                                           BoxCase{"NumberLetters", 0, "abc", 0, 1, 0, true},
                                           // The shape's unit space reaches 64 either way: 64 m at a size of 1 m.
                                           BoxCase{"XTooFar", 1, "2000000", 0, 1, 64000, true},
                                           BoxCase{"XAtTheReach", 1, "-64000", 0, 1, -64000, false},
                                           BoxCase{"XNegative", 1, "-5000", 0, 1, -5000, false},
                                           BoxCase{"StepsZero", 4, "0", 0, 1, 0, true},
                                           BoxCase{"StepsAbove", 4, "25", 0, 20, 0, true},
                                           BoxCase{"StepsInRange", 4, "7", 0, 7, 0, false}),
                         [](const auto &info) { return std::string(info.param.name); });

struct EnterCase {
    const char *name;
    int box;
    const char *typed;
    // The text the box shows afterwards, in the box's own format, so the x limit has one decimal
    // place.
    const char *clamped;
};

class RoutePointFormEnterTest : public RoutePointFormTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(RoutePointFormEnterTest, BadValueWithEnterShowsTheRangeMessageOnce)
{
    const EnterCase &c = GetParam();
    QLineEdit &box = form->pointText(c.box);
    // The message box takes the focus from the box, which leaves it once more.
    messages.whileShown = [&box] {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(&box, &out);
    };
    enter(c.box, QString::fromUtf8(c.typed));
    // Leaving the box applies it just as Enter does. If the focus loss during the message were
    // handled as a new entry, the same bad text would be checked again and a second message would
    // follow.
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(box.text(), QString::fromUtf8(c.clamped));
}

INSTANTIATE_TEST_SUITE_P(Boxes, RoutePointFormEnterTest,
                         ::testing::Values(EnterCase{"Number", 0, "9", "3"}, EnterCase{"X", 1, "2000000", "64000.0"},
                                           EnterCase{"Steps", 4, "25", "20"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RoutePointFormTest, ACoordinateBeyondTheShapesReachGetsTheRangeMessage)
{
    enter(2, QStringLiteral("-100000"));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], QStringLiteral("入力値は -64000～64000 の範囲で指定してください"));
    EXPECT_EQ(form->pointText(2).text(), QStringLiteral("-64000.0"));
    EXPECT_NEAR(editing.worldPoint(0).y, -64000, 0.5f);
    // Up to here the value is only in the arrays; Preview writes it to the shape. Minus 64000 mm
    // over a size of 1000 mm gives -64, so the largest value the box accepts must also pass the
    // engine's own check.
    form->previewButton().click();
    EXPECT_NEAR(engineRoute()[0].y, -64, 1e-4f) << "what the box took, the shape takes";
}

TEST_F(RoutePointFormTest, TheRangeMessageWritesReachesThatAreNoWholeNumbersAsTheBoxesShowThem)
{
    // 1020.7 mm wide: 64 units reach 65324.8 mm either way.
    Vector3 at{}, rotation{}, size{1020.7f, 1000, 1000};
    ASSERT_EQ(Qvi_SetShapeOffset(group, sweep, at, rotation, size), 0);
    // The frame made during set-up still has the old size of 1000. Beginning again takes a new
    // one, from which the box limits are worked out.
    editing.begin(RouteFrame::ofShape(group, sweep, part));
    enter(1, QStringLiteral("-100000"));
    ASSERT_EQ(messages.texts.size(), 1);
    // A whole limit such as 64000 appears in the message without decimals, while this one keeps
    // its single decimal so that message and box agree.
    EXPECT_EQ(messages.texts[0], QStringLiteral("入力値は -65324.8～65324.8 の範囲で指定してください"));
    EXPECT_EQ(form->pointText(1).text(), QStringLiteral("-65324.8"));
}

// A route point dragged out of the shape's reach in a pane: Preview and OK
// say so, the shape keeps its route and the editing goes on with the edit.
TEST_F(RoutePointFormTest, ARouteTheShapeRefusesIsToldAndKept)
{
    // Writing to the array goes around the range check of the boxes, as a drag in a pane does. 100
    // is well past the reach of 64 units.
    arrays.g_RoutePoints[1].x = 100;
    form->previewButton().click();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], RouteOutOfReachText());
    // The route is refused as a whole: the engine keeps the opening points and does not take the
    // valid ones from the edit.
    EXPECT_EQ(engineRoute(), kOpeningRoute);

    messages.texts.clear();
    // OK tries the same write as Preview. When it fails the form must not finish, so the edit mode
    // stays on and the end hook is not called.
    form->findChild<QPushButton *>(QStringLiteral("OKCmd"))->click();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], RouteOutOfReachText());
    EXPECT_EQ(engineRoute(), kOpeningRoute);
    EXPECT_EQ(context.state.g_PathEditMode, 1) << "still editing";
    EXPECT_FALSE(calls.contains("finished"));
    EXPECT_EQ(arrays.g_RoutePoints[1].x, 100) << "the edit stays to be mended";

    // Mended, it goes through.
    messages.texts.clear();
    // Point 2 is the one that was moved out of reach, so it has to be selected before its x can be
    // typed. 300 mm becomes 0.3 in the shape.
    enter(0, QStringLiteral("2"));
    enter(1, QStringLiteral("300"));
    form->findChild<QPushButton *>(QStringLiteral("OKCmd"))->click();
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_NEAR(engineRoute()[1].x, 0.3f, 1e-5f);
    EXPECT_TRUE(calls.contains("finished"));
}

TEST_F(RoutePointFormTest, RestoreBringsBackTheOpeningRouteInTheArraysAndTheShape)
{
    enter(0, QStringLiteral("2"));
    // The middle point starts smooth, so one click turns its flag from 1 to 0.
    form->smoothButton().click();
    EXPECT_EQ(arrays.g_RouteFlags[1], 0);
    enter(1, QStringLiteral("300"));
    // Preview puts the changed x into the shape, while the deletion that follows stays in the
    // arrays. Restore therefore meets two different states and has to bring both back.
    form->previewButton().click();
    EXPECT_NEAR(engineRoute()[1].x, 0.3f, 1e-5f);
    form->deleteButton().click();
    ASSERT_EQ(arrays.g_RouteCount, 2);

    form->restoreButton().click();
    ASSERT_EQ(arrays.g_RouteCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(arrays.g_RoutePoints[std::size_t(i)].x, kOpeningRoute[std::size_t(i)].x);
        EXPECT_EQ(arrays.g_RouteFlags[std::size_t(i)], kOpeningFlags[std::size_t(i)]);
    }
    EXPECT_EQ(editing.SelectedRoutePoint, 0);
    // No Preview comes before this check, so Restore itself must have written the opening route to
    // the shape.
    EXPECT_EQ(engineRoute()[1].x, kOpeningRoute[1].x);
}

TEST_F(RoutePointFormTest, OkWritesTheRouteAndEndsTheEditing)
{
    enter(0, QStringLiteral("2"));
    enter(2, QStringLiteral("250"));
    // Accepting writes the pending y of 250 mm as 0.25 without a Preview beforehand, then leaves
    // the edit mode and brings the sweep dialog back.
    form->accept();
    EXPECT_NEAR(engineRoute()[1].y, 0.25f, 1e-5f);
    EXPECT_EQ(context.state.g_PathEditMode, 0);
    EXPECT_TRUE(calls.contains("showSweep"));
    EXPECT_TRUE(calls.contains("finished"));
    EXPECT_FALSE(form->isVisible());
}

// Typing point 1's shown coordinates into the last point closes the route:
// the last point becomes the first exactly, though point 1 lies between the
// shown digits and the shape's frame (moved, turned, 10 cm large) is crossed
// in single precision, so the sweep is a ring without caps.
TEST_F(RoutePointFormTest, TypingTheFirstPointsShownCoordinatesIntoTheLastClosesTheRoute)
{
    form->reject(); // the editing opened on the fixture's route ends first
    // With a size of 100 mm the first point's x of 0.12344 is 12.344 mm before the turn and the
    // shift. One decimal place in the box cannot hold that, so the typed text alone does not give
    // back the exact point.
    Vector3 at{1234.56f, -678.91f, 250}, rotation{0, 0, 30.125f}, size{100, 100, 100};
    ASSERT_EQ(Qvi_SetShapeOffset(group, sweep, at, rotation, size), 0);
    const std::vector<Vector3> route{{0.12344f, 0.2f, -0.3f}, {0.3f, -0.1f, 0}, {-0.2f, -0.3f, 0.1f}, {0, 0.4f, 0.3f}};
    ASSERT_EQ(Qvi_SetSweepPoint(group, sweep, 4, route, {0, 0, 0, 0}), 0);
    arrays.g_RouteCount = 4;
    arrays.resizeRoute(4);
    Qvi_GetSweepPoint(group, sweep, 4, arrays.g_RoutePoints, arrays.g_RouteFlags);
    editing.begin(RouteFrame::ofShape(group, sweep, part));
    // Replaces the fixture's form with one over the new route. The hooks are left empty because
    // nothing here looks at the call list.
    form = std::make_unique<RoutePointForm>(
        RoutePointForm::Services{context.state, context.environment, nameOffset, messages, program}, arrays, editing,
        RoutePointFormHooks{});
    form->open();

    // The texts are collected while point 1 is still selected; choosing point 4 fills the same
    // boxes with its own coordinates.
    QStringList shown;
    for (int box = 1; box <= 3; ++box)
        shown << form->pointText(box).text();
    enter(0, QStringLiteral("4"));
    // Each Enter applies one coordinate, so the last point passes through two positions in between
    // and meets the first only after the third box.
    for (int box = 1; box <= 3; ++box)
        enter(box, shown[box - 1]);
    form->accept();

    ASSERT_TRUE(messages.texts.isEmpty());
    const std::vector<Vector3> closed = engineRoute();
    ASSERT_EQ(closed.size(), 4u);
    EXPECT_EQ(closed[3], closed[0]);
    // Comparing with the original route shows that the last point was moved onto the first. Moving
    // both to the rounded text would also close the ring, but would shift the start.
    EXPECT_EQ(closed[0], route[0]) << "the first point stays where it was";
}

TEST_F(RoutePointFormTest, ClosingTheWindowIsCancel)
{
    enter(0, QStringLiteral("2"));
    enter(2, QStringLiteral("250"));
    // Preview has already put 0.25 into the shape. Closing the window must therefore write the
    // opening route back; dropping the arrays alone would leave the previewed one in place.
    form->previewButton().click();
    form->close();
    EXPECT_EQ(engineRoute()[1].y, kOpeningRoute[1].y);
    EXPECT_EQ(context.state.g_PathEditMode, 0);
    EXPECT_TRUE(calls.contains("showSweep"));
}

} // namespace
} // namespace sora::test

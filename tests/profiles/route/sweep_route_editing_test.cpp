#include "profiles/sweep_route_editing.h"
#include "profiles/sweep_route_overlay.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace sora {
namespace {

/// Panes whose pixels are world units: pixel (x, y) is the world pair
/// (a, b) = (x, y) of the pane, its depth far in front.
class UnitPanes : public RoutePaneQueries {
public:
    // Accepts any pixel in any pane, so a press refused in a test is refused by the editor and not
    // by a failed scene lookup.
    bool sceneAt(int pane, float x, float y, Vector3 &world) const override
    {
        const PaneAxes ax = RoutePaneAxes(pane);
        world = {};
        world[ax.a] = x;
        world[ax.b] = y;
        // Differs from the depths the tests expect, so a point that took its depth from the scene
        // instead of keeping its own would fail.
        world[ax.depth] = 1e5f;
        return true;
    }
    // Drops the depth, so points that differ in depth alone share a pixel, as the end-on insertion
    // test needs.
    QPointF pixelOf(int pane, const Vector3 &world) const override
    {
        const PaneAxes ax = RoutePaneAxes(pane);
        return {world[ax.a], world[ax.b]};
    }
    void pixelExtent(int, float &across, float &up) const override { across = up = 1; }
    // The insertion test presses at x 0.2 beside a segment at x 0, which is within this half unit.
    float segmentTolerance() const override { return 0.5f; }
};

// Uses EXPECT, so one wrong coordinate does not hide the others. Checks of scaled shape
// coordinates pass a tighter tolerance, because an error there is multiplied by the size, up to
// 3000 here, on the way to the world.
void ExpectNear(const Vector3 &actual, const Vector3 &expected, float tolerance = 1e-3f)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "coordinate " << i;
}

// ---- the frame between the panes and the route ---------------------------------------------

struct FrameCase {
    // Becomes the suffix of the test's name, so it must be unique in its table and made of
    // characters googletest accepts there.
    const char *name;
    Vector3 partRotation, location, rotation, size;
    Vector3 shapePoint, worldPoint;
};

class RouteFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(RouteFrameTest, ShapePointsReachTheWorldAndComeBack)
{
    const FrameCase &c = GetParam();
    // In TurnedAndScaled, 0.5 times 2000 gives 1000 along x, the quarter turn about Z lays it
    // along y, and the location adds 100 to x. In InATurnedPart the shape's own turn comes first,
    // (500, 0, 0) to (0, 500, 0), and the part's turn then gives (0, 0, 500); the other order
    // would end at (0, 500, 0).
    const RouteFrame frame = RouteFrame::of(qv::Mat4::rotationXYZ(c.partRotation), c.location, c.rotation, c.size);
    ExpectNear(frame.toWorld.transformPoint(c.shapePoint), c.worldPoint);
    ExpectNear(frame.toShape.transformPoint(c.worldPoint), c.shapePoint, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RouteFrameTest,
    ::testing::Values(FrameCase{"Placed", {}, {100, 0, 0}, {}, {1, 1, 1}, {0.5f, 0, 0}, {100.5f, 0, 0}},
                      FrameCase{"Scaled", {}, {0, 0, 0}, {}, {500, 200, 3000}, {0.5f, 0.5f, -0.5f}, {250, 100, -1500}},
                      FrameCase{"TurnedAndScaled", {}, {100, 0, 0}, {0, 0, 90}, {2000, 1000, 1000}, {0.5f, 0, 0},
                                {100, 1000, 0}},
                      FrameCase{"InATurnedPart", {90, 0, 0}, {0, 0, 0}, {0, 0, 90}, {1000, 1000, 1000}, {0.5f, 0, 0},
                                {0, 0, 500}}),
    [](const auto &info) { return std::string(info.param.name); });

class RouteEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setRoute({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 200, 0}});
        // Begins once the route is in place. With the default frame, shape and world coordinates
        // are equal, so stored points can be compared with pixels directly.
        editing.begin(RouteFrame{});
    }
    void setRoute(const std::vector<Vector3> &points)
    {
        // The arrays are sized before the loop writes by index. Flag 1 makes a point smooth, 0 a
        // corner.
        arrays.g_RouteCount = int(points.size());
        arrays.resizeRoute(arrays.g_RouteCount);
        for (std::size_t i = 0; i < points.size(); ++i) {
            arrays.g_RoutePoints[i] = points[i];
            arrays.g_RouteFlags[i] = 1;
        }
    }
    // The point as stored, in shape coordinates; editing.worldPoint gives it after the frame.
    Vector3 point(int i) const { return arrays.g_RoutePoints[std::size_t(i)]; }

    ProfileArrays arrays;
    UnitPanes panes;
    // Must stay declared after arrays and panes, which it uses: members are built in order and
    // destroyed in reverse.
    SweepRouteEditing editing{arrays, panes};
};

TEST_F(RouteEditingTest, ADragInATurnedAndScaledShapeMovesThePointWhereThePaneShowsIt)
{
    // The shape is turned a quarter about Z and stretched: the top pane's
    // x and y land in other shape coordinates, scaled back.
    setRoute({{0, 0, 0.5f}, {0.5f, 0, 0.5f}});
    // Point 1 scales to (100, 0, 500), turns to (0, 100, 500) and moves to (100, 100, 500), so
    // pane 2 shows it at pixel (100, 100).
    editing.begin(RouteFrame::of(qv::Mat4::identity(), {100, 0, 0}, {0, 0, 90}, {200, 400, 1000}));
    ExpectNear(editing.worldPoint(1), {100, 100, 500});

    ASSERT_TRUE(editing.press(2, 100, 100));
    ASSERT_EQ(editing.SelectedRoutePoint, 1);
    editing.MovePoint(2, 60, 140);
    editing.releasePoint(2, 60, 140);

    ExpectNear(editing.worldPoint(1), {60, 140, 500});
    // The way back: less the location it is (-40, 140, 500), turned back (140, 40, 500), divided
    // by the size (0.7, 0.1, 0.5).
    ExpectNear(point(1), {0.7f, 0.1f, 0.5f}, 1e-5f);
}

// ---- the depth of an inserted point --------------------------------------------------------

struct DepthCase {
    const char *name;
    int pane;
    Vector3 before, inserted, after;
    float depth;
};

class InsertedDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(InsertedDepthTest, FollowsTheLongerPaneCoordinate)
{
    const DepthCase &c = GetParam();
    EXPECT_FLOAT_EQ(InsertedPointDepth(c.pane, c.before, c.inserted, c.after), c.depth);
}

// SideAlongZ has no y extent, so z decides: 30 of 60 is half of 40. In TopTieTakesY x spans 20 and
// y spans 40, so y decides: a quarter of 80 is 20, where x would give 40. With no extent in either
// pane coordinate the depth is the middle of the ends, so -10 and 30 give 10.
INSTANTIATE_TEST_SUITE_P(
    Depths, InsertedDepthTest,
    ::testing::Values(
        // Front pane: no z extent, so y runs along x.
        DepthCase{"FrontAlongX", 0, {0, 0, 0}, {50, 0, 0}, {100, 200, 0}, 100},
        DepthCase{"SideAlongZ", 1, {0, 0, 0}, {0, 10, 30}, {40, 0, 60}, 20},
        DepthCase{"TopTieTakesY", 2, {0, 0, 0}, {10, 10, 0}, {20, 40, 80}, 20},
        // Seen end-on: the segment has no extent in the pane at all.
        DepthCase{"EndOnTakesTheMiddle", 0, {0, 0, 0}, {0, 0, 0}, {0, 200, 0}, 100},
        DepthCase{"EndOnInTheTopPane", 2, {5, 5, -10}, {5, 5, 0}, {5, 5, 30}, 10}),
    [](const auto &info) { return std::string(info.param.name); });

// Pane 0 shows both ends at pixel (0, 0), so a ratio along the segment would divide zero by zero.
TEST_F(RouteEditingTest, InsertingOnASegmentSeenEndOnGivesAFiniteDepth)
{
    setRoute({{0, 0, 0}, {0, 200, 0}});
    editing.begin(RouteFrame{});
    ASSERT_EQ(editing.selectLine(0, 0, 0), 1);
    ASSERT_EQ(arrays.g_RouteCount, 3);
    ExpectNear(point(1), {0, 100, 0});
}

// ---- picking, inserting, dragging ----------------------------------------------------------

TEST_F(RouteEditingTest, AClickWithoutADragLeavesThePointWhereItWas)
{
    // The press is 1.5 pixels off both ways and still picks the point. Without a MovePoint in
    // between, the release must not pull the point to the cursor.
    ASSERT_TRUE(editing.press(2, 101.5f, 1.5f));
    ASSERT_EQ(editing.SelectedRoutePoint, 1);
    editing.releasePoint(2, 101.5f, 1.5f);
    ExpectNear(point(1), {100, 0, 0});

    // A real drag does move it, to the release position.
    ASSERT_TRUE(editing.press(2, 100, 0));
    editing.MovePoint(2, 110, 5);
    editing.releasePoint(2, 120, 8);
    ExpectNear(point(1), {120, 8, 0});
}

// Pixel (1, 0) is equally far from points 0 and 1 and also lies on the segment between them, so
// this pins both the tie and the rule that points win over segments.
TEST_F(RouteEditingTest, APressNearAPointPicksTheLowestIndexAndDoesNotInsert)
{
    setRoute({{0, 0, 0}, {2, 0, 0}, {100, 0, 0}});
    editing.begin(RouteFrame{});
    ASSERT_TRUE(editing.press(2, 1, 0));
    EXPECT_EQ(editing.SelectedRoutePoint, 0);
    EXPECT_EQ(arrays.g_RouteCount, 3);
    EXPECT_FALSE(editing.PointInserted);
}

TEST_F(RouteEditingTest, AnInsertedPointTakesTheSegmentsEndIndexAsACorner)
{
    int setDataCalls = 0;
    editing.setData = [&] { ++setDataCalls; };
    // On the segment from point 3 (0, 100) to point 4 (0, 200).
    ASSERT_TRUE(editing.press(2, 0.2f, 150));
    // The new point takes index 4, and the old point 4 moves to 5 together with its flag.
    EXPECT_EQ(editing.SelectedRoutePoint, 4);
    EXPECT_TRUE(editing.PointInserted);
    EXPECT_EQ(setDataCalls, 1);
    ASSERT_EQ(arrays.g_RouteCount, 6);
    // The point lands where the press was, at x 0.2, and is not pulled onto the segment at x 0.
    ExpectNear(point(4), {0.2f, 150, 0});
    ExpectNear(point(5), {0, 200, 0});
    EXPECT_EQ(arrays.g_RouteFlags[4], 0);
    EXPECT_EQ(arrays.g_RouteFlags[5], 1);

    editing.releasePoint(2, 0.2f, 150);
    EXPECT_FALSE(editing.PointInserted);
}

TEST_F(RouteEditingTest, PressesThatHitNothingOrLandInThePerspectivePaneClearTheSelection)
{
    for (int pane : {2, 3}) {
        // Set again for each pane, since the press in the first pass has already cleared it.
        editing.SelectedRoutePoint = 1;
        EXPECT_FALSE(editing.press(pane, 50, 50)) << pane;
        EXPECT_EQ(editing.SelectedRoutePoint, -1);
        EXPECT_FALSE(editing.MovePoint(pane, 60, 60));
        editing.releasePoint(pane, 60, 60);
        EXPECT_EQ(arrays.g_RouteCount, 5);
        ExpectNear(point(1), {100, 0, 0});
    }
}

TEST_F(RouteEditingTest, CurvesHaveOneChordPerStepAndMarksShowTheSelection)
{
    // Five points make four curves, and four steps make five positions a curve, both ends
    // included.
    arrays.g_RouteCurveSteps = 4;
    arrays.g_RouteFlags[2] = 0;
    editing.SelectedRoutePoint = 2;
    const auto curves = editing.curves(2);
    ASSERT_EQ(curves.size(), 4u);
    ASSERT_EQ(curves[0].size(), 5u);
    EXPECT_EQ(curves[0].front(), QPointF(0, 0));
    EXPECT_NEAR(curves[0].back().x(), 100, 1e-3);
    const auto marks = editing.marks(2);
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_TRUE(marks[2].selected);
    EXPECT_FALSE(marks[2].smooth);
    EXPECT_FALSE(marks[1].selected);
}

TEST_F(RouteEditingTest, TheOverlayPaintsTheRouteFromItsStateAndNothingWhenNotEditing)
{
    setRoute({{20, 50, 0}, {120, 50, 0}});
    editing.begin(RouteFrame{});
    SweepRouteOverlay overlay;
    const SweepRouteEditing *shown = nullptr;
    // Captures the pointer by reference, so setting shown later changes what the overlay draws;
    // null means that no route is being edited.
    overlay.editing = [&shown] { return shown; };
    auto paint = [&overlay](int pane) {
        QImage image(200, 100, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so the checks that nothing was painted depend on this
        // fill.
        image.fill(Qt::black);
        QPainter painter(&image);
        overlay.paint(painter, pane);
        return image;
    };
    EXPECT_EQ(paint(2).pixelColor(70, 50), QColor(Qt::black)) << "no route while none is edited";

    shown = &editing;
    const QImage top = paint(2);
    EXPECT_EQ(top.pixelColor(70, 50), RouteColour());
    // The selected point has index 0 and sits at x 20: x 23 falls on the point itself, x 15 on the
    // mark around it.
    EXPECT_EQ(top.pixelColor(23, 50), SelectedRoutePointColour()) << "point 1 is selected at the start";
    EXPECT_EQ(top.pixelColor(15, 50), RouteSelectionMarkColour());
    EXPECT_EQ(top.pixelColor(118, 45), QColor(Qt::black)) << "no selection mark at the other point";
    EXPECT_EQ(paint(3).pixelColor(70, 50), QColor(Qt::black)) << "not in the perspective pane";

    // A drag shows at the next paint: the selection goes with the point.
    ASSERT_TRUE(editing.press(2, 120, 50));
    editing.MovePoint(2, 150, 80);
    editing.releasePoint(2, 150, 80);
    const QImage moved = paint(2);
    // Again 5 pixels left of the point, which is now at x 150.
    EXPECT_EQ(moved.pixelColor(145, 80), RouteSelectionMarkColour());
    EXPECT_EQ(moved.pixelColor(15, 50), QColor(Qt::black));
}

} // namespace
} // namespace sora

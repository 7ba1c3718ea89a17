// The walk-through's camera aims: the flick and look steps, the turn toward
// a clicked point, the double-click glide with its approach distance and its
// floor, click-to-walk's two glides square to the clicked part, the cases
// without a direction, and the approach-distance test dialog.

#include "views_fixture.h"

#include "core/basics/geometry_helpers.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "views/walk_aims.h"
#include "views/walk_range_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

using namespace sora;
using namespace sora::test;

namespace {

Vector3 unitOf(Vector3 v)
{
    Vector3 u{};
    UnitVector(v, u);
    return u;
}

// Degrees counter-clockwise from the x axis, in the range -180 to 180; {0, 1, 0} gives 90. The
// height is ignored, so a climbing direction has the bearing of its ground track.
double bearingDeg(const Vector3 &v)
{
    return std::atan2(double(v.y), double(v.x)) * 180 / kPi;
}

/// The difference of two bearings folded into [0, 180): lines, not arrows.
double lineDifference(double a, double b)
{
    // fmod keeps the sign of its first argument, so a negative remainder is lifted by 180. For 10
    // and 350: -340 leaves -160, which becomes 20.
    double d = std::fmod(a - b, 180.0);
    if (d < 0)
        d += 180;
    return std::min(d, 180 - d);
}

// ---------------------------------------------------------------- flicks and look steps

TEST(WalkFlick, TenPixelsTurnNinePixelsDoNot)
{
    // A step of -1 means no flick, 0 left, 1 right, 2 down and 3 up, with y growing downwards. The
    // larger movement decides, so (12, -11) is right, and the tie (10, 10) goes to the vertical.
    // Each axis is measured by itself: (9.9, 9.9) is 14 pixels long on the diagonal but still no
    // flick.
    const struct {
        float dx, dy;
        int step;
    } rows[] = {
        {9, 0, -1},   {-9, 0, -1},  {0, 9, -1},  {0, -9, -1}, {10, 0, 1},  {-10, 0, 0},
        {0, 10, 2},   {0, -10, 3},  {10, 10, 2}, {12, -11, 1}, {-11, 12, 2}, {9.9f, 9.9f, -1},
    };
    for (const auto &r : rows)
        EXPECT_EQ(FlickLookStep(r.dx, r.dy), r.step) << r.dx << "," << r.dy;
}

TEST(WalkLookStep, QuarterTurnsAndPitchesThatGoOverTheVertical)
{
    // A direction with horizontal length 1 and z = tan(a) climbs at a degrees, so {0, 1, t30} is
    // 30 degrees up. The 75 degree rows use cosine and sine instead: one more step gives 105
    // degrees, whose cosine is -c75 and whose sine is s75.
    const double t30 = std::tan(30 * kPi / 180);
    const double c75 = std::cos(75 * kPi / 180), s75 = std::sin(75 * kPi / 180);
    const struct {
        const char *name;
        Vector3 d;
        int step;
        Vector3 expected; // compared as unit vectors
    } rows[] = {
        {"left", {1, 0, 0.2f}, 0, {0, 1, 0.2f}},
        {"right", {1, 0, 0.2f}, 1, {0, -1, 0.2f}},
        {"up from level", {0, 1, 0}, 3, {0, 1, float(t30)}},
        {"down from level", {0, 1, 0}, 2, {0, 1, float(-t30)}},
        {"up from 30 up", {0, 1, float(t30)}, 3, {0, 1, float(std::tan(60 * kPi / 180))}},
        // 75° + 30° passes the vertical: 75° up looking the other way.
        {"up over the vertical", {float(c75), 0, float(s75)}, 3, {float(-c75), 0, float(s75)}},
        {"down over the vertical", {float(c75), 0, float(-s75)}, 2, {float(-c75), 0, float(-s75)}},
    };
    for (const auto &r : rows) {
        Vector3 n{};
        ASSERT_TRUE(LookStepDirection(r.d, r.step, n)) << r.name;
        // Both sides are brought to length one because a look step promises a direction, not a
        // length.
        const Vector3 u = unitOf(n), e = unitOf(r.expected);
        EXPECT_NEAR(u.x, e.x, 1e-4f) << r.name;
        EXPECT_NEAR(u.y, e.y, 1e-4f) << r.name;
        EXPECT_NEAR(u.z, e.z, 1e-4f) << r.name;
    }
}

TEST(WalkLookStep, AViewStraightUpOrDownHasNoWayToPitch)
{
    // The odd start value shows that a refused step leaves its output alone.
    Vector3 n{7, 7, 7};
    EXPECT_FALSE(LookStepDirection({0, 0, 1}, 3, n));
    EXPECT_FALSE(LookStepDirection({0, 0, -1}, 2, n));
    // This direction could be pitched; it is refused because 4 lies outside the steps 0 to 3.
    EXPECT_FALSE(LookStepDirection({1, 0, 0}, 4, n));
    expectVec(n, {7, 7, 7});
}

TEST(WalkLookStep, TheLookBoxShowsTheElevationInWholeDegrees)
{
    EXPECT_EQ(LookAngleText({1, 0, 1}), QStringLiteral("45"));
    EXPECT_EQ(LookAngleText({0, 1, float(-std::tan(30 * kPi / 180))}), QStringLiteral("-30"));
    // A vertical view has no horizontal part to divide by, yet it must read as 90 or -90, whatever
    // the vector's length.
    EXPECT_EQ(LookAngleText({0, 0, 2}), QStringLiteral("90"));
    EXPECT_EQ(LookAngleText({0, 0, -2}), QStringLiteral("-90"));
}

TEST(WalkApproach, EachModeAndTheUnknownOnes)
{
    // A fresh state holds the ranges 600 and 500. With a 60 degree angle of view, mode 0 gives the
    // plain 600, mode 1 gives 500 / tan 30° = 866, mode 2 gives the eye height 1500 / tan 30° =
    // 2598, and an unknown mode gives 0.
    WalkAimState s;
    const double t30 = std::tan(30 * kPi / 180);
    s.g_WalkTestMode = 0;
    EXPECT_FLOAT_EQ(ApproachDistance(s, 1500, 60), 600);
    s.g_WalkTestMode = 1;
    EXPECT_NEAR(ApproachDistance(s, 1500, 60), 500 / t30, 0.01);
    s.g_WalkTestMode = 2;
    EXPECT_NEAR(ApproachDistance(s, 1500, 60), 1500 / t30, 0.01);
    s.g_WalkTestMode = 3;
    EXPECT_EQ(ApproachDistance(s, 1500, 60), 0);
}

// ---------------------------------------------------------------- the second glide's swing

TEST(WalkClickSwing, TheLineOfSightEndsSquareToThePartWithinAQuarterTurn)
{
    // The wanted line is the heading plus 90 degrees for sides below 4, and the heading itself
    // from side 4 on, both modulo 180. So heading -45 on side 1 gives 45, and -1000 on side 0
    // gives -910, which folds to 170.
    const struct {
        const char *name;
        Vector3 eye, target;
        double headingDeg;
        int side;
        double sightDeg; // the bearing of the final line of sight, modulo 180
    } rows[] = {
        {"unturned part, front side", {-3000, -1000, 1500}, {0, 0, 1500}, 0, 0, 90},
        {"part turned 30", {0, -4000, 1500}, {0, 0, 1500}, 30, 0, 120},
        {"part turned 30, side face", {0, -4000, 1500}, {0, 0, 1500}, 30, 4, 30},
        {"seen from the other side", {2000, 3000, 1500}, {0, 0, 1500}, -45, 1, 45},
        {"straight along y (no x)", {0, -2000, 1500}, {0, 0, 1500}, 10, 0, 100},
        {"a heading of many turns", {-3000, -1000, 1500}, {0, 0, 1500}, -1000, 0, 170},
        {"side 7", {-3000, -1000, 1500}, {0, 0, 1500}, 0, 7, 0},
    };
    for (const auto &r : rows) {
        const Vector3 ray = unitOf({r.target.x - r.eye.x, r.target.y - r.eye.y, r.target.z - r.eye.z});
        const double theta = ClickWalkSwing(r.headingDeg * kPi / 180, ray, r.side);
        // A line can be met from two opposite directions, so the nearer one is at most a quarter
        // turn away. In the first row the sight starts at bearing 18.4 and must reach 90: a swing
        // of 71.6 degrees, not 108.4 the other way.
        EXPECT_LE(std::abs(theta), kHalfPi + 1e-9) << r.name;
        const Vector3 n = SwingAbout(r.eye, r.target, theta);
        EXPECT_FLOAT_EQ(n.z, r.eye.z) << r.name;
        // The eye stays as far from the target as it was.
        EXPECT_NEAR(std::hypot(n.x - r.target.x, n.y - r.target.y),
                    std::hypot(r.eye.x - r.target.x, r.eye.y - r.target.y), 0.5)
            << r.name;
        // The eye may end on either side of the part, so the sight is compared as a line and not
        // as an arrow.
        const Vector3 sight{r.target.x - n.x, r.target.y - n.y, 0};
        EXPECT_LT(lineDifference(bearingDeg(sight), r.sightDeg), 1.0) << r.name;
    }
}

// ---------------------------------------------------------------- aims over a scene

class WalkAimsScene : public WalkSceneFixture {
protected:
    void SetUp() override
    {
        // Must come first, because the base fixture creates aims. The hook added here records
        // which box was last written and with what text, so tests can check the look box without a
        // tool bar.
        WalkSceneFixture::SetUp();
        aims->hooks().setSliderText = [this](int k, const QString &t) {
            textBox = k;
            text = t;
        };
    }

    // The height is in the space of the part's parent. For a part under a raised storey the caller
    // has to add the storey's own height.
    static float topOf(int part)
    {
        Vector3 high{};
        Qvi_GetPartsBoundary(part, 1, high);
        return high.z;
    }
    // The low y is the face turned toward a viewer who looks along +y, as the views in these tests
    // do.
    static float frontOf(int part)
    {
        Vector3 low{};
        Qvi_GetPartsBoundary(part, 0, low);
        return low.y;
    }
    /// The first glide ended: its end is the current view.
    void endGlide()
    {
        // Does what the end of a played glide leaves behind: the goal's eye and direction become
        // the current view, while the angle and the rest stay. Starting the second glide is left
        // to the test.
        ViewPose v = currentView();
        v.eye = motion.WarpTo.eye;
        v.direction = motion.WarpTo.direction;
        v.writeToEngine(0, 0);
        motion.WarpInProgress = 0;
    }

    // -1 means that no box has been written yet.
    int textBox = -1;
    QString text;
};

TEST_F(WalkAimsScene, TurningToAClickedPointLooksAtThePointItselfAndKeepsTheEye)
{
    addCuboidPart(0, {0, 6000, 0}, {4000, 400, 6000});
    const Vector3 eye{0, 0, 1500};
    // The aim's y of 5800 is the wall's 6000 less half its depth of 400, which puts it on the near
    // face.
    setView(eye, {0, 1, 0});
    // A point high on the wall: the new direction climbs toward it.
    const Vector3 aim{800, 5800, 4000};
    pointAt(aim);
    aims->Mai_SetSelectPartsDirection();
    ASSERT_EQ(motion.WarpInProgress, 1);
    // 100 is the fixture's stepped clock, which this test leaves at its starting value.
    EXPECT_DOUBLE_EQ(motion.MotionStartTime, 100);
    expectVec(motion.WarpTo.eye, eye);
    // The goal is (800, 5800, 2500) scaled to length one, about (0.126, 0.911, 0.393). The
    // tolerance is wide because the mouse sits on a whole pixel near the point.
    expectVec(motion.WarpTo.direction, unitOf({aim.x - eye.x, aim.y - eye.y, aim.z - eye.z}), 0.01f);
    expectVec(motion.WarpFrom.direction, {0, 1, 0});
    EXPECT_EQ(motion.WarpFollowUp, 0);
    expectVec(context.state.g_CurrentView.eye, eye);
    EXPECT_EQ(program.timerRequests.fastRuns, 1);
}

TEST_F(WalkAimsScene, AFlickOfNinePixelsKeepsThePressTenTurnOnce)
{
    setView({0, 0, 1500}, {0, 1, 0});
    // The pointer's position comes first and the press second. True means the press still waits
    // for a flick; false, below, means that a turn has used it up.
    EXPECT_TRUE(aims->Mai_LookDirection(109, 200, 100, 200));
    EXPECT_EQ(motion.WarpInProgress, 0);
    // Ten pixels up the screen is a dy of -10, step 3. From a level view it pitches to 30 degrees,
    // and the look box gets that number.
    EXPECT_FALSE(aims->Mai_LookDirection(100, 190, 100, 200));
    ASSERT_EQ(motion.WarpInProgress, 1);
    const double t30 = std::tan(30 * kPi / 180);
    expectVec(motion.WarpTo.direction, unitOf({0, 1, float(t30)}), 1e-4f);
    EXPECT_EQ(textBox, 1);
    EXPECT_EQ(text, QStringLiteral("30"));
}

TEST_F(WalkAimsScene, AimsWithoutADirectionDoNothing)
{
    addCuboidPart(0, {0, 0, 0}, {20000, 20000, 300});
    // Looking straight down there is no way to pitch.
    setView({0, 0, 1800}, {0, 0, -1});
    aims->Mai_LookSelectDirection(3);
    EXPECT_EQ(motion.WarpInProgress, 0);
    // The refused step must not write to the look box either.
    EXPECT_TRUE(text.isEmpty());
    // The second glide with the eye on its target.
    aims->state().WalkClickTarget = {0, 0, 1800};
    // With the target set to the eye's own position there is no line of sight to swing, so no
    // glide may start.
    aims->ContinueClickWalk();
    EXPECT_EQ(motion.WarpInProgress, 0);
}

TEST_F(WalkAimsScene, ADoubleClickOnTheFloorGlidesThereAtEyeHeight)
{
    const int floor = addCuboidPart(0, {0, 0, 0}, {20000, 20000, 300});
    const float top = topOf(floor);
    // The eye stands 1500 above the floor's top, the walker's height set by the fixture, and looks
    // slightly down so that the clicked floor point is in view.
    setView({0, -6000, top + 1500}, {0, 1, -0.2f});
    pointAt({1000, -1000, top});
    aims->Mai_WalkToClickedPoint();
    ASSERT_EQ(motion.WarpInProgress, 1);
    EXPECT_NEAR(motion.WarpTo.eye.x, 1000, 30);
    EXPECT_NEAR(motion.WarpTo.eye.y, -1000, 30);
    EXPECT_NEAR(motion.WarpTo.eye.z, top + 1500, 1);
    // The double-click moves the eye but keeps its direction, unlike the turn toward a clicked
    // point, which does the reverse.
    expectVec(motion.WarpTo.direction, unitOf({0, 1, -0.2f}));
}

TEST_F(WalkAimsScene, ADoubleClickOnAWallStopsAtTheApproachDistance)
{
    const int floor = addCuboidPart(0, {0, 0, 0}, {20000, 20000, 300});
    const int wall = addCuboidPart(0, {0, 2000, 1500}, {8000, 200, 3000});
    const float top = topOf(floor), face = frontOf(wall);
    const Vector3 eye{0, face - 5000, top + 1500};
    setView(eye, {0, 1, 0});
    pointAt({0, face, eye.z});
    aims->Mai_WalkToClickedPoint();
    ASSERT_EQ(motion.WarpInProgress, 1);
    // The default mode stops 600 short of what was clicked, so the eye walks 4400 of the 5000 to
    // the wall.
    EXPECT_NEAR(motion.WarpTo.eye.y, face - 600, 5);
    EXPECT_NEAR(motion.WarpTo.eye.z, top + 1500, 1);
}

TEST_F(WalkAimsScene, AWallNearerThanTheLimitStraightAheadSlidesTheEye)
{
    const int wall = addCuboidPart(0, {0, 2000, 1500}, {8000, 200, 3000});
    const float face = frontOf(wall);
    // At 400 from the wall the eye already stands inside the approach distance of 600, so going
    // forward to that distance is not possible.
    const Vector3 eye{0, face - 400, 1500};
    setView(eye, {0, 1, 0});
    pointAt({1000, face, 1500});
    aims->Mai_WalkToClickedPoint();
    ASSERT_EQ(motion.WarpInProgress, 1);
    // E + R·d2 − D·d1 = the clicked point pulled back by the gap ahead.
    EXPECT_NEAR(motion.WarpTo.eye.x, 1000, 20);
    // The clicked point lies (1000, 400) from the eye and the gap straight ahead is (0, 400).
    // Their difference is (1000, 0): a pure sidestep that keeps the eye 400 from the wall.
    EXPECT_NEAR(motion.WarpTo.eye.y, face - 400, 5);
    EXPECT_FLOAT_EQ(motion.WarpTo.eye.z, 1500);
}

TEST_F(WalkAimsScene, OnAnUpperStoreyTheEyeEndsAboveThatStoreysFloor)
{
    // The ground slab stays below the storey, so an eye height taken from the wrong floor would
    // show up as a goal about 3000 too low.
    addCuboidPart(0, {0, 0, 0}, {20000, 20000, 300});
    const int storey = Qvi_CreateChildParts(0);
    Vector3 at{0, 0, 3000}, rot{}, one{1, 1, 1};
    Qvi_SetPartsOffset(storey, at, rot, one);
    const int slab = addCuboidPart(storey, {0, 0, 0}, {20000, 20000, 200});
    const float top = at.z + topOf(slab); // the slab's box is in the storey's space
    // Makes the raised storey the current layer, whose floor the glide has to use.
    context.state.g_AllocateLayer = storey;
    setView({0, -6000, top + 1500}, {0, 1, -0.2f});
    pointAt({0, -1000, top});
    aims->Mai_WalkToClickedPoint();
    ASSERT_EQ(motion.WarpInProgress, 1);
    EXPECT_NEAR(motion.WarpTo.eye.z, top + 1500, 1);
    EXPECT_FLOAT_EQ(motion.WarpFrom.eye.z, top + 1500);
}

TEST_F(WalkAimsScene, ApproachingAStaircaseWalksUpToItThenSwingsSquareToIt)
{
    const int floor = addCuboidPart(0, {0, 0, 0}, {20000, 20000, 300});
    const float top = topOf(floor);
    // A staircase turned 30° about its vertical, its step lower than the eye.
    const int stairs = Qvi_CreateChildParts(0);
    Vector3 loc{0, 4000, 0}, rot{0, 0, 30}, one{1, 1, 1};
    Qvi_SetPartsOffset(stairs, loc, rot, one);
    QString name = QStringLiteral("階段");
    Qvi_SetPartsName(stairs, name);
    const int step = addCuboidPart(stairs, {0, 0, top + 450}, {1200, 600, 900});
    name = QStringLiteral("段板");
    Qvi_SetPartsName(step, name);
    // The step gets no turn of its own; the 30 degrees come from the staircase above it, so the
    // world heading has to include the parents.
    EXPECT_NEAR(GetPartWorldHeading(step), 30 * kPi / 180, 1e-6);

    const Vector3 eye{-1500, -2000, top + 1500};
    setView(eye, {0, 1, 0});
    pointAt({0, 4000, top + 450});
    // The press finds the step, the part that holds the box, and not the staircase it belongs to.
    EXPECT_EQ(aims->PressedPart(), step);
    aims->WarpToClickedPoint(step);
    ASSERT_EQ(motion.WarpInProgress, 1);
    // Marks that a second glide is due once this one ends. In the running program the main timer
    // then starts it.
    EXPECT_EQ(motion.WarpFollowUp, 1);
    EXPECT_NEAR(aims->state().WalkClickHeading, 30 * kPi / 180, 1e-6);
    // The approach point stands the approach distance short of the clicked
    // point, at eye height, looking level toward it.
    const Vector3 target = aims->state().WalkClickTarget;
    EXPECT_NEAR(std::hypot(target.x - motion.WarpTo.eye.x, target.y - motion.WarpTo.eye.y), 600, 80);
    EXPECT_NEAR(motion.WarpTo.eye.z, top + 1500, 1);
    // The click was at top + 450, but the stored target is raised to eye height so that the swing
    // stays level.
    EXPECT_NEAR(target.z, top + 1500, 1);
    EXPECT_FLOAT_EQ(motion.WarpTo.direction.z, 0);

    // The first goal has to become the current view before the second glide is worked out, because
    // the swing starts from where the eye stands.
    endGlide();
    aims->ContinueClickWalk();
    ASSERT_EQ(motion.WarpInProgress, 1);
    const Vector3 sight = motion.WarpTo.direction;
    // Square to the staircase's 30° heading: along 120° (or, for a side
    // face, along the heading itself).
    const double expected = (aims->state().WalkClickHitSide >= 4) ? 30 : 120;
    EXPECT_LT(lineDifference(bearingDeg(sight), expected), 1.0);
}

TEST_F(WalkAimsScene, TheSecondGlideStopsShortOfAnObstacleOnItsSwing)
{
    // The eye 2 m in front of the target, a part turned 45°: the swing of
    // +45° about the target would carry the eye to (1414, -1414); a pillar
    // stands on that way.
    const int post = addCuboidPart(0, {0, 0, 0}, {200, 200, 6000});
    // The state that the first glide would have stored is set by hand, so the second can be tested
    // alone. Heading 45 on side 0 asks for the line at 135 degrees, and the sight starts at 90,
    // hence the swing of 45.
    aims->state().WalkClickTarget = {0, 0, 1800};
    aims->state().WalkClickHeading = 45 * kPi / 180;
    aims->state().WalkClickHitSide = 0;
    const int pillar = addCuboidPart(0, {650, -1730, 0}, {200, 200, 6000});
    Vector3 low{}, high{};
    Qvi_GetPartsBoundary(post, 0, low);
    Qvi_GetPartsBoundary(post, 1, high);
    // Both checks make sure that the post at the target crosses eye height, 1800; otherwise the
    // scene would not be the one this test is about.
    ASSERT_LT(low.z, 1800);
    ASSERT_GT(high.z, 1800);
    Qvi_GetPartsBoundary(pillar, 0, low);
    Qvi_GetPartsBoundary(pillar, 1, high);
    const Vector3 eye{0, -2000, 1800};
    setView(eye, {0, 1, 0});
    aims->ContinueClickWalk();
    ASSERT_EQ(motion.WarpInProgress, 1);
    const Vector3 end = motion.WarpTo.eye;
    // The pillar's middle (650, -1730) lies (650, 270) from the eye, at a bearing of 22.6 degrees,
    // almost on the straight way to (1414, -1414) at 22.5. That makes toCentre about 704.
    const double toCentre = std::hypot((low.x + high.x) / 2 - eye.x, (low.y + high.y) / 2 - eye.y);
    const double walked = std::hypot(end.x - eye.x, end.y - eye.y);
    // Seen along the way, the pillar's surface is between 100 (a flat face) and 142 (a corner)
    // before its middle, and the eye goes 99 percent of the way to it. The walk must thus be
    // between about 555 and 599 long, against 1531 for the whole way.
    EXPECT_GT(walked, 0.99 * (toCentre - 142) - 1);
    EXPECT_LT(walked, 0.99 * (toCentre - 100) + 1);
    EXPECT_FLOAT_EQ(end.z, 1800);
    // Still looking at the target.
    expectVec(motion.WarpTo.direction, unitOf({-end.x, -end.y, 0}), 1e-3f);
}

// ---------------------------------------------------------------- the test dialog

TEST(WalkRangeDialog, LoadsTheSettingsAndOkKeepsTheChoice)
{
    WalkAimState s;
    s.g_WalkTestFovy = 60;
    WalkRangeForm form(s);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ウォークスルーの接近距離調整(テスト用)"));
    EXPECT_TRUE(form.option(0)->isChecked());
    EXPECT_EQ(form.text(0)->text(), QStringLiteral("600"));
    EXPECT_EQ(form.text(1)->text(), QStringLiteral("500"));
    EXPECT_EQ(form.label(0)->text(), QStringLiteral("mmまで近づく"));
    // 500 / tan 30° is 866.03, shown as a whole number.
    EXPECT_EQ(form.label(1)->text(), QStringLiteral("/tan(60ﾟ/2)=866 mmまで近づく"));
    EXPECT_EQ(form.label(2)->text(), QStringLiteral("目線高さ/tan(60ﾟ/2)mm まで近づく"));
    EXPECT_EQ(form.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.cancelButton()->text(), QStringLiteral("Cancel"));

    // The number at the start of the text counts and the letters after it are ignored. The label
    // follows the typing at once: 1000 / tan 30° = 1732.
    form.text(1)->setText(QStringLiteral("1000abc"));
    EXPECT_EQ(form.label(1)->text(), QStringLiteral("/tan(60ﾟ/2)=1732 mmまで近づく"));
    form.option(1)->setChecked(true);
    form.text(0)->setText(QStringLiteral(" 750.5"));
    // OK carries the chosen option and both numbers into the settings; the leading blank in "
    // 750.5" does no harm.
    form.okButton()->click();
    EXPECT_EQ(s.g_WalkTestMode, 1);
    EXPECT_FLOAT_EQ(s.g_WalkTestRange1, 750.5f);
    EXPECT_FLOAT_EQ(s.g_WalkTestRange2, 1000);
}

TEST(WalkRangeDialog, CancelLeavesTheSettings)
{
    WalkAimState s;
    s.g_WalkTestMode = 2;
    s.g_WalkTestFovy = 45;
    WalkRangeForm form(s);
    EXPECT_TRUE(form.option(2)->isChecked());
    // These edits stay in the form: after Cancel the mode is still 2 and the first range still its
    // default of 600.
    form.option(0)->setChecked(true);
    form.text(0)->setText(QStringLiteral("10"));
    form.cancelButton()->click();
    EXPECT_EQ(s.g_WalkTestMode, 2);
    EXPECT_FLOAT_EQ(s.g_WalkTestRange1, 600);
}

TEST_F(WalkAimsScene, TheTestDialogShowsTheCurrentAngleOfView)
{
    setView({0, 0, 1500}, {0, 1, 0}, 50);
    QString shown;
    // Queued before the dialog opens, since ShowWalkRangeTest comes back after the dialog closes.
    // The callback reads the label and then cancels.
    QTimer::singleShot(0, [&shown] {
        if (auto *form = qobject_cast<WalkRangeForm *>(QApplication::activeModalWidget())) {
            shown = form->label(1)->text();
            form->cancelButton()->click();
        }
    });
    aims->ShowWalkRangeTest();
    // The view's angle of 50 is stored for the dialog and remains after Cancel. It gives 500 / tan
    // 25° = 1072 in the label.
    EXPECT_EQ(aims->state().g_WalkTestFovy, 50);
    EXPECT_EQ(shown, QStringLiteral("/tan(50ﾟ/2)=1072 mmまで近づく"));
}

} // namespace

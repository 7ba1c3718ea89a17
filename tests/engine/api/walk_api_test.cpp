// The walk-through's engine calls on a real scene: walking steps paced by
// the engine clock over floors and against walls, the paced turn, the
// side of a part's box a click ray enters, the climb to an object's top
// part, the sensors, and the display changes of actions put back.

#include "api_fixture.h"
#include "qvi_internal.h"

#include <cmath>

namespace {

class WalkApiTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qv::setClock([this] { return m_now; });
        tick(0);
    }
    void TearDown() override { qv::setClock({}); }

    /// The frame `seconds` after the last one begins.
    void tick(double seconds)
    {
        m_now += seconds;
        Qvi_SetCurrentTime();
    }
    /// A box part spanning min..max (mm).
    static int addBox(Vector3 min, Vector3 max)
    {
        return addCuboidPart(0, (min + max) * 0.5f, max - min);
    }
    /// A floor 20 m across with its top at 0 and a wall at x = 1000..1100
    /// with a door 900 wide and 2000 high about y = 0.
    void buildRoom()
    {
        addBox({-10000, -10000, -100}, {10000, 10000, 0});
        m_wall = addBox({1000, -5000, 0}, {1100, -450, 2400});
        addBox({1000, 450, 0}, {1100, 5000, 2400});
        addBox({1000, -450, 2000}, {1100, 450, 2400});
    }
    /// One walking step from the current view; its answer.
    int step(int kind, float turn, float advance)
    {
        Vector3 eye, dir;
        float angle = 0, tilt = 0, distance = 0;
        QString name;
        Qvi_GetView(0, 0, eye, dir, angle, tilt, distance, name);
        return Qvi_WalkAlong(kind, eye, dir, angle, tilt, distance, turn, advance);
    }
    static void setEye(Vector3 eye, Vector3 dir = {1, 0, 0})
    {
        float angle = 60, tilt = 0, distance = 1000;
        QString name;
        ASSERT_EQ(Qvi_SetView(0, 0, eye, dir, angle, tilt, distance, name), 0);
    }
    static Vector3 eye()
    {
        Vector3 e, d;
        float angle = 0, tilt = 0, distance = 0;
        QString name;
        Qvi_GetView(0, 0, e, d, angle, tilt, distance, name);
        return e;
    }
    static float heading()
    {
        Vector3 e, d;
        float angle = 0, tilt = 0, distance = 0;
        QString name;
        Qvi_GetView(0, 0, e, d, angle, tilt, distance, name);
        return qv::radToDeg(std::atan2(d.y, d.x));
    }

    double m_now = 100;
    int m_wall = -1;
};

TEST_F(WalkApiTest, TheRoomIsBuiltWhereTheTestsExpectIt)
{
    buildRoom();
    Vector3 lo, hi;
    ASSERT_EQ(Qvi_GetPartsBoundary(m_wall, 0, lo), 0);
    ASSERT_EQ(Qvi_GetPartsBoundary(m_wall, 1, hi), 0);
    expectVec(lo, {1000, -5000, 0});
    expectVec(hi, {1100, -450, 2400});
}

TEST_F(WalkApiTest, TenMillisecondTicksWalkAtTheNominalRate)
{
    buildRoom();
    setEye({-3000, 0, 1500});
    // Speed 500: the first step stands for a frame (40 mm), then a second
    // of 10 ms ticks walks 1.2 m.
    tick(0.01);
    EXPECT_EQ(step(0, 0, -500), 0);
    for (int i = 0; i < 100; ++i) {
        tick(0.01);
        EXPECT_EQ(step(0, 0, -500), 0);
    }
    expectVec(eye(), {-3000 + 40 + 1200, 0, 1500}, 0.05f);
}

TEST_F(WalkApiTest, PacingSharesAFrameCapsLongFramesAndRestartsAfterAPause)
{
    setEye({0, 0, 0});
    Qvi_SetWalkThroughMode(1, -1);
    struct Case {
        double gap;
        int calls;
        float expectedX; ///< walked in that frame by all its calls
    };
    // The first step stands for one frame; calls within a frame share it;
    // 0.2 s is capped at 3 frames; after a pause over a quarter second, one frame.
    const Case cases[] = {{0, 1, 40}, {1.0 / 60, 2, 40}, {0.2, 1, 120}, {1.0, 1, 40}};
    for (const Case &c : cases) {
        const float before = eye().x;
        tick(c.gap);
        for (int i = 0; i < c.calls; ++i)
            step(0, 0, -500);
        EXPECT_NEAR(eye().x - before, c.expectedX, 0.01) << c.gap;
    }
}

TEST_F(WalkApiTest, WallsStopTheStepAndAnswerOneDoorsLetThrough)
{
    buildRoom();
    setEye({0, -1000, 1500});
    int answer = 0;
    for (int i = 0; i < 60; ++i) {
        tick(1.0 / 30);
        answer = step(0, 0, -500);
    }
    EXPECT_EQ(answer, 1);
    EXPECT_NEAR(eye().x, 799, 1);
    // Through the door.
    setEye({0, 0, 1500});
    for (int i = 0; i < 60; ++i) {
        tick(1.0 / 30);
        EXPECT_EQ(step(0, 0, -500), 0);
    }
    EXPECT_NEAR(eye().x, 2400, 0.1);
    // Without walls the wall is no obstacle.
    Qvi_SetWalkThroughMode(0, 1);
    setEye({0, -1000, 1500});
    for (int i = 0; i < 60; ++i) {
        tick(1.0 / 30);
        EXPECT_EQ(step(0, 0, -500), 0);
    }
    EXPECT_NEAR(eye().x, 2400, 0.1);
}

TEST_F(WalkApiTest, ADoorOpeningInAWallShapeLetsTheEyeThrough)
{
    addBox({-10000, -10000, -100}, {10000, 10000, 0});
    // A wall 4 m long across the way at y = 900..1100, 2.4 m high, with a
    // door 1 m wide (x -500..500) and 2 m high from the floor.
    const int part = Qvi_CreateChildParts(0);
    Vector3 at{0, 1000, 1200}, rot{}, one{1, 1, 1}, size{4000, 200, 2400}, origin{};
    Qvi_SetPartsOffset(part, at, rot, one);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(part, model);
    ASSERT_EQ(Qvi_CreateShape(model, 9), 0);
    Qvi_SetShapeOffset(model, 0, origin, rot, size);
    float width = 0.25f, height = 2000.0f / 2400, left = 0.375f, sill = 0;
    ASSERT_EQ(Qvi_SetWallParameter(model, 0, 1, width, height, left, sill, 1, 0), 0);
    const auto walkFrom = [&](float x) {
        setEye({x, 0, 1500}, {0, 1, 0});
        for (int i = 0; i < 60; ++i) {
            tick(1.0 / 30);
            step(0, 0, -500);
        }
        return eye();
    };
    expectVec(walkFrom(0), {0, 2400, 1500}, 0.1f);
    expectVec(walkFrom(1500), {1500, 900 - 201, 1500}, 0.1f);
    // The same wall without its opening stops the eye in the doorway too.
    ASSERT_EQ(Qvi_SetWallParameter(model, 0, 0, width, height, left, sill, 1, 0), 0);
    expectVec(walkFrom(0), {0, 900 - 201, 1500}, 0.1f);
}

TEST_F(WalkApiTest, EyeHeightAndThresholdComeFromTheSettingsInTheDisplayUnit)
{
    buildRoom();
    addBox({-3000, -1000, 0}, {-500, 1000, 300}); // a 30 cm step
    Qvi_SetUnit(1);                                  // centimetres from here on
    float tall = 120;
    ASSERT_EQ(Qvi_SetTall(tall), 0);
    ASSERT_EQ(Qvi_SetThreshold(20), 0);
    setEye({0, 0, 120}, {-1, 0, 0});
    tick(1.0 / 30);
    EXPECT_EQ(step(0, 0, 0), 0); // settles: already on the floor
    for (int i = 0; i < 30; ++i) {
        tick(1.0 / 30);
        step(0, 0, -500);
    }
    // 20 cm climbs no 30 cm step: the body's round foot (radius 20.1 cm,
    // its centre 40.15 cm up) stops at the step's edge, still at 1.2 m.
    EXPECT_NEAR(eye().x, -50 + std::sqrt(20.1f * 20.1f - 10.15f * 10.15f), 0.01f);
    EXPECT_NEAR(eye().z, 120, 1e-3);
    ASSERT_EQ(Qvi_SetThreshold(35), 0);
    for (int i = 0; i < 30; ++i) {
        tick(1.0 / 30);
        step(0, 0, -500);
    }
    EXPECT_NEAR(eye().z, 150, 1e-3);
}

TEST_F(WalkApiTest, AZeroStepSettlesTheEyeOnAFloorAnActionMoves)
{
    // A floor that sinks 300 mm in a second and stays down.
    const int lift = addBox({-1000, -1000, -100}, {1000, 1000, 0});
    const int group = Qvi_GetPartsModelIndex(lift);
    ASSERT_EQ(Qvi_CreateNewAction(group), 0);
    Qvi_SetActionNum(group, 2);
    Qvi_SetActionOffset(group, 1, 1.0f, {0, 0, -300}, {0, 0, 0}, {1, 1, 1});
    Qvi_SetActionType(group, 3, 1);
    float tall = 1500;
    ASSERT_EQ(Qvi_SetTall(tall), 0);
    setEye({0, 0, 1500});
    tick(1.0 / 30);
    EXPECT_EQ(step(0, 0, 0), 0);
    EXPECT_NEAR(eye().z, 1500, 1e-2);
    ASSERT_EQ(Qvi_QueAction(lift), 0);
    tick(0.5);
    step(0, 0, 0);
    EXPECT_NEAR(eye().z, 1350, 1e-2);
    tick(1);
    step(0, 0, 0);
    EXPECT_NEAR(eye().z, 1200, 1e-2);
}

TEST_F(WalkApiTest, TurnAroundIsPacedAndTurnsLeft)
{
    setEye({0, 0, 0});
    tick(1.0 / 30);
    ASSERT_EQ(Qvi_TurnAround(5), 0);
    EXPECT_NEAR(heading(), 5, 1e-3);
    tick(0.05); // a frame and a half
    ASSERT_EQ(Qvi_TurnAround(-10), 0);
    EXPECT_NEAR(heading(), -10, 1e-3);
    EXPECT_EQ(Qvi_TurnAround(NAN), -1);
}

TEST_F(WalkApiTest, BadNumbersAndKindsFailAndLeaveTheView)
{
    buildRoom();
    setEye({0, 0, 1500});
    Vector3 e{0, 0, 1500}, d{1, 0, 0};
    EXPECT_EQ(Qvi_WalkAlong(0, e, d, 60, 0, 1000, NAN, 0), -1);
    EXPECT_EQ(Qvi_WalkAlong(-1, e, d, 60, 0, 1000, 0, INFINITY), -1);
    Vector3 nanEye{NAN, 0, 0}, noDir{};
    EXPECT_EQ(Qvi_WalkAlong(0, nanEye, d, 60, 0, 1000, 0, -500), -1);
    EXPECT_EQ(Qvi_WalkAlong(0, e, noDir, 60, 0, 1000, 0, -500), -1);
    EXPECT_EQ(Qvi_WalkAlong(8, e, d, 60, 0, 1000, 0, -500), -1);
    expectVec(eye(), {0, 0, 1500});
}

// A step of any size or sign is refused, or walked and held by the walls:
// it never carries the eye out of a closed room, and where nothing would
// hold it, a step beyond any scene's reach leaves the view where it was.
TEST_F(WalkApiTest, AHugeStepIsRefusedOrHeldByTheWalls)
{
    addBox({-10000, -10000, -100}, {10000, 10000, 0});
    addBox({-3100, -3100, 0}, {-3000, 3100, 2400});
    addBox({3000, -3100, 0}, {3100, 3100, 2400});
    addBox({-3000, -3100, 0}, {3000, -3000, 2400});
    addBox({-3000, 3000, 0}, {3000, 3100, 2400});
    for (const int kind : {0, -1})
        for (const float advance : {-3.4e38f, 3.4e38f, -1e12f}) {
            SCOPED_TRACE(testing::Message() << kind << " " << advance);
            setEye({0, 0, 1500}, {1, 0.3f, 0});
            tick(1.0 / 30);
            const int answer = step(kind, 0, advance);
            EXPECT_NE(answer, 0);
            if (answer == 1) {
                EXPECT_LT(std::abs(eye().x), 3000);
                EXPECT_LT(std::abs(eye().y), 3000);
                EXPECT_NEAR(eye().z, 1500, 1e-3);
            } else {
                expectVec(eye(), {0, 0, 1500});
            }
        }
    // Out in the open nothing holds it: refused.
    setEye({20000, 0, 1500}, {1, 0, 0});
    tick(1.0 / 30);
    EXPECT_EQ(step(0, 0, -3.4e38f), -1);
    expectVec(eye(), {20000, 0, 1500});
}

TEST_F(WalkApiTest, SelectBoundaryNamesTheFaceTheRayEntersInThePartsOwnSpace)
{
    const int part = addBox({-500, -500, 0}, {500, 500, 1000});
    struct Case {
        Vector3 origin, direction;
        int side;
    };
    const Case cases[] = {
        {{0, -3000, 500}, {0, 1, 0}, 0},  {{0, 3000, 500}, {0, -1, 0}, 1}, {{0, 0, 3000}, {0, 0, -1}, 2},
        {{0, 0, -3000}, {0, 0, 1}, 3},    {{-3000, 0, 500}, {1, 0, 0}, 4}, {{3000, 0, 500}, {-1, 0, 0}, 5},
        {{0, -3000, 500}, {0, -1, 0}, -1}, // away from it
        {{0, 0, 500}, {0, 1, 0}, -1},      // from inside
        {{3000, -3000, 500}, {0, 1, 0}, -1},
    };
    for (const Case &c : cases) {
        Vector3 o = c.origin, d = c.direction;
        EXPECT_EQ(Qvi_GetSelectBoundary(part, o, d), c.side) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
    }
    // Turned a quarter round to the left, its front (-Y) faces +X of the world.
    Vector3 loc{0, 0, 500}, rot{0, 0, 90}, one{1, 1, 1};
    ASSERT_EQ(Qvi_SetPartsOffset(part, loc, rot, one), 0);
    Vector3 o{3000, 0, 500}, d{-1, 0, 0};
    EXPECT_EQ(Qvi_GetSelectBoundary(part, o, d), 0);
    EXPECT_EQ(Qvi_GetSelectBoundary(0, o, d), -1);
    EXPECT_EQ(Qvi_GetSelectBoundary(999, o, d), -1);
}

TEST_F(WalkApiTest, IsTopPartsClimbsToTheChildOfTheSceneOrOfALayer)
{
    const int storey = Qvi_CreateChildParts(0);
    ASSERT_EQ(Qvi_SetPartsLayerDispSW(storey, 1), 0);
    const int table = Qvi_CreateChildParts(storey);
    const int leg = Qvi_CreateChildParts(table);
    const int screw = Qvi_CreateChildParts(leg);
    const int loose = Qvi_CreateChildParts(0);
    const int looseChild = Qvi_CreateChildParts(loose);
    const int group = Qvi_CreateChildParts(looseChild);
    EXPECT_EQ(Qvi_IsTopParts(storey), 0);
    EXPECT_EQ(Qvi_IsTopParts(table), 0);
    EXPECT_NE(Qvi_IsTopParts(leg), 0);
    EXPECT_NE(Qvi_IsTopParts(screw), 0);
    // Under a top part that is no layer: that part is the object's top.
    EXPECT_EQ(Qvi_IsTopParts(loose), 0);
    EXPECT_NE(Qvi_IsTopParts(looseChild), 0);
    EXPECT_NE(Qvi_IsTopParts(group), 0);
    EXPECT_EQ(Qvi_IsTopParts(0), 0);
    EXPECT_EQ(Qvi_IsTopParts(-5), 0);
}

TEST_F(WalkApiTest, NoSensorsFire)
{
    Vector3 e{0, 0, 1500}, bad{NAN, 0, 0};
    EXPECT_EQ(Qvi_CheckSensor(0, e, 1), 0);
    EXPECT_EQ(Qvi_CheckSensor(0, e, 0), 0);
    EXPECT_EQ(Qvi_CheckSensor(0, bad, 0), -1);
}

TEST_F(WalkApiTest, RestoringPutsBackOnlyWhatActionsSwitched)
{
    const int userHidden = addCuboidPart(0, {0, 0, 0});
    const int door = addCuboidPart(0, {2000, 0, 0});
    const int lamp = addCuboidPart(0, {4000, 0, 0});
    ASSERT_EQ(Qvi_SetPartsDisp(userHidden, 0), 0);
    ASSERT_EQ(Qvi_SetPartsDisp(lamp, 0), 0);
    // Nothing journalled: nothing changes.
    EXPECT_EQ(Qvi_SetPartsDisp(-1, -1), 0);
    int shown = -1;
    Qvi_GetPartsDisp(userHidden, shown);
    EXPECT_EQ(shown, 0);
    // Actions hide the door, then show and hide it again, and show the lamp.
    qv::recordActionDisplay(door);
    Qvi_SetPartsDisp(door, 0);
    qv::recordActionDisplay(door);
    Qvi_SetPartsDisp(door, 1);
    Qvi_SetPartsDisp(door, 0);
    qv::recordActionDisplay(lamp);
    Qvi_SetPartsDisp(lamp, 1);
    EXPECT_EQ(Qvi_SetPartsDisp(-1, -1), 0);
    for (auto [part, expected] : {std::pair{userHidden, 0}, {door, 1}, {lamp, 0}}) {
        Qvi_GetPartsDisp(part, shown);
        EXPECT_EQ(shown, expected) << part;
    }
    // The journal is spent: the user's later switches stay.
    Qvi_SetPartsDisp(door, 0);
    EXPECT_EQ(Qvi_SetPartsDisp(-1, -1), 0);
    Qvi_GetPartsDisp(door, shown);
    EXPECT_EQ(shown, 0);
}

} // namespace

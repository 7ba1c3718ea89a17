// The geometry of drag editing through the flat interface: intersections,
// grid snapping, resizing and turning by a handle, the handle frame and the
// transform of a part's space.

#include "api_fixture.h"

#include <cmath>
#include <string>

namespace {

using DragApi = EngineTest;

// ---------------------------------------------------------------- line and plane

struct PlaneRow {
    const char *name;
    // The ray's start and direction, then a point on the plane and two vectors that span it. The
    // vectors need not be perpendicular or of unit length, but parallel ones span nothing.
    Vector3 origin, direction, planePoint, axisA, axisB;
    // In the rows below 0 is a hit, -1 a plane behind the ray's start, and -1812 a case without
    // any single crossing point.
    int answer;
    Vector3 hit;
};

class LinePlaneIntersectEx : public EngineTest, public testing::WithParamInterface<PlaneRow> {};

TEST_P(LinePlaneIntersectEx, AnswersAndPoint)
{
    PlaneRow r = GetParam();
    // Filled with a value no row expects, so that the failing rows also prove that the point is
    // written.
    Vector3 hit{-7, -7, -7};
    EXPECT_EQ(Qvi_LinePlaneIntersectEx(r.origin, r.direction, r.planePoint, r.axisA, r.axisB, hit), r.answer);
    expectVec(hit, r.hit);
}

// For SlantedRay the factor is 5: y goes from -10 to 0 and z from 5 to 0. PlaneBehindOrigin needs
// the factor -10 and still reports the crossing point next to its -1, whereas the -1812 rows give
// back the ray's start.
const PlaneRow kPlaneRows[] = {
    {"DownOntoFloor", {3, 4, 10}, {0, 0, -1}, {0, 0, 2}, {1, 0, 0}, {0, 1, 0}, 0, {3, 4, 2}},
    {"SlantedRay", {0, -10, 5}, {0, 2, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, {0, 0, 0}},
    {"PlaneBehindOrigin", {0, 0, 10}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, {0, 0, 0}},
    {"ParallelGivesOrigin", {0, 0, 10}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1812, {0, 0, 10}},
    {"AxesSpanNoPlane", {0, 0, 10}, {0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, -1812, {0, 0, 10}},
    {"ZeroDirection", {0, 0, 10}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1812, {0, 0, 10}},
    {"VerticalPlaneFacingViewer", {0, -100, 50}, {0.2f, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0, {20, 0, 50}},
};

INSTANTIATE_TEST_SUITE_P(Rows, LinePlaneIntersectEx, testing::ValuesIn(kPlaneRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DragApi, PlaneByIndexIsNormalToThatAxis)
{
    Vector3 origin{10, 20, 30}, direction{-1, -2, -3}, base{5, 5, 5}, hit;
    // The plane passes through base at 5 on the chosen axis. Index 0 needs the factor 5, as 10 - 5
    // = 5, giving (5, 10, 15); index 1 needs 7.5 and index 2 needs 25/3.
    const Vector3 expected[3] = {{5, 10, 15}, {2.5f, 5, 7.5f}, {5.0f / 3, 10.0f / 3, 5}};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Qvi_LinePlaneIntersect(origin, direction, base, index, hit), 0);
        expectVec(hit, expected[index]);
    }
    Vector3 flat{1, 0, 0};
    EXPECT_EQ(Qvi_LinePlaneIntersect(origin, flat, base, 2, hit), -1812) << "a level ray never meets an X-Y plane";
    // Only 0 to 2 name an axis; 3 gets the same answer as a ray that never meets the plane.
    EXPECT_EQ(Qvi_LinePlaneIntersect(origin, direction, base, 3, hit), -1812);
}

TEST_F(DragApi, LineLineFindsThePointOnTheSecondLine)
{
    // A ray down through (5, 7) passes the X axis line closest at x = 5.
    Vector3 origin{5, 7, 100}, down{0, 0, -1}, linePoint{0, 0, 0}, along{1, 0, 0}, hit;
    EXPECT_EQ(Qvi_LineLineIntersect(origin, down, linePoint, along, hit), 0);
    // The lines pass each other 7 apart in Y, so the answer is the nearest point on the second
    // line and not a shared point.
    expectVec(hit, {5, 0, 0});

    // Opposite in sense and twice as long as the other direction, but still parallel, so no
    // nearest point can be singled out.
    Vector3 sideways{-2, 0, 0};
    EXPECT_EQ(Qvi_LineLineIntersect(origin, sideways, linePoint, along, hit), -1) << "parallel lines";
}

// ---------------------------------------------------------------- grid

struct GridRow {
    const char *name;
    // 0 is used with millimetre values, 1 for centimetres and 2 for metres.
    int unit;
    float interval; ///< display unit
    Vector3 point;
    // The largest distance to a grid line at which a coordinate still snaps, in the same unit as
    // the point.
    float tolerance;
    Vector3 snapped;
};

class AdjustToGrid : public EngineTest, public testing::WithParamInterface<GridRow> {};

TEST_P(AdjustToGrid, SnapsCoordinatesWithinTheTolerance)
{
    GridRow r = GetParam();
    // The unit is set before the interval because the interval is given in the display unit.
    Qvi_SetUnit(r.unit);
    ASSERT_EQ(Qvi_SetGridInterval(r.interval), 0);
    Vector3 snapped;
    EXPECT_EQ(Qvi_AdjustToGrid(r.point, r.tolerance, snapped), 0);
    expectVec(snapped, r.snapped);
}

// Each coordinate is judged alone. With interval 100 and tolerance 10, 95 is 5 away from a line
// and becomes 100, while 151 and -260 are 49 and 40 away and stay. A tolerance of half the
// interval reaches every coordinate.
const GridRow kGridRows[] = {
    {"HalfIntervalAlwaysSnaps", 0, 100, {149, 151, -260}, 50, {100, 200, -300}},
    {"NarrowToleranceKeepsFarCoordinates", 0, 100, {95, 151, -260}, 10, {100, 151, -260}},
    {"PointOnTheGridStays", 0, 250, {500, -250, 0}, 125, {500, -250, 0}},
    {"Centimetres", 1, 10, {14, 26, 0.5f}, 5, {10, 30, 0}},
    {"Metres", 2, 0.5f, {1.2f, 1.3f, -0.26f}, 0.25f, {1.0f, 1.5f, -0.5f}},
};

INSTANTIATE_TEST_SUITE_P(Rows, AdjustToGrid, testing::ValuesIn(kGridRows),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- resize

struct ResizeRow {
    const char *name;
    // The size picks the axis, 1 to 3 for X to Z, and the sign picks the face: positive for the
    // far one, negative for the near one.
    int handle;
    Vector3 hit;
    // Zero leaves the dragged face free; otherwise it is how near a grid line must be for the face
    // to snap to it.
    float step;
    int answer;
    // The position is that of the object's origin, and the size is a scale factor per axis, not a
    // length.
    Vector3 position, size;
};

/// A box 1000 x 2000 x 500 from the origin, the object's origin at the
/// middle of its bottom face, its size 1 each way.
class RelocateBySize : public EngineTest, public testing::WithParamInterface<ResizeRow> {};

TEST_P(RelocateBySize, MovesOneFaceAndKeepsTheOther)
{
    ResizeRow r = GetParam();
    float interval = 100;
    Qvi_SetGridInterval(interval);
    Vector3 position{500, 1000, 0}, size{1, 1, 1}, box0{0, 0, 0}, box1{1000, 2000, 500};
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Clamping keeps the lookup inside the array for the rows with handles 0 and 4, which take the
    // X and Z axes and are refused by the call itself.
    Vector3 axis = axes[std::clamp(std::abs(r.handle) - 1, 0, 2)];
    Vector3 newPosition, newSize;
    EXPECT_EQ(Qvi_RelocateBySize(position, size, axis, box0, box1, r.handle, r.hit, r.step, newPosition, newSize),
              r.answer);
    expectVec(newPosition, r.position);
    // A tighter tolerance than for positions, since these are factors and the smallest expected
    // one is 0.001.
    expectVec(newSize, r.size, 1e-5f);
}

// FarXFaceOut widens 1000 to 1500, so the factor is 1.5 and the middle moves to 750.
// TopFaceSnapsToTheGrid takes 730 to 700, a line of the 100 grid within 50, giving 700 / 500 =
// 1.4. BottomFaceUpKeepsTheTop leaves 400 of 500, and the origin rises by 100 with the bottom
// face.
const ResizeRow kResizeRows[] = {
    {"FarXFaceOut", 1, {1500, 1000, 0}, 0, 0, {750, 1000, 0}, {1.5f, 1, 1}},
    {"NearXFaceOut", -1, {-500, 1000, 0}, 0, 0, {250, 1000, 0}, {1.5f, 1, 1}},
    {"FarYFaceIn", 2, {500, 1000, 0}, 0, 0, {500, 500, 0}, {1, 0.5f, 1}},
    {"TopFaceSnapsToTheGrid", 3, {500, 1000, 730}, 50, 0, {500, 1000, 0}, {1, 1, 1.4f}},
    {"FreeWithoutStep", 3, {500, 1000, 730}, 0, 0, {500, 1000, 0}, {1, 1, 1.46f}},
    {"BottomFaceUpKeepsTheTop", -3, {500, 1000, 100}, 0, 0, {500, 1000, 100}, {1, 1, 0.8f}},
    {"PastTheOppositeFaceStopsAtOneMillimetre", 1, {-3000, 1000, 0}, 0, 0, {0.5f, 1000, 0}, {0.001f, 1, 1}},
    {"HandleFourResizesNothing", 4, {1500, 1000, 0}, 0, -1, {500, 1000, 0}, {1, 1, 1}},
    {"HandleZeroResizesNothing", 0, {1500, 1000, 0}, 0, -1, {500, 1000, 0}, {1, 1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Rows, RelocateBySize, testing::ValuesIn(kResizeRows),
                         [](const auto &info) { return std::string(info.param.name); });

// The box has no thickness along Z, so no factor could give it one. The call answers -1 and hands
// back the old position and size, overwriting the nines set beforehand.
TEST_F(DragApi, ResizeOfAFlatBoxAlongItsThinAxisDoesNothing)
{
    Vector3 position{0, 0, 0}, size{1, 1, 1}, axis{0, 0, 1}, box0{-5, -5, 0}, box1{5, 5, 0}, hit{0, 0, 10};
    Vector3 newPosition{9, 9, 9}, newSize{9, 9, 9};
    EXPECT_EQ(Qvi_RelocateBySize(position, size, axis, box0, box1, 3, hit, 0, newPosition, newSize), -1);
    expectVec(newPosition, position);
    expectVec(newSize, size);
}

// ---------------------------------------------------------------- angles and rotation

struct AngleRow {
    const char *name;
    // The two points are offsets that the test adds to its centre. The normal gives the axis and
    // the sense of turning.
    Vector3 normal, first, second;
    int answer;
    float angle;
};

class GetAngle : public EngineTest, public testing::WithParamInterface<AngleRow> {};

TEST_P(GetAngle, SignedAboutTheNormal)
{
    AngleRow r = GetParam();
    // Away from the origin, so that angles measured from the origin instead of the centre would
    // come out wrong.
    Vector3 centre{10, 10, 0};
    Vector3 first = centre + r.first, second = centre + r.second;
    // A start value that no row expects shows that failing calls set the angle to 0.
    float angle = -99;
    EXPECT_EQ(Qvi_GetAngle(centre, r.normal, first, second, angle), r.answer);
    EXPECT_NEAR(angle, r.angle, 1e-4f);
}

// Points are flattened along the normal first: (3, 0, 5) and (0, 2, -7) count as (3, 0) and (0,
// 2), hence 90. A point on the axis flattens to nothing and has no angle. Only the normal's
// direction matters, so (0, 0, -2) just flips the sign.
const AngleRow kAngleRows[] = {
    {"QuarterTurnLeft", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0, 90},
    {"QuarterTurnRight", {0, 0, 1}, {1, 0, 0}, {0, -1, 0}, 0, -90},
    {"HalfTurnIsPlus180", {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, 0, 180},
    {"NormalDownTurnsTheOtherWay", {0, 0, -2}, {1, 0, 0}, {0, 1, 0}, 0, -90},
    {"HeightsOffThePlaneDoNotCount", {0, 0, 1}, {3, 0, 5}, {0, 2, -7}, 0, 90},
    {"PointOnTheAxis", {0, 0, 1}, {0, 0, 4}, {0, 1, 0}, -1, 0},
    {"ZeroNormal", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, GetAngle, testing::ValuesIn(kAngleRows),
                         [](const auto &info) { return std::string(info.param.name); });

struct RotationRow {
    const char *name;
    Vector3 start;
    // Numbers wrap around in threes: 0, 1 and 2 are X, Y and Z, 3 is X again and -1 is Z.
    int axisNumber;
    // Both are in degrees. The angle is rounded to a whole number of units, and a unit of 0 leaves
    // it as it is.
    float angle, unit;
    Vector3 expected;
};

/// The rotation matrix of fixed-axis angles.
qv::Mat4 rotationOf(const Vector3 &r) { return qv::Mat4::rotationXYZ(r); }

// Compares only the upper 3 x 3 block, which holds the rotation. Matrices suit this better than
// angles, since different angle triples can describe the same turn.
void expectSameRotation(const qv::Mat4 &a, const qv::Mat4 &b)
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(a.at(row, col), b.at(row, col), 1e-5f) << row << "," << col;
}

class CalcRotAngle : public EngineTest, public testing::WithParamInterface<RotationRow> {};

TEST_P(CalcRotAngle, TurnsAboutTheNumberedAxisInUnitSteps)
{
    RotationRow r = GetParam();
    Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, result;
    EXPECT_EQ(Qvi_CalcRotAngle(r.start, x, y, z, r.axisNumber, r.angle, r.unit, result), 0);
    expectVec(result, r.expected, 1e-3f);
    // The angles given describe the same turn as the expected ones.
    expectSameRotation(rotationOf(result), rotationOf(r.expected));
}

// With unit 15, 37 rounds to 30 and 7 to 0. The turn is rounded, not the result: -45 from 10 gives
// -35. Angles stay close to the start, so 350 + 20 is 370 and not 10. At Y = -90 the X and Z turns
// share one axis and many triples fit; the expected one keeps Z at 90.
const RotationRow kRotationRows[] = {
    {"AboutZInFifteenDegreeSteps", {0, 0, 0}, 2, 37, 15, {0, 0, 30}},
    {"FreeWithoutUnit", {0, 0, 0}, 2, 37, 0, {0, 0, 37}},
    {"BelowHalfAUnitTurnsNothing", {10, 20, 30}, 2, 7, 15, {10, 20, 30}},
    {"StaysNearTheStartPastAWholeTurn", {0, 0, 350}, 2, 20, 0, {0, 0, 370}},
    {"NegativeTurn", {0, 0, 10}, 2, -45, 15, {0, 0, -35}},
    {"NumberThreeIsTheXAxis", {0, 0, 0}, 3, 30, 15, {30, 0, 0}},
    {"NumberMinusOneIsTheZAxis", {0, 0, 0}, -1, 90, 90, {0, 0, 90}},
    {"AboutXAfterZGoesThroughTheGimbal", {0, 0, 90}, 0, 90, 15, {0, -90, 90}},
    {"AboutYKeepsX", {30, 0, 0}, 1, 45, 15, {30, 45, 0}},
};

INSTANTIATE_TEST_SUITE_P(Rows, CalcRotAngle, testing::ValuesIn(kRotationRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DragApi, TurnAboutAnAxisOfATiltedObjectComposesTheTurns)
{
    Vector3 start{20, -35, 50}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, result;
    ASSERT_EQ(Qvi_CalcRotAngle(start, x, y, z, 2, 40, 0, result), 0);
    qv::Mat4 turn = qv::Mat4::rotationXYZ({0, 0, 40});
    // The new turn stands on the left, so it is applied after the object's own rotation, about the
    // axes passed in and not about the tilted ones.
    expectSameRotation(rotationOf(result), turn * rotationOf(start));
}

// ---------------------------------------------------------------- handle frame and part space

TEST_F(DragApi, HandleFrameIsTheSelectedPartsWorldBoxInTheDisplayUnit)
{
    const int holder = Qvi_CreateChildParts(0);
    Vector3 at{0, 0, 300}, none{}, one{1, 1, 1};
    Qvi_SetPartsOffset(holder, at, none, one);
    const int part = addCuboidPart(holder, {2000, 0, 0});
    Vector3 box0, box1, a0, a1, a2;
    // Asked before anything is selected, which must fail and not describe some default part.
    EXPECT_EQ(Qvi_GetHandleInfo(box0, box1, a0, a1, a2), -1) << "nothing selected";

    Qvi_SelectParts(part);
    // The unit changes only after both parts are placed, so the offsets above are millimetres and
    // the box below is in centimetres.
    Qvi_SetUnit(1);
    ASSERT_EQ(Qvi_GetHandleInfo(box0, box1, a0, a1, a2), 0);
    // The cube has sides of 1000 about its own origin. At x = 2000 under a holder raised by 300 it
    // spans 1500 to 2500 in X and -200 to 800 in Z, which is divided by 10 here.
    expectVec(box0, {150, -50, -20});
    expectVec(box1, {250, 50, 80});
    // The axes are directions of unit length, so the display unit does not scale them.
    expectVec(a0, {1, 0, 0});
    expectVec(a1, {0, 1, 0});
    expectVec(a2, {0, 0, 1});
}

TEST_F(DragApi, HandleFrameOfASharedShapeIsTheOneUnderTheLevel)
{
    const int first = addCuboidPart(0, {0, 0, 0});
    const int group = Qvi_GetPartsModelIndex(first);
    const int second = Qvi_CreateChildParts(0);
    Vector3 at{5000, 0, 0}, none{}, one{1, 1, 1};
    Qvi_SetPartsOffset(second, at, none, one);
    // Both parts now draw one group, so the same shape stands in two places and the selection
    // alone cannot tell which is meant.
    Qvi_AddModel(second, group);
    // Making the second part the current level settles it: the box lies around x = 5000 and not
    // around the first part's 0.
    ASSERT_EQ(Qvi_SetCurrentParts(second), 0);
    Qvi_SelectShape(group, 0);
    Vector3 box0, box1, a0, a1, a2;
    ASSERT_EQ(Qvi_GetHandleInfo(box0, box1, a0, a1, a2), 0);
    expectVec(box0, {4500, -500, -500});
    expectVec(box1, {5500, 500, 500});
}

TEST_F(DragApi, HandleFrameOfAShapeBelowTheLevelIsUnderThePartThatDrawsIt)
{
    // The shape's group is drawn by one part, a child of the level: its box
    // lies under that part, not under the level's own place.
    const int part = addCuboidPart(0, {2000, 3000, 1000});
    const int group = Qvi_GetPartsModelIndex(part);
    // The level is the root, which does not draw the group itself, so the place has to come from
    // the child that does.
    ASSERT_EQ(Qvi_SetCurrentParts(0), 0);
    Qvi_SelectShape(group, 0);
    Vector3 box0, box1, a0, a1, a2;
    ASSERT_EQ(Qvi_GetHandleInfo(box0, box1, a0, a1, a2), 0);
    expectVec(box0, {1500, 2500, 500});
    expectVec(box1, {2500, 3500, 1500});
}

TEST_F(DragApi, PartSpaceToWorldFollowsTheChainOfOffsets)
{
    const int outer = Qvi_CreateChildParts(0);
    const int inner = Qvi_CreateChildParts(outer);
    Vector3 outerAt{1000, 0, 3000}, turn{0, 0, 90}, one{1, 1, 1};
    Vector3 innerAt{200, 0, 0}, none{}, twice{2, 2, 2};
    Qvi_SetPartsOffset(outer, outerAt, turn, one);
    Qvi_SetPartsOffset(inner, innerAt, none, twice);

    qv::Mat4 m;
    ASSERT_EQ(Qvi_GetPartsWorldMatrix(0, m), 0);
    // The root adds no transform of its own, so a point comes through unchanged.
    expectVec(m.transformPoint({1, 2, 3}), {1, 2, 3});
    ASSERT_EQ(Qvi_GetPartsWorldMatrix(inner, m), 0);
    // (10, 0, 0) in the inner part: scaled to 20, moved to 220, turned onto
    // the Y axis, then lifted by the outer part's place.
    expectVec(m.transformPoint({10, 0, 0}), {1000, 220, 3000});

    Qvi_SetUnit(2);
    ASSERT_EQ(Qvi_GetPartsWorldMatrix(inner, m), 0);
    // In metres both the point going in and the result are in the display unit: 0.01 is the same
    // 10 mm as before, and (1000, 220, 3000) reads as (1, 0.22, 3).
    expectVec(m.transformPoint({0.01f, 0, 0}), {1, 0.22f, 3}, 1e-5f);
    EXPECT_EQ(Qvi_GetPartsWorldMatrix(999, m), -1);
}

} // namespace

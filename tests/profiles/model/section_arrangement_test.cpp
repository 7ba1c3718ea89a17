// The section editor's arrangements on a line and on an arc with equal
// division, the arc-centre pick, and the rotate handle, as the mouse editing
// hands them presses and moves.

#include "section_model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using sora::ArrangeOutcome;
using sora::kMaxProfilePoints;
using sora::ProfilePoint;
using sora::test::nearlyEqual;
using sora::test::OpenedSection;
using sora::test::utf8;

// GoogleTest appends the returned text to the suite name, so within one suite each row's name must
// be unique and hold just ASCII letters, digits or underscores. A blank or a hyphen in a new row
// would make the registration fail.
template <class Row>
std::string rowName(const testing::TestParamInfo<Row> &info)
{
    return std::string(info.param.name);
}

// Adds to whatever is selected already, as nothing is cleared first. The selection flags and the
// select state are set through separate calls, so a test that needs both has to make both.
void select(OpenedSection &s, std::initializer_list<int> indexes)
{
    for (int i : indexes)
        s.profile.setSelected(i, true);
    s.profile.setSelectState(sora::kPointsSelected);
}

// Compares each axis on its own, so the accepted area is a square and not a circle. A NaN
// coordinate fails, because every comparison with NaN is false.
bool near(QPointF p, double x, double y, double tolerance = 1e-5)
{
    return std::abs(p.x() - x) <= tolerance && std::abs(p.y() - y) <= tolerance;
}

// ---- on a line --------------------------------------------------------------------------

struct LineCase {
    const char *name;
    std::vector<ProfilePoint> before;
    std::vector<int> selected;
    // When false, the count must have no effect: the first row pairs it with "5" and still expects
    // its two points back.
    bool equalDivision;
    // Kept as text because the arrangement takes the count as typed, which lets rows hold "4.5" or
    // "abc".
    const char *count;
    std::vector<ProfilePoint> after;
    // Indexes into the profile after insertion. Copies push later points up: in the third row the
    // last selected point goes from index 4 to 6.
    std::vector<int> selectedAfter;
};

class SectionArrangeLine : public testing::TestWithParam<LineCase> {};

// A count of n means n gaps, so n + 1 selected points, and the copies inserted are n + 1 less the
// number already selected. In the third row that is 4 + 1 - 3 = 2 copies, placed before index 2.
// The four selected points after the start then land on x = 1, 2, 3 and 4, while (5, 5) and (9, 9)
// keep their coordinates.
TEST_P(SectionArrangeLine, SpacesTheSelectionEvenlyBetweenItsEnds)
{
    const LineCase &c = GetParam();
    OpenedSection s(c.before);
    // Just the selection flags are set here, without the select state that select() adds, so the
    // arrangement has to work from the flags alone.
    for (int i : c.selected)
        s.profile.setSelected(i, true);
    s.arrange.choices.equalDivision = c.equalDivision;
    s.arrange.choices.divisionCount = QString::fromLatin1(c.count);
    const ArrangeOutcome o = s.arrange.arrangeLine();
    EXPECT_TRUE(o.edit.done());
    EXPECT_EQ(o.status, utf8("選択された点を直線化しました。"));
    EXPECT_TRUE(nearlyEqual(s.points(), c.after)) << testing::PrintToString(s.points());
    // The working points and the shared array are separate storage. An arrangement that changed
    // one without the other would leave them out of step.
    EXPECT_EQ(s.sharedPoints(), s.points());
    EXPECT_EQ(s.profile.selectedIndexes(), c.selectedAfter);
    // The copies are corners and the ends keep their exact values.
    EXPECT_EQ(s.flags(), std::vector<int>(c.after.size(), sora::kCornerPoint));
}

// The last three rows cover counts that don't map directly to copies. "3" with six points selected
// gives 3 + 1 - 6, a negative number, so nothing is inserted. "abc" also inserts nothing, yet the
// middle point is still moved to x = 2. "4.5" rounds to 4, giving the same three copies as "4".
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionArrangeLine,
    testing::Values(
        LineCase{"TwoPointsWithoutDivisionStay", {{0, 0}, {2, 1}}, {0, 1}, false, "5", {{0, 0}, {2, 1}}, {0, 1}},
        LineCase{"TwoPointsDividedInFourGetThreeCopies",
                 {{0, 0}, {4, 0}},
                 {0, 1},
                 true,
                 "4",
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                 {0, 1, 2, 3, 4}},
        LineCase{"CopiesGoBeforeTheSecondToLastAndUnselectedPointsStay",
                 {{0, 0}, {5, 5}, {1, 3}, {9, 9}, {4, 0}},
                 {0, 2, 4},
                 true,
                 "4",
                 {{0, 0}, {5, 5}, {1, 0}, {2, 0}, {3, 0}, {9, 9}, {4, 0}},
                 {0, 2, 3, 4, 6}},
        LineCase{"ACountBelowTheSelectionInsertsNothing",
                 {{0, 0}, {0.3f, 1}, {1, -1}, {2, 2}, {4, 1}, {5, 0}},
                 {0, 1, 2, 3, 4, 5},
                 true,
                 "3",
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
                 {0, 1, 2, 3, 4, 5}},
        LineCase{"ACountThatIsNoNumberInsertsNothing",
                 {{0, 0}, {1, 1}, {4, 0}},
                 {0, 1, 2},
                 true,
                 "abc",
                 {{0, 0}, {2, 0}, {4, 0}},
                 {0, 1, 2}},
        LineCase{"AHalfCountRoundsToEven",
                 {{0, 0}, {4, 0}},
                 {0, 1},
                 true,
                 "4.5",
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                 {0, 1, 2, 3, 4}}),
    rowName<LineCase>);

// A lone point has no second end to span a line. The call takes its undo copy before it gives up,
// so callers can't read a new undo copy as proof that the points changed.
TEST(SectionArrangeLineRefused, FewerThanTwoSelectedPointsTakeTheUndoCopyAndSayNothing)
{
    OpenedSection s({{0, 0}, {1, 1}, {2, 0}});
    // The fixture has already taken an undo copy, so the flag is cleared first; otherwise finding
    // it set afterwards would prove nothing about this call.
    s.profile.setUndoAvailable(false);
    select(s, {1});
    const ArrangeOutcome o = s.arrange.arrangeLine();
    EXPECT_FALSE(o.edit.done());
    EXPECT_FALSE(o.status.has_value());
    EXPECT_TRUE(s.profile.undoAvailable());
    EXPECT_EQ(s.points(), (std::vector<ProfilePoint>{{0, 0}, {1, 1}, {2, 0}}));
}

// With three points present there is room for kMaxProfilePoints - 3 copies, and the request is cut
// to that number. The count of ten thousand million is also larger than a 32-bit int can hold, so
// the limit has to be applied before the value is narrowed.
TEST(SectionEqualDivision, NeverTakesTheProfileBeyondTheMostPointsItHolds)
{
    OpenedSection s({{0, 0}, {1, 5}, {4096, 0}});
    select(s, {0, 2});
    s.arrange.choices.divisionCount = QStringLiteral("10000000000");
    EXPECT_EQ(s.arrange.Shp_EqualDivision(), kMaxProfilePoints - 3);
    EXPECT_EQ(s.profile.count(), kMaxProfilePoints);
    // A full profile takes no more copies, and the arrangement still works.
    s.arrange.choices.divisionCount = QStringLiteral("5000");
    // The request is for 5000 gaps, but the profile is full. The points already there are spread
    // evenly instead of the call being refused.
    EXPECT_TRUE(s.arrange.arrangeLine().edit.done());
    EXPECT_EQ(s.profile.count(), kMaxProfilePoints);
    // The copies went before the first point, the second-to-last selected one;
    // the unselected point keeps its place after them.
    EXPECT_EQ(s.profile.point(kMaxProfilePoints - 2).y, 5.0f);
    EXPECT_FALSE(s.profile.isSelected(kMaxProfilePoints - 2));
    EXPECT_EQ(s.profile.point(kMaxProfilePoints - 1).x, 4096.0f);
    EXPECT_EQ(s.profile.point(0).x, 0.0f);
    // All points but one are selected, so the number of gaps is the total less two. The divisor
    // 4094 therefore goes with a total of 4096, and each step is slightly more than 1.
    EXPECT_NEAR(s.profile.point(1).x, 4096.0 / 4094, 1e-3);
}

// Three copies go in before index 0, the second-to-last selected point, which moves the point at
// index 1 to index 4. The current index must move by the same three, or later edits would act on a
// copy.
TEST(SectionEqualDivision, TheCurrentPointStaysOnItsPoint)
{
    OpenedSection s({{0, 0}, {4, 0}});
    select(s, {0, 1});
    s.profile.setCurrentPoint(1);
    s.arrange.choices.divisionCount = QStringLiteral("4");
    // The equal division choice isn't set here, so the expected index 4 also depends on that
    // choice being on by default.
    s.arrange.arrangeLine();
    EXPECT_EQ(s.profile.currentPoint(), 4);
}

// ---- on an arc ----------------------------------------------------------------------------

struct ArcCase {
    const char *name;
    bool counterClockwise;
    // "0" asks for no copies, so those rows show the direction alone on the three starting points.
    const char *count;
    std::vector<ProfilePoint> after;
};

class SectionArrangeArcByCentre : public testing::TestWithParam<ArcCase> {};

// Starting the pick puts the centre on the chord's midpoint (1, 0). Confirming without moving the
// pointer thus gives radius 1 and a sweep of pi in either direction. The middle point starts at
// (1, 5) to show that its old place has no influence on where it lands.
TEST_P(SectionArrangeArcByCentre, ConfirmedAtOnceMakesTheHalfCircleAboutTheMidpoint)
{
    const ArcCase &c = GetParam();
    OpenedSection s({{0, 0}, {1, 5}, {2, 0}});
    s.profile.selectAll();
    s.arrange.choices.counterClockwise = c.counterClockwise;
    s.arrange.choices.divisionCount = QString::fromLatin1(c.count);
    const ArrangeOutcome begun = s.arrange.beginArc();
    ASSERT_TRUE(begun.edit.done());
    EXPECT_EQ(begun.status, utf8("円の中心となる点を指定してください。ﾀﾞﾌﾞﾙｸﾘｯｸで確定"));
    EXPECT_TRUE(s.arrange.pickingArcCentre());
    ASSERT_TRUE(s.arrange.arcPreview().has_value());
    EXPECT_NEAR(s.arrange.arcPreview()->sweep, std::numbers::pi, 1e-9);

    const ArrangeOutcome placed = s.arrange.arrangeArc();
    EXPECT_TRUE(placed.edit.done());
    // The status is optional, and a present but empty text differs from no status at all: the
    // first wipes the hint, the second leaves it showing. Comparing with QString() fails if no
    // status is given.
    EXPECT_EQ(placed.status, QString()); // the centre method clears the hint
    EXPECT_FALSE(s.arrange.picking());
    EXPECT_TRUE(nearlyEqual(s.points(), c.after)) << testing::PrintToString(s.points());
    EXPECT_EQ(s.sharedPoints(), s.points());
    // The ends are compared exactly, unlike the points between them. Passing them through sine and
    // cosine could shift them by a rounding error and open a gap to whatever they join.
    EXPECT_EQ(s.points().front().x, 0.0f);
    EXPECT_EQ(s.points().back().x, 2.0f);
}

const float kHalfRoot = float(std::sqrt(0.5));

// Counterclockwise from (0, 0) starts at angle pi and runs through 3/2 pi, which is (1, -1).
// Dividing in four adds 4 + 1 - 3 = 2 copies and steps by 45 degrees, so the first one lies at (1
// - 0.7071, -0.7071).
INSTANTIATE_TEST_SUITE_P(
    Directions, SectionArrangeArcByCentre,
    testing::Values(ArcCase{"CounterClockwiseBulgesRightOfTheChord", true, "0", {{0, 0}, {1, -1}, {2, 0}}},
                    ArcCase{"ClockwiseBulgesLeftOfTheChord", false, "0", {{0, 0}, {1, 1}, {2, 0}}},
                    ArcCase{"DividedInFourAtEqualAngles",
                            true,
                            "4",
                            {{0, 0}, {1 - kHalfRoot, -kHalfRoot}, {1, -1}, {1 + kHalfRoot, -kHalfRoot}, {2, 0}}}),
    rowName<ArcCase>);

// Seen from the centre (2, 0), the chord's start lies at angle pi and its end at pi/2.
// Counterclockwise from start to end is 3/2 pi. The clockwise arc is reported as the
// counterclockwise one from the chord's end, so its start is pi/2 and its sweep pi/2.
TEST(SectionArrangeArc, BothDirectionsOfOnePickMakeAFullTurn)
{
    OpenedSection s({{0, 0}, {1, 1}, {2, 2}});
    s.profile.selectAll();
    s.arrange.beginArc();
    s.mouse.move(QPointF(2, 1)); // the centre (2, 0)
    const sora::ArcPreview anticlockwise = *s.arrange.arcPreview();
    // The direction changes with no pointer move in between, so the preview must be worked out
    // from the current choices at each call and not stored by the last move.
    s.arrange.choices.counterClockwise = false;
    const sora::ArcPreview clockwise = *s.arrange.arcPreview();
    EXPECT_NEAR(anticlockwise.sweep, 1.5 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(anticlockwise.start, std::numbers::pi, 1e-9);
    EXPECT_NEAR(clockwise.sweep, 0.5 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(clockwise.start, 0.5 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(anticlockwise.radius, 2, 1e-9);
}

struct RadiusCase {
    const char *name;
    std::vector<ProfilePoint> chord;
    const char *radius;
    QPointF centre;
};

class SectionArcByRadius : public testing::TestWithParam<RadiusCase> {};

// A radius r over a chord of half length h puts the centre sqrt(r * r - h * h) from the midpoint,
// on either side. For r = 2 and h = 1 that is sqrt(3), so a rule is needed to pick the first side.
// With r = h both candidates fall on the midpoint.
TEST_P(SectionArcByRadius, StartsFromTheUpperOrForAnUprightChordTheLeftCentre)
{
    const RadiusCase &c = GetParam();
    OpenedSection s(c.chord);
    s.profile.selectAll();
    s.arrange.choices.byCentre = false;
    s.arrange.choices.radius = QString::fromLatin1(c.radius);
    ASSERT_TRUE(s.arrange.beginArc().edit.done());
    EXPECT_TRUE(near(s.arrange.arcCentre(), c.centre.x(), c.centre.y()));
    ASSERT_TRUE(s.arrange.radiusCandidates().has_value());
    // No arc until the pointer moves the centre.
    EXPECT_FALSE(s.arrange.arcPreview().has_value());
    // Confirming is accepted although there is no preview yet, so a missing preview must not be
    // taken as a sign that no pick is running.
    const ArrangeOutcome placed = s.arrange.arrangeArc();
    EXPECT_TRUE(placed.edit.done());
    EXPECT_FALSE(placed.status.has_value()); // the hint stays in the radius method
}

INSTANTIATE_TEST_SUITE_P(
    Chords, SectionArcByRadius,
    testing::Values(RadiusCase{"RadiusOfHalfTheChordIsTheMidpoint", {{0, 0}, {2, 0}}, "1", {1, 0}},
                    RadiusCase{"LevelChordTakesTheUpperCentre", {{0, 0}, {2, 0}}, "2", {1, std::sqrt(3.0)}},
                    RadiusCase{"UprightChordTakesTheLeftCentre", {{0, 0}, {0, 2}}, "2", {-std::sqrt(3.0), 1}}),
    rowName<RadiusCase>);

struct RefusedArcCase {
    const char *name;
    std::vector<ProfilePoint> points;
    const char *radius; ///< null: the centre method
    const char *message;
};

class SectionArcRefused : public testing::TestWithParam<RefusedArcCase> {};

// Refusal has to come before the pick begins. The reason is carried in the edit's message, not in
// the status text, and the caller must look there for it.
TEST_P(SectionArcRefused, StartsNoPick)
{
    const RefusedArcCase &c = GetParam();
    OpenedSection s(c.points);
    s.profile.selectAll();
    s.arrange.choices.byCentre = c.radius == nullptr;
    if (c.radius)
        s.arrange.choices.radius = QString::fromLatin1(c.radius);
    const ArrangeOutcome o = s.arrange.beginArc();
    EXPECT_TRUE(o.edit.refused());
    EXPECT_EQ(o.edit.message, utf8(c.message));
    EXPECT_FALSE(s.arrange.picking());
}

// Half the chord is 1 in the radius rows, so 0.99 is just too short for a circle to reach both
// ends. In the first row the point between doesn't help, since the chord is taken from the first
// and last selected points.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionArcRefused,
    testing::Values(RefusedArcCase{"EndsOnOneSpot", {{1, 1}, {3, 0}, {1, 1}}, nullptr, "始点と終点が同じ座標です"},
                    RefusedArcCase{"RadiusBelowHalfTheChord", {{0, 0}, {2, 0}}, "0.99", "半径の値が不正です"},
                    RefusedArcCase{"RadiusThatIsNoNumber", {{0, 0}, {2, 0}}, "r", "半径の値が不正です"}),
    rowName<RefusedArcCase>);

// The selection moves from points 0 and 1 to points 1 and 2, which both lie at (2, 0), so a new
// chord can't be made. The refusal must leave the running pick's centre at (1, 3) and not half
// replace it.
TEST(SectionArcRefusedAgain, APickAlreadyRunningGoesOnUnchanged)
{
    OpenedSection s({{0, 0}, {2, 0}, {2, 0}});
    select(s, {0, 1});
    s.arrange.beginArc();
    s.mouse.move(QPointF(1, 3));
    s.profile.setSelected(0, false);
    s.profile.setSelected(2, true); // ends on one spot now
    EXPECT_TRUE(s.arrange.beginArc().edit.refused());
    EXPECT_TRUE(s.arrange.pickingArcCentre());
    EXPECT_TRUE(near(s.arrange.arcCentre(), 1, 3));
}

// ---- the centre on the bisector ---------------------------------------------------------

struct BisectorCase {
    const char *name;
    QPointF start, end, pointer, centre;
};

class SectionArcCentre : public testing::TestWithParam<BisectorCase> {};

// Works on the free functions with no profile open. makeChord gives no chord for ends on one spot,
// hence the check before it is dereferenced.
TEST_P(SectionArcCentre, FollowsThePointerOntoTheBisector)
{
    const BisectorCase &c = GetParam();
    const std::optional<sora::SectionChord> chord = sora::makeChord(c.start, c.end);
    ASSERT_TRUE(chord.has_value());
    const QPointF centre = sora::bisectorCentre(*chord, c.pointer);
    EXPECT_TRUE(near(centre, c.centre.x(), c.centre.y(), 1e-4)) << centre.x() << ", " << centre.y();
}

// For the diagonal chord the bisector is x + y = 2, so a pointer at x = 2 gives y = 0. A level
// chord has an upright bisector, where x is fixed and the height has to be kept instead. In the
// last row plain geometry would give x = 0.005; the expected 0.0001 is far enough away for the
// tolerance to tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Chords, SectionArcCentre,
    testing::Values(BisectorCase{"DiagonalKeepsThePointersX", {0, 0}, {2, 2}, {2, 1}, {2, 0}},
                    BisectorCase{"DiagonalFurtherOut", {0, 0}, {2, 2}, {3, 0}, {3, -1}},
                    BisectorCase{"LevelChordKeepsTheHeight", {0, 0}, {2, 0}, {5, 3}, {1, 3}},
                    BisectorCase{"UprightChordKeepsTheWidth", {0, 0}, {0, 2}, {3, 7}, {3, 1}},
                    // Within 0.00001 of upright, pointing down, its end a little left.
                    BisectorCase{"NearlyUprightChordStaysNearThePointer", {0, 2}, {-0.000001, -2}, {3, 1}, {3, -0.0001}},
                    BisectorCase{"ACoordinateJustAboveZeroBecomesOneTenThousandth",
                                 {-0.995, 0},
                                 {1.005, 0},
                                 {0.7, 2},
                                 {0.0001, 2}}),
    rowName<BisectorCase>);

// ---- the rotate handle ------------------------------------------------------------------

struct HandleCase {
    const char *name;
    QPointF pointer;
    bool pressed;
    QPointF handleStart, handleEnd;
    std::vector<ProfilePoint> rotated;
};

class SectionRotateHandle : public testing::TestWithParam<HandleCase> {};

// The handle turns about the chord's midpoint (1, 0), and the turn is the pointer's direction plus
// 45 degrees. A pointer at (1, 2) lies at 90 degrees, so the points turn by 135 and the start goes
// from (0, 0) to (1.7071, -0.7071).
TEST_P(SectionRotateHandle, TurnsBothOnEnterAndDoubleClickByTheHandlesAngle)
{
    const HandleCase &c = GetParam();
    OpenedSection s({{0, 0}, {2, 0}});
    s.profile.selectAll();
    const ArrangeOutcome begun = s.arrange.beginRotate();
    EXPECT_EQ(begun.status, utf8("回転:移動した位置を軸に回転。ﾀﾞﾌﾞﾙｸﾘｯｸで確定"));
    ASSERT_TRUE(s.arrange.handle().has_value());
    EXPECT_TRUE(near(s.arrange.handle()->p1(), 1 + std::sqrt(2.0), 0));
    EXPECT_TRUE(near(s.arrange.handle()->p2(), 1 - std::sqrt(2.0), 0));

    const sora::EditingOutcome o = c.pressed ? s.mouse.press(Qt::LeftButton, {}, c.pointer) : s.mouse.move(c.pointer);
    EXPECT_TRUE(o.repaint);
    // While rotating, the handle must take the press before the usual picking does; otherwise a
    // press on empty space would clear the selection that is about to be turned.
    EXPECT_EQ(s.profile.selectedCount(), 2); // the press selects nothing
    ASSERT_TRUE(s.arrange.handle().has_value());
    EXPECT_TRUE(near(s.arrange.handle()->p1(), c.handleStart.x(), c.handleStart.y()));
    EXPECT_TRUE(near(s.arrange.handle()->p2(), c.handleEnd.x(), c.handleEnd.y()));

    EXPECT_TRUE(s.arrange.endRotate().edit.done());
    EXPECT_FALSE(s.arrange.rotating());
    EXPECT_TRUE(nearlyEqual(s.points(), c.rotated)) << testing::PrintToString(s.points());
}

const float kRoot = float(std::sqrt(0.5));

// In the level rows the handle ends exactly where it was drawn at the start, yet the points make a
// half turn and swap places. The turn can't be read back from the handle's ends alone.
INSTANTIATE_TEST_SUITE_P(
    Pointers, SectionRotateHandle,
    testing::Values(
        HandleCase{"MoveAbove", {1, 2}, false, {2, -1}, {0, 1}, {{1 + kRoot, -kRoot}, {1 - kRoot, kRoot}}},
        HandleCase{"PressAbove", {1, 2}, true, {2, -1}, {0, 1}, {{1 + kRoot, -kRoot}, {1 - kRoot, kRoot}}},
        HandleCase{"MoveUpLeftLiesLevel", {0, 1}, false, {1 + std::sqrt(2.0), 0}, {1 - std::sqrt(2.0), 0},
                   {{2, 0}, {0, 0}}},
        HandleCase{"PressUpLeftLiesLevel", {0, 1}, true, {1 + std::sqrt(2.0), 0}, {1 - std::sqrt(2.0), 0},
                   {{2, 0}, {0, 0}}}),
    rowName<HandleCase>);

// For this pointer, 270 agrees with the direction from the pointer down to the midpoint, and -45
// with the direction from the midpoint to the handle's first end at (2, -1).
TEST(SectionRotateHandleStatus, AMoveShowsBothAnglesInDegrees)
{
    OpenedSection s({{0, 0}, {2, 0}});
    s.profile.selectAll();
    s.arrange.beginRotate();
    EXPECT_EQ(s.mouse.move(QPointF(1, 2)).status, QStringLiteral("角度270 : -45"));
}

// A pointer on the midpoint has no direction. The angle of the last usable move is kept, compared
// exactly, and the handle's ends must stay finite.
TEST(SectionRotateHandleMidpoint, APointerOnTheMidpointKeepsTheHandle)
{
    OpenedSection s({{0, 0}, {2, 0}});
    s.profile.selectAll();
    s.arrange.beginRotate();
    s.mouse.move(QPointF(1, 2));
    const double angle = s.arrange.rotateAngle();
    EXPECT_FALSE(s.mouse.press(Qt::LeftButton, {}, QPointF(1, 0)).repaint);
    EXPECT_FALSE(s.mouse.move(QPointF(1, 0)).status.has_value());
    EXPECT_EQ(s.arrange.rotateAngle(), angle);
    EXPECT_TRUE(std::isfinite(s.arrange.handle()->p1().x()));
}

// Confirming before any move must count as a turn of zero, not as the angle of some default
// pointer position.
TEST(SectionRotateHandleAtRest, ConfirmingAtOnceTurnsNothing)
{
    OpenedSection s({{0, 0}, {1, 1}, {2, 0}});
    s.profile.selectAll();
    s.arrange.beginRotate();
    s.arrange.endRotate();
    EXPECT_TRUE(nearlyEqual(s.points(), {{0, 0}, {1, 1}, {2, 0}}));
}

// Unlike a refused arc, a refused rotation still enters its mode, so it has to be ended or
// cancelled like any other. Until then moves are taken without a repaint.
TEST(SectionRotateHandleWithoutChord, StaysHiddenAndTurnsNothing)
{
    OpenedSection s({{0, 0}, {1, 1}, {0, 0}});
    s.profile.selectAll();
    const ArrangeOutcome o = s.arrange.beginRotate();
    EXPECT_TRUE(o.edit.refused());
    EXPECT_EQ(o.edit.message, utf8("始点と終点が同じ座標です"));
    EXPECT_TRUE(s.arrange.rotating());
    EXPECT_FALSE(s.mouse.move(QPointF(3, 3)).repaint);
    EXPECT_FALSE(s.arrange.handle().has_value());
    s.arrange.endRotate();
    EXPECT_FALSE(s.arrange.rotating());
    EXPECT_TRUE(nearlyEqual(s.points(), {{0, 0}, {1, 1}, {0, 0}}));
}

// Neither pick is cancelled by hand before the other starts, so each start must end the one
// running. cancel() tells whether there was a pick to end, which is why the second call returns
// false.
TEST(SectionPicks, EachPickEndsTheOtherAndEscEndsBoth)
{
    OpenedSection s({{0, 0}, {1, 1}, {2, 0}});
    s.profile.selectAll();
    s.arrange.beginRotate();
    s.arrange.beginArc();
    EXPECT_TRUE(s.arrange.pickingArcCentre());
    EXPECT_FALSE(s.arrange.rotating());
    s.arrange.beginRotate();
    EXPECT_TRUE(s.arrange.rotating());
    EXPECT_FALSE(s.arrange.pickingArcCentre());
    EXPECT_TRUE(s.arrange.cancel());
    EXPECT_FALSE(s.arrange.picking());
    EXPECT_FALSE(s.arrange.cancel());
    // Presses edit again: a plain press on a point makes it current.
    s.mouse.press(Qt::LeftButton, {}, QPointF(2, 0));
    EXPECT_EQ(s.profile.currentPoint(), 2);
}

} // namespace

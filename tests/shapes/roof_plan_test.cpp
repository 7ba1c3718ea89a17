// The roof's form as plain values: the type and direction rules, the plan
// picture's drawing, what a press grabs and how a drag moves the top.

#include "shapes/roof_plan.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>

namespace sora {
void PrintTo(const RoofTopBox &t, std::ostream *os)
{
    *os << "(" << t.rx1 << ", " << t.ry1 << ") - (" << t.rx2 << ", " << t.ry2 << ")";
}
void PrintTo(const PlanBox &b, std::ostream *os)
{
    *os << "(" << b.a.x() << ", " << b.a.y() << ") - (" << b.b.x() << ", " << b.b.y() << ")";
}
// Prints the flags as digits, so a grabbed upper left corner reads g1001: left, right, lower and
// upper end in that order.
void PrintTo(const RoofGrab &g, std::ostream *os) { *os << "g" << g.g0 << g.g1 << g.g2 << g.g3; }
} // namespace sora

namespace {

using namespace sora;

// Turns a case's name into the suffix of the gtest name, so the names within one table must be
// unique and hold only letters, digits and underscores.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// ---------------------------------------------------------------- the dialog's rules

struct RuleCase {
    const char *name;
    // Fields in order: type, the share of the plan the top takes along X, the same along Y, the
    // third value, the direction.
    RoofParameters before;
    int chosenType; ///< -1: the direction switch is turned to before.direction instead
    RoofParameters after;
};

class RoofRules : public testing::TestWithParam<RuleCase> {};

TEST_P(RoofRules, ChangeTheRecordAsTheyShould)
{
    const RuleCase &c = GetParam();
    RoofParameters p = c.before;
    // For a turned switch `before` already holds the new direction, so just the rule is run on it.
    // The roof type constants must stay non-negative for the right branch to be taken.
    if (c.chosenType >= 0)
        ChooseRoofType(p, c.chosenType);
    else
        ApplyThirdValueRule(p);
    EXPECT_EQ(p.roofType, c.after.roofType);
    EXPECT_FLOAT_EQ(p.fractionX, c.after.fractionX);
    EXPECT_FLOAT_EQ(p.fractionY, c.after.fractionY);
    EXPECT_FLOAT_EQ(p.third, c.after.third);
    EXPECT_EQ(p.direction, c.after.direction);
}

// The limit for the third value is (1 - fraction) / 2, with fractionY for direction 0 and
// fractionX for direction 1; a value above it becomes (1 - fraction) / 4. HipToGable: 0.4 > (1 -
// 0.9) / 2 = 0.05, so 0.025. AThinBandStays sits exactly on the limit of 0.25 and is kept.
// Clamping has to come before the rule: with fractionX still 1.5 the limit would be -0.25, and a
// third value of 0 would turn into -0.125.
INSTANTIATE_TEST_SUITE_P(
    TypeAndDirection, RoofRules,
    testing::Values(
        // Switched off (ridge along X): 0.4 > (1 - 0.5) / 2, so (1 - 0.5) / 4.
        RuleCase{"TurnedAlongXResetsATooThickBand", {GableRoof, 0.2f, 0.5f, 0.4f, 0}, -1,
                 {GableRoof, 0.2f, 0.5f, 0.125f, 0}},
        RuleCase{"TurnedAlongYMeasuresAgainstX", {GableRoof, 0.5f, 0.2f, 0.3f, 1}, -1,
                 {GableRoof, 0.5f, 0.2f, 0.125f, 1}},
        RuleCase{"AThinBandStays", {GableRoof, 0.2f, 0.5f, 0.25f, 0}, -1, {GableRoof, 0.2f, 0.5f, 0.25f, 0}},
        RuleCase{"GableToHipKeepsTheThirdValue", {GableRoof, 0.2f, 0.9f, 0.4f, 0}, HipRoof,
                 {HipRoof, 0.2f, 0.9f, 0.4f, 0}},
        RuleCase{"HipToGableTakesTheRule", {HipRoof, 0.2f, 0.9f, 0.4f, 0}, GableRoof,
                 {GableRoof, 0.2f, 0.9f, 0.025f, 0}},
        RuleCase{"FractionsAboveOneComeBackToOne", {HipRoof, 1.5f, 2, 0, 1}, GableRoof, {GableRoof, 1, 1, 0, 1}},
        RuleCase{"TheSameTypeChangesNothing", {HipRoof, 1.5f, 2, 0.9f, 0}, HipRoof, {HipRoof, 1.5f, 2, 0.9f, 0}}),
    caseName<RuleCase>);

// ---------------------------------------------------------------- the plan

/// The picture of the dialog's size with labels 30 wide and 10 high: the
/// area is 141 x 92 at (15, 7); x1 162, x2 195, y1 115, y2 128, m 3.
DimensionPictureLayout layout() { return DimensionPictureLayout::of({225, 138}, 30, 10); }
// A fixed text size of 5 per character and 8 high in place of real font metrics, so the label
// positions don't depend on installed fonts: "4.0" is 15 wide.
QSizeF measure(const QString &text) { return QSizeF(5.0 * double(text.size()), 8); }

struct PlanCase {
    const char *name;
    float sizeX, sizeY;
    RoofParameters roof;
    RoofTopBox top;
    std::vector<PlanBox> boxes;
    int hips;
    // Texts in drawing order: size Y, upper slope, lower slope and depth of the top, then size X,
    // left slope, right slope and width of the top. A gable leaves out the chain along its ridge,
    // and a top of no length gets no label.
    QStringList labels;
};

class RoofPlan : public testing::TestWithParam<PlanCase> {};

TEST_P(RoofPlan, DrawsTheRoofAndTheChainsOfItsTop)
{
    const PlanCase &c = GetParam();
    const RoofPlanDrawing d = DrawRoofPlan(layout(), c.sizeX, c.sizeY, c.roof, QStringLiteral("####0.0"), measure);
    EXPECT_EQ(d.top, c.top);
    EXPECT_EQ(d.boxes, c.boxes);
    const FittedBox &f = d.plan;
    int hips = 0;
    // Counts lines that start at a corner of the plan and end at an x of the expected top. The
    // start point decides, so a hip drawn from the top outwards would not be counted.
    for (const QLine &line : d.lines)
        if ((line.p1() == QPoint(f.L, f.T) || line.p1() == QPoint(f.L, f.B) || line.p1() == QPoint(f.R, f.T)
             || line.p1() == QPoint(f.R, f.B))
            && (line.p2().x() == c.top.rx1 || line.p2().x() == c.top.rx2))
            ++hips;
    EXPECT_EQ(hips, c.hips);
    QStringList texts;
    for (const PlanLabel &label : d.labels)
        texts << label.text;
    EXPECT_EQ(texts, c.labels);
}

// Edges on a half go to the even number: the square's left edge 15 + 24.5 = 39.5 becomes 40, while
// a top half as wide as 138 has its ends at 50.5 and 119.5, hence 50 and 120. A gable's top
// ignores the fraction along its ridge, so with 0.7 it still spans 7 to 99, and its boxes are the
// two slopes instead of plan and top.
INSTANTIATE_TEST_SUITE_P(
    Roofs, RoofPlan,
    testing::Values(
        // 4 x 4 fills the height: the box is 92 square at (40, 7).
        PlanCase{"SquareHipWithoutTopIsAPyramid", 4, 4, {HipRoof, 0, 0, 0, 0}, {86, 53, 86, 53},
                 {{{40, 7}, {132, 99}}, {{86, 53}, {86, 53}}}, 4,
                 {"4.0", "2.0", "2.0", "4.0", "2.0", "2.0"}},
        // 6 x 4 fills the height: 138 x 92 at (16, 7).
        PlanCase{"HipWithARectangleOnTop", 6, 4, {HipRoof, 0.5f, 0.5f, 0, 0}, {50, 30, 120, 76},
                 {{{16, 7}, {154, 99}}, {{50, 30}, {120, 76}}}, 4,
                 {"4.0", "1.0", "1.0", "2.0", "6.0", "1.5", "1.5", "3.0"}},
        PlanCase{"GableAlongYShowsOnlyTheChainAcross", 6, 4, {GableRoof, 0.5f, 0.7f, 0.1f, 1}, {50, 7, 120, 99},
                 {{{16, 7}, {50, 99}}, {{120, 7}, {154, 99}}}, 0, {"4.0", "6.0", "1.5", "1.5", "3.0"}},
        PlanCase{"GableAlongXShowsOnlyTheChainDown", 6, 4, {GableRoof, 0.7f, 0.5f, 0.1f, 0}, {16, 30, 154, 76},
                 {{{16, 7}, {154, 30}}, {{16, 76}, {154, 99}}}, 0, {"4.0", "1.0", "1.0", "2.0", "6.0"}},
        PlanCase{"ARidgeHasNoMiddleLabelDown", 6, 4, {HipRoof, 0.5f, 0, 0, 0}, {50, 53, 120, 53},
                 {{{16, 7}, {154, 99}}, {{50, 53}, {120, 53}}}, 4, {"4.0", "2.0", "2.0", "6.0", "1.5", "1.5", "3.0"}}),
    caseName<PlanCase>);

TEST(RoofPlanLabels, StandBesideTheirLinesFromTheirTopLeft)
{
    const RoofPlanDrawing d =
        DrawRoofPlan(layout(), 6, 4, {HipRoof, 0.5f, 0.5f, 0, 0}, QStringLiteral("####0.0"), measure);
    // Ends the test on a wrong count, as the indexing below could run past the end.
    ASSERT_EQ(d.labels.size(), 8u);
    // Size Y right of its line, centred on the plan: (195 + 1.5, (99 + 7 - 8) / 2).
    EXPECT_EQ(d.labels[0].topLeft, QPointF(196.5, 49));
    // The upper slope's length between the eaves and the top: (7 + 30 - 8) / 2.
    EXPECT_EQ(d.labels[1].topLeft, QPointF(163.5, 14.5));
    // Size X centred under its line: ((154 + 16 - 15) / 2, 128).
    EXPECT_EQ(d.labels[4].topLeft, QPointF(77.5, 128));
    // The left slope above the chain across, the top's width below it.
    EXPECT_EQ(d.labels[5].topLeft, QPointF((16 + 50 - 15) / 2.0, 115 - 8));
    EXPECT_EQ(d.labels[7].topLeft, QPointF((50 + 120 - 15) / 2.0, 115));
}

// ---------------------------------------------------------------- pressing and dragging

/// 50 twips.
constexpr double kReach = 50.0 / 15;

struct GrabCase {
    const char *name;
    RoofParameters roof;
    QPoint press;
    RoofGrab grab;
};

class RoofPress : public testing::TestWithParam<GrabCase> {};

TEST_P(RoofPress, GrabsTheEndsNearIt)
{
    const GrabCase &c = GetParam();
    const RoofTopBox top = RoofTopOf(sora::FitIntoArea(layout(), 6, 4), c.roof);
    EXPECT_EQ(GrabRoofTop(top, c.roof, c.press, kReach), c.grab);
}

// On 6 x 4 a hip top of 0.5 x 0.5 is (50, 30) - (120, 76).
const RoofParameters kHip{HipRoof, 0.5f, 0.5f, 0, 0};
// The top is (50, 7) - (120, 99), so the press at (50, 7) is on the upper end too, which a gable
// along Y must not give.
const RoofParameters kGableAlongY{GableRoof, 0.5f, 0.5f, 0, 1};
// The top is (16, 30) - (154, 76); the press at (16, 30) also touches the left end, yet only the
// upper one may be grabbed.
const RoofParameters kGableAlongX{GableRoof, 0.5f, 0.5f, 0, 0};

// An end is tested by one coordinate alone: (50, 130) lies far below the top, yet x = 50 grabs the
// left end. With a reach of 3.33 a press 3 pixels off still counts.
INSTANTIATE_TEST_SUITE_P(
    Presses, RoofPress,
    testing::Values(GrabCase{"LeftEnd", kHip, {47, 60}, {true, false, false, false}},
                    GrabCase{"RightEnd", kHip, {123, 60}, {false, true, false, false}},
                    GrabCase{"BottomEnd", kHip, {80, 78}, {false, false, true, false}},
                    GrabCase{"TopEnd", kHip, {80, 27}, {false, false, false, true}},
                    GrabCase{"ACornerGrabsTwoEnds", kHip, {51, 29}, {true, false, false, true}},
                    GrabCase{"FourPixelsAwayIsTooFar", kHip, {54, 60}, {}},
                    GrabCase{"AnEndIsTakenAnywhereAlongItsColumn", kHip, {50, 130}, {true, false, false, false}},
                    GrabCase{"AlongYOnlyTheSideEnds", kGableAlongY, {50, 7}, {true, false, false, false}},
                    GrabCase{"AlongXOnlyTheUpperAndLowerEnds", kGableAlongX, {16, 30}, {false, false, false, true}}),
    caseName<GrabCase>);

struct DragCase {
    const char *name;
    RoofGrab grab;
    QPoint delta;
    float fractionX, fractionY;
};

class RoofDrag : public testing::TestWithParam<DragCase> {};

TEST_P(RoofDrag, MovesBothEndsOfTheCentredTop)
{
    const DragCase &c = GetParam();
    RoofParameters p = kHip;
    DragRoofTop(p, c.grab, c.delta, sora::FitIntoArea(layout(), 6, 4)); // drawn 138 x 92
    EXPECT_FLOAT_EQ(p.fractionX, c.fractionX);
    EXPECT_FLOAT_EQ(p.fractionY, c.fractionY);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, RoofDrag,
    testing::Values(DragCase{"LeftEndRightNarrows", {true, false, false, false}, {23, 0}, 0.5f - 1.0f / 3, 0.5f},
                    DragCase{"RightEndRightWidens", {false, true, false, false}, {23, 0}, 0.5f + 1.0f / 3, 0.5f},
                    DragCase{"PastTheCentreStopsAtNoWidth", {true, false, false, false}, {100, 0}, 0, 0.5f},
                    DragCase{"PastTheEavesStopsAtTheWhole", {false, true, false, false}, {100, 0}, 1, 0.5f},
                    DragCase{"BottomEndDownHeightens", {false, false, true, false}, {0, 23}, 0.5f, 1},
                    DragCase{"TopEndDownLowers", {false, false, false, true}, {0, 23}, 0.5f, 0},
                    DragCase{"ACornerMovesBothFractions", {true, false, false, true}, {-23, -23}, 0.5f + 1.0f / 3, 1},
                    DragCase{"BothSideEndsTheLeftOneWins", {true, true, false, false}, {23, 0}, 0.5f - 1.0f / 3,
                             0.5f},
                    DragCase{"NothingGrabbedNothingMoves", {}, {40, 40}, 0.5f, 0.5f}),
    caseName<DragCase>);

} // namespace

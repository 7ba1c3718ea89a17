// The wall's opening: what a choice of its kind does to its fractions, when
// it fills the wall, and the elevation picture: which lines and labels it
// draws, what a press grabs and where a drag takes the opening.

#include "shapes/wall_opening_geometry.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace sora {
// GoogleTest calls this when a check on these values fails. It is not in the unnamed namespace
// below because wall_dialog_test.cpp declares it and links to it.
void PrintTo(const WallParameters &p, std::ostream *os)
{
    *os << "type " << p.openingType << " width " << p.width << " height " << p.height << " left " << p.left
        << " sill " << p.sill << " section " << p.section << " offset " << p.offset;
}
// Prints the four marks in their stored order: left, right, bottom, top.
void PrintTo(const OpeningGrab &g, std::ostream *os)
{
    *os << "{" << g.g[0] << ", " << g.g[1] << ", " << g.g[2] << ", " << g.g[3] << "}";
}
} // namespace sora

namespace {

using namespace sora;

// The fractions are results of float arithmetic, such as 0.5 + 0.3, and are compared with a
// tolerance. Kind, section and offset must be equal.
void ExpectFractions(const WallParameters &actual, const WallParameters &expected)
{
    EXPECT_EQ(actual.openingType, expected.openingType);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
    EXPECT_FLOAT_EQ(actual.left, expected.left);
    EXPECT_FLOAT_EQ(actual.sill, expected.sill);
    EXPECT_EQ(actual.section, expected.section);
    EXPECT_EQ(actual.offset, expected.offset);
}

// ---------------------------------------------------------------- the kind

struct TypeCase {
    const char *name;
    WallParameters before; ///< type, width, height, left, sill, section, offset
    // The kind picked, which may be the one the wall already has.
    int chosen;
    WallParameters after;
};

class ChoosingTheKind : public testing::TestWithParam<TypeCase> {};

TEST_P(ChoosingTheKind, SetsTheFractionsItShould)
{
    // A copy, because ChooseOpeningType() changes the record it is given.
    WallParameters p = GetParam().before;
    ChooseOpeningType(p, GetParam().chosen);
    ExpectFractions(p, GetParam().after);
}

// A window of 0.5 on a sill of 0.3 becomes a door of 0.8. A door of 0.8 becomes a window with the
// sill at (1 - 0.8) / 2 = 0.1 and a height of 0.8 - 0.1 = 0.7, so its top stays at 0.8. A missing
// height gives 2 / 3 for a door, 0.5 for a window. A width of 0 or above 1 becomes 0.5 and is
// centred, while a usable width of 0.8 only pulls the left distance from 0.5 in to 1 - 0.8 = 0.2.
// Choosing the same kind again repairs nothing, not even zero sizes.
INSTANTIATE_TEST_SUITE_P(
    Wall, ChoosingTheKind,
    testing::Values(
        TypeCase{"WindowToDoorReachesTheWindowsTop", {WindowOpening, 0.25f, 0.5f, 0.5f, 0.3f, 1, 0}, DoorOpening,
                 {DoorOpening, 0.25f, 0.8f, 0.5f, 0.3f, 1, 0}},
        TypeCase{"DoorToWindowRecentresThenKeepsTheTop", {DoorOpening, 0.25f, 0.8f, 0.5f, 0.3f, 0, 1}, WindowOpening,
                 {WindowOpening, 0.25f, 0.7f, 0.5f, 0.1f, 0, 1}},
        TypeCase{"NoneToDoorWithoutWidthTakesHalfTheWallCentred", {NoOpening, 0, 0, 0, 0, 0, 0}, DoorOpening,
                 {DoorOpening, 0.5f, 2.0f / 3.0f, 0.25f, 0, 0, 0}},
        TypeCase{"NoneToWindowCentresItVertically", {NoOpening, 0.8f, 0, 0.5f, 0, 0, 0}, WindowOpening,
                 {WindowOpening, 0.8f, 0.5f, 0.2f, 0.25f, 0, 0}},
        TypeCase{"AWidthAboveOneIsReplaced", {NoOpening, 1.5f, 0.5f, 0.1f, 0.2f, 0, 0}, WindowOpening,
                 {WindowOpening, 0.5f, 0.5f, 0.25f, 0.2f, 0, 0}},
        TypeCase{"ANegativeWidthIsLetThrough", {NoOpening, -0.1f, 0.5f, 0.5f, 0.2f, 0, 0}, WindowOpening,
                 {WindowOpening, -0.1f, 0.5f, 0.5f, 0.2f, 0, 0}},
        TypeCase{"ToNoneKeepsTheFractions", {WindowOpening, 0.25f, 0.5f, 0.5f, 0.3f, 0, 0}, NoOpening,
                 {NoOpening, 0.25f, 0.5f, 0.5f, 0.3f, 0, 0}},
        TypeCase{"TheSameKindChangesNothing", {DoorOpening, 0, 0, 0.9f, 0, 0, 0}, DoorOpening, {DoorOpening, 0, 0, 0.9f, 0, 0, 0}}),
    [](const testing::TestParamInfo<TypeCase> &info) { return std::string(info.param.name); });

struct FillCase {
    const char *name;
    WallParameters p;
    bool fills;
};

class FillingTheWall : public testing::TestWithParam<FillCase> {};

TEST_P(FillingTheWall, OnlyAnOpeningAsLargeAsTheWallFillsIt)
{
    EXPECT_EQ(OpeningFillsWall(GetParam().p), GetParam().fills);
}

// Only width and height count: the door fills the wall in spite of its leftover sill of 0.4. A
// height of 0.9999995 is taken as full, so rounding in the fractions does not hide a full opening,
// while 0.99 is not.
INSTANTIATE_TEST_SUITE_P(
    Wall, FillingTheWall,
    testing::Values(FillCase{"DoorOfTheWholeWall", {DoorOpening, 1, 1, 0, 0.4f, 0, 0}, true},
                    FillCase{"WindowWithinAMillionth", {WindowOpening, 1, 0.9999995f, 0, 0, 0, 0}, true},
                    FillCase{"NoOpeningWhateverItsFractions", {NoOpening, 1, 1, 0, 0, 0, 0}, false},
                    FillCase{"FullWidthButLower", {WindowOpening, 1, 0.99f, 0, 0, 0, 0}, false}),
    [](const testing::TestParamInfo<FillCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the picture

// Labels "123.000" 50.5 wide and "0" 17 high leave an area of 100 x 50 at
// (15, 6); the height chains stand at x 121 and 174, the width chains at y 79 and 99.
DimensionPictureLayout Layout() { return DimensionPictureLayout::of({225, 116}, 50.5, 17); }
// Stands in for a font, so that label positions can be worked out by hand and are the same on
// every machine: "1000.0" is 36 wide and 10 high.
QSizeF Measure(const QString &text) { return QSizeF(6.0 * text.size(), 10); }

TEST(WallPictureLayout, IsTheOneOfTheDimensionedPictures)
{
    const DimensionPictureLayout l = Layout();
    // Every pixel position expected below rests on these six numbers. If this fails, look here
    // before the other picture tests.
    EXPECT_EQ((std::array{l.AW, l.AH, l.x1, l.x2, l.y1, l.y2}), (std::array{100, 50, 121, 174, 79, 99}));
}

TEST(WallPicture, ALongLowWallFillsTheWidthAndATallOneTheHeight)
{
    // A default record has no opening, as the last check of this test confirms.
    const WallParameters none;
    // The smaller scale wins: 100 / 4000 = 0.025 against 50 / 1000 = 0.05. The wall becomes 100 by
    // 25 pixels, and its top at 18.5 is taken as 18.
    const WallPictureDrawing low = DrawWallPicture(Layout(), 4000, 1000, none, "####0.0", Measure);
    EXPECT_EQ(low.wall, (FittedBox{15, 18, 115, 43, 100, 25, 0.025f})) << "centred: (50 - 25) / 2 + 6 = 18.5";
    // Here the height decides: 50 / 2000 = 0.025 against 100 / 1000 = 0.1. The wall is 25 by 50
    // pixels, and its left side at 52.5 is taken as 52.
    const WallPictureDrawing tall = DrawWallPicture(Layout(), 1000, 2000, none, "####0.0", Measure);
    EXPECT_EQ(tall.wall, (FittedBox{52, 6, 77, 56, 25, 50, 0.025f})) << "centred: (100 - 25) / 2 + 15 = 52.5";
    EXPECT_FALSE(low.opening);
}

// A 4000 x 1000 wall drawn at (15, 18) - (115, 43), 100 x 25.
struct DrawingCase {
    const char *name;
    WallParameters p;
    // Left, top, right and bottom in pixels. For the window in the middle: 15 + 0.5 * 100 = 65, 65
    // + 25 = 90, bottom 43 - 0.4 * 25 = 33, top 33 - 10 = 23.
    OpeningBox box;
    bool leftEdge, rightEdge, topEdge, bottomEdge; ///< the opening's edges drawn inside the wall
    bool topTick, sillTick, leftTick, rightTick;   ///< the ticks of the opening's chains
    // In drawing order: the wall's height, the opening's height, the sill, the wall's length, the
    // left distance, the opening's width. Those that do not apply are left out.
    QStringList labels;
};

class WallPictureOpening : public testing::TestWithParam<DrawingCase> {};

// Exactly once, so an edge drawn twice fails like a missing one. QLine compares start and end in
// order, so a line drawn the other way round does not count.
bool Has(const WallPictureDrawing &d, QLine line) { return std::count(d.lines.begin(), d.lines.end(), line) == 1; }

TEST_P(WallPictureOpening, DrawsTheEdgesTicksAndLabelsThatLieInsideTheWall)
{
    const DrawingCase &c = GetParam();
    const DimensionPictureLayout l = Layout();
    const WallPictureDrawing d = DrawWallPicture(l, 4000, 1000, c.p, "####0.0", Measure);
    // Has to stop the test here, because the next line reads the opening.
    ASSERT_TRUE(d.opening);
    const OpeningBox o = *d.opening;
    EXPECT_EQ(o, c.box);
    EXPECT_EQ(Has(d, {o.oL, o.oT, o.oL, o.oB}), c.leftEdge);
    EXPECT_EQ(Has(d, {o.oR, o.oT, o.oR, o.oB}), c.rightEdge);
    EXPECT_EQ(Has(d, {o.oL, o.oT, o.oR, o.oT}), c.topEdge);
    EXPECT_EQ(Has(d, {o.oL, o.oB, o.oR, o.oB}), c.bottomEdge);
    // A tick crosses its chain by l.m on both sides: the height chain at x1 here, the width chain
    // at y1 further down.
    EXPECT_EQ(Has(d, {l.x1 - l.m, o.oT, l.x1 + l.m, o.oT}), c.topTick);
    EXPECT_EQ(Has(d, {l.x1 - l.m, o.oB, l.x1 + l.m, o.oB}), c.sillTick);
    EXPECT_EQ(Has(d, {o.oL, l.y1 - l.m, o.oL, l.y1 + l.m}), c.leftTick);
    EXPECT_EQ(Has(d, {o.oR, l.y1 - l.m, o.oR, l.y1 + l.m}), c.rightTick);
    // Both chains run along the whole wall, wherever the opening stands.
    EXPECT_TRUE(Has(d, {l.x1, 18, l.x1, 43})) << "the opening's height chain";
    EXPECT_TRUE(Has(d, {15, l.y1, 115, l.y1})) << "the opening's width chain";
    QStringList labels;
    for (const PictureLabel &label : d.labels)
        labels << label.text;
    EXPECT_EQ(labels, c.labels);
}

// An edge lying on the wall's outline is not drawn again, and its tick goes with it. At the left
// end the left distance of 0 loses its label too. At the top, 0.4 + 0.6 = 1 puts the edge on the
// wall's. The door's record still has a sill of 0.4, but its box stands on the floor, from 33 to
// 43, and the sill gets neither tick nor label.
INSTANTIATE_TEST_SUITE_P(
    Wall, WallPictureOpening,
    testing::Values(
        DrawingCase{"WindowInTheMiddle", {WindowOpening, 0.25f, 0.4f, 0.5f, 0.4f, 0, 0}, {65, 23, 90, 33},
                    true, true, true, true, true, true, true, true,
                    {"1000.0", "400.0", "400.0", "4000.0", "2000.0", "1000.0"}},
        DrawingCase{"AtTheLeftEndNoLeftEdgeTickOrLabel", {WindowOpening, 0.25f, 0.4f, 0, 0.4f, 0, 0}, {15, 23, 40, 33},
                    false, true, true, true, true, true, false, true, {"1000.0", "400.0", "400.0", "4000.0", "1000.0"}},
        DrawingCase{"ReachingTheTopNoTopEdgeOrTick", {WindowOpening, 0.25f, 0.6f, 0.5f, 0.4f, 0, 0}, {65, 18, 90, 33},
                    true, true, false, true, false, true, true, true,
                    {"1000.0", "600.0", "400.0", "4000.0", "2000.0", "1000.0"}},
        DrawingCase{"AtTheRightEndNoRightEdgeOrTick", {WindowOpening, 0.25f, 0.4f, 0.75f, 0.4f, 0, 0}, {90, 23, 115, 33},
                    true, false, true, true, true, true, true, false,
                    {"1000.0", "400.0", "400.0", "4000.0", "3000.0", "1000.0"}},
        DrawingCase{"ADoorHasNoBottomSillTickOrSillLabel", {DoorOpening, 0.25f, 0.4f, 0.5f, 0.4f, 0, 0}, {65, 33, 90, 43},
                    true, true, true, false, true, false, true, true,
                    {"1000.0", "400.0", "4000.0", "2000.0", "1000.0"}}),
    [](const testing::TestParamInfo<DrawingCase> &info) { return std::string(info.param.name); });

TEST(WallPicture, LabelsStandBesideAndAcrossTheMiddleOfWhatTheyMeasure)
{
    // Labels 6 pixels a character wide and 10 high.
    const DimensionPictureLayout l = Layout();
    const WallPictureDrawing d =
        DrawWallPicture(l, 4000, 1000, {WindowOpening, 0.25f, 0.4f, 0.5f, 0.4f, 0, 0}, "####0.0", Measure);
    // The checks below index the labels, so a wrong count must end the test first.
    ASSERT_EQ(d.labels.size(), 6u);
    // Beside an upright chain a label starts 1.5 pixels to the right and is centred on its
    // stretch: the middle of 18 and 43, less half the text's height of 10.
    EXPECT_EQ(d.labels[0].at, QPointF(174 + 1.5, (43 + 18 - 10) / 2.0)) << "the wall's height right of its line";
    EXPECT_EQ(d.labels[1].at, QPointF(121 + 1.5, (23 + 33 - 10) / 2.0)) << "the opening's height";
    EXPECT_EQ(d.labels[2].at, QPointF(121 + 1.5, (33 + 43 - 10) / 2.0)) << "the sill";
    // Centred on the wall from 15 to 115: the text is 36 wide, so it starts at (130 - 36) / 2 =
    // 47.
    EXPECT_EQ(d.labels[3].at, QPointF((115 + 15 - 36) / 2.0, 99)) << "the wall's length under its line";
    EXPECT_EQ(d.labels[4].at, QPointF((65 + 15 - 36) / 2.0, 79 - 10)) << "the left distance above the chain";
    EXPECT_EQ(d.labels[5].at, QPointF((65 + 90 - 36) / 2.0, 79)) << "the opening's width below it";
}

// ---------------------------------------------------------------- a press

struct GrabCase {
    const char *name;
    // Passed beside the box because the same press means something else on a door than on a
    // window.
    int type;
    OpeningBox box;
    // May hold fractions of a pixel, which the rows at the limit of reach need.
    QPointF at;
    OpeningGrab grab; ///< left, right, bottom, top
};

class PressOnTheOpening : public testing::TestWithParam<GrabCase> {};

TEST_P(PressOnTheOpening, GrabsTheEdgesNearItOrTheWholeOpening)
{
    EXPECT_EQ(GrabOpening(GetParam().box, GetParam().type, GetParam().at), GetParam().grab);
}

// An edge is grabbed from up to fifty twips away, 3.33 pixels at 15 twips to the pixel: 3.3 is
// within, 3.4 is not. This holds outside the opening too, and near a corner two edges are taken. A
// 1 marks an edge, a 2 a move of the whole. A door moves only sideways, and a press near its
// bottom grabs nothing at all. In an opening 3 pixels wide a press in the middle is 1.5 from both
// sides and marks both.
INSTANTIATE_TEST_SUITE_P(
    Wall, PressOnTheOpening,
    testing::Values(
        GrabCase{"LeftEdge", WindowOpening, {65, 23, 90, 33}, {65, 28}, {{1, 0, 0, 0}}},
        GrabCase{"JustWithinFiftyTwips", WindowOpening, {65, 23, 90, 33}, {68.3, 28}, {{1, 0, 0, 0}}},
        GrabCase{"JustBeyondFiftyTwips", WindowOpening, {65, 23, 90, 33}, {68.4, 28}, {{2, 2, 2, 2}}},
        GrabCase{"TopEdge", WindowOpening, {65, 23, 90, 33}, {77, 22}, {{0, 0, 0, 1}}},
        GrabCase{"BottomRightCorner", WindowOpening, {65, 23, 90, 33}, {91, 34}, {{0, 1, 1, 0}}},
        GrabCase{"InsideAWindowMovesIt", WindowOpening, {65, 23, 90, 33}, {77, 28}, {{2, 2, 2, 2}}},
        GrabCase{"InsideADoorMovesItSideways", DoorOpening, {65, 20, 90, 43}, {77, 30}, {{2, 2, 0, 0}}},
        GrabCase{"NearADoorsBottomGrabsNothing", DoorOpening, {65, 20, 90, 43}, {77, 42}, {{0, 0, 0, 0}}},
        GrabCase{"ANarrowOpeningGrabsBothSides", WindowOpening, {65, 23, 68, 33}, {66.5, 28}, {{1, 1, 0, 0}}},
        GrabCase{"OutsideNothing", WindowOpening, {65, 23, 90, 33}, {30, 28}, {{0, 0, 0, 0}}},
        GrabCase{"WithoutAnOpeningNothing", NoOpening, {65, 23, 90, 33}, {65, 28}, {{0, 0, 0, 0}}}),
    [](const testing::TestParamInfo<GrabCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a drag

struct DragCase {
    const char *name;
    WallParameters before;
    // Given directly, so that the drag is tested apart from the press that would lead to it.
    OpeningGrab grab;
    float dx, dy; ///< of the wall's size, dy downwards
    WallParameters after;
};

class DraggingTheOpening : public testing::TestWithParam<DragCase> {};

TEST_P(DraggingTheOpening, MovesWhatWasGrabbedAndStaysInsideTheWall)
{
    // A copy, because DragOpening() changes the record in place.
    WallParameters p = GetParam().before;
    DragOpening(p, GetParam().grab, GetParam().dx, GetParam().dy);
    ExpectFractions(p, GetParam().after);
}

// Spans 0.5 to 0.75 along the wall and 0.4 to 0.8 in height. The rows below are worked out from
// these four edges.
const WallParameters kWindow{WindowOpening, 0.25f, 0.4f, 0.5f, 0.4f, 0, 0};
// The result of a drag on kWindow: kind and switches stay, only the four fractions differ.
WallParameters WindowAt(float width, float height, float left, float sill)
{
    return {WindowOpening, width, height, left, sill, 0, 0};
}

// A move keeps the size and stops at the wall's ends: left at most 1 - 0.25 = 0.75, sill at most 1
// - 0.4 = 0.6. Since dy counts downwards, -0.1 raises the sill to 0.5. A dragged edge leaves the
// opposite one in place: the left edge moved by -0.1 gives left 0.4 and width 0.35, still ending
// at 0.75. Taken past the opposite edge, it stops there with size 0. With both sides grabbed the
// left one moves: 0.6 and 0.15. The door's height stops at 1, not at 1 - 0.3, because its leftover
// sill does not count.
INSTANTIATE_TEST_SUITE_P(
    Wall, DraggingTheOpening,
    testing::Values(
        DragCase{"MovedAlong", kWindow, {{2, 2, 2, 2}}, 0.1f, -0.1f, WindowAt(0.25f, 0.4f, 0.6f, 0.5f)},
        DragCase{"MovedBeyondTheRightEndStopsThere", kWindow, {{2, 2, 2, 2}}, 0.5f, 0, WindowAt(0.25f, 0.4f, 0.75f, 0.4f)},
        DragCase{"MovedBeyondTheLeftEndStopsThere", kWindow, {{2, 2, 2, 2}}, -0.6f, 0, WindowAt(0.25f, 0.4f, 0, 0.4f)},
        DragCase{"MovedAboveTheTopStopsThere", kWindow, {{2, 2, 2, 2}}, 0, -0.5f, WindowAt(0.25f, 0.4f, 0.5f, 0.6f)},
        DragCase{"MovedBelowTheBottomStopsThere", kWindow, {{2, 2, 2, 2}}, 0, 0.5f, WindowAt(0.25f, 0.4f, 0.5f, 0)},
        DragCase{"LeftEdgeOutwards", kWindow, {{1, 0, 0, 0}}, -0.1f, 0, WindowAt(0.35f, 0.4f, 0.4f, 0.4f)},
        DragCase{"LeftEdgeBeyondTheWallsEnd", kWindow, {{1, 0, 0, 0}}, -0.7f, 0, WindowAt(0.75f, 0.4f, 0, 0.4f)},
        DragCase{"LeftEdgeBeyondTheRightEdgeLeavesNoWidth", kWindow, {{1, 0, 0, 0}}, 0.4f, 0,
                 WindowAt(0, 0.4f, 0.75f, 0.4f)},
        DragCase{"BothEdgesGrabbedTheLeftOneMoves", kWindow, {{1, 1, 0, 0}}, 0.1f, 0, WindowAt(0.15f, 0.4f, 0.6f, 0.4f)},
        DragCase{"RightEdgeBeyondTheWallsEnd", kWindow, {{0, 1, 0, 0}}, 0.5f, 0, WindowAt(0.5f, 0.4f, 0.5f, 0.4f)},
        DragCase{"RightEdgeBeyondTheLeftEdge", kWindow, {{0, 1, 0, 0}}, -0.3f, 0, WindowAt(0, 0.4f, 0.5f, 0.4f)},
        DragCase{"BottomEdgeBelowTheWall", kWindow, {{0, 0, 1, 0}}, 0, 0.5f, WindowAt(0.25f, 0.8f, 0.5f, 0)},
        DragCase{"BottomEdgeAboveTheTopEdge", kWindow, {{0, 0, 1, 0}}, 0, -0.5f, WindowAt(0.25f, 0, 0.5f, 0.8f)},
        DragCase{"TopEdgeAboveTheWall", kWindow, {{0, 0, 0, 1}}, 0, -0.5f, WindowAt(0.25f, 0.6f, 0.5f, 0.4f)},
        DragCase{"TopEdgeBelowTheBottomEdge", kWindow, {{0, 0, 0, 1}}, 0, 0.5f, WindowAt(0.25f, 0, 0.5f, 0.4f)},
        // A door's record keeps the sill of the window it was; its top still
        // goes up to the wall's.
        DragCase{"ADoorsTopUpToTheWalls", {DoorOpening, 0.25f, 0.5f, 0.5f, 0.3f, 0, 0}, {{0, 0, 0, 1}}, 0, -0.6f,
                 {DoorOpening, 0.25f, 1, 0.5f, 0.3f, 0, 0}}),
    [](const testing::TestParamInfo<DragCase> &info) { return std::string(info.param.name); });

} // namespace

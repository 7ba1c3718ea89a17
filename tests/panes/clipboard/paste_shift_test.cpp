// The paste shift: the default shift of a copy, what a hand move teaches it,
// and the step back when the last paste is cut.

#include "clipboard_fixture.h"

namespace sora::test {
namespace {

class PasteShiftTest : public ClipboardFixture {};

// The expected z is 0 in the rows even where the object is tall, since a default shift moves a
// copy sideways and leaves its height alone.
struct DefaultShiftRow {
    const char *name;
    bool shape;
    Vector3 size;     ///< the shape's size, or the part's scale (its cube is 1000 mm)
    Vector3 expected; ///< location delta
};

class DefaultShift : public PasteShiftTest, public testing::WithParamInterface<DefaultShiftRow> {};

// Either axis going over the 500 mm interval makes both fall back to it. A 600 x 400 shape
// therefore gives 500, 500 and not 500, 400, while a part scaled 0.25 x 0.5 measures 250 x 500 mm,
// still fits and keeps its own extent.
TEST_P(DefaultShift, IsTheObjectsOwnExtentWhenItFitsOneGridInterval)
{
    const DefaultShiftRow &row = GetParam();
    PasteShift shift(st());
    Vector3 rot{}, at{100, 200, 0}, size = row.size;
    if (row.shape) {
        Qvi_SetShapeOffset(rootModel, 0, at, rot, size);
        // A shape is named by model and shape index with -1 for the part; the other branch passes
        // the part and -1 for both shape arguments.
        shift.Prt_StartPasteShift(-1, rootModel, 0);
    } else {
        Qvi_SetPartsOffset(left, at, rot, size);
        shift.Prt_StartPasteShift(left, -1, -1);
    }
    // State 1 means a reference has been taken but nothing pasted yet; it is 0 before a start and
    // 2 after an apply.
    EXPECT_EQ(shift.shiftState(), 1);
    EXPECT_NEAR(shift.shift().location.x, row.expected.x, 1e-3);
    EXPECT_NEAR(shift.shift().location.y, row.expected.y, 1e-3);
    EXPECT_EQ(shift.shift().location.z, 0);
    EXPECT_EQ(shift.reference().location.x, 100);
}

// The grid interval is 500 mm.
INSTANTIATE_TEST_SUITE_P(
    Objects, DefaultShift,
    testing::Values(DefaultShiftRow{"SmallShape", true, {300, 400, 900}, {300, 400, 0}},
                    DefaultShiftRow{"ShapeWiderThanTheGrid", true, {600, 400, 100}, {500, 500, 0}},
                    DefaultShiftRow{"ShapeDeeperThanTheGrid", true, {400, 501, 100}, {500, 500, 0}},
                    DefaultShiftRow{"PartScaledSmall", false, {0.25f, 0.5f, 2}, {250, 500, 0}},
                    DefaultShiftRow{"PartOfFullSize", false, {1, 1, 1}, {500, 500, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

struct LearnRow {
    const char *name;
    Vector3 referenceSize;
    Vector3 movedSize;
    Vector3 ratio;
};

class LearnedSizeRatio : public PasteShiftTest, public testing::WithParamInterface<LearnRow> {};

// The ratio is taken axis by axis as moved size over reference size: {2, 4, 1} resized to {1, 1,
// 3} gives 0.5, 0.25 and 3. A zero reference has no ratio, so that axis answers 1, which leaves a
// copy's size unchanged.
TEST_P(LearnedSizeRatio, IsTheSizeAgainstTheReferenceAndOneWhereTheReferenceIsZero)
{
    const LearnRow &row = GetParam();
    Vector3 at{}, rot{}, referenceSize = row.referenceSize, movedSize = row.movedSize;
    Qvi_SetPartsOffset(left, at, rot, referenceSize);
    PasteShift shift(st());
    shift.Prt_StartPasteShift(left, -1, -1);
    // The update takes no arguments and learns from the selected part, so the selection has to be
    // set before the call.
    st().g_SelectedParts = left;
    Vector3 movedAt{300, -200, 50}, movedRot{0, 0, 90};
    Qvi_SetPartsOffset(left, movedAt, movedRot, movedSize);
    shift.Prt_UpdatePasteShift();
    // The reference stood at the origin without rotation, so the learned difference equals the new
    // offset itself.
    EXPECT_EQ(shift.shift().location, (Vector3{300, -200, 50}));
    EXPECT_EQ(shift.shift().rotation, (Vector3{0, 0, 90}));
    EXPECT_EQ(shift.shift().size, row.ratio);
    for (float f : {shift.shift().size.x, shift.shift().size.y, shift.shift().size.z})
        EXPECT_TRUE(std::isfinite(f));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LearnedSizeRatio,
    testing::Values(LearnRow{"Doubled", {1, 1, 1}, {2, 2, 2}, {2, 2, 2}},
                    LearnRow{"EachAxisByItself", {2, 4, 1}, {1, 1, 3}, {0.5f, 0.25f, 3}},
                    LearnRow{"ZeroReferenceOnOneAxis", {0, 1, 1}, {2, 1, 1}, {1, 1, 1}},
                    LearnRow{"ZeroEverywhere", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PasteShiftTest, NothingIsLearnedWithoutAReference)
{
    PasteShift shift(st());
    st().g_SelectedParts = left;
    shift.Prt_UpdatePasteShift();
    EXPECT_EQ(shift.shiftState(), 0);
    EXPECT_EQ(shift.shift().location, (Vector3{}));
    // Second half: a start followed by clear() drops the reference but leaves the default shift in
    // place. The later move to x = 999 must not replace 500, 500.
    shift.Prt_StartPasteShift(left, -1, -1);
    shift.clear();
    Vector3 at{999, 0, 0}, rot{}, one{1, 1, 1};
    Qvi_SetPartsOffset(left, at, rot, one);
    shift.Prt_UpdatePasteShift();
    EXPECT_EQ(shift.shift().location, (Vector3{500, 500, 0}));
}

// The taught step is 700 mm, 30 degrees and a factor of 3. Applying it goes on from the moved
// part: 700 + 700 = 1400, 30 + 30 = 60 and 3 * 3 = 9, so location and rotation add up while size
// multiplies.
TEST_F(PasteShiftTest, ApplyAndStepBackReturnToTheSameOffset)
{
    PasteShift shift(st());
    Vector3 at{-1000, 0, 0}, rot{}, size{2, 1, 1};
    Qvi_SetPartsOffset(left, at, rot, size);
    shift.Prt_StartPasteShift(left, -1, -1);
    st().g_SelectedParts = left;
    // Taught: 700 mm along Y, turned by 30 degrees, three times as high.
    Vector3 movedAt{-1000, 700, 0}, movedRot{0, 0, 30}, movedSize{2, 1, 3};
    Qvi_SetPartsOffset(left, movedAt, movedRot, movedSize);
    shift.Prt_UpdatePasteShift();

    st().g_SelectedParts = high;
    shift.Prt_ApplyPasteShift();
    const OffsetTriple placed = offsetOfPart(high);
    EXPECT_NEAR(placed.location.y, 1400, 1e-3);
    EXPECT_NEAR(placed.rotation.z, 60, 1e-3);
    EXPECT_NEAR(placed.size.z, 9, 1e-4);
    EXPECT_EQ(shift.shiftState(), 2);

    // Cutting that paste steps back: the next paste lands on it again.
    shift.Prt_PrepareCutPaste();
    // A different part receives the second paste, so its matching values come from the shift and
    // not from what the first paste left on the part.
    st().g_SelectedParts = low;
    shift.Prt_ApplyPasteShift();
    const OffsetTriple again = offsetOfPart(low);
    EXPECT_NEAR(again.location.y, 1400, 1e-3);
    EXPECT_NEAR(again.rotation.z, 60, 1e-3);
    EXPECT_NEAR(again.size.z, 9, 1e-4);
}

} // namespace
} // namespace sora::test

// The origin move of a part through the real engine: the chosen point of the
// part's box comes to its origin, the part keeps its own offset and its shapes
// and child parts move inside it; and the size rounding as a plain rule.

#include "panes/origin_adjust.h"

#include "../selection/selection_fixture.h"

#include "geometry/vec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace sora;
using sora::test::SelectionFixture;

constexpr float kTolerance = 0.05f; // display-unit lengths of a few thousand, in floats

// Maps 0 to x, 1 to y and any other index to z, so callers keep the axis within 0 to 2; a wrong
// index would quietly read z.
float component(const Vector3 &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Returns the matrix by value, so it checks with EXPECT: the ASSERT macros return without a value
// and compile only in void functions. A failed call is reported and the test goes on with whatever
// m holds.
qv::Mat4 worldOf(int part)
{
    qv::Mat4 m;
    EXPECT_EQ(Qvi_GetPartsWorldMatrix(part, m), 0);
    return m;
}

/// Where every shape of the part's group and every child part lies in the
/// world: the eight corners of each shape's box and each child's world matrix.
std::vector<float> worldPlacement(int part)
{
    // The layout is a contract with the test below: first 24 floats per shape (8 corners of x, y,
    // z), then 16 per child matrix. The fixture's two shapes and one child give 2 * 24 + 16 = 64
    // values.
    std::vector<float> out;
    const qv::Mat4 world = worldOf(part);
    const int model = Qvi_GetPartsModelIndex(part);
    for (int shape = 0; shape < Qvi_GetShapeNum(model); ++shape) {
        Vector3 low{}, high{};
        Qvi_GetShapeBoundary(model, shape, 0, low);
        Qvi_GetShapeBoundary(model, shape, 1, high);
        for (int corner = 0; corner < 8; ++corner) {
            // The bits of the corner number pick the side per axis: bit 0 for x, bit 1 for y, bit
            // 2 for z. Corner 5, binary 101, takes high.x, low.y, high.z.
            const Vector3 p{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
            // The box is read in the part's own coordinates, so the part's matrix takes each
            // corner to the world. Turn, stretch and place of the part are thus all in the
            // compared values.
            const Vector3 w = world.transformPoint(p);
            out.insert(out.end(), {w.x, w.y, w.z});
        }
    }
    for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i) {
        const qv::Mat4 child = worldOf(Qvi_GetChildPartsIndex(part, i));
        out.insert(out.end(), std::begin(child.m), std::end(child.m));
    }
    return out;
}

void expectSamePlacement(const std::vector<float> &before, const std::vector<float> &after)
{
    // Stops before the loop when the lengths differ, since the loop indexes both lists by the
    // first one's size. ASSERT leaves only this helper; the calling test continues.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(before[i], after[i], kTolerance) << "value " << i;
}

/// A part turned, stretched and placed away from its parent's origin, with
/// two shapes off its origin and a turned child part.
class OriginMove : public SelectionFixture {
protected:
    void SetUp() override
    {
        SelectionFixture::SetUp();
        // The base set-up has to run first, because it provides the room this part is hung in.
        part = cubePart(room, {500, 200, 100});
        // The turn and the uneven stretch make the part's axes differ from the world's. A shift of
        // 100 along the part's x is already 200 long after the stretch and then turned by 30
        // degrees, so a move computed in the wrong space shows up in the test.
        Vector3 at{500, 200, 100}, turn{0, 0, 30}, stretch{2, 1, 1.5f};
        Qvi_SetPartsOffset(part, at, turn, stretch);
        const int model = Qvi_GetPartsModelIndex(part);
        Vector3 shapeAt{100, 0, 0}, none{}, size{1000, 1000, 1000};
        // Pushes the first shape off the part's origin; the second cube sits elsewhere again, so
        // the box is not centred on the origin and each choice has something to move.
        Qvi_SetShapeOffset(model, 0, shapeAt, none, size);
        addCube(model, {0, 600, 300}, 400);
        child = cubePart(part, {-300, 0, 200});
        Vector3 childAt{-300, 0, 200}, childTurn{10, 0, 0}, childSize{1, 1, 1};
        Qvi_SetPartsOffset(child, childAt, childTurn, childSize);
    }

    // Selectors 2 and 3 ask for the low and high corner of the box in the part's own coordinates,
    // where the chosen point must end at 0. If a call fails, the corners keep the caller's values
    // and the caller goes on.
    void ownBox(Vector3 &low, Vector3 &high) const
    {
        ASSERT_EQ(Qvi_GetPartsBoundary(part, 2, low), 0);
        ASSERT_EQ(Qvi_GetPartsBoundary(part, 3, high), 0);
    }

    int part = -1;
    int child = -1;
};

struct OriginCase {
    // Becomes the suffix of the test's name, so it must be unique within the table and made of
    // letters, digits or underscores.
    const char *name;
    OriginChoices choices;
};

class OriginMoveCases : public OriginMove, public testing::WithParamInterface<OriginCase> {};

// Moves the origin once and checks three things: the chosen point of the box is at 0, the part's
// own location and rotation are bit for bit the same, and the contents have shifted in the world
// by exactly the reported amount. A repeat must then change nothing.
TEST_P(OriginMoveCases, ChosenPointComesToTheOriginWhileThePartKeepsItsPlace)
{
    OffsetTriple ownBefore;
    ASSERT_TRUE(ReadObjectOffset(part, -1, -1, ownBefore));
    const std::vector<float> before = worldPlacement(part);
    Vector3 shift{};
    // The shift is the chosen point's old position in the part's coordinates, and the contents
    // move by its negative. With a box from -400 to 600 on an axis, the plus end gives 600, the
    // minus end -400 and the centre 100.
    ASSERT_TRUE(AdjustPartOrigin(part, GetParam().choices, &shift));

    Vector3 low{}, high{};
    ownBox(low, high);
    for (int axis = 0; axis < 3; ++axis) {
        const float a = component(low, axis), b = component(high, axis);
        const float chosen = GetParam().choices[std::size_t(axis)] == OriginPlusEnd    ? b
                             : GetParam().choices[std::size_t(axis)] == OriginMinusEnd ? a
                                                                                      : (a + b) / 2;
        EXPECT_NEAR(chosen, 0, kTolerance) << "axis " << axis;
    }

    // The part's own offset stays; its contents move in the world by the
    // shift, taken through the part's turn and stretch.
    OffsetTriple ownAfter;
    ASSERT_TRUE(ReadObjectOffset(part, -1, -1, ownAfter));
    EXPECT_EQ(ownBefore.location, ownAfter.location);
    EXPECT_EQ(ownBefore.rotation, ownAfter.rotation);
    // transformVector applies turn and stretch but no translation, as a displacement needs. Taking
    // the matrix after the move is fine because the part's own offset has not changed.
    const Vector3 moved = worldOf(part).transformVector(shift);
    std::vector<float> expected = before;
    // Splits the list where worldPlacement does: 64 values less 16 for the one child leave 48
    // corner values.
    const std::size_t shapeValues = expected.size() - 16 * std::size_t(Qvi_GetChildPartsNum(part));
    // Corners are stored as x, y, z from index 0, so the index modulo 3 is the axis.
    for (std::size_t i = 0; i < shapeValues; ++i)
        expected[i] -= component(moved, int(i % 3));
    // Only elements 12 to 14 of a child's matrix, its translation, are expected to change; the
    // other entries must stay as they were, which shows that the child is moved but not turned or
    // resized.
    for (std::size_t c = shapeValues; c < expected.size(); c += 16)
        for (int axis = 0; axis < 3; ++axis)
            expected[c + 12 + std::size_t(axis)] -= component(moved, axis);
    expectSamePlacement(expected, worldPlacement(part));

    // A second move with the same choices finds the point already at the origin.
    const std::vector<float> once = worldPlacement(part);
    // The variable still holds the first move's shift, so the length check also needs the call to
    // write the new one.
    ASSERT_TRUE(AdjustPartOrigin(part, GetParam().choices, &shift));
    EXPECT_NEAR(length(shift), 0, kTolerance);
    expectSamePlacement(once, worldPlacement(part));
}

// The x and z axes each meet all three choices; y meets the centre and the plus end.
INSTANTIATE_TEST_SUITE_P(Choices, OriginMoveCases,
                         testing::Values(OriginCase{"RightCentreBottom", {OriginPlusEnd, OriginCentre, OriginMinusEnd}},
                                         OriginCase{"LeftBackTop", {OriginMinusEnd, OriginPlusEnd, OriginPlusEnd}},
                                         OriginCase{"Centre", {OriginCentre, OriginCentre, OriginCentre}}),
                         [](const testing::TestParamInfo<OriginCase> &info) { return std::string(info.param.name); });

// Compares with EXPECT_EQ and no tolerance: restoring has to bring back the stored numbers, which
// moving the contents back in float arithmetic could miss.
TEST_F(OriginMove, SnapshotPutsBackEveryOffsetExactly)
{
    OffsetTriple partBefore, childBefore, shapeBefore;
    const int model = Qvi_GetPartsModelIndex(part);
    ASSERT_TRUE(ReadObjectOffset(part, -1, -1, partBefore));
    ASSERT_TRUE(ReadObjectOffset(child, -1, -1, childBefore));
    // A part is addressed by its index with -1 for the other two arguments, a shape by -1, the
    // group and the shape's index.
    ASSERT_TRUE(ReadObjectOffset(-1, model, 1, shapeBefore));
    // Must be taken before the two changes below. The restore has to cover both of them: the move,
    // which touches shapes and children, and the rounding, which touches the part's own size.
    const PartContentsSnapshot snapshot = PartContentsSnapshot::of(part);

    ASSERT_TRUE(AdjustPartOrigin(part, {OriginPlusEnd, OriginPlusEnd, OriginMinusEnd}));
    RoundPartSize(part, QStringLiteral("0"), 1);
    snapshot.restore();

    OffsetTriple partAfter, childAfter, shapeAfter;
    ASSERT_TRUE(ReadObjectOffset(part, -1, -1, partAfter));
    ASSERT_TRUE(ReadObjectOffset(child, -1, -1, childAfter));
    ASSERT_TRUE(ReadObjectOffset(-1, model, 1, shapeAfter));
    // Only the first entry spells out std::pair; it fixes the element type of the list, and the
    // others are converted to it.
    for (auto [was, is] : {std::pair{partBefore, partAfter}, {childBefore, childAfter}, {shapeBefore, shapeAfter}}) {
        EXPECT_EQ(was.location, is.location);
        EXPECT_EQ(was.rotation, is.rotation);
        EXPECT_EQ(was.size, is.size);
    }
}

// A part with neither shapes nor children has no box to take a point from. Only its unchanged
// location is required here; the result of the call is not checked.
TEST_F(OriginMove, PartWithoutContentsIsLeftAlone)
{
    const int empty = Qvi_CreateChildParts(room);
    OffsetTriple before, after;
    ASSERT_TRUE(ReadObjectOffset(empty, -1, -1, before));
    AdjustPartOrigin(empty, {OriginPlusEnd, OriginPlusEnd, OriginPlusEnd});
    ASSERT_TRUE(ReadObjectOffset(empty, -1, -1, after));
    EXPECT_EQ(before.location, after.location);
}

// ---------------------------------------------------------------- the size rounding

struct RoundingCase {
    const char *name;
    // The expected value follows from factor times extent, rounded to the format, raised to
    // minLength if smaller, and divided by the extent again. So 1.00006 * 1000 = 1000.06 becomes
    // 1000.1 and the factor 1.0001.
    float factor;
    float extent;
    const char *format;
    float minLength;
    float expected;
};

class SizeRounding : public testing::TestWithParam<RoundingCase> {};

TEST_P(SizeRounding, DimensionBecomesRoundNeverBelowTheSmallestLength)
{
    const RoundingCase &c = GetParam();
    EXPECT_FLOAT_EQ(RoundedSizeFactor(c.factor, c.extent, QString::fromLatin1(c.format), c.minLength), c.expected);
}

// An extent of 0 is taken as 1, so 0.26 rounds to 0.3. For a negative factor the length is treated
// by its size and the sign kept: -0.00004 * 1000 rounds to 0, is raised to 0.1 and returns as
// -0.0001.
INSTANTIATE_TEST_SUITE_P(
    Cases, SizeRounding,
    testing::Values(RoundingCase{"RoundedToTheFormat", 1.00004f, 1000, "####0.0", 0.1f, 1.0f},
                    RoundingCase{"RoundedUp", 1.00006f, 1000, "####0.0", 0.1f, 1.0001f},
                    RoundingCase{"AlreadyRound", 1.5f, 1000, "####0.0", 0.1f, 1.5f},
                    RoundingCase{"WholeUnits", 1.2345f, 10, "0", 1, 1.2f},
                    RoundingCase{"FlatBoxCountsAsOne", 0.26f, 0, "####0.0", 0.1f, 0.3f},
                    RoundingCase{"RoundingToZeroGivesTheSmallestLength", 0.00004f, 1000, "####0.0", 0.1f, 0.0001f},
                    RoundingCase{"BelowTheSmallestLength", 0.00005f, 1000, "####0.000", 0.1f, 0.0001f},
                    RoundingCase{"MirroredKeepsItsSide", -0.00004f, 1000, "####0.0", 0.1f, -0.0001f},
                    RoundingCase{"MirroredRounded", -1.00004f, 1000, "####0.0", 0.1f, -1.0f}),
    [](const testing::TestParamInfo<RoundingCase> &info) { return std::string(info.param.name); });

} // namespace

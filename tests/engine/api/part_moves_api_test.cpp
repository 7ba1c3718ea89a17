// Moving a part under another part and moving or sharing instance groups.

#include "api_fixture.h"

#include "geometry/vec.h"

#include <cmath>
#include <vector>

namespace {

using PartMovesApi = EngineTest;

// The creation call takes no position, so the offset goes in as a second step, after the index is
// known. The defaults are no turn and a size of 1 on the three axes, so a part given just a place
// is a pure shift of its parent's space.
int childOf(int parent, Vector3 at, Vector3 rot = {}, Vector3 size = {1, 1, 1})
{
    const int part = Qvi_CreateChildParts(parent);
    Qvi_SetPartsOffset(part, at, rot, size);
    return part;
}

// Reads the children by position, so comparing the result with a list checks the sibling order as
// well as the membership.
std::vector<int> children(int part)
{
    std::vector<int> out;
    for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i)
        out.push_back(Qvi_GetChildPartsIndex(part, i));
    return out;
}

// The world matrix already holds the offsets of the part and of the parts above it, so two points
// taken before and after a move can be compared directly.
qv::Vec3 worldPoint(int part, qv::Vec3 local)
{
    qv::Mat4 m;
    Qvi_GetPartsWorldMatrix(part, m);
    return m.transformPoint(local);
}

// The tolerance absorbs float rounding from chained turns and sizes, where exact equality would
// fail.
void expectSamePoint(qv::Vec3 a, qv::Vec3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
    EXPECT_NEAR(a.z, b.z, 1e-2f);
}

// Scene: 0 -> a -> b -> c, and 0 -> d.
struct Tree {
    int a, b, c, d;
};

// The offsets are plain shifts, so world places can be added up by hand: the origin of c lies at
// (100, 200, 300).
Tree smallTree()
{
    Tree t{};
    t.a = childOf(0, {100, 0, 0});
    t.b = childOf(t.a, {0, 200, 0});
    t.c = childOf(t.b, {0, 0, 300});
    t.d = childOf(0, {-50, 0, 0});
    return t;
}

// A part may not go under itself or a descendant, since that would close a loop cut off from part
// 0. The same untouched tree serves all the rows, so a half-done move in one row would show in its
// checks or in those of the next.
TEST_F(PartMovesApi, RefusedMovesChangeNothing)
{
    const Tree t = smallTree();
    struct Case {
        const char *what;
        int part, parent;
    };
    // The scene has five parts counting part 0, so 99 names none of them, while -1 is the value
    // the calls use for no part.
    const Case cases[] = {
        {"part 0", 0, t.d},
        {"into itself", t.a, t.a},
        {"into its child", t.a, t.b},
        {"into its grandchild", t.a, t.c},
        {"a bad part", 99, t.d},
        {"a bad parent", t.b, 99},
        {"no part", -1, t.d},
        {"no parent", t.b, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Qvi_MoveParts(c.part, c.parent), -1) << c.what;
        EXPECT_EQ(children(0), (std::vector<int>{t.a, t.d})) << c.what;
        EXPECT_EQ(children(t.a), std::vector<int>{t.b}) << c.what;
        EXPECT_EQ(children(t.b), std::vector<int>{t.c}) << c.what;
        // A move that succeeds may rewrite the offset to hold the world place, so the offset of b
        // is checked along with the child lists.
        Vector3 loc{}, rot{}, size{};
        Qvi_GetPartsOffset(t.b, loc, rot, size);
        expectVec(loc, {0, 200, 0});
    }
}

TEST_F(PartMovesApi, AMovedPartKeepsItsSubtreeAndItsPlaceInTheWorld)
{
    const Tree t = smallTree();
    // The new parent is turned and sized evenly; the moved part is turned too.
    Vector3 dLoc{-50, 10, 0}, dRot{0, 0, 90}, dSize{2, 2, 2};
    // An uneven size above a turned part would shear it, and a location, a turn and a size cannot
    // express shear. With an even size of 2 the new offset can be exact, even though b itself is
    // sized 1, 3, 1.
    Qvi_SetPartsOffset(t.d, dLoc, dRot, dSize);
    Vector3 bLoc{0, 200, 0}, bRot{30, 0, 0}, bSize{1, 3, 1};
    Qvi_SetPartsOffset(t.b, bLoc, bRot, bSize);
    // A point off the axes shows errors in turn and size too; the part's origin would show an
    // error in location alone.
    const qv::Vec3 probe{7, -11, 13};
    const qv::Vec3 bBefore = worldPoint(t.b, probe);
    const qv::Vec3 cBefore = worldPoint(t.c, probe);

    // The origin of b lies at (100, 200, 0) in the world and the new parent at (-50, 10, 0). The
    // difference (150, 190, 0) is halved by the parent's size to (75, 95, 0) and then turned back
    // by 90 degrees to give the new location of b.
    ASSERT_EQ(Qvi_MoveParts(t.b, t.d), 0);

    EXPECT_EQ(Qvi_GetParentPartsIndex(t.b), t.d);
    EXPECT_TRUE(children(t.a).empty());
    EXPECT_EQ(children(t.d), std::vector<int>{t.b});
    EXPECT_EQ(children(t.b), std::vector<int>{t.c});
    expectSamePoint(worldPoint(t.b, probe), bBefore);
    expectSamePoint(worldPoint(t.c, probe), cBefore);
    Vector3 loc{}, rot{}, size{};
    Qvi_GetPartsOffset(t.c, loc, rot, size);
    expectVec(loc, {0, 0, 300}); // the children keep their own offsets
}

// The part is taken out of the list and appended again, so {a, d} becomes {d, a}. The parent's
// space is the same before and after, which leaves the offset as it was.
TEST_F(PartMovesApi, MovingUnderTheOwnParentOnlyMakesThePartTheLastChild)
{
    const Tree t = smallTree();
    ASSERT_EQ(Qvi_MoveParts(t.a, 0), 0);
    EXPECT_EQ(children(0), (std::vector<int>{t.d, t.a}));
    Vector3 loc{}, rot{}, size{};
    Qvi_GetPartsOffset(t.a, loc, rot, size);
    expectVec(loc, {100, 0, 0});
}

// The second part must get the group before the first one lets go, because a group whose last
// owner divorces is deleted.
TEST_F(PartMovesApi, AGroupAddedToAnotherPartThenDivorcedStaysWithTheOtherPartOnly)
{
    const int from = addCuboidPart(0, {0, 0, 0});
    const int to = Qvi_CreateChildParts(0);
    const int group = Qvi_GetPartsModelIndex(from);

    ASSERT_EQ(Qvi_AddModel(to, group), 0);
    EXPECT_EQ(Qvi_GetParentPartsNum(group), 2);
    ASSERT_EQ(Qvi_DivorceModel(from), 0);

    EXPECT_EQ(Qvi_GetPartsModelIndex(from), -1);
    EXPECT_EQ(Qvi_GetPartsModelIndex(to), group);
    EXPECT_EQ(Qvi_GetParentPartsNum(group), 1);
    EXPECT_EQ(Qvi_GetShapeNum(group), 1);
}

TEST_F(PartMovesApi, TheLastOwnerDivorcingDeletesTheGroup)
{
    const int part = addCuboidPart(0, {0, 0, 0});
    const int group = Qvi_GetPartsModelIndex(part);
    // Selecting the shape first means the group is deleted while the selection points into it.
    Qvi_SelectShape(group, 0);

    ASSERT_EQ(Qvi_DivorceModel(part), 0);

    EXPECT_EQ(Qvi_GetPartsModelIndex(part), -1);
    // A missing group and an empty one can both count 0 shapes, so the name call below is what
    // proves that the group itself is gone.
    EXPECT_EQ(Qvi_GetShapeNum(group), 0);
    QString name;
    EXPECT_EQ(Qvi_GetModelName(group, name), -1) << "the group is gone";
}

// The first case is a real part that has no group, the other two are indexes of no part; they give
// the same answer.
TEST_F(PartMovesApi, DivorceRefusesPartsWithoutAGroup)
{
    const int bare = Qvi_CreateChildParts(0);
    EXPECT_EQ(Qvi_DivorceModel(bare), -1);
    EXPECT_EQ(Qvi_DivorceModel(42), -1);
    EXPECT_EQ(Qvi_DivorceModel(-1), -1);
}

// The visible owner lets go while the other user is hidden. The hidden part still counts as a
// user, so when it is shown again it must find the same group with its shape.
TEST_F(PartMovesApi, AGroupAHiddenPartStillDrawsWaitsForIt)
{
    const int owner = addCuboidPart(0, {0, 0, 0});
    const int group = Qvi_GetPartsModelIndex(owner);
    const int hidden = Qvi_CreateChildParts(0);
    Qvi_AddModel(hidden, group);
    ASSERT_EQ(Qvi_HideParts(hidden), 0);

    ASSERT_EQ(Qvi_DivorceModel(owner), 0);
    ASSERT_GE(Qvi_ShowParts(1), 0);

    EXPECT_EQ(Qvi_GetPartsModelIndex(hidden), group);
    EXPECT_EQ(Qvi_GetShapeNum(group), 1);
}

} // namespace

// An offset meant for the world, carried into a part's own space: a cuboid
// placed there shows the world box the offset gives, however the part and
// the parts above it lie.
struct WorldOffsetCase {
    const char *what;
    // The outer part alone carries a size; the inner one keeps the default of 1.
    Vector3 outerAt, outerTurn, outerSize;
    Vector3 innerAt, innerTurn;
};

TEST_F(PartMovesApi, AWorldOffsetCarriedIntoAPartsSpacePlacesAShapeWhereTheWorldOffsetSays)
{
    const WorldOffsetCase cases[] = {
        {"plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {"moved and raised", {4000, -3000, 2800}, {0, 0, 0}, {1, 1, 1}, {500, 0, 0}, {0, 0, 0}},
        {"turned about Z", {4000, -3000, 2800}, {0, 0, 30}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {"turned twice, tilted", {1000, 0, 0}, {10, 0, 90}, {1, 1, 1}, {200, 300, 0}, {0, 0, -45}},
        {"sized evenly", {0, 0, 1000}, {0, 0, 45}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const WorldOffsetCase &c : cases) {
        SCOPED_TRACE(c.what);
        const int outer = childOf(0, c.outerAt, c.outerTurn, c.outerSize);
        const int inner = childOf(outer, c.innerAt, c.innerTurn);
        const int group = Qvi_CreateModel();
        Qvi_AddModel(inner, group);
        const int shape = Qvi_CreateShape(group, 2);

        // In world terms this box is centred at (2000, 1500, 1250), so it runs from 500 to 3500 in
        // x, 500 to 2500 in y and 0 to 2500 in z. The corners checked below come from these
        // numbers.
        Vector3 at{2000, 1500, 1250}, turn{0, 0, 0}, size{3000, 2000, 2500};
        // The call rewrites the three vectors in place, and from here on they are in the inner
        // part's space. In the row with an outer size of 2, the size comes back halved, as 1500 by
        // 1000 by 1250.
        ASSERT_EQ(Qvi_WorldOffsetToParts(inner, at, turn, size), 0);
        ASSERT_EQ(Qvi_SetShapeOffset(group, shape, at, turn, size), 0);

        // The shape's unit box through its offset and every part above it.
        qv::Mat4 world;
        ASSERT_EQ(Qvi_GetPartsWorldMatrix(inner, world), 0);
        // Read from right to left: the unit box is sized, turned and shifted inside the part, and
        // then carried out to the world. Another order would turn or size the shift as well.
        world = world * qv::Mat4::translation(at) * qv::Mat4::rotationXYZ(turn) * qv::Mat4::scaling(size);
        // Two opposite corners alone would not fix the turn about the diagonal between them, so
        // two more corners are checked.
        expectSamePoint(world.transformPoint({-0.5f, -0.5f, -0.5f}), {500, 500, 0});
        expectSamePoint(world.transformPoint({0.5f, 0.5f, 0.5f}), {3500, 2500, 2500});
        expectSamePoint(world.transformPoint({0.5f, -0.5f, -0.5f}), {3500, 500, 0});
        expectSamePoint(world.transformPoint({-0.5f, 0.5f, -0.5f}), {500, 2500, 0});
        Qvi_DeleteParts(outer);
    }
}

// Part 0 is the scene itself and its space is the world, so the call succeeds and has nothing to
// convert. The refused calls must leave the caller's vectors alone too.
TEST_F(PartMovesApi, AWorldOffsetForTheSceneOrABadPartStaysAsItIs)
{
    Vector3 at{1, 2, 3}, turn{0, 0, 10}, size{4, 5, 6};
    EXPECT_EQ(Qvi_WorldOffsetToParts(0, at, turn, size), 0);
    expectVec(at, {1, 2, 3});
    expectVec(turn, {0, 0, 10});
    expectVec(size, {4, 5, 6});
    EXPECT_EQ(Qvi_WorldOffsetToParts(999, at, turn, size), -1);
    // The part here is a real one, so it is the NaN in the location that gets the call refused.
    Vector3 bad{std::nanf(""), 0, 0};
    const int part = childOf(0, {100, 0, 0});
    EXPECT_EQ(Qvi_WorldOffsetToParts(part, bad, turn, size), -1);
    expectVec(turn, {0, 0, 10});
}

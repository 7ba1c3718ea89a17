// Moving a part under another part and moving or sharing instance groups.

#include "api_fixture.h"

#include "geometry/vec.h"

#include <vector>

namespace {

using PartMovesApi = EngineTest;

int childOf(int parent, Vector3 at, Vector3 rot = {}, Vector3 size = {1, 1, 1})
{
    const int part = Qvi_CreateChildParts(parent);
    Qvi_SetPartsOffset(part, at, rot, size);
    return part;
}

std::vector<int> children(int part)
{
    std::vector<int> out;
    for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i)
        out.push_back(Qvi_GetChildPartsIndex(part, i));
    return out;
}

qv::Vec3 worldPoint(int part, qv::Vec3 local)
{
    qv::Mat4 m;
    Qvi_GetPartsWorldMatrix(part, m);
    return m.transformPoint(local);
}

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

Tree smallTree()
{
    Tree t{};
    t.a = childOf(0, {100, 0, 0});
    t.b = childOf(t.a, {0, 200, 0});
    t.c = childOf(t.b, {0, 0, 300});
    t.d = childOf(0, {-50, 0, 0});
    return t;
}

TEST_F(PartMovesApi, RefusedMovesChangeNothing)
{
    const Tree t = smallTree();
    struct Case {
        const char *what;
        int part, parent;
    };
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
    Qvi_SetPartsOffset(t.d, dLoc, dRot, dSize);
    Vector3 bLoc{0, 200, 0}, bRot{30, 0, 0}, bSize{1, 3, 1};
    Qvi_SetPartsOffset(t.b, bLoc, bRot, bSize);
    const qv::Vec3 probe{7, -11, 13};
    const qv::Vec3 bBefore = worldPoint(t.b, probe);
    const qv::Vec3 cBefore = worldPoint(t.c, probe);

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

TEST_F(PartMovesApi, MovingUnderTheOwnParentOnlyMakesThePartTheLastChild)
{
    const Tree t = smallTree();
    ASSERT_EQ(Qvi_MoveParts(t.a, 0), 0);
    EXPECT_EQ(children(0), (std::vector<int>{t.d, t.a}));
    Vector3 loc{}, rot{}, size{};
    Qvi_GetPartsOffset(t.a, loc, rot, size);
    expectVec(loc, {100, 0, 0});
}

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
    Qvi_SelectShape(group, 0);

    ASSERT_EQ(Qvi_DivorceModel(part), 0);

    EXPECT_EQ(Qvi_GetPartsModelIndex(part), -1);
    EXPECT_EQ(Qvi_GetShapeNum(group), 0);
    QString name;
    EXPECT_EQ(Qvi_GetModelName(group, name), -1) << "the group is gone";
}

TEST_F(PartMovesApi, DivorceRefusesPartsWithoutAGroup)
{
    const int bare = Qvi_CreateChildParts(0);
    EXPECT_EQ(Qvi_DivorceModel(bare), -1);
    EXPECT_EQ(Qvi_DivorceModel(42), -1);
    EXPECT_EQ(Qvi_DivorceModel(-1), -1);
}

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

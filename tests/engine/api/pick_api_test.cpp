/*
 * Casts rays into a row of three cubes and checks what is hit, in what order and how far away. The
 * fixture builds the row afresh for each test, and a ray from y = -10000 along +Y meets the near,
 * middle and far cube in turn. A pick leaves its list of hits in the engine, and the calls that
 * count or step through hits read that list, so they must follow the pick they belong to. Other
 * tests narrow the pick to a level, leave things out, move a cube or start from a pane's pixel.
 */
#include "api_fixture.h"
#include "ray_pick.h"

class PickApi : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Three cuboids in a row along +Y, 1000 mm cubes at y = 0, 3000, 6000.
        near = addCuboidPart(0, {0, 0, 0});
        middle = addCuboidPart(0, {0, 3000, 0});
        far = addCuboidPart(0, {0, 6000, 0});
    }
    // Part indexes, with -1 standing for no part until the cubes exist.
    int near = -1, middle = -1, far = -1;
};

TEST_F(PickApi, NearestOfOverlappingPartsAndTheDistanceAlongTheUnitRay)
{
    // A direction that is not unit length: the distance is still in mm along the ray.
    const Hit h = select(0, {0, -10000, 0}, {0, 5, 0});
    ASSERT_EQ(h.status, 0);
    EXPECT_EQ(h.part, near);
    EXPECT_EQ(h.model, Qvi_GetPartsModelIndex(near));
    EXPECT_EQ(h.shape, 0);
    EXPECT_GE(h.primitive, 0);
    EXPECT_NEAR(h.distance, 9500, 1e-2);
    EXPECT_EQ(Qvi_SelectNum(), 6) << "each cube is entered and left";
}

TEST_F(PickApi, MissAnswersMinusOneAndZeroDistance)
{
    // The cubes reach 500 to either side of x = 0, so a ray at x = 5000 passes well clear.
    const Hit h = select(0, {5000, -10000, 0}, {0, 1, 0});
    EXPECT_EQ(h.status, -1);
    EXPECT_EQ(h.part, -1);
    EXPECT_LE(h.distance, 0);
    EXPECT_EQ(Qvi_SelectNum(), 0);
    // The far cube ends at y = 6500, so a ray starting at 10000 and going on along +Y has the
    // whole row behind it.
    const Hit behind = select(0, {0, 10000, 0}, {0, 1, 0});
    EXPECT_EQ(behind.status, -1) << "nothing behind the origin counts";
}

TEST_F(PickApi, NextSelectionCyclesThroughTheHitsNearestFirst)
{
    select(0, {0, -10000, 0}, {0, 1, 0});
    std::vector<int> parts;
    for (int i = 0; i < Qvi_SelectNum(); ++i) {
        int p, m, s, prim, r1, r2;
        float d;
        ASSERT_EQ(Qvi_NextSelection(p, m, s, prim, r1, r2, d), 0);
        parts.push_back(p);
    }
    // The pick already stands on the first hit, the entry into the near cube. Stepping starts with
    // the way out of that cube and wraps round to its entry at the end, so near comes first and
    // last.
    EXPECT_EQ(parts, (std::vector<int>{near, middle, middle, far, far, near}));
}

TEST_F(PickApi, LevelLimitsThePickToItsSubtree)
{
    const int group = Qvi_CreateChildParts(0);
    // This cube stands behind the row, so a pick that ignored the level would answer the near
    // cube.
    const int inside = addCuboidPart(group, {0, 8000, 0});
    EXPECT_EQ(select(group, {0, -10000, 0}, {0, 1, 0}).part, inside);
    EXPECT_EQ(select(0, {0, -10000, 0}, {0, 1, 0}).part, near);
}

TEST_F(PickApi, HiddenPartsAndLeftOutPartsAreNotHit)
{
    Qvi_SetPartsDisp(near, 0);
    EXPECT_EQ(select(0, {0, -10000, 0}, {0, 1, 0}).part, middle);
    // The cube must be shown again, or the calls below would skip it for being hidden and not for
    // being left out.
    Qvi_SetPartsDisp(near, 1);

    Vector3 o{0, -10000, 0}, d{0, 1, 0};
    int part, model, shape, prim, r1, r2;
    float dist;
    ASSERT_EQ(Qvi_SelectWithout(near, o, d, 0, part, model, shape, prim, r1, r2, dist), 0);
    EXPECT_EQ(part, middle);
    ASSERT_EQ(Qvi_SelectWithoutShape(Qvi_GetPartsModelIndex(near), 0, o, d, 0, part, model, shape,
                                     prim, r1, r2, dist), 0);
    EXPECT_EQ(part, middle);
}

TEST_F(PickApi, LevelPickLeavingOutAPartOrAShapeKeepsToTheLevel)
{
    // A group beside the row, a level of its own: two parts and a second shape in one of them.
    const int group = Qvi_CreateChildParts(0);
    const int first = addCuboidPart(group, {0, 10000, 0});
    const int second = addCuboidPart(group, {0, 13000, 0});
    const int firstModel = Qvi_GetPartsModelIndex(first);
    const int extra = Qvi_CreateShape(firstModel, 2);
    // The extra shape spans y = 11000 to 12000 in the world, between the first cube and the second
    // at 13000. Leaving out one thing at a time therefore uncovers the next one along the ray.
    Vector3 loc{0, 1500, 0}, rot{}, size{1000, 1000, 1000};
    Qvi_SetShapeOffset(firstModel, extra, loc, rot, size);

    struct Row {
        const char *what;
        int part, model, shape;
        int hitPart, hitShape; ///< -1 -1: nothing
    };
    const Row rows[] = {
        {"nothing left out", -1, -1, -1, first, 0},
        {"the first part and its shapes", first, -1, -1, second, 0},
        {"the first part's first shape", -1, firstModel, 0, first, extra},
        {"both shapes of the first part", first, firstModel, extra, second, 0},
        {"the row outside the level never counts", near, -1, -1, first, 0},
    };
    for (const Row &r : rows) {
        Vector3 o{0, -10000, 0}, d{0, 1, 0};
        // Starting at -2 tells an output that was not written from one set to -1 for no hit.
        int part = -2, model = -2, shape = -2, prim, r1, r2;
        float dist = -1;
        const int status = Qvi_SelectInLevelWithout(group, r.part, r.model, r.shape, o, d, 0, part, model, shape,
                                                    prim, r1, r2, dist);
        EXPECT_EQ(status, r.hitPart >= 0 ? 0 : -1) << r.what;
        EXPECT_EQ(part, r.hitPart) << r.what;
        EXPECT_EQ(shape, r.hitShape) << r.what;
    }
    Vector3 o{0, -10000, 0}, d{0, 1, 0};
    int part, model, shape, prim, r1, r2;
    float dist;
    EXPECT_EQ(Qvi_SelectInLevelWithout(9999, -1, -1, -1, o, d, 0, part, model, shape, prim, r1, r2, dist), -1)
        << "a level that does not exist";
}

TEST_F(PickApi, PickFollowsMovesAndRotationsOfParts)
{
    Vector3 loc{0, 0, 0}, rot{0, 0, 45}, size{1, 1, 1};
    Qvi_SetPartsOffset(near, loc, rot, size);
    // The cube turned 45 degrees: its corner now points at the ray, sqrt(2)/2 m from the centre.
    const Hit h = select(0, {0, -10000, 0}, {0, 1, 0});
    EXPECT_EQ(h.part, near);
    EXPECT_NEAR(h.distance, 10000 - 707.1f, 0.5f);
    loc = {20000, 0, 0};
    Qvi_SetPartsOffset(near, loc, rot, size);
    EXPECT_EQ(select(0, {0, -10000, 0}, {0, 1, 0}).part, middle);
}

TEST_F(PickApi, PaneVirtualPointPicksWhatThePaneShows)
{
    Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
    Qvi_ViewWholeOrthogonal(1);
    // Top pane: a click on the middle cube's place along -Z.
    Vector3 place{0, 3000, 0};
    int x = 0, y = 0;
    // The place is projected to a pixel, and the pixel is then turned back into the start of a
    // ray. Rounding to whole pixels shifts the ray a little, which a cube 1000 mm wide can take.
    ASSERT_EQ(Qvi_GetPosInWindow(2, place, x, y), 0);
    float fx = float(x), fy = float(y);
    Vector3 origin;
    Qvi_GetVirtualCoordinates(2, fx, fy, origin);
    EXPECT_GT(origin.z, 500) << "the ray starts above everything";
    EXPECT_EQ(select(0, origin, {0, 0, -1}).part, middle);
    // Front pane looks along +Y and sees the near cube first.
    ASSERT_EQ(Qvi_GetPosInWindow(0, place, x, y), 0);
    fx = float(x);
    fy = float(y);
    Qvi_GetVirtualCoordinates(0, fx, fy, origin);
    EXPECT_EQ(select(0, origin, {0, 1, 0}).part, near);
}

TEST_F(PickApi, SelectionIsKeptForDrawing)
{
    ASSERT_EQ(Qvi_SelectParts(middle), 0);
    EXPECT_EQ(qv::engine().selection.part, middle);
    ASSERT_EQ(Qvi_SelectShape(Qvi_GetPartsModelIndex(far), 0), 0);
    EXPECT_EQ(qv::engine().selection.part, -1) << "a part and a shape are never both selected";
    // The part goes away while its shape is the selection; clearing the part selection afterwards
    // must still work.
    Qvi_DeleteParts(far);
    Qvi_SelectParts(-1);
    EXPECT_EQ(qv::engine().selection.part, -1);
}

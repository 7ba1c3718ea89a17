// The wall-opening fit: the opening one wall gets around a part as plain
// geometry, and the fit, the collect and the restore of the walls through
// the real engine.

#include "panes/wall_fit.h"

#include "core/start/working_state.h"

#include "engine.h"

#include <gtest/gtest.h>

namespace {

using namespace sora;

// ---------------------------------------------------------------- geometry

/// A wall 3600 long, 120 thick and 2400 high standing on 0 at `angle`.
WallPlacement Wall(float angle = 0) { return {{0, 0, 1200}, angle, {3600, 120, 2400}}; }

struct OpeningRow {
    const char *name;
    float wallAngle;
    Vector3 extent;
    Vector3 centre;
    float rotationZ;
    bool cuts;
    WallOpening opening; // when it cuts
    float turned;
    int axis;
};

class WallOpeningGeometry : public testing::TestWithParam<OpeningRow> {};

TEST_P(WallOpeningGeometry, GivesTheOpeningAndTheTurn)
{
    const OpeningRow &row = GetParam();
    const OpeningFit fit = FitWallOpening(Wall(row.wallAngle), row.extent, row.centre, row.rotationZ);
    EXPECT_NEAR(fit.rotationZ, row.turned, 1e-3f);
    EXPECT_EQ(fit.perspectiveAxis, row.axis);
    ASSERT_EQ(fit.cuts, row.cuts);
    if (!row.cuts)
        return;
    EXPECT_NEAR(fit.opening.width, row.opening.width, 1e-4f);
    EXPECT_NEAR(fit.opening.height, row.opening.height, 1e-4f);
    EXPECT_NEAR(fit.opening.start, row.opening.start, 1e-4f);
    EXPECT_NEAR(fit.opening.sill, row.opening.sill, 1e-4f);
}

const Vector3 kWindow{900, 100, 1200};

INSTANTIATE_TEST_SUITE_P(
    Cases, WallOpeningGeometry,
    testing::Values(
        OpeningRow{"centred", 0, kWindow, {0, 0, 1200}, 0, true, {0.25f, 0.5f, 0.375f, 0.25f}, 0, 1},
        // The window's left edge 50 past the wall's start end: narrowed by the overhang.
        OpeningRow{"overStartEnd", 0, kWindow, {-1400, 0, 1200}, 0, true, {0.25f - 50 / 3600.0f, 0.5f, 0, 0.25f}, 0, 1},
        OpeningRow{"widerThanWall", 0, {4000, 100, 1200}, {0, 0, 1200}, 0, true, {1, 0.5f, 0, 0.25f}, 0, 1},
        // Wholly beyond the wall's end: the wall keeps its opening (no opening over the whole length).
        OpeningRow{"offTheEnd", 0, {10, 5, 1200}, {1815, 0, 1200}, 0, false, {}, 0, 1},
        OpeningRow{"deeperThanWide", 0, {100, 900, 1200}, {0, 0, 1200}, 10, true, {0.25f, 0.5f, 0.375f, 0.25f}, 90, 1},
        OpeningRow{"turned350", 0, kWindow, {0, 0, 1200}, 350, true, {0.25f, 0.5f, 0.375f, 0.25f}, 0, 1},
        OpeningRow{"facingBack", 0, kWindow, {0, 0, 1200}, 170, true, {0.25f, 0.5f, 0.375f, 0.25f}, 180, 1},
        // A wall along y: the opening follows the part along y, from the wall's end at -y.
        OpeningRow{"wallAlongY", 90, kWindow, {0, 500, 1200}, 10, true, {0.25f, 0.5f, 0.375f + 500 / 3600.0f, 0.25f}, 90, 2},
        // A wall turned round: its start end lies at +x.
        OpeningRow{"wallTurnedRound", 180, kWindow, {500, 0, 1200}, 180, true, {0.25f, 0.5f, 0.375f - 500 / 3600.0f, 0.25f}, 180, 1},
        OpeningRow{"aboveTheTop", 0, kWindow, {0, 0, 3000}, 0, false, {}, 0, 1}),
    [](const testing::TestParamInfo<OpeningRow> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- through the engine

struct WallValues {
    int kind = 0;
    float width = 0, height = 0, start = 0, sill = 0;
    int section = 0, inner = 0;
};

WallValues ValuesOf(int group, int shape)
{
    WallValues v;
    Qvi_GetWallParameter(group, shape, v.kind, v.width, v.height, v.start, v.sill, v.section, v.inner);
    return v;
}

/// Below the root: a room whose group holds walls, and in the room a window
/// part (one cuboid of 900 x 100 x 1200 around its origin). Millimetres.
class WallFitTest : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        room = Qvi_CreateChildParts(0);
        walls = Qvi_CreateModel();
        Qvi_AddModel(room, walls);
        window = Qvi_CreateChildParts(room);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(window, model);
        const int cube = Qvi_CreateShape(model, 2);
        Vector3 at{}, none{}, size = kWindow;
        Qvi_SetShapeOffset(model, cube, at, none, size);
        placeWindow({0, 0, 1200});
        state.g_SelectedParts = window;
    }

    /// A wall of the room centred at `centre` (its middle height) at `angle`,
    /// with an opening of its own to be restored.
    int addWall(Vector3 centre, float angle = 0)
    {
        const int shape = Qvi_CreateShape(walls, 9);
        Vector3 rotation{0, 0, angle}, size{3600, 120, 2400};
        Qvi_SetShapeOffset(walls, shape, centre, rotation, size);
        float w = 0.1f, h = 0.2f, s = 0.3f, t = 0.4f;
        Qvi_SetWallParameter(walls, shape, 1, w, h, s, t, 1, 1);
        return shape;
    }

    void placeWindow(Vector3 at, float turn = 0)
    {
        Vector3 rotation{0, 0, turn}, one{1, 1, 1};
        Qvi_SetPartsOffset(window, at, rotation, one);
    }

    bool fit(Vector3 at, Vector3 &rotation)
    {
        Vector3 one{1, 1, 1};
        return fitter.Prt_FitWalls(at, rotation, one);
    }

    static void expectValues(const WallValues &v, const WallValues &expected)
    {
        EXPECT_EQ(v.kind, expected.kind);
        EXPECT_NEAR(v.width, expected.width, 1e-4f);
        EXPECT_NEAR(v.height, expected.height, 1e-4f);
        EXPECT_NEAR(v.start, expected.start, 1e-4f);
        EXPECT_NEAR(v.sill, expected.sill, 1e-4f);
        EXPECT_EQ(v.section, expected.section);
        EXPECT_EQ(v.inner, expected.inner);
    }

    const WallValues before{1, 0.1f, 0.2f, 0.3f, 0.4f, 1, 1};
    WorkingState state;
    WallOpeningFit fitter{state};
    int room = -1, walls = -1, window = -1;
};

TEST_F(WallFitTest, TheWallTakesTheWindowsOpeningAndRestoreGivesAllSevenValuesBack)
{
    const int wall = addWall({0, 0, 1200});
    Vector3 rotation{0, 0, 350};
    fit({0, 0, 1200}, rotation);
    expectValues(ValuesOf(walls, wall), {2, 0.25f, 0.5f, 0.375f, 0.25f, 1, 1});
    EXPECT_FLOAT_EQ(rotation.z, 0) << "turned along the wall the nearer way";
    ASSERT_EQ(fitter.g_WallListCount(), 1);

    fit({0, 0, 1200}, rotation);
    EXPECT_EQ(fitter.g_WallListCount(), 1) << "a wall is listed once, with the values from before its first fit";

    fitter.Prt_RestoreFittedWalls();
    expectValues(ValuesOf(walls, wall), before);
    EXPECT_EQ(fitter.g_WallListCount(), 0);
}

TEST_F(WallFitTest, APartOnTheLineBetweenTwoWallsFitsBoth)
{
    const int left = addWall({-1800, 0, 1200});
    const int right = addWall({1800, 0, 1200});
    Vector3 rotation{};
    fit({0, 0, 1200}, rotation);
    expectValues(ValuesOf(walls, left), {2, 0.125f, 0.5f, 0.875f, 0.25f, 1, 1});
    expectValues(ValuesOf(walls, right), {2, 0.125f, 0.5f, 0, 0.25f, 1, 1});
    EXPECT_EQ(fitter.g_WallListCount(), 2);
}

TEST_F(WallFitTest, AThinPartPastTheWallsEndLeavesTheWallWhole)
{
    // 10 wide, standing 15 past the wall's end, yet still within the wall test's slack.
    const int model = Qvi_GetPartsModelIndex(window);
    Vector3 at{}, none{}, thin{10, 5, 1200};
    Qvi_SetShapeOffset(model, 0, at, none, thin);
    placeWindow({1815, 0, 1200});
    const int wall = addWall({0, 0, 1200});
    Vector3 rotation{};
    fit({1815, 0, 1200}, rotation);
    expectValues(ValuesOf(walls, wall), before);
}

TEST_F(WallFitTest, CollectAndFitLookAtTheWallsOfThePartThatHoldsThePart)
{
    // Floor mode: the level is the whole scene and new objects go elsewhere,
    // yet the window stands among the room's walls.
    const int other = Qvi_CreateChildParts(0);
    state.g_CurrentLevel = 0;
    state.g_AllocateLayer = other;
    state.g_PartsLayerMode = 1;
    const int wall = addWall({0, 0, 1200});

    fitter.Prt_CollectWallsAtPart(window);
    ASSERT_EQ(fitter.g_WallListCount(), 1);
    EXPECT_EQ(fitter.g_WallList()[0].group, walls);
    EXPECT_EQ(fitter.g_WallList()[0].shape, wall);

    Vector3 rotation{};
    fit({0, 0, 1200}, rotation);
    EXPECT_EQ(ValuesOf(walls, wall).kind, 2);
    EXPECT_EQ(fitter.g_WallListCount(), 1);
}

} // namespace

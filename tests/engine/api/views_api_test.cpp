// The perspective fit through the flat interface: it keeps the direction the
// view has (so a preset survives its fit) and brings the whole level into the
// pane; the default oblique direction comes from Qvi_ViewInitialize alone.

#include "api_fixture.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

struct View {
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
};

View currentView()
{
    View v;
    QString name;
    Qvi_GetView(0, 0, v.eye, v.direction, v.angle, v.tilt, v.distance, name);
    return v;
}

void setDirection(Vector3 direction)
{
    View v = currentView();
    QString name;
    Qvi_SetView(0, 0, v.eye, direction, v.angle, v.tilt, v.distance, name);
}

Vector3 unit(Vector3 v)
{
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

struct FitCase {
    const char *name;
    int mode;
    Vector3 direction;
    float factor;
};

std::ostream &operator<<(std::ostream &os, const FitCase &c) { return os << c.name; }

// The view presets' directions, passed as the presets pass them (not
// normalised) and fitted with the presets' mode and factor; the fit-all
// menu's mode 0 and a whole-level fit with mode 1 and factor 1.
const FitCase kFits[] = {
    {"FromAbove", 1, {0, 0.01f, -0.9f}, 0.7f},
    {"Front20", 1, {0, 4.5557f, -1.6581f}, 0.7f},
    {"Left20", 1, {4.5557f, 0, -1.6581f}, 0.7f},
    {"ObliqueRight45", 1, {-2.4241f, 2.424f, -3.4281f}, 0.7f},
    {"Level", 1, {2.424f, 2.4241f, 0}, 0.7f},
    {"WholeLevelFit", 1, {0, 0.01f, -0.9f}, 1.0f},
    {"FitAllMenu", 0, {-4.5557f, 0, -1.6581f}, 1.0f},
};

} // namespace

/// Panes of 400 x 300 pixels; one part holding a cuboid 1000 x 2000 x 500 mm
/// whose centre is away from the origin.
class ViewsApi : public EngineTest, public testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        addCuboidPart(0, centre, {1000, 2000, 500});
    }
    Vector3 centre{3000, -1000, 250};
};

TEST_P(ViewsApi, FitKeepsTheDirectionAndShowsTheWholeLevel)
{
    setDirection(GetParam().direction);
    ASSERT_EQ(Qvi_ViewWholePerspective(GetParam().mode, 0, GetParam().factor), 0);

    const View v = currentView();
    expectVec(v.direction, unit(GetParam().direction));
    const Vector3 target{v.eye.x + v.direction.x * v.distance, v.eye.y + v.direction.y * v.distance,
                         v.eye.z + v.direction.z * v.distance};
    expectVec(target, centre, 1.0f);
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{centre.x + ((i & 1) ? 500.f : -500.f), centre.y + ((i & 2) ? 1000.f : -1000.f),
                       centre.z + ((i & 4) ? 250.f : -250.f)};
        int x = -1, y = -1;
        ASSERT_EQ(Qvi_GetPosInWindow(3, corner, x, y), 0) << "corner " << i << " before the eye";
        EXPECT_TRUE(x >= 0 && x <= 400 && y >= 0 && y <= 300) << "corner " << i << " at " << x << ", " << y;
    }
}

TEST_P(ViewsApi, ASmallerFactorComesCloserButNotCloserThanTheWholeBox)
{
    setDirection(GetParam().direction);
    ASSERT_EQ(Qvi_ViewWholePerspective(GetParam().mode, 0, 1.0f), 0);
    const float whole = currentView().distance;
    ASSERT_EQ(Qvi_ViewWholePerspective(GetParam().mode, 0, 0.85f), 0);
    const float closer = currentView().distance;
    ASSERT_EQ(Qvi_ViewWholePerspective(GetParam().mode, 0, 0.01f), 0);
    const float closest = currentView().distance;
    EXPECT_LT(closer, whole);
    EXPECT_LE(closest, closer);
    EXPECT_GT(closest, 0.3f * whole) << "the box's corners keep the eye back";
}

INSTANTIATE_TEST_SUITE_P(Presets, ViewsApi, testing::ValuesIn(kFits),
                         [](const testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

using ViewInitialise = EngineTest;

TEST_F(ViewInitialise, ThenTheFitShowsTheDefaultObliqueView)
{
    Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
    addCuboidPart(0, {0, 0, 0});
    const Vector3 oblique = unit(currentView().direction); // the view of a new engine

    setDirection({0, 0, -1});
    Qvi_ViewInitialize();
    Qvi_ViewWholePerspective(1, 0, 1.0f);
    expectVec(currentView().direction, oblique);
    EXPECT_LT(oblique.z, 0) << "looking down";
    EXPECT_NE(oblique.x, 0) << "from aside";
    EXPECT_NE(oblique.y, 0);
}

/// A scene too large for float arithmetic, made of values each within what a
/// document may hold (parts scaled 1e9 inside each other): the fits fail and
/// keep the view.
using HugeSceneFit = EngineTest;

TEST_F(HugeSceneFit, KeepsTheCurrentViewCentreAndScale)
{
    Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
    int parent = 0;
    for (float scale : {1e9f, 1e9f, 1e9f, 200.0f}) { // 2e29 in all
        const int part = Qvi_CreateChildParts(parent);
        Vector3 loc{}, rot{}, size{scale, scale, scale};
        ASSERT_EQ(Qvi_SetPartsOffset(part, loc, rot, size), 0);
        parent = part;
    }
    addCuboidPart(parent, {-1e9f, 0, 0}); // corners near -2e38 and 2e38 mm: finite, their span is not
    addCuboidPart(parent, {1e9f, 0, 0});
    const View before = currentView();
    Vector3 centreBefore{}, centreAfter{};
    float scaleBefore = 0, scaleAfter = 0;
    Qvi_GetTheCenter(centreBefore);
    Qvi_GetUnitFactor(scaleBefore);

    EXPECT_NE(Qvi_ViewWholePerspective(1, 0, 1.0f), 0);
    EXPECT_NE(Qvi_ViewWholeOrthogonal(1), 0);

    const View after = currentView();
    expectVec(after.eye, before.eye);
    expectVec(after.direction, before.direction);
    EXPECT_EQ(after.distance, before.distance);
    Qvi_GetTheCenter(centreAfter);
    Qvi_GetUnitFactor(scaleAfter);
    expectVec(centreAfter, centreBefore);
    EXPECT_EQ(scaleAfter, scaleBefore);
}

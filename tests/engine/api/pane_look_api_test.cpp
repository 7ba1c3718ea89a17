// The perspective pane's view range and fog and the colour adjustment: what
// the calls keep, what they refuse, the automatic range they report, and
// that a pane's draw stamp moves when they change what it shows.

#include "api_fixture.h"
#include "non_finite.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using PaneLook = EngineTest;

// One call that must be refused, with the name its test gets. The test takes lookState before and
// after the call, so a setter that stores a value first and then reports the error is caught as
// well. The call is a plain function pointer, so the lambdas in the table cannot capture anything.
struct RefusedLook {
    const char *name;
    int (*call)();
};
std::ostream &operator<<(std::ostream &os, const RefusedLook &r) { return os << r.name; }

class RefusedLookValue : public EngineTest, public testing::WithParamInterface<RefusedLook> {};

/// Every setting as one vector, so that a refusal is seen to change nothing.
std::vector<float> lookState()
{
    // Kind 1 asks for the stored fixed pair, which does not depend on the scene or the view. The
    // two modes are turned into floats to fit the vector; such small whole numbers stay exact, so
    // == is enough. A setting added later has to be added here too, or its refusals go unchecked.
    float density = 0, scale = 0, floor = 0, ambient = 0, diffuse = 0, nearMm = 0, farMm = 0;
    Qvi_GetFogDensity(density);
    Qvi_GetFogExpParam(scale, floor);
    Qvi_GetColorAdjustParam(ambient, diffuse);
    Qvi_GetNearClip(1, nearMm);
    Qvi_GetFarClip(1, farMm);
    return {float(Qvi_GetFogMode()), density, scale, floor, ambient, diffuse,
            float(Qvi_GetClippingMode()), nearMm, farMm};
}

TEST_P(RefusedLookValue, FailsAndChangesNothing)
{
    const std::vector<float> before = lookState();
    EXPECT_EQ(GetParam().call(), -1);
    EXPECT_EQ(lookState(), before);
}

// A setter that takes a reference cannot be given a literal, but the result of an assignment to
// this variable will do. It is global because a lambda without captures can reach only such
// variables.
float g_value = 0; // the distance the clip setters take by reference

// Most values lie just past an end of the allowed range, such as -0.01 and 1.01 for a density
// between 0 and 1. NaN needs its own rows: it compares false with both ends, so a check that only
// asks whether a value is too small or too large would let it in.
INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedLookValue,
    testing::Values(RefusedLook{"FogModeBelow", [] { return Qvi_SetFogMode(-1); }},
                    RefusedLook{"FogModeAbove", [] { return Qvi_SetFogMode(4); }},
                    RefusedLook{"DensityBelow", [] { return Qvi_SetFogDensity(-0.01f); }},
                    RefusedLook{"DensityAbove", [] { return Qvi_SetFogDensity(1.01f); }},
                    RefusedLook{"DensityNaN", [] { return Qvi_SetFogDensity(kNaN); }},
                    RefusedLook{"ExpScaleNegative", [] { return Qvi_SetFogExpParam(-1, 0.05f); }},
                    RefusedLook{"ExpScaleInfinite", [] { return Qvi_SetFogExpParam(kInf, 0.05f); }},
                    RefusedLook{"ExpFloorOne", [] { return Qvi_SetFogExpParam(3.5f, 1); }},
                    RefusedLook{"ExpFloorNegative", [] { return Qvi_SetFogExpParam(3.5f, -0.1f); }},
                    RefusedLook{"ClippingModeTwo", [] { return Qvi_SetClippingMode(2); }},
                    RefusedLook{"NearKindTwo", [] { return Qvi_GetNearClip(2, g_value); }},
                    RefusedLook{"FarKindMinusOne", [] { return Qvi_GetFarClip(-1, g_value); }},
                    RefusedLook{"NearZero", [] { return Qvi_SetFixedNearClip(g_value = 0); }},
                    RefusedLook{"NearNegative", [] { return Qvi_SetFixedNearClip(g_value = -5); }},
                    RefusedLook{"NearNaN", [] { return Qvi_SetFixedNearClip(g_value = kNaN); }},
                    RefusedLook{"FarInfinite", [] { return Qvi_SetFixedFarClip(g_value = kInf); }},
                    RefusedLook{"FarZero", [] { return Qvi_SetFixedFarClip(g_value = 0); }},
                    RefusedLook{"AmbientNegative", [] { return Qvi_SetColorAdjustParam(-0.5f, 1); }},
                    RefusedLook{"DiffuseNaN", [] { return Qvi_SetColorAdjustParam(1, kNaN); }},
                    RefusedLook{"DiffuseHuge", [] { return Qvi_SetColorAdjustParam(1, 1e6f); }}),
    [](const testing::TestParamInfo<RefusedLook> &info) { return std::string(info.param.name); });

TEST_F(PaneLook, SettersKeepWhatGettersGive)
{
    // The two values of each pair differ, so a setter or getter that swaps them is noticed.
    ASSERT_EQ(Qvi_SetFogMode(3), 0);
    ASSERT_EQ(Qvi_SetFogDensity(0.37f), 0);
    ASSERT_EQ(Qvi_SetFogExpParam(2, 0.1f), 0);
    ASSERT_EQ(Qvi_SetColorAdjustParam(0.5f, 1.5f), 0);
    float density = 0, scale = 0, floor = 0, ambient = 0, diffuse = 0;
    Qvi_GetFogDensity(density);
    Qvi_GetFogExpParam(scale, floor);
    Qvi_GetColorAdjustParam(ambient, diffuse);
    EXPECT_EQ(Qvi_GetFogMode(), 3);
    EXPECT_FLOAT_EQ(density, 0.37f);
    EXPECT_FLOAT_EQ(scale, 2);
    EXPECT_FLOAT_EQ(floor, 0.1f);
    EXPECT_FLOAT_EQ(ambient, 0.5f);
    EXPECT_FLOAT_EQ(diffuse, 1.5f);
}

// The fixed pair is stored one value at a time, so either order of the two
// setters reaches the new pair, even one wholly below the old near distance.
TEST_F(PaneLook, FixedPairTakesEitherOrderAndCrossesInTheDisplayUnit)
{
    Qvi_SetUnit(1); // cm
    float nearCm = 500, farCm = 800;
    ASSERT_EQ(Qvi_SetFixedNearClip(nearCm), 0);
    ASSERT_EQ(Qvi_SetFixedFarClip(farCm), 0);
    ASSERT_EQ(Qvi_SetClippingMode(1), 0);
    float far2 = 300, near2 = 100;
    // Fixed mode is on with 5000 to 8000 mm when the far distance becomes 3000 mm. Refusing that
    // would force callers to know which end to move first.
    ASSERT_EQ(Qvi_SetFixedFarClip(far2), 0) << "far first, below the old near";
    ASSERT_EQ(Qvi_SetFixedNearClip(near2), 0);
    EXPECT_EQ(Qvi_GetClippingMode(), 1);

    // Back to millimetres, so the 100 and 300 entered as centimetres must read as 1000 and 3000.
    Qvi_SetUnit(0);
    float gotNear = 0, gotFar = 0;
    Qvi_GetNearClip(1, gotNear);
    Qvi_GetFarClip(1, gotFar);
    EXPECT_FLOAT_EQ(gotNear, 1000);
    EXPECT_FLOAT_EQ(gotFar, 3000);
}

TEST_F(PaneLook, FixedModeNeedsFarBeyondNear)
{
    // The setters accept an equal pair; the check comes when fixed mode is switched on, and a
    // refusal there leaves the automatic mode in force.
    float nearMm = 5000, farMm = 5000;
    ASSERT_EQ(Qvi_SetFixedNearClip(nearMm), 0);
    ASSERT_EQ(Qvi_SetFixedFarClip(farMm), 0);
    EXPECT_EQ(Qvi_SetClippingMode(1), -1) << "near = far is no range";
    EXPECT_EQ(Qvi_GetClippingMode(), 0);
    farMm = 5001;
    Qvi_SetFixedFarClip(farMm);
    EXPECT_EQ(Qvi_SetClippingMode(1), 0);
    EXPECT_EQ(Qvi_GetClippingMode(), 1);
}

// Kind 0 reports the automatic range of the current view over what is
// drawn; the stored near distance is its least near distance.
TEST_F(PaneLook, AutomaticRangeFollowsTheSceneAndTheLeastNear)
{
    float nearMm = 0, farMm = 0;
    Qvi_GetNearClip(0, nearMm);
    Qvi_GetFarClip(0, farMm);
    EXPECT_FLOAT_EQ(farMm, 1.0e6f) << "an empty scene";
    // A 20,000th of the far distance: 1,000,000 / 20,000 = 50, which is above the least of 10.
    EXPECT_FLOAT_EQ(nearMm, 50);

    // A 1000 mm cube at the origin seen from 10 m along -Y: the far distance
    // holds the cube seen from there, twice over.
    const int cube = addCuboidPart(0, {0, 0, 0});
    Vector3 eye{0, -10000, 0}, direction{0, 1, 0};
    float fov = 45, tilt = 0, distance = 10000;
    QString name;
    ASSERT_EQ(Qvi_SetView(0, 0, eye, direction, fov, tilt, distance, name), 0);
    Qvi_GetFarClip(0, farMm);
    Qvi_GetNearClip(0, nearMm);
    // The cube's diagonal is about 1732 and the eye is 10000 away, so far is 2 * 1732 + 2 * 10000,
    // about 23464. A 20,000th of that is only about 1.2, so the near distance is raised to 10.
    EXPECT_NEAR(farMm, 2 * std::sqrt(3.0f) * 1000 + 2 * 10000, 1);
    EXPECT_FLOAT_EQ(nearMm, 10) << "a 20,000th of the far distance, at least 10 mm";

    float least = 2000;
    ASSERT_EQ(Qvi_SetFixedNearClip(least), 0);
    Qvi_GetNearClip(0, nearMm);
    EXPECT_FLOAT_EQ(nearMm, 2000);

    // Starts at 1 so that the expected value must come from the call. The cube is the only part,
    // so hiding it brings back the range of an empty scene.
    float hidden = 1;
    ASSERT_EQ(Qvi_SetPartsDisp(cube, 0), 0);
    Qvi_GetFarClip(0, hidden);
    EXPECT_FLOAT_EQ(hidden, 1.0e6f) << "a hidden part is not in the range";
}

TEST_F(PaneLook, NewDocumentKeepsTheSettings)
{
    Qvi_SetFogMode(2);
    Qvi_SetFogDensity(0.8f);
    float farMm = 9000;
    Qvi_SetFixedFarClip(farMm);
    // Goes through only if 9000 lies beyond the near distance, which is left at its starting
    // value.
    Qvi_SetClippingMode(1);
    Qvi_SetColorAdjustParam(2, 0.5f);
    // Taken after the changes, so a return to the starting settings would show.
    const std::vector<float> before = lookState();
    ASSERT_EQ(Qvi_Initialize(), 0);
    EXPECT_EQ(lookState(), before);
}

quint64 stampOf(int pane)
{
    quint64 stamp = 0;
    Qvi_GetPaneDrawStamp(pane, stamp);
    return stamp;
}

// One change with the panes whose stamp must move. A false flag is a demand too: that pane's stamp
// must stay, or it would be drawn again for nothing.
struct StampCase {
    const char *name;
    int (*change)();
    bool perspectiveMoves, frontMoves;
};
std::ostream &operator<<(std::ostream &os, const StampCase &c) { return os << c.name; }

class LookStamp : public EngineTest, public testing::WithParamInterface<StampCase> {};

TEST_P(LookStamp, MovesForThePanesThatShowTheChange)
{
    const StampCase &c = GetParam();
    // Both stamps are read before the change, since the change may move either of them.
    const quint64 perspective = stampOf(3), front = stampOf(0);
    ASSERT_EQ(c.change(), 0);
    EXPECT_EQ(stampOf(3) != perspective, c.perspectiveMoves);
    EXPECT_EQ(stampOf(0) != front, c.frontMoves);
}

// Fog and view range show only in the perspective pane, while the colour adjustment shows in the
// front pane too. FixedFar must move the stamp although fixed mode is off in that case. Each value
// has to differ from a fresh engine's setting for the change to be a real one.
INSTANTIATE_TEST_SUITE_P(
    Changes, LookStamp,
    testing::Values(StampCase{"FogMode", [] { return Qvi_SetFogMode(1); }, true, false},
                    StampCase{"FogDensity", [] { return Qvi_SetFogDensity(0.9f); }, true, false},
                    StampCase{"FogExpParam", [] { return Qvi_SetFogExpParam(2, 0.2f); }, true, false},
                    StampCase{"FixedFar", [] { return Qvi_SetFixedFarClip(g_value = 20000); }, true, false},
                    StampCase{"ClippingMode", [] { return Qvi_SetClippingMode(1); }, true, false},
                    StampCase{"ColorAdjust", [] { return Qvi_SetColorAdjustParam(0.5f, 1); }, true, true}),
    [](const testing::TestParamInfo<StampCase> &info) { return std::string(info.param.name); });

} // namespace

// The fixed viewpoints: each preset looks its own way and fits the scene
// keeping the angle of view and tilt; the document's view comes
// back exactly without a fit; preset 8 looks level from half the scene's
// height, also on an empty scene.

#include "views_fixture.h"

#include "views/fixed_views.h"

#include <ostream>

using namespace sora;
using namespace sora::test;

namespace {

struct PresetCase {
    const char *name;
    int preset;
    QString text;
    Vector3 direction; ///< as the engine takes it
};

std::ostream &operator<<(std::ostream &os, const PresetCase &c) { return os << c.name; }

class FixedPreset : public ViewsFixture, public testing::WithParamInterface<PresetCase> {};

TEST_P(FixedPreset, LooksItsWayAndFitsTheSceneKeepingTheLens)
{
    const PresetCase &c = GetParam();
    boxPart(0, {0, 0, 0}, {4000, 3000, 2500});
    setView({0, -20000, 1500}, {0, 1, 0}, 45, 5, 4321);
    Mai_FixedViewChange(c.preset, ViewPose{});
    const ViewPose after = currentView();
    expectVec(qv::normalized(after.direction), qv::normalized(c.direction), 1e-4f);
    EXPECT_FLOAT_EQ(after.angle, 45);
    EXPECT_FLOAT_EQ(after.tilt, 5);
    // The fit puts the scene in front of the eye: the eye backs off from the
    // middle of the box against the new direction.
    Vector3 low{}, high{};
    Qvi_GetCurrentBoundary(low, high);
    const Vector3 d = qv::normalized(after.direction);
    const Vector3 toEye{after.eye.x - (low.x + high.x) / 2, after.eye.y - (low.y + high.y) / 2,
                        after.eye.z - (low.z + high.z) / 2};
    EXPECT_LT(toEye.x * d.x + toEye.y * d.y + toEye.z * d.z, -1000);
    EXPECT_EQ(FixedViewText(c.preset), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, FixedPreset,
    testing::Values(PresetCase{"Above", 2, QStringLiteral("真上から"), {0, 0.01f, -0.9f}},
                    PresetCase{"Front20", 3, QStringLiteral("正面から20°"), {0, 4.5557f, -1.6581f}},
                    PresetCase{"Left20", 4, QStringLiteral("左側から20°"), {4.5557f, 0, -1.6581f}},
                    PresetCase{"Right20", 5, QStringLiteral("右側から20°"), {-4.5557f, 0, -1.6581f}},
                    PresetCase{"ObliqueLeft45", 6, QStringLiteral("斜め 左から 45°"), {2.424f, 2.4241f, -3.4281f}},
                    PresetCase{"ObliqueRight45", 7, QStringLiteral("斜め 右から 45°"), {-2.4241f, 2.424f, -3.4281f}},
                    PresetCase{"LevelAtHalfHeight", 8, QString(), {2.424f, 2.4241f, 0}}),
    [](const testing::TestParamInfo<PresetCase> &info) { return std::string(info.param.name); });

using FixedViews = ViewsFixture;

TEST_F(FixedViews, DocumentViewComesBackExactlyWithoutAFit)
{
    boxPart(0, {0, 0, 0}, {4000, 3000, 2500});
    ViewPose document;
    document.eye = {123, -45678, 9000};
    document.direction = {0.3f, 0.9f, -0.1f};
    document.angle = 70;
    document.tilt = 2;
    document.distance = 777;
    document.name = QStringLiteral("保存された名前");
    setView({0, 0, 0}, {1, 0, 0});
    Mai_FixedViewChange(1, document);
    const ViewPose after = currentView();
    // A fit would have moved the far-away eye towards the box.
    expectVec(after.eye, document.eye);
    expectVec(after.direction, qv::normalized(document.direction), 1e-4f);
    EXPECT_FLOAT_EQ(after.angle, 70);
    EXPECT_FLOAT_EQ(after.tilt, 2);
    EXPECT_FLOAT_EQ(after.distance, 777);
    EXPECT_EQ(after.name, QStringLiteral("現在の視点"));
    EXPECT_EQ(FixedViewText(1), QStringLiteral("保存時の視点"));
}

TEST_F(FixedViews, LevelPresetStandsAtHalfTheScenesTop)
{
    // A house standing on the ground, 2.5 m high.
    boxPart(0, {0, 0, 1250}, {4000, 3000, 2500});
    Vector3 top{};
    Qvi_GetPartsBoundary(0, 1, top);
    setView({0, -20000, 9000}, {0, 1, 0});
    Mai_FixedViewChange(8, ViewPose{});
    const ViewPose after = currentView();
    EXPECT_NEAR(after.eye.z, top.z / 2, 1e-2f);
    EXPECT_FLOAT_EQ(after.direction.z, 0);
}

TEST_F(FixedViews, LevelPresetOnAnEmptySceneLooksLevelFromTheGround)
{
    setView({100, -20000, 9000}, {0, 1, -1});
    Mai_FixedViewChange(8, ViewPose{});
    const ViewPose after = currentView();
    EXPECT_FLOAT_EQ(after.eye.z, 0);
    EXPECT_FLOAT_EQ(after.direction.z, 0);
    EXPECT_TRUE(std::isfinite(after.eye.x) && std::isfinite(after.eye.y));
}

TEST_F(FixedViews, UnknownPresetChangesNothing)
{
    setView({1, 2, 3}, {0, 1, 0});
    for (int preset : {0, 9, -1})
        Mai_FixedViewChange(preset, ViewPose{});
    const ViewPose after = currentView();
    expectVec(after.eye, {1, 2, 3});
    expectVec(after.direction, {0, 1, 0});
}

} // namespace

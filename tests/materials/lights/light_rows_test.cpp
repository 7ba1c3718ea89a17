// The working copy of the lights against the real engine: the two lights of
// a new scene, which lights each level lists, growth past the capacity, and
// the auxiliary light's switch.

#include "start_fixture.h"

#include "materials/light_rows.h"

#include "qvi.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sora::Lit_LightRows;

qv::LightRecord lightRecord(int light)
{
    // The name comes back through the third argument and is dropped here; tests that check names
    // read them from the rows or from the index walk.
    qv::LightRecord r;
    QString name;
    Qvi_GetLight(light, r, name);
    return r;
}

int addLight(const QString &name)
{
    const int light = Qvi_CreateLight();
    // Qvi_SetLight takes the whole record together with the name, so the fresh light's own record
    // is read first and written back unchanged; only the name differs afterwards.
    qv::LightRecord r = lightRecord(light);
    QString n = name;
    Qvi_SetLight(light, r, n);
    return light;
}

void expectNear(const qv::Vec3 &v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

class LightRows : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        // The engine starts anew for each test, so the light indices that the tests write as plain
        // numbers count from 0.
        Qvi_Initialize();
        Qvi_SetUnit(0);
    }
};

TEST_F(LightRows, ANewSceneHasTheDefaultAndTheAuxiliaryLightOfTheTable)
{
    // Three lights stand in the scene before the reset, so ending with exactly two shows that the
    // reset replaces the old lights instead of adding to them.
    addLight(QStringLiteral("古い光源"));
    addLight(QStringLiteral("もう一つ"));
    addLight(QStringLiteral("三つ目"));
    sora::Lit_ResetDefaultLights();

    QString name;
    // The top call starts the walk and each next call continues it, so these calls must stay in
    // this order; -1 marks the end.
    EXPECT_EQ(Qvi_GetTopLightIndex(name), 0);
    EXPECT_EQ(name, QStringLiteral("デフォルト光源"));
    EXPECT_EQ(Qvi_GetNextLightIndex(name), 1);
    EXPECT_EQ(name, QStringLiteral("補助光源"));
    EXPECT_EQ(Qvi_GetNextLightIndex(name), -1) << "exactly two lights";

    const qv::LightRecord d = lightRecord(0);
    EXPECT_FLOAT_EQ(d.colour.r, 0.431f);
    EXPECT_FLOAT_EQ(d.secondColour.b, 0.431f);
    EXPECT_FLOAT_EQ(d.ambient, 0.9f);
    EXPECT_FLOAT_EQ(d.elevation, 45);
    EXPECT_FLOAT_EQ(d.direction, 26);
    EXPECT_FLOAT_EQ(d.spotAngle, 30);
    EXPECT_EQ(d.type, 0);
    // The default light stands at the unit vector of its own angles.
    const float c45 = std::cos(float(M_PI) / 4);
    // At 45 degrees sine and cosine are equal, so c45 serves for both the height and the
    // horizontal length: about (0.6355, 0.3100, 0.7071).
    expectNear(d.position, c45 * std::cos(26 * float(M_PI) / 180), c45 * std::sin(26 * float(M_PI) / 180), c45);

    const qv::LightRecord a = lightRecord(1);
    EXPECT_FLOAT_EQ(a.colour.g, 0.235f);
    EXPECT_FLOAT_EQ(a.ambient, 0.1f);
    EXPECT_FLOAT_EQ(a.direction, -125);
    // The same rule with direction -125: x is 0.70711 * -0.57358 = -0.40558 and y is 0.70711 *
    // -0.81915 = -0.57923.
    expectNear(a.position, -0.40558f, -0.579228f, 0.707107f);
    expectNear(a.reference, 1, 0, 0);
}

TEST_F(LightRows, ANewLightHasTheNewLightRecordAndItsRowTakesTheEnginesSwitch)
{
    sora::Lit_ResetDefaultLights();
    Lit_LightRows rows;
    // Filling first gives rows 0 and 1 to the two default lights, which is why the created light
    // is expected in row 2.
    rows.Lit_FillLightList(0);
    const int light = rows.Lit_CreateLight(QStringLiteral("卓上"));
    ASSERT_GE(light, 0);
    EXPECT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.currentRow(), 2);
    EXPECT_EQ(rows.current().name, QStringLiteral("卓上"));
    EXPECT_EQ(rows.current().switchOn, Qvi_GetLightSwitch(light));
    const qv::LightRecord r = lightRecord(light);
    EXPECT_FLOAT_EQ(r.colour.r, 0.8f);
    EXPECT_FLOAT_EQ(r.ambient, 0.8f);
    expectNear(r.position, 0.5f, 0.5f, 0.7071068f);
    // A new row's backup starts out equal to the row itself.
    EXPECT_EQ(rows.backup(2), rows.row(2));
}

// Level 0 lists every light. Level 5 lists the first light, and the second only if it bears the
// auxiliary name.
struct LevelCase {
    const char *name;
    int level;
    const char *secondName;
    int listed;
};

class LightRowsAtLevel : public LightRows, public testing::WithParamInterface<LevelCase> {};

TEST_P(LightRowsAtLevel, ListsTheLightsOfTheLevel)
{
    const LevelCase &c = GetParam();
    addLight(QStringLiteral("主"));
    addLight(QString::fromUtf8(c.secondName));
    // This third light tells the levels apart: it is listed at level 0 and left out at level 5.
    addLight(QStringLiteral("三つ目"));
    Lit_LightRows rows;
    rows.Lit_FillLightList(c.level);
    ASSERT_EQ(rows.count(), c.listed);
    for (int i = 0; i < rows.count(); ++i)
        EXPECT_EQ(rows.row(i).light, i);
    EXPECT_EQ(rows.currentRow(), 0);
    EXPECT_EQ(rows.row(0).name, QStringLiteral("主"));
    // Row 1 is asked about even when only one row is listed, and must then answer false.
    EXPECT_EQ(rows.fixedRow(1), QString::fromUtf8(c.secondName) == QStringLiteral("補助光源"));
}

// The name with a trailing x shows that the whole name has to match, not just its beginning.
INSTANTIATE_TEST_SUITE_P(, LightRowsAtLevel,
                         testing::Values(LevelCase{"RootListsEveryLight", 0, "補助光源", 3},
                                         LevelCase{"RootWithAnotherSecondLight", 0, "窓", 3},
                                         LevelCase{"PartListsTheAuxiliaryLight", 5, "補助光源", 2},
                                         LevelCase{"PartLeavesOutAnotherSecondLight", 5, "補助光源x", 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LightRows, AnEmptySceneGetsTwoLightsBeforeListing)
{
    // Neither a light nor a reset comes before this, so both rows stem from lights that the fill
    // itself creates.
    Lit_LightRows rows;
    rows.Lit_FillLightList(0);
    EXPECT_EQ(rows.count(), 2);
}

TEST_F(LightRows, AppendingPastTheCapacityGrowsTheArraysAndKeepsEveryRow)
{
    sora::Lit_ResetDefaultLights();
    Lit_LightRows rows;
    rows.Lit_FillLightList(7); // a part level: room for three rows
    ASSERT_EQ(rows.capacity(), 2);
    // The light index alternates between 0 and 1 while the name is unique, so a row lost or moved
    // by growing shows in its name.
    for (int i = 0; i < 12; ++i)
        rows.Lit_AppendLightRow(i % 2, QStringLiteral("行%1").arg(i));
    EXPECT_EQ(rows.count(), 14);
    // The capacity is the highest usable index, not a count: 14 rows need index 13. From 2 in
    // steps of ten that takes two steps, 12 and then 22.
    EXPECT_GE(rows.capacity(), 13);
    EXPECT_EQ((rows.capacity() - 2) % Lit_LightRows::kCapacityStep, 0) << "grows in steps of ten";
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(rows.row(i + 2).name, QStringLiteral("行%1").arg(i));
        EXPECT_EQ(rows.backup(i + 2), rows.row(i + 2));
    }
    EXPECT_EQ(rows.row(0).name, QStringLiteral("デフォルト光源"));
}

struct AuxCase {
    const char *name;
    int lights;
    const char *secondName;
    int on;
    int secondSwitchAfter; ///< -1: no second light
};

class AuxSwitch : public LightRows, public testing::WithParamInterface<AuxCase> {};

TEST_P(AuxSwitch, SwitchesOnlyASecondLightNamedAuxiliary)
{
    const AuxCase &c = GetParam();
    for (int i = 0; i < c.lights; ++i)
        addLight(i == 1 ? QString::fromUtf8(c.secondName) : QStringLiteral("光源"));
    // The second light starts in the state opposite to the request, so a switch that does nothing
    // cannot pass for one that works, and a light of another name must keep this state.
    if (c.lights > 1)
        c.on ? Qvi_OffLight(1) : Qvi_OnLight(1);
    const int firstBefore = Qvi_GetLightSwitch(0);
    // A current light is set beforehand, so the -1 expected below is the doing of
    // Lit_SwitchAuxLight.
    Qvi_SetCurrentLight(0);
    sora::Lit_SwitchAuxLight(c.on);
    EXPECT_EQ(Qvi_GetCurrentLight(), -1);
    EXPECT_EQ(Qvi_GetLightSwitch(0), firstBefore);
    if (c.secondSwitchAfter >= 0) {
        EXPECT_EQ(Qvi_GetLightSwitch(1), c.secondSwitchAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(, AuxSwitch,
                         testing::Values(AuxCase{"AuxiliaryOff", 2, "補助光源", 0, 0},
                                         AuxCase{"AuxiliaryOn", 2, "補助光源", 1, 1},
                                         AuxCase{"OtherNameStaysOff", 2, "窓", 1, 0},
                                         AuxCase{"OtherNameStaysOn", 2, "窓", 0, 1},
                                         AuxCase{"SingleLight", 1, "", 0, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

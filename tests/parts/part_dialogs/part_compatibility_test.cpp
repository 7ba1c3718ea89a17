// The compatibility record as the program reads it from a part and writes it
// back: present halves, the own-colour preset, and no part at all.

#include "parts/part_compatibility.h"

#include "engine.h"

#include <gtest/gtest.h>

namespace sora {
namespace {

// Takes a part's compatibility data through the program's record and back, then checks the result
// with the engine's own getters. The record has two independent halves, parameters and light, each
// with a flag for being present. In these tests the getters return 0 when the part has the data
// and 1 when it has none.
class PartCompatibilityTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine is shared by all tests in the process, so parts and data from an earlier one
        // must be cleared first.
        qv::engine().reset();
        part = Qvi_CreateChildParts(0);
        light.colour = -1;
        light.values = {};
        light.values[24] = 99;
        light.texts = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    }
    int part = -1;
    qv::CompatLight light;
};

TEST_F(PartCompatibilityTest, TheOwnLightColourIsHeldAsFifteenAndWrittenBackAsMinusOne)
{
    Qvi_SetIDLight(part, light);
    PelnorParamRecord record;
    Prt_GetPelnorParams(part, record);
    EXPECT_TRUE(record.lightPresent);
    EXPECT_FALSE(record.parametersPresent);
    EXPECT_EQ(record.light.colour, kOwnLightColourPreset);

    // Removes the original, so the light read back can only come from the record.
    Qvi_ClearIDLight(part);
    Prt_SetPelnorParams(part, record);
    qv::CompatLight got;
    ASSERT_EQ(Qvi_GetIDLight(part, got), 0);
    EXPECT_TRUE(got == light);
}

TEST_F(PartCompatibilityTest, AbsentHalvesAreClearedOnTheWayBack)
{
    PelnorParamRecord none;
    // Read while the part has neither half, which gives a record with both marked absent. The data
    // set afterwards must then be removed by writing that record.
    Prt_GetPelnorParams(part, none);
    Qvi_SetIDParam2(part, {1, 2, 3, 4, 5, 6});
    Qvi_SetIDLight(part, light);

    Prt_SetPelnorParams(part, none);
    qv::CompatParams params{};
    qv::CompatLight got;
    EXPECT_EQ(Qvi_GetIDParam2(part, params), 1);
    EXPECT_EQ(Qvi_GetIDLight(part, got), 1);
}

TEST_F(PartCompatibilityTest, WithoutAPartNothingIsReadOrWritten)
{
    PelnorParamRecord record;
    record.parametersPresent = true;
    record.parameters = {7, 7, 7, 7, 7, 7};
    // The copy shows that a read without a part leaves the caller's record untouched and does not
    // blank it.
    const PelnorParamRecord kept = record;
    Prt_GetPelnorParams(-1, record);
    EXPECT_EQ(record, kept);
    Prt_SetPelnorParams(-1, record);
    qv::CompatParams params{};
    EXPECT_EQ(Qvi_GetIDParam2(part, params), 1);
    // The root is checked too, so that -1 is not quietly taken as part 0.
    EXPECT_EQ(Qvi_GetIDParam2(0, params), 1);
}

} // namespace
} // namespace sora

// The room wizard's own files: its parameters read back as they were written
// (a re-edit starts from the old values), refused when they are not its own
// or out of range, and its script read by the engine at every extreme of the
// accepted sizes.

#include "wizards_fixture.h"

#include "io/script_reader.h"
#include "room_plan.h"

using roomwizard::RoomPlan;

namespace {

TEST(RoomPlan, TheParametersReadBackAsWritten)
{
    const RoomPlan plan{4200, 3000, 2500, 150, false};
    EXPECT_EQ(roomwizard::ReadParamText(roomwizard::ParamText(plan)), plan);
    const char *refused[] = {"", "roomwizard 2\nwidth 3000\n", "roomwizard 1\nwidth 10\n", "roomwizard 1\nwidth x\n",
                             "roomwizard 1\ncolour 3\n", "roomwizard 1\ndoor 2\n", "qrs 1\n"};
    for (const char *text : refused)
        EXPECT_FALSE(roomwizard::ReadParamText(QString::fromUtf8(text))) << text;
    EXPECT_EQ(roomwizard::ReadParamText(S("roomwizard 1\ndepth 5000\n"))->depth, 5000) << "the others keep their defaults";
}

TEST(RoomPlan, TheEngineReadsTheRoomAtEveryExtreme)
{
    using namespace roomwizard;
    const RoomPlan plans[] = {{kMinSide, kMinSide, kMinHeight, kMaxThickness, true},
                              {kMaxSide, kMinSide, kMaxHeight, kMinThickness, true},
                              {3600, 2700, 2400, 120, false}};
    for (const RoomPlan &plan : plans) {
        ASSERT_EQ(CheckPlan(plan), QString());
        QString error;
        const std::optional<qv::LoadedScript> script = qv::readScript(ScriptText(plan).toUtf8(), QString(), &error);
        ASSERT_TRUE(script) << error.toStdString();
        ASSERT_TRUE(script->house);
        EXPECT_EQ(script->house->wallThickness, plan.wallThickness);
        EXPECT_EQ(script->house->wallHeight, plan.height);
    }
    EXPECT_FALSE(CheckPlan({kMinSide - 1, 3000, 2400, 120, true}).isEmpty());
    EXPECT_FALSE(CheckPlan({3000, 3000, 2400, kMaxThickness + 1, true}).isEmpty());
}

} // namespace

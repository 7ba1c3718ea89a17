/*
 * Checks that the engine's time comes from a clock function that can be replaced, and that with an
 * empty function installed the reading is never negative and does not decrease.
 */
#include "qvi.h"

#include <gtest/gtest.h>

namespace {

class TimeApiTest : public testing::Test {
protected:
    // Drops the installed lambda, which refers to a local variable of the test that has just
    // ended.
    void TearDown() override { qv::setClock({}); }
};

TEST_F(TimeApiTest, AnInstalledClockIsWhatTheEngineAnswers)
{
    double t = 12.5;
    qv::setClock([&] { return t; });
    double read = -1;
    EXPECT_EQ(Qvi_GetCurrentTime(read), 0);
    EXPECT_DOUBLE_EQ(read, 12.5);
    t = 13.25;
    EXPECT_EQ(Qvi_SetCurrentTime(), 0);
    Qvi_GetCurrentTime(read);
    EXPECT_DOUBLE_EQ(read, 13.25);
}

TEST_F(TimeApiTest, TheSteadyClockNeverGoesBack)
{
    qv::setClock({});
    double first = 0, second = 0;
    Qvi_GetCurrentTime(first);
    Qvi_GetCurrentTime(second);
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second, first);
}

} // namespace

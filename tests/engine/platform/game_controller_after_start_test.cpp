// What waits for the game controllers (the start's reading of their
// settings) runs on the program's thread once SDL has started: not before
// the start is asked for, from the event loop when SDL starts beside the
// program, at once after. A program of its own, since SDL starts once per
// process.

#include "platform/game_controller.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(GameControllerAfterStart, WaitingCallsRunOnTheProgramsThreadOnceSdlHasStarted)
{
    int argc = 1;
    char name[] = "game_controller_after_start_test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    int ran = 0;
    bool onProgramThread = false;
    qv::afterGameControllersStarted([&] {
        ++ran;
        onProgramThread = QThread::currentThread() == app.thread();
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0) << "nothing runs before SDL is started";

    qv::startGameControllers();
    EXPECT_EQ(ran, 0) << "SDL starts beside the program: the call waits for the event loop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran == 1; })) << "the call runs once SDL has started";
    EXPECT_TRUE(onProgramThread);
    EXPECT_EQ(qv::gameControllerCount(), 0) << "no pad is plugged in on a test machine";

    qv::afterGameControllersStarted([&] { ++ran; });
    EXPECT_EQ(ran, 2) << "after the start: at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 2) << "and once only";
}

} // namespace

// The start of the running program leaves the game controllers for after its
// window: SDL (and the libraries it needs) is not loaded while the program
// starts, and starts beside the program when app/main asks, once the window
// is up. A program of its own that does not link SDL, as the main program
// does not, so that nothing else has loaded it.

#include "running_session.h"

#include "library_loaded.h"
#include "platform/game_controller.h"

#include <QTest>

namespace {

using sora::test::libraryLoaded;

class StartGameControllersSession : public RunningSession {};

TEST_F(StartGameControllersSession, StartDoesNotWaitForSdl)
{
    ASSERT_FALSE(libraryLoaded("libSDL2-2.0.so.0"));
    ASSERT_TRUE(start());
    EXPECT_FALSE(libraryLoaded("libSDL2-2.0.so.0")) << "the start's joystick reading loaded SDL";

    qv::startGameControllers();
    EXPECT_TRUE(QTest::qWaitFor([] { return libraryLoaded("libSDL2-2.0.so.0"); }, 60000));
    bool answered = false;
    Qvi_AfterJoystickStarted([&answered] { answered = true; });
    EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, 60000))
        << "what waits for the controllers runs once SDL has started";
    EXPECT_EQ(Qvi_GetJoystickNum(), 0) << "no pad is plugged in on a test machine";
}

} // namespace

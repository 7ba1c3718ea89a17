// SDL is loaded when SDL starts, not with the program: a program of its own
// that does not link SDL, as the main program does not.

#include "library_loaded.h"
#include "platform/game_controller.h"

#include <gtest/gtest.h>

namespace {

bool sdlLoaded() { return sora::test::libraryLoaded("libSDL2-2.0.so.0"); }

TEST(GameControllerLoading, SdlIsLoadedWhenItStartsBesideTheProgram)
{
    EXPECT_FALSE(sdlLoaded()) << "the program must not load SDL before its window";
    qv::startGameControllers();
    EXPECT_EQ(qv::gameControllerCount(), 0) << "no pad is plugged in on a test machine";
    EXPECT_TRUE(sdlLoaded());
    qv::ControllerState state;
    EXPECT_FALSE(qv::readGameController(state));
}

} // namespace

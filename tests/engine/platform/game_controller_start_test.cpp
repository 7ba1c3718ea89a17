// SDL started beside the program (as the program does at start): the first
// call waits for it, and pads are read from the program's own thread after.
// A program of its own, since SDL starts once per process.

#include "platform/game_controller.h"
#include "engine/platform/virtual_pad.h"

#include <gtest/gtest.h>

namespace {

TEST(GameControllerStart, PadsAreReadOnceSdlHasStartedBesideTheProgram)
{
    qv::startGameControllers();
    qv::startGameControllers(); // a second call does nothing
    EXPECT_EQ(qv::gameControllerCount(), 0) << "no pad is plugged in on a test machine";
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    EXPECT_EQ(qv::gameControllerCount(), 1);
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    qv::ControllerState state;
    ASSERT_TRUE(qv::readGameController(state));
    EXPECT_EQ(state.faceButton, 2);
    qv::startGameControllers(); // after the start: nothing
    EXPECT_EQ(qv::gameControllerCount(), 1);
}

} // namespace

// The walk session's share for the on-screen joystick and the game controller: its objects and the hooks they answer.

#include "walk_session.h"

namespace sora {

void WalkSession::connectJoystick() {}

} // namespace sora

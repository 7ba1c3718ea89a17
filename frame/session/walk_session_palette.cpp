// The walk session's share for the walk palette's widgets and sliders: its objects and the hooks they answer.

#include "walk_session.h"

namespace sora {

void WalkSession::connectPalette() {}

} // namespace sora

// The walk session's share for the camera aims and click-to-walk: its objects and the hooks they answer.

#include "walk_session.h"

namespace sora {

void WalkSession::connectAims() {}

} // namespace sora

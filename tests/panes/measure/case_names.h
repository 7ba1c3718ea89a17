#pragma once
// What the measuring and the viewpoint-marker tests share.

namespace sora {

/// Names each case of a parameterised suite after the case's own name.
inline const auto byName = [](const auto &info) { return info.param.name; };

} // namespace sora

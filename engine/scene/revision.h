#pragma once

#include <cstdint>

namespace qv {

/// A number never handed out before in this process: caches key on it.
std::uint64_t nextRevision();

} // namespace qv

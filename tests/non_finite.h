#pragma once
// Numbers that are not finite, for the cases where a call or a reader must
// refuse them.

#include <limits>

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();

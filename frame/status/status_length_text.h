#pragma once
// The texts of the status bar's two length panels: a number followed by the
// name of the display unit ("910mm", "0.5m", "1尺").

#include "core/basics/display_units.h"

#include <QString>

namespace sora {

/// `value` in general number format (up to seven significant digits, the
/// precision of a float; no trailing zeros, no digit grouping), immediately
/// followed by DisplayUnitName(`unitCode`): 910 in unit 0 reads "910mm".
QString StatusLengthText(float value, int unitCode);

} // namespace sora

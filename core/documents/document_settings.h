#pragma once
// The stored values the document commands read and write, declared once each
// with their names as stored.

#include "core/settings/setting_decl.h"

namespace sora::docs {

/// "Environment" / "DxfUnit": the unit last chosen in the DXF open dialog
/// (0 mm, 1 cm, 2 m, 3 inch); written with 1 when missing.
inline constexpr IntSetting DxfUnit{"Environment", "DxfUnit", 1, 0, 3, OutOfRange::UseDefault};

/// "ExchangeInfo" / "LatestFileName": the path of the document saved last
/// under a name; co-operating programs read it.
inline constexpr TextSetting LatestFileName{"ExchangeInfo", "LatestFileName", ""};

} // namespace sora::docs

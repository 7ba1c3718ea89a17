#pragma once
// The section editor's choices kept under "Environment", declared once each
// with their names as stored and their defaults: read when the editor opens
// (a missing value is written with its default first), written back by its
// OK. A switch counts as on only when it is exactly 1.

#include "core/settings/environment_settings.h"
#include "core/settings/setting_decl.h"

namespace sora::env {

/// 1 an arc is given by its centre point ("中心点で指定"), else by its radius.
inline constexpr IntSetting ShpOperationCenter{Key, "ShpOperationCenter", 1};
/// 1 "反時計周り" is checked, else "時計周り".
inline constexpr IntSetting ShpClockwise{Key, "ShpClockwise", 1};
/// 1 a click on a segment adds a point (add mode), else select mode.
inline constexpr IntSetting ShpMouseAddPoint{Key, "ShpMouseAddPoint", 1};
/// 1 moved points snap to the grid.
inline constexpr IntSetting ShpSnapGrid{Key, "ShpSnapGrid", 1};
/// The arc radius box's text, kept as typed.
inline constexpr TextSetting ShpRadius{Key, "ShpRadius", "0.5"};
/// 1 the arrangements divide equally ("等間隔に分割").
inline constexpr IntSetting ShpSeparate{Key, "ShpSeparate", 1};
/// The division count box's text, kept as typed.
inline constexpr TextSetting ShpSeparateCount{Key, "ShpSeparateCount", "5"};

} // namespace sora::env

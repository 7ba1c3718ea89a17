#pragma once
// The palettes' choices kept in "Palette" from one run to the next, declared
// once each with their names as stored and the defaults the palette start-up
// reads them with. The quit writes them back.

#include "core/settings/setting_decl.h"

#include <array>

namespace sora::pal {

inline constexpr const char *Key = "Palette";

/// The palette kind on show at the end of the last run.
inline constexpr IntSetting DefaultPaletteType{Key, "DefaultPaletteType", 1};
/// The tab each of the colour, texture and parts palettes stood on (read, not used).
inline constexpr IntSetting DefaultPalettePos1{Key, "DefaultPalettePos1", 0};
inline constexpr IntSetting DefaultPalettePos2{Key, "DefaultPalettePos2", 0};
inline constexpr IntSetting DefaultPalettePos3{Key, "DefaultPalettePos3", 0};
/// The colour palette's object choice (the entry of CmbColObject).
inline constexpr IntSetting DefaultPaletteColCfg0{Key, "DefaultPaletteColCfg0", 2};
/// The parts palette's configuration value.
inline constexpr IntSetting DefaultPaletteMdlCfg0{Key, "DefaultPaletteMdlCfg0", 0};
/// The parts palette's DXF import choices: the three entity switches and the unit.
inline constexpr IntSetting DefaultDXFFace{Key, "DefaultDXFFace", 1};
inline constexpr IntSetting DefaultDXFPoly{Key, "DefaultDXFPoly", 1};
inline constexpr IntSetting DefaultDXFMesh{Key, "DefaultDXFMesh", 1};
inline constexpr IntSetting DefaultDXFUnit{Key, "DefaultDXFUnit", 1};

/// The texture palette's drop settings every run starts with (they are
/// written at quit but never read back): object 2 (shape), direction 0 (Z),
/// method 3 (box), size 2 (automatic).
inline constexpr std::array<int, 4> StartTextureConfig{2, 0, 3, 2};

} // namespace sora::pal

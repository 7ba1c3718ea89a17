#pragma once
// The settings new shapes take their third dimension from: the height rule
// of shapes dragged in an orthographic pane, the fixed default height, the
// wall height and thickness, the floor / ceiling slab thickness and the two
// switches that let walls and slabs skip the height step in the perspective
// pane. They are stored in metres under the key "Environment" and held in
// the display unit.

#include "core/settings/setting_decl.h"

#include <array>

namespace sora {

/// The stored values, declared once.
namespace creation_settings {
inline constexpr const char *Key = "Environment";
/// 1 shapes are dragged in a pane. Written when missing and by the dialog's
/// OK; the program always works with 1, whatever is stored.
inline constexpr IntSetting ModelCreateMethod{Key, "ModelCreateMethod", 1};
/// The default-height rule 0..4 (see CreationSettings). Any other stored
/// number reads as 4, the mean of the base's sides: the rule a first start
/// writes, and one that always gives a height in proportion to the base.
inline constexpr IntSetting ModelDefaultHeightSW{Key, "ModelDefaultHeightSW", 4, 0, 4, OutOfRange::UseDefault};
/// Lengths in metres, kept as text. A stored length outside what the dialog
/// accepts (a tenth of a millimetre up to 100 m for heights, 1 m for
/// thicknesses) reads as its default.
inline constexpr NumberTextSetting ModelDefaultHeight{Key, "ModelDefaultHeight", "1.0", 0.0001, 100};
inline constexpr NumberTextSetting WallDefaultHeight{Key, "WallDefaultHeight", "2.7", 0.0001, 100};
inline constexpr NumberTextSetting WallDefaultThickness{Key, "WallDefaultThickness", "0.1", 0.0001, 1};
/// 1: in the perspective pane a wall (0) or slab (1) takes its default height
/// and skips the height step. A stored number other than 0 or 1 reads as 1.
inline constexpr IntSetting UseDefaultOnPerse0{Key, "UseDefaultOnPerse0", 1, 0, 1, OutOfRange::UseDefault};
inline constexpr IntSetting UseDefaultOnPerse1{Key, "UseDefaultOnPerse1", 1, 0, 1, OutOfRange::UseDefault};
inline constexpr NumberTextSetting FloorDefaultHeight{Key, "FloorDefaultHeight", "0.1", 0.0001, 1};
} // namespace creation_settings

/// Height rules of a shape dragged in an orthographic pane (the dialog's
/// DefaultHeightOption): its height is ...
enum ModelDefaultHeightRule : int {
    HeightFixed = 0,             ///< g_ModelDefaultHeight
    HeightOfWalls = 1,           ///< g_WallDefaultHeight
    HeightLongerSide = 2,        ///< the longer side of the dragged base
    HeightShorterSide = 3,       ///< the shorter side
    HeightMeanOfSides = 4,       ///< the mean of the two sides
};

/// The creation settings in memory; lengths in the display unit.
struct CreationSettings {
    int g_ModelCreateMethod = 1;
    int g_ModelDefaultHeightRule = HeightMeanOfSides;
    float g_ModelDefaultHeight = 1000;
    float g_WallDefaultHeight = 2700;
    float g_WallDefaultThickness = 100;
    float g_FloorDefaultHeight = 100;
    /// Element 0 walls, 1 floor / ceiling slabs.
    std::array<int, 2> g_UseDefaultOnPerse{1, 1};

    friend bool operator==(const CreationSettings &, const CreationSettings &) = default;
};

/// Mdl_LoadCreateSettings: the stored values with the lengths in the display
/// unit `unitCode`. A missing value is written with its default first; a
/// missing or empty length too. g_ModelCreateMethod is 1.
CreationSettings Mdl_LoadCreateSettings(int unitCode);
/// The same in the engine's current display unit (Qvi_GetUnit).
CreationSettings Mdl_LoadCreateSettings();

/// Mdl_SaveCreateSettings: writes every value, the lengths converted from the
/// display unit `unitCode` to metres and written as text in the C locale
/// with the fewest digits that read back as the same number ("2.7").
void Mdl_SaveCreateSettings(const CreationSettings &settings, int unitCode);
/// The same in the engine's current display unit.
void Mdl_SaveCreateSettings(const CreationSettings &settings);

} // namespace sora

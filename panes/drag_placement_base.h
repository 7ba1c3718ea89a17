#pragma once
// The placement base as the settings keep it (Mdl_LoadAllocateBase,
// Mdl_SaveAllocateBase) and its marker in the orthographic panes
// (Prt_DrawDragMarker): two small red triangles on the pane's bottom and
// left edges that point at the base planes and show on which side of them
// new objects are put.

#include "core/settings/setting_decl.h"
#include "panes/drop_placement.h" // PlacementBase

#include <QLineF>

#include <vector>

class QPainter;

namespace sora {

/// The stored values of the placement base under the key Environment.
namespace placement_settings {
inline constexpr const char *Key = "Environment";
/// 0 put on the base plane, 1 attach to other objects.
inline constexpr IntSetting AllocateType{Key, "AllocateType", 1, 0, 1, OutOfRange::UseDefault};
/// The base planes: the Y-Z plane at this X, the X-Z plane at this Y, the
/// X-Y plane at this Z; display-unit lengths kept as text.
inline constexpr NumberTextSetting BasePlaneX{Key, "BasePlaneX", "0.0", -1e10, 1e10};
inline constexpr NumberTextSetting BasePlaneY{Key, "BasePlaneY", "0.0", -1e10, 1e10};
inline constexpr NumberTextSetting BasePlaneZ{Key, "BasePlaneZ", "0.0", -1e10, 1e10};
/// The side of each base plane, kept as text: "1" right / behind / above,
/// "-1" left / in front / below; a negative number counts as -1, any other as 1.
inline constexpr NumberTextSetting BaseDir0{Key, "BaseDir0", "1", -1e10, 1e10};
inline constexpr NumberTextSetting BaseDir1{Key, "BaseDir1", "-1", -1e10, 1e10};
inline constexpr NumberTextSetting BaseDir2{Key, "BaseDir2", "1", -1e10, 1e10};
} // namespace placement_settings

/// Mdl_LoadAllocateBase: the placement base from the settings; each missing
/// value is written with its default first.
PlacementBase Mdl_LoadAllocateBase();

/// Mdl_SaveAllocateBase: writes the rule as a number and the base values and
/// signs as texts ("1" or "-1" for the signs).
void Mdl_SaveAllocateBase(const PlacementBase &base);

/// The signs of the base planes seen in orthographic pane 0..2: the side of
/// the plane across the pane's horizontal axis and across its vertical one
/// (front: x and z, side: y and z, top: x and y), each +1 or -1.
struct MarkerSigns {
    int horizontal = 1;
    int vertical = 1;
};
MarkerSigns PlacementMarkerSigns(int pane, const PlacementBase &base);

/// The lines of the marker in pane pixels, for the base point's window
/// position (px, py) and the pane's height: a triangle on the bottom edge
/// at px while -2000 < px < 2000, one on the left edge at py while
/// -2000 < py < 2000. Each triangle is three lines, its upright or level
/// edge on the pane's edge and its point towards the side the signs give.
std::vector<QLineF> PlacementMarkerLines(int px, int py, int paneHeight, MarkerSigns signs);

/// Prt_DrawDragMarker as an overlay painter: paints the marker in red over
/// orthographic pane `pane` (the painter's device is the pane). Nothing in
/// the perspective pane, while the engine's drag mode is on or in program
/// state 15 (walk-through).
void paintPlacementMarker(QPainter &painter, int pane, const PlacementBase &base, int programState);

} // namespace sora

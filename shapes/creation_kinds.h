#pragma once
// The kinds of shape the creation commands make ("形状入力(&S)" and its
// copies in the pane pop-up menu and the modelling tool bar), one row each:
// the engine's shape type it creates, the status-bar help while it is armed,
// the outline dragged in a pane and the pane cursor.

#include <QString>

namespace sora {

/// The outline a creation drags in a pane.
enum class BandKind : int {
    WallFootprint = 0, ///< the dragged segment widened to the default wall thickness
    Rectangle = 1,
    Ellipse = 2,       ///< inscribed in the dragged rectangle
    RegularPolygon = 3 ///< inscribed in the dragged rectangle
};

/// The shape type a floor or ceiling slab is marked with until it is made:
/// it is created as a cuboid (2) named "床／天井".
inline constexpr int FloorSlabShapeType = 99;

/// The engine's shape types creation treats on their own.
inline constexpr int CuboidShapeType = 2;
inline constexpr int WallShapeType = 9;
inline constexpr int RoofShapeType = 10;

/// The creation command of the plug-in shapes (the output subsystem makes them).
inline constexpr int PlugInCreateKind = 11;

struct CreationKind {
    int createKind;        ///< index of the command, 0..11
    int shapeType;         ///< the engine's shape type (99 a floor or ceiling slab)
    const char *helpKey;   ///< status-bar help while armed (empty for the plug-in kind)
    BandKind band;
    int bandSides;         ///< outline points of an ellipse or polygon, 0 for the others
    bool hasRatioPhase;    ///< the perspective pane adds a top-ratio step
    const char *cursorFile; ///< in the bitmap folder
    /// The engine builds this kind's default mesh: only then can the command
    /// be used (a shape without a mesh has no box to size).
    bool available;
};

/// The row of `createKind`, null outside 0..11.
const CreationKind *FindCreationKind(int createKind);

/// The command that creates a shape of `shapeType` (99 the slab), -1 none.
int CreateKindOfShapeType(int shapeType);

} // namespace sora

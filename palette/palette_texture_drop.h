#pragma once
// A texture dropped from the palette: the engine texture made with the
// texture palette's drop settings (or a texture bank's own values), and the
// part or shape under the drop point that receives it.

#include "core/start/program_requests.h"
#include "panes/drop_hooks.h"

#include <QString>

#include <functional>

namespace sora {

class CurrentPaletteTexture;
class TextureDropApply;
struct TextureDropSettings;
struct WorkingState;

/// The size factor of a magnification index: 0.5, 0.75, 1 (automatic),
/// 1.25, 1.5, 2, 3, 4, 5 for 0..8; 1 for manual (9) and any other index.
float DropSizeFactor(int sizeIndex);

/// The mapping record of a texture made from a drop.
struct DropTextureRecord {
    int mode = 0;      ///< projection 0..3, + 4 when width and height are sizes
    int direction = 0; ///< 0 Z, 1 Y, 2 X
    float width = 1;   ///< repeat count, or tile width in the display unit
    float height = 1;
    int flags = 0;     ///< 1 shaded, 2 black transparent, 4 seal
    int reverse = 0;
    float rotation = 0;
};

/// The record Pal_CreateDropTexture gives a texture for `settings`. With an
/// automatic magnification and a texture bank current in `texture`, the
/// bank's method and size are taken (replace maps to box; the bank's sizes,
/// in millimetres, become display-unit lengths at `unitCode`; its black
/// transparency replaces the setting's); otherwise the settings' projection
/// (replace as box) and their repeat counts or sizes. Width and height are
/// then scaled by the magnification's factor.
DropTextureRecord DropTextureRecordFor(const TextureDropSettings &settings, const CurrentPaletteTexture &texture,
                                       int unitCode);

/// The texture palette's tile-size slider as a drop's texture creation and
/// the resize of a drop drive it. Empty members do nothing and read 0.
struct TileSliderHooks {
    std::function<void(bool enabled)> SetTileSliderEnabled;
    /// g_TileSizeChanged: -1 after a resize of the dropped texture, else 0.
    std::function<int()> tileSizeChanged;
    /// Sets g_TileSizeChanged to -1 (a resize ran).
    std::function<void()> markTileSizeChanged;
};

/// Pal_CreateDropTexture: an engine texture of the picture at `path` with
/// the record above (the engine's current display unit); the engine's
/// negative answer when it cannot make it, and then nothing is set. With
/// `slider`, the tile slider is enabled for an automatic size or outside
/// replace mode, and disabled for a manual size until a resize ran. With
/// `sidesFollowRotation` (the hierarchy window's drop) the record is written
/// with SetTextureInfoRotated.
int Pal_CreateDropTexture(const QString &path, const TextureDropSettings &settings,
                          const CurrentPaletteTexture &texture, const TileSliderHooks *slider = nullptr,
                          bool sidesFollowRotation = false);

/// What the texture drop asks of the panes.
struct PaletteTextureDropHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// The pick of the drop target at that target level (0 whole, 1 element, 2 shape, 3 face).
    std::function<DropPickResult(int pane, float x, float y, int kind)> pickAt;
    /// FindMaterialDropTarget: may move the target to a wall or roof part,
    /// also after a pick that missed (`pickMissed`).
    std::function<void(int pane, float x, float y, bool pickMissed)> FindMaterialDropTarget;
    /// The selection's PickedElementParts and PickedPrimitive, for a drop on
    /// the selection without a pick (empty: none).
    std::function<DropPickResult()> currentPick;
};

/// PickTextureDropTarget followed by the apply: the palette texture at
/// `path` goes to what lies under (x, y) of `pane` (the selection when not
/// `picksTarget`), made through the main window's `apply`; false when
/// nothing is hit or selected, or the texture cannot be set. The texture
/// becomes the current palette texture first, so that a bank brings its own
/// values; the selection and allocation layer are left as they were besides
/// the pick's own. The target level of the settings gives the record's kind:
/// element (1) when the pick found an element part, else whole part (0) when
/// a part is selected, else shape (2); face (3) when a shape and a face were
/// hit; a level without its target applies nothing. The record is applied with
/// ApplyTextureWithParams and, when applied, kept as the last drop; the
/// shape is fixed and the selection ended.
bool DropPaletteTexture(TextureDropApply &apply, WorkingState &st, TextureDropSettings &settings,
                        CurrentPaletteTexture &texture, const PaletteTextureDropHooks &hooks, int pane, float x,
                        float y, const QString &path, bool picksTarget);

} // namespace sora

#pragma once
// What the quit sequence reads from and asks of the main window and the
// palettes when it stores them and takes the window down. Each default
// answers "nothing to store", so a value whose owner is not wired yet keeps
// what the settings hold.

#include <QRect>

#include <array>
#include <optional>

namespace sora {

/// The pane splitter's bar cross and size, in pixels.
struct SplitCross {
    int crossX = 0;
    int crossY = 0;
    int width = 0;
    int height = 0;
};

/// The palettes' remembered choices, refreshed from their controls.
struct PaletteChoices {
    int paletteType = 0;                ///< PaletteType: the palette kind shown
    int colourObject = 0;               ///< the colour palette's object choice
    std::array<int, 4> texture{};       ///< Pal_ObjectIndex, Pal_DirectionIndex, Pal_MethodIndex, Pal_SizeIndex
    int partsConfiguration = 0;         ///< the parts palette's configuration value
    int dxfFace = 0, dxfPoly = 0, dxfMesh = 0, dxfUnit = 0; ///< Pal_Dxf_face, _poly, _mesh, _unit
};

class QuitSequenceHooks {
public:
    virtual ~QuitSequenceHooks() = default;

    /// 0 normal, 1 minimised, 2 maximised.
    virtual int windowState() const { return 0; }
    /// The window's place and size in pixels; invalid when there is no window.
    virtual QRect windowRect() const { return {}; }
    /// NormalWindowRect: the last place and size of the window in the normal state.
    virtual QRect normalWindowRect() const { return {}; }
    /// The pane splitter; nothing when there is none.
    virtual std::optional<SplitCross> splitCross() const { return std::nullopt; }
    /// The palettes' choices; nothing when the palettes are not there.
    virtual std::optional<PaletteChoices> paletteChoices() { return std::nullopt; }
    /// Mai_RemoveRuntimeControls: the controls the window's load added.
    virtual void Mai_RemoveRuntimeControls() {}
    /// Takes the main window down without asking anything.
    virtual void unloadMainWindow() {}
};

} // namespace sora

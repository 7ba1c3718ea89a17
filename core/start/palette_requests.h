#pragma once
// What the other subsystems ask of the palette, its texture controls and the tile slider.
// Declared once here; the program's composition implements it and hands it
// to every subsystem through ProgramRequests.

#include <QString>

namespace sora {

class PaletteRequests {
public:
    virtual ~PaletteRequests() = default;

    // ---- the palette panel
    /// PaletteType: the kind on show (1 colours, 2 textures, 3 parts, 4 walk,
    /// 5 and 6 materials, 7 and 8 style packs); 0 before any.
    virtual int paletteType() const = 0;
    /// GetPalInfoTabpos: the tab of the palette on show (0 when none).
    virtual int paletteTabPosition() const = 0;
    /// Pal_SelectKind: shows the kind of kind button `button` (1 parts,
    /// 2 textures, 3 colours; 0 the current kind again).
    virtual void Pal_SelectKind(int button) = 0;
    /// Col_FillColorList: the list of the scene's colours (the colour
    /// palette's "使用中" tab, the colour dialog) is made again.
    virtual void Col_FillColorList() = 0;

    // ---- the navigation panel
    /// g_NavigationPanelShown: the navigation panel is on show beside the panes.
    virtual bool navigationPanelShown() const = 0;
    /// NaviStepCode: the navigation step being run ("EXMT_EXTR" ...); empty when none.
    virtual QString navigationStep() const = 0;
    /// The navigation panel's list shows its groups again.
    virtual void ShowNavigatorGroups() = 0;

    // ---- the texture controls and the tile slider
    /// Mai_SetTextureComboStatus: recognises the selected palette texture and
    /// recomputes which drop settings may be changed.
    virtual void Mai_SetTextureComboStatus() = 0;
    /// The same for a file dropped from another program at `path`.
    virtual void Mai_SetTextureComboStatusForDroppedFile(const QString &path) = 0;
    /// Mai_UpdateTexComboList: the texture palette's lists show the drop settings.
    virtual void Mai_UpdateTexComboList() = 0;
    /// The tile-size slider above the palette panel takes input or not.
    virtual void SetTileSliderEnabled(bool enabled) = 0;

    // ---- the texture drop
    /// FindMaterialDropTarget of a drop on `pane` at (x, y): may move the
    /// selection (and the allocation layer) to a wall or roof part;
    /// `pickMissed` when the drop's own pick found nothing.
    virtual void FindMaterialDropTarget(int pane, float x, float y, bool pickMissed) = 0;
    /// Takes the face textures off every shape of `part` and below it.
    virtual void RemovePrimitiveTextureFromParts(int part) = 0;
    /// Takes the face textures off shape `shape` of group `group`.
    virtual void RemovePrimitiveTexture(int group, int shape) = 0;
};

} // namespace sora

#pragma once
// The texture palette's tile-size slider ("TexTilePanel"): a small panel on
// the main window just above the right end of the palette panel, shown only
// with the texture palette. Its knob chooses the magnification of dropped
// textures among the nine automatic steps "0.5倍" .. "5倍" (the drop
// settings' size index 0..8); step 8 sits at the left end, step 0 at the
// right. A change of step made by the user writes the size index and
// applies the last dropped texture again at the new scale.
//
// Controls, by objectName: "TexTileImage" (the track, full panel),
// "TexSliderImage" (the knob), "TexTileLeftImage" and "TexTileRightImage"
// (the arrows: left one step up, right one step down) and "TexTileLabel"
// (the step's name beside the knob while it is dragged).

#include "core/start/program_requests.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace sora {

class AssetLocator;

/// What the slider reads and asks of the texture palette and the panes;
/// the palette's lists follow a new size through the program's requests
/// (PaletteRequests::Mai_UpdateTexComboList). Unset members do nothing
/// (readers answer false or 0).
struct TileSizeSliderHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    std::function<int()> sizeIndex;                 ///< Pal_TexForm.Pal_SizeIndex
    std::function<void(int index)> setSizeIndex;    ///< writes Pal_TexForm.Pal_SizeIndex
    std::function<bool()> paletteTextureLoaded;     ///< CurrentPaletteTexture.Loaded
    std::function<void()> ResizeDroppedTexture;     ///< the last dropped texture again at the new scale
};

class TileSizeSlider : public QWidget {
    Q_OBJECT
public:
    static constexpr int StepCount = 9;      ///< steps 0..8; 9 "手動" lies outside the slider
    static constexpr int KnobLeftEnd = 21;   ///< the knob's left edge at step 8
    static constexpr int KnobRightEnd = 77;  ///< the knob's left edge at step 0
    static constexpr int StepWidth = 7;

    /// `assets` gives the pictures and must outlive the slider.
    TileSizeSlider(const AssetLocator &assets, TileSizeSliderHooks hooks, QWidget *parent = nullptr);

    /// The knob's left edge at step `index` (0..8).
    static int KnobLeftOf(int index) { return KnobLeftEnd + StepWidth * (StepCount - 1 - index); }

    /// Tex_SetTileSizeIndex: the step the user chose. Nothing for an index
    /// above 8 or the step shown. Otherwise the knob moves there and shows
    /// the step's name; when the size index differs it becomes the step, the
    /// dropped texture is resized once and the palette's lists follow.
    void Tex_SetTileSizeIndex(int index);
    /// Tex_ShowTileSlider: shows the track, enables knob and arrows and moves
    /// the knob to `index` without writing the size index. Nothing above 8.
    void Tex_ShowTileSlider(int index);
    /// Tex_EnableTileSlider: the enabled track with knob and arrows, or the
    /// disabled track without them.
    void Tex_EnableTileSlider(bool enabled);
    /// Tex_TileSizeUp / Tex_TileSizeDown: one step up (left arrow) or down
    /// (right arrow); nothing at step 8 or 0.
    void Tex_TileSizeUp();
    void Tex_TileSizeDown();
    /// The knob's drag: `x` is the mouse position relative to the knob in
    /// pixels. The knob snaps to the step whose 7-pixel cell from 21 holds
    /// where its left edge would follow the mouse, stopping at both ends.
    void Tex_BeginTileDrag(int x);
    void Tex_DragTileSlider(int x);
    void Tex_EndTileDrag();
    /// Tex_PlaceTileSlider: just above the right end of `palettePanel`
    /// (given in this panel's parent's coordinates).
    void Tex_PlaceTileSlider(const QRect &palettePanel);
    /// Tex_PlaceTileLabel: the label right of the knob, 5 pixels higher.
    void Tex_PlaceTileLabel();
    /// Tex_InitTileLabel: no drag, the label hidden with "0.5倍".
    void Tex_InitTileLabel();

    /// SetTileSliderEnabled: usable only while a palette texture is current.
    void SetTileSliderEnabled(bool enabled);
    bool IsTileSliderEnabled() const { return g_TileSliderEnabled; }
    /// SetTilePanelVisible: whether the texture palette may show the panel.
    void SetTilePanelVisible(bool allowed) { g_TilePanelAllowed = allowed; }
    /// RememberTextureDrop: after a palette texture was dropped on a pane
    /// (pane and point are not kept): no resize since, and the knob at the
    /// palette's present step while the slider is enabled.
    void RememberTextureDrop(int pane, float x, float y);

    QLabel *TexTileImage() const { return m_track; }
    QLabel *TexSliderImage() const { return m_knob; }
    QLabel *TexTileLeftImage() const { return m_left; }
    QLabel *TexTileRightImage() const { return m_right; }
    QLabel *TexTileLabel() const { return m_label; }
    /// The file name of the track picture on show ("bitmap/tiledef.bmp" or
    /// "bitmap/tiledis.bmp").
    QString trackPicture() const { return m_trackPicture; }

    int g_TileSizeIndex = 0;         ///< the step shown, 0..8
    bool g_TileSliderEnabled = false;
    bool g_TilePanelAllowed = false; ///< the texture palette may show the panel
    /// -1 after ResizeDroppedTexture ran, 0 after a new drop or a new
    /// texture palette selection.
    int g_TileSizeChanged = 0;
    bool g_TileDragging = false;
    int g_TileDragOrigin = 0;        ///< x of the press on the knob, in pixels

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStep(int index);
    QLabel *addPicture(const char *name, const QRect &geometry, const QString &file);

    const AssetLocator &m_assets;
    TileSizeSliderHooks m_hooks;
    QLabel *m_track = nullptr;
    QLabel *m_knob = nullptr;
    QLabel *m_left = nullptr;
    QLabel *m_right = nullptr;
    QLabel *m_label = nullptr;
    QString m_trackPicture;
};

} // namespace sora

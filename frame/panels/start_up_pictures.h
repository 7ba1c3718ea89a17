#pragma once
// The start-up dressing of the main window's own controls: the background
// pictures of the side panels, the pictures, settings and colours of the tab
// strips, lists and the thumbnail scroll bar, the item controls of the
// thumbnail area, and the fixed places of the palettes' small controls. The
// tool bars are built elsewhere. Everything here runs once while the main
// window loads; a missing picture gives a placeholder and a log line.

#include "core/services/asset_locator.h"
#include "frame/panels/tab_strip.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <span>

namespace sora {

class NavigationPanel;
class PalettePanel;
class PictureCombo;

/// The pictures loaded once at start-up and painted for the life of the
/// window, and the tab-edge pictures both kinds of tab strip share.
struct PanelPictures {
    QImage g_NaviBasePicture;          ///< "bitmap/nvspace2.bmp", navigation panel stripes
    QImage g_PaletteBasePicture;       ///< "bitmap/Palletbase1.bmp", palette panel tiles
    QImage g_MaterialTabBasePicture;   ///< "bitmap/PalExmtBase.bmp", material palette tab row
    QImage g_WalkPaletteBasePicture;   ///< "bitmap/PalExmtBase2.bmp", walk palette tiles
    std::array<QImage, TabStrip::LookCount> tabLeft;  ///< "bitmap/tableft<i>.bmp"
    std::array<QImage, TabStrip::LookCount> tabRight; ///< "bitmap/tabright<i>.bmp"
};

/// Loads the four background pictures and the ten tab-edge pictures.
PanelPictures LoadPanelPictures(const AssetLocator &assets);

/// Dresses the floor tab strip: base picture "bitmap/tabbase1.bmp", top 30
/// and height 26 (its left and width stay for the window layout), the tab
/// heights and margin, the four drag cursors ("bitmap/select2.cur",
/// "bitmap/nodrop.cur" twice each) and the tab-edge pictures.
void DressFloorTab(TabStrip &floorTab, const PanelPictures &pictures, const AssetLocator &assets);

/// Dresses the palette panel: the background picture; CmbColObject's
/// pictures and its entries "全体", "要素", "形状" (TexComboUpdating cleared);
/// the same pictures for the four texture lists; VScroll1's eleven pictures,
/// then applied; the five sub-tab strips (height 24, tab heights, margin,
/// base "bitmap/palbase2.bmp", text colours, tab-edge pictures); 32 item
/// pictures and names in the thumbnail area; the thumbnail area's colour.
/// The texture lists are filled afterwards by the texture palette; nothing
/// here touches them after their pictures.
void DressPalettePanel(PalettePanel &panel, const PanelPictures &pictures, const AssetLocator &assets);

/// Gives the navigation panel its background picture.
void DressNavigationPanel(NavigationPanel &panel, const PanelPictures &pictures);

/// Gives the walk palette's name list ("WalkNameComboNew") its pictures, for
/// the walk palette to call once it has created the list.
void DressWalkNameCombo(PictureCombo &combo, const AssetLocator &assets);

/// What a placement row sets.
enum class PlacementKind {
    Move,             ///< left, top, width, height
    Left,             ///< left (values[0])
    Top,              ///< top (values[0])
    Width,            ///< width (values[0])
    Size,             ///< width, height
    TopBelowPrevious, ///< top = top of element i-1 of the same array + values[0]
    Picture,          ///< the picture `picture` (on an image label)
};

/// One row of the placement table: the control's objectName ("Name" or
/// "Name(i)"), what to set and the values.
struct ControlPlacement {
    const char *objectName;
    PlacementKind kind;
    std::array<int, 4> values{};
    const char *picture = nullptr;
};

/// The fixed sizes and places of the palettes' small controls, in the order
/// they are applied (positions relative to each control's container).
std::span<const ControlPlacement> ControlPlacementTable();

/// Applies `rows` in order to the controls found by objectName anywhere
/// below `root`. A row whose control (or, for TopBelowPrevious, whose
/// previous element) does not exist is skipped.
void ApplyPlacements(QWidget &root, std::span<const ControlPlacement> rows, const AssetLocator &assets);

/// Applies ControlPlacementTable() below `root`, reading the one picture it
/// names through `assets`. Controls that do not exist yet (the walk and
/// texture palettes' own) are skipped.
void ApplyControlPlacements(QWidget &root, const AssetLocator &assets = AssetLocator());

} // namespace sora

#pragma once
// frame/toolbars: the tool bar control, the seven bars, what their clicks run
// and their synchronisation with the menus.
//
// The main window's seven tool bars and their start-up build: the main bar
// along the top, the modelling bar at the left and the five view bars in the
// panes' corners (0, 1, 2 for the front, side and top panes, 3 and 4 for the
// perspective pane). Code outside addresses them by bar number:
// 0 main, 1 the orthographic view bar in use, 2 the perspective view bar,
// 3 the selection bar, 4 the modelling bar.
//
// Every button has four pictures, "bitmap/toolbar/<key>_<state>.bmp" for the
// display states 0..3, kept in ToolButtonPictures, four consecutive slots per
// button in the order the buttons are added. A picture is read from its file
// when it is first shown or asked for.

#include "core/services/asset_locator.h"
#include "frame/toolbars/tool_bar_items.h"
#include "frame/toolbars/tool_bar_picture.h"

#include <QImage>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QWidget;

namespace sora {

class ToolBar;
struct PanePlacement;

/// One row of a bar's table: a button (key and tooltip) or, with an empty key, a separator.
struct ToolBarButtonRow {
    const char *key;
    const char *toolTip;
};

/// The buttons of each bar in the order they are appended (the main bar's
/// rows include its separators; its pop-up, list and spin are added by the
/// build between the rows, after "HTFL" and "HTVR").
const std::vector<ToolBarButtonRow> &mainToolBarRows();
const std::vector<ToolBarButtonRow> &orthoViewBarRows();
const std::vector<ToolBarButtonRow> &perspectiveViewBarRows();
const std::vector<ToolBarButtonRow> &selectionViewBarRows();
const std::vector<ToolBarButtonRow> &modelingToolBarRows();

class ToolBars {
public:
    /// Number of view bars (ViewBar(0..4)).
    static constexpr int ViewBarCount = 5;
    /// Slots of ToolButtonPictures: four per button, 43 buttons, some spare.
    static constexpr int PictureSlots = 178;

    /// Creates the bars empty: the main and modelling bars in `frame`, the
    /// view bars in `paneArea` (where the panes lie). Neither is owned.
    ToolBars(QWidget &frame, QWidget &paneArea, AssetLocator assets = AssetLocator());

    ToolBar &mainToolBar() const { return *m_main; }
    ToolBar &modelingToolBar() const { return *m_modeling; }
    /// ViewBar(index), index 0..4; null outside.
    ToolBar *viewBar(int index) const;

    /// The bar of a bar number: 0 main, 2 ViewBar(3), 3 ViewBar(4), 4 the
    /// modelling bar, and for 1 the orthographic bar in use: the single pane's
    /// own bar when the splitter shows one pane (`paneMode` 1) of the front,
    /// side or top view, else the top pane's ViewBar(2). Null for other numbers.
    ToolBar *bar(int barNumber, int paneMode, int paneLayout) const;

    /// The tool-bar half of the start-up dressing: fills every bar with its
    /// buttons, pictures and tooltips, sizes them and makes the modelling bar
    /// upright. Runs once.
    void Mai_InitToolBars();

    /// Puts the four pictures of `key` into the slots from `firstSlot` and
    /// appends the button with its tooltip to bar `bar` (bar 1: to each of the
    /// three orthographic view bars). Returns the first free slot after it.
    int Mai_AddToolBarButton(int bar, int item, const QString &toolTip, const QString &key, int firstSlot);

    /// Gives the main bar's display-mode button the pictures of `mode`
    /// (0 show all, 1 translucent, 2 hidden); other values change nothing.
    void SetPartsDispModeToolImages(int mode);

    /// Shows the view bars of the panes `layout` shows (the perspective pane's
    /// two bars not during a walk-through) and puts each in its pane's top
    /// right corner; the perspective bars sit side by side.
    void placeViewBars(const PanePlacement &placement, int layout, int paneMode, bool walkThrough);

    /// ToolButtonPictures (178 slots once the build has started).
    const std::vector<ToolBarPicture> &toolButtonPictures() const { return m_pictures; }

private:
    /// The picture `name` of the tool-bar folder, read now.
    QImage picture(const QString &name) const;
    /// The picture `name` of the tool-bar folder, read when first used.
    ToolBarPicture pictureOnUse(const QString &name) const;
    void buildMainBar(int &slot);

    // Shared with the pictures not read yet, which may outlive this object.
    std::shared_ptr<const AssetLocator> m_assets;
    ToolBar *m_main = nullptr;
    ToolBar *m_modeling = nullptr;
    std::array<ToolBar *, ViewBarCount> m_viewBars{};
    std::vector<ToolBarPicture> m_pictures;
};

} // namespace sora

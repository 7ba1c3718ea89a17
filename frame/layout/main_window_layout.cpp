/*
 * Places the parts of the main window. ComputeFrameLayout derives every rectangle from sizes and
 * the previous geometry without touching a widget; Form_Resize collects that input, applies the
 * result and then calls the hooks. The two navigation methods switch visibility and update the
 * side panel width but move nothing themselves, so new positions come with the next Form_Resize.
 */
#include "main_window_layout.h"

#include "frame/panels/navigation_panel.h"
#include "frame/panels/palette_panel.h"
#include "frame/layout/pane_splitter.h"
#include "frame/panels/tab_strip.h"
#include "frame/toolbars/tool_bar.h"

#include <QWidget>

namespace sora {

FrameLayout ComputeFrameLayout(const FrameLayoutInput &in)
{
    using namespace FrameSizes;
    const int sw = in.area.width();
    const int sh = in.area.height();
    FrameLayout out;
    out.mainToolBar = QRect(0, 0, sw, in.toolBarHeight);
    // Clamped at 0, so a window too short for the tool bar and palette gives an empty panel
    // instead of a negative height.
    out.navigation = QRect(0, in.toolBarHeight, NavigationWidth, std::max(0, sh - in.toolBarHeight - PaletteHeight));
    out.sidePanelWidth = in.navigationShown ? NavigationWidth : in.modelingBarWidth;
    out.floorTab = QRect(out.sidePanelWidth, in.toolBarHeight, std::max(0, sw - out.sidePanelWidth), in.floorTabHeight);
    out.paneAreaTop = in.floorTabHeight + in.toolBarHeight;
    out.split = in.previousSplit;
    out.modelingBar = in.previousModelingBar;
    out.palette = in.previousPalette;
    out.paletteVisible = in.palettePosition != 0;

    // The height left below the tool bar and floor tab. With none left, the split, modelling bar
    // and palette keep their previous rectangles.
    const int j = sh - in.toolBarHeight - in.floorTabHeight;
    if (j < 1)
        return out;
    out.panesPlaced = true;
    // moveTo keeps the size, so when j is no more than PaletteHeight the split keeps its old
    // height and the palette still goes directly below it.
    out.split.moveTo(out.sidePanelWidth, out.paneAreaTop);
    if (j > PaletteHeight)
        out.split = QRect(out.sidePanelWidth, out.paneAreaTop, sw - out.sidePanelWidth, j - PaletteHeight);
    out.modelingBar = QRect(0, in.toolBarHeight - ModelingBarOverlap, in.modelingBarWidth,
                            out.split.height() + in.floorTabHeight + ModelingBarOverlap);
    out.palette = QRect(0, out.split.top() + out.split.height(), sw, PaletteHeight);
    if (in.palettePosition == 0) {
        // The panes take the palette's room.
        out.split = QRect(out.sidePanelWidth, out.split.top(), sw - out.sidePanelWidth, j);
        // The bar starts at the tool bar's lower edge here, without the overlap. With an area 800
        // high, a tool bar of 50 and a floor tab of 20, j is 730 and the bar is 750 high, reaching
        // the bottom.
        out.modelingBar = QRect(0, in.toolBarHeight, out.sidePanelWidth, in.floorTabHeight + j);
    }
    return out;
}

int MinimumWindowWidth(int walkSubPaletteWidth, int paletteTabWidth, int walkPaletteWidth)
{
    return walkSubPaletteWidth + paletteTabWidth + walkPaletteWidth + 8;
}

MainWindowLayout::MainWindowLayout(Widgets widgets, Hooks hooks)
    : m_w(widgets)
    , m_hooks(std::move(hooks))
{
}

void MainWindowLayout::Form_Resize()
{
    QWidget *window = m_w.frame->window();
    if (window->isMinimized())
        return;
    FrameLayoutInput in;
    in.area = m_w.frame->size();
    in.toolBarHeight = m_w.mainToolBar->height();
    in.floorTabHeight = m_w.floorTab->height();
    in.navigationShown = m_navigationShown;
    in.modelingBarWidth = m_w.modelingToolBar->width();
    in.palettePosition = m_palettePosition;
    // The current geometry goes in as the fallback for when too little height is left.
    in.previousSplit = m_w.split->geometry();
    in.previousModelingBar = m_w.modelingToolBar->geometry();
    in.previousPalette = m_w.palette->geometry();
    m_last = ComputeFrameLayout(in);

    m_w.mainToolBar->setGeometry(m_last.mainToolBar);
    m_w.navigation->setGeometry(m_last.navigation);
    m_w.navigation->raise();
    m_w.navigation->layOutInside();
    m_w.floorTab->setGeometry(m_last.floorTab);
    if (m_last.panesPlaced) {
        m_w.split->setGeometry(m_last.split);
        m_w.modelingToolBar->setGeometry(m_last.modelingBar);
        m_w.mainToolBar->raise(); // over the modelling bar's top few pixels
        m_w.palette->setGeometry(m_last.palette);
        m_w.palette->layOutInside(m_paletteType);
        m_w.palette->setVisible(m_last.paletteVisible);
        m_w.palette->RaiseSelectionPicture(m_paletteType, m_palettePosition);
    }
    // Both hooks run even when the panes were not placed.
    if (m_hooks.showOpenToolWindows)
        m_hooks.showOpenToolWindows();
    if (m_hooks.Mai_ResizeSplit)
        m_hooks.Mai_ResizeSplit();
}

void MainWindowLayout::ToggleNavigationPanel()
{
    m_navigationShown = !m_navigationShown;
    // Switching the panel off again does not bring the earlier palette position back.
    if (m_navigationShown)
        m_palettePosition = 1; // the navigation panel works with the palette panel
    m_w.navigation->setVisible(m_navigationShown);
    m_w.modelingToolBar->setVisible(!m_navigationShown);
    m_last.sidePanelWidth = m_navigationShown ? m_w.navigation->width() : m_w.modelingToolBar->width();
    if (m_hooks.sidePanelSwitched)
        m_hooks.sidePanelSwitched(m_navigationShown);
}

void MainWindowLayout::hideNavigationPanel()
{
    // Unlike the toggle, this gives the same result when repeated, leaves the palette position
    // alone and does not call sidePanelSwitched.
    m_navigationShown = false;
    m_w.navigation->setVisible(false);
    m_w.modelingToolBar->setVisible(true);
    m_last.sidePanelWidth = m_w.modelingToolBar->width();
}

} // namespace sora

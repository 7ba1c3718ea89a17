#pragma once
// frame/layout: where the main window's parts and the four drawing panes go,
// the splitter cross and the layout menu.
//
// Where the main window's parts go: the main tool bar across the top; below
// it on the left the side panel (the navigation panel or the modelling tool
// bar); right of it the floor tabs and, below them, the drawing area; under
// the drawing area, across the whole width, the palette panel (when it is
// switched on). The menu bar and the status bar lie outside this area.
//
// FrameLayout is the pure geometry; MainWindowLayout applies it to the
// widgets and switches the side panel.

#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace sora {

class NavigationPanel;
class PalettePanel;
class PaneSplitter;
class TabStrip;
class ToolBar;

/// Fixed sizes of the frame, in pixels.
namespace FrameSizes {
inline constexpr int PaletteHeight = 110;
inline constexpr int NavigationWidth = 120;
inline constexpr int ModelingBarWidth = 30;
inline constexpr int ToolBarHeight = 30;
inline constexpr int FloorTabHeight = 26;
/// The modelling bar reaches this far under the main tool bar.
inline constexpr int ModelingBarOverlap = 5;
inline constexpr int MinimumWindowHeight = 600;
} // namespace FrameSizes

/// What the frame's geometry depends on.
struct FrameLayoutInput {
    QSize area;                   ///< the frame's inner size (SW, SH)
    int toolBarHeight = FrameSizes::ToolBarHeight;
    int floorTabHeight = FrameSizes::FloorTabHeight;
    bool navigationShown = false; ///< g_NavigationPanelShown
    int modelingBarWidth = FrameSizes::ModelingBarWidth;
    int palettePosition = 1;      ///< PalettePosition: 1 palette panel shown, 0 hidden
    QRect previousSplit;          ///< the drawing area's rectangle before this pass
    QRect previousModelingBar;
    QRect previousPalette;
};

/// The rectangles of one layout pass.
struct FrameLayout {
    QRect mainToolBar;
    QRect navigation;    ///< NaviBase, laid out whether shown or not
    QRect floorTab;
    QRect split;
    QRect modelingBar;
    QRect palette;
    bool paletteVisible = false;
    int sidePanelWidth = 0;  ///< g_SidePanelWidth
    int paneAreaTop = 0;     ///< g_PaneAreaTop
    /// False when the area is too low for any pane (the drawing area, the
    /// palette panel and the modelling bar kept their rectangles).
    bool panesPlaced = false;
};

/// The layout pass: J = SH - tool bar - floor tabs is the height left for
/// the drawing area and the palette panel. With J < 1 the drawing area, the
/// palette panel and the modelling bar keep their rectangles; with J up to
/// the palette's height the drawing area keeps its size (only its corner
/// follows) while the palette panel is on.
FrameLayout ComputeFrameLayout(const FrameLayoutInput &input);

/// The smallest window width: the walk palette's parts side by side plus 8.
int MinimumWindowWidth(int walkSubPaletteWidth, int paletteTabWidth, int walkPaletteWidth);

class MainWindowLayout {
public:
    struct Widgets {
        QWidget *frame = nullptr;
        ToolBar *mainToolBar = nullptr;
        ToolBar *modelingToolBar = nullptr;
        NavigationPanel *navigation = nullptr;
        TabStrip *floorTab = nullptr;
        PaneSplitter *split = nullptr;
        PalettePanel *palette = nullptr;
    };
    /// What a layout pass and a side-panel switch ask of the rest of the program.
    struct Hooks {
        std::function<void()> Mai_ResizeSplit;
        /// Shows the floating tool windows that are open again.
        std::function<void()> showOpenToolWindows;
        /// The side panel switched: the menu marks and SetProgramState.
        std::function<void(bool navigationShown)> sidePanelSwitched;
    };

    MainWindowLayout(Widgets widgets, Hooks hooks = {});
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    /// Lays the frame out (Form_Resize); does nothing while the window is minimised.
    void Form_Resize();
    /// Switches the side panel between the navigation panel and the modelling
    /// bar; the caller lays the window out afterwards.
    void ToggleNavigationPanel();
    /// g_NavigationPanelShown = 0: the modelling tool bar shows in the side
    /// panel; nothing else follows (the start-up lays the window out later).
    void hideNavigationPanel();

    bool navigationPanelShown() const { return m_navigationShown; }
    int sidePanelWidth() const { return m_last.sidePanelWidth; }
    int paneAreaTop() const { return m_last.paneAreaTop; }
    /// PalettePosition: 1 the palette panel is shown at the bottom, 0 hidden.
    int palettePosition() const { return m_palettePosition; }
    void setPalettePosition(int position) { m_palettePosition = position; }
    /// PaletteType: the palette kind shown (0 none, 1 colours ... 8 interior style packs).
    int paletteType() const { return m_paletteType; }
    void setPaletteType(int type) { m_paletteType = type; }

private:
    Widgets m_w;
    Hooks m_hooks;
    FrameLayout m_last;
    bool m_navigationShown = false;
    int m_palettePosition = 1;
    int m_paletteType = 0;
};

} // namespace sora

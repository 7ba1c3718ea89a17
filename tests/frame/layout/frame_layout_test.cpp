// Where the main window's parts go: the pure layout pass for the window sizes
// and panel switches that matter, and the real window's frame after resizes
// and side-panel switches.

#include "core/start/program_context.h"
#include "core/settings/registry_key.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/layout/main_window_layout.h"
#include "frame/panels/navigation_panel.h"
#include "frame/panels/palette_panel.h"
#include "frame/layout/pane_splitter.h"
#include "frame/panels/tab_strip.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"

#include <QApplication>
#include <QLayout>

#include <gtest/gtest.h>

using namespace sora;

namespace {

// The previous rectangles are deliberately unlike what a roomy window gives, so a result shows
// whether a part was laid out anew or kept. They fit each other: the split ends at 56 + 300 = 356,
// where the palette begins, and 25 + 331 puts the end of the modelling bar there too.
FrameLayoutInput inputOf(QSize area, bool navigation = false, int palette = 1)
{
    FrameLayoutInput in;
    in.area = area;
    in.navigationShown = navigation;
    in.palettePosition = palette;
    in.previousSplit = QRect(30, 56, 500, 300);
    in.previousModelingBar = QRect(0, 25, 30, 331);
    in.previousPalette = QRect(0, 356, 530, 110);
    return in;
}

} // namespace

TEST(FrameLayout, PlacesTheFrameAroundTheDrawingArea)
{
    // Holds only what differs from case to case; the main tool bar and the top of the pane area
    // are checked with the same rule for all rows.
    struct Row {
        const char *name;
        FrameLayoutInput in;
        QRect split, modelingBar, palette, floorTab;
        bool paletteVisible;
        int sidePanelWidth;
    };
    // For 1000 x 700 the palette starts at 700 - 110 = 590, and the split is 590 - 56 = 534 high
    // and 1000 - 30 = 970 wide. The navigation panel moves the left edge to 120 and leaves 880. At
    // height 150 the sum 150 - 110 - 56 is -16, so the old split of 500 x 300 stays and the
    // palette goes to 356 at the new width. At height 40 even the palette keeps its old width of
    // 530.
    const Row rows[] = {
        {"modelling bar and palette", inputOf(QSize(1000, 700)), QRect(30, 56, 970, 534), QRect(0, 25, 30, 565),
         QRect(0, 590, 1000, 110), QRect(30, 30, 970, 26), true, 30},
        {"navigation panel", inputOf(QSize(1000, 700), true), QRect(120, 56, 880, 534), QRect(0, 25, 30, 565),
         QRect(0, 590, 1000, 110), QRect(120, 30, 880, 26), true, 120},
        // Without the palette panel the panes reach down to the bottom and the
        // modelling bar is as wide as the side panel.
        {"palette off", inputOf(QSize(1000, 700), false, 0), QRect(30, 56, 970, 644), QRect(0, 30, 30, 670),
         QRect(0, 590, 1000, 110), QRect(30, 30, 970, 26), false, 30},
        // Too low for the palette's room: the drawing area keeps its size, its corner follows.
        {"low window", inputOf(QSize(1000, 150)), QRect(30, 56, 500, 300), QRect(0, 25, 30, 331),
         QRect(0, 356, 1000, 110), QRect(30, 30, 970, 26), true, 30},
        // No room for any pane: the drawing area, the modelling bar and the palette stay.
        {"no room", inputOf(QSize(1000, 40)), QRect(30, 56, 500, 300), QRect(0, 25, 30, 331),
         QRect(0, 356, 530, 110), QRect(30, 30, 970, 26), true, 30},
    };
    for (const Row &row : rows) {
        // Puts the row's name into each failure message, since all rows share the same checks.
        SCOPED_TRACE(row.name);
        const FrameLayout out = ComputeFrameLayout(row.in);
        EXPECT_EQ(out.mainToolBar, QRect(0, 0, row.in.area.width(), 30));
        EXPECT_EQ(out.split, row.split);
        EXPECT_EQ(out.modelingBar, row.modelingBar);
        EXPECT_EQ(out.palette, row.palette);
        EXPECT_EQ(out.floorTab, row.floorTab);
        EXPECT_EQ(out.paletteVisible, row.paletteVisible);
        EXPECT_EQ(out.sidePanelWidth, row.sidePanelWidth);
        EXPECT_EQ(out.paneAreaTop, 56);
    }
}

// The height is 700 - 110 - 30 = 560, so the palette's 110 are left free with the palette switched
// off. The rectangle is also worked out while the panel itself is hidden.
TEST(FrameLayout, TheNavigationPanelLeavesThePalettesRoomEvenWhenItIsOff)
{
    const FrameLayout out = ComputeFrameLayout(inputOf(QSize(1000, 700), false, 0));
    EXPECT_EQ(out.navigation, QRect(0, 30, 120, 560));
}

TEST(FrameLayout, MinimumWidthKeepsTheWalkPaletteWhole)
{
    // The three widths add up to 566, and the minimum is 8 more than that.
    EXPECT_EQ(MinimumWindowWidth(172, 63, 331), 574);
}

class MainWindowFrameTest : public testing::Test {
protected:
    void SetUp() override { resize(QSize(1000, 700)); }

    /// The window is never shown (its OpenGL panes need a display): its
    /// layout is run by hand.
    void resize(QSize size)
    {
        // The order matters: activate() makes the layout pass the new size on to the central
        // widget at once, without waiting for events, and Form_Resize then arranges the parts
        // inside it.
        window.resize(size);
        window.layout()->activate();
        window.frameLayout().Form_Resize();
    }
    MainWindow window;
};

TEST_F(MainWindowFrameTest, TheFrameFollowsTheWindowSize)
{
    // Sizes are compared with the central widget, because the window's own height can include more
    // than the frame. The pointer stays good after the second resize and then gives the new width.
    const QWidget *frame = window.centralWidget();
    const ToolBar &main = window.toolBars().mainToolBar();
    EXPECT_EQ(main.geometry(), QRect(0, 0, frame->width(), 30));
    EXPECT_EQ(window.paneSplitter().x(), 30);
    EXPECT_EQ(window.paneSplitter().y(), 56);
    // QRect::bottom() is the last row inside the rectangle, so a part that touches the lower edge
    // ends at height - 1. For the same reason the next check adds 1 to the splitter's bottom to
    // find the palette's top.
    EXPECT_EQ(window.palettePanel().geometry().bottom(), frame->height() - 1);
    EXPECT_EQ(window.paneSplitter().geometry().bottom() + 1, window.palettePanel().y());
    resize(QSize(1200, 800));
    EXPECT_EQ(window.paneSplitter().width(), frame->width() - 30);
    EXPECT_EQ(window.palettePanel().width(), frame->width());
}

// Switches there and back, so the hook must report both true and false and the splitter must
// return from 120 to 30.
TEST_F(MainWindowFrameTest, TheSidePanelSwitchesBetweenItsTwoForms)
{
    bool switchedTo = false;
    MainWindowLayout::Hooks hooks;
    hooks.sidePanelSwitched = [&](bool shown) { switchedTo = shown; };
    window.frameLayout().setHooks(hooks);
    window.frameLayout().ToggleNavigationPanel();
    // The toggle is followed by a layout pass run by hand, as after a resize, before any position
    // is read.
    window.frameLayout().Form_Resize();
    EXPECT_TRUE(switchedTo);
    const QWidget *frame = window.centralWidget();
    // isVisible() would be false for every child of a window that is never shown; isVisibleTo()
    // asks whether the panel would appear if the frame did.
    EXPECT_TRUE(window.navigationPanel().isVisibleTo(frame));
    EXPECT_FALSE(window.toolBars().modelingToolBar().isVisibleTo(frame));
    EXPECT_EQ(window.paneSplitter().x(), 120);
    EXPECT_EQ(window.floorTab().x(), 120);
    window.frameLayout().ToggleNavigationPanel();
    window.frameLayout().Form_Resize();
    EXPECT_FALSE(switchedTo);
    EXPECT_TRUE(window.toolBars().modelingToolBar().isVisibleTo(frame));
    EXPECT_EQ(window.paneSplitter().x(), 30);
}

// With the palette at position 0, opening the navigation panel must bring it back to position 1.
TEST_F(MainWindowFrameTest, TheNavigationPanelSwitchesThePaletteOn)
{
    window.frameLayout().setPalettePosition(0);
    window.frameLayout().ToggleNavigationPanel();
    EXPECT_EQ(window.frameLayout().palettePosition(), 1);
}

TEST_F(MainWindowFrameTest, AWindowTooLowIsHeldAtTheMinimumHeight)
{
    // Only a lower bound is checked, so the window may ask for more than the constant.
    EXPECT_GE(window.minimumHeight(), FrameSizes::MinimumWindowHeight);
}

TEST_F(MainWindowFrameTest, ThePerspectivePanesSizeIsRecordedForTheLayout)
{
    ProgramContext context;
    MainWindowServices services(window, context);
    PaneSplitter &split = window.paneSplitter();
    // Covers the three forms of the perspective pane: a quarter of the area in layout 4, the
    // right-hand part at full height in 5, and the whole area in 3.
    for (int layout : {4, 5, 3}) {
        SCOPED_TRACE(layout);
        // The layout is set both in the context and in the splitter, so that the two agree
        // whichever of them is consulted.
        context.environment.g_PaneLayout = qint16(layout);
        split.setPaneLayout(layout);
        split.setCross(QPoint(300, 200));
        // The expected size uses the size and cross read back from the splitter and not the 300
        // and 200 asked for, so it holds even if the splitter adjusts the cross.
        const QSize expected = PerspectivePaneSize(layout, split.size(), split.crossX(), split.crossY(),
                                                   PaneSplitter::BarHalfWidth);
        RegistryKey environment(QStringLiteral("Environment"));
        services.Mai_RegistPerseSize(environment.handle());
        EXPECT_EQ(environment.readInt(QStringLiteral("PerseWidth")), expected.width());
        EXPECT_EQ(environment.readInt(QStringLiteral("PerseHeight")), expected.height());
        // Without this check two equal but useless sizes would pass, as PerspectivePaneSize can
        // return zero or less.
        EXPECT_GT(expected.width(), 0);
    }
}

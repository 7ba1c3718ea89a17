// The frame's commands in the assembled window: a tool-bar button and its
// menu item take one path, the side panel's two forms, and the command that
// puts the screen back as it was at first start.

#include "start_fixture.h"

#include "assembled_window.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/layout/main_window_layout.h"
#include "frame/session/main_window_session.h"
#include "frame/layout/pane_splitter.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"

#include <QLayout>

// Works the same commands through tool-bar clicks, menu actions and registry ids, then compares
// the places that must agree: the layout number in the environment, the commands' check marks and
// the state of the bar's items. SetUp runs the base first, because the session is built from the
// context and messages of that fixture. The session belongs to the fixture, so each test has a
// window of its own.
class FrameCommands : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        session = MakeAssembledWindow(*context, messages);
    }
    sora::MainWindow &window() { return session->window(); }
    bool checked(const char *id) { return window().commands().find(QString::fromLatin1(id))->isChecked(); }

    std::unique_ptr<sora::MainWindowSession> session;
};

TEST_F(FrameCommands, LayoutButtonsAndMenuItemsSwitchThePanesAlike)
{
    sora::ToolBar &main = window().toolBars().mainToolBar();
    main.clickItem(sora::MainBarItem::FourPanes);
    EXPECT_EQ(context->environment.g_PaneLayout, 4);
    EXPECT_TRUE(checked("SplitAMenu(1)"));
    EXPECT_EQ(main.itemState(sora::MainBarItem::FourPanes), sora::ToolBar::Pressed);
    // Triggers the QAction, as a menu does, instead of calling run(). The layout goes from 4 to 3,
    // so one bar item has to come up as the other goes down.
    window().commands().find(QStringLiteral("SplitBMenu(0)"))->action()->trigger();
    EXPECT_EQ(context->environment.g_PaneLayout, 3);
    EXPECT_EQ(main.itemState(sora::MainBarItem::PerspectiveOnly), sora::ToolBar::Pressed);
    EXPECT_EQ(main.itemState(sora::MainBarItem::FourPanes), sora::ToolBar::Normal);
}

TEST_F(FrameCommands, TheModellingBarsFirstButtonShowsTheNavigationPanelInItsPlace)
{
    sora::MainWindowLayout &layout = window().frameLayout();
    window().toolBars().modelingToolBar().clickItem(0);
    EXPECT_TRUE(layout.navigationPanelShown());
    EXPECT_TRUE(checked("NaviPaletteMenu"));
    EXPECT_FALSE(checked("ModelCreatePaletteMenu"));
    EXPECT_FALSE(window().commands().find(QStringLiteral("PaletteShowMenu"))->isEnabled());
    EXPECT_EQ(window().paneSplitter().x(), 120);
    window().commands().run(QStringLiteral("NaviPaletteMenu")); // already shown: stays
    EXPECT_TRUE(layout.navigationPanelShown());
    window().commands().run(QStringLiteral("ModelCreatePaletteMenu"));
    EXPECT_FALSE(layout.navigationPanelShown());
    EXPECT_EQ(window().paneSplitter().x(), 30);
}

TEST_F(FrameCommands, ResetAllPutsTheScreenBackAsAtFirstStart)
{
    window().commands().run(QStringLiteral("SplitAMenu(1)"));
    // Everything is moved off its reset value first (layout 4, cross at 20 and 70 percent, list
    // entry 2), so each check below can fail.
    window().paneSplitter().setCrossPercent(20, 70);
    sora::ToolBar &main = window().toolBars().mainToolBar();
    for (const char *entry : {"現在の視点", "正面", "右側面"})
        main.addListEntry(sora::MainBarItem::ViewList, QString::fromUtf8(entry));
    main.selectListEntry(sora::MainBarItem::ViewList, 2);

    window().commands().run(QStringLiteral("ResetAllMenu"));
    EXPECT_EQ(context->environment.g_PaneLayout, 5);
    const sora::PaneSplitter &split = window().paneSplitter();
    // One pixel of slack for odd widths: with 801, both 400 and 401 pass.
    EXPECT_NEAR(split.crossX(), split.width() / 2, 1);
    EXPECT_TRUE(window().frameLayout().navigationPanelShown());
    // The reset selects the second entry, not the first.
    EXPECT_EQ(main.listIndex(sora::MainBarItem::ViewList), 1);
}

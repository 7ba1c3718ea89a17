// The tool bars follow the menus: the copy of the enabled and checked marks,
// the overrides of disabled top-level menus, the pane output commands, the
// editing group, the creation and display-mode marks, and every program
// state through the real switch with its buttons as the user sees them.

#include "core/start/program_context.h"
#include "engine.h"
#include "frame/menus/command_registry.h"
#include "frame/session/frame_state_hooks.h"
#include "frame/menus/main_menu_table.h"
#include "frame/menus/main_menus.h"
#include "frame/layout/pane_layout_menu.h"
#include "frame/layout/pane_splitter.h"
#include "frame/state/program_state.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_sync.h"
#include "frame/toolbars/tool_bars.h"
#include "recording_program_requests.h"
#include "qvi.h"

#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace sora;

namespace {

// Fixture that builds a real window, registry, menus, splitter and bars around one ToolBarSync. A
// test changes a command or the context, calls the sync and reads the item states back from the
// bars. Member order matters: menus takes registry and window.menuBar(), and inputs takes program,
// so those are declared first. The sync goes away before the bars it refers to.
class ToolBarSyncTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine is reached through a free function and not owned by the fixture, so a grid
        // mode set in one test would otherwise reach the next.
        qv::engine().reset();
        // Not deleted here: the splitter gets the window as its parent. The window is declared
        // first and so outlives the bars and the sync that refer to the splitter.
        split = new PaneSplitter(&window);
        for (int pane = 0; pane < 4; ++pane)
            split->setPane(pane, new QWidget);
        // The size must not be zero: with an area of no height the pane output commands are all
        // off, as the last row of the pane output test shows.
        split->resize(800, 600);
        bars = std::make_unique<ToolBars>(window, *split, AssetLocator{QStringList{QStringLiteral(SORA_TEST_SHARE_DIR)}});
        bars->Mai_InitToolBars();
        // Reads plugins at the moment of the call, so a test can change the count after the sync
        // has been built.
        inputs.pluginMenuShow = [this] { return plugins; };
        sync = std::make_unique<ToolBarSync>(registry, *bars, *split, context, inputs);
        // Each test starts in layout 5, in which view bar 2 is the orthographic bar in use. The
        // tests that read viewBar(2) rely on this.
        setLayout(5);
    }

    // The layout is held in three places: the environment value, the splitter and the menu marks.
    // Change it through this helper so that they agree.
    void setLayout(int layout)
    {
        context.environment.g_PaneLayout = qint16(layout);
        split->setPaneLayout(layout);
        CheckPaneLayoutMenu(registry, layout);
    }
    // The id must be one the menu table registers, because callers use the returned pointer
    // directly.
    Command *command(const char *id) const { return registry.find(QString::fromLatin1(id)); }
    int mainState(int item) const { return bars->mainToolBar().itemState(item); }

    QMainWindow window;
    CommandRegistry registry;
    MainMenus menus{mainMenuTable(), registry, window.menuBar()};
    ProgramContext context;
    PaneSplitter *split = nullptr;
    std::unique_ptr<ToolBars> bars;
    test::RecordingProgramRequests program;
    ToolBarSyncInputs inputs{program};
    std::unique_ptr<ToolBarSync> sync;
    int plugins = 0;
    // An alias into program, which inputs was built from, so setting it changes what the sync
    // learns about playback.
    bool &playback = program.viewRequests.playback;
};

} // namespace

TEST_F(ToolBarSyncTest, TheOrthographicBarInUseFollowsTheLayout)
{
    // Layouts 0 and 1 have a bar of their own, while layouts 2 to 5 share bar 2.
    const struct {
        int layout;
        int bar;
    } rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.layout);
        setLayout(row.layout);
        // All three bars go back to Normal first, or a Disabled left by the previous row could
        // pass for the result of this one.
        for (int i = 0; i < 3; ++i)
            bars->viewBar(i)->setItemState(0, ToolBar::Normal);
        // Bar number 1 means whichever orthographic bar is in use. In layout 3 the call disables
        // item 0 of view bar 2, and bars 0 and 1 stay Normal.
        sync->SyncToolButton(1, 0, false);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bars->viewBar(i)->itemState(0), i == row.bar ? ToolBar::Disabled : ToolBar::Normal) << i;
    }
}

TEST_F(ToolBarSyncTest, ABarNumberOutsideTheFiveDoesNothing)
{
    // The numbers just past each end of the range 0 to 4. Passing false would disable item 0 if
    // either number were taken for a real bar.
    sync->SyncToolButton(5, 0, false);
    sync->SyncToolButton(-1, 0, false);
    EXPECT_EQ(mainState(0), ToolBar::Normal);
    EXPECT_EQ(bars->modelingToolBar().itemState(0), ToolBar::Normal);
}

TEST_F(ToolBarSyncTest, CheckedButDisabledIsPressedOnTheMainBarNotOnTheViewBars)
{
    // The same pair of marks is given to a main bar command and to a view bar command. On the main
    // bar the check wins over the disabling, on the view bar the disabling wins.
    command("GridModeMenu")->setChecked(true);
    command("GridModeMenu")->setEnabled(false);
    command("OrthogonalViewChange(1)")->setChecked(true);
    command("OrthogonalViewChange(1)")->setEnabled(false);
    // Checked and still enabled, to show that the view bars do press a button when nothing
    // disables it.
    command("PerspectiveViewChange(8)")->setChecked(true);
    sync->SyncToolBars();
    EXPECT_EQ(mainState(MainBarItem::Grid), ToolBar::Pressed);
    EXPECT_EQ(bars->viewBar(2)->itemState(0), ToolBar::Disabled);
    EXPECT_EQ(bars->viewBar(3)->itemState(3), ToolBar::Pressed);
}

TEST_F(ToolBarSyncTest, TheArmedCreationKindIsPressed)
{
    // Entry numbers and item numbers differ: ModelCreate(4) is item 6 of the modelling bar. Its
    // neighbour, item 5, must stay Normal.
    command("ModelCreate(4)")->setChecked(true);
    sync->SyncToolBars();
    EXPECT_EQ(bars->modelingToolBar().itemState(6), ToolBar::Pressed); // 直方体
    EXPECT_EQ(bars->modelingToolBar().itemState(5), ToolBar::Normal);
    // Only the parent menu is disabled, not the entry, yet the entry's button must become Disabled
    // once its mark is gone.
    command("ModelCreateMenu")->setEnabled(false);
    command("ModelCreate(4)")->setChecked(false);
    sync->SyncToolBars();
    EXPECT_EQ(bars->modelingToolBar().itemState(6), ToolBar::Disabled);
}

TEST_F(ToolBarSyncTest, RefreshingTheBarsKeepsThePendingUndoRecord)
{
    context.state.g_PendingUndoKind = 3;
    // Two refreshes in a row, so that anything the first one leaves behind would show in the
    // second.
    sync->SyncToolBars();
    sync->SyncToolBars();
    EXPECT_EQ(context.state.g_PendingUndoKind, 3);
    EXPECT_EQ(context.state.g_ControlEventsEnabled, -1);
}

TEST_F(ToolBarSyncTest, DisabledTopLevelMenusOverrideTheirButtons)
{
    struct Row {
        const char *name;
        // The state decides what a disabled menu does. With EditMenu off, undo stays Normal in
        // state 15 but is Disabled in state 1. With EnvironmentMenu off, measure stays Normal in
        // state 1 but is Disabled in state 99.
        int state;
        const char *menu; // the top-level menu disabled
        int item;
        int expected;
    };
    const Row rows[] = {
        {"walk-through keeps walk undo", 15, "EditMenu", MainBarItem::Undo, ToolBar::Normal},
        {"edit state loses undo", 1, "EditMenu", MainBarItem::Undo, ToolBar::Disabled},
        {"locked split buttons", 99, "DispMenu", MainBarItem::TwoPanes, ToolBar::Disabled},
        {"other split buttons", 1, "DispMenu", MainBarItem::FourPanes, ToolBar::Normal},
        {"view menu disables undo", 15, "ViewMenu", MainBarItem::Undo, ToolBar::Disabled},
        {"view menu keeps the list", 1, "ViewMenu", MainBarItem::ViewList, ToolBar::Normal},
        {"file menu", 1, "FileMenu", MainBarItem::HighQuality, ToolBar::Disabled},
        {"environment menu", 1, "EnvironmentMenu", MainBarItem::ViewSetting, ToolBar::Disabled},
        {"measure needs its menu", 1, "EnvironmentMenu", MainBarItem::Measure, ToolBar::Normal},
        {"measure locked", 99, "EnvironmentMenu", MainBarItem::Measure, ToolBar::Disabled},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one registry, so the menu disabled by the previous row has to be enabled
        // again.
        for (const char *menu : {"FileMenu", "EditMenu", "DispMenu", "ViewMenu", "EnvironmentMenu", "WalkUndoMenu"})
            command(menu)->setEnabled(true);
        // Written straight into the context and not through ProgramStateSwitch, so that the row's
        // menu is the only one off when the bars are refreshed.
        context.g_ProgramState = row.state;
        command(row.menu)->setEnabled(false);
        sync->SyncToolBars();
        EXPECT_EQ(mainState(row.item), row.expected);
    }
}

TEST_F(ToolBarSyncTest, TheViewListStopsDuringPlaybackWhenTheViewMenuIsOff)
{
    command("ViewMenu")->setEnabled(false);
    // Playback makes the difference: in the table above, the view list stays Normal in state 1
    // with the same menu off.
    playback = true;
    sync->SyncToolBars();
    EXPECT_EQ(mainState(MainBarItem::ViewList), ToolBar::Disabled);
    EXPECT_EQ(mainState(MainBarItem::RegisterView), ToolBar::Disabled);
}

TEST_F(ToolBarSyncTest, SaveInPlaceNeedsAFileAndNoPartsWindow)
{
    // No file path is set yet, so WriteMenu(0) is off while WriteMenu(1) is already available. The
    // call is repeated after each change below, because it is what works the commands out again.
    sync->ShowEditMenus(true);
    EXPECT_FALSE(command("WriteMenu(0)")->isEnabled());
    EXPECT_TRUE(command("WriteMenu(1)")->isEnabled());
    context.state.g_CurrentFilePath = QStringLiteral("/home/u/家.qrm");
    sync->ShowEditMenus(true);
    EXPECT_TRUE(command("WriteMenu(0)")->isEnabled());
    // The path is still set here, so an open parts window alone is enough to turn WriteMenu(0)
    // off.
    program.partsWindow = true;
    sync->ShowEditMenus(true);
    EXPECT_FALSE(command("WriteMenu(0)")->isEnabled());
    sync->ShowEditMenus(false);
    EXPECT_FALSE(command("EditMenu")->isVisible());
    EXPECT_FALSE(command("CopyClipboard(2)")->isEnabled());
    EXPECT_FALSE(command("ReadQrMenu")->isEnabled());
}

TEST_F(ToolBarSyncTest, PaneOutputCommandsFollowTheShownPanes)
{
    struct Row {
        int layout;
        QSize area;
        // One digit for each pane, 1 for enabled. Layout 5 gives "1100", the perspective and the
        // top view; with an area of height 0 the same layout gives "0000".
        const char *clipboard; // CopyClipboard(0..3): perspective, top, front, side
        bool perspective;      // PrintPersMenu, ImageWriteMenu(0) and HomePageImageMenu
    };
    const Row rows[] = {
        {0, QSize(800, 600), "0010", false}, {1, QSize(800, 600), "0001", false}, {2, QSize(800, 600), "0100", false},
        {3, QSize(800, 600), "1000", true},  {4, QSize(800, 600), "1111", true},  {5, QSize(800, 600), "1100", true},
        {5, QSize(800, 0), "0000", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.layout << " " << row.area.height());
        // Area and layout are both set before the commands are worked out, since both decide which
        // panes count as shown.
        split->resize(row.area);
        setLayout(row.layout);
        sync->EnablePaneOutputMenus();
        QString clipboard;
        for (int i = 0; i < 4; ++i)
            clipboard += command(qPrintable(QStringLiteral("CopyClipboard(%1)").arg(i)))->isEnabled() ? u'1' : u'0';
        EXPECT_EQ(clipboard, QString::fromLatin1(row.clipboard));
        for (int j = 0; j < 3; ++j) {
            // Digit 0 is the perspective, so the orthographic panes start at digit 1. For j = 0
            // the digit clipboard[1] must agree with PrintOrthoMenu(0) and ImageWriteMenu(1).
            const bool on = clipboard[j + 1] == u'1';
            EXPECT_EQ(command(qPrintable(QStringLiteral("PrintOrthoMenu(%1)").arg(j)))->isEnabled(), on);
            EXPECT_EQ(command(qPrintable(QStringLiteral("ImageWriteMenu(%1)").arg(j + 1)))->isEnabled(), on);
        }
        EXPECT_EQ(command("PrintPersMenu")->isEnabled(), row.perspective);
        EXPECT_EQ(command("ImageWriteMenu(0)")->isEnabled(), row.perspective);
        EXPECT_EQ(command("HomePageImageMenu")->isEnabled(), row.perspective);
    }
}

TEST_F(ToolBarSyncTest, TheCreationMarkGoesToTheEntryOfTheShapeType)
{
    // Types 1 and 8 mark the entry two higher (3 and 10), types 9 and 10 the entry eight lower (1
    // and 2), and 99 marks entry 0. Types 0, 11 and -1 mark nothing.
    const struct {
        int shapeType;
        int entry; // -1: none
    } rows[] = {{1, 3}, {8, 10}, {9, 1}, {10, 2}, {99, 0}, {0, -1}, {11, -1}, {-1, -1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shapeType);
        sync->MarkCreateMenuEntry(row.shapeType);
        // All eleven entries are looked at, so a mark left over from the previous row fails the
        // test.
        for (int i = 0; i <= 10; ++i)
            EXPECT_EQ(command(qPrintable(QStringLiteral("ModelCreate(%1)").arg(i)))->isChecked(), i == row.entry) << i;
    }
    EXPECT_FALSE(command("ModelCreate(11)")->isEnabled());
    // Entry 11 is never a marked entry here. Its enabling follows the plug-in count, which the
    // same call asks for: off at 0, on at 1.
    plugins = 1;
    sync->MarkCreateMenuEntry(0);
    EXPECT_TRUE(command("ModelCreate(11)")->isEnabled());
}

TEST_F(ToolBarSyncTest, DisplayModeChecksComeFromTheEngineAndClearGridBitFour)
{
    // 15 is 8 + 4 + 2 + 1 and reads back as 11, which is 8 + 2 + 1. The call therefore writes to
    // the engine as well as to the menu, taking out the bit worth 4.
    Qvi_SetGridMode(15);
    sync->Mai_SetDisplayModeChecks();
    EXPECT_TRUE(command("AlignToGridMenu")->isChecked());
    EXPECT_TRUE(command("GridModeMenu")->isChecked());
    EXPECT_TRUE(command("GuideGridModeMenu")->isChecked());
    EXPECT_EQ(Qvi_GetGridMode(), 11);
    // The bit worth 2 alone checks GridModeMenu, and the marks of the other two must be taken away
    // again.
    Qvi_SetGridMode(2);
    sync->Mai_SetDisplayModeChecks();
    EXPECT_FALSE(command("AlignToGridMenu")->isChecked());
    EXPECT_TRUE(command("GridModeMenu")->isChecked());
    EXPECT_FALSE(command("GuideGridModeMenu")->isChecked());
}

TEST_F(ToolBarSyncTest, TheWorkMenuOptionTogglesTheNextStartsFlag)
{
    // The click toggles, so the expectations below hold only from a checked start. Mark and flag
    // are opposites: unchecked goes with 1, checked with 0.
    ASSERT_TRUE(command("ShowWorkMenu")->isChecked());
    sync->ShowWorkMenu_Click();
    EXPECT_FALSE(command("ShowWorkMenu")->isChecked());
    EXPECT_EQ(sync->g_HideWorkMenu(), 1);
    sync->ShowWorkMenu_Click();
    EXPECT_EQ(sync->g_HideWorkMenu(), 0);
}

TEST_F(ToolBarSyncTest, TheLockMarkAsksAboutTheShapeOrThePart)
{
    // The two answers are opposite, so the resulting mark tells which of the two questions was
    // asked.
    program.partRequests.shapeLocked = true;
    program.partRequests.partLocked = false;
    ToolBarSync withLocks(registry, *bars, *split, context, inputs);
    context.state.g_SelectedModel = 2;
    // Shape 0 is a real selection, so the shape's lock counts and the mark is set. With -1 only
    // the model is selected, and the part's answer clears it.
    context.state.g_SelectedShape = 0;
    withLocks.EditMenu_Click();
    EXPECT_TRUE(command("LockMenu")->isChecked());
    context.state.g_SelectedShape = -1;
    withLocks.EditMenu_Click();
    EXPECT_FALSE(command("LockMenu")->isChecked());
}

namespace {

/// The real switch with the frame's hooks: every program state as the user
/// sees the bars afterwards.
class EveryStateTest : public ToolBarSyncTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the hooks built below take references to the sync,
        // the bars and the splitter.
        ToolBarSyncTest::SetUp();
        stateSwitch = std::make_unique<ProgramStateSwitch>(context, registry, window);
        stateSwitch->setHooks(std::make_unique<FrameStateHooks>(FrameStateHooks::Parts{
            *sync, *bars, *split, nullptr, registry, context.state, window, context.environment.g_PaneLayout}));
        context.state.g_ToolBarSyncEnabled = -1;
        Qvi_SetGridMode(2); // grid shown, no snapping
        // Carries the engine's grid mode into the menu marks, so it has to follow Qvi_SetGridMode.
        // The pressed grid button in the expected rows comes from this.
        sync->Mai_SetDisplayModeChecks();
    }

    /// One letter per item: n normal, p pressed, d disabled.
    static QString statesOf(const ToolBar &bar, std::initializer_list<int> items)
    {
        QString text;
        // The state number is the index into the letters, so their order must match the values: 0
        // normal, 1 pressed, 2 disabled.
        for (int item : items)
            text += QStringLiteral("npd").at(bar.itemState(item));
        return text;
    }
    QString mainBar() const
    {
        // A letter's place is its place in this list, not its item number: the tenth letter, the
        // grid, is item 12. The 22 numbers must stay in step with the expected strings.
        return statesOf(bars->mainToolBar(), {0, 1, 3, 4, 5, 7, 8, 9, 11, 12, 14, 15, 16, 18, 21, 22, 23, 26, 27, 29, 30, 31});
    }
    QString viewBars() const
    {
        // Bar 2 stands for the orthographic bars because the fixture uses layout 5.
        return statesOf(*bars->viewBar(2), {0, 1, 2}) + u' ' + statesOf(*bars->viewBar(3), {0, 1, 2, 3}) + u' ' +
               statesOf(*bars->viewBar(4), {0, 1});
    }
    QString modelingBar() const { return statesOf(bars->modelingToolBar(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}); }

    // Declared in the derived class, so it is destroyed before the base members it refers to.
    std::unique_ptr<ProgramStateSwitch> stateSwitch;
};

} // namespace

// After each state, the buttons as the user sees them (n normal, p pressed,
// d disabled). Main bar: select, undo, open, save, print, fit all, zoom in,
// zoom out, snap, grid, perspective, two panes, four panes, display mode,
// view setting, register view, view list, measure, mail, background, light,
// high quality. View bars: the top pane's three, the perspective pane's
// four, the selection bar's two. Modelling bar: items 1..12. The grid is
// shown, the layout is the top view with the perspective, nothing is selected.
TEST_F(EveryStateTest, ButtonsFollowTheMenusInEveryState)
{
    struct Row {
        int state;
        const char *main;
        const char *view;
        const char *modeling;
    };
    // In state 3, for example, the main bar keeps only perspective, two panes (pressed), four
    // panes, register view and view list; the other 17 letters are d.
    const Row rows[] = {
        {0, "ndnnnnnnnpnpnnnnnnnnnd", "pnn nnnp nn", "nnnnnnnnnnnn"},
        {1, "pdnnnnnnnpnpnnnnnnnnnd", "nnn nnnn pn", "nnnnnnnnnnnn"},
        {2, "pdnnnnnnnpnpnnnnnnnnnd", "nnn nnnn pn", "nnnnnnnnnnnn"},
        {3, "ddddddddddnpnddnnddddd", "ddd dddd dd", "dddddddddddd"},
        {4, "pdnnnnnnnpnpnnnnnnnnnd", "nnn nnnn pn", "nnnnnnnnnnnn"},
        {5, "ddddddddddnpnddnnddddd", "ddd dddd dd", "dddddddddddd"},
        {6, "ddddddddddnpnddnnddddd", "ddd dddd dd", "dddddddddddd"},
        {7, "dddddnnnddnpnddddddddd", "nnn nnnn dn", "dddddddddddd"},
        {8, "ddddddddddnpnddnnddddd", "ddd dddd dd", "dddddddddddd"},
        {9, "ddddddddddnpnddnnndddd", "ddd dddd dd", "dddddddddddd"},
        {10, "ddddddddddnnnddnnddddd", "ddd dddd dd", "dddddddddddd"},
        {11, "ddddddddddnnnddnnddddd", "ddd dddd dd", "dddddddddddd"},
        {12, "nddddnnnnpnpnnnnnddnnd", "nnn nnnn nn", "nnnnnnnnnnnn"},
        {13, "ddddddddddnpnddnnddddd", "ddd dddd dd", "dddddddddddd"},
        {14, "dddddnnnddnpnddndddddd", "pnn nnnp dn", "dddddddddddd"},
        {15, "dddddnnnddnpnndnnddddd", "pnn dddd dn", "dddddddddddd"},
        {16, "ndnndnnnnpnpndnndndnnd", "nnn nnnn nn", "dddddddddddd"},
        {17, "ndnndnnnnpnpndnndndnnd", "nnn nnnn nn", "dddddddddddd"},
        {18, "ndnndnnnnpnpndnndndnnd", "nnn nnnn nn", "dddddddddddd"},
        {19, "ndnndnnnnpnpndnddpdnnd", "nnn nnnn nn", "dddddddddddd"},
        {20, "ndnndnnnnpnpndnndndnnd", "nnn nnnn nn", "dddddddddddd"},
        {21, "pdnndnnnnpnpndnndndnnd", "nnn nnnn pn", "dddddddddddd"},
        {22, "ndnndnnnnpnpndnndndnnd", "nnn nnnn nn", "dddddddddddd"},
        {99, "dddddddddddddddddddddd", "ddd dddd dd", "dddddddddddd"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.state);
        // No refresh is called here, so the switch itself must bring the bars up to date. Each
        // state is entered from the row before it, so buttons must also come back: the modelling
        // bar is all d in state 11 and all n in state 12.
        stateSwitch->SetProgramState(row.state);
        EXPECT_EQ(mainBar(), QString::fromLatin1(row.main));
        EXPECT_EQ(viewBars(), QString::fromLatin1(row.view));
        EXPECT_EQ(modelingBar(), QString::fromLatin1(row.modeling));
    }
}

TEST_F(EveryStateTest, TheArmedCreationKindAndTheMeasureToolShowPressed)
{
    stateSwitch->SetProgramState(1);
    // Set after the switch, so the bars learn of both marks only through the refresh below.
    // ModelCreate(1) is item 2 of the modelling bar.
    registry.find(QStringLiteral("ModelCreate(1)"))->setChecked(true); // 壁
    registry.find(QStringLiteral("MeasureMenu"))->setChecked(true);
    sync->SyncToolBars(); // the main timer's refresh
    EXPECT_EQ(bars->modelingToolBar().itemState(2), ToolBar::Pressed);
    EXPECT_EQ(mainState(MainBarItem::Measure), ToolBar::Pressed);
}

TEST_F(EveryStateTest, InTheWalkThroughThePerspectiveBarsAreHidden)
{
    window.resize(900, 700);
    split->resize(800, 600);
    for (int state : {1, 15}) {
        SCOPED_TRACE(state);
        context.g_ProgramState = state;
        // The last argument says whether the walk-through is on, here for state 15 only.
        bars->placeViewBars(split->placement(), 5, split->paneMode(), state == 15);
        // The window is never shown, so isVisible() would be false throughout. isVisibleTo(split)
        // tells whether the bar would be seen if the splitter were.
        EXPECT_EQ(bars->viewBar(3)->isVisibleTo(split), state != 15);
        EXPECT_EQ(bars->viewBar(4)->isVisibleTo(split), state != 15);
        EXPECT_TRUE(bars->viewBar(2)->isVisibleTo(split));
        EXPECT_FALSE(bars->viewBar(0)->isVisibleTo(split));
    }
    // The two perspective bars sit side by side in the pane's top right corner.
    const QRect perspective = split->placement().rects[3];
    // The loop ended with state 15, so these two bars are hidden now, but a hidden widget still
    // has its geometry.
    EXPECT_EQ(bars->viewBar(4)->geometry().right(), perspective.right());
    EXPECT_EQ(bars->viewBar(4)->y(), perspective.top());
    // QRect::right() is the last column inside the rectangle, so adding 1 gives the first column
    // after it: a bar over columns 100 to 123 is followed directly by one at x = 124.
    EXPECT_EQ(bars->viewBar(3)->geometry().right() + 1, bars->viewBar(4)->x());
}

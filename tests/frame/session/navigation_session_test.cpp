// The navigation panel in the assembled window: the step file read from the
// share folder, a click on a list slot running its step through the real
// palette, floor tabs, panes and display switches, the Undo item after a
// step, the room tab of the furniture step, the switch to the modelling tool
// bar and back, and the search button's shortcut.

#include "start_fixture.h"

#include "assembled_window.h"
#include "library_files.h"

#include "core/settings/environment_settings.h"
#include "frame/layout/main_window_layout.h"
#include "frame/layout/pane_layout_menu.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/navigation_panel.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/tab_strip.h"
#include "frame/panels/texture_palette_controls.h"
#include "core/lifecycle/main_timer.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/main_window_session.h"
#include "frame/session/navigation_session.h"
#include "frame/session/palette_session.h"
#include "frame/toolbars/tool_bar.h"
#include "library/pal_tex_form.h"
#include "frame/toolbars/tool_bars.h"
#include "palette/palette_view.h"
#include "utf8_text.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>

#include <vector>

namespace {

// The shipped file's shape: group 1 starts with the exterior style packs,
// group 2 with the interior ones, group 6 is the walk group.
const char *const kNavi = "// test steps\r\n"
                          "#NAVINUM=7\r\n"
                          "#NAVI=CHCK,\"チェック\",2,0\r\n"
                          "CHCK_EXTR,\"外観\",0\r\n"
                          "CHCK_INTR,\"室内\",0\r\n"
                          "#NAVI=EXMT,\"外装\",3,0\r\n"
                          "EXMT_ALLC,\"外装パック\",0\r\n"
                          "EXMT_EXTR,\"外壁を選びます\",外壁,0\r\n"
                          "EXMT_ROOF,\"屋根を選びます\",屋根,0\r\n"
                          "#NAVI=INMT,\"内装\",4,0\r\n"
                          "INMT_ALLC,\"内装パック\",0\r\n"
                          "INMT_WALL,\"壁\",0\r\n"
                          "INMT_FLOR,\"床を選びます\",床,0\r\n"
                          "INMT_CEIL,\"天井\",0\r\n"
                          "#NAVI=PRTS,\"家具\",2,0\r\n"
                          "PRTS_FLOR,\"家具を置きます\",0\r\n"
                          "PRTS_CEIL,\"照明を吊るします\",0\r\n"
                          "#NAVI=EXTR,\"外構\",1,0\r\n"
                          "EXTR_BASE,\"敷材\",0\r\n"
                          "#NAVI=IMAG,\"画像\",1,0\r\n"
                          "IMAG_BACK,\"背景\",0\r\n"
                          "#NAVI=WALK,\"ウォーク\",1,0\r\n"
                          "WALK_WALK,\"歩く\",0\r\n";

// Fixture in two stages: SetUp writes the step file, the shortcut and a texture library into the
// test's folder, and start() builds the window from them. A test that needs other files rewrites
// them before it calls start(), as the damaged step file test does.
class NavigationPanelSession : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        // Both paths end in a slash, because the names below are appended to them directly.
        share = folder() + S("/share/");
        lib = folder() + S("/lib/");
        writeFile(share + S("navi.dat"), kNavi);
        writeFile(share + S("ROSHEL.URL"), "[InternetShortcut]\r\nURL=https://example.invalid/search\r\n");
        // The variable belongs to the whole process, so it is set before the window is built and
        // TearDown removes it again; left in place it would point later tests at this test's
        // folder.
        qputenv("SORABERUTA_SHARE_DIR", QFile::encodeName(share));
        // Each entry is a folder name and a tab caption joined by a slash. "01_wall/外壁材" gives
        // TEXTURE/01_wall with 外壁材 in tabname.txt and one picture, a.bmp.
        for (const char *tab : {"01_wall/外壁材", "02_roof/屋根材", "03_inner/内装材", "04_floor/床材", "05_ceiling/天井材",
                                "06_ground/敷材"}) {
            const QString folderName = S(tab).section(QLatin1Char('/'), 0, 0);
            writeFile(lib + S("TEXTURE/") + folderName + S("/tabname.txt"), S(tab).section(QLatin1Char('/'), 1).toUtf8());
            writePicture(lib + S("TEXTURE/") + folderName + S("/a.bmp"));
        }
        setUserString("Directories", "TextureLibDir0", lib + S("TEXTURE"));
        setUserString("Directories", "PartsLibDir0", lib + S("PARTS"));
    }
    void TearDown() override
    {
        // The session is built on the context of the base fixture, so it has to go before the base
        // tears down.
        session.reset();
        qunsetenv("SORABERUTA_SHARE_DIR");
        StartTest::TearDown();
    }

    /// The parts palette's tabs, in this order, then the window.
    void start(const QStringList &partsTabs = {S("リビング"), S("照明")})
    {
        // Folder numbers follow the order of the list, padded to two digits: with the default
        // captions リビング lands in PARTS/01 and 照明 in PARTS/02.
        int n = 0;
        for (const QString &tab : partsTabs)
            writeFile(lib + S("PARTS/%1/tabname.txt").arg(++n, 2, 10, QLatin1Char('0')), tab.toUtf8());
        session = MakeAssembledWindow(*context, messages);
        for (int slot = 0; slot <= 4; ++slot)
            palette().Pal_LoadTabs(slot);
        palette().Pal_SelectKind(1);
        // The step file is read here and not in SetUp, so whatever navi.dat holds at this moment
        // is what the panel shows.
        navigation().ReadNavigatorData();
        // Replaces the opening of an address with a recorder, so no browser starts during the
        // tests; returning true reports success to the caller. The lambda holds this fixture,
        // which outlives the session because TearDown resets the session first.
        navigation().openUrl = [this](const QString &url) {
            opened << url;
            return true;
        };
        commands().find(QStringLiteral("WalkThroughMenu"))->setEnabled(true);
        // A toggle, not a plain "show": start() calls it once for each new window, and a second
        // call would reverse it.
        session->window().frameLayout().ToggleNavigationPanel();
    }

    static void writeFile(const QString &path, const QByteArray &bytes) { WriteLibraryFile(path, bytes); }
    static void writePicture(const QString &path) { WriteLibraryPicture(path); }

    // The accessors from here on go through the session, so they can be used only after start().
    sora::PaletteSession &palette() { return session->drawingArea().palette(); }
    sora::NavigationSession &navigation() { return session->drawingArea().navigation(); }
    sora::CommandRegistry &commands() { return session->window().commands(); }
    // Without a view the result is an empty string, so a comparison with a caption fails as an
    // ordinary expectation instead of crashing.
    QString topText() { return palette().view() ? palette().view()->topText() : QString(); }
    bool palTexCheckEnabled() { return palette().textureControls().PalTexCheck()->isEnabled(); }
    /// A click on panel button `index` as the user makes it.
    void click(int index)
    {
        // Press and release go straight to the step handler, without Qt mouse events. The index is
        // a position in the list as it stands now: items of an open group push the later groups
        // down, so one number can mean different things before and after a click.
        navigation().steps().NaviImage_MouseDown(index);
        navigation().steps().NaviImage_MouseUp(index);
    }

    // Null until start() has run; one test resets it and starts again within the same test body.
    std::unique_ptr<sora::MainWindowSession> session;
    QString share, lib;
    QStringList opened;
};

// Seven groups take slots 0 to 6, so slot 7 is the first one disabled. Rows are 26 pixels high:
// buttons 12 and 13 share the top row (30 + 90 = 120 wide), slot 0 starts under them at y = 26,
// and button 14 follows one row below the last slot in use.
TEST_F(NavigationPanelSession, TheStepFileFillsThePanelAndTheSearchButtonSitsBelowTheLastGroup)
{
    start();
    sora::NavigationPanel &panel = session->window().navigationPanel();
    EXPECT_EQ(navigation().list().g_NavigatorGroupCount(), 7);
    EXPECT_TRUE(panel.NaviImage(6)->isEnabled());
    EXPECT_FALSE(panel.NaviImage(7)->isEnabled());
    EXPECT_FALSE(panel.NaviImage(6)->pixmap().isNull()) << "a missing picture shows a stand-in";
    EXPECT_EQ(panel.NaviImage(14)->y(), panel.NaviImage(6)->y() + 26);
    EXPECT_EQ(panel.NaviImage(12)->geometry(), QRect(0, 0, 30, 26));
    EXPECT_EQ(panel.NaviImage(13)->geometry(), QRect(30, 0, 90, 26));
    EXPECT_EQ(panel.NaviImage(0)->geometry(), QRect(0, 26, 120, 26));

    click(1); // the exterior group opens on its first item
    // The open group adds its three items to the seven groups, which makes ten rows; the last is
    // slot 9 and button 14 has moved down with it.
    EXPECT_EQ(panel.NaviImage(14)->y(), panel.NaviImage(9)->y() + 26);
}

// One table row: the clicks to make, then the state expected after the last of them. The state
// between the clicks is not checked.
struct StepRow {
    const char *name;
    std::vector<int> clicks; ///< slots clicked in turn
    const char *code;
    int paletteType;
    const char *tab;        ///< the palette's current tab; null: not looked at
    int paneLayout;         ///< -1: not looked at
    int partsDispMode;
    bool floorTabs;
    bool palTexCheck;
    int partsPlacement;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// StepRow; without it a failing row would be printed as raw bytes.
void PrintTo(const StepRow &row, std::ostream *os) { *os << row.name; }

// Joins the window fixture with the parameter interface, which supplies GetParam(), so that plain
// tests and table rows share the same setup.
class NavigationStepTable : public NavigationPanelSession, public ::testing::WithParamInterface<StepRow> {};

TEST_P(NavigationStepTable, AStepSetsUpThePaletteTheFloorTabsThePanesAndTheDisplay)
{
    const StepRow &row = GetParam();
    start();
    // Set before the first click, so that every row runs under the same link settings.
    context->environment.g_LinkWithNavi = {1, 1};
    for (int slot : row.clicks)
        click(slot);
    EXPECT_EQ(palette().NaviStepCode, S(row.code));
    EXPECT_EQ(palette().paletteType(), row.paletteType);
    // The rows for style packs, checks and the walk name no tab, and a null pointer must not reach
    // S().
    if (row.tab) {
        EXPECT_EQ(topText(), S(row.tab));
    }
    if (row.paneLayout >= 0) {
        EXPECT_EQ(context->environment.g_PaneLayout, row.paneLayout);
    }
    EXPECT_EQ(context->environment.g_PartsDispMode, row.partsDispMode);
    EXPECT_EQ(session->window().floorTab().isEnabled(), row.floorTabs);
    EXPECT_EQ(palTexCheckEnabled(), row.palTexCheck);
    EXPECT_EQ(navigation().steps().NaviPartsPlacement, row.partsPlacement);
}

// Both layouts are asked from the split menus' own mapping instead of being written as numbers, so
// the table stays right if the numbering changes.
const int kPerspectiveAlone = sora::PaneLayoutOfSplitBMenu(0);
const int kTopAndPerspective = sora::PaneLayoutOfSplitAMenu(0);

// Items of open group g fill the slots from g + 1 on. For {2, 5} group 2 opens with its items in
// slots 3 to 6, and slot 5 is the third, INMT_FLOR. Rows with a single click rely on the group
// running its first item as it opens. The names become test name suffixes, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, NavigationStepTable,
    ::testing::Values(
        StepRow{"ExteriorStylePacks", {1}, "EXMT_ALLC", 7, nullptr, kPerspectiveAlone, 0, false, false, 0},
        StepRow{"ExteriorWalls", {1, 3}, "EXMT_EXTR", 2, "外壁材", kPerspectiveAlone, 0, false, true, 0},
        StepRow{"Roofs", {1, 4}, "EXMT_ROOF", 2, "屋根材", kPerspectiveAlone, 0, false, true, 0},
        StepRow{"InteriorStylePacks", {2}, "INMT_ALLC", 8, nullptr, kPerspectiveAlone, 2, true, false, 0},
        StepRow{"Floors", {2, 5}, "INMT_FLOR", 2, "床材", kPerspectiveAlone, 2, true, false, 0},
        StepRow{"Ceilings", {2, 6}, "INMT_CEIL", 2, "天井材", kPerspectiveAlone, 0, true, false, 0},
        StepRow{"Furniture", {3}, "PRTS_FLOR", 3, "リビング", kTopAndPerspective, 2, true, false, 1},
        StepRow{"CeilingLights", {3, 5}, "PRTS_CEIL", 3, "照明", kTopAndPerspective, 2, true, false, 2},
        StepRow{"CheckInterior", {0, 2}, "CHCK_INTR", 6, nullptr, kPerspectiveAlone, 2, true, false, 0},
        StepRow{"GroundMaterials", {4}, "EXTR_BASE", 2, "敷材", kPerspectiveAlone, 0, true, false, 0},
        StepRow{"Walk", {6}, "WALK_WALK", 4, nullptr, -1, 0, false, false, 0}),
    [](const ::testing::TestParamInfo<StepRow> &info) { return std::string(info.param.name); });

TEST_F(NavigationPanelSession, AfterAStepUndoIsResetAndLeavingTheWallStepGivesTheDropSettingsBack)
{
    start();
    sora::Command *undo = commands().find(QStringLiteral("UndoMenu"));
    // A paste waiting to be undone is set up by hand: the caption with its suffix, the enabled
    // item and the pending kind. The step has to clear all three.
    undo->setCaption(S("元に戻す(&U) 貼り付け"));
    undo->setEnabled(true);
    context->state.g_PendingUndoKind = 1;
    // The value to be given back at the end; it must be in place before the wall step sets the
    // drop settings aside.
    palette().texForm().Pal_SizeIndex = 5;

    click(1);
    click(3); // the exterior walls: the drop settings are set aside
    EXPECT_EQ(undo->caption(), S("元に戻す(&U)"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(context->state.g_PendingUndoKind, 0);
    EXPECT_EQ(session->window().toolBars().mainToolBar().itemState(sora::MainBarItem::Undo), sora::ToolBar::Disabled);
    EXPECT_TRUE(palTexCheckEnabled());

    palette().texForm().Pal_SizeIndex = 7; // changed during the step
    // Going from wall to roof must neither restore nor save again: a restore would show 5 here,
    // and a second save would make 7 the value that comes back later.
    click(4);                              // the roof keeps them aside
    EXPECT_EQ(palette().texForm().Pal_SizeIndex, 7);
    // Group 1 is still open, so slot 2 is its first item, EXMT_ALLC, a step for which the table
    // expects the texture check box disabled.
    click(2); // the interior: back as they were
    EXPECT_EQ(palette().texForm().Pal_SizeIndex, 5);
    EXPECT_FALSE(palTexCheckEnabled());
}

TEST_F(NavigationPanelSession, TheExteriorCheckStartsPlayBackAndStillGreysUndo)
{
    start();
    sora::Command *undo = commands().find(QStringLiteral("UndoMenu"));
    undo->setEnabled(true);
    sora::ToolBar &bar = session->window().toolBars().mainToolBar();
    // The tool bar button is made normal by hand, so that finding it disabled after the click
    // proves a change and not just its starting state.
    bar.setItemState(sora::MainBarItem::Undo, sora::ToolBar::Normal);

    click(0); // the check group opens on the exterior check
    EXPECT_EQ(palette().NaviStepCode, S("CHCK_EXTR"));
    EXPECT_EQ(palette().paletteType(), 5);
    EXPECT_NE(session->drawingArea().mainTimer()->motion().RotationCounter, 0) << "play-back runs";
    // Only the text up to the bracket is compared, because the value shown after it is not the
    // point of the test.
    EXPECT_TRUE(commands().find(QStringLiteral("FovyMenu"))->caption().startsWith(S("望遠／広角(")));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(bar.itemState(sora::MainBarItem::Undo), sora::ToolBar::Disabled);

    // With the check group open, slot 2 is its second item, the interior check.
    click(2); // the next click stops the play-back first
    EXPECT_EQ(session->drawingArea().mainTimer()->motion().RotationCounter, 0);
}

TEST_F(NavigationPanelSession, TheOpenGroupsButtonClosesTheListAndLeavesTheWalkPalette)
{
    start();
    click(6);
    ASSERT_EQ(palette().paletteType(), 4);
    context->state.g_PendingUndoKind = 1; // a paste to take back
    session->services().SetProgramState(context->g_ProgramState); // the paste's own switch shows it

    // Slot 6 is still the group's own button, since an open group moves only the slots after it.
    // The second click therefore closes the group: the step code is emptied and the expanded group
    // becomes -1.
    click(6);
    EXPECT_TRUE(palette().NaviStepCode.isEmpty());
    EXPECT_EQ(navigation().list().g_NavigatorExpandedGroup(), -1);
    EXPECT_EQ(palette().paletteType(), 3);
    // The click is a later command: its state switch ends the paste's undo.
    EXPECT_EQ(context->state.g_PendingUndoKind, 0);
    EXPECT_FALSE(commands().find(QStringLiteral("UndoMenu"))->isEnabled());
}

// Unlike the other groups, which run their first item on opening, this one leaves the selected
// item at -1, and the step code is the group's own id instead of an item's code.
TEST_F(NavigationPanelSession, TheImageGroupOpensWithoutRunningAnItem)
{
    start();
    click(5);
    EXPECT_EQ(palette().NaviStepCode, S("IMAG"));
    EXPECT_EQ(navigation().list().g_NavigatorExpandedGroup(), 5);
    EXPECT_EQ(navigation().list().g_NavigatorSelectedItem(), -1);
}

TEST_F(NavigationPanelSession, TheFurnitureStepRemembersLivingAlsoWhenThatTabIsAlreadyCurrent)
{
    start();
    palette().Pal_SelectKind(1);
    // The tab is made current beforehand, so the step's own switch has nothing to change; the
    // caption must be remembered all the same.
    palette().Pal_SelectTabFromCaption(S("リビング"));
    ASSERT_EQ(topText(), S("リビング"));
    click(3); // the switch to the current tab answers -1
    EXPECT_EQ(palette().NaviFloorTabCaption, S("リビング"));
    EXPECT_EQ(palette().NaviFloorTabCaption, S("リビング"));
    EXPECT_EQ(topText(), S("リビング"));
}

TEST_F(NavigationPanelSession, TheFurnitureStepFallsBackToTheHalfWidthLivingTab)
{
    // The list has no full-width リビング, and the half-width one comes second, so the expected tab
    // cannot be reached merely by landing on the first.
    start({S("照明"), S("ﾘﾋﾞﾝｸﾞ")});
    click(3);
    EXPECT_EQ(palette().NaviFloorTabCaption, S("ﾘﾋﾞﾝｸﾞ"));
    EXPECT_EQ(topText(), S("ﾘﾋﾞﾝｸﾞ"));
}

TEST_F(NavigationPanelSession, TheModellingBarAndTheMenusSwitchWithTheStepsSettings)
{
    start();
    sora::MainWindowLayout &layout = session->window().frameLayout();
    click(1);
    click(3); // exterior walls
    ASSERT_TRUE(palTexCheckEnabled());

    click(12); // to the modelling tool bar: the step's check box goes
    EXPECT_FALSE(layout.navigationPanelShown());
    EXPECT_FALSE(palTexCheckEnabled());
    // The command hides the panel and is no toggle, so running it a second time must not bring the
    // panel back.
    commands().run(QStringLiteral("ModelCreatePaletteMenu")); // already hidden: nothing
    EXPECT_FALSE(layout.navigationPanelShown());

    // Showing the panel again brings back the check box of the wall step, so hiding the panel must
    // not forget which step was active.
    commands().run(QStringLiteral("NaviPaletteMenu"));
    EXPECT_TRUE(layout.navigationPanelShown());
    EXPECT_TRUE(palTexCheckEnabled());

    commands().run(QStringLiteral("ModelCreatePaletteMenu"));
    EXPECT_FALSE(layout.navigationPanelShown());
    EXPECT_FALSE(palTexCheckEnabled());

    // The bar's navigation button runs the exterior-wall step again.
    palette().Pal_SelectKind(1);
    // The line before moved the palette to another kind, so type 2 and the tab 外壁材 can come only
    // from the step being run again. The signal is emitted directly in place of a mouse click on
    // the bar.
    emit session->window().toolBars().modelingToolBar().buttonClicked(0);
    EXPECT_TRUE(layout.navigationPanelShown());
    EXPECT_EQ(palette().paletteType(), 2);
    EXPECT_EQ(topText(), S("外壁材"));
}

TEST_F(NavigationPanelSession, TheSearchButtonOpensTheShortcutsAddressAndKeepsItsMessage)
{
    start();
    click(14);
    // The whole list is compared, so a second opening of the address would fail too.
    EXPECT_EQ(opened, QStringList({S("https://example.invalid/search")}));
    // Covers a key in lower case, blanks around the value and CRLF line ends; a shortcut without
    // the key gives an empty address.
    EXPECT_EQ(sora::NavigationSession::ShortcutAddress(S("[InternetShortcut]\r\nurl= https://a.invalid/ \r\n")),
              S("https://a.invalid/"));
    EXPECT_TRUE(sora::NavigationSession::ShortcutAddress(S("[InternetShortcut]\r\n")).isEmpty());
}

TEST_F(NavigationPanelSession, ADamagedStepFileKeepsItsWholeGroupsAndLogsTheRest)
{
    writeFile(share + S("navi.dat"), "#NAVINUM=2\n#NAVI=A,a,3,0\nA_1,a,0\n#NAVI=B,b,1,0\nB_1,b,0\n");
    // Logging has to run before start(), because the step file is read in there.
    ASSERT_TRUE(context->log.start());
    start();
    EXPECT_EQ(navigation().list().g_NavigatorGroupCount(), 1);
    EXPECT_EQ(navigation().list().groups().value(0).GroupId, S("B"));
    const QString log = logLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(S("navi.dat 4行目"))) << log.toStdString();
}

} // namespace

// The modelling tool bar taken from a check step's material palette: the
// parts palette comes with its kind buttons, so every kind can be reached.
TEST_F(NavigationPanelSession, LeavingThePanelFromACheckStepShowsThePartsPaletteAndItsKindButtons)
{
    // One pass of the loop: the clicks that lead to a check step and the palette type that step
    // must show.
    struct Case {
        const char *name;
        std::vector<int> clicks;
        int material;
    };
    for (const Case &c : {Case{"exterior check", {0}, 5}, Case{"interior check", {0, 2}, 6}}) {
        SCOPED_TRACE(c.name);
        start();
        for (int index : c.clicks)
            click(index);
        ASSERT_EQ(palette().paletteType(), c.material);

        commands().run(QStringLiteral("ModelCreatePaletteMenu"));
        EXPECT_FALSE(session->window().frameLayout().navigationPanelShown());
        EXPECT_EQ(palette().paletteType(), 3);
        sora::PalettePanel &panel = session->window().palettePanel();
        // isVisibleTo() asks whether the widget would show if the panel did, so the answer does
        // not depend on the window being on screen.
        EXPECT_FALSE(panel.ExterPalette()->isVisibleTo(&panel)) << "the material header goes";
        for (int button = 1; button <= 3; ++button)
            EXPECT_TRUE(panel.TabStrip1(button)->isVisibleTo(&panel)) << button;
        // The old window is destroyed before the next pass calls start(); otherwise the second one
        // would be built while the first still exists.
        session.reset();
    }
}

// Back to the navigation panel while a material palette is on show: the kind
// to return to becomes the kind, without a switch of the display.
TEST_F(NavigationPanelSession, ThePanelShownOverAMaterialPaletteTakesTheKindToReturnTo)
{
    start();
    commands().run(QStringLiteral("ModelCreatePaletteMenu"));
    ASSERT_FALSE(session->window().frameLayout().navigationPanelShown());
    palette().Pal_ChangePalette(5);
    ASSERT_EQ(palette().paletteType(), 5);
    // Read before the panel returns, as the switch may change it. The check that it differs from 5
    // keeps the last expectation from passing when nothing has happened.
    const int back = palette().PrvPaletteType();
    ASSERT_NE(back, 5);

    commands().run(QStringLiteral("NaviPaletteMenu"));
    EXPECT_EQ(palette().paletteType(), back);
}

// The drawing panes' pop-up menu over the main window's own commands: the
// version each program state and selection gives, the walk-through version
// with its checks and captions, and entries that follow their commands'
// handlers and enabled marks.

#include "recording_program_requests.h"
#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/draw_area_popup_menu.h"
#include "frame/menus/main_menu_table.h"
#include "frame/menus/main_menus.h"

#include <QAction>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace sora;

namespace {

class DrawAreaPopupMenuTest : public testing::Test {
protected:
    // The menus come first, because the popup is built over them and over the commands they
    // register. Its entries exist only after Mai_InitPopupEntries(), so no test may ask for an
    // entry before that.
    void SetUp() override
    {
        menus = std::make_unique<MainMenus>(mainMenuTable(), commands, &bar);
        popup = std::make_unique<DrawAreaPopupMenu>(context, commands, *menus, hooks());
        popup->Mai_InitPopupEntries();
    }

    DrawAreaPopupHooks hooks()
    {
        DrawAreaPopupHooks h(program);
        // Reads the walking method at each call, so a test can change it after the popup has been
        // built.
        h.walkMethod = [this] { return method; };
        return h;
    }

    /// Connects a handler that counts its runs under the command's id.
    void handle(const QString &name)
    {
        if (commands.isArray(name))
            commands.setArrayHandler(name, [this, name](int index) { ++runs[commandId(name, index)]; });
        else
            commands.setHandler(name, [this, name] { ++runs[name]; });
    }

    // An index of -1 stands for nothing selected at that level.
    void select(int part, int model, int shape)
    {
        context.state.g_SelectedParts = part;
        context.state.g_SelectedModel = model;
        context.state.g_SelectedShape = shape;
    }

    Command &entry(int index) { return *popup->entry(index); }
    // Counts from entry 0, the placeholder, so a placeholder that became visible by mistake would
    // upset the totals.
    int visibleCount()
    {
        int n = 0;
        for (int i = 0; i <= DrawAreaPopupMenu::EntryCount; ++i)
            n += entry(i).isVisible() ? 1 : 0;
        return n;
    }

    ProgramContext context;
    QMenuBar bar;
    CommandRegistry commands;
    std::unique_ptr<MainMenus> menus;
    std::unique_ptr<DrawAreaPopupMenu> popup;
    test::RecordingProgramRequests program;
    /// The walk path's recording and play-back as the popup asks the walk-through.
    bool &recording = program.viewRequests.recording;
    bool &playback = program.viewRequests.playback;
    int method = 0;
    std::map<QString, int> runs;
};

TEST_F(DrawAreaPopupMenuTest, TheEntriesAreMadeOnceWithThePlaceholderHidden)
{
    // The placeholder, entry 0, plus 26 real entries.
    EXPECT_EQ(commands.members(QStringLiteral("DemandMenuEntry")).size(), 27);
    EXPECT_FALSE(entry(0).isVisible());
    popup->Mai_InitPopupEntries(); // a second load replaces the entries
    EXPECT_EQ(commands.members(QStringLiteral("DemandMenuEntry")).size(), 27);
    // The menu must hold 27 actions as well, not 54: the first set has to leave the menu when the
    // second is made.
    EXPECT_EQ(menus->demandMenu()->actions().size(), 27);
}

TEST_F(DrawAreaPopupMenuTest, TheProgramStateAndTheSelectionChooseTheVersion)
{
    struct Row {
        const char *name;
        int state;
        int part, model, shape;
        DrawAreaPopupMenu::Version version;
        int visible; ///< entries shown
    };
    using V = DrawAreaPopupMenu;
    // The state alone does not decide. In state 0 a part gives the part version and a shape the
    // shape version, while a model without a shape still counts as a part. In state 12 a part
    // alone is not enough and the creation version stays.
    const Row rows[] = {
        {"view, nothing", 0, -1, -1, -1, V::PasteAndCreate, 15},
        {"view, a part", 0, 3, -1, -1, V::PartVersion, 19},
        {"view, a shape", 0, 3, 2, 0, V::ShapeVersion, 17},
        {"view, a group but no shape", 0, 3, 2, -1, V::PartVersion, 19},
        {"edit mode", 1, -1, -1, -1, V::PasteAndCreate, 15},
        {"part selected", 2, 3, -1, -1, V::PartVersion, 19},
        {"part dialog", 3, 3, -1, -1, V::PartVersion, 19},
        {"shape selected", 4, 3, 2, 0, V::ShapeVersion, 17},
        {"shape dialog", 5, 3, 2, 0, V::ShapeVersion, 17},
        {"creation, a part only", 12, 3, -1, -1, V::PasteAndCreate, 15},
        {"creation, a shape", 12, 3, 2, 0, V::ShapeVersion, 17},
        {"walk-through", 15, -1, -1, -1, V::WalkThroughVersion, 21},
        {"lights", 6, -1, -1, -1, V::NoMenu, 0},
        {"view editing", 7, -1, -1, -1, V::NoMenu, 0},
        {"measuring", 19, -1, -1, -1, V::NoMenu, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        context.g_ProgramState = row.state;
        select(row.part, row.model, row.shape);
        EXPECT_EQ(DrawAreaPopupMenu::versionOf(popup->menuState()), row.version);
        // Starts with every entry visible, so prepare() has to hide what its version does not use
        // and cannot rely on a clean menu.
        for (int i = 1; i <= DrawAreaPopupMenu::EntryCount; ++i)
            entry(i).setVisible(true); // what an earlier opening left
        EXPECT_EQ(popup->prepare(), row.version != V::NoMenu);
        // Without a menu nothing is opened, so which entries are left visible does not matter.
        if (row.version != V::NoMenu) {
            EXPECT_EQ(visibleCount(), row.visible);
        }
    }
}

TEST_F(DrawAreaPopupMenuTest, EntriesWithoutAHandlerAreGreyedAndRunNothing)
{
    context.g_ProgramState = 2;
    select(3, -1, -1);
    handle(QStringLiteral("CutMenu"));
    handle(QStringLiteral("AlignModelToMenu"));
    ASSERT_TRUE(popup->prepare());
    EXPECT_TRUE(entry(1).isEnabled());
    EXPECT_FALSE(entry(4).isEnabled()) << "no Delete handler";
    EXPECT_TRUE(entry(12).isEnabled());
    EXPECT_FALSE(entry(17).isEnabled()) << "favourites are not connected";
    EXPECT_TRUE(entry(19).isEnabled()) << "closing is always there";

    // Calls the click method directly, past the disabled action, so the method itself has to
    // refuse entries without a handler. Of the nineteen clicks, only the cut and the six
    // alignments leave a count.
    for (int i = 1; i <= 19; ++i)
        popup->DemandMenuEntry_Click(i);
    EXPECT_EQ(runs, (std::map<QString, int>{{"CutMenu", 1},
                                            {"AlignModelToMenu(0)", 1},
                                            {"AlignModelToMenu(1)", 1},
                                            {"AlignModelToMenu(2)", 1},
                                            {"AlignModelToMenu(3)", 1},
                                            {"AlignModelToMenu(4)", 1},
                                            {"AlignModelToMenu(5)", 1}}));

    // A disabled command, or a disabled menu above it, greys the entry too.
    runs.clear();
    commands.find(QStringLiteral("CutMenu"))->setEnabled(false);
    commands.find(QStringLiteral("AlignModelMenu"))->setEnabled(false);
    ASSERT_TRUE(popup->prepare());
    EXPECT_FALSE(entry(1).isEnabled());
    EXPECT_FALSE(entry(10).isEnabled());
    // The marks are checked at the click as well as when the menu opens, so calling these disabled
    // entries directly must run nothing.
    for (int i : {1, 10, 15})
        popup->DemandMenuEntry_Click(i);
    EXPECT_TRUE(runs.empty());
}

TEST_F(DrawAreaPopupMenuTest, TheCreationEntriesRunTheirKinds)
{
    handle(QStringLiteral("ModelCreate"));
    handle(QStringLiteral("PasteMenu"));
    context.g_ProgramState = 1;
    ASSERT_TRUE(popup->prepare());
    for (int i = 1; i <= 17; ++i)
        popup->DemandMenuEntry_Click(i);
    // Twelve runs are expected from the seventeen clicks: one paste and the creation kinds 0 to
    // 10, each exactly once. The other clicks may leave no count.
    std::map<QString, int> expected{{"PasteMenu", 1}};
    for (int kind = 0; kind <= 10; ++kind)
        expected[commandId(QStringLiteral("ModelCreate"), kind)] = 1;
    EXPECT_EQ(runs, expected);
}

TEST_F(DrawAreaPopupMenuTest, TheWalkThroughVersionShowsTheWalksState)
{
    for (const char *name : {"PollingCheck", "MethodCheck", "SpeedSelectMenu", "RegisterWalkThrough", "StopRegister",
                             "StopWalkThrough"})
        handle(QString::fromLatin1(name));
    context.g_ProgramState = 15;
    // The popup takes the first part of its speed caption from this command, so the 5 set here has
    // to reappear in entry 6.
    commands.find(QStringLiteral("SpeedMenu"))->setCaption(QStringLiteral("速度(&V)－5"));
    commands.find(QStringLiteral("PollingCheck"))->setChecked(true);

    struct Row {
        const char *name;
        bool recording, playback;
        int method;
        bool stopEnabled;
        int checkedMethodEntry;
        const char *entry17;
        bool entry17Enabled;
        const char *runs17;
    };
    // Methods 1 to 3 check entry method + 2, so method 3 checks entry 5; methods 4 and 5 have no
    // entry of their own and check entry 2. Entry 17 starts a recording, or stops one that is
    // running, and is off during play-back, where a null name means that the click runs nothing.
    const Row rows[] = {
        {"walking", false, false, 1, true, 3, "記録開始(&R)", true, "RegisterWalkThrough"},
        {"playing back", false, true, 3, true, 5, "記録開始(&R)", false, nullptr},
        {"recording", true, false, 2, false, 4, "記録停止(&Q)...", true, "StopRegister"},
        {"child walk counts as walking", false, false, 4, true, 2, "記録開始(&R)", true, "RegisterWalkThrough"},
        {"custom counts as walking", false, false, 5, true, 2, "記録開始(&R)", true, "RegisterWalkThrough"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        recording = row.recording;
        playback = row.playback;
        method = row.method;
        commands.find(QStringLiteral("StopWalkThrough"))->setEnabled(row.stopEnabled);
        ASSERT_TRUE(popup->prepare());
        EXPECT_EQ(visibleCount(), 21);
        EXPECT_TRUE(entry(1).isChecked()) << "the polling check";
        for (int i = 2; i <= 5; ++i)
            EXPECT_EQ(entry(i).isChecked(), i == row.checkedMethodEntry) << i;
        EXPECT_EQ(entry(6).caption(), QStringLiteral("速度(&V)－5－10(高速)"));
        // Entries 6 to 15 list the speeds from 10 down to 1, so an entry shows 16 minus its
        // number: entry 7 shows 9 and entry 15 shows 1. The spaces line the numbers up under the
        // first entry, which carries the caption.
        EXPECT_EQ(entry(7).caption(), QString(19, QLatin1Char(' ')) + QStringLiteral("9"));
        EXPECT_EQ(entry(15).caption(), QString(19, QLatin1Char(' ')) + QStringLiteral("1(低速)"));
        for (int i = 6; i <= 15; ++i)
            EXPECT_FALSE(entry(i).isChecked()) << i;
        EXPECT_EQ(entry(17).caption(), QString::fromUtf8(row.entry17));
        EXPECT_EQ(entry(17).isEnabled(), row.entry17Enabled);
        EXPECT_EQ(entry(19).isEnabled(), row.stopEnabled);

        runs.clear();
        // Method entries pass their number minus 2 and speed entries their number minus 5. Entry
        // 6, captioned 10, therefore runs SpeedSelectMenu(1), and entry 15, captioned 1, runs
        // SpeedSelectMenu(10). Entry 21 leaves no count.
        for (int i : {1, 2, 5, 6, 15, 17, 21})
            popup->DemandMenuEntry_Click(i);
        std::map<QString, int> expected{{"PollingCheck", 1},
                                        {"MethodCheck(0)", 1},
                                        {"MethodCheck(3)", 1},
                                        {"SpeedSelectMenu(1)", 1},
                                        {"SpeedSelectMenu(10)", 1}};
        if (row.runs17)
            expected[QString::fromLatin1(row.runs17)] = 1;
        EXPECT_EQ(runs, expected);
    }
}

TEST_F(DrawAreaPopupMenuTest, TheClickReadsTheRecordingFlagAgain)
{
    handle(QStringLiteral("RegisterWalkThrough"));
    handle(QStringLiteral("StopRegister"));
    context.g_ProgramState = 15;
    ASSERT_TRUE(popup->prepare()); // opened while not recording
    recording = true;               // recording started meanwhile
    // The entry was prepared as "start recording", yet the click has to stop the recording. Going
    // by the caption or by the state at opening would run RegisterWalkThrough a second time.
    popup->DemandMenuEntry_Click(17);
    EXPECT_EQ(runs, (std::map<QString, int>{{"StopRegister", 1}}));
}

} // namespace

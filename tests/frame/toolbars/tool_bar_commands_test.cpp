// What the tool bars' clicks run: each button the command of its menu item,
// through the same registry handler a menu click runs; the buttons that
// choose by program state or mode; the display-mode button and its pop-up;
// the list of views and its spin.

#include "core/start/program_context.h"
#include "engine.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/main_menu_table.h"
#include "frame/menus/main_menus.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_commands.h"
#include "frame/toolbars/tool_bars.h"
#include "recording_program_requests.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace sora;

namespace {

/// Records with each program-state switch whether the bars' sync was on.
class SwitchRequests : public test::RecordingProgramRequests {
public:
    // Keeps a reference to the state and no copy, so it sees the flag as it is during each switch.
    // The state must therefore outlive this object.
    explicit SwitchRequests(const WorkingState &state) : m_state(state) {}
    // Lets the base class record the switch, then notes the flag while the caller is still inside
    // its call. Read after the click, the flag would already be back on and the hold could not be
    // seen.
    void SetProgramState(int s) override
    {
        RecordingProgramRequests::SetProgramState(s);
        syncEnabledDuringSwitch << m_state.g_ToolBarSyncEnabled;
    }
    QList<int> syncEnabledDuringSwitch;

private:
    const WorkingState &m_state;
};

// Puts real tool bars, menus and registry together and replaces what the commands do by a note of
// their id in `ran`. Registry commands, hooks and view requests share that one list, so a test can
// check their order as well as their number.
class ToolBarCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        bars.Mai_InitToolBars();
        // Every command records its id when it runs.
        for (const Command *c : registry.commands()) {
            const QString id = c->id();
            // The members of a command array share one name and one handler that receives the
            // index. The loop meets the name once per member, so the handler is set only the first
            // time. Index 0 of WriteMenu is then noted as "WriteMenu(0)".
            if (registry.isArray(c->name())) {
                if (!registry.hasHandler(c->name())) {
                    const QString name = c->name();
                    registry.setArrayHandler(name, [this, name](int i) { ran << commandId(name, i); });
                }
            } else {
                registry.setHandler(c->name(), [this, id] { ran << id; });
            }
        }
        // The display-mode commands set the mode, as the real handler does.
        registry.removeHandler(QStringLiteral("PartsDispModeSelect"));
        // The loop above has already given this array a plain recording handler, so that one is
        // removed first. Writing the mode back matters: the display button works out its next mode
        // from the present one.
        registry.setArrayHandler(QStringLiteral("PartsDispModeSelect"), [this](int mode) {
            ran << commandId(QStringLiteral("PartsDispModeSelect"), mode);
            context.environment.g_PartsDispMode = mode;
        });
        // What the clicks ask of the views, in the words the cases expect.
        program.viewRequests.onCall = [this](const QString &call) {
            // The request arrives as one string, the name and then its argument:
            // "Mai_FixedViewChange 2" splits at the blank and adds 2 to `presets`. Presets stay
            // out of `ran` so that the view tests can compare bare numbers.
            if (call.startsWith(QLatin1String("Mai_FixedViewChange ")))
                presets << call.section(u' ', 1).toInt();
            else if (call == QLatin1String("Viw_CancelTwoPointMode"))
                ran << QStringLiteral("cancel two-point");
            else if (call == QLatin1String("forgetPanePointer"))
                ran << QStringLiteral("forget pane pointer");
        };
        hooks.ModelingNavigationButton = [this] { ran << QStringLiteral("back to the navigation"); };
        hooks.resetPointer = [this](bool always) { ran << QStringLiteral("reset pointer %1").arg(always); };
        hooks.ViewEasySet_Click = [this] { ran << QStringLiteral("simple view dialog"); };
        // Built last, when the bars are set up and the handlers and hooks are in place.
        commands = std::make_unique<ToolBarCommands>(bars, registry, context, hooks);
    }

    QString lastRun() const { return ran.isEmpty() ? QString() : ran.last(); }

    QMainWindow window;
    CommandRegistry registry;
    // Needs the registry and the window's menu bar at construction, so both are declared above it.
    MainMenus menus{mainMenuTable(), registry, window.menuBar()};
    ProgramContext context;
    QWidget paneArea;
    ToolBars bars{window, paneArea, AssetLocator{QStringList{QStringLiteral(SORA_TEST_SHARE_DIR)}}};
    // Is bound to the state inside `context`, which must be declared earlier.
    SwitchRequests program{context.state};
    ToolBarCommandHooks hooks{program};
    std::unique_ptr<ToolBarCommands> commands;
    QStringList ran;
    QList<int> presets;
    // Another name for the flag inside `program`, so a test can switch playback on directly.
    bool &playback = program.viewRequests.playback;
};

} // namespace

// Clicks go through the bar, so its wiring to the commands is covered too. Comparing the whole
// list also shows that a click runs one command and no second one. The number in brackets is the
// index within a command array; item 21 opens its dialog through a hook and not through the
// registry.
TEST_F(ToolBarCommandsTest, MainBarButtonsRunTheirMenuCommands)
{
    const struct {
        int item;
        const char *command;
    } rows[] = {
        {3, "OpenMenu"},          {4, "WriteMenu(0)"},      {5, "PrintPersMenu"},     {7, "AllViewMenu(0)"},
        {8, "BothViewChange(1)"}, {9, "BothViewChange(2)"}, {11, "AlignToGridMenu"},  {12, "GridModeMenu"},
        {14, "SplitBMenu(0)"},    {15, "SplitAMenu(0)"},    {16, "SplitAMenu(1)"},    {21, "simple view dialog"},
        {22, "RegisterView"},     {26, "MeasureMenu"},      {27, "SendMailMenu"},     {29, "BackImageMenu"},
        {30, "LightMenu"},        {31, "RaytraceFileMenu"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.item);
        ran.clear();
        bars.mainToolBar().clickItem(row.item);
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(row.command)});
    }
}

TEST_F(ToolBarCommandsTest, AButtonAndItsMenuItemRunOneHandler)
{
    // The first entry in `ran` comes from the button, the second from the menu action. Equal ids
    // show that both end in the same registry handler.
    bars.mainToolBar().clickItem(MainBarItem::Grid);
    registry.find(QStringLiteral("GridModeMenu"))->action()->trigger();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("GridModeMenu"), QStringLiteral("GridModeMenu")}));
}

TEST_F(ToolBarCommandsTest, ItemsWithoutACommandRunNothing)
{
    // These item numbers go straight to the click handler, which must ignore each of them without
    // running a command.
    for (int item : {2, 6, 19, 23, 24, 32, 40})
        commands->MainToolBar_ButtonClick(item);
    EXPECT_TRUE(ran.isEmpty());
}

// States 1, 2 and 4 make Select drop the selection; the others listed, the unknown 99 included, go
// to edit mode. Undo changes only in state 15, where the walk-through has its own undo.
TEST_F(ToolBarCommandsTest, SelectAndUndoChooseByProgramState)
{
    const struct {
        int state;
        const char *select;
        const char *undo;
    } rows[] = {
        {0, "EditModeMenu", "UndoMenu"},  {1, "DeselectMenu", "UndoMenu"},     {2, "DeselectMenu", "UndoMenu"},
        {3, "EditModeMenu", "UndoMenu"},  {4, "DeselectMenu", "UndoMenu"},     {15, "EditModeMenu", "WalkUndoMenu"},
        {99, "EditModeMenu", "UndoMenu"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.state);
        context.g_ProgramState = row.state;
        ran.clear();
        commands->MainToolBar_ButtonClick(MainBarItem::Select);
        commands->MainToolBar_ButtonClick(MainBarItem::Undo);
        // Item 0 of view bar 4 makes the same choice as Select, so its id must repeat the first
        // one.
        commands->ViewBar_ButtonClick(4, 0);
        EXPECT_EQ(ran, (QStringList{QString::fromLatin1(row.select), QString::fromLatin1(row.undo),
                                    QString::fromLatin1(row.select)}));
    }
}

TEST_F(ToolBarCommandsTest, TheDisplayModeButtonStepsBackwardsThePopupChoosesDirectly)
{
    context.environment.g_PartsDispMode = 0;
    // Each click goes one mode down and wraps at the bottom: 0 becomes 2, then 1, then 0. This
    // relies on the handler from SetUp storing the new mode after each click.
    for (int i = 0; i < 3; ++i)
        commands->MainToolBar_ButtonClick(MainBarItem::PartsDisplay);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("PartsDispModeSelect(2)"), QStringLiteral("PartsDispModeSelect(1)"),
                                QStringLiteral("PartsDispModeSelect(0)")}));
    ran.clear();
    // Entries 1 to 3 stand for modes 0 to 2. Entries 0 and 4 lie outside and run nothing, so five
    // calls leave three commands.
    for (int entry : {1, 2, 3, 0, 4})
        commands->MainToolBar_PopupClick(entry);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("PartsDispModeSelect(0)"), QStringLiteral("PartsDispModeSelect(1)"),
                                QStringLiteral("PartsDispModeSelect(2)")}));
}

TEST_F(ToolBarCommandsTest, PressingTheActiveViewToolAgainReturnsToEditMode)
{
    struct Row {
        int state, bar, item, orthoMode, perspectiveMode, zoomMode;
        const char *expected;
    };
    // A tool counts as active only in state 0, with zoom 0 and its own mode in force. Bar 0 item 0
    // stands for ortho mode 1: with that mode and state 0 the click returns to edit mode, while in
    // state 1 it chooses the tool afresh. Bar 3 item 2 stands for perspective mode 4 and follows
    // the same rule. The two-point item and the all-view button ignore the modes.
    const Row rows[] = {
        {0, 0, 0, 1, 8, 0, "EditModeMenu"},
        {1, 0, 0, 1, 8, 0, "OrthogonalViewChange(1)"},
        {0, 1, 1, 1, 8, 0, "OrthogonalViewChange(2)"},
        {0, 2, 1, 2, 8, 0, "EditModeMenu"},
        {0, 2, 2, 2, 8, 0, "ViewTwoPointMenu"},
        {0, 3, 3, 1, 8, 0, "EditModeMenu"},
        {0, 3, 3, 1, 8, 1, "PerspectiveViewChange(8)"}, // zooming: the tool is not the active one
        {0, 3, 0, 1, 8, 0, "PerspectiveViewChange(1)"},
        {1, 3, 2, 1, 4, 0, "PerspectiveViewChange(4)"},
        {0, 4, 1, 1, 8, 0, "AllViewMenu(0)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "state " << row.state << " bar " << row.bar << " item " << row.item);
        // All the inputs are set again for each row, so no row depends on what the one before left
        // behind.
        context.g_ProgramState = row.state;
        context.state.g_OrthoViewMode = qint16(row.orthoMode);
        context.state.g_PerspectiveViewMode = qint16(row.perspectiveMode);
        context.state.g_ZoomMode = qint16(row.zoomMode);
        ran.clear();
        bars.viewBar(row.bar)->clickItem(row.item);
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(row.expected)});
    }
}

// Item 3, the wall opening, sits in the middle of the shape buttons and shifts the numbering.
// Below it the kind is the item less 1 (item 2 gives 1), above it the item less 2 (item 4 gives 2
// and item 12 gives 10).
TEST_F(ToolBarCommandsTest, ModellingButtonsArmTheirKinds)
{
    const struct {
        int item;
        const char *command;
    } rows[] = {{0, "back to the navigation"}, {1, "ModelCreate(0)"}, {2, "ModelCreate(1)"}, {3, "OpenWindowMode"},
                {4, "ModelCreate(2)"},  {9, "ModelCreate(7)"}, {12, "ModelCreate(10)"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.item);
        ran.clear();
        bars.modelingToolBar().clickItem(row.item);
        // A running two-point view command ends first.
        EXPECT_EQ(ran, QStringList({QStringLiteral("cancel two-point"), QString::fromLatin1(row.command)}));
    }
}

TEST_F(ToolBarCommandsTest, ThePointerOverTheModellingBarPutsTheDefaultPointerBackAndForgetsThePanes)
{
    // The signal is emitted directly, so no real mouse is needed. The 0 in the expected text is
    // the hook's `always` argument, here false.
    emit bars.modelingToolBar().pointerMoved();
    EXPECT_EQ(ran, QStringList({QStringLiteral("reset pointer 0"), QStringLiteral("forget pane pointer")}));
}

class ViewListTest : public ToolBarCommandsTest {
protected:
    // Fills the list with three entries and gives each a code at the same position; the two must
    // stay in step. Code 0 applies nothing, a negative code names a fixed preset by its absolute
    // value, and a positive one is the handle of a registered view. The base SetUp has to run
    // first, since it makes the commands.
    void SetUp() override
    {
        ToolBarCommandsTest::SetUp();
        ToolBar &main = bars.mainToolBar();
        for (const char *entry : {"現在の視点", "正面", "右側面"})
            main.addListEntry(MainBarItem::ViewList, QString::fromUtf8(entry));
        main.selectListEntry(MainBarItem::ViewList, 0);
        commands->setViewListCodes({0, -1, -2});
        context.g_ProgramState = 1;
    }
};

TEST_F(ViewListTest, AFixedPresetIsAppliedAndRecordedForUndo)
{
    // Entry 2 carries code -2 and so asks for preset 2.
    bars.mainToolBar().chooseListEntry(MainBarItem::ViewList, 2);
    EXPECT_EQ(presets, QList<int>{2});
    // Kind 6 is the one whose undo text in the command help speaks of a change of viewpoint.
    EXPECT_EQ(context.state.g_PendingUndoKind, 6);
    // The program is set to the state it is already in. The call serves to refresh what depends on
    // the state, not to change mode.
    EXPECT_EQ(program.statesSet, std::vector<int>{1});
    // The state refresh ran with the bar refresh held, and it is back on after.
    EXPECT_EQ(program.syncEnabledDuringSwitch, QList<int>{0});
    EXPECT_EQ(context.state.g_ToolBarSyncEnabled, -1);
}

TEST_F(ViewListTest, EntryZeroAndEventsWhileTheProgramSetsControlsApplyNothing)
{
    // Three separate reasons to do nothing are tried: entry 0, control events switched off, and a
    // list event that comes from the spin item.
    commands->MainToolBar_ListChange(MainBarItem::ViewList, 0);
    context.state.g_ControlEventsEnabled = 0;
    commands->MainToolBar_ListChange(MainBarItem::ViewList, 1);
    // Events go back on before the spin case; otherwise the flag would stop that call too and the
    // item number would not be tested.
    context.state.g_ControlEventsEnabled = -1;
    commands->MainToolBar_ListChange(MainBarItem::ViewListSpin, 1);
    EXPECT_TRUE(presets.isEmpty());
    EXPECT_TRUE(program.statesSet.empty());
}

TEST_F(ViewListTest, InTheWalkThroughTheViewIsUndoneByWalkUndo)
{
    context.g_ProgramState = 15;
    // Disabled beforehand, so that the enabled command seen below is the work of this call.
    registry.find(QStringLiteral("WalkUndoMenu"))->setEnabled(false);
    commands->ApplyViewListEntry(1);
    EXPECT_TRUE(registry.find(QStringLiteral("WalkUndoMenu"))->isEnabled());
    // The walk-through keeps its own undo, so the general undo record stays untouched and no state
    // refresh is requested.
    EXPECT_EQ(context.state.g_PendingUndoKind, 0);
    EXPECT_TRUE(program.statesSet.empty());
}

TEST_F(ViewListTest, TheSpinStepsOnceAndStopsAtTheEnds)
{
    ToolBar &main = bars.mainToolBar();
    // From entry 0 the downward click has nowhere to go. The three upward clicks then lead to 1,
    // to 2, and stop there.
    main.clickSpin(MainBarItem::ViewListSpin, -1); // at the first entry
    EXPECT_EQ(main.listIndex(MainBarItem::ViewList), 0);
    main.clickSpin(MainBarItem::ViewListSpin, 1);
    main.clickSpin(MainBarItem::ViewListSpin, 1);
    main.clickSpin(MainBarItem::ViewListSpin, 1); // at the last entry
    EXPECT_EQ(main.listIndex(MainBarItem::ViewList), 2);
    // Two presets for four clicks: a click at either end does not apply the entry again.
    EXPECT_EQ(presets, (QList<int>{1, 2}));
    // During playback the spin is ignored, although entry 2 has an entry below it to step to.
    playback = true;
    main.clickSpin(MainBarItem::ViewListSpin, -1);
    EXPECT_EQ(main.listIndex(MainBarItem::ViewList), 2);
}

TEST_F(ViewListTest, ARegisteredViewBecomesTheCurrentView)
{
    Vector3 eye{1000, 2000, 3000}, dir{0, 1, 0};
    float angle = 40, tilt = 0, distance = 5000;
    QString name = QStringLiteral("玄関");
    const int handle = Qvi_CreateView(eye, dir, angle, tilt, distance, name);
    ASSERT_GE(handle, 0);
    // The list keeps its three entries; only the code of the last one now points at the registered
    // view.
    commands->setViewListCodes({0, -1, handle});
    commands->ApplyViewListEntry(2);
    ViewPose now;
    // Reads the current view back from the engine to see what the list entry did to it.
    ASSERT_EQ(now.readFromEngine(0, 0), 0);
    EXPECT_FLOAT_EQ(now.eye.x, 1000);
    EXPECT_FLOAT_EQ(now.eye.z, 3000);
    // The pose is taken over but the name is not: the current view keeps its own name and does not
    // become 玄関.
    EXPECT_EQ(now.name, QStringLiteral("現在の視点"));
}

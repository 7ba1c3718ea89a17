// The main window's shortcuts: the key-down and key-up tables as tables,
// Escape's order of leaving modes, and the runner on the window's real menu
// commands: a command runs only while the menus offer it, walk keys set the
// walk state the main timer reads and clear it at the key-up.

#include "frame/keys/main_window_keys.h"

#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "engine.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/main_menu_table.h"
#include "frame/menus/main_menus.h"
#include "panes/pane_keys.h"
#include "qvi.h"
#include "recording_program_requests.h"

#include <QMenuBar>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace sora;
using Kind = KeyAction::Kind;

/// The status bar's texts written into the list of the keys' other calls.
class CallRequests : public test::RecordingProgramRequests {
public:
    // The list is held by reference, so it has to be built first and outlive this object; the
    // fixture declares its list above the member of this class for that reason.
    explicit CallRequests(QStringList &calls) : m_calls(calls) {}
    // Status texts land between the other recorded calls in the order they come, so a test that
    // compares the whole list also notices a message it did not expect.
    void ShowStatusMessage(const QString &text) override { m_calls << text; }

private:
    QStringList &m_calls;
};

// The walk code goes into the value field and the index field stays -1; the last field marks an
// action that starts the walk.
KeyAction walk(int code) { return {Kind::WalkKey, code, {}, -1, true}; }
// The slider number also travels in the value field, not in the index field. The Ctrl+Shift rows
// pass false for walkStart: those sliders move without starting a walk.
KeyAction slider(int index, bool walkStart = true) { return {Kind::WalkSlider, index, {}, -1, walkStart}; }
// An index of -1 means a command without an index, so cmd("GridModeMenu") is the plain entry,
// while cmd("BothViewChange", 1) is the entry whose id is written BothViewChange(1).
KeyAction cmd(const char *name, int index = -1) { return {Kind::Command, 0, QString::fromLatin1(name), index, false}; }
// Covers the kinds that need no command name. In the tables only PaletteKind gives a value; the
// others leave it at 0.
KeyAction act(Kind kind, int value = 0) { return {kind, value, {}, -1, false}; }

// Works for each row type that has a name member. googletest takes the result as part of the
// test's name, so row names must be unique within a table and made of letters, digits or
// underscores.
template <class Row>
std::string rowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// Flags to be joined with |. A joined value is a case of its own in the tables: Ctrl+Shift+Home
// does nothing although Home acts with either modifier alone.
constexpr int S = KeyShift::Shift, C = KeyShift::Ctrl, A = KeyShift::Alt;
// The program state of the walk-through, the one in which the plain walk keys of the table act.
constexpr int Walking = 15;

// ---------------------------------------------------------------- key-down

struct DownRow {
    const char *name;
    // The key is a number as in KeyCode: 37 to 40 are the arrows, 48 to 57 the digits of the main
    // row and 96 to 105 those of the keypad. The two digit rows need separate table rows because
    // some shortcuts accept only one of them.
    int key, shift, state;
    // Both switches can take a key's action away: playback stops the plain walk keys, and
    // treeShown stops Alt+4.
    bool playback, treeShown;
    // An empty {} is the default action and stands for a key that does nothing.
    KeyAction action;
};

class KeyDownTable : public testing::TestWithParam<DownRow> {};

// The mapping is checked without a window: KeyDownAction gets all it depends on as arguments, so a
// row needs no set-up.
TEST_P(KeyDownTable, MapsKeyShiftAndStateToItsAction)
{
    const DownRow &r = GetParam();
    // KeyFacts is filled by position as state, playback, treeShown. The last two are both bool, so
    // exchanging them would still compile and only the rows with one of them set would notice.
    EXPECT_EQ(KeyDownAction(r.key, r.shift, KeyFacts{r.state, r.playback, r.treeShown}), r.action);
}

// The same digit changes its meaning with the modifier: main 4 alone gives walk code 12, with
// Shift it gives 8 like the Left arrow, and with Alt it picks palette kind 4. The state matters as
// well: Ctrl with keypad plus (107) does nothing in state 15, yet runs BothViewChange(1) in state
// 0, and also in state 15 once play back is on. Rows that expect {} mark these borders, so keep
// them when a shortcut is added.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTable,
    testing::Values(
        // Walking, no modifier.
        DownRow{"LeftWalksKey8", 37, 0, Walking, false, false, walk(8)},
        DownRow{"RightWalksKey9", 39, 0, Walking, false, false, walk(9)},
        DownRow{"UpWalksKey2", 38, 0, Walking, false, false, walk(2)},
        DownRow{"Keypad8WalksKey2", 104, 0, Walking, false, false, walk(2)},
        DownRow{"Main8WalksKey2", 56, 0, Walking, false, false, walk(2)},
        DownRow{"DownWalksKey3", 40, 0, Walking, false, false, walk(3)},
        DownRow{"Main2WalksKey3", 50, 0, Walking, false, false, walk(3)},
        DownRow{"Keypad1WalksKey14", 97, 0, Walking, false, false, walk(14)},
        DownRow{"Main3WalksKey15", 51, 0, Walking, false, false, walk(15)},
        DownRow{"Main4WalksKey12", 52, 0, Walking, false, false, walk(12)},
        DownRow{"Keypad6WalksKey13", 102, 0, Walking, false, false, walk(13)},
        DownRow{"Main7WalksKey4", 55, 0, Walking, false, false, walk(4)},
        DownRow{"Keypad9WalksKey5", 105, 0, Walking, false, false, walk(5)},
        DownRow{"Main5DoesNothing", 53, 0, Walking, false, false, {}},
        DownRow{"KeypadPlusSlider6", 107, 0, Walking, false, false, slider(6)},
        DownRow{"KeypadMinusSlider7", 109, 0, Walking, false, false, slider(7)},
        DownRow{"MainMinusSlider7", 189, 0, Walking, false, false, slider(7)},
        DownRow{"NoWalkingDuringPlayBack", 37, 0, Walking, true, false, {}},
        DownRow{"NoWalkingOutsideTheWalkThrough", 37, 0, 2, false, false, {}},
        // Shift.
        DownRow{"ShiftMain4WalksKey8", 52, S, Walking, false, false, walk(8)},
        DownRow{"ShiftKeypad6WalksKey9", 102, S, Walking, false, false, walk(9)},
        DownRow{"Shift187Slider6", 187, S, Walking, false, false, slider(6)},
        DownRow{"ShiftLeftNothing", 37, S, Walking, false, false, {}},
        DownRow{"ShiftMain4OutsideNothing", 52, S, 0, false, false, {}},
        // Ctrl.
        DownRow{"CtrlUpSlider0", 38, C, Walking, false, false, slider(0)},
        DownRow{"CtrlDownSlider1", 40, C, Walking, false, false, slider(1)},
        DownRow{"CtrlKeypad4WalksKey8", 100, C, Walking, false, false, walk(8)},
        DownRow{"CtrlMain6WalksKey9", 54, C, Walking, false, false, walk(9)},
        DownRow{"CtrlKeypadPlusWhileWalkingNothing", 107, C, Walking, false, false, {}},
        DownRow{"CtrlKeypadPlusZoomInMode", 107, C, 0, false, false, cmd("BothViewChange", 1)},
        DownRow{"CtrlMainMinusZoomOutMode", 189, C, 0, false, false, cmd("BothViewChange", 2)},
        DownRow{"CtrlKeypadMinusWhileEditing", 109, C, 2, false, false, cmd("BothViewChange", 2)},
        DownRow{"CtrlKeypadPlusDuringPlayBack", 107, C, Walking, true, false, cmd("BothViewChange", 1)},
        DownRow{"CtrlEndCountsPolygons", 35, C, 2, false, false, act(Kind::PolygonCount)},
        DownRow{"CtrlEndDuringPlayBack", 35, C, Walking, true, false, act(Kind::PolygonCount)},
        DownRow{"CtrlEndInViewModeNothing", 35, C, 0, false, false, {}},
        DownRow{"CtrlAtDrawTypes", 192, C, 2, false, false, act(Kind::DrawTypeDialog)},
        DownRow{"CtrlAtInViewModeNothing", 192, C, 0, false, false, {}},
        DownRow{"CtrlAtWhileWalkingNothing", 192, C, Walking, false, false, {}},
        // Ctrl+Shift.
        DownRow{"CtrlShiftUpInViewModeSlider2", 38, C | S, 0, false, false, slider(2, false)},
        DownRow{"CtrlShiftDownWhileWalkingSlider3", 40, C | S, Walking, false, false, slider(3, false)},
        DownRow{"CtrlShiftUpWhileEditingNothing", 38, C | S, 2, false, false, {}},
        DownRow{"CtrlShiftGGrid", 71, C | S, 2, false, false, cmd("GridModeMenu")},
        DownRow{"CtrlShiftJTopLevel", 74, C | S, 0, false, false, cmd("MoveUpMenu", 1)},
        DownRow{"CtrlShiftMMeasuring", 77, C | S, Walking, false, false, cmd("MeasureMenu")},
        DownRow{"CtrlShift187ZoomInMode", 187, C | S, 1, false, false, cmd("BothViewChange", 1)},
        // Alt.
        DownRow{"AltMain0CentresTheSplit", 48, A, 2, false, false, cmd("ResetSplitMenu")},
        DownRow{"AltKeypad0CentresTheSplit", 96, A, Walking, false, false, cmd("ResetSplitMenu")},
        DownRow{"AltMain1Colours", 49, A, 0, false, false, act(Kind::PaletteKind, 1)},
        DownRow{"AltMain2Textures", 50, A, 0, false, false, act(Kind::PaletteKind, 2)},
        DownRow{"AltKeypad3Parts", 99, A, 0, false, false, act(Kind::PaletteKind, 3)},
        DownRow{"AltMain4Walk", 52, A, 0, false, false, act(Kind::PaletteKind, 4)},
        DownRow{"AltMain4WithTheHierarchyWindowNothing", 52, A, 0, false, true, {}},
        DownRow{"AltMain5Nothing", 53, A, 0, false, false, {}},
        DownRow{"CtrlAltNothing", 37, C | A, Walking, false, false, {}}),
    rowName<DownRow>);

// ---------------------------------------------------------------- key-up

struct UpRow {
    const char *name;
    // There is no program state here: the key-up mapping depends on key and modifiers alone. What
    // Escape then leaves is decided separately by EscapeChoice.
    int key, shift;
    KeyAction action;
};

class KeyUpTable : public testing::TestWithParam<UpRow> {};

TEST_P(KeyUpTable, MapsKeyAndShiftToItsAction)
{
    EXPECT_EQ(KeyUpAction(GetParam().key, GetParam().shift), GetParam().action);
}

// Home picks the AllViewMenu index by its modifier: none gives 0, Ctrl gives 1 and Shift gives 2.
// The Ctrl digits 8, 2, 6, 4, 7, 1 give the AlignModelToMenu indexes 0 to 5 in that order, so the
// index cannot be worked out from the digit.
INSTANTIATE_TEST_SUITE_P(Keys, KeyUpTable,
                         testing::Values(UpRow{"EscapeLeavesTheMode", 27, 0, act(Kind::LeaveMode)},
                                         UpRow{"CtrlEscapeNothing", 27, C, {}},
                                         UpRow{"SpaceArmsTheCycle", 32, 0, act(Kind::ArmSpace)},
                                         UpRow{"HomeAllPanes", 36, 0, cmd("AllViewMenu", 0)},
                                         UpRow{"ShiftHomeThreeViews", 36, S, cmd("AllViewMenu", 2)},
                                         UpRow{"CtrlHomePerspective", 36, C, cmd("AllViewMenu", 1)},
                                         UpRow{"CtrlShiftHomeNothing", 36, C | S, {}},
                                         UpRow{"Ctrl8Back", 56, C, cmd("AlignModelToMenu", 0)},
                                         UpRow{"Ctrl2Front", 50, C, cmd("AlignModelToMenu", 1)},
                                         UpRow{"Ctrl6Right", 54, C, cmd("AlignModelToMenu", 2)},
                                         UpRow{"Ctrl4Left", 52, C, cmd("AlignModelToMenu", 3)},
                                         UpRow{"Ctrl7Up", 55, C, cmd("AlignModelToMenu", 4)},
                                         UpRow{"Ctrl1Down", 49, C, cmd("AlignModelToMenu", 5)},
                                         UpRow{"CtrlKeypad8TakesOnlyTheMainRow", 104, C, {}},
                                         UpRow{"Plain8Nothing", 56, 0, {}}),
                         rowName<UpRow>);

// ---------------------------------------------------------------- Escape

struct EscapeRow {
    const char *name;
    // The rows fill the facts by position: a two-point command took the key, the program state,
    // measuring, wall opening, something selected, and the kind of creation armed, where -1 is
    // none.
    EscapeFacts facts;
    EscapeStep step;
};

class EscapeOrder : public testing::TestWithParam<EscapeRow> {};

// Several facts are true at once in most rows, so what is tested is which one wins and not merely
// that each has a step.
TEST_P(EscapeOrder, LeavesTheFirstModeThatApplies)
{
    EXPECT_EQ(EscapeChoice(GetParam().facts), GetParam().step);
}

// The rows take the facts away one after another. With all three modes on in state 19 the step is
// LeaveMeasuring; without measuring it is LeaveWallOpening, then Deselect, and with only creation
// kind 3 left in state 12 it is CancelCreation. The same facts in state 15 give None. State 10
// gives None even with every mode on.
INSTANTIATE_TEST_SUITE_P(
    Facts, EscapeOrder,
    testing::Values(EscapeRow{"TwoPointCommandTookIt", {true, 19, true, true, true, 3}, EscapeStep::None},
                    EscapeRow{"MovieOutputKeepsEverything", {false, 10, true, true, true, 3}, EscapeStep::None},
                    EscapeRow{"MeasuringFirstEvenWithACreationArmed", {false, 19, true, true, true, 3},
                              EscapeStep::LeaveMeasuring},
                    EscapeRow{"ThenWallOpening", {false, 2, false, true, true, 3}, EscapeStep::LeaveWallOpening},
                    EscapeRow{"ThenTheSelection", {false, 2, false, false, true, 3}, EscapeStep::Deselect},
                    EscapeRow{"ThenTheCreation", {false, 12, false, false, false, 3}, EscapeStep::CancelCreation},
                    EscapeRow{"NoCreationCancelInTheWalkThrough", {false, 15, false, false, false, 3},
                              EscapeStep::None},
                    EscapeRow{"NothingToLeave", {false, 0, false, false, false, -1}, EscapeStep::None}),
    rowName<EscapeRow>);

// ---------------------------------------------------------------- the runner

/// The main window's real menu commands, a handler on each of those the
/// shortcuts run that records its id, and the keys with recording hooks.
class WindowKeys : public testing::Test {
protected:
    // Runs before each test. Tests add their own state afterwards, so a default changed here
    // reaches all the runner tests, the parameterised ones at the end included.
    void SetUp() override
    {
        // The engine is reached through a global function and not owned by the fixture, so parts
        // and drag mode could otherwise carry over from one test to the next.
        qv::engine().reset();
        // The lambda keeps the pointer by value; it points to a string literal, which lives as
        // long as the program. A failed ASSERT in SetUp also keeps the test body from running.
        for (const char *name : {"GridModeMenu", "MeasureMenu", "ResetSplitMenu", "DeselectMenu", "OpenWindowMode"})
            ASSERT_TRUE(commands.setHandler(QString::fromLatin1(name), [this, name] { ran << QString::fromLatin1(name); }));
        // Entries of a menu array share one handler that is told the index. commandId joins the
        // two again, so the list shows AllViewMenu(2) and not just the menu's name.
        for (const char *name : {"BothViewChange", "AllViewMenu", "AlignModelToMenu", "MoveUpMenu"})
            ASSERT_TRUE(commands.setArrayHandler(QString::fromLatin1(name), [this, name](int index) {
                ran << commandId(QString::fromLatin1(name), index);
            }));
        // A second hooks object around the same recorder as the member initialiser below. It is
        // filled completely before setHooks hands it over.
        MainWindowKeyHooks h(program);
        // The flag is read at each call, so a test can set sliderText after SetUp and still have
        // it count.
        h.sliderTextFocused = [this] { return sliderText; };
        // Ties the recorder to the fixture's own motion record, the one in which the tests read
        // WalkKeyCode.
        program.viewRequests.motionRecord = &motion;
        // Of the view calls only the start of a walk is kept, and without its arguments; other
        // calls would make the exact list comparisons below fail. The blank at the end of the
        // prefix makes the whole call name count.
        program.viewRequests.onCall = [this](const QString &call) {
            if (call.startsWith(QLatin1String("walkAlong ")))
                calls << "walkStart";
        };
        // The bool is written as a number, so the entries read sliderTimer(1) for on and
        // sliderTimer(0) for off.
        h.setSliderTimerEnabled = [this](bool on) { calls << QStringLiteral("sliderTimer(%1)").arg(on); };
        h.openDrawTypeDialog = [this] { calls << "drawTypes"; };
        program.paletteRequests.onSelectKind = [this](int kind) { calls << QStringLiteral("palette(%1)").arg(kind); };
        // Only the beginning of the call is compared, so whatever arguments follow the name do not
        // matter to the tests.
        program.partRequests.onCall = [this](const QString &call) {
            if (call.startsWith(QLatin1String("Mai_CancelModelCreate")))
                calls << "cancelCreate";
        };
        // Pane, key and modifiers are written in that order: Shift+Right sent to pane 3 reads
        // pane(3,39,1).
        h.DrawAreaPicture_KeyDown = [this](int pane, int key, int shift) {
            calls << QStringLiteral("pane(%1,%2,%3)").arg(pane).arg(key).arg(shift);
        };
        h.armSpace = [this] { calls << "armSpace"; };
        keys.setHooks(h);
        // With this library value the keys are not passed on to the panes, which keeps pane(...)
        // entries out of the lists that are compared as a whole. KeysPassedToThePanes overrides
        // it.
        context.environment.g_GraphicLibrary = 1;
    }
    // The result of find is used without a null check, so pass only ids that exist, with the index
    // in brackets for an entry of a menu array.
    Command &command(const char *id) { return *commands.find(QString::fromLatin1(id)); }

    // Members are built in this order and destroyed in reverse. The menus need commands and bar,
    // program needs calls, and keys needs context, commands and program, so each must stay below
    // what it uses.
    ProgramContext context;
    CommandRegistry commands;
    QMenuBar bar;
    MainMenus menus{mainMenuTable(), commands, &bar};
    // WalkKeyCode tells three cases apart: 0 as long as no key has touched it, a walk code while a
    // key is held, and -1 after the key-up.
    MotionState motion;
    bool sliderText = false;
    // Menu commands go to ran and everything else to calls, so a test can demand that one stays
    // empty while the other fills.
    QStringList ran, calls;
    CallRequests program{calls};
    MainWindowKeys keys{context, commands, MainWindowKeyHooks{program}};
};

// AlignModelMenu, OpenWindowMode and DeselectMenu are in the list although no key table names
// them. For the alignments the two ends of the array, 0 and 5, are looked up.
TEST_F(WindowKeys, EveryCommandOfTheTablesIsAMenuCommand)
{
    // A misspelt name would make a key do nothing for good.
    for (const char *id : {"BothViewChange(1)", "BothViewChange(2)", "GridModeMenu", "MoveUpMenu(1)", "MeasureMenu",
                           "ResetSplitMenu", "AllViewMenu(0)", "AllViewMenu(1)", "AllViewMenu(2)",
                           "AlignModelToMenu(0)", "AlignModelToMenu(5)", "AlignModelMenu", "OpenWindowMode",
                           "DeselectMenu"})
        EXPECT_NE(commands.find(QString::fromLatin1(id)), nullptr) << id;
}

TEST_F(WindowKeys, AShortcutRunsItsCommandOnlyWhileTheMenusOfferIt)
{
    keys.Form_KeyUp(KeyCode::Home, S);
    EXPECT_EQ(ran, QStringList{"AllViewMenu(2)"});

    ran.clear();
    command("AllViewMenu(2)").setEnabled(false);
    keys.Form_KeyUp(KeyCode::Home, S);
    // The item is enabled again before its menu is disabled, so the second key-up can only be
    // stopped by the menu.
    command("AllViewMenu(2)").setEnabled(true);
    command("DispMenu").setEnabled(false);
    keys.Form_KeyUp(KeyCode::Home, S);
    EXPECT_TRUE(ran.isEmpty()) << "neither a disabled item nor one in a disabled menu";

    // The alignments follow their sub-menu's entry.
    keys.Form_KeyUp(KeyCode::Digit0 + 7, C);
    EXPECT_EQ(ran, QStringList{"AlignModelToMenu(4)"});
    ran.clear();
    command("AlignModelMenu").setEnabled(false);
    keys.Form_KeyUp(KeyCode::Digit0 + 7, C);
    EXPECT_TRUE(ran.isEmpty());

    // Undoes the disabling from above, so that the grid shortcut is tried with its menu on offer.
    command("DispMenu").setEnabled(true);
    context.g_ProgramState = 2;
    keys.Form_KeyDown(KeyCode::KeyG, C | S);
    EXPECT_EQ(ran, QStringList{"GridModeMenu"});
}

// Follows one walk from start to end and then a slider walk, which checks that the first key-up
// left the keys ready to start again.
TEST_F(WindowKeys, WalkKeysHoldADirectionUntilAnyKeyGoesUp)
{
    context.g_ProgramState = Walking;
    keys.Form_KeyDown(KeyCode::Left, 0);
    EXPECT_EQ(motion.WalkKeyCode, 8);
    EXPECT_TRUE(keys.keyboardWalking());
    keys.Form_KeyDown(KeyCode::Up, 0); // a second walk key starts no second walk
    // The new direction replaces the old one, code 8 becoming 2, while the list still shows a
    // single walkStart.
    EXPECT_EQ(motion.WalkKeyCode, 2);
    EXPECT_EQ(calls, QStringList{"walkStart"});
    // The engine's drag mode goes along with the walk: 1 while a key is held and 0 once it has
    // ended.
    EXPECT_EQ(Qvi_GetDragMode(), 1);

    calls.clear();
    // Shift is not one of the held walk keys, yet its key-up ends the walk: the runner does not
    // compare the key going up with the one that went down.
    keys.Form_KeyUp(KeyCode::Shift, S);
    EXPECT_EQ(motion.WalkKeyCode, -1);
    EXPECT_FALSE(keys.keyboardWalking());
    EXPECT_EQ(calls, QStringList{"sliderTimer(0)"});
    EXPECT_EQ(Qvi_GetDragMode(), 0);

    calls.clear();
    keys.Form_KeyDown(KeyCode::Up, C);
    EXPECT_EQ(keys.walkSliderIndex(), 0);
    // The walk starts before the slider timer is switched on. The brackets around the list keep
    // the macro from reading its comma as one between arguments.
    EXPECT_EQ(calls, (QStringList{"walkStart", "sliderTimer(1)"}));
}

TEST_F(WindowKeys, AWalkSliderTextWithTheFocusTakesTheKeys)
{
    context.g_ProgramState = Walking;
    sliderText = true;
    keys.Form_KeyDown(KeyCode::Left, 0);
    keys.Form_KeyDown(KeyCode::KeyM, C | S);
    // The value is still 0 and not -1: the keys never reached the walk state, which differs from a
    // walk that started and ended.
    EXPECT_EQ(motion.WalkKeyCode, 0);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(WindowKeys, DuringPlayBackTheKeyUpLeavesTheWalkAlone)
{
    context.g_ProgramState = Walking;
    keys.Form_KeyDown(KeyCode::Left, 0);
    // Play back is switched on only after the key-down, because during play back the Left key
    // would start no walk and there would be nothing to leave alone.
    program.viewRequests.playback = true;
    keys.Form_KeyUp(KeyCode::Left, 0);
    EXPECT_EQ(motion.WalkKeyCode, 8);
}

TEST_F(WindowKeys, EscapeLeavesMeasuringBeforeAnArmedCreation)
{
    context.g_ProgramState = 19;
    context.state.g_PendingCreateKind = 3;
    // The check mark is what tells the runner that measuring is on. Leaving it means running the
    // same command again, hence MeasureMenu in ran.
    command("MeasureMenu").setChecked(true);
    keys.Form_KeyUp(KeyCode::Escape, 0);
    EXPECT_EQ(ran, QStringList{"MeasureMenu"});
    EXPECT_FALSE(calls.contains("cancelCreate"));

    ran.clear();
    command("MeasureMenu").setChecked(false);
    // Deselecting comes before cancelling a creation, so its command is taken off the offer to let
    // the Escape get as far as the creation.
    command("DeselectMenu").setEnabled(false);
    context.g_ProgramState = 12;
    keys.Form_KeyUp(KeyCode::Escape, 0);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(calls.contains("cancelCreate"));

    // The list must be emptied here, or the entry from the second Escape would hide what the third
    // one does.
    calls.clear();
    program.viewRequests.twoPointOn = true;
    keys.Form_KeyUp(KeyCode::Escape, 0);
    EXPECT_FALSE(calls.contains("cancelCreate")) << "the two-point view command took the Escape";
}

TEST_F(WindowKeys, CtrlEndShowsThePolygonCountOfTheSelectedPart)
{
    context.g_ProgramState = 2;
    keys.Form_KeyDown(KeyCode::End, C);
    EXPECT_TRUE(calls.isEmpty()) << "no part selected";

    // Builds the smallest thing that can be counted: a part holding a model with one shape. The
    // count of 12 comes from the engine and arrives in calls as a status bar text.
    const int part = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(part, model);
    Qvi_CreateShape(model, 2);
    context.state.g_SelectedParts = part;
    keys.Form_KeyDown(KeyCode::End, C);
    EXPECT_EQ(calls, QStringList{"ポリゴン数：12"});
}

TEST_F(WindowKeys, PaletteKindsAndDrawTypesGoToTheirOwners)
{
    context.g_ProgramState = 2;
    // The draw type dialog needs a selected part, whereas the palette kind does not; the end of
    // the test takes the part away and sets -1 for no selection.
    context.state.g_SelectedParts = Qvi_CreateChildParts(0);
    keys.Form_KeyDown(KeyCode::Keypad0 + 2, A);
    keys.Form_KeyDown(KeyCode::AtMark, C);
    EXPECT_EQ(calls, (QStringList{"palette(2)", "drawTypes"}));
    calls.clear();
    context.state.g_SelectedParts = -1;
    keys.Form_KeyDown(KeyCode::AtMark, C);
    EXPECT_TRUE(calls.isEmpty()) << "no part, no dialog";
}

TEST_F(WindowKeys, SpaceUpArmsThePanesCycle)
{
    keys.Form_KeyUp(KeyCode::Space, 0);
    // The timer is switched off even though no walk was running: that step belongs to the key-up
    // in general and comes after the key's own action.
    EXPECT_EQ(calls, (QStringList{"armSpace", "sliderTimer(0)"}));
}

struct PassRow {
    const char *name;
    // In the rows below 1 is the OpenGL library and 0 another one.
    int graphicLibrary, state;
    bool passed;
};

// WindowKeys is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class KeysPassedToThePanes : public WindowKeys, public testing::WithParamInterface<PassRow> {};

TEST_P(KeysPassedToThePanes, OnlyWithoutTheOpenGlLibraryAndOutsideTheWalkThrough)
{
    context.environment.g_GraphicLibrary = GetParam().graphicLibrary;
    context.g_ProgramState = GetParam().state;
    sliderText = false;
    keys.Form_KeyDown(KeyCode::Right, S);
    // Looks for the one entry only, so other calls that the key causes do not disturb the result.
    EXPECT_EQ(calls.contains("pane(3,39,1)"), GetParam().passed);
}

// Each refused row differs from the accepted one in a single value, first the state and then the
// library, so both conditions are shown to count on their own.
INSTANTIATE_TEST_SUITE_P(Libraries, KeysPassedToThePanes,
                         testing::Values(PassRow{"OtherLibraryEditing", 0, 2, true},
                                         PassRow{"OtherLibraryWalking", 0, Walking, false},
                                         PassRow{"OpenGl", 1, 2, false}),
                         rowName<PassRow>);

} // namespace

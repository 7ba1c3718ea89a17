// The program-state switch: every code of the state table through the base
// setting and the closing steps, the window caption, the Undo item, the
// walk-path controls, the order of the procedures it calls, and that a call
// depends on the new code and the program's values, not on the state before.

#include "state_fixture.h"

#include <QCursor>

#include <vector>

using namespace sora;

namespace {

/// A mark of a command after any call with the fixture's values: no parts
/// window, no navigation panel, no palette, grid mode 0, no gravity, no undo,
/// no zoom, orthographic mode 1 and perspective mode 8, no registered view.
struct Mark {
    // The command's name, with its index in brackets where several commands share a name. The test
    // looks the command up by this text, so it must match exactly.
    const char *id;
    enum Kind { Enabled, Checked, Visible } kind;
    // The value the mark must have after the call. Before the call, scramble() sets the opposite.
    bool value;
};

// These marks are checked for every row of kStates, so an entry belongs here only if its value
// holds whatever the code is. A command may appear once for each kind of mark: MeasureMenu, for
// example, must end enabled and unchecked. Commands whose marks depend on the code, such as
// VuzireMenu or OpenWindowMode, are checked by tests of their own.
const Mark kBaseMarks[] = {
    // the top menus
    {"FileMenu", Mark::Enabled, true},
    {"EditMenu", Mark::Enabled, true},
    {"DispMenu", Mark::Enabled, true},
    {"ViewMenu", Mark::Enabled, true},
    {"ToolMenu", Mark::Enabled, true},
    {"EnvironmentMenu", Mark::Enabled, true},
    {"HelpMenu", Mark::Enabled, true},
    {"WalkThroughMenu", Mark::Enabled, true},
    // documents
    {"InitMenu", Mark::Enabled, true},
    {"OpenMenu", Mark::Enabled, true},
    {"WriteMenu(0)", Mark::Enabled, true},
    {"WriteMenu(1)", Mark::Enabled, true},
    {"WriteMenu(2)", Mark::Enabled, true},
    {"ImagePrintMenu", Mark::Enabled, true},
    {"PartsLevelViewMenu", Mark::Enabled, true},
    // Undo with nothing to undo; selection
    {"UndoMenu", Mark::Enabled, false},
    {"EditModeMenu", Mark::Checked, false},
    {"DeselectMenu", Mark::Enabled, false},
    // the commands that need a selection
    {"ModelCreateMenu", Mark::Enabled, false},
    {"AllocateMenu", Mark::Enabled, false},
    {"LockMenu", Mark::Enabled, false},
    {"CutMenu", Mark::Enabled, false},
    {"CopyMenu(0)", Mark::Enabled, false},
    {"CopyMenu(1)", Mark::Enabled, false},
    {"PasteMenu", Mark::Enabled, false},
    {"DeleteMenu", Mark::Enabled, false},
    {"SetColorMenu", Mark::Enabled, false},
    {"SetTextureMenu", Mark::Enabled, false},
    {"SetAttributeMenu", Mark::Enabled, false},
    {"SetObjectMenu", Mark::Enabled, false},
    {"ModelActionMenu", Mark::Enabled, false},
    {"RouteMenu", Mark::Enabled, false},
    {"SensorMenu", Mark::Enabled, false},
    {"AlignModelMenu", Mark::Enabled, false},
    {"MoveUpMenu(0)", Mark::Enabled, false},
    {"MoveUpMenu(1)", Mark::Enabled, false},
    {"MoveDownMenu", Mark::Enabled, false},
    {"SetTransparentToPartsMenu", Mark::Enabled, false},
    {"AddPartsToListMenu", Mark::Enabled, false},
    {"AddPartsToListMenu", Mark::Checked, false},
    {"PartsOriginMenu", Mark::Enabled, false},
    {"PartsDispModeSelectMenu", Mark::Enabled, false},
    {"CopyToUserPartsMenu", Mark::Enabled, false},
    // grid and gravity
    {"AlignToGridMenu", Mark::Checked, false},
    {"GravityMenu", Mark::Checked, false},
    // view modes
    {"OrthogonalViewChange(1)", Mark::Checked, false},
    {"PerspectiveViewChange(8)", Mark::Checked, false},
    {"BothViewChange(1)", Mark::Enabled, true},
    {"BothViewChange(2)", Mark::Enabled, true},
    {"OrthogonalViewChange(1)", Mark::Enabled, true},
    {"OrthogonalViewChange(2)", Mark::Enabled, true},
    {"PerspectiveViewChange(1)", Mark::Enabled, true},
    {"PerspectiveViewChange(2)", Mark::Enabled, true},
    {"PerspectiveViewChange(3)", Mark::Enabled, true},
    {"PerspectiveViewChange(4)", Mark::Enabled, true},
    {"PerspectiveViewChange(5)", Mark::Enabled, true},
    {"PerspectiveViewChange(6)", Mark::Enabled, true},
    {"PerspectiveViewChange(7)", Mark::Enabled, true},
    {"PerspectiveViewChange(8)", Mark::Enabled, true},
    {"FovyMenu", Mark::Enabled, true},
    // walk-through
    {"StartWalkThrough", Mark::Enabled, true},
    {"StopWalkThrough", Mark::Enabled, false},
    {"RegisterWalkThrough", Mark::Enabled, false},
    {"StopRegister", Mark::Enabled, false},
    {"ExitPlay", Mark::Enabled, false},
    {"SpeedMenu", Mark::Enabled, false},
    {"WalkUndoMenu", Mark::Enabled, false},
    {"AutoPlayMenu", Mark::Enabled, true},
    // views
    {"CreateLead", Mark::Enabled, true},
    {"ViewDatabase", Mark::Enabled, true},
    {"RegisterView", Mark::Enabled, true},
    {"ViewEasySetMenu", Mark::Enabled, true},
    {"DeleteViewMenu", Mark::Enabled, false},
    // never shown
    {"WriteVRMLMenu", Mark::Visible, false},
    {"VrmlAnchorMenu", Mark::Visible, false},
    {"VrmlInlineMenu", Mark::Visible, false},
    {"VrmlAnchorMenu", Mark::Enabled, false},
    {"VrmlInlineMenu", Mark::Enabled, false},
    // measuring, wall opening
    {"MeasureMenu", Mark::Enabled, true},
    {"MeasureMenu", Mark::Checked, false},
    {"OpenWindowMode", Mark::Enabled, false},
    // palettes and tools
    {"LookChangeMenu(0)", Mark::Enabled, false},
    {"LookChangeMenu(1)", Mark::Enabled, false},
    {"AttrSumMenu", Mark::Enabled, true},
    {"NaviPaletteMenu", Mark::Checked, false},
    {"ModelCreatePaletteMenu", Mark::Checked, true},
    {"MakeColorFileMenu", Mark::Enabled, false},
};

/// What the closing steps do with the high-quality image entries.
enum class Raytrace { ByShapes, Disabled, Unchanged };

// One code and what the switch must do with it. The flags are independent of each other: code 20
// has no per-state changes and still disables the high-quality image entries, while code 11 keeps
// the wall-opening mode but leaves those entries alone.
struct StateRow {
    const char *name;
    int code;
    bool hasCase;            ///< the per-state changes run
    bool keepsWallOpening;   ///< the wall-opening mode stays on
    // Says "may" because the entry also needs a document with wizard parts. The fixture below
    // supplies them, so in these tests the flag alone decides the result.
    bool wizardEntryUsable;  ///< the return-to-wizard entry may be enabled
    Raytrace raytrace;
};

// The rows feed every EveryState test. The two flags for per-state changes and wall opening must
// agree with the code lists checked in the last test of the file: a code added to one place has to
// be added to the other as well.
const StateRow kStates[] = {
    {"View", 0, true, false, true, Raytrace::ByShapes},
    {"Edit", 1, true, true, true, Raytrace::ByShapes},
    {"PartSelected", 2, true, true, true, Raytrace::ByShapes},
    {"PartProperty", 3, true, true, false, Raytrace::ByShapes},
    {"ShapeSelected", 4, true, true, true, Raytrace::ByShapes},
    {"ShapeProperty", 5, true, true, false, Raytrace::ByShapes},
    {"LightDialog", 6, true, false, false, Raytrace::Unchanged},
    {"ViewDialog", 7, true, false, true, Raytrace::Unchanged},
    {"MaterialDialog", 8, true, false, true, Raytrace::Unchanged},
    {"Unused9", 9, true, false, true, Raytrace::Unchanged},
    {"MovieOutput", 10, true, false, true, Raytrace::Unchanged},
    {"FileBrowser", 11, true, true, true, Raytrace::Unchanged},
    {"CreationArmed", 12, true, false, true, Raytrace::ByShapes},
    {"SensorDefinition", 13, true, false, true, Raytrace::Unchanged},
    {"WalkPathEditing", 14, true, false, true, Raytrace::Unchanged},
    {"WalkThrough", 15, true, false, false, Raytrace::Unchanged},
    {"Unused16", 16, false, false, true, Raytrace::Unchanged},
    {"Unused17", 17, false, false, true, Raytrace::Unchanged},
    {"Unused18", 18, false, false, true, Raytrace::Unchanged},
    {"Measuring", 19, true, false, true, Raytrace::Unchanged},
    {"HighQualityOutput", 20, false, false, false, Raytrace::Disabled},
    {"MultiSelection", 21, true, false, true, Raytrace::Unchanged},
    {"MultiSelectionProperty", 22, false, false, true, Raytrace::Unchanged},
    {"Locked", 99, true, false, false, Raytrace::Unchanged},
    // codes outside the table: base setting and closing steps only
    {"Minus1", -1, false, false, true, Raytrace::Unchanged},
    {"Code23", 23, false, false, true, Raytrace::Unchanged},
    {"Code98", 98, false, false, true, Raytrace::Unchanged},
    {"Code100", 100, false, false, true, Raytrace::Unchanged},
    {"Code32767", 32767, false, false, true, Raytrace::Unchanged},
};

class EveryState : public StateSwitchTest, public testing::WithParamInterface<StateRow> {
protected:
    // The base SetUp runs first and the values here go on top of it. They are chosen so that
    // nothing but the state code can hold a command back: there are paths to edit, wizard parts to
    // return to and shapes to render.
    void SetUp() override
    {
        StateSwitchTest::SetUp();
        Vector3 eye{0, -5000, 1500}, direction{0, 1, 0};
        // The angle of 50 is what the FovyMenu caption is later checked for, written with two
        // decimals as 50.00.
        float angle = 50, tilt = 0, distance = 5000;
        QString name;
        ASSERT_EQ(Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name), 0);
        // Two walk paths, floor-plan parts, shapes at the edited level.
        inputs->paths = 2;
        // Three parts made by wizard 2, the floor-plan wizard, which gives the return entry its
        // floor-plan caption in the states that allow it.
        inputs->wizardParts[2] = 3;
        inputs->partsWithShapes = {0};
    }

    /// Puts every mark the call must set into the opposite position first, so
    /// that each check shows the call set it.
    void scramble()
    {
        for (const Mark &m : kBaseMarks) {
            Command *c = command(str(m.id));
            // Stops at a name the window doesn't know before the null pointer is used in the
            // switch below.
            ASSERT_NE(c, nullptr);
            switch (m.kind) {
            case Mark::Enabled: c->setEnabled(!m.value); break;
            case Mark::Checked: c->setChecked(!m.value); break;
            case Mark::Visible: c->setVisible(!m.value); break;
            }
        }
        command(QStringLiteral("UndoMenu"))->setCaption(QStringLiteral("before"));
        command(QStringLiteral("SpeedMenu"))->setCaption(QStringLiteral("before"));
        command(QStringLiteral("FovyMenu"))->setCaption(QStringLiteral("before"));
        command(QStringLiteral("VuzireMenu"))->setCaption(QStringLiteral("before"));
        // Set against the result wanted for this code, so a call that leaves the entry alone fails
        // both in the states that enable it and in those that disable it.
        command(QStringLiteral("VuzireMenu"))->setEnabled(!GetParam().wizardEntryUsable);
        // The mode has to be on beforehand, otherwise the states that end it could not be told
        // from those that keep it.
        command(QStringLiteral("OpenWindowMode"))->setChecked(true);
        // The two image entries start in different positions so that the three outcomes can be
        // told apart: by shapes ends with both enabled, disabled with both off, and unchanged with
        // the first still on and the second still off.
        command(QStringLiteral("RaytraceFileMenu"))->setEnabled(true);
        command(QStringLiteral("OutputRender"))->setEnabled(false);
        // Code 14 must disable these four and the other codes must enable them, as there are two
        // paths. They therefore start enabled for code 14 and disabled for the rest, again the
        // opposite of the result.
        for (const char *walk : {"PlayWalkThrough", "AVIOutputMenu", "LeadPointEdit", "RemoveLead"})
            command(str(walk))->setEnabled(GetParam().code == 14);
    }
};

TEST_P(EveryState, SetsTheBaseSetting)
{
    const StateRow &row = GetParam();
    scramble();
    stateSwitch.SetProgramState(row.code);

    // The code is stored as it was passed, also for codes outside the table such as -1 or 32767.
    EXPECT_EQ(context.g_ProgramState, row.code);
    for (const Mark &m : kBaseMarks) {
        SCOPED_TRACE(m.id);
        switch (m.kind) {
        case Mark::Enabled: EXPECT_EQ(enabled(str(m.id)), m.value); break;
        case Mark::Checked: EXPECT_EQ(checked(str(m.id)), m.value); break;
        case Mark::Visible: EXPECT_EQ(visible(str(m.id)), m.value); break;
        }
    }
    // No undo kind is pending, so the caption is the bare text. With a pending edit the name of
    // the edit would follow it.
    EXPECT_EQ(caption(QStringLiteral("UndoMenu")), str("元に戻す(&U)"));
    EXPECT_EQ(caption(QStringLiteral("SpeedMenu")), str("速度(7) (&V)"));
    EXPECT_EQ(caption(QStringLiteral("FovyMenu")), str("望遠／広角(50.00°) (&N)"));
    // The hidden 3D scroll mode is never enabled by the switch.
    EXPECT_FALSE(enabled(QStringLiteral("PerspectiveViewChange(9)")));

    // Run-time controls.
    for (int tab = 1; tab <= 4; ++tab)
        EXPECT_TRUE(hooks->controlEnabled.value(QStringLiteral("TabStrip1(%1)").arg(tab), false)) << tab;
    // The default given to value() is the opposite of the value wanted, here and below. A control
    // the switch never addressed therefore fails the check instead of passing by accident.
    EXPECT_TRUE(hooks->controlVisible.value(QStringLiteral("ViewBar(3)"), false));
    EXPECT_TRUE(hooks->controlVisible.value(QStringLiteral("ViewBar(4)"), false));
    // In layer mode 0 the switch disables PartsLayerCombo and must not address AllocateCombo at
    // all, which is why the next check asks for a missing entry and not for a value. Layer mode 1
    // swaps the two and has its own test.
    EXPECT_FALSE(hooks->controlEnabled.value(QStringLiteral("PartsLayerCombo"), true));
    EXPECT_FALSE(hooks->controlEnabled.contains(QStringLiteral("AllocateCombo")));
    EXPECT_TRUE(hooks->controlEnabled.value(QStringLiteral("WalkNameCombo"), false));
    EXPECT_TRUE(hooks->controlEnabled.value(QStringLiteral("PollingChk"), false));
    EXPECT_FALSE(hooks->controlEnabled.contains(QStringLiteral("Lev_WindowForm.TopWindow")))
        << "the parts window is not asked for while it is closed";
}

TEST_P(EveryState, WalkPathControlsFollowThePathsExceptWhileEditingThem)
{
    const StateRow &row = GetParam();
    scramble();
    stateSwitch.SetProgramState(row.code);

    // Two paths: play-back, movie output, editing and removal are offered,
    // except in walk-path editing, which disables them all.
    const bool offered = row.code != 14;
    for (const char *id : {"PlayWalkThrough", "AVIOutputMenu", "LeadPointEdit", "RemoveLead"})
        EXPECT_EQ(enabled(str(id)), offered) << id;
    // The run-time controls are not commands, so their state is read from what the hooks recorded.
    // The default of !offered makes a control that was never set fail in both cases.
    for (const char *control : {"PlayCmd", "RewCmd", "CueCmd", "WalkPlaySlider"})
        EXPECT_EQ(hooks->controlEnabled.value(str(control), !offered), offered) << control;
    // The default "unset" matches neither branch, so the picture has to be set in every state,
    // also where the controls are offered.
    EXPECT_EQ(hooks->controlPicture.value(QStringLiteral("AVCmd"), QStringLiteral("unset")),
              offered ? QString() : QStringLiteral("bitmap/palwrkD14.bmp"));
}

TEST_P(EveryState, RunsTheClosingSteps)
{
    const StateRow &row = GetParam();
    scramble();
    stateSwitch.SetProgramState(row.code);

    // Return-to-wizard entry: the document holds floor-plan parts.
    EXPECT_EQ(enabled(QStringLiteral("VuzireMenu")), row.wizardEntryUsable);
    // The caption is written only when the entry becomes usable. In the other states the text from
    // scramble() must survive, which shows that the closing step left before touching it.
    EXPECT_EQ(caption(QStringLiteral("VuzireMenu")),
              row.wizardEntryUsable ? str("間取り編集に戻る(&Z)") : QStringLiteral("before"));

    // High-quality image entries (shapes at the edited level; before the call
    // the first was enabled and the second disabled).
    switch (row.raytrace) {
    // Both entries must be enabled, as part 0 has shapes. OutputRender started disabled, so its
    // check proves that the call set it.
    case Raytrace::ByShapes:
        EXPECT_TRUE(enabled(QStringLiteral("RaytraceFileMenu")));
        EXPECT_TRUE(enabled(QStringLiteral("OutputRender")));
        break;
    case Raytrace::Disabled:
        EXPECT_FALSE(enabled(QStringLiteral("RaytraceFileMenu")));
        EXPECT_FALSE(enabled(QStringLiteral("OutputRender")));
        break;
    case Raytrace::Unchanged:
        EXPECT_TRUE(enabled(QStringLiteral("RaytraceFileMenu")));
        EXPECT_FALSE(enabled(QStringLiteral("OutputRender")));
        break;
    }

    // The procedures, in the order of the switch.
    const QString code = QString::number(row.code);
    // The list is built from the row's flags and then compared as a whole, so a missing, extra or
    // swapped call fails. For code 0 it has all ten calls. Code 1 lacks the tool bar item call
    // because it keeps the wall-opening mode, and code 16 lacks ApplyPerStateChanges because it
    // has no case.
    QStringList expected;
    if (!row.keepsWallOpening)
        expected << QStringLiteral("setToolBarItemState(4,3,0)");
    expected << QStringLiteral("AutoSave()") << QStringLiteral("MarkCreateMenuEntry(-1)")
             << QStringLiteral("EnablePaneOutputMenus()") << QStringLiteral("SyncToolButton(0,23,0)");
    if (row.hasCase)
        expected << QStringLiteral("ApplyPerStateChanges(") + code + QLatin1Char(')');
    // The boolean is printed as 1 or 0, so code 0 gives Mai_SetVuzireMenuEnabled(1) and code 3
    // gives Mai_SetVuzireMenuEnabled(0). The tile slider gets 0 in every row because no per-state
    // hook raises its flag here.
    expected << QStringLiteral("UpdateStatusPanels(") + code + QLatin1Char(')')
             << QStringLiteral("Mai_SetVuzireMenuEnabled(%1)").arg(row.wizardEntryUsable)
             << QStringLiteral("SetTileSliderEnabled(0)") << QStringLiteral("SyncToolBars(") + code + QLatin1Char(')');
    EXPECT_EQ(hooks->calls, expected);
}

TEST_P(EveryState, EndsTheWallOpeningModeOutsideTheEditStates)
{
    const StateRow &row = GetParam();
    scramble();
    stateSwitch.SetProgramState(row.code);

    EXPECT_EQ(checked(QStringLiteral("OpenWindowMode")), row.keepsWallOpening);
    // The hooks note the value of g_ControlEventsEnabled at each release of the tool bar button.
    // One entry of 0 means exactly one release, made while events were off; an empty list means
    // that the button was not touched.
    if (!row.keepsWallOpening) {
        // The button is released with the bar's events held off, and they are on again afterwards.
        EXPECT_EQ(hooks->controlEventsDuringItemState, QList<int>{0});
    } else {
        EXPECT_TRUE(hooks->controlEventsDuringItemState.isEmpty());
    }
    // The flag uses -1 for on and 0 for off. It must be back at -1 in both branches, since leaving
    // it at 0 would keep the events held off after the switch has returned.
    EXPECT_EQ(context.state.g_ControlEventsEnabled, -1);
}

TEST_P(EveryState, TheSameCallTwiceGivesTheSameMarks)
{
    const StateRow &row = GetParam();
    stateSwitch.SetProgramState(row.code);
    // Taken without scramble(), so the two snapshots show whether the call toggles or adds up
    // anything: a mark that was flipped instead of set would differ after the second call.
    const QStringList first = snapshot();
    hooks->calls.clear();
    stateSwitch.SetProgramState(row.code);
    EXPECT_EQ(snapshot(), first);
}

TEST_P(EveryState, TheStateBeforeLeavesNoTrace)
{
    // From a fresh window and from each of a few very different states, the
    // same call gives the same marks. The high-quality image entries are the
    // one thing the states without a rule of their own leave as they were.
    const StateRow &row = GetParam();
    // Drops the lines of the two image entries, but only for codes that leave those entries alone.
    // The space after each name is part of the prefix, so a command whose name merely begins the
    // same way stays in the comparison.
    const auto withoutUntouched = [&row](QStringList lines) {
        if (row.raytrace == Raytrace::Unchanged)
            lines.removeIf([](const QString &l) {
                return l.startsWith(QLatin1String("RaytraceFileMenu ")) || l.startsWith(QLatin1String("OutputRender "));
            });
        return lines;
    };
    // The reference comes from a window that has seen no other state, so the loop compares each
    // detour with a clean start.
    stateSwitch.SetProgramState(row.code);
    const QStringList fresh = withoutUntouched(snapshot());
    // The detours undo different things: 14 takes away the walk-path commands, 20 disables the
    // image entries, and 2 and 12 set those entries by shapes. The loop doesn't start afresh each
    // time, so later rounds also carry the traces of earlier ones. Where the detour equals the
    // row's code, the round is simply a repeated call.
    for (int before : {0, 2, 12, 14, 15, 19, 20, 99}) {
        SCOPED_TRACE(before);
        stateSwitch.SetProgramState(before);
        stateSwitch.SetProgramState(row.code);
        EXPECT_EQ(withoutUntouched(snapshot()), fresh);
    }
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits only. That is why the code -1 is called Minus1.
INSTANTIATE_TEST_SUITE_P(ProgramStates, EveryState, testing::ValuesIn(kStates),
                         [](const testing::TestParamInfo<StateRow> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the parts window

class PartsWindowOpen : public StateSwitchTest, public testing::WithParamInterface<int> {};

TEST_P(PartsWindowOpen, DisablesTheDocumentCommandsInEveryState)
{
    inputs->partsWindow = true;
    // Without the navigation panel the two LookChangeMenu commands would be off anyway. With it
    // they would be enabled, so the check below shows that the open parts window takes precedence.
    inputs->navigation = true;
    // Gives the document floor-plan parts, so that in states such as 0, 1 and 2 it is the open
    // window alone that keeps VuzireMenu disabled.
    inputs->wizardParts[2] = 1;
    inputs->partsWithShapes = {0};
    stateSwitch.SetProgramState(GetParam());

    for (const char *id : {"InitMenu", "OpenMenu", "WriteMenu(0)", "WriteMenu(1)", "WriteMenu(2)", "ImagePrintMenu",
                           "PartsLevelViewMenu", "WalkThroughMenu", "LookChangeMenu(0)", "LookChangeMenu(1)",
                           "VuzireMenu"})
        EXPECT_FALSE(enabled(str(id))) << id;
    // Only commands inside the File menu are blocked, not the menu itself. Likewise the first tab
    // stays usable while the fourth, which is enabled when the window is closed, goes off.
    EXPECT_TRUE(enabled(QStringLiteral("FileMenu")));
    EXPECT_TRUE(hooks->controlEnabled.value(QStringLiteral("TabStrip1(1)"), false));
    EXPECT_FALSE(hooks->controlEnabled.value(QStringLiteral("TabStrip1(4)"), true));
    // With the window open its own controls are addressed as well, and set to disabled. While it
    // is closed they must not be asked for, which SetsTheBaseSetting checks.
    EXPECT_FALSE(hooks->controlEnabled.value(QStringLiteral("Lev_WindowForm.TopWindow"), true));
    EXPECT_FALSE(hooks->controlEnabled.value(QStringLiteral("Lev_WindowForm.MoveUpMenu"), true));
}

INSTANTIATE_TEST_SUITE_P(SomeStates, PartsWindowOpen, testing::Values(0, 1, 2, 10, 15, 21, 99));

TEST_F(StateSwitchTest, PartsWindowOpenDisablesTheHighQualityImageEntries)
{
    inputs->partsWindow = true;
    // Part 0 is given shapes, which in state 0 would enable both entries if the window were
    // closed, so a false result can't come from an empty scene.
    inputs->partsWithShapes = {0};
    stateSwitch.SetProgramState(0);
    EXPECT_FALSE(enabled(QStringLiteral("RaytraceFileMenu")));
    EXPECT_FALSE(enabled(QStringLiteral("OutputRender")));
}

// ---------------------------------------------------------------- values read by the base setting

TEST_F(StateSwitchTest, NavigationPanelSwapsThePaletteMarksAndOffersTheBatchChanges)
{
    // The two palette marks exclude each other. With the panel hidden, the base marks have
    // NaviPaletteMenu off and ModelCreatePaletteMenu on; showing the panel turns both over.
    inputs->navigation = true;
    stateSwitch.SetProgramState(0);
    EXPECT_TRUE(checked(QStringLiteral("NaviPaletteMenu")));
    EXPECT_FALSE(checked(QStringLiteral("ModelCreatePaletteMenu")));
    EXPECT_TRUE(enabled(QStringLiteral("LookChangeMenu(0)")));
    EXPECT_TRUE(enabled(QStringLiteral("LookChangeMenu(1)")));
}

struct PaletteRow {
    const char *name;
    // The kind of palette shown (1 for colours, 2 for textures, 0 for none) and its selected tab.
    // Only the pair 1 and 1 offers the command.
    int type, tab;
    bool colourFiles;
};

class ColourFileCommand : public StateSwitchTest, public testing::WithParamInterface<PaletteRow> {};

TEST_P(ColourFileCommand, NeedsTheFirstTabOfTheColourPalette)
{
    inputs->palette = GetParam().type;
    inputs->paletteTab = GetParam().tab;
    // Starts opposite to the result, so that the row which enables the command and the rows which
    // disable it both depend on the call.
    command(QStringLiteral("MakeColorFileMenu"))->setEnabled(!GetParam().colourFiles);
    stateSwitch.SetProgramState(1);
    EXPECT_EQ(enabled(QStringLiteral("MakeColorFileMenu")), GetParam().colourFiles);
}

// The rows change one value at a time: tabs 0 and 2 of the colour palette show that the tab must
// be exactly 1, and tab 1 of the other palettes shows that the tab alone is not enough.
INSTANTIATE_TEST_SUITE_P(Palettes, ColourFileCommand,
                         testing::Values(PaletteRow{"ColoursTab1", 1, 1, true}, PaletteRow{"ColoursTab0", 1, 0, false},
                                         PaletteRow{"ColoursTab2", 1, 2, false},
                                         PaletteRow{"TexturesTab1", 2, 1, false}, PaletteRow{"NoneTab1", 0, 1, false}),
                         [](const auto &info) { return std::string(info.param.name); });

struct GridRow {
    const char *name;
    int gridMode;
    bool aligned;
};

class GridMark : public StateSwitchTest, public testing::WithParamInterface<GridRow> {};

// The mark follows bit 1 of the grid mode and ignores the other bits. Mode 3 is 2 + 1 and mode 15
// is 8 + 4 + 2 + 1, so both have the bit and are marked; 2 and 8 lack it and are not. Testing for
// a mode other than 0 would fail on those two.
TEST_P(GridMark, FollowsTheSnapBitOfTheEngine)
{
    // The mode is set in the engine and not in the context, because the switch reads it from there
    // on each call.
    Qvi_SetGridMode(GetParam().gridMode);
    command(QStringLiteral("AlignToGridMenu"))->setChecked(!GetParam().aligned);
    stateSwitch.SetProgramState(0);
    EXPECT_EQ(checked(QStringLiteral("AlignToGridMenu")), GetParam().aligned);
}

INSTANTIATE_TEST_SUITE_P(GridModes, GridMark,
                         testing::Values(GridRow{"None", 0, false}, GridRow{"Snap", 1, true},
                                         GridRow{"Shown", 2, false}, GridRow{"SnapShown", 3, true},
                                         GridRow{"GuideOnly", 8, false}, GridRow{"All", 15, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StateSwitchTest, GravityMarkFollowsTheGravityMode)
{
    // The mode is a flag with -1 for on, so a comparison with 1 would miss it. The second half,
    // with 0, shows that the call also takes away a mark set by the call before.
    context.environment.g_GravityMode = -1;
    stateSwitch.SetProgramState(0);
    EXPECT_TRUE(checked(QStringLiteral("GravityMenu")));
    context.environment.g_GravityMode = 0;
    stateSwitch.SetProgramState(0);
    EXPECT_FALSE(checked(QStringLiteral("GravityMenu")));
}

TEST_F(StateSwitchTest, ClearsOnlyTheMarksOfTheCurrentViewModes)
{
    // Each mode value is the index of the command that stands for it, so 2, 2 and 5 point at
    // BothViewChange(2), OrthogonalViewChange(2) and PerspectiveViewChange(5). The marks set below
    // pair each of these with a neighbour that must survive.
    context.state.g_ZoomMode = 2;
    context.state.g_OrthoViewMode = 2;
    context.state.g_PerspectiveViewMode = 5;
    for (const char *id : {"BothViewChange(1)", "BothViewChange(2)", "OrthogonalViewChange(1)", "OrthogonalViewChange(2)",
                           "PerspectiveViewChange(4)", "PerspectiveViewChange(5)"})
        command(str(id))->setChecked(true);
    stateSwitch.SetProgramState(16); // no per-state changes: the base setting alone

    EXPECT_FALSE(checked(QStringLiteral("BothViewChange(2)")));
    EXPECT_FALSE(checked(QStringLiteral("OrthogonalViewChange(2)")));
    EXPECT_FALSE(checked(QStringLiteral("PerspectiveViewChange(5)")));
    // Marks of other modes are not the switch's to clear.
    EXPECT_TRUE(checked(QStringLiteral("BothViewChange(1)")));
    EXPECT_TRUE(checked(QStringLiteral("OrthogonalViewChange(1)")));
    EXPECT_TRUE(checked(QStringLiteral("PerspectiveViewChange(4)")));
}

TEST_F(StateSwitchTest, WithoutZoomNoZoomMarkIsTouched)
{
    // Mode 0 means no zoom and matches no BothViewChange entry, so there is no mark to clear. Both
    // marks are set first and must still be there after the call.
    context.state.g_ZoomMode = 0;
    command(QStringLiteral("BothViewChange(1)"))->setChecked(true);
    command(QStringLiteral("BothViewChange(2)"))->setChecked(true);
    stateSwitch.SetProgramState(0);
    EXPECT_TRUE(checked(QStringLiteral("BothViewChange(1)")));
    EXPECT_TRUE(checked(QStringLiteral("BothViewChange(2)")));
}

TEST_F(StateSwitchTest, DeleteViewNeedsARegisteredView)
{
    // The current view doesn't count as registered: EveryState sets one through Qvi_SetView and
    // still has DeleteViewMenu disabled. Only a view made by Qvi_CreateView turns the command on.
    stateSwitch.SetProgramState(0);
    EXPECT_FALSE(enabled(QStringLiteral("DeleteViewMenu")));
    Vector3 eye{0, -5000, 1500}, direction{0, 1, 0};
    QString name = QStringLiteral("玄関");
    // The result is an index, so 0 is a valid answer and the check asks for 0 or more.
    ASSERT_GE(Qvi_CreateView(eye, direction, 50, 0, 5000, name), 0);
    stateSwitch.SetProgramState(0);
    EXPECT_TRUE(enabled(QStringLiteral("DeleteViewMenu")));
}

TEST_F(StateSwitchTest, LayerModeChoosesWhichComboIsDisabled)
{
    // Mode 1 is the mirror image of the fixture's mode 0: now AllocateCombo is disabled and
    // PartsLayerCombo must not be addressed at all.
    inputs->layerMode = 1;
    stateSwitch.SetProgramState(0);
    EXPECT_FALSE(hooks->controlEnabled.value(QStringLiteral("AllocateCombo"), true));
    EXPECT_FALSE(hooks->controlEnabled.contains(QStringLiteral("PartsLayerCombo")));
}

// ---------------------------------------------------------------- walk paths

struct WalkRow {
    const char *name;
    int paths;
    int state;
    // Play-back and editing are separate because one path is enough for the first but not for the
    // second.
    bool play;  ///< play-back, movie output and the play buttons
    bool edit;  ///< editing and removing paths
};

class WalkPaths : public StateSwitchTest, public testing::WithParamInterface<WalkRow> {};

// No path offers nothing. One path is the built-in one, which can be played but neither edited nor
// removed, so editing starts at two. State 14 overrides the count and disables both groups, as the
// last two rows show.
TEST_P(WalkPaths, OfferWhatThePathCountAllows)
{
    const WalkRow &row = GetParam();
    inputs->paths = row.paths;
    stateSwitch.SetProgramState(row.state);
    EXPECT_EQ(enabled(QStringLiteral("PlayWalkThrough")), row.play);
    EXPECT_EQ(enabled(QStringLiteral("AVIOutputMenu")), row.play);
    for (const char *control : {"PlayCmd", "RewCmd", "CueCmd", "WalkPlaySlider"})
        EXPECT_EQ(hooks->controlEnabled.value(str(control), !row.play), row.play) << control;
    EXPECT_EQ(hooks->controlPicture.value(QStringLiteral("AVCmd"), QStringLiteral("unset")),
              row.play ? QString() : QStringLiteral("bitmap/palwrkD14.bmp"));
    EXPECT_EQ(enabled(QStringLiteral("LeadPointEdit")), row.edit);
    EXPECT_EQ(enabled(QStringLiteral("RemoveLead")), row.edit);
}

// The count of 40000 lies above 32767, the largest signed 16-bit number. Squeezed into such a type
// it would become -25536 and look like no path at all, so the count has to be kept in a wider one.
INSTANTIATE_TEST_SUITE_P(Counts, WalkPaths,
                         testing::Values(WalkRow{"NoPath", 0, 0, false, false},
                                         WalkRow{"OnlyTheBuiltInPath", 1, 0, true, false},
                                         WalkRow{"TwoPaths", 2, 0, true, true},
                                         WalkRow{"ManyPaths", 40000, 2, true, true},
                                         WalkRow{"TwoPathsWhileEditing", 2, 14, false, false},
                                         WalkRow{"OnePathWhileEditing", 1, 14, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Undo

TEST_F(StateSwitchTest, UndoItemShowsAnEditUntilTheNextSwitchOfALaterCommand)
{
    // Kind 3 is an edit whose name the caption shows after the bare text. This first switch after
    // the edit is registered shows it and marks it as belonging to a finished command.
    context.state.g_PendingUndoKind = 3;
    stateSwitch.SetProgramState(2);
    EXPECT_EQ(caption(QStringLiteral("UndoMenu")), str("元に戻す(&U)配置"));
    EXPECT_TRUE(enabled(QStringLiteral("UndoMenu")));

    // A long command holds the tool bars' synchronisation off: its switch
    // neither commits nor drops anything.
    context.state.g_ToolBarSyncEnabled = 0;
    // Passing the current state again changes no state but still runs the undo step. With the
    // synchronisation off, that step has to leave the pending kind at 3.
    stateSwitch.SetProgramState(context.g_ProgramState);
    EXPECT_EQ(context.state.g_PendingUndoKind, 3);
    context.state.g_ToolBarSyncEnabled = -1;

    // The next switch belongs to a later command: the edit is no longer undoable.
    stateSwitch.SetProgramState(context.g_ProgramState);
    // The same call as before, now with the synchronisation on again, clears the kind to 0. The
    // caption and the enabled mark must follow in the same call, not one switch later.
    EXPECT_EQ(context.state.g_PendingUndoKind, 0);
    EXPECT_EQ(caption(QStringLiteral("UndoMenu")), str("元に戻す(&U)"));
    EXPECT_FALSE(enabled(QStringLiteral("UndoMenu")));

    // The same kind registered again is a new edit, shown again.
    context.state.g_PendingUndoKind = 3;
    stateSwitch.SetProgramState(context.g_ProgramState);
    // This kind has the same number as the edit dropped just before. If the drop left 3 remembered
    // as an edit already shown, this switch would throw the new edit away.
    EXPECT_EQ(context.state.g_PendingUndoKind, 3);
    EXPECT_TRUE(enabled(QStringLiteral("UndoMenu")));
}

TEST_F(StateSwitchTest, ACommandKeepsItsOwnEditThroughAllOfItsSwitches)
{
    // An edit of an earlier command, committed.
    context.state.g_PendingUndoKind = 3;
    // Run outside any scope, so the edit counts as one of an earlier command when the scope below
    // opens.
    stateSwitch.SetProgramState(2);
    {
        // A dialog command: its first switch drops the earlier edit; the edit
        // its OK registers stays through the OK's switch and the closing one.
        const sora::UndoCommandScope command(context.state.g_PendingUndoKind);
        stateSwitch.SetProgramState(8);
        // The first switch inside the scope drops the 3, because that edit was there before the
        // scope was opened.
        EXPECT_EQ(context.state.g_PendingUndoKind, 0);
        // Registered inside the scope, so it belongs to the running command and must outlive each
        // of its remaining switches.
        context.state.g_PendingUndoKind = 9;
        stateSwitch.SetProgramState(8);
        {
            // A command run from within another opens a scope of its own. It must not be taken for
            // a later command: neither its switch nor its end may drop the 9 of the outer one.
            const sora::UndoCommandScope nested(context.state.g_PendingUndoKind);
            stateSwitch.SetProgramState(4);
        }
        stateSwitch.SetProgramState(4);
        EXPECT_EQ(context.state.g_PendingUndoKind, 9);
        // Three switches have run since the edit was registered, one of them in the nested scope,
        // and the item still names kind 9.
        EXPECT_EQ(caption(QStringLiteral("UndoMenu")), str("元に戻す(&U)ﾃｸｽﾁｬ"));
        EXPECT_TRUE(enabled(QStringLiteral("UndoMenu")));
    }
    // The next command's switch drops it.
    const sora::UndoCommandScope later(context.state.g_PendingUndoKind);
    stateSwitch.SetProgramState(4);
    EXPECT_EQ(context.state.g_PendingUndoKind, 0);
    EXPECT_FALSE(enabled(QStringLiteral("UndoMenu")));
}

TEST_F(StateSwitchTest, UndoItemWithoutCaptionForTheKindStaysAsTheLastCallSetIt)
{
    // Kind 12 has a caption of its own, which gives the loop a known text and an enabled item to
    // start from.
    context.state.g_PendingUndoKind = 12;
    stateSwitch.SetProgramState(4);
    // The switch knows no caption for these kinds and leaves the item as it finds it, so the text
    // of kind 12 stays through all four rounds. Each round brings a kind different from the last,
    // so it counts as a new edit and is not dropped.
    for (int kind : {17, 18, 21, -1}) {
        SCOPED_TRACE(kind);
        context.state.g_PendingUndoKind = kind;
        stateSwitch.SetProgramState(4);
        EXPECT_EQ(caption(QStringLiteral("UndoMenu")), str("元に戻す(&U)色"));
        EXPECT_TRUE(enabled(QStringLiteral("UndoMenu")));
    }
    // Kind 0 is not one of the kinds without a caption: it means nothing to undo, and it resets
    // the text and disables the item.
    context.state.g_PendingUndoKind = 0;
    stateSwitch.SetProgramState(4);
    EXPECT_EQ(caption(QStringLiteral("UndoMenu")), str("元に戻す(&U)"));
    EXPECT_FALSE(enabled(QStringLiteral("UndoMenu")));
}

// ---------------------------------------------------------------- caption

struct CaptionRow {
    const char *name;
    QString path;
    qint16 modified;
    // 0 is the normal start. Modes 1 and 2 each add a suffix of their own to the title, and both
    // suppress the mark for a modified document.
    int startMode;
    const char *caption;
};

class WindowCaption : public StateSwitchTest, public testing::WithParamInterface<CaptionRow> {};

TEST_P(WindowCaption, ShowsTitleDocumentAndStartMode)
{
    const CaptionRow &row = GetParam();
    // The caption is built from these three values on each call, so they can be written straight
    // into the context without opening a document.
    context.state.g_CurrentFilePath = row.path;
    context.state.g_DocumentModified = row.modified;
    context.start.g_StartMode = row.startMode;
    stateSwitch.SetProgramState(0);
    EXPECT_EQ(host.windowTitle(), str(row.caption));
}

// 49 and 50 characters; the 63-character path's only "/" among its last 31
// characters is the 12th from the end; the 60-character path has its "/" as
// the 31st character from the end, the 61-character one as the 32nd.
const QString k49 = QStringLiteral("/home/") + QString(39, QLatin1Char('a')) + QStringLiteral(".qrm");
// Here 6 + 40 + 4 characters make 50, the first length that is shortened. The only slashes are in
// "/home/" and lie more than 31 characters from the end, so nothing but the last character is kept
// behind the dots: "/ho...m".
const QString k50 = QStringLiteral("/home/") + QString(40, QLatin1Char('a')) + QStringLiteral(".qrm");
// 6 + 45 + 12 characters make 63. The slash before the file name is within reach, so the tail
// starts there and the title reads "/ho.../house12.qrm".
const QString k63 = QStringLiteral("/home/") + QString(45, QLatin1Char('b')) + QStringLiteral("/house12.qrm");
// 62 characters with a slash only at the very start, which is out of reach. The different last
// character makes it visible in "/cc...x" that exactly one character of the tail was kept.
const QString kNoSlash = QStringLiteral("/") + QString(60, QLatin1Char('c')) + QStringLiteral("x");
// 30 characters follow the second folder's slash, which makes it the 31st from the end, the last
// position that is still found. The title keeps the slash and all 30 characters after it.
const QString kSlash31 = QStringLiteral("/home/") + QString(23, QLatin1Char('d')) + QStringLiteral("/") + QString(30, QLatin1Char('e'));
// One more character at the end moves the slash to the 32nd position. It is no longer found, and
// the title falls back to the last character alone.
const QString kSlash32 = QStringLiteral("/home/") + QString(23, QLatin1Char('d')) + QStringLiteral("/") + QString(31, QLatin1Char('e'));

// The rows cover the length limit from both sides (49 is shown whole, 50 is cut), the reach of the
// slash search from both sides (31 and 32), and the start modes. The last two rows set the
// modified flag and still want the unmodified text, as only the normal start shows that mark.
INSTANTIATE_TEST_SUITE_P(
    Documents, WindowCaption,
    testing::Values(
        CaptionRow{"Unnamed", {}, 0, 0, "ソラベルタ2004  －［新規］"},
        CaptionRow{"UnnamedModified", {}, 1, 0, "ソラベルタ2004  －［新規（変更）］"},
        CaptionRow{"Named", QStringLiteral("/home/u/家.qrm"), 0, 0, "ソラベルタ2004  －［/home/u/家.qrm］"},
        CaptionRow{"Length49IsWhole", k49, 0, 0, "ソラベルタ2004  －［/home/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.qrm］"},
        CaptionRow{"Length50IsShortened", k50, 0, 0, "ソラベルタ2004  －［/ho...m］"},
        CaptionRow{"SlashAs31stFromTheEnd", kSlash31, 0, 0, "ソラベルタ2004  －［/ho.../eeeeeeeeeeeeeeeeeeeeeeeeeeeeee］"},
        CaptionRow{"SlashAs32ndFromTheEndIsTooFar", kSlash32, 0, 0, "ソラベルタ2004  －［/ho...e］"},
        CaptionRow{"LongPathKeepsTheLastFolder", k63, 0, 0, "ソラベルタ2004  －［/ho.../house12.qrm］"},
        CaptionRow{"LongPathWithoutSlashKeepsItsLastCharacter", kNoSlash, 0, 0, "ソラベルタ2004  －［/cc...x］"},
        CaptionRow{"ViewerStartNeverShowsTheModifiedMark", {}, 1, 1, "ソラベルタ2004  －［新規］ ＜ウォークスルー専用モード＞"},
        CaptionRow{"WalkThroughStart", {}, 1, 2, "ソラベルタ2004  －［新規］ ＜ウォークスルー起動モード＞"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the measure line and the pointer

struct MeasureRow {
    const char *name;
    // The state being left. Together with the number of clicks it decides whether a line is
    // erased.
    int stateBefore;
    int clicks;
    bool erased;
};

class MeasureLine : public StateSwitchTest, public testing::WithParamInterface<MeasureRow> {};

TEST_P(MeasureLine, IsErasedWhenMeasuringIsLeftWithOnePointSet)
{
    // Written directly instead of through a first switch, so the recorded calls come from the one
    // switch under test. That switch has to look at the old code before it stores the new one.
    context.g_ProgramState = GetParam().stateBefore;
    inputs->measureClicks = GetParam().clicks;
    // The pane number has to reach the hook unchanged: the call wanted is eraseMeasureLine(3).
    inputs->measurePane = 3;
    stateSwitch.SetProgramState(0);
    EXPECT_EQ(hooks->callsOf(QStringLiteral("eraseMeasureLine")),
              GetParam().erased ? QStringList{QStringLiteral("eraseMeasureLine(3)")} : QStringList{});
}

// Both conditions are needed: the state before was 19 and exactly one point was set. With no point
// or with two nothing is erased, and neither is it when one point is on record but the state
// before was not measuring.
INSTANTIATE_TEST_SUITE_P(Leaving, MeasureLine,
                         testing::Values(MeasureRow{"MeasuringOnePoint", 19, 1, true},
                                         MeasureRow{"MeasuringNoPoint", 19, 0, false},
                                         MeasureRow{"MeasuringTwoPoints", 19, 2, false},
                                         MeasureRow{"NotMeasuring", 2, 1, false}),
                         [](const auto &info) { return std::string(info.param.name); });

struct PointerRow {
    const char *name;
    // The kind of object about to be created, with -1 for none. Any pending kind keeps the pointer
    // as it is.
    int pendingCreateKind;
    bool wallOpening;
    int state;
    bool reset;
};

class MousePointer : public StateSwitchTest, public testing::WithParamInterface<PointerRow> {};

TEST_P(MousePointer, GoesBackToTheDefaultUnlessAToolNeedsIt)
{
    const PointerRow &row = GetParam();
    // A shape other than the arrow, so that a reset shows. Without it the rows that keep the
    // pointer and those that reset it would look alike.
    host.setCursor(Qt::CrossCursor);
    context.state.g_PendingCreateKind = row.pendingCreateKind;
    command(QStringLiteral("OpenWindowMode"))->setChecked(row.wallOpening);
    stateSwitch.SetProgramState(row.state);
    EXPECT_EQ(host.cursor().shape(), row.reset ? Qt::ArrowCursor : Qt::CrossCursor);
}

// The last two rows both start in the wall-opening mode. State 2 keeps the mode and with it the
// pointer, while state 0 ends the mode, so the pointer must be judged by the mode as it is after
// that step. Judged by the mode before, it would stay a cross.
INSTANTIATE_TEST_SUITE_P(Tools, MousePointer,
                         testing::Values(PointerRow{"NoTool", -1, false, 1, true},
                                         PointerRow{"CreationPending", 3, false, 1, false},
                                         PointerRow{"Measuring", -1, false, 19, false},
                                         PointerRow{"WallOpeningKept", -1, true, 2, false},
                                         PointerRow{"WallOpeningEnded", -1, true, 0, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the return-to-wizard entry

struct WizardRow {
    const char *name;
    QMap<int, int> parts; ///< wizard id -> parts
    // The id of the current wizard, or 0 for none. Its parts count as the document's own even if
    // the list of known wizards doesn't have them.
    int wizard;
    // Whether the document has a part of a wizard in the list. It matters only if there are wizard
    // parts at all and neither the floor plan nor the current wizard made them.
    bool known;
    bool enabled;
    const char *caption;
};

class ReturnToWizard : public StateSwitchTest, public testing::WithParamInterface<WizardRow> {};

TEST_P(ReturnToWizard, NamesTheWizardThatMadeTheDocument)
{
    const WizardRow &row = GetParam();
    inputs->wizardParts = row.parts;
    inputs->wizard = row.wizard;
    inputs->knownWizardPart = row.known;
    command(QStringLiteral("VuzireMenu"))->setCaption(QStringLiteral("before"));
    // Starts opposite to the result, and the caption starts as "before", so each row shows
    // separately whether the mark and the text were written.
    command(QStringLiteral("VuzireMenu"))->setEnabled(!row.enabled);
    stateSwitch.SetProgramState(0);
    EXPECT_EQ(enabled(QStringLiteral("VuzireMenu")), row.enabled);
    EXPECT_EQ(caption(QStringLiteral("VuzireMenu")), str(row.caption));
    // The hook must be told the same value as the menu entry shows, and told once per switch, also
    // when the entry is disabled.
    EXPECT_EQ(hooks->callsOf(QStringLiteral("Mai_SetVuzireMenuEnabled")),
              QStringList{QStringLiteral("Mai_SetVuzireMenuEnabled(%1)").arg(row.enabled)});
}

// Floor-plan parts (wizard 2) win even when the current wizard 5 has parts too, and they bring
// their own caption. Without any wizard parts nothing is written, whatever the known flag says.
// Parts of another wizard always bring the general caption, but enable the entry only if a known
// wizard made them.
INSTANTIATE_TEST_SUITE_P(
    Documents, ReturnToWizard,
    testing::Values(WizardRow{"FloorPlanParts", {{2, 4}, {5, 1}}, 5, false, true, "間取り編集に戻る(&Z)"},
                    WizardRow{"PartsOfTheCurrentWizard", {{5, 1}}, 5, false, true, "ウィザードに戻る(&Z)"},
                    WizardRow{"NoWizardParts", {}, 5, true, false, "before"},
                    WizardRow{"OtherWizardKnownToTheList", {{7, 2}}, 5, true, true, "ウィザードに戻る(&Z)"},
                    WizardRow{"OtherWizardUnknownToTheList", {{7, 2}}, 5, false, false, "ウィザードに戻る(&Z)"},
                    WizardRow{"NoCurrentWizardKnownPart", {{7, 2}}, 0, true, true, "ウィザードに戻る(&Z)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StateSwitchTest, ReturnToWizardNeedsTheFileMenuAndNoOpenWindow)
{
    // One floor-plan part is enough to make the entry usable in state 0, so each refusal below is
    // due to the one condition that was changed.
    inputs->wizardParts[2] = 1;
    // Resets the caption before each try. If the text is still "before" afterwards, the step gave
    // up before it wrote anything, and no earlier round can have left that text.
    const auto expectUnusable = [this](const char *what) {
        SCOPED_TRACE(what);
        command(QStringLiteral("VuzireMenu"))->setCaption(QStringLiteral("before"));
        stateSwitch.SetProgramState(0);
        EXPECT_FALSE(enabled(QStringLiteral("VuzireMenu")));
        EXPECT_EQ(caption(QStringLiteral("VuzireMenu")), QStringLiteral("before"));
    };

    context.state.g_OpenViewDialog = 2;
    expectUnusable("view dialog");
    // Put back before the next condition is set, so that each one is shown to be enough by itself.
    context.state.g_OpenViewDialog = 0;
    inputs->fileBrowser = true;
    expectUnusable("file browser");
    inputs->fileBrowser = false;
    // The per-state changes decide the File menu first.
    hooks->perState = [this](int, bool &) { command(QStringLiteral("FileMenu"))->setEnabled(false); };
    // The base setting enables the File menu and the hook then disables it. The entry is refused
    // only if its step reads the menu after the per-state changes, so these two steps can't change
    // places.
    expectUnusable("file menu disabled");
}

// ---------------------------------------------------------------- the high-quality image entries

struct RaytraceRow {
    const char *name;
    int layerMode;
    // The ids of the parts for which the inputs report shapes. An id not listed here counts as
    // empty.
    QList<int> partsWithShapes;
    bool enabled;
};

class HighQualityImage : public StateSwitchTest, public testing::WithParamInterface<RaytraceRow> {};

TEST_P(HighQualityImage, NeedsShapesWhereNewObjectsGo)
{
    const RaytraceRow &row = GetParam();
    // The level and the layer get different ids, so the result tells which of the two the switch
    // asked about.
    context.state.g_CurrentLevel = 7;
    context.state.g_AllocateLayer = 9;
    inputs->layerMode = row.layerMode;
    inputs->partsWithShapes = row.partsWithShapes;
    command(QStringLiteral("RaytraceFileMenu"))->setEnabled(!row.enabled);
    command(QStringLiteral("OutputRender"))->setEnabled(row.enabled);
    stateSwitch.SetProgramState(2);
    EXPECT_EQ(enabled(QStringLiteral("RaytraceFileMenu")), row.enabled);
    EXPECT_EQ(enabled(QStringLiteral("OutputRender")), row.enabled);
}

// Mode 0 asks about the current level, part 7, and mode 1 about the allocation layer, part 9. In
// each mode the second row gives shapes only to the other part, so asking about the wrong one
// would turn the result over.
INSTANTIATE_TEST_SUITE_P(Layers, HighQualityImage,
                         testing::Values(RaytraceRow{"LevelWithShapes", 0, {7}, true},
                                         RaytraceRow{"LevelWithoutShapes", 0, {9}, false},
                                         RaytraceRow{"LayerWithShapes", 1, {9}, true},
                                         RaytraceRow{"LayerWithoutShapes", 1, {7}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StateSwitchTest, HighQualityImageKeepsItsMarkInAnUnknownLayerMode)
{
    // For a mode other than 0 and 1 there is no part to ask about, so RaytraceFileMenu keeps its
    // mark. OutputRender is then still given the mark of that entry, which is why it changes from
    // disabled to enabled here.
    inputs->layerMode = 2;
    command(QStringLiteral("RaytraceFileMenu"))->setEnabled(true);
    command(QStringLiteral("OutputRender"))->setEnabled(false);
    stateSwitch.SetProgramState(0);
    EXPECT_TRUE(enabled(QStringLiteral("RaytraceFileMenu")));
    EXPECT_TRUE(enabled(QStringLiteral("OutputRender"))) << "follows the entry it goes with";
}

// ---------------------------------------------------------------- the closing steps

TEST_F(StateSwitchTest, ViewerStartHidesTheEditingMenusBeforeTheStatusBar)
{
    context.start.g_StartMode = 1;
    stateSwitch.SetProgramState(15);
    const qsizetype hide = hooks->calls.indexOf(QStringLiteral("ShowEditMenus(0)"));
    // indexOf() gives -1 for a call that was not made. Without this stop, hide + 1 would be 0 and
    // the next comparison would say nothing useful.
    ASSERT_GE(hide, 0);
    // The menus are hidden directly before the status panels are updated, with no other recorded
    // call between them.
    EXPECT_EQ(hide + 1, hooks->calls.indexOf(QStringLiteral("UpdateStatusPanels(15)")));

    hooks->calls.clear();
    // Mode 2 also starts in the walk-through but keeps the editing menus, so only mode 1 may
    // trigger the call.
    context.start.g_StartMode = 2;
    stateSwitch.SetProgramState(15);
    EXPECT_TRUE(hooks->callsOf(QStringLiteral("ShowEditMenus")).isEmpty());
}

TEST_F(StateSwitchTest, ToolBarsAreLeftAloneWhileTheirSyncIsOff)
{
    // The flag holds back the tool bars alone. The status panels are still updated, so the switch
    // must skip this one step and not return early.
    context.state.g_ToolBarSyncEnabled = 0;
    stateSwitch.SetProgramState(2);
    EXPECT_TRUE(hooks->callsOf(QStringLiteral("SyncToolBars")).isEmpty());
    EXPECT_EQ(hooks->callsOf(QStringLiteral("UpdateStatusPanels")), QStringList{QStringLiteral("UpdateStatusPanels(2)")});
}

TEST_F(StateSwitchTest, TileSliderTakesTheFlagThePerStateChangesLeave)
{
    // The flag is passed by reference and the hook's answer is handed on to the tile slider. The
    // hook raises it for state 0 only, so the second call also shows that the flag doesn't stay up
    // from one switch to the next.
    hooks->perState = [](int state, bool &tileFlag) { tileFlag = state == 0; };
    stateSwitch.SetProgramState(0);
    EXPECT_EQ(hooks->callsOf(QStringLiteral("SetTileSliderEnabled")), QStringList{QStringLiteral("SetTileSliderEnabled(1)")});
    hooks->calls.clear();
    stateSwitch.SetProgramState(1);
    EXPECT_EQ(hooks->callsOf(QStringLiteral("SetTileSliderEnabled")), QStringList{QStringLiteral("SetTileSliderEnabled(0)")});
}

TEST_F(StateSwitchTest, PerStateChangesWorkOnTopOfTheBaseSetting)
{
    // What the per-state changes set stays: the closing steps do not reset it.
    hooks->perState = [this](int, bool &) {
        // This check runs inside the hook, in the middle of the switch, and sees the commands
        // between the base setting and the closing steps. Were the hook never called it would be
        // skipped, but CutMenu would then stay disabled and fail the check after the call.
        EXPECT_FALSE(enabled(QStringLiteral("CutMenu"))) << "the base setting comes first";
        command(QStringLiteral("CutMenu"))->setEnabled(true);
        command(QStringLiteral("EditModeMenu"))->setChecked(true);
    };
    stateSwitch.SetProgramState(2);
    EXPECT_TRUE(enabled(QStringLiteral("CutMenu")));
    EXPECT_TRUE(checked(QStringLiteral("EditModeMenu")));
}

TEST_F(StateSwitchTest, StateIsStoredBeforeThePerStateChangesRun)
{
    // Starts at a value that is neither the old code nor the new one, so a hook that never ran
    // can't be mistaken for one that saw either of them.
    int seen = -1;
    hooks->perState = [this, &seen](int, bool &) { seen = context.g_ProgramState; };
    // The old code is 0, so a hook that ran before the new code was stored would see 0 instead of
    // 15.
    context.g_ProgramState = 0;
    stateSwitch.SetProgramState(ProgramState::WalkThrough);
    EXPECT_EQ(seen, 15);
    EXPECT_EQ(context.g_ProgramState, 15);
}

TEST_F(StateSwitchTest, DefaultHooksAndInputsRunTheWholeSwitch)
{
    // Nothing of the other subsystems is wired: the menus still follow.
    stateSwitch.setHooks(nullptr);
    // A null pointer puts the default answers back, which report no parts window, no walk paths
    // and no current wizard. What is left to decide the menus is the empty engine and the context.
    stateSwitch.setInputs(nullptr);
    // The fixture's own pointers are cleared as well, so nothing later in the test can reach the
    // replaced objects through them.
    hooks = nullptr;
    inputs = nullptr;
    context.state.g_PendingUndoKind = 1;
    stateSwitch.SetProgramState(ProgramState::PartSelected);
    EXPECT_EQ(context.g_ProgramState, 2);
    EXPECT_EQ(caption(QStringLiteral("UndoMenu")), str("元に戻す(&U)貼り付け"));
    EXPECT_FALSE(enabled(QStringLiteral("VuzireMenu"))) << "an empty document holds no wizard parts";
    EXPECT_FALSE(enabled(QStringLiteral("RaytraceFileMenu"))) << "an empty document has nothing to render";
    // The default path count is 0, which is too few even for play-back.
    EXPECT_FALSE(enabled(QStringLiteral("PlayWalkThrough")));
}

TEST(ProgramStateCodes, PerStateCasesAndWallOpeningStates)
{
    QList<int> withCase, keeping;
    // The range reaches past both ends of the codes in use, so it also shows that negative codes,
    // the gap between 22 and 99 and the codes above 99 belong to neither group.
    for (int code = -5; code <= 200; ++code) {
        if (hasPerStateCase(code))
            withCase << code;
        if (keepsWallOpeningMode(code))
            keeping << code;
    }
    // Codes 16 to 18, 20 and 22 lie inside the table and still have no case. Both lists must match
    // the flags in kStates, where the same codes are run through the whole switch.
    EXPECT_EQ(withCase, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 21, 99}));
    EXPECT_EQ(keeping, (QList<int>{1, 2, 3, 4, 5, 11}));
}

} // namespace

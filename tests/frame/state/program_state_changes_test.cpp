// The per-state menu changes: every state code through the switch, with the
// marks each state sets on top of the base setting (everything else must stay
// as the base setting and the closing steps leave it), the rules that depend
// on the program's values (paste, levels, layers, view modes, selection, the
// kinds of walking), and the file-menu group.

#include "state_fixture.h"

#include "frame/state/program_state_changes.h"

#include <QMap>

#include <vector>

using namespace sora;

namespace {

/// The fixture's inputs plus the clipboard, creation, layer-list and walking values.
class PerStateInputs : public FakeInputs {
public:
    // The defaults describe an empty clipboard and a walk that is neither recorded nor played
    // back. A test changes the fields through the fixture's pointer before it sets a state.
    int clipKind = 0;
    bool partsClip = false;
    bool shapeClip = false;
    // The value turns up again in the CreationArmed row, whose expected call is
    // MarkCreateMenuEntry(7).
    int createType = 7;
    QMap<int, int> layerSwitch; ///< part -> layer-display switch
    // Mutable because the question is a const method but still has to record that it was asked,
    // and for which part.
    mutable QList<int> layerSwitchAsked;
    bool recording = false;
    bool playback = false;

    int clipObjectKind() const override { return clipKind; }
    bool partsClipboardHolds() const override { return partsClip; }
    bool shapeClipboardHolds() const override { return shapeClip; }
    int createShapeType() const override { return createType; }
    // Parts without an entry answer 0, meaning not listed.
    int partsLayerDisplaySwitch(int part) const override
    {
        layerSwitchAsked << part;
        return layerSwitch.value(part, 0);
    }
    bool walkRecording() const override { return recording; }
    bool walkPlayback() const override { return playback; }
};

/// The fixture's hooks plus the pointer, the tile slider and the dialogs' check boxes.
class PerStateHooks : public RecordingHooks {
public:
    using RecordingHooks::RecordingHooks;
    // Stands for the slider's present state. The switch reads it, and the view mode has to hand
    // the same value back.
    bool tileSliderEnabled = false;

    // The call is logged as text in the same list as the base class's calls, so the order between
    // both kinds of call can be compared.
    void SelectToolCursor() override { calls << QStringLiteral("SelectToolCursor()"); }
    bool IsTileSliderEnabled() const override { return tileSliderEnabled; }
    void setControlValue(const QString &control, int value) override
    {
        calls << QStringLiteral("setControlValue(%1,%2)").arg(control).arg(value);
    }
};

/// The marks of one command as one comparable text.
QString marksOf(const Command &c)
{
    // Gives texts such as "e1 c0 v1". The digits sit at fixed places, 1 for enabled, 4 for checked
    // and 7 for visible, and the state test overwrites them by position. Changing this layout
    // means changing those positions as well.
    return QStringLiteral("e%1 c%2 v%3").arg(c.isEnabled()).arg(c.isChecked()).arg(c.isVisible());
}

// Replaces the base fixture's inputs and hooks by the extended ones and turns on the switch's own
// per-state step, so that SetProgramState runs through the code under test.
class PerStateTest : public StateSwitchTest {
protected:
    void SetUp() override
    {
        StateSwitchTest::SetUp();
        auto inputsOwned = std::make_unique<PerStateInputs>();
        // The hooks get the program state of this fixture's context, the same one the tests write
        // to.
        auto hooksOwned = std::make_unique<PerStateHooks>(context.state);
        in = inputsOwned.get();
        out = hooksOwned.get();
        // The base fixture has its own pointers to the inputs and hooks. They are moved to the new
        // objects too, or its helpers would look at the ones being replaced.
        inputs = in;
        hooks = out;
        stateSwitch.setInputs(std::move(inputsOwned));
        stateSwitch.setHooks(std::move(hooksOwned));
        stateSwitch.setOwnPerStateChanges(true);
    }

    /// Enabled, checked and visible of every command.
    QMap<QString, QString> commandMarks() const
    {
        // Taken as a snapshot of texts, so it can be kept and edited while the commands themselves
        // change.
        QMap<QString, QString> marks;
        for (const Command *c : registry.commands())
            marks[c->id()] = marksOf(*c);
        return marks;
    }

    /// The run-time controls as the hooks last set them.
    QMap<QString, QString> controlMarks() const
    {
        // Holds only controls that the hooks were told about. A control that was never set is
        // absent, which is not the same as one set to 0, and comparing two of these maps notices
        // the difference.
        QMap<QString, QString> marks;
        for (auto i = out->controlEnabled.cbegin(); i != out->controlEnabled.cend(); ++i)
            marks[QStringLiteral("enabled ") + i.key()] = QString::number(i.value());
        for (auto i = out->controlVisible.cbegin(); i != out->controlVisible.cend(); ++i)
            marks[QStringLiteral("visible ") + i.key()] = QString::number(i.value());
        for (auto i = out->controlPicture.cbegin(); i != out->controlPicture.cend(); ++i)
            marks[QStringLiteral("picture ") + i.key()] = i.value();
        return marks;
    }

    /// The procedures called by the per-state step: after the base setting's
    /// last call and before the hooks' own per-state call.
    QStringList perStateCalls() const
    {
        // The first match is the one wanted: it is the base setting's last call, and the per-state
        // step may make the very same call again, as it does during playback of a walk.
        const qsizetype from = out->calls.indexOf(QStringLiteral("SyncToolButton(0,23,0)"));
        // Searches forward for the hooks' own per-state call. If the start was not found, the
        // search begins at 0 and its result is thrown away by the check below.
        qsizetype to = from + 1;
        while (to < out->calls.size() && !out->calls[to].startsWith(QStringLiteral("ApplyPerStateChanges(")))
            ++to;
        // A code without a case has no per-state step at all.
        if (from < 0 || to >= out->calls.size())
            return {};
        // Both boundary calls are left out. For the edit mode this leaves the single entry
        // SyncToolButton(0,23,1).
        return out->calls.mid(from + 1, to - from - 1);
    }

    PerStateInputs *in = nullptr;
    PerStateHooks *out = nullptr;
};

// ---- every state

/// One state and what the per-state step changes, written as
/// "E name" enabled, "D name" disabled, "C name" checked, "U name" unchecked,
/// "+ control" / "- control" enabled or disabled, "hide control", and
/// "picture control=asset" (empty asset: the picture cleared).
struct StateChangesRow {
    // The two walk flags are needed because code 15 covers three situations: plain walking,
    // recording and playback. The calls are compared in order, the changes as a set of final
    // marks.
    const char *name;
    int code;
    bool recording;
    bool playback;
    std::vector<const char *> changes;
    std::vector<const char *> calls;
};

// The greyed picture of the video button, shared by the states that switch the video output off:
// movie output, walk recording and walk playback.
const char *const kGreyVideo = "picture AVCmd=bitmap/palwrkD14.bmp";

/// EnableFileMenus(false) with no parts window.
const std::vector<const char *> kFileMenusOff = {
    "D InitMenu", "D OpenMenu", "D OpenScriptMenu", "D ReadMenu", "D ReadQrMenu", "D ReadDxfMenu",
    "D WriteMenu(0)", "D WriteMenu(1)", "D WriteMenu(2)", "D AutoSaveFile(0)", "D AutoSaveFile(1)",
    "D AutoSaveFile(2)", "D WriteVRMLMenu", "D ImagePrintMenu", "D CopyClipboardMenu", "D PrintMenu",
    "D RaytraceFileMenu", "D OutputRender", "D AttrSumMenu", "D SendMailMenu", "D OpenFileName(0)",
    "D OpenFileName(1)", "D OpenFileName(2)", "D OpenFileName(3)", "D OpenFileName(4)", "D OpenFileName(5)",
    "D OpenFileName(6)", "D OpenFileName(7)", "D GazouKakouMenu",
};

// Lets a row add the file-menu list to its own entries. A braced list cannot be an operand, which
// is why the rows that use this spell out the vector type. The left side is taken by value, so the
// shared list on the right is never altered.
std::vector<const char *> operator+(std::vector<const char *> a, const std::vector<const char *> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Shared by the property dialogs of a part and of a shape. The edit menu itself is off while the
// edit-mode item in it is still checked; the two marks are independent.
const std::vector<const char *> kPropertyDialogChanges = {
    "D EditMenu", "C EditModeMenu", "D FileMenu", "D ViewMenu", "D WalkThroughMenu", "D ToolMenu",
    "D EnvironmentMenu", "D MeasureMenu", "E DispMenu", "E HelpMenu",
};

// A row lists what the state sets, and an entry that agrees with the base mark does no harm. Rows
// with two empty lists claim that the step changes nothing for that code, which includes the codes
// 100 and -1. The table uses the lists above, so they must be defined before it in this file:
// objects here are initialised in the order of their definition.
const StateChangesRow kStateChanges[] = {
    {"ViewMode", 0, false, false,
     {"E InitMenu", "E OpenMenu", "E OpenScriptMenu", "E ReadMenu", "E ReadQrMenu", "E ReadDxfMenu", "E WriteMenu(0)",
      "E WriteMenu(1)", "E WriteMenu(2)", "E AutoSaveFile(0)", "E AutoSaveFile(1)", "E AutoSaveFile(2)",
      "E WriteVRMLMenu", "E ImagePrintMenu", "E CopyClipboardMenu", "E PrintMenu", "E AttrSumMenu", "E SendMailMenu",
      "E OpenFileName(0)", "E OpenFileName(1)", "E OpenFileName(2)", "E OpenFileName(3)", "E OpenFileName(4)",
      "E OpenFileName(5)", "E OpenFileName(6)", "E OpenFileName(7)", "D GazouKakouMenu", "E FovyMenu",
      "D DeselectMenu", "E ModelCreateMenu", "D PasteMenu", "D MoveUpMenu(0)", "D MoveUpMenu(1)",
      "C OrthogonalViewChange(1)", "C PerspectiveViewChange(8)", "E FileMenu", "E EditMenu", "E WalkThroughMenu",
      "E OpenWindowMode", "E PartsDispModeSelectMenu", "+ PartsLayerCombo"},
     {"SyncToolButton(0,23,1)", "SelectToolCursor()"}},
    {"EditMode", 1, false, false,
     {"C EditModeMenu", "E ModelCreateMenu", "D PasteMenu", "D MoveUpMenu(0)", "E SensorMenu", "E OpenWindowMode",
      "E PartsDispModeSelectMenu", "+ PartsLayerCombo"},
     {"SyncToolButton(0,23,1)"}},
    {"PartSelected", 2, false, false,
     {"C EditModeMenu", "E DeselectMenu", "E ModelCreateMenu", "E AllocateMenu", "E CutMenu", "E LockMenu",
      "E DeleteMenu", "E CopyMenu(0)", "E CopyMenu(1)", "D PasteMenu", "E SetAttributeMenu", "E SetObjectMenu",
      "E AlignModelMenu", "E ModelActionMenu", "E RouteMenu", "D MoveUpMenu(0)", "D MoveUpMenu(1)", "E MoveDownMenu",
      "E SetTransparentToPartsMenu", "E AddPartsToListMenu", "U AddPartsToListMenu", "D SetTextureMenu",
      "D SetColorMenu", "E VrmlAnchorMenu", "E VrmlInlineMenu", "E SensorMenu", "E PartsOriginMenu",
      "E OpenWindowMode", "E PartsDispModeSelectMenu", "E CopyToUserPartsMenu", "+ PartsLayerCombo"},
     {"SyncToolButton(0,23,1)"}},
    {"PartProperty", 3, false, false, kPropertyDialogChanges, {}},
    {"ShapeSelected", 4, false, false,
     {"C EditModeMenu", "E DeselectMenu", "E ModelCreateMenu", "E AllocateMenu", "E CutMenu", "E LockMenu",
      "E DeleteMenu", "E CopyMenu(0)", "D CopyMenu(1)", "D PasteMenu", "E SetColorMenu", "E SetTextureMenu",
      "E VrmlAnchorMenu", "E VrmlInlineMenu", "E AlignModelMenu", "D MoveUpMenu(0)", "E SensorMenu",
      "E OpenWindowMode", "E PartsDispModeSelectMenu", "D SetAttributeMenu", "+ PartsLayerCombo"},
     {"SyncToolButton(0,23,1)"}},
    {"ShapeProperty", 5, false, false, kPropertyDialogChanges, {}},
    {"LightDialog", 6, false, false,
     {"D FileMenu", "D EditMenu", "D ViewMenu", "D ToolMenu", "D WalkThroughMenu", "D EnvironmentMenu",
      "D MeasureMenu", "E DispMenu"},
     {}},
    {"ViewDialog", 7, false, false,
     {"D FileMenu", "D EditMenu", "D WalkThroughMenu", "D EnvironmentMenu", "D MeasureMenu", "D RegisterView",
      "E ViewMenu"},
     {}},
    {"MaterialDialog", 8, false, false,
     {"D FileMenu", "D EditMenu", "D ViewMenu", "D WalkThroughMenu", "D EnvironmentMenu", "D MeasureMenu",
      "E ToolMenu"},
     {}},
    {"Unused9", 9, false, false,
     {"C EditModeMenu", "D DeselectMenu", "D FileMenu", "D EditMenu", "D ViewMenu", "D ToolMenu",
      "D WalkThroughMenu", "D EnvironmentMenu", "E MeasureMenu"},
     {}},
    {"MovieOutput", 10, false, false,
     {"D FileMenu", "D EditMenu", "D ViewMenu", "D DispMenu", "D ToolMenu", "E WalkThroughMenu", "- PlayCmd",
      "- CueCmd", "- RewCmd", "- RecCmd", "D StopWalkThrough", "D RegisterWalkThrough", "D LeadPointEdit",
      "D RemoveLead", "D PlayWalkThrough", "D EnvironmentMenu", "D MeasureMenu", "D AVIOutputMenu", kGreyVideo,
      "D AttrSumMenu"},
     {}},
    {"FileBrowser", 11, false, false,
     {"D FileMenu", "D EditMenu", "D ViewMenu", "D DispMenu", "D ToolMenu", "D WalkThroughMenu",
      "D EnvironmentMenu", "D MeasureMenu", "E HelpMenu"},
     {}},
    {"CreationArmed", 12, false, false,
     {"D FileMenu", "E EditMenu", "U EditModeMenu", "E ViewMenu", "E ModelCreateMenu", "E EnvironmentMenu",
      "E OpenWindowMode", "D DeselectMenu", "D CutMenu", "D PasteMenu", "E PartsDispModeSelectMenu",
      "D MeasureMenu", "+ PartsLayerCombo"},
     {"MarkCreateMenuEntry(7)", "SyncToolButton(0,23,1)"}},
    {"SensorDefinition", 13, false, false,
     {"D FileMenu", "D EditMenu", "D ViewMenu", "E DispMenu", "D ToolMenu", "D WalkThroughMenu",
      "D EnvironmentMenu", "D MeasureMenu"},
     {}},
    {"WalkPathEditing", 14, false, false,
     {"C OrthogonalViewChange(1)", "C PerspectiveViewChange(8)", "D FileMenu", "D EditMenu", "D EnvironmentMenu",
      "D WalkThroughMenu", "D PlayWalkThrough", "D MeasureMenu", "E ViewMenu"},
     {"SelectToolCursor()"}},
    {"Walking", 15, false, false,
     std::vector<const char *>{
         "D MeasureMenu", "D AttrSumMenu", "E PartsDispModeSelectMenu", "D ViewEasySetMenu", "D ExitPlay",
         "C OrthogonalViewChange(1)", "C PerspectiveViewChange(8)", "+ WalkPaletteBtn(6)",
         "picture WalkPaletteBtn(6)=", "+ WalkPaletteBtn(7)", "picture WalkPaletteBtn(7)=", "+ WalkSlider(3)",
         "D LeadPointEdit", "D CreateLead", "E SpeedMenu", "E FovyMenu", "E WalkHomeMenu", "E StopWalkThrough",
         "E AutoPlayMenu", "E RegisterWalkThrough", "D RemoveLead", "D EditMenu", "E DispMenu", "E ViewMenu",
         "E BothViewChange(1)", "E BothViewChange(2)", "E OrthogonalViewChange(1)", "E OrthogonalViewChange(2)",
         "D PerspectiveViewChange(1)", "D PerspectiveViewChange(2)", "E PerspectiveViewChange(3)",
         "D PerspectiveViewChange(4)", "D PerspectiveViewChange(5)", "D PerspectiveViewChange(6)",
         "E PerspectiveViewChange(7)", "D PerspectiveViewChange(8)", "E ViewDatabase", "D DeleteViewMenu",
         "D ToolMenu", "D EnvironmentMenu", "D WalkUndoMenu", "D StartWalkThrough", "hide ViewBar(3)",
         "hide ViewBar(4)"} + kFileMenusOff,
     {"SyncToolButton(0,23,1)", "SelectToolCursor()"}},
    {"WalkRecording", 15, true, false,
     {"D MeasureMenu", "D AttrSumMenu", "E PartsDispModeSelectMenu", "D ViewEasySetMenu", "E SpeedMenu",
      "E WalkHomeMenu", "D StopWalkThrough", "D AutoPlayMenu", "D RegisterWalkThrough", "E StopRegister",
      "D PlayWalkThrough", "D RemoveLead", "D LeadPointEdit", "D CreateLead", "D AVIOutputMenu", kGreyVideo,
      "D FileMenu", "D EditMenu", "D DispMenu", "E ViewMenu", "C OrthogonalViewChange(1)",
      "U PerspectiveViewChange(8)", "D ToolMenu", "D EnvironmentMenu", "D WalkUndoMenu", "D StartWalkThrough",
      "- PlayCmd", "- RewCmd", "- CueCmd", "+ StopCmd", "E RegisterView", "E ReadMenu", "hide ViewBar(3)",
      "hide ViewBar(4)"},
     {"SyncToolButton(0,23,1)"}},
    {"WalkPlayback", 15, false, true,
     std::vector<const char *>{
         "D MeasureMenu", "D AttrSumMenu", "E PartsDispModeSelectMenu", "D ViewEasySetMenu", "- WalkNameCombo",
         "D AutoPlayMenu", "- PollingChk", "- WalkPaletteBtn(6)", "picture WalkPaletteBtn(6)=",
         "- WalkPaletteBtn(7)", "picture WalkPaletteBtn(7)=", "- WalkSlider(3)", "D LeadPointEdit", "D CreateLead",
         "D SpeedMenu", "E FovyMenu", "E StopWalkThrough", "E ExitPlay", "D RemoveLead", "D AVIOutputMenu",
         kGreyVideo, "D EditMenu", "D DispMenu", "D ViewMenu", "D EnvironmentMenu", "D WalkUndoMenu",
         "D WalkHomeMenu", "D PlayWalkThrough", "D RegisterWalkThrough", "D RegisterView", "D StartWalkThrough",
         "E ToolMenu", "E FileMenu", "hide ViewBar(3)", "hide ViewBar(4)"} + kFileMenusOff,
     {"SyncToolButton(0,23,0)"}},
    {"Code16", 16, false, false, {}, {}},
    {"Code17", 17, false, false, {}, {}},
    {"Code18", 18, false, false, {}, {}},
    {"Measuring", 19, false, false,
     {"C MeasureMenu", "D ViewDatabase", "D RegisterView", "D AttrSumMenu", "E FileMenu"},
     {}},
    {"HighQualityOutput", 20, false, false, {}, {}},
    {"MultiSelection", 21, false, false,
     {"C EditModeMenu", "E DeselectMenu", "E AllocateMenu", "E DeleteMenu", "D CutMenu"},
     {}},
    {"MultiSelectionProperty", 22, false, false, {}, {}},
    {"Code98", 98, false, false, {}, {}},
    {"Locked", 99, false, false,
     {"D FileMenu", "D EditMenu", "D DispMenu", "D ViewMenu", "D WalkThroughMenu", "D EnvironmentMenu",
      "D HelpMenu", "E ToolMenu", "- TabStrip1(1)", "- TabStrip1(2)", "- TabStrip1(3)", "- TabStrip1(4)"},
     {}},
    {"Code100", 100, false, false, {}, {}},
    {"CodeMinus1", -1, false, false, {}, {}},
};

// The fixture is also used by plain tests, so it cannot derive from TestWithParam itself. The
// parameter comes in through the interface class, which adds no second test base.
class EveryStateChanges : public PerStateTest, public testing::WithParamInterface<StateChangesRow> {};

// Sets the same state twice, first without and then with the per-state step. The marks of the
// first pass, edited by the row's entries, are the expected result of the second. A mark changed
// by the step but not listed in the row therefore fails as well.
TEST_P(EveryStateChanges, SetsItsMarksAndLeavesTheRestAsTheBase)
{
    const StateChangesRow &row = GetParam();
    in->recording = row.recording;
    in->playback = row.playback;

    // What the base setting and the closing steps alone leave for this code.
    stateSwitch.setOwnPerStateChanges(false);
    // Records the result of the base setting and the closing steps for this very code, because the
    // closing steps may depend on it.
    stateSwitch.SetProgramState(row.code);
    QMap<QString, QString> expectedCommands = commandMarks();
    QMap<QString, QString> expectedControls = controlMarks();

    // Only the call list is emptied, so that the calls of the first pass are not found in place of
    // the second's. The control marks stay and are overwritten by the second pass.
    out->calls.clear();
    stateSwitch.setOwnPerStateChanges(true);
    stateSwitch.SetProgramState(row.code);

    for (const char *change : row.changes) {
        const QString text = str(change);
        SCOPED_TRACE(qPrintable(text));
        // The first blank separates the kind of change from the name. "D WriteMenu(0)" gives D and
        // WriteMenu(0), the id under which the command is registered.
        const qsizetype space = text.indexOf(QLatin1Char(' '));
        const QString what = text.left(space);
        const QString name = text.mid(space + 1);
        if (what == QLatin1String("E") || what == QLatin1String("D") || what == QLatin1String("C")
            || what == QLatin1String("U")) {
            // Indexing the map with a misspelt name would quietly add an entry, so the name is
            // checked first.
            ASSERT_TRUE(expectedCommands.contains(name)) << qPrintable(name);
            QString marks = expectedCommands[name];
            // Position 1 is the enabled digit and 4 the checked digit. The visible digit is never
            // edited, so every command must keep the visibility the base gave it.
            const int at = (what == QLatin1String("E") || what == QLatin1String("D")) ? 1 : 4;
            marks[at] = (what == QLatin1String("E") || what == QLatin1String("C")) ? QLatin1Char('1') : QLatin1Char('0');
            expectedCommands[name] = marks;
        } else if (what == QLatin1String("+") || what == QLatin1String("-")) {
            // This may add an entry that the base never made, which is right: the step is then
            // expected to be the one that sets the control.
            expectedControls[QStringLiteral("enabled ") + name] = what == QLatin1String("+") ? QStringLiteral("1")
                                                                                              : QStringLiteral("0");
        } else if (what == QLatin1String("hide")) {
            expectedControls[QStringLiteral("visible ") + name] = QStringLiteral("0");
        } else {
            // The last kind left. Any other word in a row is a mistake in the table and stops the
            // test here.
            ASSERT_EQ(what, QLatin1String("picture"));
            // Split at the first equals sign. "WalkPaletteBtn(6)=" leaves nothing behind it, which
            // is the expectation of a cleared picture.
            const qsizetype eq = name.indexOf(QLatin1Char('='));
            expectedControls[QStringLiteral("picture ") + name.left(eq)] = name.mid(eq + 1);
        }
    }

    // Compared one command at a time, so that a failure names each command concerned.
    const QMap<QString, QString> commands = commandMarks();
    for (auto i = expectedCommands.cbegin(); i != expectedCommands.cend(); ++i)
        EXPECT_EQ(commands.value(i.key()), i.value()) << qPrintable(i.key());
    // The maps are compared whole, so a control that the step touches without being listed is
    // found too.
    EXPECT_EQ(controlMarks(), expectedControls);

    QStringList calls;
    for (const char *call : row.calls)
        calls << str(call);
    EXPECT_EQ(perStateCalls(), calls);
    EXPECT_EQ(context.g_ProgramState, row.code);
}

INSTANTIATE_TEST_SUITE_P(PerState, EveryStateChanges, testing::ValuesIn(kStateChanges),
                         [](const testing::TestParamInfo<StateChangesRow> &info) { return std::string(info.param.name); });

// ---- paste

struct PasteRow {
    // The kind says what was copied last, the two flags what each clipboard holds. They can
    // disagree, and the rows use that.
    const char *name;
    int clipKind;
    bool partsClip;
    bool shapeClip;
    bool pasteUsable;
};

// Kind 2 goes with the parts clipboard and kind 1 with the shape clipboard. Content in the other
// clipboard does not help: kind 1 with only the parts clipboard filled leaves Paste off, and so
// does kind 0 with both filled.
const PasteRow kPasteRows[] = {
    {"PartCopied", 2, true, false, true},
    {"ShapeCopiedOverAnOlderPart", 1, true, true, true},
    {"ShapeCopiedButShapeClipboardEmpty", 1, true, false, false},
    {"PartCopiedButPartsClipboardEmpty", 2, false, true, false},
    {"NothingCopied", 0, true, true, false},
};

class PasteRule : public PerStateTest, public testing::WithParamInterface<PasteRow> {};

TEST_P(PasteRule, FollowsWhatWasCopiedLastInEveryEditingState)
{
    const PasteRow &row = GetParam();
    in->clipKind = row.clipKind;
    in->partsClip = row.partsClip;
    in->shapeClip = row.shapeClip;
    // The editing states in which Paste follows the clipboard: view mode, edit mode, part
    // selected, shape selected and creation armed.
    for (int state : {0, 1, 2, 4, 12}) {
        SCOPED_TRACE(state);
        stateSwitch.SetProgramState(state);
        EXPECT_EQ(enabled(QStringLiteral("PasteMenu")), row.pasteUsable);
    }
    // The dialogs keep Paste off whatever the clipboard holds.
    stateSwitch.SetProgramState(3);
    EXPECT_FALSE(enabled(QStringLiteral("PasteMenu")));
}

INSTANTIATE_TEST_SUITE_P(PerState, PasteRule, testing::ValuesIn(kPasteRows),
                         [](const testing::TestParamInfo<PasteRow> &info) { return std::string(info.param.name); });

// ---- levels, layers and view modes

TEST_F(PerStateTest, BelowTheTopLevelTheMoveUpCommandsAndThePartsWindowItemsAreUsable)
{
    // Any level below the top makes moving up possible. The states are those that turn the same
    // commands off at the top level in the table above.
    context.state.g_CurrentLevel = 5;
    in->partsWindow = true;
    for (int state : {0, 1, 2, 4, 12}) {
        SCOPED_TRACE(state);
        // Emptied for each state, so that a true value can only come from the state just set.
        out->controlEnabled.clear();
        stateSwitch.SetProgramState(state);
        EXPECT_TRUE(enabled(QStringLiteral("MoveUpMenu(0)")));
        EXPECT_TRUE(enabled(QStringLiteral("MoveUpMenu(1)")));
        EXPECT_TRUE(out->controlEnabled.value(QStringLiteral("Lev_WindowForm.TopWindow")));
        EXPECT_TRUE(out->controlEnabled.value(QStringLiteral("Lev_WindowForm.MoveUpMenu")));
    }
    // Without the parts window its items are never touched.
    in->partsWindow = false;
    out->controlEnabled.clear();
    stateSwitch.SetProgramState(1);
    EXPECT_TRUE(enabled(QStringLiteral("MoveUpMenu(0)")));
    // Asks for the presence of the entry, because reading the value of an absent one would give
    // false and look like a control that was switched off.
    EXPECT_FALSE(out->controlEnabled.contains(QStringLiteral("Lev_WindowForm.TopWindow")));
    // A dialog state keeps them off.
    stateSwitch.SetProgramState(3);
    // The state before left the command enabled, so the dialog state has to turn it off itself.
    EXPECT_FALSE(enabled(QStringLiteral("MoveUpMenu(0)")));
}

TEST_F(PerStateTest, TheLayerModeChoosesTheComboBoxThatBecomesUsable)
{
    // Layer mode 1 moves the choice from PartsLayerCombo to AllocateCombo. The other box must not
    // even be mentioned to the hooks.
    in->layerMode = 1;
    stateSwitch.SetProgramState(1);
    EXPECT_TRUE(out->controlEnabled.value(QStringLiteral("AllocateCombo")));
    EXPECT_FALSE(out->controlEnabled.contains(QStringLiteral("PartsLayerCombo")));
    stateSwitch.SetProgramState(6);
    // The entry still holds true from the edit mode, since the map is not emptied in between. Only
    // an explicit call that disables the box can make it false.
    EXPECT_FALSE(out->controlEnabled.value(QStringLiteral("AllocateCombo")));
}

TEST_F(PerStateTest, AZoomModeIsTheOnlyViewModeChecked)
{
    // Without a zoom mode these three states check one orthographic and one perspective entry.
    // With zoom mode 2 both must be unchecked and the second entry of the combined views takes
    // their place.
    context.state.g_ZoomMode = 2;
    for (int state : {0, 14, 15}) {
        SCOPED_TRACE(state);
        stateSwitch.SetProgramState(state);
        EXPECT_TRUE(checked(QStringLiteral("BothViewChange(2)")));
        EXPECT_FALSE(checked(QStringLiteral("BothViewChange(1)")));
        EXPECT_FALSE(checked(QStringLiteral("OrthogonalViewChange(1)")));
        EXPECT_FALSE(checked(QStringLiteral("PerspectiveViewChange(8)")));
    }
}

// Recording differs from plain walking in that it ignores the zoom mode. With zoom mode 1 and
// orthographic mode 2 set together, only the second orthographic entry is checked.
TEST_F(PerStateTest, RecordingChecksOnlyTheOrthographicModeEvenWhileZoomed)
{
    context.state.g_ZoomMode = 1;
    context.state.g_OrthoViewMode = 2;
    in->recording = true;
    stateSwitch.SetProgramState(15);
    EXPECT_TRUE(checked(QStringLiteral("OrthogonalViewChange(2)")));
    EXPECT_FALSE(checked(QStringLiteral("BothViewChange(1)")));
    EXPECT_FALSE(checked(QStringLiteral("PerspectiveViewChange(8)")));
    EXPECT_TRUE(enabled(QStringLiteral("ViewMenu")));
    // The view menu stays usable during the recording while these are locked, so the view can
    // still be changed as the walk goes on.
    for (const char *menu : {"FileMenu", "EditMenu", "DispMenu", "ToolMenu", "EnvironmentMenu"})
        EXPECT_FALSE(enabled(str(menu))) << menu;
}

// ---- the view mode

struct ViewDialogRow {
    // The check box belongs to the dialog named by the number, 1 for the numeric and 2 for the
    // easy one.
    const char *name;
    int dialog;
    const char *checkBox; ///< nullptr: no dialog open
};

const ViewDialogRow kViewDialogRows[] = {
    {"NoDialog", 0, nullptr},
    {"NumericDialog", 1, "Viw_NumericForm.CameraModeCheck"},
    {"EasyDialog", 2, "Viw_EasyForm.CameraModeCheck"},
};

class ViewModeWithViewDialog : public PerStateTest, public testing::WithParamInterface<ViewDialogRow> {};

TEST_P(ViewModeWithViewDialog, LocksTheFileEditAndWalkMenusWhileADialogIsOpen)
{
    const ViewDialogRow &row = GetParam();
    // The cast matches the 16-bit field of the program state and avoids a narrowing conversion.
    context.state.g_OpenViewDialog = qint16(row.dialog);
    stateSwitch.SetProgramState(0);
    const bool open = row.checkBox != nullptr;
    EXPECT_EQ(enabled(QStringLiteral("FileMenu")), !open);
    EXPECT_EQ(enabled(QStringLiteral("EditMenu")), !open);
    EXPECT_EQ(enabled(QStringLiteral("WalkThroughMenu")), !open);
    EXPECT_TRUE(enabled(QStringLiteral("ViewMenu")));
    // An open dialog gets exactly one call, which sets its camera check box to 0. Without a dialog
    // no control value may be set at all, and neither may the other dialog's box be addressed.
    EXPECT_EQ(out->callsOf(QStringLiteral("setControlValue")),
              open ? QStringList{QStringLiteral("setControlValue(%1,0)").arg(str(row.checkBox))} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(PerState, ViewModeWithViewDialog, testing::ValuesIn(kViewDialogRows),
                         [](const testing::TestParamInfo<ViewDialogRow> &info) { return std::string(info.param.name); });

// An index of -1 means that nothing of that kind is selected; 0 is a valid index.
struct SelectionRow {
    const char *name;
    int parts, model, shape;
    bool deselectInViewMode;
    bool selectionCommandsWhileCreating;
};

// The two rules differ. In the view mode a part or a model is enough for deselecting. While
// creating, the commands need a part, or a model together with a shape. Model 2 alone therefore
// allows the first and not the second, and a shape alone allows neither.
const SelectionRow kSelectionRows[] = {
    {"Nothing", -1, -1, -1, false, false},
    {"Part", 3, -1, -1, true, true},
    {"ModelAndShape", -1, 2, 0, true, true},
    {"ModelOnly", -1, 2, -1, true, false},
    {"ShapeOnly", -1, -1, 4, false, false},
};

class SelectionDependent : public PerStateTest, public testing::WithParamInterface<SelectionRow> {};

TEST_P(SelectionDependent, DeselectInViewModeAndTheSelectionCommandsWhileCreating)
{
    const SelectionRow &row = GetParam();
    context.state.g_SelectedParts = row.parts;
    context.state.g_SelectedModel = row.model;
    context.state.g_SelectedShape = row.shape;

    // The selection fields are left as they are between the two states, so both rules are checked
    // on the same selection.
    stateSwitch.SetProgramState(0);
    EXPECT_EQ(enabled(QStringLiteral("DeselectMenu")), row.deselectInViewMode);

    stateSwitch.SetProgramState(12);
    for (const char *item : {"DeselectMenu", "AllocateMenu", "CutMenu", "LockMenu", "DeleteMenu", "CopyMenu(0)",
                             "SetColorMenu", "SetTextureMenu", "AlignModelMenu"})
        EXPECT_EQ(enabled(str(item)), row.selectionCommandsWhileCreating) << item;
    // The second copy command stays off while creating, even with a part selected, and so does
    // measuring.
    EXPECT_FALSE(enabled(QStringLiteral("CopyMenu(1)")));
    EXPECT_FALSE(enabled(QStringLiteral("MeasureMenu")));
}

INSTANTIATE_TEST_SUITE_P(PerState, SelectionDependent, testing::ValuesIn(kSelectionRows),
                         [](const testing::TestParamInfo<SelectionRow> &info) { return std::string(info.param.name); });

TEST_F(PerStateTest, OnlyTheViewModeKeepsTheTileSliderAsItIs)
{
    // The slider is reported as enabled throughout, so the difference between the calls comes from
    // the state alone: the view mode passes the present value on, the others pass 0.
    out->tileSliderEnabled = true;
    stateSwitch.SetProgramState(0);
    EXPECT_EQ(out->callsOf(QStringLiteral("SetTileSliderEnabled")), QStringList{QStringLiteral("SetTileSliderEnabled(1)")});
    for (int state : {1, 2, 12, 15, 19}) {
        SCOPED_TRACE(state);
        // Empties the log, since the check expects the one call made by this state and not those
        // of earlier ones.
        out->calls.clear();
        stateSwitch.SetProgramState(state);
        EXPECT_EQ(out->callsOf(QStringLiteral("SetTileSliderEnabled")),
                  QStringList{QStringLiteral("SetTileSliderEnabled(0)")});
    }
}

// ---- the layer-list mark of a selected part

struct LayerListRow {
    const char *name;
    int selectedPart;
    int layerSwitch;
    bool checkedMark;
};

// Only the value 1 sets the mark. The row with 2 keeps the rule from being read as any value other
// than 0.
const LayerListRow kLayerListRows[] = {
    {"Listed", 4, 1, true},
    {"NotListed", 4, 0, false},
    {"OtherSwitchValue", 4, 2, false},
    {"NoSelectedPart", -1, 1, false},
};

class AddPartsToListMark : public PerStateTest, public testing::WithParamInterface<LayerListRow> {};

TEST_P(AddPartsToListMark, FollowsTheLayerDisplaySwitchOfTheSelectedPart)
{
    const LayerListRow &row = GetParam();
    context.state.g_SelectedParts = row.selectedPart;
    // In the row without a selected part this stores 1 under the index -1. If the step asked for
    // that index anyway, it would get the value that sets the mark, and the test would fail.
    in->layerSwitch[row.selectedPart] = row.layerSwitch;
    stateSwitch.SetProgramState(2);
    EXPECT_EQ(checked(QStringLiteral("AddPartsToListMenu")), row.checkedMark);
    EXPECT_TRUE(enabled(QStringLiteral("AddPartsToListMenu")));
    // Without a selected part the engine is not asked.
    EXPECT_EQ(in->layerSwitchAsked, row.selectedPart == -1 ? QList<int>() : QList<int>{row.selectedPart});
}

INSTANTIATE_TEST_SUITE_P(PerState, AddPartsToListMark, testing::ValuesIn(kLayerListRows),
                         [](const testing::TestParamInfo<LayerListRow> &info) { return std::string(info.param.name); });

// ---- the file-menu group

/// The items EnableFileMenus sets, and whether the parts window keeps each off.
struct FileItem {
    // The flag is a property of the item: such an item is usable only when the group is switched
    // on and the parts window is closed.
    const char *id;
    bool offWithPartsWindow;
};

// GazouKakouMenu is set by the same method but is not listed, because it depends on an installed
// program and not on the parts window. It has its own check in the test.
const FileItem kFileItems[] = {
    {"InitMenu", true},          {"OpenMenu", true},          {"OpenScriptMenu", false},   {"ReadMenu", false},
    {"ReadQrMenu", false},       {"ReadDxfMenu", false},      {"WriteMenu(0)", true},      {"WriteMenu(1)", true},
    {"WriteMenu(2)", true},      {"AutoSaveFile(0)", false},  {"AutoSaveFile(1)", false},  {"AutoSaveFile(2)", false},
    {"WriteVRMLMenu", false},    {"ImagePrintMenu", true},    {"CopyClipboardMenu", false}, {"PrintMenu", false},
    {"RaytraceFileMenu", false}, {"OutputRender", false},     {"AttrSumMenu", false},      {"SendMailMenu", false},
    {"OpenFileName(0)", false},  {"OpenFileName(1)", false},  {"OpenFileName(2)", false},  {"OpenFileName(3)", false},
    {"OpenFileName(4)", false},  {"OpenFileName(5)", false},  {"OpenFileName(6)", false},  {"OpenFileName(7)", false},
};

/// The File-menu items EnableFileMenus never touches.
const char *const kUntouchedFileItems[] = {
    "FileMenu",       "ImageWriteMenu(0)", "ImageWriteMenu(3)", "HomePageImageMenu", "PrintPersMenu",
    "PrintOrthoMenu(0)", "ExportPelnorMenu", "ExecuteNRXMenu",   "SoldanMenu",        "WorkMenu",
    "VuzireMenu",     "QuitMenu",
};

// The group flag passed to the method and the two outside conditions that can hold back some of
// its items.
struct FileMenusRow {
    const char *name;
    bool flag;
    bool partsWindow;
    bool textureToolInstalled;
};

const FileMenusRow kFileMenusRows[] = {
    {"OnWithoutPartsWindow", true, false, true},
    {"OnWithPartsWindow", true, true, true},
    {"OnWithoutTextureTool", true, false, false},
    {"Off", false, false, true},
    {"OffWithPartsWindow", false, true, true},
};

// The parts window and the installed program are varied separately, and the rows with the group
// off show that neither condition can switch an item on.
class EnableFileMenus : public PerStateTest, public testing::WithParamInterface<FileMenusRow> {};

TEST_P(EnableFileMenus, SwitchesTheFileGroupAndLeavesTheRest)
{
    const FileMenusRow &row = GetParam();
    in->partsWindow = row.partsWindow;
    // Installed is stored as -1 and not installed as 0, so the field must not be compared with 1.
    context.environment.g_VovUdoardInstalled = row.textureToolInstalled ? -1 : 0;
    // Every item starts opposite to what the call should make of it.
    for (const FileItem &item : kFileItems)
        command(str(item.id))->setEnabled(!row.flag);
    // These get the same starting mark as the group. The method must leave them there, so in the
    // end they have the opposite of the flag passed in.
    for (const char *item : kUntouchedFileItems)
        command(str(item))->setEnabled(!row.flag);

    // Calls the method directly and not through the state switch, so neither the base setting nor
    // the closing steps can alter the marks.
    ProgramStateChanges changes(context, registry, *in, *out);
    changes.EnableFileMenus(row.flag);

    // With the group on and the parts window open, InitMenu is expected off and ReadMenu on. With
    // the group off, both are off whatever the window does.
    for (const FileItem &item : kFileItems)
        EXPECT_EQ(enabled(str(item.id)), row.flag && !(row.partsWindow && item.offWithPartsWindow)) << item.id;
    EXPECT_EQ(enabled(QStringLiteral("GazouKakouMenu")), row.flag && row.textureToolInstalled);
    for (const char *item : kUntouchedFileItems)
        EXPECT_EQ(enabled(str(item)), !row.flag) << item;
}

INSTANTIATE_TEST_SUITE_P(PerState, EnableFileMenus, testing::ValuesIn(kFileMenusRows),
                         [](const testing::TestParamInfo<FileMenusRow> &info) { return std::string(info.param.name); });

// The item starts disabled, so its enabled mark after the call is the work of the file-menu group.
// Both output items must come out alike.
TEST_F(PerStateTest, TheRenderingOutputFollowsTheRayTracingFileItem)
{
    ProgramStateChanges changes(context, registry, *in, *out);
    command(QStringLiteral("OutputRender"))->setEnabled(false);
    changes.EnableFileMenus(true);
    EXPECT_TRUE(enabled(QStringLiteral("RaytraceFileMenu")));
    EXPECT_TRUE(enabled(QStringLiteral("OutputRender")));
}

TEST_F(PerStateTest, TheHooksStillGetTheirPerStateCallAfterTheOwnChanges)
{
    // State 99 turns the file menu off in the switch's own step. The hook turns it on again, and
    // that mark survives only if the hook runs after the step. The edit menu, which the hook does
    // not touch, shows that the own step did run.
    out->perState = [this](int, bool &) { command(QStringLiteral("FileMenu"))->setEnabled(true); };
    stateSwitch.SetProgramState(99);
    EXPECT_TRUE(enabled(QStringLiteral("FileMenu")));
    EXPECT_FALSE(enabled(QStringLiteral("EditMenu")));
    EXPECT_EQ(out->callsOf(QStringLiteral("ApplyPerStateChanges")), QStringList{QStringLiteral("ApplyPerStateChanges(99)")});
}

// Rows print as their names in test failures.
void PrintTo(const StateChangesRow &row, std::ostream *os) { *os << row.name; }
// googletest finds these through the type of the row, so they have to stay in the same namespace
// as the row types. Without one it would print the bytes of the structure, pointers included.
void PrintTo(const PasteRow &row, std::ostream *os) { *os << row.name; }
void PrintTo(const ViewDialogRow &row, std::ostream *os) { *os << row.name; }
void PrintTo(const SelectionRow &row, std::ostream *os) { *os << row.name; }
void PrintTo(const LayerListRow &row, std::ostream *os) { *os << row.name; }
void PrintTo(const FileMenusRow &row, std::ostream *os) { *os << row.name; }

} // namespace

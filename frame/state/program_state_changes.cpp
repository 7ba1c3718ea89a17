/*
 * Plays one table of steps for a given state code. ApplyPerStateChanges picks the table, and apply
 * walks it, sending each step to the command registry, to the hooks or to applyRule. Rules read
 * the working state and the inputs at the moment they run, and two of them play a further table,
 * so apply and applyRule call each other. Items that a table does not name keep the mark they came
 * in with, which is why the base setting has to be made first.
 */
#include "program_state_changes.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/state/program_state_hooks.h"
#include "frame/state/program_state_inputs.h"
#include "frame/toolbars/tool_bar_items.h"
#include "core/start/program_context.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcProgramState)

namespace sora {

namespace {

/// The picture of the video button while no movie can be made.

/// The decisions a state table names instead of a fixed mark.
enum Rule : quint8 {
    // Carried by every step whose kind is not Apply; applyRule does nothing for it.
    NoRule,
    FileMenusOn,          ///< EnableFileMenus(true)
    FileMenusOff,         ///< EnableFileMenus(false)
    DeselectWhenSelected, ///< Deselect usable while a part or a model is selected
    Paste,                ///< Paste usable when the clipboard holds what was cut or copied last
    Level,                ///< the move-up commands below the top level
    LayerCombo,           ///< the combo box of the layer mode in use
    ViewModeMarks,        ///< the zoom mode, or the orthographic and perspective modes, checked
    OrthoModeMark,        ///< only the orthographic mode checked
    ViewDialogLock,       ///< an open view dialog leaves its camera mode and locks the menus
    ViewListOn,           ///< the view list of the main tool bar usable
    ViewListOff,
    ToolCursor,           ///< the panes take the current tool's pointer
    TileFlag,             ///< the tile slider stays as it is
    AddPartsToListMark,   ///< the layer-list mark of the selected part
    MarkCreateEntry,      ///< the creation entry of the armed shape type checked
    CreationSelection,    ///< the selection commands while a creation is armed
    WalkThroughKind,      ///< recording, playing back or walking
};

// Selects the setter a step goes to. The first two kinds look the name up in the command registry,
// the three Control kinds hand it to the hooks, and Apply ignores name and value and uses only the
// rule.
enum class Kind : quint8 {
    Enabled,        ///< a menu command's Enabled
    Checked,        ///< a menu command's Checked
    ControlEnabled, ///< a run-time control's Enabled
    ControlVisible, ///< a run-time control's Visible
    ControlPicture, ///< a run-time control's picture: the grey video picture (true) or none (false)
    Apply,          ///< a rule
};

} // namespace

// One table entry. It holds only plain values and a pointer to a string literal, so whole tables
// can be constexpr. The header only declares the type, which keeps Kind and Rule local to this
// source; for the same reason applyRule takes its rule as an int.
struct ProgramStateChanges::Step {
    Kind kind;
    // Null for Apply steps, so it may be read only for the other kinds.
    const char *name;
    bool value;
    Rule rule;
};

namespace {

using Step = ProgramStateChanges::Step;

// Short builders keep the tables readable: E and D set Enabled to true and false, C and U do the
// same for Checked.
constexpr Step E(const char *name) { return {Kind::Enabled, name, true, NoRule}; }
constexpr Step D(const char *name) { return {Kind::Enabled, name, false, NoRule}; }
constexpr Step C(const char *name) { return {Kind::Checked, name, true, NoRule}; }
constexpr Step U(const char *name) { return {Kind::Checked, name, false, NoRule}; }
// The control builders go through the hooks instead of the registry. A menu command named here
// would not be found by the registry lookup, and so would give no warning either.
constexpr Step ControlOn(const char *name) { return {Kind::ControlEnabled, name, true, NoRule}; }
constexpr Step ControlOff(const char *name) { return {Kind::ControlEnabled, name, false, NoRule}; }
constexpr Step Hide(const char *name) { return {Kind::ControlVisible, name, false, NoRule}; }
constexpr Step GreyPicture(const char *name) { return {Kind::ControlPicture, name, true, NoRule}; }
constexpr Step ClearPicture(const char *name) { return {Kind::ControlPicture, name, false, NoRule}; }
// The null name is harmless only because apply does not look at it for this kind.
constexpr Step R(Rule rule) { return {Kind::Apply, nullptr, false, rule}; }

// ---- the states, each in the order its changes are applied

constexpr Step kViewMode[] = {
    R(FileMenusOn), E("FovyMenu"), R(DeselectWhenSelected), E("ModelCreateMenu"), R(Paste), R(Level),
    R(ViewModeMarks), R(ViewDialogLock), R(ViewListOn), R(LayerCombo), E("OpenWindowMode"),
    E("PartsDispModeSelectMenu"), R(ToolCursor), R(TileFlag),
};

// Unlike the view mode this names neither the file-menu group nor the tile slider, so the group
// keeps its marks and tileFlag its incoming value.
constexpr Step kEditMode[] = {
    C("EditModeMenu"), E("ModelCreateMenu"), R(Paste), R(Level), E("SensorMenu"), E("OpenWindowMode"),
    R(ViewListOn), R(LayerCombo), E("PartsDispModeSelectMenu"),
};

// Texture and colour are switched off explicitly here, while a selected shape switches them on.
// AddPartsToListMark only sets the check mark; the command itself is enabled by the step before
// it.
constexpr Step kPartSelected[] = {
    C("EditModeMenu"), E("DeselectMenu"), E("ModelCreateMenu"), E("AllocateMenu"), E("CutMenu"), E("LockMenu"),
    E("DeleteMenu"), E("CopyMenu(0)"), E("CopyMenu(1)"),
    R(Paste),
    E("SetAttributeMenu"), E("SetObjectMenu"), E("AlignModelMenu"), E("ModelActionMenu"), E("RouteMenu"),
    R(Level),
    E("MoveDownMenu"), E("SetTransparentToPartsMenu"), E("AddPartsToListMenu"), R(AddPartsToListMark),
    D("SetTextureMenu"), D("SetColorMenu"),
    E("VrmlAnchorMenu"), E("VrmlInlineMenu"), E("SensorMenu"), E("PartsOriginMenu"), E("OpenWindowMode"),
    R(ViewListOn), R(LayerCombo), E("PartsDispModeSelectMenu"), E("CopyToUserPartsMenu"),
};

/// The property dialogs of a part (3) and of a shape (5).
constexpr Step kPropertyDialog[] = {
    D("EditMenu"), C("EditModeMenu"), D("FileMenu"), D("ViewMenu"), D("WalkThroughMenu"), D("ToolMenu"),
    D("EnvironmentMenu"), D("MeasureMenu"),
};

// Narrower than the table of a selected part: the second copy command, the attribute, object,
// action and route commands, moving down and the layer-list entry are not named and stay as the
// base setting left them.
constexpr Step kShapeSelected[] = {
    C("EditModeMenu"), E("DeselectMenu"), E("ModelCreateMenu"), E("AllocateMenu"), E("CutMenu"), E("LockMenu"),
    E("DeleteMenu"), E("CopyMenu(0)"),
    R(Paste),
    E("SetColorMenu"), E("SetTextureMenu"), E("VrmlAnchorMenu"), E("VrmlInlineMenu"), E("AlignModelMenu"),
    R(Level), E("SensorMenu"), E("OpenWindowMode"), R(ViewListOn), R(LayerCombo), E("PartsDispModeSelectMenu"),
};

// The light, view and material tables differ in what stays reachable: this one closes both the
// view and tool menus, the view dialog leaves both alone, and the material dialog leaves only the
// tool menu of the two. None of them touches DispMenu.
constexpr Step kLightDialog[] = {
    D("FileMenu"), D("EditMenu"), D("ViewMenu"), D("ToolMenu"), D("WalkThroughMenu"), D("EnvironmentMenu"),
    D("MeasureMenu"),
};

constexpr Step kViewDialog[] = {
    D("FileMenu"), D("EditMenu"), D("WalkThroughMenu"), D("EnvironmentMenu"), D("MeasureMenu"), D("RegisterView"),
};

constexpr Step kMaterialDialog[] = {
    D("FileMenu"), D("EditMenu"), D("ViewMenu"), D("WalkThroughMenu"), D("EnvironmentMenu"), D("MeasureMenu"),
};

constexpr Step kUnused9[] = {
    C("EditModeMenu"), D("DeselectMenu"), D("FileMenu"), D("EditMenu"), D("ViewMenu"), D("ToolMenu"),
    D("WalkThroughMenu"), D("EnvironmentMenu"),
};

// Two items are set twice, and the order decides. AVIOutputMenu is enabled and then disabled, and
// the picture of AVCmd is cleared and then set to the grey one, so the result is a disabled
// command with a grey button. WalkThroughMenu itself stays usable while several of its entries are
// switched off.
constexpr Step kMovieOutput[] = {
    D("FileMenu"), D("EditMenu"), D("ViewMenu"), D("DispMenu"), D("ToolMenu"), E("WalkThroughMenu"),
    ControlOff("PlayCmd"), ControlOff("CueCmd"), ControlOff("RewCmd"), D("StopWalkThrough"),
    D("RegisterWalkThrough"), ControlOff("RecCmd"), D("LeadPointEdit"), D("RemoveLead"),
    E("AVIOutputMenu"), ClearPicture("AVCmd"),
    D("PlayWalkThrough"), D("EnvironmentMenu"), D("MeasureMenu"), D("AVIOutputMenu"), GreyPicture("AVCmd"),
    D("AttrSumMenu"),
};

constexpr Step kFileBrowser[] = {
    D("FileMenu"), D("EditMenu"), D("ViewMenu"), D("DispMenu"), D("ToolMenu"), D("WalkThroughMenu"),
    D("EnvironmentMenu"), D("MeasureMenu"),
};

// MeasureMenu is enabled early and disabled by the last step, so it ends up off. EditModeMenu is
// unchecked because the check mark moves to the creation entry that MarkCreateEntry picks.
constexpr Step kCreationArmed[] = {
    D("FileMenu"), E("EditMenu"), U("EditModeMenu"), E("ViewMenu"), E("ModelCreateMenu"), E("EnvironmentMenu"),
    E("MeasureMenu"), E("OpenWindowMode"),
    R(MarkCreateEntry), R(CreationSelection), R(Paste), R(Level), R(ViewListOn), R(LayerCombo),
    E("PartsDispModeSelectMenu"),
    D("MeasureMenu"),
};

/// What a selection makes usable while a creation is armed.
constexpr Step kCreationSelection[] = {
    E("DeselectMenu"), E("AllocateMenu"), E("CutMenu"), E("LockMenu"), E("DeleteMenu"), E("CopyMenu(0)"),
    E("SetColorMenu"), E("SetTextureMenu"), E("AlignModelMenu"),
};

// Names the same menus as the file browser table, but leaves DispMenu usable.
constexpr Step kSensorDefinition[] = {
    D("FileMenu"), D("EditMenu"), D("ViewMenu"), E("DispMenu"), D("ToolMenu"), D("WalkThroughMenu"),
    D("EnvironmentMenu"), D("MeasureMenu"),
};

constexpr Step kWalkPathEditing[] = {
    R(ViewModeMarks), D("FileMenu"), D("EditMenu"), D("EnvironmentMenu"), D("WalkThroughMenu"),
    D("PlayWalkThrough"), D("MeasureMenu"), R(ToolCursor),
};

// Holds what recording, playback and walking share. WalkThroughKind then plays exactly one of the
// three tables that follow, so a mark set there wins over the steps above it, while the two view
// bars are hidden after it in every case.
constexpr Step kWalkThrough[] = {
    D("MeasureMenu"), D("AttrSumMenu"), E("PartsDispModeSelectMenu"), D("ViewEasySetMenu"),
    R(WalkThroughKind),
    Hide("ViewBar(3)"), Hide("ViewBar(4)"),
};

// Closes the file menu as a whole and therefore needs no FileMenusOff, unlike playback and
// walking. Of the transport buttons only StopCmd is switched on. OrthoModeMark is used in place of
// ViewModeMarks, so no perspective or zoom entry gets checked.
constexpr Step kWalkRecording[] = {
    E("SpeedMenu"), E("WalkHomeMenu"), D("StopWalkThrough"), D("AutoPlayMenu"), D("RegisterWalkThrough"),
    E("StopRegister"), D("PlayWalkThrough"), D("RemoveLead"), D("LeadPointEdit"), D("CreateLead"),
    D("AVIOutputMenu"), GreyPicture("AVCmd"), D("FileMenu"), D("EditMenu"), D("DispMenu"), E("ViewMenu"),
    R(OrthoModeMark), D("ToolMenu"), D("EnvironmentMenu"), D("WalkUndoMenu"), D("StartWalkThrough"),
    D("PlayWalkThrough"), ControlOff("PlayCmd"), ControlOff("RewCmd"), ControlOff("CueCmd"), ControlOn("StopCmd"),
    R(ViewListOn), E("RegisterView"),
};

// FileMenusOff disables the entries of the group but not FileMenu itself. WalkHomeMenu is enabled
// first and disabled further down, so it ends up off; StopWalkThrough and ExitPlay are the entries
// that stay on to leave playback.
constexpr Step kWalkPlayback[] = {
    R(FileMenusOff), ControlOff("WalkNameCombo"), D("AutoPlayMenu"), ControlOff("PollingChk"),
    ControlOff("WalkPaletteBtn(6)"), ClearPicture("WalkPaletteBtn(6)"), ControlOff("WalkPaletteBtn(7)"),
    ClearPicture("WalkPaletteBtn(7)"), ControlOff("WalkSlider(3)"),
    D("LeadPointEdit"), D("CreateLead"), D("SpeedMenu"), E("FovyMenu"), E("WalkHomeMenu"), E("StopWalkThrough"),
    E("ExitPlay"), D("LeadPointEdit"), D("RemoveLead"), D("AVIOutputMenu"), GreyPicture("AVCmd"),
    D("EditMenu"), D("DispMenu"), D("ViewMenu"), D("EnvironmentMenu"), D("WalkUndoMenu"), D("WalkHomeMenu"),
    D("PlayWalkThrough"), D("RegisterWalkThrough"), R(ViewListOff), D("RegisterView"), D("StartWalkThrough"),
};

// Gives back the palette buttons and the slider that playback switches off, and turns ExitPlay
// off. The zoom and orthographic entries are enabled one by one, while the perspective entries are
// only ever disabled here, so the ones not named keep their earlier mark.
constexpr Step kWalking[] = {
    D("ExitPlay"), R(ViewModeMarks),
    ControlOn("WalkPaletteBtn(6)"), ClearPicture("WalkPaletteBtn(6)"), ControlOn("WalkPaletteBtn(7)"),
    ClearPicture("WalkPaletteBtn(7)"), ControlOn("WalkSlider(3)"),
    R(ViewListOn), R(FileMenusOff), D("LeadPointEdit"), D("CreateLead"),
    E("SpeedMenu"), E("FovyMenu"), E("WalkHomeMenu"), E("StopWalkThrough"), E("AutoPlayMenu"),
    E("RegisterWalkThrough"), D("LeadPointEdit"), D("RemoveLead"), D("EditMenu"),
    E("DispMenu"), E("ViewMenu"), E("BothViewChange(1)"), E("BothViewChange(2)"), E("OrthogonalViewChange(1)"),
    E("OrthogonalViewChange(2)"),
    // The walk moves the eye itself: only rotating round the point looked at
    // and the two hidden modes stay.
    D("PerspectiveViewChange(1)"), D("PerspectiveViewChange(2)"), D("PerspectiveViewChange(4)"),
    D("PerspectiveViewChange(5)"), D("PerspectiveViewChange(6)"), D("PerspectiveViewChange(8)"),
    E("ViewDatabase"), D("DeleteViewMenu"), D("ToolMenu"), D("EnvironmentMenu"), D("WalkUndoMenu"),
    D("StartWalkThrough"), R(ToolCursor),
};

constexpr Step kMeasuring[] = {
    C("MeasureMenu"), D("ViewDatabase"), D("RegisterView"), D("AttrSumMenu"),
};

// Much shorter than the single selections: cut, copy, lock and paste are not named, so a multiple
// selection does not enable them.
constexpr Step kMultiSelection[] = {
    C("EditModeMenu"), E("DeselectMenu"), E("AllocateMenu"), E("DeleteMenu"),
};

constexpr Step kLocked[] = {
    D("FileMenu"), D("EditMenu"), D("DispMenu"), D("ViewMenu"), D("WalkThroughMenu"), D("EnvironmentMenu"),
    D("HelpMenu"), ControlOff("TabStrip1(1)"), ControlOff("TabStrip1(2)"), ControlOff("TabStrip1(3)"),
    ControlOff("TabStrip1(4)"),
};

/// The file-menu group in the order EnableFileMenus sets it; `closedWithPartsWindow`
/// items stay disabled while the parts window is open.
struct FileMenuItem {
    const char *name;
    bool closedWithPartsWindow;
};

// RaytraceFileMenu has to stay in this first table, because EnableFileMenus copies its mark to
// OutputRender as soon as this table is done.
constexpr FileMenuItem kFileMenuItems[] = {
    {"InitMenu", true},         {"OpenMenu", true},         {"OpenScriptMenu", false},  {"ReadMenu", false},
    {"ReadQrMenu", false},      {"ReadDxfMenu", false},     {"WriteMenu(0)", true},     {"AutoSaveFile(0)", false},
    {"WriteMenu(1)", true},     {"AutoSaveFile(1)", false}, {"WriteMenu(2)", true},     {"AutoSaveFile(2)", false},
    {"WriteVRMLMenu", false},   {"ImagePrintMenu", true},   {"CopyClipboardMenu", false}, {"PrintMenu", false},
    {"RaytraceFileMenu", false},
};

// The rest of the group, set after OutputRender. No entry has the parts-window flag, so all ten
// follow the flag alone.
constexpr FileMenuItem kFileMenuItemsAfterOutput[] = {
    {"AttrSumMenu", false},     {"SendMailMenu", false},    {"OpenFileName(0)", false}, {"OpenFileName(1)", false},
    {"OpenFileName(2)", false}, {"OpenFileName(3)", false}, {"OpenFileName(4)", false}, {"OpenFileName(5)", false},
    {"OpenFileName(6)", false}, {"OpenFileName(7)", false},
};

} // namespace

// Only stores the references; no command or control is touched until one of the public methods is
// called.
ProgramStateChanges::ProgramStateChanges(ProgramContext &context, CommandRegistry &commands,
                                         const ProgramStateInputs &inputs, ProgramStateHooks &hooks)
    : m_c(context)
    , m_commands(commands)
    , m_inputs(inputs)
    , m_hooks(hooks)
{
}

// Passes tileFlag by reference down to the rules, so a rule inside a nested table could still
// reach the caller's variable. The array overload of apply takes the step count from the table
// type, so a table can grow without a count to update.
void ProgramStateChanges::ApplyPerStateChanges(int state, bool &tileFlag)
{
    switch (state) {
    case 0: apply(kViewMode, tileFlag); break;
    case 1: apply(kEditMode, tileFlag); break;
    case 2: apply(kPartSelected, tileFlag); break;
    case 3: apply(kPropertyDialog, tileFlag); break;
    case 4: apply(kShapeSelected, tileFlag); break;
    case 5: apply(kPropertyDialog, tileFlag); break;
    case 6: apply(kLightDialog, tileFlag); break;
    case 7: apply(kViewDialog, tileFlag); break;
    case 8: apply(kMaterialDialog, tileFlag); break;
    case 9: apply(kUnused9, tileFlag); break;
    case 10: apply(kMovieOutput, tileFlag); break;
    case 11: apply(kFileBrowser, tileFlag); break;
    case 12: apply(kCreationArmed, tileFlag); break;
    case 13: apply(kSensorDefinition, tileFlag); break;
    case 14: apply(kWalkPathEditing, tileFlag); break;
    case 15: apply(kWalkThrough, tileFlag); break;
    case 19: apply(kMeasuring, tileFlag); break;
    case 21: apply(kMultiSelection, tileFlag); break;
    case 99: apply(kLocked, tileFlag); break;
    // Codes such as 16, 17, 18 and 20 land here and leave every mark as the base setting made it.
    default: break;
    }
}

// Runs on its own as well as through the FileMenusOn and FileMenusOff rules, and sets every item
// of the group either way, so it does not depend on earlier marks.
void ProgramStateChanges::EnableFileMenus(bool flag)
{
    // Asked once, so the whole group is set from the same answer.
    const bool pw = m_inputs.partsWindowShown();
    // With flag true and the parts window open, InitMenu gives true && !(true && true) and goes
    // off, while ReadMenu gives true && !(false && true) and goes on. With flag false both go off
    // whatever the window does.
    for (const FileMenuItem &item : kFileMenuItems)
        setEnabled(commandId(item.name), flag && !(item.closedWithPartsWindow && pw));
    // Reads back the mark just set in the loop above, so this line must stay after it; before it,
    // OutputRender would take over the mark from the previous call.
    setEnabled(commandId("OutputRender"), isEnabled(commandId("RaytraceFileMenu")));
    for (const FileMenuItem &item : kFileMenuItemsAfterOutput)
        setEnabled(commandId(item.name), flag && !(item.closedWithPartsWindow && pw));
    // Needs both the flag and a nonzero g_VovUdoardInstalled, so enabling the group alone does not
    // make this entry usable.
    setEnabled(commandId("GazouKakouMenu"), flag && m_c.environment.g_VovUdoardInstalled != 0);
}

// Plays the steps strictly from first to last. Tables rely on this where they set one item twice,
// so steps must not be sorted or merged without checking for such pairs.
void ProgramStateChanges::apply(const Step *steps, int count, bool &tileFlag)
{
    for (int i = 0; i < count; ++i) {
        const Step &step = steps[i];
        // The command name is built inside each case and not ahead of the switch, because an Apply
        // step has no name to build it from.
        switch (step.kind) {
        case Kind::Enabled: setEnabled(commandId(step.name), step.value); break;
        case Kind::Checked: setChecked(commandId(step.name), step.value); break;
        case Kind::ControlEnabled: m_hooks.setControlEnabled(commandId(step.name), step.value); break;
        case Kind::ControlVisible: m_hooks.setControlVisible(commandId(step.name), step.value); break;
        case Kind::ControlPicture:
            // A false value sends an empty name, which clears the picture instead of choosing
            // another one.
            m_hooks.setControlPicture(commandId(step.name), step.value ? kGreyVideoPicture : QString());
            break;
        // A rule may call apply again. This ends after one nested level, since the tables played
        // by CreationSelection and WalkThroughKind contain neither of these two rules; adding one
        // there could recurse without end.
        case Kind::Apply: applyRule(step.rule, tileFlag); break;
        }
    }
}

// Works on a live reference to the working state, so a rule sees the values as they are now, not
// as they were when the table began.
void ProgramStateChanges::applyRule(int rule, bool &tileFlag)
{
    const WorkingState &st = m_c.state;
    // There is no default case, so a compiler that checks enum switches can point out a rule added
    // to Rule but not handled here.
    switch (Rule(rule)) {
    case NoRule: break;
    case FileMenusOn: EnableFileMenus(true); break;
    case FileMenusOff: EnableFileMenus(false); break;
    case DeselectWhenSelected:
        // Sets the mark in both directions, so it can also take Deselect away, unlike the paste
        // and level rules, which only enable. An index of -1 stands for no selection.
        setEnabled(commandId("DeselectMenu"), st.g_SelectedParts != -1 || st.g_SelectedModel != -1);
        break;
    case Paste: applyPasteRule(); break;
    case Level: applyLevelRule(); break;
    case LayerCombo: applyLayerComboRule(); break;
    case ViewModeMarks: applyViewModeMarks(); break;
    // Checks the orthographic entry even when a zoom mode is on, where applyViewModeMarks would
    // check the zoom entry instead.
    case OrthoModeMark: setChecked(commandId(QStringLiteral("OrthogonalViewChange"), st.g_OrthoViewMode), true); break;
    case ViewDialogLock: {
        // The view dialogs move the camera themselves: their camera-mode box
        // goes off while the view mode takes over.
        const QString box = st.g_OpenViewDialog == 1   ? QStringLiteral("Viw_NumericForm.CameraModeCheck")
                            : st.g_OpenViewDialog == 2 ? QStringLiteral("Viw_EasyForm.CameraModeCheck")
                                                       : QString();
        // Any value of g_OpenViewDialog other than 1 or 2 leaves the box name empty, and then
        // neither the check box nor the three menus are touched.
        if (box.isEmpty())
            break;
        m_hooks.setControlValue(box, 0);
        for (const char *menu : {"FileMenu", "EditMenu", "WalkThroughMenu"})
            setEnabled(commandId(menu), false);
        break;
    }
    case ViewListOn: m_hooks.SyncToolButton(MainBarNumber, MainBarItem::ViewList, true); break;
    case ViewListOff: m_hooks.SyncToolButton(MainBarNumber, MainBarItem::ViewList, false); break;
    case ToolCursor: m_hooks.SelectToolCursor(); break;
    // The only place in these rules that writes tileFlag; it records what the slider shows now so
    // that the caller can keep it.
    case TileFlag: tileFlag = m_hooks.IsTileSliderEnabled(); break;
    case AddPartsToListMark:
        // The test for -1 comes first, so the layer switch is never asked about a missing part.
        // The mark is also cleared when the test fails, which removes the one left by a part
        // selected before.
        setChecked(commandId("AddPartsToListMenu"),
                   st.g_SelectedParts != -1 && m_inputs.partsLayerDisplaySwitch(st.g_SelectedParts) == 1);
        break;
    case MarkCreateEntry: m_hooks.MarkCreateMenuEntry(m_inputs.createShapeType()); break;
    case CreationSelection:
        // A part is enough by itself, but a shape counts only together with its model: model 4
        // with shape -1 enables nothing.
        if (st.g_SelectedParts != -1 || (st.g_SelectedModel != -1 && st.g_SelectedShape != -1))
            apply(kCreationSelection, tileFlag);
        break;
    case WalkThroughKind: applyWalkThroughKind(tileFlag); break;
    }
}

// Only enables the command and never disables it, so Paste must already be off when nothing
// matches.
void ProgramStateChanges::applyPasteRule()
{
    // What was cut or copied last decides which clipboard counts; the shape
    // clipboard is asked only when the parts test fails.
    const int kind = m_inputs.clipObjectKind();
    // Both the kind and the matching clipboard must agree. With kind 2, an empty parts clipboard
    // and shapes still held, the first test fails on the clipboard and the second on the kind, so
    // Paste is left as it was.
    if ((m_inputs.partsClipboardHolds() && kind == 2) || (m_inputs.shapeClipboardHolds() && kind == 1))
        setEnabled(commandId("PasteMenu"), true);
}

void ProgramStateChanges::applyLevelRule()
{
    // At the top level nothing is switched off here; the commands keep the mark from the base
    // setting.
    if (m_c.state.g_CurrentLevel == 0)
        return;
    setEnabled(commandId("MoveUpMenu(0)"), true);
    setEnabled(commandId("MoveUpMenu(1)"), true);
    // The same two moves exist as controls of the parts window, and they are set only while that
    // window is shown.
    if (m_inputs.partsWindowShown()) {
        m_hooks.setControlEnabled(QStringLiteral("Lev_WindowForm.TopWindow"), true);
        m_hooks.setControlEnabled(QStringLiteral("Lev_WindowForm.MoveUpMenu"), true);
    }
}

void ProgramStateChanges::applyLayerComboRule()
{
    // Switches on one combo box and leaves the other untouched, so the other one is off only if
    // the base setting made it so. Mode 0 picks PartsLayerCombo, any other value AllocateCombo.
    m_hooks.setControlEnabled(m_inputs.partsLayerMode() == 0 ? QStringLiteral("PartsLayerCombo")
                                                             : QStringLiteral("AllocateCombo"),
                              true);
}

void ProgramStateChanges::applyViewModeMarks()
{
    const WorkingState &st = m_c.state;
    // Zoom takes precedence. With g_ZoomMode 2 only entry 2 of BothViewChange is checked and the
    // orthographic and perspective marks are skipped; with 0 both of those are checked. Old marks
    // are not cleared here, so they must be gone before the call.
    if (st.g_ZoomMode > 0) {
        setChecked(commandId(QStringLiteral("BothViewChange"), st.g_ZoomMode), true);
        return;
    }
    setChecked(commandId(QStringLiteral("OrthogonalViewChange"), st.g_OrthoViewMode), true);
    setChecked(commandId(QStringLiteral("PerspectiveViewChange"), st.g_PerspectiveViewMode), true);
}

void ProgramStateChanges::applyWalkThroughKind(bool &tileFlag)
{
    // Recording is tested first and wins if both answers are true; plain walking is what remains
    // when neither holds.
    if (m_inputs.walkRecording())
        apply(kWalkRecording, tileFlag);
    else if (m_inputs.walkPlayback())
        apply(kWalkPlayback, tileFlag);
    else
        apply(kWalking, tileFlag);
}

// An unknown name is logged and skipped, so a misspelled table entry does not stop the steps after
// it and shows up only as a warning.
void ProgramStateChanges::setEnabled(const QString &commandName, bool enabled)
{
    if (Command *c = m_commands.find(commandName))
        c->setEnabled(enabled);
    else
        qCWarning(lcProgramState, "no menu command \"%s\"", qPrintable(commandName));
}

void ProgramStateChanges::setChecked(const QString &commandName, bool checked)
{
    if (Command *c = m_commands.find(commandName))
        c->setChecked(checked);
    else
        qCWarning(lcProgramState, "no menu command \"%s\"", qPrintable(commandName));
}

// A missing command counts as disabled and is not logged, so EnableFileMenus switches OutputRender
// off if RaytraceFileMenu cannot be found.
bool ProgramStateChanges::isEnabled(const QString &commandName) const
{
    const Command *c = m_commands.find(commandName);
    return c && c->isEnabled();
}

} // namespace sora

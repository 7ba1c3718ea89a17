/*
 * Moves the main window from one program state to the next in a single fixed pass. SetProgramState
 * first deals with what hangs on from the old state (measure line, wall-opening mode, pointer),
 * then stores the new code, lays the base setting over the commands, lets the per-state changes
 * adjust it and ends with the closing steps. Later steps overwrite earlier ones and some read back
 * marks set before them, so the order is part of the result. Menu commands are reached by name
 * through the registry, while tool bars, panels and run-time controls are reached through the
 * hooks. Values from other subsystems come in through the inputs object.
 */
#include "program_state.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "core/basics/control_events_pause.h"
#include "frame/state/program_state_captions.h"
#include "frame/state/program_state_changes.h"
#include "frame/state/program_state_hooks.h"
#include "frame/state/program_state_inputs.h"
#include "frame/toolbars/tool_bar_items.h"
#include "frame/session/window_caption.h"
#include "core/start/program_context.h"
#include "qvi.h"

#include <QLoggingCategory>
#include <QWidget>

#include <initializer_list>

Q_LOGGING_CATEGORY(lcProgramState, "sora.programstate")

namespace sora {

namespace {

/// The wall-opening button of the modelling bar.
constexpr int WallOpeningItem = 3;

/// The wizard whose parts make a floor plan.
constexpr int FloorPlanWizardId = 2;



} // namespace

// Codes such as 16 to 18, 20 and 22 give false: SetProgramState then skips the switch's own
// changes and the hooks' ones alike. Code 20 still gets its special treatment in
// applyHighQualityImageEntries.
bool hasPerStateCase(int state)
{
    return (state >= 0 && state <= 15) || state == 19 || state == 21 || state == 99;
}

// Viewing (0) and an armed creation (12) are not among these codes, so entering either of them
// ends the mode.
bool keepsWallOpeningMode(int state)
{
    return (state >= 1 && state <= 5) || state == 11;
}

// Members are initialised in the order the class declares them, so m_inputs and m_hooks must stay
// declared before m_changes, which is built from the objects they point to.
ProgramStateSwitch::ProgramStateSwitch(ProgramContext &context, CommandRegistry &commands, QWidget &window)
    : m_c(context)
    , m_commands(commands)
    , m_window(window)
    , m_inputs(std::make_unique<ProgramStateInputs>())
    , m_hooks(std::make_unique<ProgramStateHooks>())
    , m_changes(std::make_unique<ProgramStateChanges>(m_c, m_commands, *m_inputs, *m_hooks))
{
}

// Defined here because the header only forward-declares the types held by the unique_ptr members;
// deleting them needs the complete types.
ProgramStateSwitch::~ProgramStateSwitch() = default;

void ProgramStateSwitch::setInputs(std::unique_ptr<ProgramStateInputs> inputs)
{
    m_inputs = inputs ? std::move(inputs) : std::make_unique<ProgramStateInputs>();
    // The assignment above destroyed the inputs object the old changes object was built on, so a
    // new one must be made at once over the current pair. setHooks does the same for the hooks.
    m_changes = std::make_unique<ProgramStateChanges>(m_c, m_commands, *m_inputs, *m_hooks);
}

void ProgramStateSwitch::setHooks(std::unique_ptr<ProgramStateHooks> hooks)
{
    m_hooks = hooks ? std::move(hooks) : std::make_unique<ProgramStateHooks>();
    m_changes = std::make_unique<ProgramStateChanges>(m_c, m_commands, *m_inputs, *m_hooks);
}

void ProgramStateSwitch::SetProgramState(int state)
{
    // Must run before g_ProgramState is overwritten, since it recognises measuring by the old
    // code.
    eraseMeasureLine();
    endWallOpeningMode(state);
    m_hooks->AutoSave();
    // Comes after endWallOpeningMode because it reads the OpenWindowMode mark which that step may
    // just have cleared. The other way round, the pointer of an ended wall-opening mode would
    // stay.
    resetMousePointer(state);
    updateCaption();
    m_c.g_ProgramState = state;
    applyBaseSetting(state);
    bool tileFlag = false;
    if (hasPerStateCase(state)) {
        // The hooks run second, so where both set the same command the hooks' setting stands.
        if (m_ownPerStateChanges)
            m_changes->ApplyPerStateChanges(state, tileFlag);
        m_hooks->ApplyPerStateChanges(state, tileFlag);
    }
    applyClosingSteps(state, tileFlag);
}

void ProgramStateSwitch::eraseMeasureLine()
{
    // Leaving measuring (the state is still the old one here) with only the
    // first point set: its rubber-band line goes.
    if (m_c.g_ProgramState == int(ProgramState::Measuring) && m_inputs->measureClickCount() == 1)
        m_hooks->eraseMeasureLine(m_inputs->measureClickPane());
}

void ProgramStateSwitch::endWallOpeningMode(int state)
{
    if (keepsWallOpeningMode(state))
        return;
    // Runs for each code outside the keeping set, whether or not the mode was on; clearing a clear
    // mark changes nothing.
    setChecked(commandId("OpenWindowMode"), false);
    // The guard lives to the end of the function and so covers the change of the tool bar button
    // below.
    ControlEventsPause pause(m_c.state.g_ControlEventsEnabled);
    m_hooks->setToolBarItemState(ModelingBarNumber, WallOpeningItem, 0);
}

// Tests the new state, not the stored one. For example, with nothing pending, going to state 4
// while OpenWindowMode is checked keeps the pointer, but going to state 0 has already cleared that
// mark and resets it.
void ProgramStateSwitch::resetMousePointer(int state)
{
    // A pending creation, measuring and the wall-opening mode keep their own pointer.
    if (m_c.state.g_PendingCreateKind == -1 && state != int(ProgramState::Measuring)
        && !isChecked(commandId("OpenWindowMode")))
        m_window.unsetCursor();
}

// Uses the title, path, modified flag and start mode but not the state code, so it can run before
// the new code is stored.
void ProgramStateSwitch::updateCaption()
{
    const WorkingState &st = m_c.state;
    m_window.setWindowTitle(MainWindowCaption(m_c.start.g_ProductTitle, st.g_CurrentFilePath,
                                              st.g_DocumentModified, m_c.start.g_StartMode));
}

// Most values set here are only a starting point: the per-state changes run afterwards and switch
// on what the new state allows. A command left out here would carry its setting over from the
// previous state.
void ProgramStateSwitch::applyBaseSetting(int state)
{
    const WorkingState &st = m_c.state;
    const bool pw = m_inputs->partsWindowShown();
    const bool navigation = m_inputs->navigationPanelShown();
    const auto enable = [this](std::initializer_list<const char *> names, bool enabled) {
        for (const char *name : names)
            setEnabled(commandId(name), enabled);
    };

    // 1-3: the top menus, the creation marks, the document commands.
    enable({"FileMenu", "EditMenu", "DispMenu", "ViewMenu", "ToolMenu", "EnvironmentMenu", "HelpMenu"}, true);
    m_hooks->MarkCreateMenuEntry(-1);
    for (int tab = 1; tab <= 3; ++tab)
        m_hooks->setControlEnabled(QStringLiteral("TabStrip1(%1)").arg(tab), true);
    enable({"InitMenu", "OpenMenu", "WriteMenu(1)", "WriteMenu(2)", "ImagePrintMenu", "PartsLevelViewMenu",
            "WalkThroughMenu"},
           !pw);
    m_hooks->setControlEnabled(QStringLiteral("TabStrip1(4)"), !pw);
    setEnabled(commandId("WriteMenu(0)"), !pw);

    // 4-7: Undo, selection, pane images, the commands that need a selection.
    applyUndoCaption();
    setChecked(commandId("EditModeMenu"), false);
    setEnabled(commandId("DeselectMenu"), false);
    m_hooks->EnablePaneOutputMenus();
    enable({"ModelCreateMenu", "AllocateMenu", "LockMenu", "CutMenu", "CopyMenu(0)", "CopyMenu(1)", "PasteMenu",
            "DeleteMenu", "SetColorMenu", "SetTextureMenu", "VrmlAnchorMenu", "VrmlInlineMenu", "SetAttributeMenu",
            "SetObjectMenu", "ModelActionMenu", "RouteMenu", "SensorMenu"},
           false);

    // 8-10: grid and gravity marks, levels.
    setChecked(commandId("AlignToGridMenu"), (Qvi_GetGridMode() & 1) != 0);
    setChecked(commandId("GravityMenu"), m_c.environment.g_GravityMode != 0);
    enable({"AlignModelMenu", "MoveUpMenu(0)", "MoveUpMenu(1)"}, false);
    if (pw) {
        m_hooks->setControlEnabled(QStringLiteral("Lev_WindowForm.TopWindow"), false);
        m_hooks->setControlEnabled(QStringLiteral("Lev_WindowForm.MoveUpMenu"), false);
    }
    enable({"MoveDownMenu", "SetTransparentToPartsMenu", "AddPartsToListMenu"}, false);
    // The display toggle's mark shows the selected part's own display switch.
    int displayed = 0;
    // With no part selected (-1) the engine is not asked. A result other than 0 from
    // Qvi_GetPartsDisp also leaves the mark off, so the mark needs both a successful query and a
    // non-zero switch.
    setChecked(commandId("SetTransparentToPartsMenu"),
               st.g_SelectedParts != -1 && Qvi_GetPartsDisp(st.g_SelectedParts, displayed) == 0 && displayed != 0);
    setChecked(commandId("AddPartsToListMenu"), false);

    // 11-13: view modes. The mode codes index the items directly; a code
    // without an item (zoom 0: no zoom) marks nothing.
    if (st.g_ZoomMode > 0)
        setChecked(commandId(QStringLiteral("BothViewChange"), st.g_ZoomMode), false);
    // Clears just the item of the current mode. With g_OrthoViewMode at 2, entry 2 loses its mark
    // and the other entries keep theirs.
    setChecked(commandId(QStringLiteral("OrthogonalViewChange"), st.g_OrthoViewMode), false);
    setChecked(commandId(QStringLiteral("PerspectiveViewChange"), st.g_PerspectiveViewMode), false);
    enable({"BothViewChange(1)", "BothViewChange(2)", "OrthogonalViewChange(1)", "OrthogonalViewChange(2)"}, true);
    for (int mode = 1; mode <= 8; ++mode)
        setEnabled(commandId(QStringLiteral("PerspectiveViewChange"), mode), true);
    setEnabled(commandId("FovyMenu"), true);
    m_hooks->setControlVisible(QStringLiteral("ViewBar(3)"), true);
    m_hooks->setControlVisible(QStringLiteral("ViewBar(4)"), true);

    // 14-16: walk-through commands and the speed and angle-of-view captions.
    setEnabled(commandId("ViewDatabase"), false);
    setEnabled(commandId("StartWalkThrough"), true);
    enable({"StopWalkThrough", "RegisterWalkThrough", "StopRegister", "ExitPlay", "SpeedMenu"}, false);
    setCaption(commandId("SpeedMenu"), SpeedMenuCaption(m_c.g_WalkCtl.WalkingSpeed));
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString viewName;
    // Only the angle is used, for the caption; the other variables are there because the call
    // takes them.
    Qvi_GetView(0, 0, eye, direction, angle, tilt, distance, viewName);
    setCaption(commandId("FovyMenu"), FovyMenuCaption(angle));

    // 17-18: walk paths and views.
    setEnabled(commandId("WalkUndoMenu"), false);
    applyWalkPathControls(state);
    // ViewDatabase was disabled among the walk-through commands above. This later call wins, so
    // the base setting leaves it enabled.
    enable({"CreateLead", "ViewDatabase", "RegisterView", "ViewEasySetMenu"}, true);
    QString firstView;
    // Only the return value counts here: -1 keeps deleting disabled.
    setEnabled(commandId("DeleteViewMenu"), Qvi_GetViewNameTop(1, firstView) != -1);
    setEnabled(commandId("PartsOriginMenu"), false);

    // 19-20: the VRML commands are never shown; measuring, wall opening, view list.
    for (const char *name : {"WriteVRMLMenu", "VrmlAnchorMenu", "VrmlInlineMenu"})
        setVisible(commandId(name), false);
    setEnabled(commandId("MeasureMenu"), true);
    setChecked(commandId("MeasureMenu"), false);
    setEnabled(commandId("OpenWindowMode"), false);
    m_hooks->SyncToolButton(MainBarNumber, MainBarItem::ViewList, false);

    // 21-25: layer combos, palettes, navigation.
    m_hooks->setControlEnabled(m_inputs->partsLayerMode() == 0 ? QStringLiteral("PartsLayerCombo")
                                                               : QStringLiteral("AllocateCombo"),
                               false);
    enable({"PartsDispModeSelectMenu", "CopyToUserPartsMenu"}, false);
    // Needs both conditions: the parts window hidden and the navigation panel shown.
    enable({"LookChangeMenu(0)", "LookChangeMenu(1)"}, !pw && navigation);
    m_hooks->setControlEnabled(QStringLiteral("WalkNameCombo"), true);
    setEnabled(commandId("AutoPlayMenu"), true);
    m_hooks->setControlEnabled(QStringLiteral("PollingChk"), true);
    setEnabled(commandId("AttrSumMenu"), true);
    setChecked(commandId("NaviPaletteMenu"), navigation);
    // The complement of the mark above, so one of the two palettes is marked and never both.
    setChecked(commandId("ModelCreatePaletteMenu"), !navigation);
    setEnabled(commandId("MakeColorFileMenu"), m_inputs->paletteType() == 1 && m_inputs->paletteTabPosition() == 1);
}

void ProgramStateSwitch::applyUndoCaption()
{
    // The Undo item shows the one undo record, the kind of the edit that Undo
    // reverts. This switch commits an edit registered since the last one; an
    // edit an earlier switch committed belongs to an earlier command and goes.
    // The commit goes with the tool bars' synchronisation, which a few long
    // commands hold off while they switch.
    if (m_c.state.g_ToolBarSyncEnabled != 0)
        m_c.state.g_PendingUndoKind.commitOrDrop();
    // Must follow the commit above, so that the caption describes the edit just committed. Without
    // a result the item keeps its caption and its enabled mark.
    const std::optional<UndoMenuState> undo = UndoMenuFor(m_c.state.g_PendingUndoKind);
    if (!undo)
        return;
    setCaption(commandId("UndoMenu"), undo->caption);
    setEnabled(commandId("UndoMenu"), undo->enabled);
}

// Outside path editing, 0 paths disable all these controls, 1 path allows playing and video
// output, and 2 or more also allow editing and removing. In the path editing state everything here
// is off whatever the count: with 3 paths, playable is still false.
void ProgramStateSwitch::applyWalkPathControls(int state)
{
    // One of the engine's paths is the built-in turn-round path: editing and
    // removing need a second one.
    const int paths = m_inputs->walkPathCount();
    const bool editingPaths = state == int(ProgramState::WalkPathEditing);
    if (!editingPaths && paths > 1) {
        setEnabled(commandId("PlayWalkThrough"), true);
        setEnabled(commandId("AVIOutputMenu"), true);
        m_hooks->setControlPicture(QStringLiteral("AVCmd"), QString());
        for (const char *control : {"PlayCmd", "RewCmd", "CueCmd"})
            m_hooks->setControlEnabled(commandId(control), true);
        setEnabled(commandId("LeadPointEdit"), true);
        setEnabled(commandId("RemoveLead"), true);
        m_hooks->setControlEnabled(QStringLiteral("WalkPlaySlider"), true);
        return;
    }
    setEnabled(commandId("LeadPointEdit"), false);
    setEnabled(commandId("RemoveLead"), false);
    const bool playable = !editingPaths && paths > 0;
    setEnabled(commandId("PlayWalkThrough"), playable);
    for (const char *control : {"RewCmd", "CueCmd", "WalkPlaySlider"})
        m_hooks->setControlEnabled(commandId(control), playable);
    setEnabled(commandId("AVIOutputMenu"), playable);
    m_hooks->setControlEnabled(QStringLiteral("PlayCmd"), playable);
    m_hooks->setControlPicture(QStringLiteral("AVCmd"), playable ? QString() : kGreyVideoPicture);
}

// Runs after the per-state changes because the entries below read back enabled marks those may
// have altered. The tool bars are synchronised last, once the commands have their final values,
// and not at all while g_ToolBarSyncEnabled is 0.
void ProgramStateSwitch::applyClosingSteps(int state, bool tileFlag)
{
    if (m_c.start.g_StartMode == 1)
        m_hooks->ShowEditMenus(false);
    m_hooks->UpdateStatusPanels(state);
    applyReturnToWizardEntry(state);
    applyHighQualityImageEntries(state);
    m_hooks->SetTileSliderEnabled(tileFlag);
    if (m_c.state.g_ToolBarSyncEnabled != 0)
        m_hooks->SyncToolBars(state);
}

void ProgramStateSwitch::applyReturnToWizardEntry(int state)
{
    // FileMenu was enabled by the base setting, so finding it disabled here means a later step of
    // this pass locked it.
    bool usable = isEnabled(commandId("FileMenu")) && !m_inputs->partsWindowShown() && m_c.state.g_OpenViewDialog == 0
                  && !m_inputs->fileBrowserShown();
    for (int busy : {99, 20, 15, 6, 5, 3})
        usable = usable && state != busy;
    // The caption changes only while the entry is usable; otherwise it keeps
    // its last caption and is disabled.
    if (usable) {
        const QString backToWizard = QStringLiteral("ウィザードに戻る(&Z)");
        // The order decides the caption: floor-plan parts win over those of the current wizard. If
        // the current wizard is 5 and the document holds only a part of wizard 7, the first two
        // tests fail, the total is 1, and the entry is usable only if hasKnownWizardPart agrees.
        if (m_inputs->wizardPartsCount(FloorPlanWizardId) > 0) {
            setCaption(commandId("VuzireMenu"), QStringLiteral("間取り編集に戻る(&Z)"));
        } else if (m_inputs->wizardPartsCount(m_inputs->wizardId()) > 0) {
            setCaption(commandId("VuzireMenu"), backToWizard);
        } else if (m_inputs->allWizardPartsCount() == 0) {
            usable = false;
        } else {
            setCaption(commandId("VuzireMenu"), backToWizard);
            usable = m_inputs->hasKnownWizardPart();
        }
    }
    setEnabled(commandId("VuzireMenu"), usable);
    m_hooks->Mai_SetVuzireMenuEnabled(usable);
}

// Works after the per-state changes, so in the states listed its values replace theirs.
void ProgramStateSwitch::applyHighQualityImageEntries(int state)
{
    switch (state) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 12: {
        // The entries need shapes at the level that is edited (or, with the
        // layer combo in use, in the layer that receives new objects).
        const int mode = m_inputs->partsLayerMode();
        if (mode == 0 || mode == 1) {
            // Mode 0 looks at the current level, mode 1 at the allocate layer. In another mode
            // RaytraceFileMenu keeps its setting, and OutputRender below copies it either way.
            const int part = mode == 0 ? m_c.state.g_CurrentLevel : m_c.state.g_AllocateLayer;
            setEnabled(commandId("RaytraceFileMenu"), m_inputs->partHasShapes(part) && !m_inputs->partsWindowShown());
        }
        setEnabled(commandId("OutputRender"), isEnabled(commandId("RaytraceFileMenu")));
        break;
    }
    case int(ProgramState::HighQualityOutput):
        setEnabled(commandId("RaytraceFileMenu"), false);
        setEnabled(commandId("OutputRender"), false);
        break;
    default:
        // Left as the per-state changes set them.
        break;
    }
}

// A name the registry does not know is logged and skipped, so one missing command does not stop
// the rest of the pass. The three setters below work the same way.
void ProgramStateSwitch::setEnabled(const QString &commandName, bool enabled)
{
    if (Command *c = m_commands.find(commandName))
        c->setEnabled(enabled);
    else
        qCWarning(lcProgramState, "no menu command \"%s\"", qPrintable(commandName));
}

void ProgramStateSwitch::setChecked(const QString &commandName, bool checked)
{
    if (Command *c = m_commands.find(commandName))
        c->setChecked(checked);
    else
        qCWarning(lcProgramState, "no menu command \"%s\"", qPrintable(commandName));
}

void ProgramStateSwitch::setVisible(const QString &commandName, bool visible)
{
    if (Command *c = m_commands.find(commandName))
        c->setVisible(visible);
    else
        qCWarning(lcProgramState, "no menu command \"%s\"", qPrintable(commandName));
}

void ProgramStateSwitch::setCaption(const QString &commandName, const QString &caption)
{
    if (Command *c = m_commands.find(commandName))
        c->setCaption(caption);
    else
        qCWarning(lcProgramState, "no menu command \"%s\"", qPrintable(commandName));
}

// An unknown command counts as disabled, without a warning; in applyReturnToWizardEntry a missing
// FileMenu would therefore make the entry unusable.
bool ProgramStateSwitch::isEnabled(const QString &commandName) const
{
    const Command *c = m_commands.find(commandName);
    return c && c->isEnabled();
}

// An unknown command counts as unchecked, so it would not hold back the pointer reset.
bool ProgramStateSwitch::isChecked(const QString &commandName) const
{
    const Command *c = m_commands.find(commandName);
    return c && c->isChecked();
}

} // namespace sora

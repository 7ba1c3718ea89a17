/*
 * Carries out the hierarchy window's menu commands on the node selected in its tree. connect()
 * fills the menu's hook table; when a hook runs, the command reads the node's key, whose
 * two-letter prefix and numbers tell what kind of object it names and which one. Commands that
 * open an editor mostly ask first whether another is open, then set the shared working state
 * (selection, program state, level) that the editor reads, and call the editor last. Commands that
 * flip a switch write to the Qvi engine, then mark the document modified and bring the tree, menu
 * or panes up to date. Editors of other subsystems are reached through m_editors, whose hooks may
 * be unset.
 */
#include "frame/session/tree_commands_session.h"
#include "core/start/program_numbers.h"

#include "core/basics/call_hook.h"
#include "core/start/program_context.h"
#include "frame/session/colours_session.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/light_session.h"
#include "frame/session/main_window_services.h"
#include "frame/session/part_dialogs_session.h"
#include "frame/session/schedule_editor_session.h"
#include "frame/session/texture_dialog_session.h"
#include "panes/selection.h"
#include "panes/selection_climb.h"
#include "panes/selection_name_offset.h"
#include "parts/layers.h"
#include "parts/level.h"
#include "parts/level_switches.h"
#include "parts/tree_hooks.h"
#include "parts/tree_key.h"
#include "parts/tree_node_readers.h"
#include "parts/tree_service.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"
#include "parts/tree_window_menus.h"
#include "qvi.h"

#include <QAction>
#include <QListWidget>
#include <QTreeWidgetItem>

namespace sora {

namespace {

// Written to move, rotate and size alike when a part or shape is unlocked. It is also the preset
// before the engine is asked for the current values.
constexpr int kFreeHandles = 7;
constexpr int kLockedHandles = 0;
constexpr int kColourOrTextureState = 8;

// Locked means that all three switches are 0. With move 0, rotate 0 and size 7 the object still
// counts as unlocked.
bool allLocked(int move, int rotate, int size) { return move == 0 && rotate == 0 && size == 0; }

/// The number after a two-letter prefix ("LT3" gives 3); nothing for the bare root.
std::optional<int> numberAfterPrefix(const QString &key)
{
    if (key.size() <= 2)
        return std::nullopt;
    // Two characters are skipped whatever they are, so the caller must have checked the prefix:
    // "LT12" and "LP12" both give 12.
    return PartsTreeKey::leadingInteger(QStringView(key).mid(2));
}

/// The group and shape a shape-side key names ("SH", "SC", "ST"); nothing for others.
std::optional<std::pair<int, int>> groupAndShape(const QString &key)
{
    // A negative shape index is how a key that names no shape shows itself; the group is read only
    // after this test.
    const int shape = PartsTreeKey::itemShapeIndex(key);
    if (shape < 0)
        return std::nullopt;
    // The order is group, then shape. PartsTreeKey::shapeAndGroup answers the other way round,
    // shape first, so the two results must not be swapped for one another.
    return std::pair{PartsTreeKey::partsIndex(key), shape};
}

} // namespace

TreeCommandsSession::TreeCommandsSession(DrawingAreaSession &area, ProgramContext &context,
                                         MainWindowServices &services)
    : m_area(area), m_c(context), m_services(services)
{
}

// The hooks stored here capture this object, so it must live as long as the menu can call them.
void TreeCommandsSession::connect(TreeMenuCommandHooks &commands)
{
    // Each is one command: the edit it makes keeps its undo through all of its
    // own state switches (the dialog's, then the deselection after it).
    const auto command = [this](void (TreeCommandsSession::*click)()) {
        // The member pointer is captured by value because the outer lambda's parameter is gone by
        // the time the menu calls the hook.
        return [this, click] {
            // The scope needs a name: an unnamed temporary would end at once, before the click has
            // run, and the command would not be covered.
            const UndoCommandScope scope(m_c.state.g_PendingUndoKind);
            (this->*click)();
        };
    };
    commands.PartsSelect_Click = command(&TreeCommandsSession::PartsSelect_Click);
    commands.PartsAttri_Click = command(&TreeCommandsSession::PartsAttri_Click);
    commands.ShapeEdit_Click = command(&TreeCommandsSession::ShapeEdit_Click);
    commands.SetColorMenu_Click = command(&TreeCommandsSession::SetColorMenu_Click);
    commands.SetTextureMenu_Click = command(&TreeCommandsSession::SetTextureMenu_Click);
    commands.SetDispMenu_Click = command(&TreeCommandsSession::SetDispMenu_Click);
    commands.SetPositionMenu_Click = command(&TreeCommandsSession::SetPositionMenu_Click);
    commands.SetObjectMenu_Click = command(&TreeCommandsSession::SetObjectMenu_Click);
    commands.AddPartsToListMenu_Click = command(&TreeCommandsSession::AddPartsToListMenu_Click);
    commands.LockMenu_Click = command(&TreeCommandsSession::LockMenu_Click);
    commands.NewData_Click = command(&TreeCommandsSession::NewData_Click);
    commands.LightOnOffMenu_Click = command(&TreeCommandsSession::LightOnOffMenu_Click);
}

// Null when there is no hierarchy window. Commands that go on to use the window itself test for
// this first.
Lev_WindowForm *TreeCommandsSession::window() const { return m_area.tree().window(); }

// Without a window the key is empty. SetDispMenu_Click, AddPartsToListMenu_Click and
// LockMenu_Click make no window test of their own and simply work on that empty key.
QString TreeCommandsSession::selectedKey() const
{
    const Lev_WindowForm *w = window();
    // The cast is there just to reach TV() from a const method; the selected node is read, not
    // changed.
    return w ? PartsTreeView::keyOf(const_cast<Lev_WindowForm *>(w)->TV().selectedNode()) : QString();
}

void TreeCommandsSession::restoreMaximized() const
{
    // A window that is not maximized is left as it is, so callers need not ask first.
    if (Lev_WindowForm *w = window(); w && w->isMaximized())
        w->showNormal();
}

void TreeCommandsSession::setDefaultPointer() const { m_services.setBusyCursor(false); }

void TreeCommandsSession::markModified()
{
    // The flag is set before the caption is rebuilt, so that the caption can show the new state.
    m_c.state.g_DocumentModified = 1;
    m_services.updateCaption();
}

// The answer is gathered from three places: the working state, the sessions of the part and light
// dialogs, and the hooks of other subsystems. A new kind of editor has to be added here, or the
// commands would open a second editor beside it.
bool TreeCommandsSession::Lev_NoEditorOpen() const
{
    // No shape dialog is -1, not 0. For the view dialogs 1 and 2 both count as open, which are the
    // values ViewDialogsSession sets.
    const WorkingState &s = m_c.state;
    if (s.g_OpenShapeDialogType != -1 || s.g_OpenViewDialog >= 1)
        return false;
    if (m_area.partDialogs().placementEditorOpen())
        return false;
    if (m_area.lights().g_LightDialogOpen() != 0)
        return false;
    // The second argument is the answer for an unset hook: an editor that is not connected cannot
    // be open and so does not block the others.
    return !askHook(m_editors.scheduleEditorOpen, false) && !askHook(m_editors.sensorDialogOpen, false);
}

void TreeCommandsSession::PartsSelect_Click()
{
    Lev_WindowForm *w = window();
    if (!w)
        return;
    const PartsTreeView &tv = w->TV();
    WorkingState &s = m_c.state;
    // Kind 4 is a shape node and kind 2 a part node. For other kinds the selection stays and just
    // the menu state is brought up to date.
    const int kind = Lev_SelectedNodeKind(tv);
    const int shape = Lev_SelectedShapeIndex(tv);
    if (kind == 4 && shape != -1) {
        m_area.tree().Lev_ClearHighlight();
        // The selection's own shape selection sets the live handles, the shape
        // type, program state 4, the redraw and the shape nodes.
        m_area.selection().selectShape(Lev_SelectedPartsIndex(tv), shape, -1, true);
        setDefaultPointer();
    } else if (kind == 2) {
        const int node = Lev_SelectedPartsIndex(tv);
        // Part 0 cannot be made the selection; the method leaves before looking for a child that
        // holds it.
        if (node == 0)
            return;
        // The child of the editing level that holds the part.
        const int part = LevelChildContaining(node, s.g_CurrentLevel);
        // Example: the editing level is 5, part 8 lies in it and part 12 lies in 8. A click on 12
        // selects 8. Without a positive answer there is no such child, and the selection stays as
        // it was.
        if (part <= 0)
            return;
        m_area.selection().selectPart(part, true);
        setDefaultPointer();
    }
    m_area.tree().Lev_UpdateMenuState(0);
}

// Shared by the "DP" branch, ShapeEdit_Click and SetPositionMenu_Click, which make their own
// checks first; this method makes none.
void TreeCommandsSession::editPart(int part)
{
    m_area.selection().selectPart(part, false);
    m_services.RefreshPanes();
    // A part goes in the first argument with -1 for the three shape arguments. ShapeEdit_Click
    // does the opposite for a shape, with -1 for the part.
    m_area.partDialogs().Mai_AllocateObject(part, -1, -1, -1);
    setDefaultPointer();
}

// The first two letters of the key choose the editor, and an unknown prefix does nothing. The
// checks differ by branch: most ask Lev_NoEditorOpen, "ST" tests two dialogs, and "RP", "TM" and
// the anchor and inline nodes make no such test here.
void TreeCommandsSession::PartsAttri_Click()
{
    Lev_WindowForm *w = window();
    if (!w)
        return;
    // The key must stay a named local: prefix is a view into its characters and would dangle if
    // the key were a temporary.
    const QString key = selectedKey();
    const QStringView prefix = QStringView(key).left(2);

    if (prefix == u"DP") {
        // The double-click also lands here and does not pass through the menu, so the item's
        // enabled state has to be asked for explicitly.
        if (Lev_NoEditorOpen() && w->menus().PartsAttri->isEnabled())
            editPart(Lev_SelectedPartsIndex(w->TV()));
    } else if (prefix == u"FP") {
        if (Lev_NoEditorOpen())
            openSensors(Lev_SelectedPartsIndex(w->TV()));
    } else if (prefix == u"RP") {
        // RouteSet takes no argument and works on g_SelectedParts, so the part is stored before
        // the hook is called.
        m_c.state.g_SelectedParts = Lev_SelectedPartsIndex(w->TV());
        m_services.ShowCommandHelp(QStringLiteral("ModelRoute"));
        restoreMaximized();
        callHook(m_editors.RouteSet);
    } else if (prefix == u"TM") {
        // The node does not name a part itself; the dialog gets the part that owns it.
        callHook(m_editors.Mdl_AttrSetLoad, Lev_OwnerPartsIndex(w->TV()));
    } else if (prefix == u"CM") {
        if (Lev_NoEditorOpen())
            openActions();
    } else if (prefix == u"ST") {
        // Only the shape and part property dialogs hold the texture item back.
        if (const auto item = groupAndShape(key); item && m_c.state.g_OpenShapeDialogType == -1
                                                  && !m_area.partDialogs().placementEditorOpen())
            openTexture(item->first, item->second);
    } else if (prefix == u"SC") {
        if (const auto item = groupAndShape(key); item && Lev_NoEditorOpen())
            openColour(item->first, item->second);
    } else if (prefix == u"LT") {
        if (Lev_NoEditorOpen())
            openLight(key);
    } else if (prefix == u"LP") {
        if (Lev_NoEditorOpen())
            openView(key);
    } else if (prefix == u"WP") {
        if (Lev_NoEditorOpen())
            openWalkPath(key);
    } else if (prefix == u"AM" || prefix == u"SA") {
        w->VrmlAnchorMenu_Click();
    } else if (prefix == u"IM" || prefix == u"SI") {
        w->VrmlInlineMenu_Click();
    }
}

void TreeCommandsSession::openSensors(int part)
{
    m_services.ShowCommandHelp(QStringLiteral("SensorDef"));
    m_area.level().Mai_DispSelectLevel(part, true);
    m_services.SetProgramState(SensorState);
    // SensorDefine has no argument either: its dialog works on g_CurrentLevel, which must
    // therefore be this part by the time the hook is called below.
    m_c.state.g_CurrentLevel = part;
    m_area.tree().SetWindowPos(-2);
    callHook(m_editors.SensorDefine);
}

void TreeCommandsSession::openActions()
{
    // Nothing changes while the schedule editor is not there to take the actions.
    if (!m_editors.ActionSet)
        return;
    Lev_WindowForm *w = window();
    WorkingState &s = m_c.state;
    // The actions belong to the part that owns the node. Model and shape are set to -1 so that no
    // earlier shape selection stays beside the part.
    s.g_SelectedParts = Lev_OwnerPartsIndex(w->TV());
    s.g_SelectedModel = -1;
    s.g_SelectedShape = -1;
    m_services.ShowCommandHelp(QStringLiteral("ModelAction"));
    m_editors.ActionSet();
}

void TreeCommandsSession::openLight(const QString &key)
{
    // The bare "LT" heading has no number and ends here, before any help is shown or dialog
    // opened.
    const std::optional<int> light = numberAfterPrefix(key);
    if (!light)
        return;
    m_services.ShowCommandHelp(QStringLiteral("Light"));
    m_area.lights().Lit_OpenLightDialogAt(m_c.state.g_CurrentLevel, *light);
    setDefaultPointer();
}

void TreeCommandsSession::openView(const QString &key)
{
    const std::optional<int> view = numberAfterPrefix(key);
    // The view dialog marks itself open; without it the gate would stay shut.
    if (!view || !m_editors.editView)
        return;
    m_services.ShowCommandHelp(QStringLiteral("ViewEasySet"));
    // The same value that ViewDialogsSession::openSimple sets. From here on Lev_NoEditorOpen
    // answers false, so the gated commands do not open another editor.
    m_c.state.g_OpenViewDialog = 2;
    m_editors.editView(*view);
    // In view editing the panes show no viewpoint markers.
    m_services.SetProgramState(kViewEditingState);
    m_services.RefreshPanes();
    setDefaultPointer();
}

void TreeCommandsSession::openWalkPath(const QString &key)
{
    const std::optional<int> path = numberAfterPrefix(key);
    if (!path)
        return;
    // State and mode are saved before the first change, because the editor can fail to open only
    // after both have been altered.
    const int before = m_services.programState();
    const qint16 mode = m_c.state.g_PathEditMode;
    m_services.SetProgramState(WalkPathEditingState);
    // The mode is raised from whatever it was, for example from 0 to 3. After a failure the saved
    // value is written back instead of subtracting 3, so a change made during openPath is undone
    // as well.
    m_c.state.g_PathEditMode = qint16(m_c.state.g_PathEditMode + 3);
    m_area.tree().SetWindowPos(-2);
    if (!m_area.scheduleEditor().openPath(false, *path)) {
        // No editor came up: the program and the hierarchy window as they were.
        m_c.state.g_PathEditMode = mode;
        m_services.SetProgramState(before);
        m_area.tree().SetWindowPos(-1);
    }
}

void TreeCommandsSession::openTexture(int model, int shape)
{
    // The dialog edits the selection: the node's shape and nothing else.
    m_area.selection().Prt_Deselect();
    WorkingState &s = m_c.state;
    // The texture command takes no arguments and works on the selection, so the shape is put there
    // directly. Both indices are needed: the group in g_SelectedModel and the shape within it.
    s.g_SelectedModel = model;
    s.g_SelectedShape = shape;
    restoreMaximized();
    // The texture command shows its help, sets program state 8 and marks the
    // document only after OK.
    m_area.textures().SetTextureMenu_Click();
    // The dialog is modal, so this runs after it has closed. It drops the selection that was made
    // just for the dialog.
    m_area.selection().Prt_Deselect();
    setDefaultPointer();
}

// The palette edits a colour index, not a shape, so the shape must have a colour before it opens.
// The flags lent and created record what was done for that, and so what has to be undone.
void TreeCommandsSession::openColour(int model, int shape)
{
    m_services.SetProgramState(kColourOrTextureState);
    restoreMaximized();
    int colour = -1;
    Qvi_GetShapeColor(model, shape, colour);
    // A shape without a colour of its own gets the first scene colour (a new
    // one when the scene has none), so the dialog has one to edit; Cancel
    // takes it back.
    bool lent = false, created = false;
    // Example: the shape and the scene both have no colour. Qvi_CreateColor answers 0, so created
    // is true, the list is filled again and colour 0 is lent to the shape. Cancel gives the shape
    // -1 again, deletes colour 0 and refills the list.
    if (colour < 0) {
        QString name;
        colour = Qvi_GetTopColorIndex(name);
        if (colour < 0) {
            colour = Qvi_CreateColor();
            created = colour >= 0;
            if (created)
                m_area.colours().Col_FillColorList();
        }
        // Zero is the engine's success code. The loan counts only when the engine took the colour,
        // so a refused one is not taken back later.
        lent = colour >= 0 && Qvi_SetShapeColor(model, shape, colour) == 0;
    }
    const int result = m_area.colours().OpenUsingPaletteFromMenu(colour);
    // Here -1 means that the colour was accepted. With any other result a lent colour is
    // withdrawn, while a shape that had its own colour needs nothing undone here.
    if (result == -1) {
        m_services.RefreshPanes();
    } else if (lent) {
        // The shape lets go of the colour before the colour is deleted, so that it does not refer
        // to a deleted index.
        Qvi_SetShapeColor(model, shape, -1);
        if (created) {
            Qvi_DelColor(colour);
            m_area.colours().Col_FillColorList();
        }
    }
    setDefaultPointer();
}

void TreeCommandsSession::ShapeEdit_Click()
{
    Lev_WindowForm *w = window();
    if (!w)
        return;
    WorkingState &s = m_c.state;
    const PartsTreeView &tv = w->TV();
    // The node must also sit directly in the editing level; a node deeper down or outside it is
    // ignored.
    if (s.g_OpenShapeDialogType != -1 || m_area.partDialogs().placementEditorOpen()
        || Lev_OwnerPartsIndex(tv) != s.g_CurrentLevel)
        return;
    m_area.selection().Prt_Deselect();
    // Every node that is not a part is tried as a shape. If its key names none, the earlier
    // selection has still been dropped.
    if (Lev_SelectedNodeKind(tv) != 2) {
        const std::optional<std::pair<int, int>> shape = PartsTreeKey::shapeAndGroup(selectedKey());
        if (shape) {
            const auto [index, model] = *shape;
            m_area.selection().selectShape(model, index, -1, false);
            m_services.RefreshPanes();
            EditRecord &r = m_area.nameOffset().record();
            // Position, rotation and size are loaded into the shared edit record before the dialog
            // is opened on the shape.
            Qvi_GetShapeOffset(model, index, r.g_EditPosition, r.g_EditRotation, r.g_EditSize);
            // The state is held by reference, so the shape type read here is the one selectShape
            // has just set, not the one from the start of the method.
            m_area.partDialogs().Mai_AllocateObject(-1, model, index, s.g_SelectedShapeType);
        }
    } else if (const int part = Lev_SelectedPartsIndex(tv); part > 0) {
        editPart(part);
    }
    setDefaultPointer();
    m_area.tree().Lev_UpdateMenuState(0);
}

void TreeCommandsSession::SetPositionMenu_Click()
{
    Lev_WindowForm *w = window();
    if (!w)
        return;
    const WorkingState &s = m_c.state;
    const PartsTreeView &tv = w->TV();
    // The gate already refuses while a shape dialog or the part property dialog is open.
    if (!Lev_NoEditorOpen() || Lev_OwnerPartsIndex(tv) != s.g_CurrentLevel)
        return;
    // Parts only: on a shape node the command gets as far as dropping the selection, and no dialog
    // opens.
    m_area.selection().Prt_Deselect();
    if (Lev_SelectedNodeKind(tv) == 2)
        if (const int part = Lev_SelectedPartsIndex(tv); part > 0)
            editPart(part);
    setDefaultPointer();
}

void TreeCommandsSession::SetObjectMenu_Click()
{
    Lev_WindowForm *w = window();
    if (!w)
        return;
    // A part's own node names the part; any other node the part that holds it.
    const PartsTreeView &tv = w->TV();
    // Example: on the node of part 7 the dialog is for part 7; on a shape inside part 7 it is for
    // part 7 too.
    const int part = Lev_SelectedNodeKind(tv) == 2 ? Lev_SelectedPartsIndex(tv) : Lev_OwnerPartsIndex(tv);
    if (part <= 0)
        return;
    restoreMaximized();
    callHook(m_editors.Run_ObjectRelSetForm, part);
}

void TreeCommandsSession::SetColorMenu_Click()
{
    if (!window() || !Lev_NoEditorOpen())
        return;
    // The pair holds the shape first, while openColour wants the group first, hence second before
    // first.
    if (const std::optional<std::pair<int, int>> shape = PartsTreeKey::shapeAndGroup(selectedKey()))
        openColour(shape->second, shape->first);
}

void TreeCommandsSession::SetTextureMenu_Click()
{
    // This check is stricter than that of the "ST" branch in PartsAttri_Click: an open light
    // dialog stops this command but not that one.
    if (!window() || !Lev_NoEditorOpen())
        return;
    const std::optional<std::pair<int, int>> shape = PartsTreeKey::shapeAndGroup(selectedKey());
    if (!shape)
        return;
    openTexture(shape->second, shape->first);
    // openTexture ends by dropping the selection, so the panes and the menu are brought up to date
    // after it.
    m_services.RefreshPanes();
    m_area.tree().Lev_UpdateMenuState(0);
}

void TreeCommandsSession::SetDispMenu_Click()
{
    const std::optional<int> part = PartsTreeKey::partNumber(selectedKey());
    if (!part || *part <= 0)
        return;
    int displayed = 1;
    // A nonzero result means that the switch could not be read. Nothing is written then, and the
    // document is not marked.
    if (Qvi_GetPartsDisp(*part, displayed) != 0)
        return;
    Qvi_SetPartsDisp(*part, displayed != 0 ? 0 : 1);
    // Hidden or shown, the node's icon says so at once, and the document
    // keeps the part's display switch.
    m_area.tree().refreshPartIcon(*part);
    markModified();
    m_area.tree().Lev_UpdateMenuState(0);
    m_services.RefreshPanes();
}

void TreeCommandsSession::AddPartsToListMenu_Click()
{
    const std::optional<int> part = PartsTreeKey::partNumber(selectedKey());
    if (!part)
        return;
    // The engine's switch, which the item's check mark shows.
    int listed = 0;
    if (Qvi_GetPartsLayerDispSW(*part, listed) != 0)
        return;
    // Just the value 1 counts as listed; any other value is turned into 1.
    Qvi_SetPartsLayerDispSW(*part, listed == 1 ? 0 : 1);
    markModified();
    PartsLayers &layers = m_area.layers().partsLayers();
    // The list is refilled before an entry is chosen, since the part may just have been added or
    // removed. The mode then decides which index is chosen: the allocation layer or the editing
    // level.
    layers.FillPartsLayerCombo();
    if (m_c.state.g_PartsLayerMode != 0)
        layers.SelectAllocationLayer(m_c.state.g_AllocateLayer);
    else
        layers.SelectPartsLayer(m_c.state.g_CurrentLevel);
    m_area.tree().Lev_UpdateMenuState(0);
}

// Parts and shapes follow the same steps: read the three switches, write one common value back,
// and pass it to the live handles if the object is the selected one.
void TreeCommandsSession::LockMenu_Click()
{
    const QString key = selectedKey();
    const WorkingState &s = m_c.state;
    if (const std::optional<int> part = PartsTreeKey::partNumber(key)) {
        int move = kFreeHandles, rotate = kFreeHandles, size = kFreeHandles;
        if (Qvi_GetPartsHandleControlSW(*part, move, rotate, size) != 0)
            return;
        // A mixed state is locked first: 7, 0, 7 becomes 0, 0, 0, and the next call makes it 7, 7,
        // 7.
        const int sw = allLocked(move, rotate, size) ? kFreeHandles : kLockedHandles;
        Qvi_SetPartsHandleControlSW(*part, sw, sw, sw);
        // The live handles are the selection's: they follow only when the
        // part is the selected child of the editing level.
        if (Qvi_GetParentPartsIndex(*part) == s.g_CurrentLevel && *part == s.g_SelectedParts)
            m_area.partSwitches().SetPartHandleControl(*part);
    } else if (const std::optional<std::pair<int, int>> shape = PartsTreeKey::shapeAndGroup(key)) {
        const auto [index, model] = *shape;
        int move = kFreeHandles, rotate = kFreeHandles, size = kFreeHandles;
        if (Qvi_GetShapeHandleControlSW(model, index, move, rotate, size) != 0)
            return;
        const int sw = allLocked(move, rotate, size) ? kFreeHandles : kLockedHandles;
        Qvi_SetShapeHandleControlSW(model, index, sw, sw, sw);
        // Level, group and shape must all match: a shape index alone is not unique, since it
        // counts within its group.
        if (Qvi_GetModelParentPartsIndex(model, 0) == s.g_CurrentLevel && model == s.g_SelectedModel
            && index == s.g_SelectedShape) {
            // The values are read back from the engine, so the live handles get what was really
            // stored.
            Qvi_GetShapeHandleControlSW(model, index, move, rotate, size);
            Qvi_SetHandleControlSW(move, rotate, size);
        }
    } else {
        // Neither a part nor a shape: leaving here keeps the document from being marked modified
        // for nothing.
        return;
    }
    markModified();
    m_area.tree().Lev_UpdateMenuState(0);
    m_services.RefreshPanes();
}

void TreeCommandsSession::NewData_Click()
{
    Lev_WindowForm *w = window();
    if (!w)
        return;
    // Just the window's contents are renewed; the document is not marked modified.
    w->Qvb_FormInit();
    w->shapeList().clear();
}

void TreeCommandsSession::LightOnOffMenu_Click()
{
    Lev_WindowForm *w = window();
    if (!w)
        return;
    QTreeWidgetItem *node = w->TV().selectedNode();
    const QString key = PartsTreeView::keyOf(node);
    // The prefix has to be tested here because numberAfterPrefix would take the number of any
    // other key as a light.
    const std::optional<int> light = key.startsWith(QLatin1String("LT")) ? numberAfterPrefix(key) : std::nullopt;
    if (!light)
        return;
    qv::LightRecord record{};
    QString name;
    // The record is not used further; the call supplies the name for the node's text and stops the
    // command if the light cannot be read.
    if (Qvi_GetLight(*light, record, name) != 0)
        return;
    const bool wasOn = Qvi_GetLightSwitch(*light) == 1;
    if (wasOn)
        Qvi_OffLight(*light);
    else
        Qvi_OnLight(*light);
    // The text tells the switch as it is now: a light that may not come on
    // (too many are on) stays "(OFF)".
    const bool on = Qvi_GetLightSwitch(*light) == 1;
    node->setText(0, name + (on ? QStringLiteral("(ON)") : QStringLiteral("(OFF)")));
    // Example: the light was off and could not come on. Both values are false, so the text is
    // written again but the document stays unmarked.
    if (on != wasOn)
        markModified();
    m_services.RefreshPanes();
}

} // namespace sora

#pragma once
// The hierarchy window's commands that open editors or change switches, as
// the running program carries them out on the tree's selected node: making
// the node's object the selection, the editor of a node (part property
// dialog, shape property dialogs, colour, texture and light dialogs), showing
// and hiding, locking, listing on the floor tabs, switching lights and
// rebuilding the tree. The editors of subsystems that are not here yet
// (viewpoint editing, the schedule editor, the attribute dialog) come in
// through TreeEditorHooks; a node whose editor is missing opens nothing.

#include <QString>

#include <functional>

namespace sora {

class DrawingAreaSession;
class Lev_WindowForm;
class MainWindowServices;
class ProgramContext;
struct TreeMenuCommandHooks;

/// The editors of other subsystems that the hierarchy window opens.
struct TreeEditorHooks {
    /// g_ScheduleEditorOpen: true while the schedule editor is open.
    std::function<bool()> scheduleEditorOpen;
    /// Viw_EasyForm.editView(view): the simple view dialog on registered view `view` (-1 the current view).
    std::function<void(int view)> editView;
    /// ScheduleForm.ActionSet: the schedule editor on the actions of g_SelectedParts.
    std::function<void()> ActionSet;
    /// Atr_SetForm.Mdl_AttrSetLoad(part): the attribute dialog of `part`.
    std::function<void(int part)> Mdl_AttrSetLoad;
    /// g_SensorDialogOpen: true while the sensor definition dialog is open.
    std::function<bool()> sensorDialogOpen;
    /// The sensor definition dialog on the sensors of g_CurrentLevel.
    std::function<void()> SensorDefine;
    /// The route dialog on the action-propagation route of g_SelectedParts.
    std::function<void()> RouteSet;
    /// Run_ObjectRelSetForm: the linked-files dialog of `part`.
    std::function<void(int part)> Run_ObjectRelSetForm;
};

class TreeCommandsSession {
public:
    /// None is owned; all must outlive the object. The sessions the commands
    /// use are reached through `area` when a command runs.
    TreeCommandsSession(DrawingAreaSession &area, ProgramContext &context, MainWindowServices &services);

    /// Connects the commands of the window's menus.
    void connect(TreeMenuCommandHooks &commands);
    TreeEditorHooks &editorHooks() { return m_editors; }

    /// Lev_NoEditorOpen: true only while no editing dialog is open (shape
    /// property dialog, simple view dialog, part property dialog, light
    /// dialog, schedule editor, sensor definition dialog).
    bool Lev_NoEditorOpen() const;

    /// PartsSelect_Click: the node's shape or part becomes the selection; a
    /// part deeper down selects the child of the editing level that holds it.
    void PartsSelect_Click();
    /// PartsAttri_Click (also the tree's double-click): the editor the node's key calls for.
    void PartsAttri_Click();
    /// ShapeEdit_Click: the property dialog of the node's shape or part (of the editing level).
    void ShapeEdit_Click();
    /// SetColorMenu_Click: the colour dialog on the node's shape's colour.
    void SetColorMenu_Click();
    /// SetTextureMenu_Click: the texture dialog on the node's shape.
    void SetTextureMenu_Click();
    /// SetDispMenu_Click: shows or hides the node's part; its icon follows
    /// and the document counts as modified.
    void SetDispMenu_Click();
    /// SetPositionMenu_Click: the part property dialog of a child of the editing level.
    void SetPositionMenu_Click();
    /// SetObjectMenu_Click: the linked-files dialog of the node's part (of the part that holds any other node).
    void SetObjectMenu_Click();
    /// AddPartsToListMenu_Click: lists or unlists the node's part on the floor tabs.
    void AddPartsToListMenu_Click();
    /// LockMenu_Click: locks or unlocks the node's part or shape.
    void LockMenu_Click();
    /// NewData_Click: builds the tree anew and empties the shape list.
    void NewData_Click();
    /// LightOnOffMenu_Click: switches the node's light; its text shows "(ON)" or "(OFF)".
    void LightOnOffMenu_Click();

private:
    Lev_WindowForm *window() const;
    QString selectedKey() const;
    void restoreMaximized() const;
    void setDefaultPointer() const;
    /// The document counts as modified; the caption says so at once.
    void markModified();
    /// The "DP" editor: the part becomes the selection and its property dialog opens.
    void editPart(int part);
    void openLight(const QString &key);
    void openView(const QString &key);
    void openWalkPath(const QString &key);
    void openSensors(int part);
    void openActions();
    void openTexture(int model, int shape);
    void openColour(int model, int shape);

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindowServices &m_services;
    TreeEditorHooks m_editors;
};

} // namespace sora

#pragma once
// The part dialogs as the main window uses them: the Edit menu's
// "プロパティ(&E)..." and Mai_AllocateObject, which opens the property
// dialog of the selection (the part property dialog for a part, a shape's
// own dialog for a shape), and what the panes and the parts tree ask of the
// open dialog.

#include "parts/part_property_hooks.h"

#include <QPointer>

#include <functional>

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class PartPropertyDialog;
class ProgramContext;

/// What the part dialogs ask of subsystems that are built elsewhere; a hook
/// left empty does nothing.
struct PartDialogsHooks {
    /// The property dialog of shape `shape` of group `model` (of type
    /// `shapeType`) opens: it switches the program state to 5, marks the
    /// shape as not new, sets g_OpenShapeDialogType and suspends the floor
    /// tabs. Left empty, the command does nothing for a shape.
    std::function<void(int model, int shape, int shapeType)> openShapeDialog;
};

class PartDialogsSession {
public:
    /// None is owned; all must outlive the object. The Edit menu's
    /// "AllocateMenu" is connected here.
    PartDialogsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                       MainWindowServices &services, MessagePresenter &messages);
    ~PartDialogsSession();

    /// AllocateMenu_Click "プロパティ(&E)...": the property dialog of the selection.
    void AllocateMenu_Click();
    /// Mai_AllocateObject: the dialog of the shape when a group and a shape
    /// are given, else the part property dialog of `part` (nothing for -1).
    /// While a part property dialog edits, it stays with its part: it is
    /// only brought to the front.
    void Mai_AllocateObject(int part, int model, int shape, int shapeType);

    /// g_PlacementEditor is 1: the part property dialog edits.
    bool placementEditorOpen() const;
    /// The placement editor as the refresh after a mouse edit sees it: 1
    /// while the dialog edits the selected part, else 0 (a mouse edit of
    /// another part is not that dialog's to show).
    int placementEditorForSelection() const;
    /// Prt_SetData of the open part property dialog.
    void allocateFormSetData();
    /// The open part property dialog, null when none edits.
    PartPropertyDialog *partPropertyDialog() const;

    /// The hooks other subsystems fill.
    PartDialogsHooks &hooks() { return m_hooks; }
    /// The part property dialog's hooks; a dialog opened later takes them.
    PartPropertyHooks &partPropertyHooks() { return m_partHooks; }

private:
    void openPartProperty(int part);

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    MessagePresenter &m_messages;
    PartDialogsHooks m_hooks;
    PartPropertyHooks m_partHooks;
    QPointer<PartPropertyDialog> m_partDialog;
};

} // namespace sora

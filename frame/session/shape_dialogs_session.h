#pragma once
// The shape property dialogs as the main window uses them: the property
// command and a double click open the dialog of the selected shape's type
// through Mai_AllocateObject, a drag of the shape in a pane refreshes the
// open dialog, and the dialogs lower the hierarchy window while they are
// open, tell its tree what OK changed and freeze the floor tabs meanwhile.
// The profile shapes' dialogs are registered with the opener here, with the
// one set of profile arrays they share, and the sweep dialog's route button
// hands the orthographic panes over to editing the route (the route point
// dialog, the panes' mouse and the route painted over them).

#include "profiles/profile_arrays.h"
#include "profiles/sweep_route_editing.h"
#include "profiles/sweep_route_overlay.h"
#include "shapes/shape_dialog_opener.h"

namespace sora {

class DrawingAreaSession;
class MessagePresenter;
class ProgramContext;
class RoutePointForm;
class SweepDialog;

class ShapeDialogsSession {
public:
    /// None is owned; all must outlive the object. The part dialogs'
    /// openShapeDialog is connected here.
    ShapeDialogsSession(DrawingAreaSession &area, ProgramContext &context, MessagePresenter &messages);

    /// The dialogs and the open one.
    ShapeDialogOpener &opener() { return m_opener; }
    /// The profile (and a sweep's route) of the open profile shape's dialog.
    ProfileArrays &profileArrays() { return m_profileArrays; }
    /// The sweep's route as the panes edit it.
    SweepRouteEditing &routeEditing() { return m_routeEditing; }
    /// The route point dialog while a route is edited, else null.
    RoutePointForm *routeForm() const { return m_routeForm; }

    ~ShapeDialogsSession();

private:
    /// RouteCmd_Click: g_PathEditMode 1, the route read again from the shape,
    /// point 0 selected, the route point dialog shown.
    void RouteCmd_Click(SweepDialog &dialog);
    bool routeEditingOn() const;

    DrawingAreaSession &m_area;
    ProgramContext &m_context;
    MessagePresenter &m_messages;
    /// Outlives the opener, whose open dialog works on it.
    ProfileArrays m_profileArrays;
    RoutePaneQueries m_routePanes;
    SweepRouteEditing m_routeEditing{m_profileArrays, m_routePanes};
    SweepRouteOverlay m_routeOverlay;
    /// Owned while open; it deletes itself (later) when the editing ends.
    RoutePointForm *m_routeForm = nullptr;
    ShapeDialogOpener m_opener;
};

} // namespace sora

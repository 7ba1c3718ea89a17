/*
 * Opens the viewpoint dialogs and ties them to the main window, the tree and the panes. The
 * constructor connects the menu commands, the tree's editView hook, the refresh from the views
 * session, the minimise watch and the pane overlays. The simple and the numeric dialog stay open
 * beside the main window and exclude each other; their openers set g_OpenViewDialog and the camera
 * mode, then the program state, and redraw the panes last. The registration and removal dialogs
 * are modal and live on the stack. All of them act on the program through the functions that
 * dialogServices() collects.
 */
#include "view_dialogs_session.h"
#include "core/start/program_numbers.h"
#include "core/basics/view_pose.h"

#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/minimise_watch.h"
#include "frame/session/palette_session.h"
#include "frame/session/tree_commands_session.h"
#include "frame/session/views_session.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"
#include "parts/tree_service.h"
#include "views/auto_play_chooser.h"
#include "views/numeric_view_dialog.h"
#include "views/simple_view_dialog.h"
#include "views/view_module.h"
#include "views/view_dialog_services.h"
#include "views/view_name_dialog.h"
#include "views/view_remove_dialog.h"

#include "qvi.h"

#include <QCheckBox>
#include <QPushButton>

#include <utility>

namespace sora {

namespace {

// This and the next are values of g_OpenViewDialog; either one makes
// TreeCommandsSession::Lev_NoEditorOpen answer false.
constexpr int kNumericDialogOpen = 1;
constexpr int kSimpleDialogOpen = 2;
// The value of g_PathEditMode under which the panes draw the removal dialog's route.
constexpr int kPathRemovalMode = 4;

} // namespace

ViewDialogsSession::ViewDialogsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                       MainWindowServices &services, MessagePresenter &messages, ViewsSession &views)
    : m_area(area), m_c(context), m_window(window), m_services(services), m_messages(messages), m_views(views)
{
    CommandRegistry &commands = m_window.commands();
    commands.setHandler(QStringLiteral("RegisterView"), [this] { RegisterView_Click(); });
    commands.setHandler(QStringLiteral("DeleteViewMenu"), [this] { DeleteViewMenu_Click(); });
    commands.setHandler(QStringLiteral("ViewEasySetMenu"), [this] { ViewEasySetMenu_Click(); });
    // The hook table belongs to the tree commands of the drawing area, so these must exist before
    // this session is built.
    TreeEditorHooks &editors = m_area.treeCommands().editorHooks();
    editors.editView = [this](int view) { editView(view); };
    m_views.setViewDialogsRefresh([this] { refreshDialogs(); });
    // The open dialogs are hidden with the main window and shown again with it. They are not
    // closed, so their contents stay.
    m_minimiseWatch = std::make_unique<MinimiseWatch>(m_window, [this](bool minimised) {
        // The casts give both pointers the one type that the braced list needs. A dialog that is
        // not open is null and is skipped.
        for (QWidget *dialog : {static_cast<QWidget *>(m_simple.data()), static_cast<QWidget *>(m_numeric.data())}) {
            if (!dialog)
                continue;
            if (minimised)
                dialog->hide();
            else
                dialog->show();
        }
    });
    connectOverlays();
}

// The dialogs are children of the main window, but their callbacks capture this session. They are
// deleted here so that none can call into it afterwards.
ViewDialogsSession::~ViewDialogsSession()
{
    delete m_simple.data();
    delete m_numeric.data();
}

Viw_EasyForm *ViewDialogsSession::simpleDialog() const { return m_simple.data(); }
Viw_NumericForm *ViewDialogsSession::numericDialog() const { return m_numeric.data(); }
Viw_RemoveForm *ViewDialogsSession::removeDialog() const { return m_remove.data(); }

// Built anew for each dialog. Several functions capture this session, so a dialog must not use
// them after the session is gone.
ViewDialogServices ViewDialogsSession::dialogServices()
{
    ViewDialogServices s(m_area.requests(), m_c.state, m_c.environment);
    s.Lev_RemoveViewNode = [this](int view) { m_area.tree().Lev_RemoveViewNode(view); };
    s.Lev_RemoveWalkNode = [this](int lead) { m_area.tree().Lev_RemoveWalkNode(lead); };
    s.enableViewEasySetMenu = [this](bool on) {
        if (Command *c = m_window.commands().find(QStringLiteral("ViewEasySetMenu")))
            c->setEnabled(on);
    };
    s.turnRoundPathName = [] { return TurnRoundPathName; };
    s.pathKeyEyes = [](int lead) {
        std::vector<Vector3> eyes;
        // A negative count becomes 0, so a path that cannot be read gives an empty list.
        const int n = std::max(Qvi_GetLeadPointNum(lead), 0);
        for (int k = 0; k < n; ++k) {
            ViewPose key;
            double time = 0;
            // The call fills in the whole key; just the eye position is kept, the rest is there
            // because the call needs somewhere to write it.
            Qvi_GetViewWithTime(lead, k, key.eye, key.direction, key.angle, key.tilt, key.distance, key.name, time);
            eyes.push_back(key.eye);
        }
        return eyes;
    };
    s.deleteLead = [](int lead) { Qvi_DeleteLead(lead); };
    // The two commands are not treated alike: without paths both are disabled, but with paths only
    // PlayWalkThrough is enabled here.
    s.walkPathsRemain = [this](bool any) {
        if (Command *c = m_window.commands().find(QStringLiteral("PlayWalkThrough")))
            c->setEnabled(any);
        if (!any)
            if (Command *c = m_window.commands().find(QStringLiteral("RemoveLead")))
                c->setEnabled(false);
    };
    return s;
}

void ViewDialogsSession::connectOverlays()
{
    for (int pane = 0; pane < MainWindow::PaneCount; ++pane) {
        PaneSurface *surface = m_window.drawAreaPicture(pane);
        if (!surface)
            continue;
        // The panes' redraw timer shows the camera drag in the dialog while it
        // lasts; the drag's last steps may come after its last tick.
        QObject::connect(surface, &PaneSurface::mouseReleased, surface, [this](int, int, int, float, float) {
            // Outside view editing a mouse release does not concern the dialogs.
            if (m_c.g_ProgramState == kViewEditingState)
                refreshDialogs();
        });
        // Pane 3 gets no route overlay. The test comes after the connection above, so a release in
        // that pane still refreshes the dialog.
        if (pane == 3)
            continue;
        surface->addOverlayPainter(
            [this, surface](QPainter &painter, int p) {
                // Asked anew at every paint: the painter stays installed, while the dialog comes
                // and goes. Both the dialog and the removal mode are needed.
                if (m_remove && m_c.state.g_PathEditMode == kPathRemovalMode)
                    m_remove->drawRoute(painter, p, QSizeF(surface->size()));
            },
            OverlayOrder::Paths);
    }
}

void ViewDialogsSession::RegisterView_Click()
{
    m_area.palette().tileSlider().SetTileSliderEnabled(false);
    Viw_NameForm form(dialogServices(), ViewNameSource{}, &m_window);
    // Done before exec(), which does not return until the dialog has closed.
    form.OverwriteCmd()->setEnabled(false);
    form.exec();
    m_window.toolBars().mainToolBar().update();
}

void ViewDialogsSession::DeleteViewMenu_Click()
{
    m_area.palette().tileSlider().SetTileSliderEnabled(false);
    {
        // The block destroys the dialog before the tool bar is redrawn.
        Viw_RemoveForm form(0, dialogServices(), &m_window);
        // exec() keeps running events, so removeDialog() and the overlay painter can reach the
        // stack object through this pointer while the dialog is open.
        m_remove = &form;
        form.exec();
    }
    m_window.toolBars().mainToolBar().update();
}

void ViewDialogsSession::RemoveWalk()
{
    // Set before the dialog runs, because the overlay painter draws the route only in this mode.
    // The 1 below opens the dialog for paths, where DeleteViewMenu_Click passes 0 for views.
    m_c.state.g_PathEditMode = kPathRemovalMode;
    Viw_RemoveForm form(1, dialogServices(), &m_window);
    m_remove = &form;
    form.exec();
}

void ViewDialogsSession::ViewEasySetMenu_Click() { ViewEasySet_Click(); }

void ViewDialogsSession::openNumericDialog()
{
    // A second call brings the open dialog to the front and leaves state and camera mode alone.
    if (m_numeric) {
        m_numeric->raise();
        return;
    }
    if (m_simple)
        return; // one view dialog at a time: the simple one edits the camera already
    m_services.ShowCommandHelp(QStringLiteral("ViewNumericSet"));
    m_c.state.g_OpenViewDialog = kNumericDialogOpen;
    Qvi_SetCameraMode(1);
    // The callback comes from the dialog's own code, so the dialog is not deleted on the spot;
    // deleteLater waits until control is back in the event loop.
    m_numeric = new Viw_NumericForm(dialogServices(), [this] {
        if (m_numeric)
            m_numeric->deleteLater();
    }, m_messages, &m_window);
    // Both dialogs have a check box of this name; the form's name in front keeps the two apart.
    m_numeric->CameraModeCheck()->setObjectName(QStringLiteral("Viw_NumericForm.CameraModeCheck"));
    m_numeric->show();
    m_services.SetProgramState(kViewEditingState);
    m_services.RefreshPanes();
}

// Creates the simple dialog or takes the existing one, but does not show it: the caller does so in
// its own way. The caller must first have made sure that the numeric dialog is not open.
Viw_EasyForm &ViewDialogsSession::openSimple()
{
    m_services.ShowCommandHelp(QStringLiteral("ViewEasySet"));
    m_c.state.g_OpenViewDialog = kSimpleDialogOpen;
    Qvi_SetCameraMode(1);
    if (!m_simple) {
        SimpleViewDialogLinks links;
        links.returnToSchedule = [this](bool ok) {
            // The stored function is taken out before it is called, so it runs once at most, and a
            // new one set during the call is not wiped afterwards.
            if (const auto back = std::exchange(m_returnToSchedule, {}))
                back(ok);
        };
        links.closed = [this] {
            if (m_simple)
                m_simple->deleteLater();
        };
        m_simple = new Viw_EasyForm(dialogServices(), std::move(links), m_messages, &m_window);
        m_simple->CameraModeCheck()->setObjectName(QStringLiteral("Viw_EasyForm.CameraModeCheck"));
    }
    return *m_simple;
}

// While the numeric dialog is open the command does nothing, so two dialogs never edit the camera
// at once.
void ViewDialogsSession::ViewEasySet_Click()
{
    if (m_numeric)
        return;
    openSimple().show();
    m_services.SetProgramState(kViewEditingState);
    m_services.RefreshPanes();
}

bool ViewDialogsSession::ShowForm(int path, int key, std::function<void(bool ok)> returnToSchedule)
{
    // False tells the caller that nothing was opened; the callback is not stored and will not be
    // called.
    if (m_numeric)
        return false;
    Viw_EasyForm &dialog = openSimple();
    // Stored before the dialog is shown, so that it is in place whenever the dialog reports back.
    m_returnToSchedule = std::move(returnToSchedule);
    dialog.ShowForm(path, key);
    m_services.SetProgramState(kViewEditingState);
    m_services.RefreshPanes();
    return true;
}

// Reached from the tree through the editView hook. A refusal is silent, as the hook has no result.
void ViewDialogsSession::editView(int view)
{
    if (m_numeric)
        return;
    openSimple().editView(view);
    m_services.SetProgramState(kViewEditingState);
    m_services.RefreshPanes();
}

void ViewDialogsSession::refreshDialogs()
{
    // The numeric dialog is not refreshed here. For the simple one both tests count: the state
    // must name it as the open dialog, and the object must exist.
    if (m_c.state.g_OpenViewDialog == kSimpleDialogOpen && m_simple)
        m_simple->refreshFromCurrentView();
}

} // namespace sora

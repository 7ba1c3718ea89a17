/*
 * Runs the two origin commands: each builds its dialog on the stack, runs it modally and then
 * repaints all panes, whatever the user answered. The part dialog is made for the selected part;
 * the other dialog works on the single placement base, loaded once when the session is built.
 */
#include "origin_session.h"

#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "panes/clipboard.h"
#include "panes/drag_placement_base.h"
#include "panes/placement_base_dialog.h"
#include "panes/redraw.h"
#include "parts/tree_service.h"

namespace sora {

OriginSession::OriginSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                             MessagePresenter &messages)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_messages(messages)
    , m_base(Mdl_LoadAllocateBase())
    , m_originHooks(area.requests())
{
    m_window.commands().setHandler(QStringLiteral("PartsOriginMenu"), [this] { PartsOriginMenu_Click(); });
    m_window.commands().setHandler(QStringLiteral("AllocateBaseSet"), [this] { AllocateBaseSet_Click(); });
}

void OriginSession::PartsOriginMenu_Click()
{
    // A selection of 0 or less means there is no part to edit, so the command ends without a
    // dialog or a repaint.
    const int part = m_c.state.g_SelectedParts;
    if (part <= 0)
        return;
    PartOriginDialog dialog(m_c.state, m_c.environment, m_originHooks, part, &m_window);
    dialog.openEditing();
    dialog.exec();
    m_area.redraw().RefreshAllPanes();
}

void OriginSession::AllocateBaseSet_Click(QWidget *parent)
{
    PartsTreeService &tree = m_area.tree();
    // The hierarchy window stays above every window, so it steps back while the dialog is up.
    if (tree.shown())
        tree.SetWindowPos(-2);
    PlacementBaseDialog dialog(m_base, m_c.environment.g_LengthFormat, m_messages, parent ? parent : &m_window);
    dialog.exec();
    m_area.redraw().RefreshAllPanes();
    // -2 and -1 are the Win32 not-topmost and topmost positions; a hidden hierarchy window is left
    // alone both times.
    if (tree.shown())
        tree.SetWindowPos(-1);
}

} // namespace sora

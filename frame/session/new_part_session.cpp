/*
 * Makes a child part through the naming dialog, either from the main window's command or under the
 * node selected in the hierarchy window. Both ways pass the dialog's result to made(), which marks
 * the document as changed.
 */
#include "frame/session/new_part_session.h"

#include "core/start/program_context.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/selection.h"
#include "parts/layers.h"
#include "parts/tree_key.h"
#include "parts/tree_service.h"
#include "parts/tree_view.h"

namespace sora {

NewPartSession::NewPartSession(DrawingAreaSession &area, ProgramContext &context, [[maybe_unused]] MainWindow &window,
                               MainWindowServices &services)
    : m_area(area)
    , m_c(context)
    , m_services(services)
    , m_hooks(area.requests())
{
    NewPartHooks h(area.requests());
    // The pointer is captured by value, since a reference to this local would dangle once the
    // constructor returns.
    PartsTreeService *tree = &area.tree();
    h.SetWindowPos = [tree](int insertAfter) { tree->SetWindowPos(insertAfter); };
    h.printGridAndBaseSize = [&services] {
        services.Mai_PrintGridInterval();
        services.Mai_PrintBaseSize();
    };
    m_hooks = std::move(h);
}

void NewPartSession::createLevel() { made(Prt_NameForm::createLevel(m_c.state, m_hooks)); }

void NewPartSession::CreateChildPartsMenu_Click()
{
    // No window, or a node whose key holds no part number, gives nullopt and ends the command
    // before the selection is touched.
    Lev_WindowForm *window = m_area.tree().window();
    // Offered on part nodes only.
    const std::optional<int> parent =
        window ? PartsTreeKey::partNumber(PartsTreeView::keyOf(window->TV().selectedNode())) : std::nullopt;
    if (!parent)
        return;
    m_area.selection().Prt_Deselect();
    if (window->isMaximized())
        window->showNormal();
    made(Prt_NameForm::createLevelIn(m_c.state, m_hooks, *parent));
    // This and the next step run even if no part was made, because the selection was already
    // dropped above.
    m_area.layers().partsLayers().SelectPartsLayer(-1);
    m_services.SetProgramState(m_c.g_ProgramState);
}

void NewPartSession::made(int part)
{
    // A negative number means that no part was made; 0 is a valid part and does mark the document.
    if (part < 0)
        return;
    m_c.state.g_DocumentModified = 1;
    // The dialog rebuilt the caption before the document counted as changed.
    m_services.updateCaption();
}

} // namespace sora

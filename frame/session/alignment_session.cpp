/*
 * Creates the alignment object on the requests of the drawing area and routes the sub-menu's
 * entries to it by index.
 */
#include "alignment_session.h"

#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "panes/alignment.h"
#include "panes/clipboard.h"

namespace sora {

AlignmentSession::AlignmentSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                   MessagePresenter &messages)
{
    AlignmentHooks h(area.requests());
    m_alignment = std::make_unique<Alignment>(context.state, messages, std::move(h));

    // The handler keeps the plain pointer to the heap object, so it must not run after this
    // session is destroyed.
    Alignment *alignment = m_alignment.get();
    window.commands().setArrayHandler(QStringLiteral("AlignModelToMenu"),
                                      [alignment](int index) { alignment->AlignModelToMenu_Click(index); });
}

// Defined here because unique_ptr needs the complete Alignment type to delete it.
AlignmentSession::~AlignmentSession() = default;

} // namespace sora

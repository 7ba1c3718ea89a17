/*
 * Runs the draw-type dialog on the selected part, building it at the first call and keeping it. A
 * part number below 1 means that none is selected; an answer of 0 skips both the modified mark and
 * the redraw.
 */
#include "frame/session/draw_types_session.h"

#include "core/start/main_window_hooks.h"
#include "core/start/program_context.h"
#include "parts/parts_draw_type_dialog.h"

namespace sora {

DrawTypesSession::DrawTypesSession(ProgramContext &context, MainWindowHooks &services, MessagePresenter &messages)
    : m_c(context)
    , m_services(services)
    , m_messages(messages)
{
}

DrawTypesSession::~DrawTypesSession() = default;

void DrawTypesSession::openForSelectedPart()
{
    int part = m_c.state.g_SelectedParts;
    if (part < 1)
        return;
    if (!m_dialog)
        m_dialog = std::make_unique<PartsDrawTypeDialog>(m_messages);
    if (m_dialog->Execute(part) == 0)
        return;
    m_c.state.g_DocumentModified = 1;
    m_services.RefreshPanes();
}

} // namespace sora

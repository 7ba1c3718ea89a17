/*
 * Builds the Pelnor product lookup and the exporter that depends on it, then routes the two File
 * menu commands to the exporter.
 */
#include "frame/session/sibling_exports_session.h"

#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "output/export_pelnor_info.h"
#include "output/sibling_exports.h"
#include "panes/pane_surface.h"

namespace sora {

SiblingExportsSession::SiblingExportsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                             MessagePresenter &messages)
{
    // The exporter takes a reference to this object, so it is created and updated first. Member
    // order in the class also destroys it after the exporter.
    m_pelnor = std::make_unique<ExportPelnorInfo>(context.g_RegistClass);
    m_pelnor->Update();

    m_exports = std::make_unique<SiblingExports>(messages, *m_pelnor, context.state, context.start.g_ProductTitle,
                                                 SiblingExportHooks(area.requests()));

    CommandRegistry &commands = window.commands();
    commands.setHandler(QStringLiteral("ExecuteNRXMenu"), [this] { m_exports->ExecuteNRXMenu_Click(); });
    commands.setHandler(QStringLiteral("ExportPelnorMenu"), [this] { m_exports->ExportPelnorMenu_Click(); });
}

// Defaulted here, where both owned types are complete; the header merely forward-declares them,
// and unique_ptr cannot delete an incomplete type.
SiblingExportsSession::~SiblingExportsSession() = default;

} // namespace sora

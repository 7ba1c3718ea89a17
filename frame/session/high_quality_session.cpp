/*
 * Connects one high-quality image command to its two menu entries and to the navigation step, so
 * that the menu and the step run the same click method. The handlers keep this object's address,
 * so it must stay alive for as long as they can be called.
 */
#include "frame/session/high_quality_session.h"

#include "core/services/asset_locator.h"
#include "core/services/sound_player.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/navigation_session.h"
#include "palette/navigation_steps.h"
#include "panes/pane_surface.h"

namespace sora {

HighQualitySession::HighQualitySession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                       FileDialogs &dialogs, MessagePresenter &messages)
    : m_command({area.requests(), messages, dialogs, context.state, context.startEnvironment.g_ExternalBusy, window})
{
    // Switch, player and path are looked up at every start, so a later change of the sound setting
    // counts; if one is missing, the image starts silently.
    m_command.playStartSound = [&context, &area] {
        SoundPlayer *player = context.g_SoundPlayer();
        if (!context.start.g_SoundEnabled || !player)
            return;
        const QString path = area.assets().soundPath(QStringLiteral("sound/se_bridge_5.wav"));
        if (!path.isEmpty())
            player->PlaySingle(path);
    };

    CommandRegistry &commands = window.commands();
    commands.setHandler(QStringLiteral("RaytraceFileMenu"), [this] { m_command.RaytraceFileMenu_Click(); });
    commands.setHandler(QStringLiteral("OutputRender"), [this] { m_command.OutputRender_Click(); });
    // Held by reference: a copy would leave the navigation's own step unconnected.
    NavigationStepHooks &steps = area.navigation().steps().hooks();
    steps.RaytraceFileMenu_Click = [this] { m_command.RaytraceFileMenu_Click(); };
}

} // namespace sora

#include "frame/session/mail_session.h"

#include "core/documents/document_save.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/palette_session.h"
#include "output/mail_launcher.h"
#include "output/output_environment.h"
#include "output/pane_capture.h"
#include "output/send_mail.h"
#include "output/send_mail_form.h"
#include "parts/tree_service.h"

namespace sora {

MailSession::MailSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window, DocumentSave &save,
                         MessagePresenter &messages)
{
    m_panes = std::make_unique<RedrawCaptureSource>(area.redraw());
    PaletteSession *palette = &area.palette();
    OutputEnvironment environment{context.state,
                                  area.requests(),
                                  messages,
                                  *m_panes,
                                  context.startEnvironment.g_ExternalBusy,
                                  context.start.g_ProductTitle,
                                  &window,
                                  [palette](bool on) { palette->tileSlider().SetTileSliderEnabled(on); }};
    m_form = std::make_unique<SendMailForm>(messages, &window);
    m_launcher = std::make_unique<XdgEmailLauncher>();
    SendMailHooks hooks;
    // The whole document as it is, walk-through trace included.
    hooks.saveTemporaryCopy = [&save](const QString &path) { return save.Mai_SaveTempQrmFile(path, false); };
    hooks.raisePartsWindow = [&area] { area.tree().SetWindowPos(-1); };
    m_command = std::make_unique<SendMail>(environment, *m_form, *m_launcher, std::move(hooks));

    window.commands().setHandler(QStringLiteral("SendMailMenu"), [this] { m_command->SendMailMenu_Click(); });
}

MailSession::~MailSession() = default;

} // namespace sora

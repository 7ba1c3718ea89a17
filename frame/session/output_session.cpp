/*
 * Builds the picture, clipboard, printing and movie writers of the running program and connects
 * their menu commands. The writers are constructed from one shared output environment, which names
 * the program state, the message boxes and the source that captures the panes. A command goes from
 * the registry straight to its writer, with the array index passed on where the menu has several
 * entries. Printing goes through a switch object, so another dialog can take over while the
 * session lives.
 */
#include "output_session.h"

#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/views_session.h"
#include "core/lifecycle/main_timer.h"
#include "views/view_module.h"
#include "output/clipboard_copy.h"
#include "output/home_page_images.h"
#include "output/image_save_file_dialog.h"
#include "output/image_writing.h"
#include "output/movie_recording.h"
#include "output/movie_settings_dialog.h"
#include "output/output_environment.h"
#include "output/pane_capture.h"
#include "output/pane_printing.h"
#include "output/qt_print_dialog.h"
#include "output/vrml_output_support.h"
#include "panes/pane_surface.h"

namespace sora {

/// The print dialog the printing asks: the program's own or a test's.
struct OutputSession::SwitchedPrintDialog : PrintDialog {
    // The dialog that answers now. The constructor sets it before printing can ask, and
    // setPrintDialog never leaves it null.
    PrintDialog *dialog = nullptr;
    std::optional<PrintDialogChoice> Qvi_ShowPrintDialog(const PrintDialogRequest &request,
                                                          QPrinter &printer) override
    {
        return dialog->Qvi_ShowPrintDialog(request, printer);
    }
};

// Only gathers references and values from the running objects; nothing is created that the caller
// would have to release, and the main window goes in as a pointer.
OutputEnvironment RunningOutputEnvironment(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                           MessagePresenter &messages, const PaneCaptureSource &panes)
{
    return OutputEnvironment{context.state,
                             area.requests(),
                             messages,
                             panes,
                             context.startEnvironment.g_ExternalBusy,
                             context.start.g_ProductTitle,
                             &window};
}

OutputSession::OutputSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                             FileDialogs &dialogs, MessagePresenter &messages)
    : m_c(context)
{
    // The capture source comes first because the environment built next refers to it, and that
    // environment goes to each of the writers below.
    m_panes = std::make_unique<RedrawCaptureSource>(area.redraw());
    const OutputEnvironment environment = RunningOutputEnvironment(area, context, window, messages, *m_panes);
    m_imageDialog = std::make_unique<ImageSaveFileDialog>(dialogs, context.state);
    m_imageWriting = std::make_unique<ImageWriting>(environment, *m_imageDialog);
    // The size of pane 3 is asked for when the pictures are made, so it follows the window's
    // layout. Without that pane the result is an invalid QSize.
    m_homePage = std::make_unique<HomePageImages>(environment, context.start, [&window] {
        const PaneSurface *pane = window.drawAreaPicture(3);
        return pane ? pane->size() : QSize();
    });
    m_clipboard = std::make_unique<ClipboardCopy>(environment);
    m_printDialog = std::make_unique<QtPrintDialog>(messages);
    // PanePrinting is bound to this switch and not to the Qt dialog itself, so a later change of
    // dialog needs no new PanePrinting.
    m_printDialogSwitch = std::make_unique<SwitchedPrintDialog>();
    m_printDialogSwitch->dialog = m_printDialog.get();
    m_printing = std::make_unique<PanePrinting>(environment, *m_printDialogSwitch);
    m_movieDialog = std::make_unique<MovieSettingsDialog>(dialogs, messages, context.state);
    MovieRecordingHooks movieHooks;
    // The views session is looked up when the hook runs, not while this constructor runs.
    movieHooks.Viw_RestoreCurrentView = [&area] { area.viewsSession().module().Viw_RestoreCurrentView(); };
    m_movie = std::make_unique<MovieRecording>(environment, *m_movieDialog, std::move(movieHooks));

    CommandRegistry &commands = window.commands();
    commands.setArrayHandler(QStringLiteral("ImageWriteMenu"),
                             [this](int index) { m_imageWriting->ImageWriteMenu_Click(index); });
    commands.setHandler(QStringLiteral("HomePageImageMenu"), [this] { m_homePage->Mai_MakeHomePageImages(); });
    commands.setArrayHandler(QStringLiteral("CopyClipboard"),
                             [this](int index) { m_clipboard->CopyClipboard_Click(index); });
    commands.setHandler(QStringLiteral("PrintPersMenu"), [this] { m_printing->PrintPersMenu_Click(); });
    commands.setArrayHandler(QStringLiteral("PrintOrthoMenu"),
                             [this](int index) { m_printing->PrintOrthoMenu_Click(index); });
    commands.setHandler(QStringLiteral("AVIOutputMenu"), [this] { m_movie->AVIOutputMenu_Click(); });
}

OutputSession::~OutputSession() = default;

QString OutputSession::Mai_CopyBackImage(const QString &texpath, int AscOption)
{
    // The qualifier is needed: the bare name would find this member, which takes two arguments,
    // and not the free function with three.
    return sora::Mai_CopyBackImage(texpath, AscOption, m_c.startEnvironment.g_VRMLTextureFormat);
}

// Without the qualifier this would call itself without end.
QVariant OutputSession::Mai_GetVRMLOption() const { return QVariant(sora::Mai_GetVRMLOption()); }

void OutputSession::setPrintDialog(PrintDialog *dialog)
{
    m_printDialogSwitch->dialog = dialog ? dialog : m_printDialog.get();
}

} // namespace sora

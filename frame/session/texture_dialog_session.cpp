/*
 * Runs the texture dialog as one modal command: it switches the program to state 8, fills the
 * dialog's services, executes it on the current selection and then picks the state that fits what
 * is selected. The parts tree window gives up its topmost place for that time. The caller gets the
 * dialog's OK result.
 */
#include "texture_dialog_session.h"

#include "core/services/product_page.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/library_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "library/file_browser_host.h"
#include "materials/texture_dialog.h"
#include "panes/redraw.h"
#include "parts/level_switches.h"
#include "parts/tree_service.h"

#include <QDesktopServices>
#include <QUrl>

namespace sora {

TextureDialogSession::TextureDialogSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                           MainWindowServices &services, MessagePresenter &messages)
    : m_area(area), m_c(context), m_window(window), m_services(services), m_messages(messages)
{
    m_window.commands().setHandler(QStringLiteral("SetTextureMenu"), [this] { SetTextureMenu_Click(); });
}

int TextureDialogSession::SetTextureMenu_Click()
{
    WorkingState &s = m_c.state;
    // Reached from the parts tree too: the dialog's OK and the closing switch
    // belong to one command, which keeps the texture's undo.
    const UndoCommandScope command(s.g_PendingUndoKind);
    s.g_PendingCreateKind = -1;
    m_services.ShowCommandHelp(QStringLiteral("SetTexture"));
    m_services.SetProgramState(8);

    TextureDialogServices services;
    services.setPendingUndoKind = [this](int kind) { m_c.state.g_PendingUndoKind = kind; };
    services.chooseImage = [this](const QString &name) -> std::optional<ChosenTexturePicture> {
        ChosenTexturePicture chosen{name};
        int offset = 0;
        FileBrowserHost &browser = m_area.library().browser();
        // A result other than 1 counts as no choice and yields nullopt; the size and kind filled
        // in by the browser are used just for a result of 1.
        if (browser.ImgFileSelect(chosen.path, chosen.width, chosen.height, offset, chosen.kind, 0, 0, 1) != 1)
            return std::nullopt;
        return chosen;
    };
    services.productId = [this] { return ReadProductId(m_area.assets()); };
    services.lengthFormat = m_c.environment.g_LengthFormat;
    services.minLength = m_c.environment.g_MinLength;

    Tex_MainForm dialog(std::move(services), m_area.requests(), m_messages, &m_window);
    PartsTreeService &tree = m_area.tree();
    // The parts window does not stay above the dialog while it is open.
    if (tree.shown())
        tree.SetWindowPos(-2);
    dialog.open({s.g_SelectedModel, s.g_SelectedShape, s.g_SelectedParts});
    // Points at a local object, so it is valid during exec alone and must be cleared before this
    // method returns.
    m_dialog = &dialog;
    dialog.exec();
    m_dialog = nullptr;
    // Asked again instead of remembered, since the tree window's visibility may have changed while
    // the dialog ran.
    if (tree.shown())
        tree.SetWindowPos(-1);
    // Read after the dialog through the state reference, so a changed selection counts. Model 3
    // with shape 2 gives state 4; model 3 with shape -1 and part 5 gives 2; with no part selected
    // either, it gives 1.
    const bool shape = s.g_SelectedModel != -1 && s.g_SelectedShape != -1;
    m_services.SetProgramState(shape ? 4 : s.g_SelectedParts != -1 ? 2 : 1);
    return dialog.clickOKCmd();
}

} // namespace sora

/*
 * Runs the colour dialog for scene colours and colour files and keeps the colour list in step with
 * the scene. The menu command, the palette's scene colours and the palette's files each have their
 * own opening method, and all three show the dialog through run, which lowers the hierarchy window
 * meanwhile. They share m_list, whose Col_CurrentColor serves as the working record. The opening
 * methods return -1 for a confirmed dialog and 0 otherwise, and the two for scene colours mark the
 * document as modified after a confirmation.
 */
#include "colours_session.h"

#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/library_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/palette_session.h"
#include "library/dir_select_form.h"
#include "library/obj_form.h"
#include "materials/colour_dialog.h"
#include "materials/colour_files.h"
#include "materials/colour_holders.h"
#include "panes/drop_payload.h"
#include "panes/redraw.h"
#include "parts/tree_service.h"

#include "qvi.h"

namespace sora {

namespace {

const QString kNewColourName = QStringLiteral("新規色");

} // namespace

ColoursSession::ColoursSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                               MainWindowServices &services, MessagePresenter &messages)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_services(services)
    , m_messages(messages)
{
    m_window.commands().setHandler(QStringLiteral("SetColorMenu"), [this] { SetColorMenu_Click(); });
}

void ColoursSession::Col_FillColorList()
{
    m_list.clear();
    m_list.Col_FillColorList();
}

// Normalises the ambient part of newly added colours and then rebuilds the list. The list's
// current colour serves as the buffer, so its former content is lost. The first index that cannot
// be read ends the loop: with 4, 5 and 6, a failure at 5 leaves 6 untouched, but the list is still
// filled.
void ColoursSession::Qvc_ColorInit(const std::vector<int> &addedColours)
{
    qv::ColourRecord &working = m_list.Col_CurrentColor;
    for (int index : addedColours) {
        QString name;
        if (Qvi_GetColor(index, working, name) != 0)
            break;
        Col_NormalizeAmbient(working);
        Qvi_SetColor(index, working, name);
    }
    Col_FillColorList();
}

void ColoursSession::lowerTree(bool lowered)
{
    PartsTreeService &tree = m_area.tree();
    if (tree.shown())
        tree.SetWindowPos(lowered ? -2 : -1);
}

// Worked out afresh from the undo, parts, shape and clipboard buffers at each call. The dialog
// gets it as a callback, so it sees the buffers as they are when it asks.
int ColoursSession::holderMask() const
{
    const WorkingState &s = m_c.state;
    return ColourHolderMask(s.g_PendingUndoKind, Qvi_CheckPartsBuffer() == 1, Qvi_CheckShapeBuffer() == 1,
                            s.g_ClipObjectKind);
}

ColourDialogServices ColoursSession::dialogServices()
{
    ColourDialogServices services;
    services.holderMask = [this] { return holderMask(); };
    services.sampleBackground = [] {
        int back = 0;
        Qvi_GetBackColor(3, back);
        return back;
    };
    services.chooseSaveFolder = [this](const QString &start) {
        // The start folder goes in and the chosen one comes out in the same string; any result but
        // 1 yields an empty string.
        QString folder = start;
        return m_area.library().dirSelectForm().GetSaveDir(folder) == 1 ? folder : QString();
    };
    services.messageTitle = m_c.start.g_ProductTitle;
    return services;
}

bool ColoursSession::run(Col_MainForm &dialog)
{
    lowerTree(true);
    // The pointer is set for the length of exec only, because the dialog is a local object of the
    // caller and dies soon after.
    m_dialog = &dialog;
    dialog.exec();
    m_dialog = nullptr;
    lowerTree(false);
    return dialog.confirmed();
}

void ColoursSession::SetColorMenu_Click()
{
    m_services.ShowCommandHelp(QStringLiteral("SetColor"));
    const WorkingState &s = m_c.state;
    int colour = -1;
    // A shape needs both its model and its own index and takes precedence over a selected part.
    if (s.g_SelectedModel != -1 && s.g_SelectedShape != -1) {
        Qvi_GetShapeColor(s.g_SelectedModel, s.g_SelectedShape, colour);
    } else if (s.g_SelectedParts != -1) {
        Qvi_GetPartsColor(s.g_SelectedParts, colour);
    } else {
        // Nothing selected: the palette's first tab is listed again, which
        // shows the colour palette's "使用中" tab as the scene has it now.
        PaletteSession &palette = m_area.palette();
        const int kind = palette.paletteType();
        if (palette.GetPalInfoTabpos() == 1 && kind != PaletteKind::ExteriorMaterials
            && kind != PaletteKind::InteriorMaterials)
            palette.Pal_ActivateTab(1);
        return;
    }
    // Set after the return above, so that a call with nothing selected leaves the program state
    // alone. OpenUsingPaletteFromMenu sets the state that follows.
    m_services.SetProgramState(8);
    OpenUsingPaletteFromMenu(colour);
}

int ColoursSession::OpenUsingPaletteFromMenu(int colour)
{
    Col_MainForm dialog(dialogServices(), m_area.requests(), m_list, m_area.library().objForm().commonDialog(),
                        m_messages, &m_window);
    dialog.openFromMenu(colour);
    const bool confirmed = run(dialog);
    // The scene's colour changed: the document has to be saved again.
    if (confirmed && dialog.currentIndex() >= 0)
        m_c.state.g_DocumentModified = 1;
    const WorkingState &s = m_c.state;
    // States 15 and 16 are kept. Otherwise the state follows the selection: model 3 with shape 5
    // gives 4, a part without a shape gives 2, and nothing gives 1.
    if (m_c.g_ProgramState != 15 && m_c.g_ProgramState != 16) {
        const bool shape = s.g_SelectedModel != -1 && s.g_SelectedShape != -1;
        m_services.SetProgramState(shape ? 4 : s.g_SelectedParts != -1 ? 2 : 1);
    }
    // Done after a cancel as well as after OK.
    m_area.redraw().RefreshPane(3);
    return confirmed ? -1 : 0;
}

int ColoursSession::OpenUsingPalette(int openType, int entry)
{
    // Entries are positions in the list, so it must be up to date before one is checked or used.
    m_list.fillWhenStale();
    int created = -1;
    if (openType == 0) {
        // The new colour is made before the dialog loads, so that the load
        // finds it in the list and shows it.
        created = m_list.Col_CreateColor(kNewColourName);
        if (created < 0)
            return 0;
        // Col_CreateColor returns the colour's index in the scene, whereas the dialog wants the
        // position in the list, so that is asked for separately.
        entry = m_list.currentEntry();
    } else if (entry < 0 || entry >= m_list.count()) {
        return 0;
    }
    Col_MainForm dialog(dialogServices(), m_area.requests(), m_list, m_area.library().objForm().commonDialog(),
                        m_messages, &m_window);
    dialog.openUsingPalette(openType == 0 ? 0 : 1, entry);
    const bool confirmed = run(dialog);
    // A cancelled new colour is taken back from the scene and from the list. Its entry is looked
    // up by the scene index, and the first entry becomes current. An edited colour has created at
    // -1 and skips this.
    if (!confirmed && created >= 0) {
        Qvi_DelColor(created);
        m_list.removeEntry(m_list.entryOf(created));
        m_list.setCurrentEntry(0);
    }
    if (confirmed)
        m_c.state.g_DocumentModified = 1;
    m_area.redraw().RefreshPane(3);
    return confirmed ? -1 : 0;
}

int ColoursSession::OpenFilePalette(int openType, const QString &folder, const QString &fileName)
{
    m_list.fillWhenStale();
    const QString dir = WithTrailingSlash(folder);
    QString colourName;
    // Only type 1 reads a file. For another type the name stays empty and Col_CurrentColor is left
    // as it was.
    if (openType == 1) {
        const std::optional<ColourFileContent> content = LoadColourFile(dir + fileName);
        if (!content) {
            m_messages.show(m_c.start.g_ProductTitle, ColourFileUnreadableText(fileName),
                            MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
            return 0;
        }
        // The record has to be in the shared list before the dialog is opened on it.
        m_list.Col_CurrentColor = content->record;
        colourName = content->name;
    }
    Col_MainForm dialog(dialogServices(), m_area.requests(), m_list, m_area.library().objForm().commonDialog(),
                        m_messages, &m_window);
    dialog.openFilePalette(openType == 0 ? 0 : 1, dir, fileName, colourName);
    // The work is on a colour file and not on the scene, so neither the document's modified flag
    // nor the pane is touched here.
    return run(dialog) ? -1 : 0;
}

// Binds the four possible operations to this session and leaves the choice among them to the free
// function of the same name.
int ColoursSession::Col_ExecutePaletteCommand(int action, int kind, int selected, const QString &folder,
                                              const QString &fileName)
{
    ColourPaletteCommandHooks hooks;
    hooks.OpenUsingPalette = [this](int openType, int entry) { return OpenUsingPalette(openType, entry); };
    hooks.OpenFilePalette = [this](int openType, const QString &dir, const QString &file) {
        return OpenFilePalette(openType, dir, file);
    };
    hooks.Col_DeleteColor = [this](int entry) {
        bool modified = false;
        // Whether the document changed comes back separately from the result, so the flag is set
        // from that and not from the return value.
        const int done = m_list.Col_DeleteColor(entry, m_messages, holderMask(), modified);
        if (modified)
            m_c.state.g_DocumentModified = 1;
        return done;
    };
    hooks.Col_DeleteColorFile = [this](const QString &path) {
        return sora::Col_DeleteColorFile(m_messages, path, m_c.start.g_ProductTitle);
    };
    // The qualification is needed: the plain name would find this member function and not the free
    // one.
    return sora::Col_ExecutePaletteCommand(hooks, action, kind, selected, folder, fileName);
}

} // namespace sora

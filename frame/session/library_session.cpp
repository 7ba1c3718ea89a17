/*
 * Builds the library objects at start-up and joins them to the rest of the program through
 * callbacks. The file browser gets a table of functions that lead to the pane mouse, the document
 * import and ObjForm's colour dialog, and is then lent to the document commands' file-name
 * dialogs. Background selection runs through that same browser. The destructor takes the loan back
 * before the browser goes.
 */
#include "library_session.h"

#include "core/documents/document_commands.h"
#include "core/start/program_context.h"
#include "frame/menus/display_switches.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "library/dir_select_form.h"
#include "library/file_browser_host.h"
#include "library/obj_form.h"
#include "library/palette_class.h"
#include "panes/mouse_dispatch.h"
#include "parts/tree_service.h"

namespace sora {

LibrarySession::LibrarySession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                       MainWindowServices &services, MessagePresenter &messages)
    : m_objForm(std::make_unique<ObjForm>())
    , m_palettes(std::make_unique<PaletteClass>())
    , m_dirSelect(std::make_unique<DirSelectForm>(messages, &window))
{
    FileBrowserServices s(area.requests());
    s.EditModeMenu_Click = [&area] { area.mouse().EditModeMenu_Click(); };
    // The document commands are looked up at each call, so a null answer at that moment drops the
    // request quietly.
    s.Mai_ReadQrFile = [&services](const QString &folder, const QString &name, int dataOffset) {
        if (DocumentCommands *documents = services.documents())
            documents->import().Mai_ReadQrFile(folder, name, dataOffset);
    };
    // The callback below keeps a reference into ObjForm; m_objForm is declared before m_browser,
    // so it is destroyed after the browser that holds the callback.
    CommonDialog &colours = m_objForm->commonDialog();
    s.chooseColour = [&colours](QWidget *owner, int flags, int &colour) {
        colours.setOwner(owner);
        colours.setFlags(flags);
        colours.setColor(quint32(colour));
        // On cancel the caller's colour keeps its old value.
        if (!colours.ShowColor())
            return false;
        colour = int(colours.color());
        return true;
    };
    m_browser = std::make_unique<FileBrowserHost>(&window, context.state, context.environment, context.g_RegistClass, messages,
                                                  area.assets(), std::move(s));
    m_browser->setProductTitle(context.start.g_ProductTitle);
    // Without document commands at this point m_fileNameDialogs stays null, and the destructor has
    // no loan to take back.
    if (DocumentCommands *documents = services.documents()) {
        m_fileNameDialogs = &documents->fileNameDialogs();
        m_fileNameDialogs->setFileBrowser(m_browser.get());
    }
}

LibrarySession::~LibrarySession()
{
    if (m_fileNameDialogs)
        m_fileNameDialogs->setFileBrowser(nullptr);
    m_browser->unload();
}

bool LibrarySession::BackImageSelect(const QString &caption, BackgroundChoice &choice)
{
    m_browser->setCaption(caption);
    int type = 0, colour = 0;
    QString image;
    bool fit = false;
    // The locals keep `choice` untouched unless the browser answers 1.
    const bool confirmed = m_browser->BackImageSelect(type, colour, image, fit) == 1;
    if (confirmed)
        choice = BackgroundChoice{type, colour, image, fit};
    return confirmed;
}

} // namespace sora

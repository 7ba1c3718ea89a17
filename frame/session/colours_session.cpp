#include "colours_session.h"

#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/library_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "library/obj_form.h"
#include "materials/colour_dialog.h"
#include "materials/colour_holders.h"
#include "panes/redraw.h"
#include "parts/tree_service.h"

#include "qvi.h"

namespace sora {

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

void ColoursSession::lowerTree(bool lowered)
{
    PartsTreeService &tree = m_area.tree();
    if (tree.shown())
        tree.SetWindowPos(lowered ? -2 : -1);
}

int ColoursSession::holderMask() const
{
    const WorkingState &s = m_c.state;
    return ColourHolderMask(s.g_PendingUndoKind, Qvi_CheckPartsBuffer() == 1, Qvi_CheckShapeBuffer() == 1,
                            s.g_ClipObjectKind);
}

void ColoursSession::SetColorMenu_Click()
{
    m_services.ShowCommandHelp(QStringLiteral("SetColor"));
    const WorkingState &s = m_c.state;
    int colour = -1;
    if (s.g_SelectedModel != -1 && s.g_SelectedShape != -1)
        Qvi_GetShapeColor(s.g_SelectedModel, s.g_SelectedShape, colour);
    else if (s.g_SelectedParts != -1)
        Qvi_GetPartsColor(s.g_SelectedParts, colour);
    else
        return;
    m_services.SetProgramState(8);
    OpenUsingPaletteFromMenu(colour);
}

int ColoursSession::OpenUsingPaletteFromMenu(int colour)
{
    ColourDialogServices services;
    services.RefreshPanes = [this] { m_services.RefreshPanes(); };
    services.RefreshAllPanes = [this] { m_area.redraw().RefreshAllPanes(); };
    services.markDocumentModified = [this] { m_c.state.g_DocumentModified = 1; };
    services.holderMask = [this] { return holderMask(); };
    services.sampleBackground = [] {
        int back = 0;
        Qvi_GetBackColor(3, back);
        return back;
    };
    lowerTree(true);
    Col_MainForm dialog(std::move(services), m_area.library().objForm().commonDialog(), m_messages, &m_window);
    m_dialog = &dialog;
    dialog.openFromMenu(colour);
    dialog.exec();
    m_dialog = nullptr;

    const bool confirmed = dialog.confirmed();
    if (confirmed) {
        const int index = colour < 0 ? dialog.currentIndex() : colour;
        qv::ColourRecord record = dialog.currentColour();
        QString name = dialog.currentName();
        if (index >= 0) {
            Qvi_SetColor(index, record, name);
            // The scene's colour changed: the document has to be saved again.
            m_c.state.g_DocumentModified = 1;
        }
    }
    const WorkingState &s = m_c.state;
    if (m_c.g_ProgramState != 15 && m_c.g_ProgramState != 16) {
        const bool shape = s.g_SelectedModel != -1 && s.g_SelectedShape != -1;
        m_services.SetProgramState(shape ? 4 : s.g_SelectedParts != -1 ? 2 : 1);
    }
    lowerTree(false);
    m_area.redraw().RefreshPane(3);
    return confirmed ? -1 : 0;
}

} // namespace sora

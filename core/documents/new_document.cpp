/*
 * Empties the document and brings views, lights, palette and window back to their starting state.
 * InitMenu_Click is the command around it: it asks about unsaved work first and tidies the window
 * afterwards, while Mai_NewFile resets without asking.
 */
#include "core/documents/new_document.h"

#include "core/documents/document_open.h"
#include "core/start/main_initialisation.h"
#include "core/start/main_window_hooks.h"
#include "core/documents/material_services.h"
#include "core/start/program_context.h"
#include "core/basics/program_error.h"
#include "core/documents/scene_facts.h"
#include "core/start/subsystem_hooks.h"

#include "qvi.h"

namespace sora {

NewDocument::NewDocument(const DocumentCollaborators &collaborators, DocumentOpen &open)
    : m_c(collaborators), m_open(open)
{
}

void NewDocument::Mai_NewFile()
{
    // A failed initialisation ends here with an exception, before the views and lights are
    // touched.
    const InitResult init = m_c.initialisation.Mai_Initialize(1);
    if (!init)
        throw ProgramError(kInternalErrorNumber, init.errorMessage());
    Qvi_ViewInitialize();
    // Width and height of the four panes in turn, so pane 2 stands in s[4] and s[5].
    int s[8];
    for (int pane = 0; pane < 4; ++pane) {
        const QSize size = m_c.window.paneSize(pane);
        s[2 * pane] = size.width();
        s[2 * pane + 1] = size.height();
    }
    Qvi_SetClippingVolume(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    Qvi_ViewWholePerspective(1, 0, 1.0f);
    Qvi_ViewWholeOrthogonal(1);

    Qvi_TurnLights(0);
    m_c.materials.Lit_ResetDefaultLights();
    // Lights 0 and 1 are the ones Lit_ResetDefaultLights has just created, so these calls must
    // follow it.
    Qvi_OnLight(0);
    Qvi_OnLight(1);

    m_c.subsystems.Col_FillColorList();
    m_c.subsystems.Pal_RestorePaletteType();
    m_c.subsystems.Mai_SetVuzireMenuEnabled(true);
    m_c.window.SetProgramState(m_c.window.programState());
    m_c.window.Mai_ResizeSplit();
    m_c.window.Mai_PrintGridInterval();
    m_c.window.Mai_PrintBaseSize();
    m_c.subsystems.Pal_SelectKind(1);
}

void NewDocument::InitMenu_Click()
{
    WorkingState &st = m_c.context.state;
    m_c.window.ShowCommandHelp(QStringLiteral("Init"));
    m_c.subsystems.SetTileSliderEnabled(false);
    m_c.subsystems.Viw_CancelTwoPointMode();
    // An empty scene skips the question. On a refusal the document stays, but the two calls above
    // have already taken effect.
    if (!SceneIsEmpty() && !m_open.Mai_AskSaveBeforeOpen())
        return;
    st.g_ToolBarSyncEnabled = 0;
    Mai_NewFile();
    st.g_ToolBarSyncEnabled = -1;
    m_c.subsystems.SetPartsLayerMode(0);
    if (!m_c.window.isWindowVisible())
        m_c.window.showWindow();
    // Tested first because the call is a toggle and would otherwise open a hidden panel.
    if (m_c.subsystems.navigationPanelShown()) {
        m_c.subsystems.ToggleNavigationPanel();
        m_c.window.Form_Resize();
    }
}

} // namespace sora

/*
 * Passes requests on to the palette, colour and navigation sessions, which may not exist yet when
 * a request comes. Each method first checks the drawing area and, where it needs one, the session
 * concerned. Without them, queries give a neutral answer (0, false or an empty string) and
 * commands do nothing, so callers need no checks of their own.
 */
#include "frame/session/main_window_palette_requests.h"

#include "frame/layout/main_window_layout.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/session/colours_session.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/navigation_session.h"
#include "frame/session/palette_session.h"
#include "palette/navigator_list.h"
#include "palette/texture_drop_apply.h"

namespace sora {

// The one place that decides whether the palette can be reached; the palette methods below rely on
// its null answer. hasPalette is asked before palette(), which returns a reference and so cannot
// itself report absence.
PaletteSession *MainWindowPaletteRequests::palette() const
{
    return m_area && m_area->hasPalette() ? &m_area->palette() : nullptr;
}

int MainWindowPaletteRequests::paletteType() const
{
    const PaletteSession *session = palette();
    return session ? session->paletteType() : 0;
}

int MainWindowPaletteRequests::paletteTabPosition() const
{
    const PaletteSession *session = palette();
    return session ? session->GetPalInfoTabpos() : 0;
}

void MainWindowPaletteRequests::Pal_SelectKind(int button)
{
    if (PaletteSession *session = palette())
        session->Pal_SelectKind(button);
}

void MainWindowPaletteRequests::Col_FillColorList()
{
    if (m_area && m_area->hasColours())
        m_area->colours().Col_FillColorList();
}

bool MainWindowPaletteRequests::navigationPanelShown() const
{
    // Needs the drawing area alone: the answer comes from the window's layout, not from the
    // navigation session, so hasNavigation is not asked.
    return m_area && m_area->window().frameLayout().navigationPanelShown();
}

QString MainWindowPaletteRequests::navigationStep() const
{
    const PaletteSession *session = palette();
    return session ? session->NaviStepCode : QString();
}

void MainWindowPaletteRequests::ShowNavigatorGroups()
{
    // Tests hasNavigation, not the palette: the group list belongs to the navigation session and
    // can be shown without a palette session.
    if (m_area && m_area->hasNavigation())
        m_area->navigation().list().ShowNavigatorGroups();
}

void MainWindowPaletteRequests::Mai_SetTextureComboStatus()
{
    if (PaletteSession *session = palette())
        session->Mai_SetTextureComboStatus();
}

void MainWindowPaletteRequests::Mai_SetTextureComboStatusForDroppedFile(const QString &path)
{
    if (PaletteSession *session = palette())
        session->Mai_SetTextureComboStatusForDroppedFile(path);
}

void MainWindowPaletteRequests::Mai_UpdateTexComboList()
{
    if (PaletteSession *session = palette())
        session->Mai_UpdateTexComboList();
}

void MainWindowPaletteRequests::SetTileSliderEnabled(bool enabled)
{
    if (PaletteSession *session = palette())
        session->tileSlider().SetTileSliderEnabled(enabled);
}

void MainWindowPaletteRequests::FindMaterialDropTarget(int pane, float x, float y, bool pickMissed)
{
    if (PaletteSession *session = palette())
        session->FindMaterialDropTarget(pane, x, y, pickMissed);
}

void MainWindowPaletteRequests::RemovePrimitiveTextureFromParts(int part)
{
    // The drawing area is tested but not passed on. The work is done by TextureDropApply on the
    // part number, so this runs even while there is no palette session.
    if (m_area)
        TextureDropApply::RemovePrimitiveTextureFromParts(part);
}

void MainWindowPaletteRequests::RemovePrimitiveTexture(int group, int shape)
{
    // Same condition as for a whole part, here for one shape of a group.
    if (m_area)
        TextureDropApply::RemovePrimitiveTexture(group, shape);
}

} // namespace sora

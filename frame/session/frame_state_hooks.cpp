/*
 * Carries out the program-state switch's calls on the main window frame. Menu and tool-button
 * calls go straight to the tool-bar synchronisation, while run-time controls are looked up by
 * object name at each call, so no pointer to them is kept here. The optional parts (status bar,
 * tile slider, tool cursor, auto-save, floor-plan entry) are tested before use, and a call whose
 * target is absent does nothing.
 */
#include "frame_state_hooks.h"

#include "frame/panels/tile_size_slider.h"

#include "core/services/asset_locator.h"
#include "core/start/working_state.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/layout/pane_splitter.h"
#include "frame/status/status_bar.h"
#include "frame/status/status_panel_inputs.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_sync.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/pane_surface.h"

#include <QLabel>
#include <QAbstractButton>
#include <QWidget>

namespace sora {

FrameStateHooks::FrameStateHooks(Parts parts)
    : m_p(parts)
{
}

void FrameStateHooks::SetTileSliderEnabled(bool enabled)
{
    // Two things can be absent: the getter itself and the slider it returns. Both end as null
    // here, and the call is dropped.
    if (TileSizeSlider *slider = m_p.tileSlider ? m_p.tileSlider() : nullptr)
        slider->SetTileSliderEnabled(enabled);
}

bool FrameStateHooks::IsTileSliderEnabled() const
{
    const TileSizeSlider *slider = m_p.tileSlider ? m_p.tileSlider() : nullptr;
    // With no slider the answer is false, the same as for a disabled one.
    return slider && slider->IsTileSliderEnabled();
}

void FrameStateHooks::MarkCreateMenuEntry(int shapeType) { m_p.sync.MarkCreateMenuEntry(shapeType); }
void FrameStateHooks::EnablePaneOutputMenus() { m_p.sync.EnablePaneOutputMenus(); }
void FrameStateHooks::SyncToolButton(int bar, int item, bool enabled) { m_p.sync.SyncToolButton(bar, item, enabled); }
void FrameStateHooks::ShowEditMenus(bool shown) { m_p.sync.ShowEditMenus(shown); }
// The state number is not used: the synchronisation takes no argument.
void FrameStateHooks::SyncToolBars(int) { m_p.sync.SyncToolBars(); }

void FrameStateHooks::setToolBarItemState(int bar, int item, int displayState)
{
    // The bar is looked up with the pane mode and layout of this moment. The layout is held by
    // reference, so a change made after construction counts here.
    if (ToolBar *target = m_p.bars.bar(bar, m_p.panes.paneMode(), m_p.paneLayout))
        target->setItemState(item, displayState);
}

void FrameStateHooks::UpdateStatusPanels(int state)
{
    if (!m_p.status)
        return;
    // A command that is not registered counts as unchecked.
    const Command *openWindow = m_p.commands.find(QStringLiteral("OpenWindowMode"));
    m_p.status->UpdateStatusPanels(state, StatusPanelInputsOf(m_p.state, openWindow && openWindow->isChecked()));
}

QWidget *FrameStateHooks::control(const QString &name) const
{
    return m_p.window.findChild<QWidget *>(name);
}

void SetWindowControlEnabled(QWidget &window, const QString &control, bool enabled)
{
    if (QWidget *w = window.findChild<QWidget *>(control))
        w->setEnabled(enabled);
}

void FrameStateHooks::setControlEnabled(const QString &name, bool enabled)
{
    SetWindowControlEnabled(m_p.window, name, enabled);
}

void FrameStateHooks::setControlValue(const QString &name, int value)
{
    // Any value other than 0 checks the box. setChecked emits toggled on a change but not clicked,
    // so a handler tied to the click does not run.
    if (auto *box = qobject_cast<QAbstractButton *>(control(name)))
        box->setChecked(value != 0);
}

void FrameStateHooks::setControlVisible(const QString &name, bool visible)
{
    if (QWidget *w = control(name))
        w->setVisible(visible);
}

void FrameStateHooks::SelectToolCursor()
{
    if (m_p.selectToolCursor)
        m_p.selectToolCursor();
}

void FrameStateHooks::AutoSave()
{
    if (m_p.autoSave)
        m_p.autoSave();
}

void FrameStateHooks::eraseMeasureLine(int pane)
{
    // The cast gives null for a pane that is not a PaneSurface, and nothing is painted then.
    if (auto *surface = qobject_cast<PaneSurface *>(m_p.panes.pane(pane)))
        surface->repaintOverlays();
}

void FrameStateHooks::setControlPicture(const QString &name, const QString &assetName)
{
    auto *label = qobject_cast<QLabel *>(control(name));
    if (!label)
        return;
    // An empty asset name takes the picture away but leaves the label itself in place.
    if (assetName.isEmpty())
        label->clear();
    else
        label->setPixmap(QPixmap::fromImage(AssetLocator().image(assetName)));
}

void FrameStateHooks::Mai_SetVuzireMenuEnabled(bool enabled)
{
    if (m_p.setVuzireMenuEnabled)
        m_p.setVuzireMenuEnabled(enabled);
}

} // namespace sora

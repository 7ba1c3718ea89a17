/*
 * Ties the floor tabs and the tool bar's layer list to one PartsLayers object. A tab click or a
 * list choice goes into the layers, and their layerListChanged hook brings the result back through
 * showLayerList. The parts are built in the order tabs, layers, list, and go in reverse, so the
 * list and the tab connection end before the layers they call.
 */
#include "frame/session/layers_session.h"

#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/start/program_context.h"
#include "frame/layout/main_window_layout.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/floor_tab_strip_control.h"
#include "frame/panels/navigation_panel.h"
#include "frame/panels/tab_strip.h"
#include "frame/session/main_window.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_layer_list.h"
#include "frame/toolbars/tool_bars.h"
#include "parts/layers.h"

#include <QLabel>

namespace sora {

LayersSession::LayersSession(ProgramContext &context, MainWindow &window, ProgramRequests &program)
    : m_c(context)
    , m_window(window)
    , m_tabs(std::make_unique<FloorTabStripControl>(window.floorTab()))
{
    PartsLayersHooks hooks(program);
    // ViewWholeScene is the view operations' (ViewOperationsSession).
    hooks.fitsSceneOnTabClick = [this, &window] {
        // Asked at each click, so a changed setting or a closed panel counts at once; a setting of
        // 1 with the panel hidden gives false.
        return m_c.environment.g_LinkWithNavi[1] == 1 && window.frameLayout().navigationPanelShown();
    };
    hooks.EnableNaviImages = [&window](bool enabled) {
        for (int i = 0; i < NavigationPanel::ImageCount; ++i)
            if (QLabel *image = window.navigationPanel().NaviImage(i))
                image->setEnabled(enabled);
    };
    // m_list is still null while the layers are built, so this must not be called before the list
    // exists.
    hooks.layerListChanged = [this] { showLayerList(); };
    hooks.storePartsLayerMode = [](int mode) {
        RegistryKey(QLatin1String(env::Key)).writeInt(QLatin1String(env::PartsLayerMode.name), mode);
    };
    // The hooks are moved in, so all of them must be set before this line.
    m_layers = std::make_unique<PartsLayers>(context.state, *m_tabs, std::move(hooks));

    PartsLayers *layers = m_layers.get();
    m_list = std::make_unique<ToolBarLayerList>(window.toolBars().mainToolBar(),
                                                [layers](int entry) { layers->layerListChosen(entry); });
    // Tied to the list, so that clicks stop reaching the layers when this object goes.
    QObject::connect(&window.floorTab(), &TabStrip::tabClicked, m_list.get(),
                     [layers](int tab) { layers->FloorTab_TabClick(tab); });
    // The list came after the layers, so its first contents are shown by hand.
    showLayerList();
}

LayersSession::~LayersSession() = default;

void LayersSession::showLayerList()
{
    // Mode 1 fills AllocateCombo; another mode, such as 0, fills PartsLayerCombo.
    const bool floorMode = m_layers->partsLayerMode() == 1;
    const LayerList &list = m_layers->currentList();
    m_list->show(floorMode ? QStringLiteral("AllocateCombo") : QStringLiteral("PartsLayerCombo"), list.captions(),
                 list.chosen());
}

} // namespace sora

#pragma once
// What the floor tabs and layer lists ask of the editing level, the panes,
// the window and the hierarchy window. Every member left empty does nothing
// and answers false.

#include "core/start/program_requests.h"

#include <functional>

namespace sora {

struct PartsLayersHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// The setting "LinkWithNavi2" is 1 and the navigation panel is shown: a
    /// floor tab click also fits the whole scene.
    std::function<bool()> fitsSceneOnTabClick;
    /// EnableNaviImages: the navigation panel's buttons take clicks or not.
    std::function<void(bool enabled)> EnableNaviImages;
    /// The current mode's list or its choice changed: the main tool bar's
    /// layer list shows it again.
    std::function<void()> layerListChanged;
    /// The mode was switched: it is remembered in the settings ("PartsLayerMode").
    std::function<void(int mode)> storePartsLayerMode;
};

} // namespace sora

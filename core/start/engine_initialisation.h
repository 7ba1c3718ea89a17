#pragma once
// Opens the engine for the main window: the graphics library, the engine
// itself and, at the first start, the four drawing panes. A failing step is
// reported with a message; the steps after it do not run.

#include "core/start/init_result.h"

#include <array>

namespace qv {
class DrawTarget;
}

namespace sora {

class RegistryKey;

/// The drawing surfaces of panes 0 front, 1 side, 2 top, 3 perspective (the
/// main window's sora::PaneSurface widgets).
using PaneTargets = std::array<qv::DrawTarget *, 4>;

class EngineInitialisation {
public:
    /// Messages of the failures.
    static QString initializeFailedMessage(int status);
    static QString paneMissingMessage(int pane);
    static QString paneFailedMessage(int pane, int status);

    /// Asks the engine for its graphics library and keeps the kind
    /// (graphicLibrary()); passes "ReusePixelFormat" of `environment` to the
    /// engine when it is present and the library is 1 (OpenGL).
    void chooseGraphicLibrary(const RegistryKey &environment);
    /// Opens the engine (Qvi_Initialize; at a reset this empties the scene).
    InitResult openEngine();
    /// Binds the four panes with Qvi_InitDraw. Every pane must be given; a
    /// missing one is reported before any pane is bound.
    InitResult bindPanes(const PaneTargets &panes);

    /// The three steps in order; the panes are bound only with `firstStart`.
    InitResult start(bool firstStart, const RegistryKey &environment, const PaneTargets &panes);

    int graphicLibrary() const { return m_graphicLibrary; }

private:
    int m_graphicLibrary = 0;
};

} // namespace sora

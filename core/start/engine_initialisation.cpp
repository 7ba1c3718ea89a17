/*
 * Brings up the engine in a fixed order: library queried, engine opened, panes bound. start() runs
 * the steps and returns the first failure, whose message carries the engine's status or the pane
 * number. Querying the library reports no failure; it records the kind and may pass on one flag.
 */
#include "core/start/engine_initialisation.h"

#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"

#include "qvi.h"

namespace sora {

QString EngineInitialisation::initializeFailedMessage(int status)
{
    return QStringLiteral("3Dエンジンを初期化できませんでした。(状態 %1)").arg(status);
}

QString EngineInitialisation::paneMissingMessage(int pane)
{
    return QStringLiteral("描画ウィンドウ %1 がありません。").arg(pane);
}

QString EngineInitialisation::paneFailedMessage(int pane, int status)
{
    return QStringLiteral("描画ウィンドウ %1 を初期化できませんでした。(状態 %2)").arg(pane).arg(status);
}

void EngineInitialisation::chooseGraphicLibrary(const RegistryKey &environment)
{
    m_graphicLibrary = Qvi_GetGraphicLibrary();
    if (m_graphicLibrary != 1)
        return;
    // An absent value makes no call, so the engine keeps the flag it has.
    if (const std::optional<int> reuse = PeekSetting(environment, env::ReusePixelFormat))
        Qvi_SetReusePixelFormatFlag(*reuse);
}

InitResult EngineInitialisation::openEngine()
{
    if (const int status = Qvi_Initialize(); status != 0)
        return InitResult::failure(initializeFailedMessage(status));
    return InitResult::success();
}

InitResult EngineInitialisation::bindPanes(const PaneTargets &panes)
{
    for (int pane = 0; pane < int(panes.size()); ++pane) {
        if (!panes[pane])
            return InitResult::failure(paneMissingMessage(pane));
    }
    for (int pane = 0; pane < int(panes.size()); ++pane) {
        // Stops at the first failure: if pane 2 fails, panes 0 and 1 stay bound and pane 3 is not
        // tried.
        if (const int status = Qvi_InitDraw(panes[pane], pane); status != 0)
            return InitResult::failure(paneFailedMessage(pane, status));
    }
    return InitResult::success();
}

InitResult EngineInitialisation::start(bool firstStart, const RegistryKey &environment,
                                       const PaneTargets &panes)
{
    // Runs before openEngine() so that the pixel format flag is already set when Qvi_Initialize is
    // called.
    chooseGraphicLibrary(environment);
    if (InitResult opened = openEngine(); !opened)
        return opened;
    // Without `firstStart` the panes are not looked at, so null entries cause no failure then.
    return firstStart ? bindPanes(panes) : InitResult::success();
}

} // namespace sora

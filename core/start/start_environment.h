#pragma once
// The environment at start (Mai_InitializeEnvironment), run once by the main
// window's load after its initialisation: the auto-save settings, the
// abnormal-end mark, the stored window placement, the system facts and the
// remaining display options of "Environment".
//
// "SystemAbend" is the run's liveness mark: the value the previous run left
// is kept (g_PrevAbend, 1 = it did not end cleanly, which makes the load offer
// the recovery of the auto-saved copy), then 1 is written for this run until
// the orderly shut-down writes 0.

#include "core/start/system_facts.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace sora {

class OperationLog;
class SubsystemHooks;

struct StartEnvironmentValues {
    int g_AutoSaveInterval = 0;    ///< minutes, 0 = auto-save off
    int g_AutoSaveTiming = 0;      ///< 0 save when due, 1 at the next operation
    int g_PrevAbend = 0;           ///< "SystemAbend" as the previous run left it
    int g_AutoSaveMinutes = 0;     ///< minutes since the last auto-save
    qint16 g_AutoSaveDue = 0;
    qint16 g_ExternalBusy = 0;
    /// Interval for the main timer, ms: 60000 when auto-save is on; nothing
    /// when the timer is to be left as it is.
    std::optional<int> mainTimerInterval;
    /// NormalWindowRect: the window's place and size in pixels, within the screen.
    QRect normalWindowRect;
    /// The window state to apply (0 normal, 1 minimised); nothing when the
    /// stored state is 2 (the window is then put at the top left corner).
    std::optional<int> windowState;
    PlatformFacts platform;
    int g_VRMLTextureFormat = 0;   ///< 0 JPEG, 1 BMP, 3 PNG
};

class StartEnvironment {
public:
    /// Auto-save timer interval, ms.
    static constexpr int AutoSaveTimerInterval = 60000;

    /// `log` may be null.
    StartEnvironment(const OperationLog *log, SubsystemHooks &subsystems);

    /// Reads (writing defaults for missing values) and applies the values;
    /// `screenSize` is the size of the screen the window opens on, in pixels.
    /// Writes "SystemAbend" = 1. Passes "LODLevel" and "LODPartsDepth" to the
    /// engine (a missing one is first written with the engine's present value).
    StartEnvironmentValues Mai_InitializeEnvironment(const QSize &screenSize);

private:
    void log(const QString &line) const;

    const OperationLog *m_log;
    SubsystemHooks &m_subsystems;
};

} // namespace sora

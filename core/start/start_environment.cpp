/*
 * Reads the stored start settings in one straight pass and returns them to the caller as a struct.
 * Some effects happen during the pass itself: this run's abnormal-end mark is written, subsystem
 * hooks are called and the engine receives its detail levels. A log line closes each group of
 * steps.
 */
#include "core/start/start_environment.h"

#include "core/settings/environment_settings.h"
#include "core/basics/operation_log.h"
#include "core/settings/registry_key.h"
#include "core/start/subsystem_hooks.h"

#include "qvi.h"

#include <algorithm>

namespace sora {

// Keeps a pointer and a reference, so the log and the hooks must outlive this object.
StartEnvironment::StartEnvironment(const OperationLog *log, SubsystemHooks &subsystems)
    : m_log(log), m_subsystems(subsystems)
{
}

void StartEnvironment::log(const QString &line) const
{
    if (m_log)
        m_log->write(line);
}

StartEnvironmentValues StartEnvironment::Mai_InitializeEnvironment(const QSize &screenSize)
{
    StartEnvironmentValues v;
    if (m_log)
        m_log->writeSectionLine();
    log(QStringLiteral("Mai_InitializeEnvironment 開始"));

    RegistryKey environment(QLatin1String(env::Key));

    // Auto-save and the abnormal-end mark.
    v.g_AutoSaveInterval = ReadSetting(environment, env::AutoSaveInterval);
    v.g_AutoSaveTiming = ReadSetting(environment, env::AutoSaveExecTiming);
    v.g_PrevAbend = ReadSetting(environment, env::SystemAbend);
    v.g_AutoSaveMinutes = 0;
    // The timer period does not depend on the setting: an interval of 10 still gives 60000 ms,
    // with the minutes counted separately.
    if (v.g_AutoSaveInterval != 0)
        v.mainTimerInterval = AutoSaveTimerInterval;
    v.g_AutoSaveDue = 0;
    v.g_ExternalBusy = 0;
    // Must follow the read into g_PrevAbend; otherwise each start would look like one after an
    // abnormal end.
    environment.writeInt(QLatin1String(env::SystemAbend.name), 1);
    log(QStringLiteral("自動保存設定終了"));

    // Window placement, in pixels, kept within the screen.
    const int defaultWidth = screenSize.width() >= 800 ? 800 : 640;
    // Width and height are chosen independently: a 1366 x 590 screen gives 800 x 480.
    const int defaultHeight = screenSize.height() >= 600 ? 600 : 480;
    const int top = ReadSetting(environment, env::MainWindowTop);
    const int left = ReadSetting(environment, env::MainWindowLeft);
    int width = ReadSetting(environment, env::MainWindowWidth, defaultWidth);
    int height = ReadSetting(environment, env::MainWindowHeight, defaultHeight);
    // A screen size of 0 is skipped, as it would shrink the window to nothing.
    if (screenSize.width() > 0)
        width = std::min(width, screenSize.width());
    if (screenSize.height() > 0)
        height = std::min(height, screenSize.height());
    QRect placement(left, top, width, height);
    log(QStringLiteral("ウインドウ表示位置設定終了"));

    const int windowState = ReadSetting(environment, env::WindowState);
    // moveTopLeft() keeps the size: 800 x 600 at (120, 80) becomes 800 x 600 at (0, 0).
    if (windowState == 2)
        placement.moveTopLeft(QPoint(0, 0));
    else
        v.windowState = windowState;
    v.normalWindowRect = placement;
    log(QStringLiteral("ウインドウ表示位置設定終了"));

    v.platform = CurrentPlatformFacts();
    log(QStringLiteral("ウインドウ表示位置設定終了"));

    // Remaining options.
    ReadSetting(environment, env::WalkThroughPanel);
    m_subsystems.InitWizardMenuFlags();
    m_subsystems.forgetWizardAndPlugInLists();
    v.g_VRMLTextureFormat = ReadSetting(environment, env::VRMLTextureFormat);
    // The engine's present value is the default, so a missing setting leaves its detail level
    // unchanged.
    Qvi_SetLevelOfDetail(ReadSetting(environment, env::LODLevel, Qvi_GetLevelOfDetail()));
    Qvi_SetPartsDrawDepth(ReadSetting(environment, env::LODPartsDepth, Qvi_GetPartsDrawDepth()));

    log(QStringLiteral("各種オプション取得終了"));
    log(QStringLiteral("Mai_InitializeEnvironment 終了"));
    if (m_log)
        m_log->writeSectionLine();
    return v;
}

} // namespace sora

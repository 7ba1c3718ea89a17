/*
 * Offers two ways to act at the end of a run: saving an emergency copy of the open scene, and a
 * quit sequence that runs once per object. The copy is written by the engine, so it has to be made
 * before Mai_ExecuteQuit terminates it.
 */
#include "shut_down.h"

#include "core/asset_locator.h"
#include "core/program_context.h"
#include "core/registry_key.h"
#include "qvi.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace sora {

ShutDown::ShutDown(ProgramContext &context)
    : m_c(context)
{
}

QString ShutDown::recoveryFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("soraberuta/ZELV2004TEMP"));
}

QString ShutDown::saveEmergencyCopy(ProgramContext &context)
{
    const QString folder = recoveryFolder();
    if (!QDir().mkpath(folder))
        return {};
    // The time in the name goes down to the millisecond, so copies made moments apart get separate
    // files.
    const QString path = QDir(folder).filePath(
        QStringLiteral("emergency-%1.qrm").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"))));
    QString comment = context.state.g_CurrentFileComment;
    // Written from scratch, without a preview: nothing of the broken window is needed.
    if (Qvi_SaveFile(0, path, comment, 0, 3) != 0)
        return {};
    // Registered after the save has succeeded, so a failed save leaves the previous entry in
    // place.
    RegistryKey files(QStringLiteral("Files"));
    files.writeString(QStringLiteral("AutoSaveFile0"), path);
    return path;
}

void ShutDown::Mai_ExecuteQuit(bool orderly)
{
    if (m_done)
        return;
    // Set before the work begins, so a call that arrives during the steps below returns at once.
    m_done = true;
    m_c.WriteOperationLog(QStringLiteral("終了処理開始"));
    const QString sound = AssetLocator().find(QStringLiteral("close1.wav"));
    if (m_c.start.g_SoundEnabled && !sound.isEmpty())
        Qvi_PlaySound(sound, 1);
    m_c.tempFolder.remove();
    Qvi_Terminate();
    Qvi_TerminateDraw();
    m_c.releaseServices();
    m_c.WriteOperationLog(QStringLiteral("終了処理終了"));
    // Comes after the engine and the services are closed: a crash in an earlier step leaves the
    // stored flag as it was.
    if (orderly) {
        RegistryKey environment(QStringLiteral("Environment"));
        environment.writeInt(QStringLiteral("SystemAbend"), 0);
    }
    Qvi_ReleaseSynchroObject();
}

} // namespace sora

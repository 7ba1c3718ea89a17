/*
 * Starts the program, then turns a local event loop under a modal progress window until the
 * process ends or fails to start. Signals only set flags, kill the process or leave the loop; the
 * result is worked out afterwards from the flags and the process state.
 */
#include "output/plugin_run.h"

#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>

namespace sora {

PluginRunEnd RunPlugin(const QString &program, const QStringList &arguments, QWidget *parent)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);

    QProgressDialog wait(QStringLiteral("プラグインを実行しています..."), QStringLiteral("中止"), 0, 0, parent);
    wait.setObjectName(QStringLiteral("PluginRunWait"));
    wait.setWindowTitle(QStringLiteral("プラグイン"));
    wait.setWindowModality(Qt::ApplicationModal);
    wait.setMinimumDuration(0);
    wait.setAutoClose(false);
    wait.setAutoReset(false);

    QEventLoop loop;
    bool startFailed = false, cancelled = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            // This can be reported from within start(), before the loop runs, when quit() has no
            // effect; the flag then keeps the loop from being entered.
            startFailed = true;
            loop.quit();
        }
    });
    QObject::connect(&wait, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        // The loop is not left here: the killed process still reports finished, and that ends it.
        process.kill();
    });
    process.start();
    if (!startFailed && process.state() != QProcess::NotRunning) {
        wait.show();
        loop.exec();
    }
    wait.hide();
    if (startFailed || process.error() == QProcess::FailedToStart)
        return PluginRunEnd::NotStarted;
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    // Tested before the exit status, because a killed process counts as a crash exit too.
    if (cancelled)
        return PluginRunEnd::Cancelled;
    if (process.exitStatus() == QProcess::CrashExit)
        return PluginRunEnd::Crashed;
    return process.exitCode() == 0 ? PluginRunEnd::Finished : PluginRunEnd::Failed;
}

} // namespace sora

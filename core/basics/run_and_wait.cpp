/*
 * Runs another program and waits for its end in a local event loop, so timers and repaints go on
 * meanwhile; also tests whether a file opens for reading.
 */
#include "core/basics/run_and_wait.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace sora {

bool RunAndWait(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty() && QFileInfo(workingFolder).isDir())
        process.setWorkingDirectory(workingFolder);
    // The other program's output is not read: it goes where ours goes.
    process.setProcessChannelMode(QProcess::ForwardedChannels);

    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    process.start();
    // start() may report the failure before the loop runs, when quit() has no effect, so the flag
    // decides here.
    if (failedToStart)
        return false;
    // A process that has already ended would never quit the loop. User input stays queued while it
    // runs.
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A crash or a nonzero exit code still gives true.
    return !failedToStart;
}

bool CanOpenFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return false;
    file.close();
    return true;
}

} // namespace sora

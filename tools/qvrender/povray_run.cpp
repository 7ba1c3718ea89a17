/*
 * Finds the renderer, builds its command line and runs it as a child process. While it runs, a
 * nested event loop keeps the windows alive; the process's end and the dialog's rejection each set
 * a flag. The outcome is then decided in a fixed order: stopped by the user, abnormal end,
 * non-zero exit code, success.
 */
#include "povray_run.h"

#include <QDialog>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>

namespace qvrender {

QString findPovray(const QString &searchPath)
{
    const QString name = QStringLiteral("povray");
    if (searchPath.isEmpty())
        return QStandardPaths::findExecutable(name);
    return QStandardPaths::findExecutable(name, searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts));
}

QStringList povrayArguments(const QString &scene, const QString &image, int width, int height)
{
    return {QStringLiteral("+I") + scene,
            QStringLiteral("+O") + image,
            QStringLiteral("+W%1").arg(width),
            QStringLiteral("+H%1").arg(height),
            QStringLiteral("+FN"),
            QStringLiteral("+A0.3"),
            QStringLiteral("-D"),
            QStringLiteral("-V")};
}

// Blank lines are dropped before counting, so "a", "b", "", "c" with a count of 2 gives "b" and
// "c".
QString lastLines(const QString &text, int count)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    return lines.join(QLatin1Char('\n'));
}

PovrayOutcome runPovray(const QString &program, const QStringList &arguments, const QString &workFolder,
                        QDialog *progress)
{
    using Status = PovrayOutcome::Status;
    QProcess process;
    process.setWorkingDirectory(workFolder);
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());

    QEventLoop loop;
    bool ended = false;
    bool stopped = false;
    // Connected before the start, so that even a very short run cannot end unnoticed.
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QMetaObject::Connection stop;
    if (progress)
        stop = QObject::connect(progress, &QDialog::rejected, &process, [&] {
            stopped = true;
            process.kill();
        });
    process.start();
    // A process that never started emits no finished signal, so entering the loop after this
    // failure would wait for ever.
    if (!process.waitForStarted(-1)) {
        QObject::disconnect(stop);
        return {Status::NotStarted, process.errorString()};
    }
    if (progress)
        progress->show();
    // The process may already have ended while the start was awaited. Its quit() would then have
    // come before exec() and had no effect, hence the flag.
    if (!ended)
        loop.exec();
    QObject::disconnect(stop);
    if (progress)
        progress->hide();
    // Tested before the exit status, because a killed process counts as an abnormal end and would
    // be reported as a failure.
    if (stopped)
        return {Status::Stopped, {}};
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    // The closing line is added before the cut, so it is among the 12 kept, after at most 11 lines
    // of povray's own.
    if (process.exitStatus() != QProcess::NormalExit)
        return {Status::Failed, lastLines(errors + QStringLiteral("\npovray ended abnormally."), 12)};
    if (process.exitCode() != 0)
        return {Status::Failed,
                lastLines(errors + QStringLiteral("\npovray exit code %1.").arg(process.exitCode()), 12)};
    return {Status::Finished, {}};
}

} // namespace qvrender

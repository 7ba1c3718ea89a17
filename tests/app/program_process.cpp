/*
 * Wraps a QProcess that is set up from a sandbox on construction, started once asked, and then
 * watched by polling. The waits run without an event loop, so calls to waitForFinished() are what
 * let the process object notice output and the program's end.
 */
#include "program_process.h"

#include <QDeadlineTimer>
#include <QThread>

namespace sora::test {

namespace {

constexpr int kPollMs = 25;

} // namespace

ProgramProcess::ProgramProcess(const ProgramSandbox &sandbox)
{
    m_process.setProgram(QStringLiteral(SORABERUTA_BIN));
    m_process.setProcessEnvironment(sandbox.environment());
    m_process.setWorkingDirectory(sandbox.workFolder());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ProgramProcess::~ProgramProcess()
{
    if (m_process.state() != QProcess::NotRunning)
        kill();
}

bool ProgramProcess::start(const QStringList &arguments)
{
    m_process.setArguments(arguments);
    m_process.start();
    return m_process.waitForStarted(kStartLimitMs);
}

bool ProgramProcess::waitUntil(const std::function<bool()> &condition, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    for (;;) {
        if (condition())
            return true;
        // The program may have met the condition between the check above and its end, so the
        // condition gets one last look.
        if (!isRunning())
            return condition();
        if (deadline.hasExpired())
            return false;
        // Sleeps until the next poll, and notices at once when the program ends.
        m_process.waitForFinished(kPollMs);
    }
}

bool ProgramProcess::waitForExit(int limitMs)
{
    // waitForFinished() returns false for a process that has already ended, so that case is
    // answered first.
    if (m_process.state() == QProcess::NotRunning)
        return true;
    return m_process.waitForFinished(limitMs);
}

bool ProgramProcess::isRunning()
{
    if (m_process.state() == QProcess::NotRunning)
        return false;
    // A zero wait handles pending process events; without it state() could still report a program
    // that has gone.
    m_process.waitForFinished(0);
    return m_process.state() != QProcess::NotRunning;
}

void ProgramProcess::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(kStartLimitMs);
}

QString ProgramProcess::threadStacks()
{
    if (!isRunning())
        return {};
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start(QStringLiteral("gdb"), {QStringLiteral("-p"), QString::number(m_process.processId()),
                                      QStringLiteral("-batch"), QStringLiteral("-ex"),
                                      QStringLiteral("thread apply all bt")});
    if (!gdb.waitForStarted(kStartLimitMs))
        return QStringLiteral("(no gdb to show the threads' stacks)");
    if (!gdb.waitForFinished(kStartLimitMs))
        gdb.kill();
    return QString::fromLocal8Bit(gdb.readAll());
}

QString ProgramProcess::output()
{
    // readAll() empties the process buffer, so the bytes are gathered here. Decoding them all
    // again each time keeps a UTF-8 character whole when two reads split it.
    m_output += m_process.readAll();
    return QString::fromUtf8(m_output);
}

} // namespace sora::test

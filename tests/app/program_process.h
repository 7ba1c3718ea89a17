#pragma once
// The real program, started as a process of its own in a sandbox. Waiting is
// always for a condition, with a generous limit: under Mesa's software
// renderer a start takes a few seconds.

#include "program_sandbox.h"

#include <QProcess>
#include <QStringList>

#include <functional>

namespace sora::test {

class ProgramProcess {
public:
    /// Limit for anything a start has to reach.
    static constexpr int kStartLimitMs = 30000;

    /// A process that will run with the sandbox's environment, in its work
    /// folder. The sandbox must outlive it.
    explicit ProgramProcess(const ProgramSandbox &sandbox);
    /// Kills the program if it still runs.
    ~ProgramProcess();

    ProgramProcess(const ProgramProcess &) = delete;
    ProgramProcess &operator=(const ProgramProcess &) = delete;

    /// Starts the program with the arguments (not the program name); false
    /// when it could not be started at all.
    bool start(const QStringList &arguments = {});

    /// Polls `condition` until it holds (true), the limit passes or the
    /// program ends without it holding (false).
    bool waitUntil(const std::function<bool()> &condition, int limitMs = kStartLimitMs);

    /// True when the program ends within the limit.
    bool waitForExit(int limitMs = kStartLimitMs);

    /// True while the program runs.
    bool isRunning();

    /// Ends the program with SIGKILL, as a crash or a power cut would, and
    /// waits until it is gone.
    void kill();

    /// Exit code and status once the program has ended.
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }

    qint64 processId() const { return m_process.processId(); }

    /// Everything the program wrote to stdout and stderr so far (for failure
    /// messages).
    QString output();

    /// The stacks of all the program's threads while it runs (through gdb,
    /// where it is there), for the message of a program that does not end.
    QString threadStacks();

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace sora::test

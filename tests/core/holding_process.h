#pragma once
// Another process holding a file as a save in progress holds its temporary
// (an exclusive flock), until it is killed as a save killed half-way is.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sora::test {

class HoldingProcess {
public:
    /// Starts the process and returns once it holds `path` (which must exist).
    explicit HoldingProcess(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only calls that are safe after a fork: hold, tell, wait to be killed.
            const int fd = ::open(name.constData(), O_RDWR);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            [[maybe_unused]] const auto told = ::write(ready[1], &held, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char held = 'n';
        if (m_pid > 0 && ::read(ready[0], &held, 1) == 1)
            m_holding = held == 'y';
        ::close(ready[0]);
        EXPECT_TRUE(m_holding) << "the other process could not hold " << path.toStdString();
    }
    ~HoldingProcess() { kill(); }
    HoldingProcess(const HoldingProcess &) = delete;
    HoldingProcess &operator=(const HoldingProcess &) = delete;

    /// Kills the process (its hold ends with it) and waits until it has ended.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_holding = false;
};

} // namespace sora::test

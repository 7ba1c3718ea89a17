/*
 * Carries SIGTERM from a signal handler into the Qt event loop. The handler only writes a byte to
 * a socket pair; the notifier on the other end wakes the loop, and received() is emitted from
 * ordinary code. The pair is shared by the process, so a second watcher stays inactive while one
 * exists.
 */
#include "core/lifecycle/termination_signal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sora {

namespace {

/// [0] written by the handler, [1] read by the notifier; -1 without a watcher.
int g_signalPipe[2] = {-1, -1};
struct sigaction g_previousAction {};

extern "C" void onTerminationSignal(int)
{
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds an unread signal: losing this byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignal::TerminationSignal(QObject *parent)
    : QObject(parent)
{
    if (g_signalPipe[0] >= 0)
        return;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0)
        return;
    // Filled before the handler is installed, so it finds a valid descriptor.
    g_signalPipe[0] = fds[0];
    g_signalPipe[1] = fds[1];
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, &g_previousAction) != 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        g_signalPipe[0] = g_signalPipe[1] = -1;
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(fds[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignal::readSignals);
}

TerminationSignal::~TerminationSignal()
{
    if (!m_notifier)
        return;
    // The notifier goes before its socket is closed.
    m_notifier.reset();
    ::sigaction(SIGTERM, &g_previousAction, nullptr);
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

void TerminationSignal::readSignals()
{
    char bytes[64];
    bool any = false;
    // Drains the socket, so several waiting signals give one received().
    while (::read(g_signalPipe[1], bytes, sizeof bytes) > 0)
        any = true;
    if (any)
        emit received();
}

} // namespace sora

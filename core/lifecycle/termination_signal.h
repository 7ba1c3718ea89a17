#pragma once
// SIGTERM (a desktop logging out, the system shutting down, `kill`) as an
// event of the main thread. The signal handler only writes one byte to a
// socket pair (the one thing that is safe inside a handler); a socket
// notifier on the other end emits received() from the event loop, where the
// program can save and quit in order. Without a watcher the signal ends the
// process at once, as it did before.

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace sora {

class TerminationSignal : public QObject {
    Q_OBJECT
public:
    /// Installs the handler. Only one watcher exists at a time: a second
    /// one installs nothing (isWatching() false).
    explicit TerminationSignal(QObject *parent = nullptr);
    /// Gives SIGTERM its default action back.
    ~TerminationSignal() override;

    bool isWatching() const { return m_notifier != nullptr; }

signals:
    /// SIGTERM arrived (once per burst of signals; the event loop runs it).
    void received();

private:
    void readSignals();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace sora

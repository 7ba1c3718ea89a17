#pragma once
// Hands a document from a second start of the program to the instance that
// runs: the running instance listens on a per-user local socket; a start
// that finds the single-instance lock held sends its document path there and
// ends. One path (possibly empty: "come to the front") per connection; the
// running instance acknowledges it before it acts on it, so the sender never
// waits for a message box. The channel is a local socket of Qt Network, in
// the network and sound module (core/services/network_sound_module.h).

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace sora {

class HandoverListener;

class InstanceHandoverServer : public QObject {
    Q_OBJECT
public:
    /// Receives each path handed over, from the event loop, after the sender
    /// was answered.
    using Receiver = std::function<void(const QString &path)>;

    /// The channel of this user: "soraberuta.handover" in the user's runtime
    /// folder (the temp folder, with the user id in the name, when there is none).
    static QString defaultName();

    explicit InstanceHandoverServer(Receiver receiver, QObject *parent = nullptr);
    ~InstanceHandoverServer() override;

    /// Starts listening on `name`. Only the instance that holds the lock may
    /// listen: a channel left by an instance that died is removed first.
    /// False when it cannot listen (or the module cannot be loaded).
    bool listen(const QString &name = defaultName());
    /// Stops listening and removes the channel.
    void close();
    bool isListening() const;
    QString errorString() const;

private:
    Receiver m_receiver;
    std::unique_ptr<HandoverListener> m_listener; ///< made by the first listen()
    QString m_error;                              ///< why the module is missing
};

/// The sender's side: hands `path` (made absolute against the current
/// folder; empty for none) to the instance listening on `name`. True when
/// that instance acknowledged it within `timeoutMs`; a channel that is not
/// open yet (the instance is still starting) is asked again until then.
bool HandOverToRunningInstance(const QString &path, const QString &name = InstanceHandoverServer::defaultName(),
                               int timeoutMs = 5000);

} // namespace sora

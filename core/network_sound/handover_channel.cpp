// The channel between instances over Qt Network's local sockets: the
// sender writes one path as a QDataStream string, the listener answers one
// byte before it hands the path on.

#include "core/network_sound/network_sound_parts.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace sora::network_sound {

namespace {

/// The acknowledgement the running instance sends back.
constexpr char kAck = 'A';
/// A path longer than this is no path: the connection is dropped.
constexpr qint64 kMaxMessageBytes = 64 * 1024;

QDataStream::Version streamVersion() { return QDataStream::Qt_6_0; }

class LocalHandoverListener final : public HandoverListener {
public:
    explicit LocalHandoverListener(Receiver receiver) : m_receiver(std::move(receiver))
    {
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] { onNewConnection(); });
    }
    ~LocalHandoverListener() override { close(); }

    bool listen(const QString &name) override
    {
        close();
        QLocalServer::removeServer(name);
        return m_server.listen(name);
    }

    void close() override
    {
        if (!m_server.isListening())
            return;
        const QString name = m_server.fullServerName();
        m_server.close();
        QLocalServer::removeServer(name);
    }

    bool isListening() const override { return m_server.isListening(); }
    QString errorString() const override { return m_server.errorString(); }

private:
    void onNewConnection()
    {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, &m_server, [this, socket] { onReadyRead(socket); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (socket->bytesAvailable() > 0)
                onReadyRead(socket);
        }
    }

    void onReadyRead(QLocalSocket *socket)
    {
        if (socket->bytesAvailable() > kMaxMessageBytes) {
            socket->abort();
            return;
        }
        QDataStream in(socket);
        in.setVersion(streamVersion());
        in.startTransaction();
        QString path;
        in >> path;
        if (!in.commitTransaction())
            return; // the rest is still on its way
        socket->write(&kAck, 1);
        socket->flush();
        socket->disconnectFromServer();
        // Acted on from the event loop: what it shows must not hold the
        // sender. The server is the context: a listener gone takes it along.
        QTimer::singleShot(0, &m_server, [receiver = m_receiver, path] {
            if (receiver)
                receiver(path);
        });
    }

    Receiver m_receiver;
    QLocalServer m_server;
};

} // namespace

std::unique_ptr<HandoverListener> makeHandoverListener(HandoverListener::Receiver receiver)
{
    return std::make_unique<LocalHandoverListener>(std::move(receiver));
}

bool handOver(const QString &path, const QString &name, int timeoutMs)
{
    // The running instance opens its channel a little after it took the
    // lock: until then (no channel, or one that refuses) the sender asks again.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        const bool notYet = socket.error() == QLocalSocket::ServerNotFoundError
                            || socket.error() == QLocalSocket::ConnectionRefusedError;
        if (!notYet || deadline.hasExpired())
            return false;
        QThread::msleep(std::min<qint64>(50, deadline.remainingTime()));
    }
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out.setVersion(streamVersion());
        out << path;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kAck;
}

} // namespace sora::network_sound

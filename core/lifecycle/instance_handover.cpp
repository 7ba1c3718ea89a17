#include "core/lifecycle/instance_handover.h"

#include "core/basics/path_helpers.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

namespace sora {

namespace {

/// The acknowledgement the running instance sends back.
constexpr char kAck = 'A';
/// A path longer than this is no path: the connection is dropped.
constexpr qint64 kMaxMessageBytes = 64 * 1024;

QDataStream::Version streamVersion() { return QDataStream::Qt_6_0; }

} // namespace

QString InstanceHandoverServer::defaultName()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(QStringLiteral("soraberuta.handover"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("soraberuta-%1.handover").arg(::getuid()));
}

InstanceHandoverServer::InstanceHandoverServer(Receiver receiver, QObject *parent)
    : QObject(parent)
    , m_receiver(std::move(receiver))
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceHandoverServer::onNewConnection);
}

InstanceHandoverServer::~InstanceHandoverServer() { close(); }

bool InstanceHandoverServer::listen(const QString &name)
{
    close();
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void InstanceHandoverServer::close()
{
    if (!m_server->isListening())
        return;
    const QString name = m_server->fullServerName();
    m_server->close();
    QLocalServer::removeServer(name);
}

bool InstanceHandoverServer::isListening() const { return m_server->isListening(); }

QString InstanceHandoverServer::errorString() const { return m_server->errorString(); }

void InstanceHandoverServer::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void InstanceHandoverServer::onReadyRead(QLocalSocket *socket)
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
    // Acted on from the event loop: what it shows must not hold the sender.
    QPointer<InstanceHandoverServer> self(this);
    QTimer::singleShot(0, this, [self, path] {
        if (self && self->m_receiver)
            self->m_receiver(path);
    });
}

bool HandOverToRunningInstance(const QString &path, const QString &name, int timeoutMs)
{
    QString absolute = NormalizeSeparators(path.trimmed());
    if (!absolute.isEmpty())
        absolute = QFileInfo(absolute).absoluteFilePath();
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out.setVersion(streamVersion());
        out << absolute;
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

} // namespace sora

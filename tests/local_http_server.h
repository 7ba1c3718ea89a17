/*
 * Accepts connections on the loopback address, collects each request up to the blank line that
 * ends its header, looks its path up in the routes and writes one prepared answer before closing.
 * listen() has to succeed before url() is used, because the address contains the port chosen then.
 * Routes are looked up when a request arrives, so they can be added after listening has begun. It
 * all runs on signals, so the thread needs a running event loop.
 */
#pragma once
// A minimal HTTP server on 127.0.0.1 for the download tests: each path
// answers with a known size, in chunks without one, with a connection that
// drops half-way, or with a status such as 404. One request per connection.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace soratest {

class LocalHttpServer : public QObject {
public:
    // The two Dropped kinds send the same header as their complete partners and then stop early,
    // so a client can notice only from the body.
    enum class Kind { Sized, Chunked, DroppedSized, DroppedChunked, NotFound };

    LocalHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    // No port is given, so the system picks a free one and parallel test runs do not collide.
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString url(const QString &path) const
    {
        // The path is put in last, so a "%20" in it is not taken for a place marker.
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path);
    }
    /// What `path` (without the leading "/", still percent-encoded) answers.
    void route(const QString &path, Kind kind, const QByteArray &body = {}) { m_routes.insert(path, {kind, body}); }
    int requests() const { return m_requests; }

private:
    struct Route {
        Kind kind;
        QByteArray body;
    };

    // For 1500 bytes the pieces are 700, 700 and 100, with the sizes written in hex as 2bc, 2bc
    // and 64, 1520 bytes in all. An incomplete answer keeps the first 760, which ends inside the
    // second piece and lacks the closing zero chunk.
    static QByteArray chunked(const QByteArray &body, bool complete)
    {
        QByteArray out;
        for (qsizetype at = 0; at < body.size(); at += 700) {
            const QByteArray piece = body.mid(at, 700);
            out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        return complete ? out + "0\r\n\r\n" : out.left(out.size() / 2);
    }

    void serve(QTcpSocket *socket)
    {
        // Shared with the lambda, so the buffer lives as long as the connection and a header that
        // arrives in several reads is joined.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n"))
                return;
            ++m_requests;
            // "GET /a.bin HTTP/1.1" gives the path "a.bin"; a line without a second word gives an
            // empty path.
            const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
            const QString path = line.size() > 1 ? QString::fromLatin1(line[1].mid(1)) : QString();
            const Route r = m_routes.value(path, {Kind::NotFound, {}});
            QByteArray out;
            switch (r.kind) {
            case Kind::Sized:
            case Kind::DroppedSized:
                out = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                    + QByteArray::number(r.body.size()) + "\r\nConnection: close\r\n\r\n";
                out += r.kind == Kind::Sized ? r.body : r.body.left(r.body.size() / 2);
                break;
            case Kind::Chunked:
            case Kind::DroppedChunked:
                out = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n"
                      "Connection: close\r\n\r\n"
                    + chunked(r.body, r.kind == Kind::Chunked);
                break;
            case Kind::NotFound:
                out = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";
                break;
            }
            socket->write(out);
            // Qt closes only after the pending bytes are written, so the answer is not cut short
            // by this.
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    int m_requests = 0;
};

} // namespace soratest

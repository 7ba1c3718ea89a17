// One GET through Qt Network's access manager, one manager a fetch.

#include "core/network_sound/network_sound_parts.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace sora::network_sound {

namespace {

class AccessManagerFetch final : public NetworkFetch {
public:
    AccessManagerFetch(const QUrl &url, Events events) : m_events(std::move(events))
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        m_reply = m_network.get(request);
        // What the receiver has not read yet stays small: a large body is
        // never held in memory, whatever it is written to.
        m_reply->setReadBufferSize(qint64(1) << 20);
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &m_network,
                         [this] { call(m_events.metaDataChanged); });
        QObject::connect(m_reply, &QNetworkReply::readyRead, &m_network, [this] { call(m_events.readyRead); });
        QObject::connect(m_reply, &QNetworkReply::finished, &m_network, [this] { call(m_events.finished); });
    }
    ~AccessManagerFetch() override { abort(); }

    void abort() override
    {
        if (!m_reply)
            return;
        // Possibly inside one of the reply's own signals: it goes from the
        // event loop (or with the manager, whichever comes first).
        m_reply->disconnect(&m_network);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }

    qint64 contentLength() const override
    {
        const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        return length.isValid() ? length.toLongLong() : -1;
    }
    int httpStatus() const override
    {
        return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    }
    QString reasonPhrase() const override
    {
        return m_reply ? m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString() : QString();
    }
    bool failed() const override { return m_reply && m_reply->error() != QNetworkReply::NoError; }
    QString errorString() const override { return m_reply ? m_reply->errorString() : QString(); }
    qint64 bytesAvailable() const override { return m_reply ? m_reply->bytesAvailable() : 0; }
    QByteArray read(qint64 maxSize) override { return m_reply ? m_reply->read(maxSize) : QByteArray(); }

private:
    /// The event is copied first: the receiver may end this fetch inside it.
    static void call(const std::function<void()> &event)
    {
        if (const std::function<void()> copy = event)
            copy();
    }

    Events m_events;
    QNetworkAccessManager m_network;
    QNetworkReply *m_reply = nullptr;
};

} // namespace

std::unique_ptr<NetworkFetch> fetch(const QUrl &url, NetworkFetch::Events events)
{
    return std::make_unique<AccessManagerFetch>(url, std::move(events));
}

} // namespace sora::network_sound

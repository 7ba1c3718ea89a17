#include "palette/download_transfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace sora {

DownloadTransfer::DownloadTransfer(QObject *parent)
    : QObject(parent), m_network(std::make_unique<QNetworkAccessManager>()), m_silence(new QTimer(this))
{
    m_silence->setSingleShot(true);
    connect(m_silence, &QTimer::timeout, this, [this] { failWith(QStringLiteral("応答がないため中止しました。")); });
}

DownloadTransfer::~DownloadTransfer()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void DownloadTransfer::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void DownloadTransfer::start(const QUrl &url, const QString &target)
{
    if (m_state != State::Idle)
        return;
    setState(State::Preparing);
    m_file = std::make_unique<QSaveFile>(target);
    if (!m_file->open(QIODevice::WriteOnly)) {
        failWith(m_file->errorString());
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        m_total = length.isValid() ? length.toLongLong() : -1;
        if (m_state == State::Preparing)
            setState(State::Running);
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadTransfer::readChunks);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadTransfer::finish);
    m_silence->start(m_timeout);
}

void DownloadTransfer::readChunks()
{
    if (finished() || !m_reply)
        return;
    // Every sign of life gives the fetch its time again.
    m_silence->start(m_timeout);
    if (m_state == State::Preparing)
        setState(State::Running);
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400)
        return; // an error page is not the item; finish() reports the status
    while (m_reply->bytesAvailable() > 0) {
        const QByteArray chunk = m_reply->read(64 * 1024);
        if (m_file->write(chunk) != chunk.size()) {
            failWith(m_file->errorString());
            return;
        }
        m_received += chunk.size();
    }
    emit progressed(m_received, m_total);
}

void DownloadTransfer::finish()
{
    if (finished() || !m_reply)
        return;
    m_silence->stop();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        const QString text = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        failWith(QStringLiteral("ErrorCode: %1 : %2").arg(status).arg(text));
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        failWith(m_reply->errorString());
        return;
    }
    readChunks();
    if (finished())
        return;
    if (m_total >= 0 && m_received != m_total) {
        failWith(QStringLiteral("%1 / %2 Byte しか届きませんでした。").arg(m_received).arg(m_total));
        return;
    }
    if (!m_file->commit()) {
        failWith(m_file->errorString());
        return;
    }
    m_file.reset();
    m_reply->deleteLater();
    m_reply = nullptr;
    setState(State::Completed);
}

void DownloadTransfer::failWith(const QString &reason)
{
    if (finished())
        return;
    m_silence->stop();
    m_failure = reason;
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    setState(State::Failed);
}

void DownloadTransfer::cancel()
{
    if (finished() || m_state == State::Idle)
        return;
    m_silence->stop();
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    setState(State::Cancelled);
}

} // namespace sora

#include "palette/download_transfer.h"

#include "core/basics/file_error_text.h"
#include "core/services/network_sound_module.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include <cerrno>

namespace sora {

DownloadTransfer::DownloadTransfer(QObject *parent)
    : QObject(parent), m_silence(new QTimer(this))
{
    m_silence->setSingleShot(true);
    connect(m_silence, &QTimer::timeout, this, [this] { failWith(QStringLiteral("応答がないため中止しました。")); });
}

DownloadTransfer::~DownloadTransfer() = default;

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
        failWith(FileErrorText(FileAction::Write, QFileInfo(m_file->fileName()).fileName(), errno));
        return;
    }
    QString missing;
    NetworkSoundServices *module = networkSoundServices(&missing);
    if (!module) {
        failWith(missing);
        return;
    }
    NetworkFetch::Events events;
    events.metaDataChanged = [this] {
        m_total = m_fetch->contentLength();
        if (m_state == State::Preparing)
            setState(State::Running);
    };
    events.readyRead = [this] { readChunks(); };
    events.finished = [this] { finish(); };
    m_fetch = module->fetch(url, std::move(events));
    m_silence->start(m_timeout);
}

void DownloadTransfer::readChunks()
{
    if (finished() || !m_fetch)
        return;
    // Every sign of life gives the fetch its time again.
    m_silence->start(m_timeout);
    if (m_state == State::Preparing)
        setState(State::Running);
    if (m_fetch->httpStatus() >= 400)
        return; // an error page is not the item; finish() reports the status
    while (m_fetch->bytesAvailable() > 0) {
        const QByteArray chunk = m_fetch->read(64 * 1024);
        if (m_file->write(chunk) != chunk.size()) {
            failWith(FileErrorText(FileAction::Write, QFileInfo(m_file->fileName()).fileName(), errno));
            return;
        }
        m_received += chunk.size();
    }
    emit progressed(m_received, m_total);
}

void DownloadTransfer::finish()
{
    if (finished() || !m_fetch)
        return;
    m_silence->stop();
    const int status = m_fetch->httpStatus();
    if (status >= 400) {
        failWith(QStringLiteral("ErrorCode: %1 : %2").arg(status).arg(m_fetch->reasonPhrase()));
        return;
    }
    if (m_fetch->failed()) {
        failWith(m_fetch->errorString());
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
        failWith(FileErrorText(FileAction::Write, QFileInfo(m_file->fileName()).fileName(), errno));
        return;
    }
    m_file.reset();
    m_fetch->abort();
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
    if (m_fetch)
        m_fetch->abort();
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
    if (m_fetch)
        m_fetch->abort();
    setState(State::Cancelled);
}

} // namespace sora

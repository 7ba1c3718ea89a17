#pragma once
// One fetch of a library item: the address (http, https, file) is read into
// a file through QNetworkAccessManager (in the network and sound module,
// core/services/network_sound_module.h) and QSaveFile, so the file appears
// only when every byte has arrived. The states follow what the progress
// window shows:
//
//   Idle -> Preparing -> Running -> Completed
//                     \-> Failed (an error, an HTTP status of 400 or more,
//                         fewer bytes than the server announced, a write
//                         that fails, or no sign of life for the time-out)
//                     \-> Cancelled (cancel())
//
// A size the server does not announce (chunked transfer) is accepted: the
// fetch then ends when the server says the body is complete.

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QSaveFile;
class QTimer;

namespace sora {

class NetworkFetch;

class DownloadTransfer : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Preparing, Running, Completed, Failed, Cancelled };

    explicit DownloadTransfer(QObject *parent = nullptr);
    ~DownloadTransfer() override;

    /// Starts fetching `url` into the file `target` (replaced only on
    /// completion). Only from Idle; a finished transfer is not restarted.
    void start(const QUrl &url, const QString &target);
    /// Stops a running fetch: Cancelled, nothing written.
    void cancel();

    State state() const { return m_state; }
    bool finished() const { return m_state == State::Completed || m_state == State::Failed || m_state == State::Cancelled; }
    /// Failed: why, for the user ("ErrorCode: 404 : Not Found", the network's
    /// or the disk's error text).
    const QString &failure() const { return m_failure; }
    qint64 received() const { return m_received; }
    /// The size the server announced; -1 when it announced none.
    qint64 total() const { return m_total; }

    /// How long the fetch may go without a sign of life, in milliseconds.
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }

signals:
    void stateChanged(sora::DownloadTransfer::State state);
    void progressed(qint64 received, qint64 total);

private:
    void setState(State state);
    void readChunks();
    void finish();
    void failWith(const QString &reason);

    State m_state = State::Idle;
    QString m_failure;
    qint64 m_received = 0;
    qint64 m_total = -1;
    int m_timeout = 60000;
    std::unique_ptr<QSaveFile> m_file;
    /// The fetch, kept to the end: it may be ended inside its own events.
    std::unique_ptr<NetworkFetch> m_fetch;
    QTimer *m_silence = nullptr;
};

} // namespace sora

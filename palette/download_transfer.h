#pragma once
// One fetch of a library item: the address (http, https, file) is read
// through QNetworkAccessManager (in the network and sound module,
// core/services/network_sound_module.h) chunk by chunk into a file in the
// folder it is meant for, never whole in memory. The file has no name until
// the caller keeps it (keepAs): on Linux it is made with O_TMPFILE, so a
// failure, a cancel or a kill of the program leaves nothing in the folder;
// a file system that cannot do that gets a hidden file, removed on failure
// and cancel. The states follow what the progress window shows:
//
//   Idle -> Preparing -> Running -> Completed
//                     \-> Failed (an error, an HTTP status of 400 or more,
//                         fewer bytes than the server announced, more than
//                         the size limit, a write that fails, or no sign of
//                         life for the time-out)
//                     \-> Cancelled (cancel())
//
// A size the server does not announce (chunked transfer) is accepted: the
// fetch then ends when the server says the body is complete, or fails at
// the size limit. An announced size beyond the limit fails at once.

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QTimer;

namespace sora {

class NetworkFetch;
class FetchedFile;

class DownloadTransfer : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Preparing, Running, Completed, Failed, Cancelled };

    explicit DownloadTransfer(QObject *parent = nullptr);
    ~DownloadTransfer() override;

    /// Starts fetching `url` into a file without a name in `folder`. Only
    /// from Idle; a finished transfer is not restarted.
    void start(const QUrl &url, const QString &folder);
    /// Stops a running fetch: Cancelled, nothing written.
    void cancel();

    /// Completed: gives the fetched file the name `path` (in the folder
    /// given to start()); refused when something has that name. Until then,
    /// and when the transfer goes without it, the folder shows nothing.
    bool keepAs(const QString &path, QString *reason);
    /// Completed and not yet kept: a path the fetched bytes can be read at.
    QString readablePath() const;

    /// The most bytes one item may have (default: defaultLimit()).
    void setLimit(qint64 bytes) { m_limit = bytes; }
    /// More than any library item (a picture, a part, a colour set, an
    /// archive of them) can need.
    static qint64 defaultLimit() { return qint64(256) * 1024 * 1024; }
    /// The failure of an item beyond `limit` bytes.
    static QString tooLargeText(qint64 limit);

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
    qint64 m_limit = defaultLimit();
    QString m_folder;
    std::unique_ptr<FetchedFile> m_file;
    /// The fetch, kept to the end: it may be ended inside its own events.
    std::unique_ptr<NetworkFetch> m_fetch;
    QTimer *m_silence = nullptr;
};

} // namespace sora

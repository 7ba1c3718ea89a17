/*
 * Streams one network item into a file that gets its real name in the folder only when the caller
 * asks for it. start() opens that file before the fetch; the fetch's events then lead to
 * readChunks() for data and finish() for the end. A transfer ends once, in finish(), failWith() or
 * cancel(), since finished() turns later endings away. Only a Completed transfer can be kept.
 */
#include "palette/download_transfer.h"

#include "core/basics/file_error_text.h"
#include "core/services/network_sound_module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sora {

/// The body of one fetch in its folder: without a name (O_TMPFILE) until
/// kept, else under a hidden name that goes with the object unless kept.
class FetchedFile {
public:
    ~FetchedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool open(const QString &folder, QString *reason)
    {
        m_fd = ::open(QFile::encodeName(QDir(folder).absolutePath()).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
        if (m_fd >= 0)
            return true;
        const int unnamedError = errno;
        // These errors mean that unnamed files are not available here (a kernel that does not know
        // O_TMPFILE answers EISDIR), so a hidden file is tried. Others, such as a full disk or a
        // missing permission, are reported at once.
        if (unnamedError != EOPNOTSUPP && unnamedError != EISDIR && unnamedError != EINVAL) {
            *reason = FileErrorText(FileAction::Write, folder, unnamedError);
            return false;
        }
        // A file system without unnamed files: a hidden one, that lists nowhere.
        m_hidden = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral(".~download-XXXXXX")));
        if (!m_hidden->open()) {
            *reason = FileErrorText(FileAction::Write, folder, errno);
            return false;
        }
        // A descriptor of its own, because the destructor closes m_fd and QTemporaryFile closes
        // its handle itself.
        m_fd = ::dup(m_hidden->handle());
        return m_fd >= 0;
    }

    bool write(const QByteArray &bytes)
    {
        qsizetype done = 0;
        // One call may take only part of the bytes: if 40000 of 65536 are taken, the next round
        // offers the remaining 25536.
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.constData() + done, std::size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

    QString readablePath() const
    {
        return m_hidden ? m_hidden->fileName() : QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    }

    /// Names the file `path`; never over another file.
    bool keepAs(const QString &path, QString *reason)
    {
        const QByteArray to = QFile::encodeName(path);
        const QByteArray from = QFile::encodeName(readablePath());
        // The data reaches the disk before the name appears, so a crash cannot leave a named but
        // incomplete file. linkat fails with EEXIST when the name is taken, which makes the check
        // and the naming one step. AT_SYMLINK_FOLLOW is needed because the /proc path is a link to
        // the open file.
        if (::fsync(m_fd) != 0 || ::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) != 0) {
            *reason = FileErrorText(FileAction::Write, QFileInfo(path).fileName(), errno);
            return false;
        }
        return true; // a hidden file goes with the object; the new name stays
    }

private:
    int m_fd = -1;
    std::unique_ptr<QTemporaryFile> m_hidden;
};

QString DownloadTransfer::tooLargeText(qint64 limit)
{
    // Whole megabytes, rounded down: 1572864 gives "1 MB", 1000 gives "1000 Byte".
    const QString amount = limit >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(limit / (1024 * 1024))
                                                : QStringLiteral("%1 Byte").arg(limit);
    return QStringLiteral("ライブラリのデータとしては大きすぎるため、取り込みません。\n取り込めるのは %1 までです。").arg(amount);
}

DownloadTransfer::DownloadTransfer(QObject *parent)
    : QObject(parent), m_silence(new QTimer(this))
{
    m_silence->setSingleShot(true);
    connect(m_silence, &QTimer::timeout, this, [this] { failWith(QStringLiteral("応答がないため中止しました。")); });
}

// Defined here because the unique_ptr members need the complete types to delete them.
DownloadTransfer::~DownloadTransfer() = default;

void DownloadTransfer::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void DownloadTransfer::start(const QUrl &url, const QString &folder)
{
    if (m_state != State::Idle)
        return;
    setState(State::Preparing);
    m_folder = folder;
    QString missing;
    NetworkSoundServices *module = networkSoundServices(&missing);
    if (!module) {
        failWith(missing);
        return;
    }
    m_file = std::make_unique<FetchedFile>();
    QString reason;
    if (!m_file->open(folder, &reason)) {
        failWith(reason);
        return;
    }
    NetworkFetch::Events events;
    events.metaDataChanged = [this] {
        m_total = m_fetch->contentLength();
        // Too large is known before a byte of it is taken.
        if (m_total > m_limit && m_fetch->httpStatus() < 400) {
            failWith(tooLargeText(m_limit));
            return;
        }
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
        // Tested before writing, so the file never exceeds the limit: with a limit of 100 and 90
        // received, a chunk of 10 is taken and one of 11 fails.
        if (m_received + chunk.size() > m_limit) {
            failWith(tooLargeText(m_limit)); // a body without a length stops here too
            return;
        }
        if (!m_file->write(chunk)) {
            failWith(FileErrorText(FileAction::Write, m_folder, errno));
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
    // Takes what is still buffered, which may itself fail on the limit or the disk; hence the
    // second look at finished().
    readChunks();
    if (finished())
        return;
    if (m_total >= 0 && m_received != m_total) {
        failWith(QStringLiteral("%1 / %2 Byte しか届きませんでした。").arg(m_received).arg(m_total));
        return;
    }
    m_fetch->abort();
    setState(State::Completed);
}

bool DownloadTransfer::keepAs(const QString &path, QString *reason)
{
    if (m_state != State::Completed || !m_file) {
        *reason = QStringLiteral("ダウンロードしたファイルがありません。");
        return false;
    }
    // After a refusal the file and the Completed state remain, so the caller can try another name.
    if (!m_file->keepAs(path, reason))
        return false;
    m_file.reset();
    return true;
}

QString DownloadTransfer::readablePath() const
{
    return m_state == State::Completed && m_file ? m_file->readablePath() : QString();
}

void DownloadTransfer::failWith(const QString &reason)
{
    if (finished())
        return;
    m_silence->stop();
    m_failure = reason;
    // Closes the file, which removes it from the folder, before the listeners hear of the failure.
    // m_file is null from here on, so callers must return without writing again.
    m_file.reset();
    if (m_fetch)
        m_fetch->abort();
    setState(State::Failed);
}

void DownloadTransfer::cancel()
{
    if (finished() || m_state == State::Idle)
        return;
    m_silence->stop();
    m_file.reset();
    if (m_fetch)
        m_fetch->abort();
    setState(State::Cancelled);
}

} // namespace sora

#include "core/start/temp_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace sora {

QString TempFolder::systemTempFolder()
{
    // QDir::tempPath() answers nothing for a TMPDIR that does not exist yet;
    // that folder is created instead of falling back to another one.
    const QString configured = qEnvironmentVariable("TMPDIR");
    return configured.isEmpty() ? QDir::tempPath() : configured;
}

TempFolder::TempFolder() = default;

TempFolder::~TempFolder() = default;

int TempFolder::removeAbandoned(const QString &parent, int locklessSeconds)
{
    const QDir base(parent);
    const QFileInfoList entries =
        base.entryInfoList({QLatin1String(NamePrefix) + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int removed = 0;
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || entry.ownerId() != ::getuid())
            continue;
        const QString lockPath = QDir(entry.absoluteFilePath()).filePath(QLatin1String(LockName));
        if (QFileInfo::exists(lockPath)) {
            // A living run holds its lock; one that died leaves a lock
            // nobody holds, which this takes over.
            QLockFile lock(lockPath);
            lock.setStaleLockTime(0);
            if (!lock.tryLock(0))
                continue;
            lock.unlock();
        } else if (entry.lastModified().toUTC().secsTo(now) < locklessSeconds) {
            continue; // a run that is just creating its lock
        }
        if (QDir(entry.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

bool TempFolder::create(const QString &parent)
{
    remove();
    m_error.clear();
    const QString base = QDir::cleanPath(parent.isEmpty() ? systemTempFolder() : parent);
    if (!QDir().mkpath(base)) {
        m_error = QStringLiteral("テンポラリフォルダ %1 を作成できませんでした。").arg(base);
        return false;
    }
    removeAbandoned(base);
    auto dir = std::make_unique<QTemporaryDir>(base + u'/' + QLatin1String(NamePrefix) + QStringLiteral("XXXXXX"));
    if (!dir->isValid()) {
        m_error = QStringLiteral("テンポラリフォルダを %1 に作成できませんでした。(%2)").arg(base, dir->errorString());
        return false;
    }
    dir->setAutoRemove(true);
    auto lock = std::make_unique<QLockFile>(QDir(dir->path()).filePath(QLatin1String(LockName)));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        m_error = QStringLiteral("テンポラリフォルダ %1 を確保できませんでした。").arg(dir->path());
        return false;
    }
    m_dir = std::move(dir);
    m_lock = std::move(lock);
    return true;
}

bool TempFolder::isValid() const
{
    return m_dir && m_dir->isValid();
}

QString TempFolder::path() const
{
    return isValid() ? QDir::cleanPath(m_dir->path()) : QString();
}

void TempFolder::clearFiles()
{
    if (!isValid())
        return;
    QDir dir(path());
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : files)
        if (file.fileName() != QLatin1String(LockName))
            QFile::remove(file.absoluteFilePath()); // a link goes, never what it points to
}

bool TempFolder::remove()
{
    if (!m_dir)
        return true;
    const QString folder = m_dir->path();
    m_lock.reset(); // unlocks and deletes the lock file
    const bool removed = m_dir->remove();
    m_dir.reset();
    return removed || !QFileInfo::exists(folder);
}

} // namespace sora

#include "core/basics/held_temporary.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sora {

namespace {

/// True when `path` still names the file open at `fd` (it was not deleted
/// or replaced since it was opened).
bool namesOpenFile(int fd, const QByteArray &path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

} // namespace

HeldTemporary::HeldTemporary(const QString &path, bool create)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    const int fd = ::open(name.constData(), flags, 0666);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !namesOpenFile(fd, name)) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

HeldTemporary::~HeldTemporary() { release(); }

void HeldTemporary::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

int RemoveLeftoverTemporaries(const QString &folder, const QRegularExpression &ownName)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    int removed = 0;
    for (const QString &name : names) {
        const QRegularExpressionMatch match = ownName.match(name);
        if (!match.hasMatch() || match.capturedStart() != 0 || match.capturedLength() != name.size())
            continue;
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        // Deleted while locked, so that no save can take the file up between
        // the test and the deletion.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && namesOpenFile(fd, path) && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

} // namespace sora

#pragma once
// The mode of a file the program makes for the user: what a new file of the
// user's gets, read and write for all less the user's umask (-rw-r--r--
// under the usual 022). Files staged under a name of their own and renamed
// into place (QTemporaryFile makes them -rw-------) or copied from a file of
// another mode take it before they are handed over. Header-only: the small
// libraries that need nothing of the program's but QtCore use it too.

#include <QFile>
#include <QFileDevice>
#include <QString>

#include <sys/stat.h>

namespace sora {

/// 0666 less the umask of the process, as Qt's permission flags.
inline QFileDevice::Permissions NewFilePermissions()
{
    // The umask can only be read by setting it: put it straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions p;
    if (mode & S_IRUSR)
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & S_IWUSR)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & S_IRGRP)
        p |= QFileDevice::ReadGroup;
    if (mode & S_IWGRP)
        p |= QFileDevice::WriteGroup;
    if (mode & S_IROTH)
        p |= QFileDevice::ReadOther;
    if (mode & S_IWOTH)
        p |= QFileDevice::WriteOther;
    return p;
}

/// Gives `path` the mode of a new file of the user's. False when it could not.
inline bool GiveNewFileMode(const QString &path) { return QFile::setPermissions(path, NewFilePermissions()); }

} // namespace sora

/*
 * Answers questions about one volume and about a path's attributes. setDrive stores the root
 * folder that the volume queries share; each query asks the system afresh, so a later call sees a
 * volume that came or went in between. GetAttribute works from its argument alone, which lets
 * HasReadOnlyAttribute ask a temporary object that has no drive set.
 */
#include "core/basics/file_util_class.h"

#include "core/basics/path_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace sora {

namespace {

/// The block device's removable mark in /sys ("/dev/sdb1" -> sdb).
bool isRemovableDevice(const QByteArray &device)
{
    if (!device.startsWith("/dev/"))
        return false;
    QString name = QString::fromLocal8Bit(device.mid(5));
    // Three names are tried at most, so up to two trailing characters come off: "sdb12", "sdb1",
    // then "sdb"; "nvme0n1p2" reaches "nvme0n1" the same way.
    for (int strip = 0; strip < 3 && !name.isEmpty(); ++strip) {
        QFile mark(QStringLiteral("/sys/block/%1/removable").arg(name));
        if (mark.open(QIODevice::ReadOnly))
            return mark.readAll().trimmed() == "1";
        name.chop(1); // a partition: try its disk
    }
    return false;
}

} // namespace

void FileUtilClass::setDrive(const QString &strNewDrive)
{
    m_drive = strNewDrive;
    if (!m_drive.isEmpty() && !m_drive.endsWith(u'/'))
        m_drive += u'/';
}

double FileUtilClass::FreeSpace() const
{
    const QStorageInfo volume(m_drive);
    // QStorageInfo gives -1 bytes for an invalid volume; the test turns that into 0.
    return volume.isValid() && volume.isReady() ? double(volume.bytesAvailable()) : 0.0;
}

double FileUtilClass::AllSpace() const
{
    const QStorageInfo volume(m_drive);
    return volume.isValid() && volume.isReady() ? double(volume.bytesTotal()) : 0.0;
}

int FileUtilClass::MediaType() const
{
    if (m_drive.isEmpty() || !QFileInfo(m_drive).isDir())
        return MediaNoRoot;
    const QStorageInfo volume(m_drive);
    if (!volume.isValid())
        return MediaUnknown;
    const QByteArray type = volume.fileSystemType().toLower();
    if (type == "tmpfs" || type == "ramfs")
        return MediaRamDisk;
    if (type == "iso9660" || type == "udf")
        return MediaCdRom;
    if (type.startsWith("nfs") || type == "cifs" || type == "smbfs" || type == "smb3" || type.contains("sshfs")
        || type == "9p" || type == "afs")
        return MediaRemote;
    // Asked only when the file system type has not settled the kind. A device outside /dev/ is not
    // removable and so ends up as MediaFixed.
    if (isRemovableDevice(volume.device()))
        return MediaRemovable;
    return MediaFixed;
}

bool FileUtilClass::MediaCondition() const
{
    if (m_drive.isEmpty())
        return false;
    const QStorageInfo volume(m_drive);
    return volume.isValid() && volume.isReady() && QDir(m_drive).isReadable();
}

bool FileUtilClass::Enabled() const
{
    if (m_drive.isEmpty())
        return false;
    // setDrive left a slash at the end, which mount points such as "/media/usb" lack, so it has to
    // go before the exact comparison.
    const QString wanted = WithoutTrailingSlash(m_drive);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.rootPath() == wanted)
            return true;
    return false;
}

int FileUtilClass::GetAttribute(const QString &path) const
{
    const QFileInfo info(path);
    // Tested first, so that 0 below means a missing path and not a folder that could not be looked
    // into.
    if (!QDir(info.absolutePath()).isReadable())
        return -1;
    // exists() follows links and is false for a dangling one; isSymLink() keeps such a link from
    // counting as missing.
    if (!info.exists() && !info.isSymLink())
        return 0;
    int bits = 0;
    // Read-only is the file's own mark (its owner may not write it), which
    // holds for every user, the administrator included, as well as a file
    // this user may not write.
    if (!info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner))
        bits |= AttributeReadOnly;
    if (info.fileName().startsWith(u'.'))
        bits |= AttributeHidden;
    // One of these three bits is set in each case, so an existing path never gives 0. A writable
    // file ".cfg" gives 2 + 32 = 34.
    if (info.isDir())
        bits |= AttributeFolder;
    else if (info.isFile())
        bits |= AttributeArchive;
    else
        bits |= AttributeSystem;
    return bits;
}

bool HasReadOnlyAttribute(const QString &path)
{
    const int attributes = FileUtilClass().GetAttribute(path);
    // The sign is tested as well because -1 has all bits set and would otherwise pass for
    // read-only.
    return attributes > 0 && (attributes & FileUtilClass::AttributeReadOnly);
}

} // namespace sora

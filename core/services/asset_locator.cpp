/*
 * Turns asset names into paths, pictures, icons and cursors. A name is split into parts and each
 * part is matched against the entries on disk, root by root, until one root has the whole path.
 * Single pictures then go through one cache shared by the whole process, which PicturesReadAhead
 * fills from its own thread, so the cache is locked while the locators are not. A failed lookup
 * and a failed decode end in the same fallback.
 */
#include "core/services/asset_locator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QPainter>
#include <QStandardPaths>
#include <QtEndian>

namespace sora {

Q_LOGGING_CATEGORY(lcAssets, "soraberuta.assets")

namespace {

/// The first picture of a file, whatever its name says its format is. The
/// format its suffix names is tried first: telling the format from the
/// content asks every image plugin, which loads them all.
QImage decodePicture(const QString &path)
{
    QImage picture = QImageReader(path).read();
    if (picture.isNull()) {
        QImageReader byContent(path);
        byContent.setDecideFormatFromContent(true);
        picture = byContent.read();
    }
    return picture;
}

/// Pictures read so far, by path, each with the size and time of the file
/// it was read from: many windows and palettes show the same pictures, which
/// are then read once. A file changed since is read again.
class ReadPictures {
public:
    // The lock is not held while decoding, so a slow file does not hold up other readers. Two
    // threads may then decode the same file at once; the later insert simply replaces the earlier
    // one. A failed decode is not kept and is tried again on the next call.
    QImage read(const QString &path)
    {
        const QFileInfo file(path);
        // Taken before the decode: if the file changes meanwhile, the kept stamp is the old one
        // and the next read decodes again.
        const Stamp stamp{file.size(), file.lastModified()};
        {
            const QMutexLocker lock(&m_mutex);
            const auto kept = m_pictures.constFind(path);
            if (kept != m_pictures.constEnd() && kept->stamp == stamp)
                return kept->picture;
        }
        QImage picture = decodePicture(path);
        if (!picture.isNull()) {
            const QMutexLocker lock(&m_mutex);
            m_pictures.insert(path, {stamp, picture});
        }
        return picture;
    }

    /// Lets go of the pictures only this holds.
    void dropUnheld()
    {
        const QMutexLocker lock(&m_mutex);
        // QImage shares its pixels by reference count. Detached means the count is one, so the
        // cache is the only holder and dropping the entry frees the memory.
        m_pictures.removeIf([](const auto &kept) { return kept.value().picture.isDetached(); });
    }

private:
    struct Stamp {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp &) const = default;
    };
    struct Kept {
        Stamp stamp;
        QImage picture;
    };
    QMutex m_mutex;
    QHash<QString, Kept> m_pictures;
};

// One cache for all locators, made on first use; the language makes that first call safe between
// threads.
ReadPictures &readPictures()
{
    static ReadPictures pictures;
    return pictures;
}

QImage readPicture(const QString &path) { return readPictures().read(path); }

constexpr auto kShareSubfolder = "soraberuta";

// The entry of `folder` named `part` without regard to case: the exact
// spelling when it exists, otherwise the first match in name order.
QString matchEntry(const QDir &folder, const QString &part, bool wantFolder)
{
    const QFileInfo exact(folder.filePath(part));
    // A folder where a file is wanted, or the reverse, does not count as a match, and the search
    // by case goes on.
    if (exact.exists() && exact.isDir() == wantFolder)
        return exact.filePath();
    const QDir::Filters kinds = (wantFolder ? QDir::Dirs : QDir::Files) | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QStringList entries = folder.entryList(kinds, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return {};
}

// Walks `parts` down from `start`, each part matched without regard to case;
// the last part names a file unless `folder` is set.
QString resolveParts(const QString &start, const QStringList &parts, bool folder = false)
{
    QString path = start;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Every part but the last must be a folder: in "bitmap/toolbar/a.bmp" the first two are.
        // The walk never goes back, so when the folder chosen lacks the next part, a sibling
        // differing only in case is not tried.
        path = matchEntry(QDir(path), parts[i], folder || i + 1 < parts.size());
        if (path.isEmpty())
            return {};
    }
    return path;
}

// The parts of a name, or an empty list when it has none or climbs ("..").
QStringList nameParts(const QString &name)
{
    QString normal = name;
    normal.replace(u'\\', u'/');
    // Empty parts are skipped, so a leading or doubled slash leaves no trace: "/Bitmap//a.bmp"
    // gives "Bitmap" and "a.bmp". Callers that care about absolute names must test the name
    // itself.
    QStringList parts = normal.split(u'/', Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    if (parts.contains(QStringLiteral("..")))
        return {};
    return parts;
}

// The click point stored in a .cur file's first entry.
QPoint cursorHotspot(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A 6-byte header and the first 16-byte entry. The type at offset 2 is 2 for cursors; only
    // then do the entry's bytes 4 to 7, offsets 10 and 12 here, hold the click point. Any other
    // file gives (0, 0), the top left corner.
    const QByteArray head = file.read(6 + 16);
    if (head.size() < 22 || qFromLittleEndian<quint16>(head.constData() + 2) != 2)
        return {};
    return QPoint(qFromLittleEndian<quint16>(head.constData() + 10), qFromLittleEndian<quint16>(head.constData() + 12));
}

} // namespace

AssetLocator::AssetLocator(const QStringList &roots) : m_roots(roots) {}

QStringList AssetLocator::defaultRoots()
{
    QStringList roots;
    const QString overrideDir = qEnvironmentVariable("SORABERUTA_SHARE_DIR");
    if (!overrideDir.isEmpty())
        roots << QDir::cleanPath(overrideDir);
    // The executable's folder is known only once an application object exists; a locator made
    // earlier goes without this root.
    if (QCoreApplication::instance())
        roots << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") + QLatin1String(kShareSubfolder));
    const QStringList dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &dir : dataDirs)
        roots << QDir::cleanPath(dir + u'/' + QLatin1String(kShareSubfolder));
    roots.removeDuplicates();
    return roots;
}

QString AssetLocator::find(const QString &name) const
{
    const QStringList parts = nameParts(name);
    if (parts.isEmpty())
        return {};
    QString normal = name;
    normal.replace(u'\\', u'/');
    // Checked on the name because the parts have lost the leading slash. The walk starts at the
    // file system's root and the share folders are not consulted.
    if (QDir::isAbsolutePath(normal))
        return resolveParts(QStringLiteral("/"), parts);
    for (const QString &root : m_roots) {
        const QString path = resolveParts(root, parts);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString AssetLocator::findFolder(const QString &name) const
{
    const QStringList parts = nameParts(name);
    if (parts.isEmpty())
        return {};
    for (const QString &root : m_roots) {
        // No absolute case here: "/sound" is looked for inside the roots, just like "sound".
        const QString path = resolveParts(root, parts, true);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QImage AssetLocator::image(const QString &name, QSize placeholderSize) const
{
    const QString path = find(name);
    QImage picture;
    if (!path.isEmpty())
        picture = readPicture(path);
    if (picture.isNull()) {
        reportMissing(name, "a placeholder picture");
        return placeholderImage(placeholderSize);
    }
    // Shares its pixels with the cache; a caller that paints on it gets its own copy first, so the
    // cached picture stays as read.
    return picture;
}

QIcon AssetLocator::icon(const QString &name) const
{
    const QString path = find(name);
    QIcon result;
    if (!path.isEmpty()) {
        // Read past the cache, which keeps only a file's first picture, while an icon file may
        // hold several sizes.
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        do {
            const QImage frame = reader.read();
            // A bad frame ends the loop but keeps the sizes already added; the placeholder is used
            // only when none was read.
            if (frame.isNull())
                break;
            result.addPixmap(QPixmap::fromImage(frame));
        } while (reader.jumpToNextImage());
    }
    if (result.isNull()) {
        reportMissing(name, "a placeholder icon");
        for (int size : {16, 32, 48})
            result.addPixmap(QPixmap::fromImage(placeholderImage(QSize(size, size))));
    }
    return result;
}

QCursor AssetLocator::cursor(const QString &name) const
{
    const QString path = find(name);
    QImage picture;
    if (!path.isEmpty())
        picture = readPicture(path);
    if (picture.isNull()) {
        reportMissing(name, "the arrow cursor");
        return QCursor(Qt::ArrowCursor);
    }
    const QPoint hotspot = cursorHotspot(path);
    return QCursor(QPixmap::fromImage(picture), hotspot.x(), hotspot.y());
}

PicturesReadAhead::PicturesReadAhead(const AssetLocator &assets, const QStringList &folders)
{
    QStringList paths;
    for (const QString &folder : folders)
        if (const QString path = assets.findFolder(folder); !path.isEmpty())
            paths << path;
    if (paths.isEmpty())
        return;
    // The folders are resolved before the thread starts and the paths are copied in, so the
    // locator may go away while the reading continues.
    m_thread = std::thread([this, paths] {
        for (const QString &path : paths) {
            const QDir dir(path);
            for (const QString &name : dir.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
                // Looked at between files, so a stop waits for one decode at most. Relaxed order
                // is enough, as the flag guards no other data.
                if (m_stop.load(std::memory_order_relaxed))
                    return;
                // The result is dropped on purpose; what counts is the cache entry. Its key is
                // spelt as find() spells it, with the names found on disk, or the later lookup
                // would miss it.
                readPicture(dir.filePath(name));
            }
        }
    });
}

PicturesReadAhead::~PicturesReadAhead()
{
    // The order matters: the flag shortens the wait, and after the join this thread can add no
    // more pictures behind dropUnheld().
    m_stop = true;
    wait();
    readPictures().dropUnheld();
}

void PicturesReadAhead::wait()
{
    // Not joinable when no folder was found or an earlier wait() has joined already, so repeated
    // calls do nothing.
    if (m_thread.joinable())
        m_thread.join();
}

QString AssetLocator::soundPath(const QString &name) const
{
    const QString path = find(name);
    if (path.isEmpty())
        reportMissing(name, "silence");
    return path;
}

QImage AssetLocator::placeholderImage(QSize size)
{
    // A size with a zero or negative side, such as 0x10, becomes 32x32, since a painter needs a
    // real image.
    const QSize s = size.isValid() && !size.isEmpty() ? size : QSize(32, 32);
    QImage image(s, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(160, 160, 160));
    QPainter p(&image);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    // A one-pixel outline covers one pixel more than the width given: 31 for a 32-pixel image
    // reaches columns 0 to 31.
    p.drawRect(0, 0, s.width() - 1, s.height() - 1);
    p.drawLine(0, 0, s.width() - 1, s.height() - 1);
    p.drawLine(0, s.height() - 1, s.width() - 1, 0);
    return image;
}

void AssetLocator::reportMissing(const QString &name, const char *fallback) const
{
    // Remembered per locator and by exact spelling. The set is shared by all asset kinds, so the
    // line logged names the fallback of the first miss.
    if (m_reported.contains(name))
        return;
    m_reported.insert(name);
    qCWarning(lcAssets).noquote() << QStringLiteral("asset \"%1\" is missing or unreadable (looked in %2); using %3")
                                         .arg(name, m_roots.join(QStringLiteral(", ")), QLatin1String(fallback));
}

} // namespace sora

/*
 * Supplies the preview pictures and colour names of palette files. A request first looks in
 * memory, where an entry counts only while the file's size and modification time are unchanged;
 * otherwise the file is read and the result stored. Large files of two formats take a detour
 * through small previews that the engine writes to a cache folder, while the rest are read
 * directly. Failures end in a logged warning and a shared error picture, which is stored like any
 * other result.
 */
#include "palette/palette_thumbnail_cache.h"

#include "core/services/asset_locator.h"
#include "library/palette_file_format.h"
#include "library/thumbnail_cache.h"

#include "qvi.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace sora {

namespace {

Q_LOGGING_CATEGORY(lcPalette, "soraberuta.palette")

QString errorPictureName() { return QStringLiteral("bitmap/ErrImg.bmp"); }

QString keyOf(const QString &file)
{
    // Makes relative and absolute spellings of a path share one entry. Links are not resolved, so
    // a file reached by two links is held twice.
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath());
}

/// The part of a cache file's name that stands for the source's path.
QString pathStem(const QString &key)
{
    // 24 hex digits are 96 bits of the hash, used only to get a short name that is valid for any
    // path. Hex digits contain no underscore, which lets the name be split at the first one.
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
}

} // namespace

// Capacities below 1 are raised to 1, since a cache with no room would drop each entry at once.
PaletteThumbnailCache::PaletteThumbnailCache(QString cacheFolder, const AssetLocator *assets, int memoryCapacity)
    : m_cacheFolder(std::move(cacheFolder)), m_assets(assets), m_memory(std::max(memoryCapacity, 1)),
      m_colourNames(std::max(memoryCapacity, 1))
{
}

QString PaletteThumbnailCache::defaultCacheFolder(const QString &tempFolder)
{
    return QDir(tempFolder).filePath(QStringLiteral("palette-thumbnails"));
}

bool PaletteThumbnailCache::throughCacheFolder(const QString &file, int format)
{
    if (format != PaletteFileFormat::Qrm && format != PaletteFileFormat::V3i)
        return false;
    return QFileInfo(file).size() > kDirectReadLimit;
}

QString PaletteThumbnailCache::cacheFileOf(const QString &file) const
{
    const QFileInfo info(file);
    // Size and time are part of the name, so a changed file does not match its old preview. A file
    // of 5000000 bytes modified at 1700000000000 ms gets its stem followed by
    // "_5000000_1700000000000.bmp".
    return QDir(m_cacheFolder).filePath(pathStem(keyOf(file)) + u'_' + QString::number(info.size()) + u'_'
                                        + QString::number(info.lastModified().toMSecsSinceEpoch()) + QStringLiteral(".bmp"));
}

QImage PaletteThumbnailCache::errorPicture() const
{
    // Loaded at the first failure and then reused; without an asset locator a 32 by 32 placeholder
    // takes its place.
    if (m_errorPicture.isNull())
        m_errorPicture = m_assets ? m_assets->image(errorPictureName()) : AssetLocator::placeholderImage(QSize(32, 32));
    return m_errorPicture;
}

QImage PaletteThumbnailCache::picture(const QString &file, int format)
{
    if (format == PaletteFileFormat::Dxf)
        return QImage();
    const QString key = keyOf(file);
    const QFileInfo info(key);
    // A missing file is held with size -1, which no real file has, so the entry lapses as soon as
    // the file appears.
    const qint64 size = info.exists() ? info.size() : -1;
    const qint64 modified = info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
    if (const Held *held = m_memory.object(key); held && held->size == size && held->modified == modified)
        return held->image;
    const QImage image = read(key, format);
    // The cache takes ownership of the new entry. An error picture is held too, so a broken file
    // is not read again on each request but only once its size or time changes or the entry is
    // pushed out.
    m_memory.insert(key, new Held{size, modified, image});
    return image;
}

QString PaletteThumbnailCache::colourName(const QString &file)
{
    const QString key = keyOf(file);
    const QFileInfo info(key);
    const qint64 size = info.exists() ? info.size() : -1;
    const qint64 modified = info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
    if (const HeldName *held = m_colourNames.object(key); held && held->size == size && held->modified == modified)
        return held->name;
    int width = 0, height = 0, bits = 0, length = 0;
    qv::ColourRecord record;
    QString name;
    // The measure must run first because it supplies the length that the colour read needs; if
    // either call fails the name is empty, and that too is remembered.
    if (Qvi_GetBmpSize(key, width, height, bits, length) != 0 || Qvi_LoadColorFile(key, length, record, name) != 0)
        name.clear();
    m_colourNames.insert(key, new HeldName{size, modified, name});
    return name;
}

QImage PaletteThumbnailCache::read(const QString &file, int format)
{
    // Counts reads that memory could not answer, including those that end in the error picture.
    ++m_reads;
    if (!QFileInfo(file).isFile())
        return failed(file, "not found");
    if (throughCacheFolder(file, format))
        return readThroughCacheFolder(file);
    return readDirectly(file);
}

QImage PaletteThumbnailCache::readDirectly(const QString &file)
{
    // The engine's measure refuses a picture cut short, which the picture
    // reader would give as far as it found it.
    int width = 0, height = 0, bits = 0, length = 0;
    const QImage image = Qvi_GetBmpSize(file, width, height, bits, length) == 0 ? ReadHeadPicture(file) : QImage();
    return image.isNull() ? failed(file, "no readable picture at its head") : image;
}

QImage PaletteThumbnailCache::readThroughCacheFolder(const QString &file)
{
    const QString cached = cacheFileOf(file);
    if (!QFileInfo::exists(cached)) {
        QDir folder(m_cacheFolder);
        folder.mkpath(QStringLiteral("."));
        // The previews of earlier versions of the file go.
        const QString stem = QFileInfo(cached).fileName().section(u'_', 0, 0);
        // The pattern matches the path's stem with any size and time, so one source file does not
        // pile up previews as it changes. It runs before the write, which would otherwise have its
        // own result deleted.
        for (const QString &old : folder.entryList({stem + QStringLiteral("_*.bmp")}, QDir::Files))
            folder.remove(old);
        ++m_engineWrites;
        const int written = Qvi_SaveThumbnail(file, cached);
        // -1 means the source has no usable picture, so a direct read would not help; other
        // negative answers concern the writing and fall through to the direct read.
        if (written == -1)
            return failed(file, "no readable picture at its head");
        // A cache folder that cannot be written costs speed, not the picture.
        if (written < 0)
            return readDirectly(file);
    }
    const QImage image = ReadHeadPicture(cached);
    return image.isNull() ? failed(file, "its cached preview cannot be read") : image;
}

QImage PaletteThumbnailCache::failed(const QString &file, const char *why) const
{
    qCWarning(lcPalette).noquote() << "palette thumbnail of" << file << "shows the error picture:" << why;
    return errorPicture();
}

} // namespace sora

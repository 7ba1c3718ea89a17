#include "library/thumbnail_cache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

namespace sora {

ThumbnailCache::ThumbnailCache(int capacity) : m_cache(capacity) {}

QImage ReadHeadPicture(const QString &path)
{
    // The BMP reader reads the picture the header describes and leaves what
    // follows it (a document's own data, a bank's record) unread.
    QImageReader reader(path, "bmp");
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

QImage ThumbnailCache::thumbnail(const QString &path, int pictureLength, QSize size)
{
    if (pictureLength <= 0 || size.isEmpty())
        return QImage();
    const QFileInfo info(path);
    // A file cut shorter than the picture the search measured cannot show it
    // (the picture reader would give the part it found).
    if (!info.exists() || info.size() < pictureLength)
        return QImage();
    const QString key = path + u'|' + QString::number(size.width()) + u'x' + QString::number(size.height()) + u'|'
        + QString::number(info.lastModified().toMSecsSinceEpoch()) + u'|' + QString::number(info.size());
    if (const QImage *hit = m_cache.object(key))
        return *hit;
    ++m_decodes;
    const QImage picture = ReadHeadPicture(path);
    if (picture.isNull())
        return QImage();
    auto *scaled = new QImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QImage result = *scaled;
    m_cache.insert(key, scaled);
    return result;
}

} // namespace sora

#pragma once
// Decoded thumbnails of the browser's files, kept in memory by path, size
// and modification time, so that paging back or opening a folder again
// decodes nothing. Only what a page shows is ever decoded.

#include <QCache>
#include <QImage>
#include <QSize>
#include <QString>

namespace sora {

class ThumbnailCache {
public:
    /// Keeps up to `capacity` thumbnails, the least recently used leaving first.
    explicit ThumbnailCache(int capacity = 600);

    /// The picture at the head of the file (a BMP, whatever follows it),
    /// scaled to `size`; a null image when it cannot be read. A file whose
    /// head picture length is 0 or less is not read at all.
    QImage thumbnail(const QString &path, int pictureLength, QSize size);

    /// How many files were decoded so far (cache misses that read a file).
    int decodeCount() const { return m_decodes; }
    void clear() { m_cache.clear(); }

private:
    QCache<QString, QImage> m_cache;
    int m_decodes = 0;
};

/// Reads the BMP at the head of the file; null when it cannot be read.
QImage ReadHeadPicture(const QString &path);

} // namespace sora

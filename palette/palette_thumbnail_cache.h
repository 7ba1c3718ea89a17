#pragma once
// The pictures of the palette's thumbnails, by file. Pictures, texture banks,
// colour files and small part files show the picture at their head, read
// directly; a part file above kDirectReadLimit bytes is not read whole:
// the engine writes its preview once into the cache folder, and later runs
// and draws read only that small file. Everything is keyed by the file's
// own full path and checked against its size and modification time, so a
// file that changes is shown afresh, and two files of one name in different
// folders never share a picture.
//
// A file without a readable picture shows the error picture
// ("bitmap/ErrImg.bmp") and gives one log line; nothing here is fatal. A
// cache folder that cannot be written only means reading the file itself.

#include <QCache>
#include <QImage>
#include <QString>

namespace sora {

class AssetLocator;

class PaletteThumbnailCache {
public:
    /// Part files longer than this are shown through the cache folder.
    static constexpr qint64 kDirectReadLimit = 102400;

    /// Keeps the previews of large part files in `cacheFolder` (created when
    /// first needed) and up to `memoryCapacity` decoded pictures in memory.
    /// `assets` gives the error picture; it may be null (a placeholder then).
    explicit PaletteThumbnailCache(QString cacheFolder, const AssetLocator *assets = nullptr,
                                   int memoryCapacity = 256);

    /// The cache folder below the run's temp folder.
    static QString defaultCacheFolder(const QString &tempFolder);

    const QString &cacheFolder() const { return m_cacheFolder; }

    /// The picture of `file`, whose PaletteFileFormat code is `format`: its
    /// head picture, or the error picture when it has none. A DXF drawing
    /// has no picture of its own: a null image (the grid shows its icon).
    QImage picture(const QString &file, int format);

    /// The colour's name a colour file holds (read behind its picture, and
    /// read again when the file changes); empty when it holds none or
    /// cannot be read.
    QString colourName(const QString &file);

    /// The cache file that holds (or will hold) the preview of the large
    /// part file `file` as it is now: named by its path, size and time.
    QString cacheFileOf(const QString &file) const;

    /// True when `file` is shown through the cache folder.
    static bool throughCacheFolder(const QString &file, int format);

    /// The picture shown for a file that has none.
    QImage errorPicture() const;

    /// Files read so far (directly or through the engine), for tests and
    /// benchmarks: a picture taken from memory counts nothing.
    int readCount() const { return m_reads; }
    /// Previews the engine wrote into the cache folder so far.
    int engineWriteCount() const { return m_engineWrites; }

    /// Forgets the pictures held in memory (the cache folder stays).
    void clearMemory()
    {
        m_memory.clear();
        m_colourNames.clear();
    }

private:
    struct Held {
        qint64 size = -1;
        qint64 modified = 0;
        QImage image;
    };

    QImage read(const QString &file, int format);
    QImage readThroughCacheFolder(const QString &file);
    QImage readDirectly(const QString &file);
    QImage failed(const QString &file, const char *why) const;

    QString m_cacheFolder;
    const AssetLocator *m_assets;
    QCache<QString, Held> m_memory;
    struct HeldName {
        qint64 size = -1;
        qint64 modified = 0;
        QString name;
    };
    QCache<QString, HeldName> m_colourNames;
    mutable QImage m_errorPicture;
    int m_reads = 0;
    int m_engineWrites = 0;
};

} // namespace sora

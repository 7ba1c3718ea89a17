/*
 * Packs images into one icon or cursor byte array held in memory. encodeIco() and encodeCur() wrap
 * their input as entries with two type-dependent fields, and encodeContainer() encodes each image,
 * then writes the header, the directory and the image data. The payloads have to exist before the
 * directory, because each directory record states the size and offset of its data.
 */
#include "icon_file.h"

#include <QBuffer>
#include "little_endian.h"

namespace sora::assetgen {

namespace {

// BITMAPINFOHEADER with doubled height, BGRA rows bottom-up, then the AND
// mask (1 bit a pixel, set where transparent, rows padded to 32 bits).
QByteArray dibImage(const QImage &source)
{
    // Straight alpha, one 32-bit value a pixel: the loops below read the scan lines as QRgb and
    // depend on this format.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Bytes in a mask row: 16 pixels take 4 bytes, 48 pixels take 8.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(2 * h));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // BI_RGB
    put32(out, quint32(w * h * 4 + maskStride * h));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            put32(out, line[x]); // 0xAARRGGBB little-endian is B, G, R, A
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            // Only fully transparent pixels are masked. The leftmost pixel is the highest bit, so
            // x = 10 sets 0x20 in byte 1.
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

QByteArray pngImage(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return data;
}

struct Entry {
    QImage image;
    quint16 field1; // colour planes (icon) or hotspot x (cursor)
    quint16 field2; // bits per pixel (icon) or hotspot y (cursor)
};

QByteArray encodeContainer(quint16 type, const QList<Entry> &entries)
{
    QList<QByteArray> payloads;
    for (const Entry &e : entries)
        payloads << (e.image.width() >= 256 ? pngImage(e.image) : dibImage(e.image));
    QByteArray out;
    put16(out, 0);
    put16(out, type);
    put16(out, quint16(entries.size()));
    // Data starts after the 6-byte header and 16 bytes an entry: with two images the first lies at
    // 38.
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QImage &image = entries[i].image;
        // A size field is one byte, so 256 is written as 0.
        out.append(char(image.width() >= 256 ? 0 : image.width()));
        out.append(char(image.height() >= 256 ? 0 : image.height()));
        out.append(char(0)); // no palette
        out.append(char(0));
        put16(out, entries[i].field1);
        put16(out, entries[i].field2);
        put32(out, quint32(payloads[i].size()));
        put32(out, offset);
        offset += quint32(payloads[i].size());
    }
    // Same order as the directory, or the offsets would point at the wrong image.
    for (const QByteArray &p : payloads)
        out.append(p);
    return out;
}

} // namespace

QByteArray encodeIco(const QList<QImage> &images)
{
    QList<Entry> entries;
    for (const QImage &image : images)
        entries << Entry{image, 1, 32};
    return encodeContainer(1, entries);
}

QByteArray encodeCur(const QImage &image, QPoint hotspot)
{
    return encodeContainer(2, {Entry{image, quint16(hotspot.x()), quint16(hotspot.y())}});
}

} // namespace sora::assetgen

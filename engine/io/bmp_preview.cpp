// The BMP picture that documents and part files start with.

#include "scene_file.h"

#include "byte_io.h"

#include <QFile>

namespace qv {

namespace {

// File header (14 bytes) and the smallest info header (12 bytes).
constexpr qint64 kSmallestBmp = 26;

} // namespace

std::optional<qint64> bmpPreviewSize(QIODevice &device)
{
    if (!device.isReadable() || device.isSequential())
        return std::nullopt;
    const qint64 start = device.pos();
    if (!device.seek(0))
        return std::nullopt;
    const QByteArray head = device.read(18);
    device.seek(start);
    if (head.size() < 18 || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    ByteReader r(head.constData(), std::size_t(head.size()));
    r.skip(2);
    const qint64 fileSize = r.u32();
    r.skip(4); // reserved
    const qint64 pixelOffset = r.u32();
    const qint64 infoSize = r.u32();
    if (fileSize < kSmallestBmp || fileSize > device.size() || infoSize < 12
        || pixelOffset < 14 + infoSize || pixelOffset > fileSize)
        return std::nullopt;
    return fileSize;
}

std::optional<qint64> bmpPreviewSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return bmpPreviewSize(file);
}

} // namespace qv

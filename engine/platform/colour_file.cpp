// Writing and reading colour files: the sample picture, then our tagged record.

#include "colour_file.h"

#include "io/byte_io.h"
#include "io/scene_file.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <array>
#include <cmath>
#include <cstring>
#include <set>

namespace qv {

namespace {

constexpr char kMagic[8] = {'S', 'O', 'R', 'A', 'Q', 'R', 'C', '\0'};
constexpr std::size_t kHeaderSize = 16; // magic, version, flags
constexpr qsizetype kMaxNameBytes = 65536;

constexpr std::uint32_t tag(const char (&t)[5])
{
    return std::uint32_t(std::uint8_t(t[0])) | std::uint32_t(std::uint8_t(t[1])) << 8
           | std::uint32_t(std::uint8_t(t[2])) << 16 | std::uint32_t(std::uint8_t(t[3])) << 24;
}

constexpr std::uint32_t kColourTag = tag("COLR");
constexpr std::uint32_t kEndTag = tag("END ");

template <class T>
T failed(QString *error, const QString &message, T value = {})
{
    if (error)
        *error = message;
    return value;
}

/// The record's sixteen floats in file order.
std::array<float *, 16> floatsOf(ColourRecord &c)
{
    return {&c.ambient.r,    &c.ambient.g,    &c.ambient.b,    &c.colour.r,         &c.colour.g,
            &c.colour.b,     &c.reflection.r, &c.reflection.g, &c.reflection.b,     &c.emission.r,
            &c.emission.g,   &c.emission.b,   &c.opacity,      &c.refractionIndex, &c.reflectivity,
            &c.highlight};
}

bool allFinite(const ColourRecord &record)
{
    ColourRecord c = record;
    for (float *f : floatsOf(c))
        if (!std::isfinite(*f))
            return false;
    return true;
}

void chunk(QByteArray &out, std::uint32_t chunkTag, const QByteArray &payload)
{
    ByteWriter w(out);
    w.u32(chunkTag);
    w.u32(std::uint32_t(payload.size()));
    w.bytes(payload.constData(), std::size_t(payload.size()));
    w.u32(crc32(payload.constData(), std::size_t(payload.size())));
}

bool readColourChunk(ByteReader r, ColourFile &file)
{
    for (float *f : floatsOf(file.record))
        *f = r.f32();
    file.record.type = r.i16();
    file.record.padding = r.i16();
    const std::uint32_t n = r.u32();
    if (n > kMaxNameBytes)
        return false;
    const char *p = r.skip(n);
    if (!p)
        return false;
    file.name = QString::fromUtf8(p, qsizetype(n));
    return r.ok() && r.atEnd() && allFinite(file.record);
}

} // namespace

QByteArray colourFileBytes(const ColourFile &file, QString *error)
{
    if (file.picture.isNull())
        return failed<QByteArray>(error, QStringLiteral("A colour file needs a sample picture."));
    if (!allFinite(file.record))
        return failed<QByteArray>(error, QStringLiteral("Every value of the colour must be a finite number."));
    if (file.name.toUtf8().size() > kMaxNameBytes)
        return failed<QByteArray>(error, QStringLiteral("The colour's name is too long."));

    QByteArray out;
    {
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        if (!file.picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
            return failed<QByteArray>(error, QStringLiteral("Could not make the sample picture."));
    }
    ByteWriter w(out);
    w.bytes(kMagic, sizeof kMagic);
    w.u32(kColourFileVersion);
    w.u32(0); // format flags: none defined

    QByteArray record;
    ByteWriter c(record);
    ColourRecord values = file.record;
    for (float *f : floatsOf(values))
        c.f32(*f);
    c.i16(values.type);
    c.i16(values.padding);
    c.string(file.name);
    chunk(out, kColourTag, record);
    chunk(out, kEndTag, {});
    return out;
}

bool writeColourFile(const QString &path, const ColourFile &file, QString *error)
{
    const QByteArray bytes = colourFileBytes(file, error);
    if (bytes.isEmpty())
        return false;
    QSaveFile out(path);
    // Never write straight into the target: a failure must leave it as it was.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return failed<bool>(error, QStringLiteral("Could not create %1: %2").arg(path, out.errorString()));
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return failed<bool>(error, QStringLiteral("Could not write %1: %2").arg(path, out.errorString()));
    }
    if (!out.commit())
        return failed<bool>(error, QStringLiteral("Could not save %1: %2").arg(path, out.errorString()));
    return true;
}

std::optional<ColourFile> readColourFileData(const QByteArray &data, QString *error)
{
    using Result = std::optional<ColourFile>;
    QByteArray copy = data; // QBuffer wants a non-const array; the copy shares the bytes
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<qint64> pictureSize = bmpPreviewSize(buffer);
    if (!pictureSize)
        return failed<Result>(error, QStringLiteral("The file does not start with a picture."));
    ColourFile file;
    if (!file.picture.loadFromData(QByteArrayView(data).first(*pictureSize), "BMP"))
        return failed<Result>(error, QStringLiteral("The colour's sample picture cannot be read."));

    ByteReader r(data.constData() + *pictureSize, std::size_t(data.size() - *pictureSize));
    if (r.remaining() < kHeaderSize || std::memcmp(r.skip(sizeof kMagic), kMagic, sizeof kMagic) != 0)
        return failed<Result>(error, QStringLiteral("This is a plain picture, not a colour file."));
    const std::uint32_t version = r.u32();
    r.u32(); // format flags: none defined in version 1
    if (version > kColourFileVersion)
        return failed<Result>(error, QStringLiteral("The colour file was written by a newer version (format "
                                                    "%1; this program reads up to %2).")
                                         .arg(version)
                                         .arg(kColourFileVersion));
    if (version == 0)
        return failed<Result>(error, QStringLiteral("The colour file is damaged: bad format version."));

    std::set<std::uint32_t> seen;
    for (;;) {
        const std::size_t at = r.position();
        if (r.remaining() < 12)
            return failed<Result>(error, QStringLiteral("The colour file is truncated at byte %1 of its record.")
                                             .arg(at));
        const std::uint32_t chunkTag = r.u32();
        const std::uint32_t length = r.u32();
        if (length > r.remaining() || r.remaining() - length < 4)
            return failed<Result>(error, QStringLiteral("The colour file is truncated or damaged at byte %1 "
                                                        "of its record.")
                                             .arg(at));
        const char *payload = r.skip(length);
        if (crc32(payload, length) != r.u32())
            return failed<Result>(error, QStringLiteral("The colour file is damaged: a checksum does not match."));
        const bool known = chunkTag == kColourTag || chunkTag == kEndTag;
        if (known && !seen.insert(chunkTag).second)
            return failed<Result>(error, QStringLiteral("The colour file is damaged: a record is given twice."));
        bool sound = true;
        if (chunkTag == kColourTag)
            sound = readColourChunk(ByteReader(payload, length), file);
        else if (chunkTag == kEndTag)
            sound = length == 0 && r.atEnd();
        if (!sound)
            return failed<Result>(error, QStringLiteral("The colour file is damaged at byte %1 of its record.")
                                             .arg(at));
        if (chunkTag == kEndTag)
            break;
    }
    if (!seen.contains(kColourTag))
        return failed<Result>(error, QStringLiteral("The colour file is damaged: it has no colour record."));
    return file;
}

std::optional<ColourFile> readColourFile(const QString &path, QString *error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Could not open %1: %2").arg(path, in.errorString());
        return std::nullopt;
    }
    return readColourFileData(in.readAll(), error);
}

} // namespace qv

// Writing and reading colour files: the sample picture, then our tagged record.

#include "colour_file.h"

#include "io/byte_io.h"
#include "picture_record_file.h"

#include <array>
#include <cmath>

namespace qv {

namespace {

constexpr std::uint32_t kColourTag = chunkTag("COLR");

// Built on the first call and shared by writing and reading, so both go by the same version, tags
// and messages.
const PictureRecordKind &colourFileKind()
{
    static const PictureRecordKind kind{
        "SORAQRC",
        kColourFileVersion,
        QStringLiteral("colour file"),
        QStringLiteral("This is a plain picture, not a colour file."),
        QStringLiteral("The colour's sample picture cannot be read."),
        QStringLiteral("The colour file is damaged: it has no colour record."),
        kColourTag,
        {kColourTag, chunkTag("END ")},
    };
    return kind;
}

/// The record's sixteen floats in file order.
std::array<float *, 16> floatsOf(ColourRecord &c)
{
    // This order is the file layout. Writing, reading and the finite check all go through it, so a
    // change here changes the format. The pointers last only as long as `c`.
    return {&c.ambient.r,    &c.ambient.g,    &c.ambient.b,    &c.colour.r,         &c.colour.g,
            &c.colour.b,     &c.reflection.r, &c.reflection.g, &c.reflection.b,     &c.emission.r,
            &c.emission.g,   &c.emission.b,   &c.opacity,      &c.refractionIndex, &c.reflectivity,
            &c.highlight};
}

bool allFinite(const ColourRecord &record)
{
    // A copy, because floatsOf hands out pointers that are not const.
    ColourRecord c = record;
    for (float *f : floatsOf(c))
        if (!std::isfinite(*f))
            return false;
    return true;
}

// Takes 64 bytes of floats, two 16-bit numbers and the name, and refuses a record with bytes left
// over. `file` may be partly filled when the answer is false.
bool readColourChunk(ByteReader r, ColourFile &file)
{
    for (float *f : floatsOf(file.record))
        *f = r.f32();
    file.record.type = r.i16();
    file.record.padding = r.i16();
    return readRecordName(r, file.name) && r.ok() && r.atEnd() && allFinite(file.record);
}

} // namespace

QByteArray colourFileBytes(const ColourFile &file, QString *error)
{
    if (file.picture.isNull())
        return recordFailure<QByteArray>(error, QStringLiteral("A colour file needs a sample picture."));
    if (!allFinite(file.record))
        return recordFailure<QByteArray>(error, QStringLiteral("Every value of the colour must be a finite number."));
    // The limit counts UTF-8 bytes, not characters: 30,000 characters of three bytes each make
    // 90,000 and are refused.
    if (file.name.toUtf8().size() > kMaxRecordNameBytes)
        return recordFailure<QByteArray>(error, QStringLiteral("The colour's name is too long."));

    QByteArray record;
    ByteWriter c(record);
    ColourRecord values = file.record;
    for (float *f : floatsOf(values))
        c.f32(*f);
    c.i16(values.type);
    c.i16(values.padding);
    c.string(file.name);
    return pictureRecordBytes(colourFileKind(), file.picture, {{kColourTag, record}},
                              QStringLiteral("Could not make the sample picture."), error);
}

bool writeColourFile(const QString &path, const ColourFile &file, QString *error)
{
    // When colourFileBytes refuses, its empty array is passed on and the reason has already gone
    // to `error`.
    return savePictureRecordFile(path, colourFileBytes(file, error), error);
}

std::optional<ColourFile> readColourFileData(const QByteArray &data, QString *error)
{
    ColourFile file;
    // Chunks with another tag are let through unread; false comes only from a bad colour record.
    const auto readChunk = [&file](std::uint32_t tag, ByteReader payload) {
        return tag != kColourTag || readColourChunk(payload, file);
    };
    std::optional<QImage> picture = readPictureRecordData(colourFileKind(), data, readChunk, error);
    if (!picture)
        return std::nullopt;
    // readChunk fills the record and the name during the call above, so only the picture is left
    // to add.
    file.picture = std::move(*picture);
    return file;
}

std::optional<ColourFile> readColourFile(const QString &path, QString *error)
{
    const std::optional<QByteArray> data = readPictureRecordFile(path, error);
    return data ? readColourFileData(*data, error) : std::nullopt;
}

} // namespace qv

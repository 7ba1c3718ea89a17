/*
 * Builds and walks files made of a BMP followed by a tagged record. Writing goes through one byte
 * array: the picture is encoded first, the record is appended, and the finished bytes are saved in
 * a single replace. Reading measures the BMP at the head, decodes just those bytes and hands the
 * rest to the record walker, which checks structure and checksums and passes each payload to the
 * kind's callback. The callback may already have stored data when a later chunk fails, so its
 * results count only once the whole walk has succeeded.
 */
#include "picture_record_file.h"

#include "io/scene_file.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <cstring>

namespace qv {

namespace {

constexpr std::size_t kHeaderSize = 16; // magic, version, flags
constexpr std::uint32_t kEndTag = chunkTag("END ");

// The checksum covers the payload alone; a wrong tag or length has to be caught by the walker's
// other checks. Each chunk costs 12 bytes besides its payload.
void chunk(QByteArray &out, std::uint32_t tag, const QByteArray &payload)
{
    ByteWriter w(out);
    w.u32(tag);
    w.u32(std::uint32_t(payload.size()));
    w.bytes(payload.constData(), std::size_t(payload.size()));
    w.u32(crc32(payload.constData(), std::size_t(payload.size())));
}

} // namespace

QByteArray pictureRecordBytes(const PictureRecordKind &kind, const QImage &picture,
                              const std::vector<PictureRecordChunk> &chunks, const QString &pictureFailure,
                              QString *error)
{
    QByteArray out;
    {
        // The inner scope closes the buffer before the record is appended to the same array, so
        // the two writers do not overlap.
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
            return recordFailure<QByteArray>(error, pictureFailure);
    }
    appendTaggedRecord(out, kind, chunks);
    return out;
}

void appendTaggedRecord(QByteArray &out, const PictureRecordKind &kind, const std::vector<PictureRecordChunk> &chunks)
{
    ByteWriter w(out);
    w.bytes(kind.magic, 8);
    w.u32(kind.version);
    w.u32(0); // format flags: none defined
    for (const PictureRecordChunk &c : chunks)
        chunk(out, c.tag, c.payload);
    chunk(out, kEndTag, {});
}

bool readRecordName(ByteReader &r, QString &name)
{
    const std::uint32_t n = r.u32();
    // The limit is tested before the bytes are taken, so a huge count from a damaged file is
    // refused without building a string.
    if (n > std::uint32_t(kMaxRecordNameBytes))
        return false;
    const char *p = r.skip(n);
    if (!p)
        return false;
    name = QString::fromUtf8(p, qsizetype(n));
    return true;
}

bool savePictureRecordFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // `error` is left alone here because the function that made the empty array has already put
    // its reason there.
    if (bytes.isEmpty())
        return false;
    QSaveFile out(path);
    // Never write straight into the target: a failure must leave it as it was.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return recordFailure<bool>(error, QStringLiteral("Could not create %1: %2").arg(path, out.errorString()));
    // A short write counts as a failure too. The target is replaced only by commit(), so leaving
    // before it keeps the old file.
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return recordFailure<bool>(error, QStringLiteral("Could not write %1: %2").arg(path, out.errorString()));
    }
    if (!out.commit())
        return recordFailure<bool>(error, QStringLiteral("Could not save %1: %2").arg(path, out.errorString()));
    return true;
}

std::optional<QImage> readPictureRecordData(const PictureRecordKind &kind, const QByteArray &data,
                                            const PictureRecordChunkReader &readChunk, QString *error)
{
    using Result = std::optional<QImage>;
    QByteArray copy = data; // QBuffer wants a non-const array; the copy shares the bytes
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // The measured size serves twice: as the end of the bytes given to the decoder and as the
    // start of the record.
    const std::optional<qint64> pictureSize = bmpPreviewSize(buffer);
    if (!pictureSize)
        return recordFailure<Result>(error, QStringLiteral("The file does not start with a picture."));
    QImage picture;
    if (!picture.loadFromData(QByteArrayView(data).first(*pictureSize), "BMP"))
        return recordFailure<Result>(error, kind.unreadablePicture);

    ByteReader r(data.constData() + *pictureSize, std::size_t(data.size() - *pictureSize));
    if (!readTaggedRecord(kind, r, readChunk, error))
        return std::nullopt;
    return picture;
}

bool readTaggedRecord(const PictureRecordKind &kind, ByteReader r, const PictureRecordChunkReader &readChunk,
                      QString *error)
{
    // The size test must come first, so that skip(8) has bytes for memcmp. The header is 8 + 4 + 4
    // = 16 bytes.
    if (r.remaining() < kHeaderSize || std::memcmp(r.skip(8), kind.magic, 8) != 0)
        return recordFailure<bool>(error, kind.plainPictureMessage);
    const std::uint32_t version = r.u32();
    r.u32(); // format flags: none defined in version 1
    // With a kind at version 1, a stored 2 is refused as newer, 0 as damaged below, and 1 goes on.
    if (version > kind.version)
        return recordFailure<bool>(error, QStringLiteral("The %1 was written by a newer version (format %2; this "
                                                  "program reads up to %3).")
                                       .arg(kind.noun)
                                       .arg(version)
                                       .arg(kind.version));
    if (version == 0)
        return recordFailure<bool>(error, QStringLiteral("The %1 is damaged: bad format version.").arg(kind.noun));

    std::set<std::uint32_t> seen;
    for (;;) {
        const std::size_t at = r.position();
        // An empty chunk is the smallest: tag, length and checksum, 4 bytes each.
        if (r.remaining() < 12)
            return recordFailure<bool>(error,
                                QStringLiteral("The %1 is truncated at byte %2 of its record.").arg(kind.noun).arg(at));
        const std::uint32_t tag = r.u32();
        const std::uint32_t length = r.u32();
        // Comparing first keeps the unsigned subtraction from wrapping, and length + 4 is avoided
        // because it could overflow. With 20 bytes left, a length of 16 leaves 4 for the checksum
        // and passes; 17 leaves 3 and fails.
        if (length > r.remaining() || r.remaining() - length < 4)
            return recordFailure<bool>(error, QStringLiteral("The %1 is truncated or damaged at byte %2 of its record.")
                                           .arg(kind.noun)
                                           .arg(at));
        const char *payload = r.skip(length);
        if (crc32(payload, length) != r.u32())
            return recordFailure<bool>(error,
                                QStringLiteral("The %1 is damaged: a checksum does not match.").arg(kind.noun));
        // Only known tags enter `seen`, so unknown chunks may repeat. The kind's requiredTag must
        // therefore be among its knownTags, or the check after the loop would refuse every file.
        if (kind.knownTags.contains(tag) && !seen.insert(tag).second)
            return recordFailure<bool>(error, QStringLiteral("The %1 is damaged: a record is given twice.").arg(kind.noun));
        // The end chunk must be empty and the last thing in the data, so trailing bytes are
        // refused. Other payloads get a reader limited to their own length.
        const bool sound = tag == kEndTag ? length == 0 && r.atEnd() : readChunk(tag, ByteReader(payload, length));
        if (!sound)
            return recordFailure<bool>(error,
                                QStringLiteral("The %1 is damaged at byte %2 of its record.").arg(kind.noun).arg(at));
        if (tag == kEndTag)
            break;
    }
    // Tested after the walk because the chunks may come in any order.
    if (!seen.contains(kind.requiredTag))
        return recordFailure<bool>(error, kind.missingRecordMessage);
    return true;
}

std::optional<QByteArray> readPictureRecordFile(const QString &path, QString *error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return recordFailure<std::optional<QByteArray>>(error,
                                                 QStringLiteral("Could not open %1: %2").arg(path, in.errorString()));
    return in.readAll();
}

} // namespace qv

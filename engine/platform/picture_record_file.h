#pragma once
// Files that start with a picture any viewer shows and go on with our tagged
// record: colour files and texture banks. After the BMP come an 8-byte magic,
// the format version and flags (u32 each), then chunks (tag, length, payload,
// CRC-32 of the payload) up to an empty "END " chunk. Each kind names its
// magic, its version and what its messages call it; this file writes and
// walks the container, the kind reads its own chunks. A kind without a
// picture (light-setting files) is the tagged record alone.

#include "io/byte_io.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace qv {

constexpr std::uint32_t chunkTag(const char (&t)[5])
{
    return std::uint32_t(std::uint8_t(t[0])) | std::uint32_t(std::uint8_t(t[1])) << 8
           | std::uint32_t(std::uint8_t(t[2])) << 16 | std::uint32_t(std::uint8_t(t[3])) << 24;
}

/// The most bytes of UTF-8 a name in a record may have.
inline constexpr qsizetype kMaxRecordNameBytes = 65536;

/// Puts `message` into `error` (when given) and answers `value`: the
/// failure of a reader or writer of these files.
template <class T>
T recordFailure(QString *error, const QString &message, T value = {})
{
    if (error)
        *error = message;
    return value;
}

/// A name as the records keep it (a u32 byte count, at most
/// kMaxRecordNameBytes, then UTF-8); false when it is longer or cut short.
bool readRecordName(ByteReader &r, QString &name);

/// One kind of picture-record file and the words of its messages.
struct PictureRecordKind {
    const char *magic;            ///< 8 bytes
    std::uint32_t version;        ///< the newest format written and read
    QString noun;                 ///< "The <noun> is damaged ..."
    QString plainPictureMessage;  ///< a picture without our record (no picture: another file)
    QString unreadablePicture;    ///< the picture cannot be decoded
    QString missingRecordMessage; ///< the required chunk is missing
    std::uint32_t requiredTag;    ///< the chunk a file must have
    std::set<std::uint32_t> knownTags; ///< chunks given at most once (the end chunk included)
};

struct PictureRecordChunk {
    std::uint32_t tag;
    QByteArray payload;
};

/// The picture as a 24-bit BMP, the header, the chunks and the end chunk;
/// empty with `pictureFailure` in `error` when the picture cannot be written.
QByteArray pictureRecordBytes(const PictureRecordKind &kind, const QImage &picture,
                              const std::vector<PictureRecordChunk> &chunks, const QString &pictureFailure,
                              QString *error);

/// Writes `bytes` to a temporary file beside `path` and renames it into
/// place; false with the reason in `error`, the target left as it was.
/// Empty `bytes` (a writer that refused, its reason in `error` already)
/// write nothing and answer false.
bool savePictureRecordFile(const QString &path, const QByteArray &bytes, QString *error);

/// Reads one of the kind's chunks; false when its payload is damaged.
using PictureRecordChunkReader = std::function<bool(std::uint32_t tag, ByteReader payload)>;

/// Appends the header, the chunks and the end chunk to `out`.
void appendTaggedRecord(QByteArray &out, const PictureRecordKind &kind, const std::vector<PictureRecordChunk> &chunks);

/// Walks a tagged record (header, chunks, end chunk) that fills `r` exactly,
/// handing every chunk but the end chunk to `readChunk`; false, with the
/// reason in `error`, for a record that is not whole.
bool readTaggedRecord(const PictureRecordKind &kind, ByteReader r, const PictureRecordChunkReader &readChunk,
                      QString *error);

/// Decodes the picture and walks the chunks, handing every chunk but the
/// end chunk to `readChunk` (unknown tags too, for the kind to skip);
/// nothing, with the reason in `error`, for a file that is not whole.
std::optional<QImage> readPictureRecordData(const PictureRecordKind &kind, const QByteArray &data,
                                            const PictureRecordChunkReader &readChunk, QString *error);

/// The bytes of the file at `path`; nothing with the reason in `error`.
std::optional<QByteArray> readPictureRecordFile(const QString &path, QString *error);

} // namespace qv

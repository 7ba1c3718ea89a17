// The comment of a document or part file, read without reading the scene.

#include "scene_file.h"
#include "scene_format.h"

#include <QFile>

#include <cstring>

namespace qv {

namespace {

// Returns false on each call so that a bool function can report and leave in one statement;
// readSceneComment drops that value and returns nullopt itself.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

/// The INFO chunk's payload, found by walking the chunk headers.
bool findInfo(QFile &file, QByteArray &payload, QString *error)
{
    const qint64 size = file.size();
    // Each chunk is a 4-byte tag, a 4-byte payload length, the payload and a 4-byte checksum. The
    // loop ends at the INFO chunk, at the end chunk, or when fewer than 8 bytes are left for a
    // header.
    for (;;) {
        const QByteArray head = file.read(8);
        if (head.size() != 8)
            return fail(error, QStringLiteral("The file is truncated: it has no INFO chunk."));
        ByteReader h(head.constData(), 8);
        const std::uint32_t tag = h.u32();
        // Widened to 64 bits so that adding the 4 checksum bytes below cannot wrap, even for a
        // length of 0xFFFFFFFF.
        const qint64 length = h.u32();
        if (tag == format::kEnd)
            return fail(error, QStringLiteral("The file is damaged: it has no INFO chunk."));
        const qint64 at = file.pos();
        // Must come before the seek and the read: a damaged length is refused before anything is
        // allocated for it. With a size of 100 and `at` at 60, a length of 36 just fits (36 + 4 =
        // 40) and 37 is refused.
        if (length + 4 > size - at)
            return fail(error, QStringLiteral("The file is truncated or damaged at byte %1.").arg(at - 8));
        // Passed-over chunks are not checked against their checksums, so damage in them goes
        // unnoticed here.
        if (tag != format::kInfo) {
            if (!file.seek(at + length + 4))
                return fail(error, file.errorString());
            continue;
        }
        payload = file.read(length);
        const QByteArray crc = file.read(4);
        if (payload.size() != length || crc.size() != 4)
            return fail(error, QStringLiteral("Could not read the INFO chunk: %1").arg(file.errorString()));
        // The checksum covers the payload alone, not the tag or the length.
        if (ByteReader(crc.constData(), 4).u32() != crc32(payload.constData(), std::size_t(length)))
            return fail(error, QStringLiteral("The file is damaged: the INFO chunk's checksum does not match."));
        return true;
    }
}

} // namespace

// Checks the offset, the magic, then version and kind, before findInfo walks the chunks from where
// the header ends.
std::optional<QString> readSceneComment(const QString &path, qint64 dataOffset, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("Could not open %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    if (dataOffset < 0 || dataOffset > file.size() || !file.seek(dataOffset)) {
        fail(error, QStringLiteral("The file is truncated: it ends within its preview picture."));
        return std::nullopt;
    }
    const QByteArray header = file.read(qint64(format::kHeaderSize));
    if (header.size() != qsizetype(format::kHeaderSize)) {
        fail(error, QStringLiteral("The file is truncated: its header is incomplete."));
        return std::nullopt;
    }
    ByteReader r(header.constData(), std::size_t(header.size()));
    if (std::memcmp(r.skip(sizeof format::kMagic), format::kMagic, sizeof format::kMagic) != 0) {
        fail(error, QStringLiteral("This is not a document or part file of this program."));
        return std::nullopt;
    }
    const std::uint32_t version = r.u32();
    // Read only to step over it, since the kind follows.
    r.u32(); // format flags
    const std::uint32_t kind = r.u32();
    if (version == 0 || version > kSceneFileVersion
        || (kind != std::uint32_t(SceneFileKind::Document) && kind != std::uint32_t(SceneFileKind::PartFile))) {
        fail(error, QStringLiteral("The file is of a newer version or damaged."));
        return std::nullopt;
    }
    QByteArray payload;
    if (!findInfo(file, payload, error))
        return std::nullopt;
    // The comment is the INFO chunk's first value.
    ByteReader info(payload.constData(), std::size_t(payload.size()));
    const QString comment = info.string();
    // A matching checksum does not prove that the string's length fits the payload, so the reader
    // is asked once the string is read.
    if (!info.ok()) {
        fail(error, QStringLiteral("The file is damaged: its INFO chunk is cut short."));
        return std::nullopt;
    }
    return comment;
}

} // namespace qv

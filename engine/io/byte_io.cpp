/*
 * Computes the CRC-32 of blocks, large ones split over threads with the part results combined, and
 * does the string and checked reading work of ByteWriter and ByteReader. Strings travel as a u32
 * byte count and UTF-8 bytes. A failed read leaves the reader failed, so a caller may read several
 * values and test ok() once.
 */
#include "byte_io.h"

#include "geometry/work_threads.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace qv {

std::uint32_t crc32(const void *data, std::size_t size, std::uint32_t crc)
{
    // zlib's CRC-32 is the same polynomial, computed several words at a time.
    return std::uint32_t(::crc32_z(uLong(crc), static_cast<const Bytef *>(data), size));
}

std::uint32_t crc32OnThreads(const void *data, std::size_t size)
{
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    const std::size_t pieces = std::min<std::size_t>((size + kPiece - 1) / kPiece, 4 * usableProcessors());
    if (pieces < 2)
        return crc32(data, size);
    // Rounded up, so the last piece is the shorter one: 2621440 bytes give 3 pieces, two of 873814
    // and one of 873812.
    const std::size_t length = (size + pieces - 1) / pieces;
    std::vector<std::uint32_t> crcs(pieces);
    const auto *bytes = static_cast<const unsigned char *>(data);
    forEachOnThreads(pieces, std::min<std::size_t>(usableProcessors(), 8), [&](std::size_t, std::size_t i) {
        const std::size_t first = i * length;
        crcs[i] = crc32(bytes + first, std::min(length, size - first));
    });
    std::uint32_t crc = crcs[0];
    // Combining needs the byte length of the piece being appended, hence the same min as above,
    // and must follow the pieces' order.
    for (std::size_t i = 1; i < pieces; ++i)
        crc = std::uint32_t(::crc32_combine(uLong(crc), uLong(crcs[i]), z_off_t(std::min(length, size - i * length))));
    return crc;
}

void ByteWriter::string(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    u32(std::uint32_t(utf8.size()));
    m_out.append(utf8);
}

void ByteWriter::patchU32(qsizetype pos, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        m_out[pos + i] = char((v >> (8 * i)) & 0xff);
}

bool ByteReader::boolean()
{
    const std::uint8_t v = u8();
    if (v > 1)
        fail();
    return v == 1;
}

QString ByteReader::string()
{
    const std::uint32_t n = u32();
    const char *p = skip(n);
    return p ? QString::fromUtf8(p, qsizetype(n)) : QString();
}

const char *ByteReader::skip(std::size_t size)
{
    // Compared with the bytes left, since m_pos + size could wrap for a huge size.
    if (!m_ok || size > remaining()) {
        fail();
        return nullptr;
    }
    const char *p = m_data + m_pos;
    m_pos += size;
    return p;
}

} // namespace qv

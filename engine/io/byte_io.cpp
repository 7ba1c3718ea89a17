#include "byte_io.h"

#include <array>

namespace qv {

namespace {

// Slicing-by-8 tables: table[0] is the classic byte table, table[k] advances
// a byte that lies k positions further back.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables makeCrcTables()
{
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t i = 0; i < 256; ++i)
        for (std::size_t k = 1; k < 8; ++k)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xff];
    return t;
}

constexpr CrcTables kCrc = makeCrcTables();

} // namespace

std::uint32_t crc32(const void *data, std::size_t size, std::uint32_t crc)
{
    const auto *p = static_cast<const unsigned char *>(data);
    std::uint32_t c = ~crc;
    while (size >= 8) {
        const std::uint32_t lo = c ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8
                                      | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        const std::uint32_t hi = std::uint32_t(p[4]) | std::uint32_t(p[5]) << 8
                                 | std::uint32_t(p[6]) << 16 | std::uint32_t(p[7]) << 24;
        c = kCrc[7][lo & 0xff] ^ kCrc[6][(lo >> 8) & 0xff] ^ kCrc[5][(lo >> 16) & 0xff]
            ^ kCrc[4][lo >> 24] ^ kCrc[3][hi & 0xff] ^ kCrc[2][(hi >> 8) & 0xff]
            ^ kCrc[1][(hi >> 16) & 0xff] ^ kCrc[0][hi >> 24];
        p += 8;
        size -= 8;
    }
    while (size--)
        c = kCrc[0][(c ^ *p++) & 0xff] ^ (c >> 8);
    return ~c;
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
    if (!m_ok || size > remaining()) {
        fail();
        return nullptr;
    }
    const char *p = m_data + m_pos;
    m_pos += size;
    return p;
}

} // namespace qv

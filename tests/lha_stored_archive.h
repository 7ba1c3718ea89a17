#pragma once
// Small stored (-lh0-) LHA archives for tests and fuzz seeds, written from
// the header layout: level 0 (name in the base header), level 1 (name in the
// base header, then extended headers) or level 2 (name in an extended
// header), with the OS id and, when asked, a folder (0x02) and a code page
// (0x46) extended header. Names go in as raw bytes, so a test can store a
// hostile one ("../../x", a NUL byte) that no archiver would write, or a
// Shift_JIS one as Windows archivers write it.

#include "library/lha_archive.h" // LhaCrc16

#include <cstdint>
#include <string>
#include <vector>

namespace soratest {

struct StoredMember {
    std::string name; ///< as stored; level 0 takes "\" as the folder separator
    std::string data;
    std::string folder = {}; ///< levels 1 and 2: the folder header's bytes (parts separated by 0xFF); none when empty
};

/// How the headers of an archive are written.
struct StoredHeaders {
    int level = 0;                ///< 0, 1 or 2
    char os = 'U';                ///< levels 1 and 2: the OS id ('M' MS-DOS, 'w' Windows, 'U' Unix ...)
    std::uint32_t codePage = 0;   ///< levels 1 and 2: a code page header (65001 UTF-8, 932 Shift_JIS); none when 0
};

inline void PutLe(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

/// The extended headers of `m` under `headers` (name only when `withName`),
/// each with its 16-bit size first, ended by a size of 0.
inline std::string StoredExtendedHeaders(const StoredMember &m, const StoredHeaders &headers, bool withName)
{
    std::string ext;
    const auto field = [&ext](char type, const std::string &value) {
        PutLe(ext, std::uint32_t(value.size() + 3), 2);
        ext += type;
        ext += value;
    };
    if (withName)
        field(0x01, m.name);
    if (!m.folder.empty())
        field(0x02, m.folder);
    if (headers.codePage != 0) {
        std::string page;
        PutLe(page, headers.codePage, 4);
        field(0x46, page);
    }
    PutLe(ext, 0, 2); // no further extended header
    return ext;
}

/// The archive of `members`, each stored uncompressed with its CRC, ended
/// by the zero byte LHA archives end with.
inline std::string StoredLhaArchive(const std::vector<StoredMember> &members, StoredHeaders headers)
{
    std::string out;
    const std::uint32_t dosTime = (45u << 25) | (1u << 21) | (1u << 16); // 2025-01-01 00:00
    for (const StoredMember &m : members) {
        const auto size = std::uint32_t(m.data.size());
        const std::uint16_t crc = sora::LhaCrc16(m.data.data(), m.data.size());
        if (headers.level == 0 || headers.level == 1) {
            // Level 1: the extended headers follow the base header and count
            // in the "compressed" size that tells where the next member starts.
            const std::string ext = headers.level == 1 ? StoredExtendedHeaders(m, headers, false) : std::string();
            std::string h;
            h += "-lh0-";
            PutLe(h, size + std::uint32_t(ext.empty() ? 0 : ext.size() - 2), 4);
            PutLe(h, size, 4);
            PutLe(h, dosTime, 4);
            h += char(0x20); // archive attribute
            h += char(headers.level);
            h += char(m.name.size());
            h += m.name;
            PutLe(h, crc, 2);
            if (headers.level == 1) {
                h += headers.os;
                h += ext.substr(0, 2); // the first extended header's size ends the base header
            }
            unsigned sum = 0;
            for (char c : h)
                sum += std::uint8_t(c);
            out += char(h.size());
            out += char(sum & 0xFF);
            out += h;
            if (headers.level == 1)
                out += ext.substr(2);
        } else {
            // Level 2: the total header size first, the name in extended header 0x01.
            const std::string ext = StoredExtendedHeaders(m, headers, true);
            std::string base;
            base += "-lh0-";
            PutLe(base, size, 4);
            PutLe(base, size, 4);
            PutLe(base, 1735689600u, 4); // Unix time
            base += char(0x20);
            base += char(2);
            PutLe(base, crc, 2);
            base += headers.os;
            const std::uint32_t total = std::uint32_t(2 + base.size() + ext.size());
            PutLe(out, total, 2);
            out += base;
            out += ext;
        }
        out += m.data;
    }
    out += char(0);
    return out;
}

/// The archive at `level` (0, or 2 with the Unix OS id).
inline std::string StoredLhaArchive(const std::vector<StoredMember> &members, int level = 0)
{
    return StoredLhaArchive(members, StoredHeaders{level, 'U', 0});
}

} // namespace soratest

#pragma once
// Small stored (-lh0-) LHA archives for tests and fuzz seeds, written from
// the header layout: level 0 (name in the base header) or level 2 (name in
// an extended header). Names go in as raw bytes, so a test can store a
// hostile one ("../../x", a NUL byte) that no archiver would write.

#include "library/lha_archive.h" // LhaCrc16

#include <cstdint>
#include <string>
#include <vector>

namespace soratest {

struct StoredMember {
    std::string name; ///< as stored; level 0 takes "\" as the folder separator
    std::string data;
};

inline void PutLe(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

/// The archive of `members`, each stored uncompressed with its CRC, ended
/// by the zero byte LHA archives end with.
inline std::string StoredLhaArchive(const std::vector<StoredMember> &members, int level = 0)
{
    std::string out;
    const std::uint32_t dosTime = (45u << 25) | (1u << 21) | (1u << 16); // 2025-01-01 00:00
    for (const StoredMember &m : members) {
        const auto size = std::uint32_t(m.data.size());
        const std::uint16_t crc = sora::LhaCrc16(m.data.data(), m.data.size());
        std::string h;
        if (level == 0) {
            h += "-lh0-";
            PutLe(h, size, 4);
            PutLe(h, size, 4);
            PutLe(h, dosTime, 4);
            h += char(0x20); // archive attribute
            h += char(0);    // level
            h += char(m.name.size());
            h += m.name;
            PutLe(h, crc, 2);
            unsigned sum = 0;
            for (char c : h)
                sum += std::uint8_t(c);
            out += char(h.size());
            out += char(sum & 0xFF);
            out += h;
        } else {
            // Level 2: the total header size first, the name in extended header 0x01.
            std::string ext;
            PutLe(ext, std::uint32_t(m.name.size() + 3), 2);
            ext += char(0x01);
            ext += m.name;
            PutLe(ext, 0, 2); // no further extended header
            std::string base;
            base += "-lh0-";
            PutLe(base, size, 4);
            PutLe(base, size, 4);
            PutLe(base, 1735689600u, 4); // Unix time
            base += char(0x20);
            base += char(2);
            PutLe(base, crc, 2);
            base += 'U';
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

} // namespace soratest

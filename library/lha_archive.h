#pragma once
// Reading LHA archives (.lzh, and the archive inside a self-extracting .exe)
// that users download into their palettes, through Debian's liblhasa.
//
// Nothing in an archive is trusted:
// - a self-extracting program is never run: its bytes are searched for the
//   first LHA header and read from there;
// - names are read in the encoding the header gives (UTF-8 where a code
//   page field says so or the archive was made on Unix; Shift_JIS at level 0
//   and from MS-DOS or Windows, unless the bytes are plainly UTF-8) before
//   they are split into folders, and handed out as UTF-8;
// - every member lands flat under its bare file name; a member whose stored
//   path climbs out ("..") or whose name holds a NUL byte or another control
//   character (a line feed ...) refuses the whole archive;
// - every member's length and CRC must match its header, and the unpacked
//   total is capped, so a damaged or hostile archive gives nothing.
//
// Plain C++ on purpose: the fuzz target reads archives without Qt.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sora {

struct LhaMember {
    std::string name; ///< the bare file name in UTF-8 (no separators)
    std::string data; ///< the unpacked bytes
};

struct LhaArchive {
    enum class Result {
        Read,       ///< every member read and checked
        NoArchive,  ///< no LHA header in the bytes
        Damaged,    ///< a header, a length or a CRC does not hold
        UnsafeName, ///< a member name climbs out, holds a control character or names no file
        TooLarge,   ///< the members unpack to more than the cap
        Stopped,    ///< the caller asked to stop before the end
    };
    Result result = Result::NoArchive;
    std::vector<LhaMember> members; ///< files only (directories and links are skipped); empty unless Read
    std::string refusedName;        ///< UnsafeName: the stored path in UTF-8, folders joined by "/"
};

/// The cap on the unpacked total of one archive (library items are small).
inline constexpr std::size_t kLhaUnpackLimit = std::size_t(256) * 1024 * 1024;

/// The offset of the first LHA header in `data` ("-lh?-" or "-lz?-" two
/// bytes into a header whose size and level make sense), or `size` when
/// there is none. A plain archive answers 0; a self-extracting program the
/// offset of the archive behind its code.
std::size_t FindLhaHeader(const std::uint8_t *data, std::size_t size);

/// The CRC-16 that LHA stores for a member's unpacked bytes (polynomial
/// 0xA001, reflected, starting from 0).
std::uint16_t LhaCrc16(const void *data, std::size_t size, std::uint16_t crc = 0);

/// The bare name a member is unpacked under, or empty when the member must
/// be refused: `path` (may be null) with a ".." part, or a `filename` that
/// is empty, "." or "..", or holds "/" or "\".
std::string SafeLhaMemberName(const char *path, const char *filename);

/// Told after each member how many of the archive's bytes have been read;
/// answers false to stop reading.
using LhaReadProgress = std::function<bool(std::size_t read, std::size_t size)>;

/// Reads all members of the archive in `data` (a plain archive or a
/// self-extracting program), unpacking at most `limit` bytes in all.
/// `progress` (may be empty) follows the reading and may stop it.
LhaArchive ReadLhaArchive(const std::uint8_t *data, std::size_t size, std::size_t limit = kLhaUnpackLimit,
                          const LhaReadProgress &progress = {});

} // namespace sora

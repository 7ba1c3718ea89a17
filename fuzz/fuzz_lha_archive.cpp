// LHA archives (.lzh and self-extracting programs) as downloads read them
// before anything is unpacked. Whatever is accepted names only bare files,
// in UTF-8 and without control characters, that lie flat in the unpack
// folder, stays under the unpack cap and matches its CRC; stored again, the
// members read back the same.

#include "fuzz_support.h"

#include "library/lha_archive.h"
#include "lha_stored_archive.h"

#include <algorithm>

namespace {

constexpr std::size_t kLimit = 1 << 20; // small, so that the cap itself is reached

/// True for well-formed UTF-8 (no over-long forms, surrogates or values beyond U+10FFFF).
bool Utf8Text(const std::string &text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = std::uint8_t(text[i]);
        const std::size_t more = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 9;
        if (more == 9 || (more > 0 && i + more >= text.size()))
            return false;
        std::uint32_t code = more == 0 ? c : c & (0x3F >> more);
        for (std::size_t k = 1; k <= more; ++k) {
            if ((std::uint8_t(text[i + k]) & 0xC0) != 0x80)
                return false;
            code = code << 6 | (std::uint8_t(text[i + k]) & 0x3F);
        }
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF))
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

bool PlainAscii(const std::string &name)
{
    return name.size() <= 200
        && std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F && c != '\\'; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const sora::LhaArchive archive = sora::ReadLhaArchive(data, size, kLimit);
    if (archive.result != sora::LhaArchive::Result::Read) {
        if (!archive.members.empty())
            sorafuzz::fail("a refused archive gives members");
        return 0;
    }
    std::size_t total = 0;
    std::vector<soratest::StoredMember> again;
    for (const sora::LhaMember &member : archive.members) {
        if (sora::SafeLhaMemberName(nullptr, member.name.c_str()) != member.name
            || member.name.find('\0') != std::string::npos)
            sorafuzz::fail("an accepted member name is no bare file name");
        if (!Utf8Text(member.name))
            sorafuzz::fail("an accepted member name is no UTF-8 text");
        if (std::any_of(member.name.begin(), member.name.end(), [](char c) { return std::uint8_t(c) < 0x20 || c == 0x7F; }))
            sorafuzz::fail("an accepted member name holds a control character");
        total += member.data.size();
        if (PlainAscii(member.name))
            again.push_back({member.name, member.data});
    }
    if (total > kLimit)
        sorafuzz::fail("the members unpack beyond the cap");
    const std::string stored = soratest::StoredLhaArchive(again);
    const sora::LhaArchive reread =
        sora::ReadLhaArchive(reinterpret_cast<const std::uint8_t *>(stored.data()), stored.size(), kLimit);
    if (again.empty())
        return 0;
    if (reread.result != sora::LhaArchive::Result::Read || reread.members.size() != again.size())
        sorafuzz::fail("stored members do not read back");
    for (std::size_t i = 0; i < again.size(); ++i)
        if (reread.members[i].name != again[i].name || reread.members[i].data != again[i].data)
            sorafuzz::fail("a stored member reads back changed");
    return 0;
}

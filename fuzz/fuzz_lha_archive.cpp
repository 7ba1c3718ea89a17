// LHA archives (.lzh and self-extracting programs) as downloads read them
// before anything is unpacked. Whatever is accepted names only bare files
// that lie flat in the unpack folder, stays under the unpack cap and matches
// its CRC; stored again, the members read back the same.

#include "fuzz_support.h"

#include "library/lha_archive.h"
#include "lha_stored_archive.h"

#include <algorithm>

namespace {

constexpr std::size_t kLimit = 1 << 20; // small, so that the cap itself is reached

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

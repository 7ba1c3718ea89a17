#include "library/lha_archive.h"

extern "C" {
#include <lhasa.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

namespace sora {

namespace {

bool IsMethod(const std::uint8_t *m)
{
    return m[0] == '-' && m[1] == 'l' && (m[2] == 'h' || m[2] == 'z') && m[4] == '-';
}

std::size_t Le16(const std::uint8_t *p) { return std::size_t(p[0]) | std::size_t(p[1]) << 8; }

/// The bytes of the archive handed to liblhasa, from the header found on.
struct MemorySource {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;
};

int ReadSource(void *handle, void *buf, std::size_t length)
{
    auto *s = static_cast<MemorySource *>(handle);
    const std::size_t n = std::min(length, s->size - s->at);
    if (n > 0)
        std::memcpy(buf, s->data + s->at, n);
    s->at += n;
    return int(n);
}

int SkipSource(void *handle, std::size_t bytes)
{
    auto *s = static_cast<MemorySource *>(handle);
    if (bytes > s->size - s->at)
        return 0;
    s->at += bytes;
    return 1;
}

void CloseSource(void *) {}

const LHAInputStreamType kMemoryStream = {ReadSource, SkipSource, CloseSource};

/// Collects the name (0x01) and folder (0x02) fields of the extended
/// headers that start with the 16-bit size at `p`.
void ExtendedNameFields(const std::uint8_t *raw, std::size_t len, std::size_t p, std::string *folder,
                        std::string *name)
{
    while (p + 2 <= len) {
        const std::size_t size = Le16(raw + p);
        if (size < 3 || p + 2 + size > len)
            return;
        const std::size_t q = p + 2;
        const std::string field(reinterpret_cast<const char *>(raw + q + 1), size - 3);
        if (raw[q] == 0x01)
            *name = field;
        else if (raw[q] == 0x02)
            *folder = field;
        p = q + size - 2;
    }
}

/// The member's name as the archive stores it, folders joined with "/"
/// (stored as "\", "/" or 0xFF), read from the raw header. liblhasa hands
/// out a cleaned name ("../../x" becomes "x", "a/b" in a name "a_b"), which
/// would hide a hostile archive; the raw name shows it. Empty when the
/// header is of a kind not read here.
std::string StoredFullName(const LHAFileHeader &header)
{
    const std::uint8_t *raw = header.raw_data;
    const std::size_t len = header.raw_data_len;
    std::string folder, name;
    if (!raw)
        return {};
    if (header.header_level == 0 || header.header_level == 1) {
        if (len < 22)
            return {};
        const std::size_t nameLength = std::min<std::size_t>(raw[21], len - 22);
        name.assign(reinterpret_cast<const char *>(raw + 22), nameLength);
        if (header.header_level == 1 && len >= std::size_t(raw[0]) + 2)
            ExtendedNameFields(raw, len, raw[0], &folder, &name);
    } else if (header.header_level == 2) {
        ExtendedNameFields(raw, len, 24, &folder, &name);
    } else {
        return {};
    }
    // A folder field may end in its separator or a NUL.
    while (!folder.empty() && (folder.back() == '\0' || folder.back() == '\xFF' || folder.back() == '/'
                               || folder.back() == '\\'))
        folder.pop_back();
    std::string full = folder.empty() ? name : folder + '/' + name;
    for (char &c : full)
        if (c == '\\' || c == '\xFF')
            c = '/';
    return full;
}

/// The bare name of a stored name, or empty when it must be refused: a NUL
/// anywhere, or a ".." folder, or a last part that is empty, "." or "..".
std::string BareNameOf(const std::string &stored)
{
    if (stored.find('\0') != std::string::npos)
        return {};
    const std::size_t cut = stored.rfind('/');
    const std::string folder = cut == std::string::npos ? std::string() : stored.substr(0, cut + 1);
    return SafeLhaMemberName(folder.c_str(), stored.c_str() + (cut == std::string::npos ? 0 : cut + 1));
}

} // namespace

std::size_t FindLhaHeader(const std::uint8_t *data, std::size_t size)
{
    for (std::size_t at = 0; at + 24 <= size; ++at) {
        const std::uint8_t *h = data + at;
        if (!IsMethod(h + 2))
            continue;
        const std::uint8_t level = h[20];
        if ((level == 0 || level == 1) && h[0] >= 22 + h[21])
            return at;
        if (level == 2 && Le16(h) >= 26)
            return at;
    }
    return size;
}

std::uint16_t LhaCrc16(const void *data, std::size_t size, std::uint16_t crc)
{
    const auto *p = static_cast<const std::uint8_t *>(data);
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= p[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
    }
    return crc;
}

std::string SafeLhaMemberName(const char *path, const char *filename)
{
    if (path) {
        // Folders are dropped, but one that climbs out says the archive is hostile.
        std::string part;
        for (const char *c = path;; ++c) {
            if (*c == '/' || *c == '\\' || *c == 0) {
                if (part == "..")
                    return {};
                part.clear();
                if (*c == 0)
                    break;
            } else {
                part += *c;
            }
        }
    }
    if (!filename)
        return {};
    const std::string name(filename);
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        return {};
    return name;
}

LhaArchive ReadLhaArchive(const std::uint8_t *data, std::size_t size, std::size_t limit)
{
    LhaArchive archive;
    const std::size_t start = FindLhaHeader(data, size);
    if (start >= size)
        return archive;
    MemorySource source{data + start, size - start};
    LHAInputStream *stream = lha_input_stream_new(&kMemoryStream, &source);
    if (!stream)
        return archive;
    const std::unique_ptr<LHAInputStream, void (*)(LHAInputStream *)> streamOwner(stream, lha_input_stream_free);
    LHAReader *reader = lha_reader_new(stream);
    if (!reader)
        return archive;
    const std::unique_ptr<LHAReader, void (*)(LHAReader *)> readerOwner(reader, lha_reader_free);

    const auto damaged = [&archive] {
        archive.members.clear();
        archive.result = LhaArchive::Result::Damaged;
        return archive;
    };
    std::size_t total = 0;
    bool any = false;
    while (LHAFileHeader *header = lha_reader_next_file(reader)) {
        any = true;
        if (lha_reader_current_is_fake(reader))
            continue;
        // Folders and links make nothing flat, but may still climb out.
        const bool folderOrLink = std::strcmp(header->compress_method, LHA_COMPRESS_TYPE_DIR) == 0;
        std::string stored = StoredFullName(*header);
        if (stored.empty())
            stored = std::string(header->path ? header->path : "") + (header->filename ? header->filename : "");
        const std::string bare = BareNameOf(folderOrLink ? stored + "/x" : stored);
        if (bare.empty()) {
            archive.members.clear();
            archive.result = LhaArchive::Result::UnsafeName;
            archive.refusedName = stored;
            return archive;
        }
        if (folderOrLink)
            continue;
        if (header->length > limit - total) {
            archive.members.clear();
            archive.result = LhaArchive::Result::TooLarge;
            return archive;
        }
        LhaMember member{bare, {}};
        member.data.resize(header->length);
        std::size_t got = 0;
        for (;;) {
            char spill[1];
            const std::size_t room = member.data.size() - got;
            // One byte beyond the stated length tells a member that unpacks longer.
            const std::size_t n = room > 0 ? lha_reader_read(reader, member.data.data() + got, room)
                                           : lha_reader_read(reader, spill, 1);
            if (n == 0)
                break;
            if (room == 0)
                return damaged();
            got += n;
        }
        if (got != header->length || LhaCrc16(member.data.data(), got) != header->crc)
            return damaged();
        total += got;
        archive.members.push_back(std::move(member));
    }
    if (!any)
        return damaged();
    archive.result = LhaArchive::Result::Read;
    return archive;
}

} // namespace sora

#include "library/lha_archive.h"

extern "C" {
#include <lhasa.h>
}

#include <iconv.h>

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
std::size_t Le32(const std::uint8_t *p) { return Le16(p) | Le16(p + 2) << 16; }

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

/// The fields of a member's header that make its name, as stored.
struct StoredName {
    std::string name;            ///< the base header's name (levels 0 and 1) or extended header 0x01
    std::string folder;          ///< extended header 0x02, parts separated by 0xFF (or "\" or "/")
    std::uint32_t codePage = 0;  ///< extended header 0x46, 0 when absent
    bool haveFolder = false;
};

/// Collects the name (0x01), folder (0x02) and code page (0x46) fields of
/// the extended headers that start with their size at `p`; the size fields
/// are `width` bytes (2, or 4 at level 3).
void ExtendedNameFields(const std::uint8_t *raw, std::size_t len, std::size_t p, std::size_t width, StoredName *out)
{
    while (p + width <= len) {
        const std::size_t size = width == 4 ? Le32(raw + p) : Le16(raw + p);
        if (size < width + 1 || size > len - p - width)
            return;
        const std::size_t q = p + width;
        const std::string field(reinterpret_cast<const char *>(raw + q + 1), size - width - 1);
        if (raw[q] == 0x01) {
            out->name = field;
        } else if (raw[q] == 0x02) {
            out->folder = field;
            out->haveFolder = true;
        } else if (raw[q] == 0x46 && field.size() == 4) {
            out->codePage = std::uint32_t(Le32(reinterpret_cast<const std::uint8_t *>(field.data())));
        }
        p = q + size - width;
    }
}

/// The encodings a name is read in, the first that reads wins.
enum class NameEncoding { Utf8, Cp932 };

/// How the header says its names are written: a code page field decides
/// (65001 UTF-8, 932 Shift_JIS); without one, a header made on Unix (levels
/// 1 and up say where they were made) is UTF-8 when the bytes are UTF-8;
/// level 0 and archives made on MS-DOS or Windows are Shift_JIS (Microsoft's
/// code page 932, where 0x5C is "\" and also the second byte of characters
/// such as "ソ" and "表"), others UTF-8 when the bytes are UTF-8.
NameEncoding EncodingOf(const LHAFileHeader &header, const StoredName &stored)
{
    if (stored.codePage == 65001)
        return NameEncoding::Utf8;
    if (stored.codePage == 932)
        return NameEncoding::Cp932;
    if (header.header_level >= 1 && header.os_type == LHA_OS_TYPE_UNIX)
        return NameEncoding::Utf8;
    if (header.header_level <= 1)
        return NameEncoding::Cp932;
    switch (header.os_type) {
    case 'M': // MS-DOS
    case 'W': // Windows NT
    case 'w': // Windows 95
        return NameEncoding::Cp932;
    default: return NameEncoding::Utf8;
    }
}

bool IsUtf8(const std::string &bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = std::uint8_t(bytes[i]);
        std::size_t more = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + more >= bytes.size())
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto d = std::uint8_t(bytes[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = code << 6 | (d & 0x3F);
        }
        // No over-long forms, no surrogates, nothing beyond U+10FFFF.
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF))
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

/// `bytes` in code page 932 as UTF-8 (into `out`, may be null); false when
/// they are not text of it.
bool Cp932ToUtf8(const std::string &bytes, std::string *out)
{
    // One converter per thread, opened once: opening one costs more than a name.
    struct Converter {
        iconv_t handle = iconv_open("UTF-8", "CP932");
        ~Converter()
        {
            if (handle != iconv_t(-1))
                iconv_close(handle);
        }
    };
    thread_local const Converter converter;
    const iconv_t convert = converter.handle;
    if (convert == iconv_t(-1))
        return false;
    iconv(convert, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    std::string input = bytes;
    std::string result(bytes.size() * 3 + 4, '\0');
    char *in = input.data();
    std::size_t inLeft = input.size();
    char *at = result.data();
    std::size_t outLeft = result.size();
    const std::size_t done = iconv(convert, &in, &inLeft, &at, &outLeft);
    if (done == std::size_t(-1) || inLeft != 0)
        return false;
    result.resize(result.size() - outLeft);
    if (out)
        *out = std::move(result);
    return true;
}

/// True when UTF-8 `text` holds a half-width katakana (U+FF61 to U+FF9F).
bool HasHalfWidthKana(const std::string &text)
{
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto a = std::uint8_t(text[i]), b = std::uint8_t(text[i + 1]), c = std::uint8_t(text[i + 2]);
        if (a == 0xEF && ((b == 0xBD && c >= 0xA1) || (b == 0xBE && c <= 0x9F)))
            return true;
    }
    return false;
}

/// True when `bytes`, read as Shift_JIS by their header, are UTF-8 all the
/// same: valid UTF-8 that is no Shift_JIS text at all, or valid UTF-8 of
/// characters from U+0800 up (Japanese, Chinese) whose Shift_JIS reading
/// mixes in half-width katakana, as UTF-8 read so does ("木目" becomes
/// "譛ｨ逶ｮ"). Shift_JIS names of full-width text read as neither, and
/// those with "ソ", "表" or "十" never form UTF-8 at all.
bool WrittenInUtf8(const std::string &bytes)
{
    if (!IsUtf8(bytes))
        return false;
    std::string asShiftJis;
    if (!Cp932ToUtf8(bytes, &asShiftJis))
        return std::any_of(bytes.begin(), bytes.end(), [](char c) { return std::uint8_t(c) >= 0x80; });
    bool wide = false;
    for (const char ch : bytes) {
        const auto c = std::uint8_t(ch);
        if (c >= 0xC2 && c <= 0xDF)
            return false; // a two-byte character: Latin or Greek in UTF-8, or Shift_JIS kana
        wide = wide || c >= 0xE0;
    }
    return wide && HasHalfWidthKana(asShiftJis);
}

/// `bytes` as UTF-8 text: in the encoding the header gives, else in the
/// other one, else byte by byte (each byte above 0x7F its Latin-1 letter),
/// so that a name always reads as something a user can be shown.
std::string NameText(const std::string &bytes, NameEncoding preferred)
{
    std::string text;
    if (preferred == NameEncoding::Cp932 && WrittenInUtf8(bytes))
        return bytes;
    if (preferred == NameEncoding::Cp932 && Cp932ToUtf8(bytes, &text))
        return text;
    if (IsUtf8(bytes))
        return bytes;
    if (preferred == NameEncoding::Utf8 && Cp932ToUtf8(bytes, &text))
        return text;
    text.clear();
    for (const char c : bytes) {
        const auto b = std::uint8_t(c);
        if (b < 0x80) {
            text += c;
        } else {
            text += char(0xC0 | b >> 6);
            text += char(0x80 | (b & 0x3F));
        }
    }
    return text;
}

/// Splits UTF-8 `text` at "/" and "\" into `parts`.
void SplitPath(const std::string &text, std::vector<std::string> *parts)
{
    std::string part;
    for (const char c : text) {
        if (c == '/' || c == '\\') {
            parts->push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts->push_back(part);
}

/// The member's path as the archive stores it, decoded to UTF-8 by its
/// header and split into its parts (folders first, the file name last).
/// liblhasa hands out a cleaned name ("../../x" becomes "x") and splits
/// Shift_JIS names at every 0x5C byte, which would hide a hostile archive
/// and cut Japanese names; the raw header shows both. Empty when the header
/// is of a kind not read here. `hasNul`: a NUL byte lies inside the name.
std::vector<std::string> StoredPath(const LHAFileHeader &header, bool *hasNul)
{
    const std::uint8_t *raw = header.raw_data;
    const std::size_t len = header.raw_data_len;
    StoredName stored;
    if (!raw)
        return {};
    if (header.header_level == 0 || header.header_level == 1) {
        if (len < 22)
            return {};
        const std::size_t nameLength = std::min<std::size_t>(raw[21], len - 22);
        stored.name.assign(reinterpret_cast<const char *>(raw + 22), nameLength);
        if (header.header_level == 1 && len >= std::size_t(raw[0]) + 2)
            ExtendedNameFields(raw, len, raw[0], 2, &stored);
    } else if (header.header_level == 2) {
        ExtendedNameFields(raw, len, 24, 2, &stored);
    } else if (header.header_level == 3) {
        ExtendedNameFields(raw, len, 28, 4, &stored);
    } else {
        return {};
    }
    *hasNul = stored.name.find('\0') != std::string::npos;
    const NameEncoding encoding = EncodingOf(header, stored);
    std::vector<std::string> parts;
    if (stored.haveFolder) {
        // A folder field may end in a NUL; its parts are separated by 0xFF,
        // which no Shift_JIS or UTF-8 text holds, so they are cut before decoding.
        std::string folder = stored.folder;
        while (!folder.empty() && folder.back() == '\0')
            folder.pop_back();
        *hasNul = *hasNul || folder.find('\0') != std::string::npos;
        std::string piece;
        for (std::size_t i = 0; i <= folder.size(); ++i) {
            if (i == folder.size() || folder[i] == '\xFF') {
                SplitPath(NameText(piece, encoding), &parts);
                piece.clear();
            } else {
                piece += folder[i];
            }
        }
    }
    SplitPath(NameText(stored.name, encoding), &parts);
    return parts;
}

/// The path's parts joined with "/", empty folders left out, for messages.
std::string JoinedPath(const std::vector<std::string> &parts)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty() && i + 1 < parts.size())
            continue;
        if (!out.empty())
            out += '/';
        out += parts[i];
    }
    return out;
}

/// True when UTF-8 `text` holds a control character (C0, DEL or C1).
bool HasControl(const std::string &text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = std::uint8_t(text[i]);
        if (c < 0x20 || c == 0x7F)
            return true;
        if (c == 0xC2 && i + 1 < text.size() && std::uint8_t(text[i + 1]) >= 0x80 && std::uint8_t(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

/// The bare name of a stored path, or empty when it must be refused: a
/// ".." folder, or a last part that is empty, "." or "..", or that holds a
/// control character (a line feed in a file name is no name to file).
std::string BareNameOf(const std::vector<std::string> &parts)
{
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if (parts[i] == "..")
            return {};
    const std::string &name = parts.back();
    if (name.empty() || name == "." || name == ".." || HasControl(name))
        return {};
    return name;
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

LhaArchive ReadLhaArchive(const std::uint8_t *data, std::size_t size, std::size_t limit,
                          const LhaReadProgress &progress)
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
        bool hasNul = false;
        std::vector<std::string> parts = StoredPath(*header, &hasNul);
        if (parts.empty()) {
            // A header of a kind not read above: liblhasa's own reading of it.
            const std::string path = header->path ? header->path : "";
            SplitPath(NameText(path + (header->filename ? header->filename : ""), NameEncoding::Utf8), &parts);
        }
        if (folderOrLink)
            parts.push_back("x");
        const std::string bare = hasNul ? std::string() : BareNameOf(parts);
        if (bare.empty()) {
            if (folderOrLink)
                parts.pop_back();
            archive.members.clear();
            archive.result = LhaArchive::Result::UnsafeName;
            archive.refusedName = JoinedPath(parts);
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
        if (progress && !progress(start + source.at, size)) {
            archive.members.clear();
            archive.result = LhaArchive::Result::Stopped;
            return archive;
        }
    }
    if (!any)
        return damaged();
    archive.result = LhaArchive::Result::Read;
    return archive;
}

} // namespace sora

// Writing and reading texture banks: the picture, then our tagged record.

#include "texture_bank.h"

#include "io/byte_io.h"
#include "picture_record_file.h"

#include <cmath>
#include <cstring>

namespace qv {

namespace {

// These tags are part of the file format: changing one makes the reader skip that chunk in
// existing banks as unknown.
constexpr std::uint32_t kTextureTag = chunkTag("TINF");
constexpr std::uint32_t kAttributesTag = chunkTag("ATTR");

const PictureRecordKind &textureBankKind()
{
    // The magic literal has seven letters; its terminating zero is the eighth byte. The attributes
    // tag is known but not required, so a bank without that chunk loads with no attributes.
    static const PictureRecordKind kind{
        "SORAMTB",
        kTextureBankVersion,
        QStringLiteral("bank"),
        QStringLiteral("This is a plain picture, not a texture bank."),
        QStringLiteral("The bank's picture cannot be read."),
        QStringLiteral("The bank is damaged: it has no texture record."),
        kTextureTag,
        {kTextureTag, kAttributesTag, chunkTag("END ")},
    };
    return kind;
}

// The values are stored in the file as one byte before each attribute's value, so they must keep
// their numbers.
enum AttributeKind : std::uint8_t { TextAttribute = 0, NumberAttribute = 1 };

/// A string of at most kMaxRecordNameBytes; the reader fails on a longer one.
QString boundedString(ByteReader &r)
{
    QString text;
    // Turning the failure into the reader's own failed state lets callers test r.ok() once after
    // several reads.
    if (!readRecordName(r, text))
        r.fail();
    return text;
}

// The order of the reads must match the writes in textureBankBytes. The fixed fields take 4 + 16 +
// 16 + 4 + 24 = 64 bytes, and the text's length another 4, so the shortest record is 68 bytes.
bool readTextureRecord(ByteReader r, TextureBankInfo &info)
{
    // The number is not stored in the file; GetTextureData compares requests with the value set
    // here.
    info.textureNumber = 1;
    info.fixedFlags = r.u32();
    info.objectIndex = r.i32();
    info.methodIndex = r.i32();
    info.directionIndex = r.i32();
    info.sizeMode = r.i32();
    info.width = r.f64();
    info.height = r.f64();
    info.flags = r.u32();
    if (const char *p = r.skip(info.reserved.size()))
        std::memcpy(info.reserved.data(), p, info.reserved.size());
    info.text = boundedString(r);
    // Requiring the end of the payload means a field added to this record makes readers of the
    // present layout refuse the bank.
    return r.ok() && r.atEnd() && std::isfinite(info.width) && std::isfinite(info.height);
}

bool readAttributes(ByteReader r, std::map<QString, TextureBankAttribute> &attributes)
{
    const std::uint32_t count = r.u32();
    // A key's length, its kind and the shortest value take 9 bytes.
    if (!r.canHold(count, 9))
        return false;
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        const QString key = boundedString(r);
        const std::uint8_t kind = r.u8();
        TextureBankAttribute value;
        if (kind == TextAttribute)
            value = boundedString(r);
        else if (kind == NumberAttribute)
            value = r.i32();
        else
            return false;
        // The reader's state is checked before the insert, so a value cut short is not stored. A
        // repeated key fails the emplace and with it the whole bank.
        if (!r.ok() || key.isEmpty() || !attributes.emplace(key, std::move(value)).second)
            return false;
    }
    return r.ok() && r.atEnd();
}

} // namespace

// Refuses what the reader would refuse, such as sizes that are not finite, empty keys and overlong
// strings, so that a bank is not saved in a form that cannot be opened again.
QByteArray textureBankBytes(const TextureBank &bank, QString *error)
{
    if (bank.picture.isNull()) {
        recordFailure<bool>(error, QStringLiteral("A texture bank needs a picture."));
        return {};
    }
    if (!std::isfinite(bank.info.width) || !std::isfinite(bank.info.height)) {
        recordFailure<bool>(error, QStringLiteral("The texture's width and height must be finite numbers."));
        return {};
    }
    const TextureBankInfo &info = bank.info;
    // The limit counts UTF-8 bytes, not QString units: 30,000 kanji of three bytes each make
    // 90,000 bytes and are refused.
    if (info.text.toUtf8().size() > kMaxRecordNameBytes) {
        recordFailure<bool>(error, QStringLiteral("The texture record's text is too long."));
        return {};
    }
    QByteArray record;
    ByteWriter t(record);
    t.u32(info.fixedFlags);
    t.i32(info.objectIndex);
    t.i32(info.methodIndex);
    t.i32(info.directionIndex);
    t.i32(info.sizeMode);
    t.f64(info.width);
    t.f64(info.height);
    t.u32(info.flags);
    t.bytes(info.reserved.data(), info.reserved.size());
    t.string(info.text);

    QByteArray attributes;
    ByteWriter a(attributes);
    a.u32(std::uint32_t(bank.attributes.size()));
    // The map iterates in key order, so the same attributes give the same bytes whatever order
    // they were added in.
    for (const auto &[key, value] : bank.attributes) {
        const qsizetype keyBytes = key.toUtf8().size();
        if (keyBytes == 0 || keyBytes > kMaxRecordNameBytes) {
            recordFailure<bool>(error, QStringLiteral("An attribute key is empty or too long."));
            return {};
        }
        a.string(key);
        if (const QString *text = std::get_if<QString>(&value)) {
            if (text->toUtf8().size() > kMaxRecordNameBytes) {
                recordFailure<bool>(error, QStringLiteral("The attribute %1 is too long.").arg(key));
                return {};
            }
            a.u8(TextAttribute);
            a.string(*text);
        } else {
            a.u8(NumberAttribute);
            a.i32(std::get<std::int32_t>(value));
        }
    }
    // The attributes chunk is written even when there are none; it then holds just the count 0.
    return pictureRecordBytes(textureBankKind(), bank.picture, {{kTextureTag, record}, {kAttributesTag, attributes}},
                              QStringLiteral("Could not make the bank's picture."), error);
}

bool writeTextureBank(const QString &path, const TextureBank &bank, QString *error)
{
    // A refusal yields empty bytes, which the save answers with false while keeping the message
    // already in `error`.
    return savePictureRecordFile(path, textureBankBytes(bank, error), error);
}

std::optional<TextureBank> readTextureBankData(const QByteArray &data, QString *error)
{
    TextureBank bank;
    // The chunks fill `bank` while the walk is still going on. Answering true for other tags skips
    // them, so chunks added under new tags do not stop a load.
    const auto readChunk = [&bank](std::uint32_t tag, ByteReader payload) {
        if (tag == kTextureTag)
            return readTextureRecord(payload, bank.info);
        if (tag == kAttributesTag)
            return readAttributes(payload, bank.attributes);
        return true;
    };
    std::optional<QImage> picture = readPictureRecordData(textureBankKind(), data, readChunk, error);
    // A failed walk may leave `bank` half filled; it is dropped here and nothing of it reaches the
    // caller.
    if (!picture)
        return std::nullopt;
    bank.picture = std::move(*picture);
    return bank;
}

std::optional<TextureBank> readTextureBank(const QString &path, QString *error)
{
    const std::optional<QByteArray> data = readPictureRecordFile(path, error);
    return data ? readTextureBankData(*data, error) : std::nullopt;
}

} // namespace qv

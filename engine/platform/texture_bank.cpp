// Writing and reading texture banks: the picture, then our tagged record.

#include "texture_bank.h"

#include "io/byte_io.h"
#include "io/scene_file.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <bit>
#include <cmath>
#include <cstring>
#include <set>

namespace qv {

namespace {

constexpr char kMagic[8] = {'S', 'O', 'R', 'A', 'M', 'T', 'B', '\0'};
constexpr std::size_t kHeaderSize = 16; // magic, version, flags
constexpr qsizetype kMaxTextBytes = 65536;

constexpr std::uint32_t tag(const char (&t)[5])
{
    return std::uint32_t(std::uint8_t(t[0])) | std::uint32_t(std::uint8_t(t[1])) << 8
           | std::uint32_t(std::uint8_t(t[2])) << 16 | std::uint32_t(std::uint8_t(t[3])) << 24;
}

constexpr std::uint32_t kTextureTag = tag("TINF");
constexpr std::uint32_t kAttributesTag = tag("ATTR");
constexpr std::uint32_t kEndTag = tag("END ");

enum AttributeKind : std::uint8_t { TextAttribute = 0, NumberAttribute = 1 };

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

void f64(ByteWriter &w, double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    w.u32(std::uint32_t(bits));
    w.u32(std::uint32_t(bits >> 32));
}

double f64(ByteReader &r)
{
    const std::uint64_t low = r.u32();
    const std::uint64_t high = r.u32();
    return std::bit_cast<double>(low | high << 32);
}

void chunk(QByteArray &out, std::uint32_t chunkTag, const QByteArray &payload)
{
    ByteWriter w(out);
    w.u32(chunkTag);
    w.u32(std::uint32_t(payload.size()));
    w.bytes(payload.constData(), std::size_t(payload.size()));
    w.u32(crc32(payload.constData(), std::size_t(payload.size())));
}

QByteArray pictureBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        return {};
    return bytes;
}

/// A string of at most kMaxTextBytes; the reader fails on a longer one.
QString boundedString(ByteReader &r)
{
    const std::uint32_t n = r.u32();
    if (n > kMaxTextBytes) {
        r.fail();
        return {};
    }
    const char *p = r.skip(n);
    return p ? QString::fromUtf8(p, qsizetype(n)) : QString();
}

bool readTextureRecord(ByteReader r, TextureBankInfo &info)
{
    info.textureNumber = 1;
    info.fixedFlags = r.u32();
    info.objectIndex = r.i32();
    info.methodIndex = r.i32();
    info.directionIndex = r.i32();
    info.sizeMode = r.i32();
    info.width = f64(r);
    info.height = f64(r);
    info.flags = r.u32();
    if (const char *p = r.skip(info.reserved.size()))
        std::memcpy(info.reserved.data(), p, info.reserved.size());
    info.text = boundedString(r);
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
        if (!r.ok() || key.isEmpty() || !attributes.emplace(key, std::move(value)).second)
            return false;
    }
    return r.ok() && r.atEnd();
}

} // namespace

QByteArray textureBankBytes(const TextureBank &bank, QString *error)
{
    if (bank.picture.isNull()) {
        fail(error, QStringLiteral("A texture bank needs a picture."));
        return {};
    }
    if (!std::isfinite(bank.info.width) || !std::isfinite(bank.info.height)) {
        fail(error, QStringLiteral("The texture's width and height must be finite numbers."));
        return {};
    }
    QByteArray out = pictureBytes(bank.picture);
    if (out.isEmpty()) {
        fail(error, QStringLiteral("Could not make the bank's picture."));
        return {};
    }
    ByteWriter w(out);
    w.bytes(kMagic, sizeof kMagic);
    w.u32(kTextureBankVersion);
    w.u32(0); // format flags: none defined

    const TextureBankInfo &info = bank.info;
    if (info.text.toUtf8().size() > kMaxTextBytes) {
        fail(error, QStringLiteral("The texture record's text is too long."));
        return {};
    }
    QByteArray record;
    ByteWriter t(record);
    t.u32(info.fixedFlags);
    t.i32(info.objectIndex);
    t.i32(info.methodIndex);
    t.i32(info.directionIndex);
    t.i32(info.sizeMode);
    f64(t, info.width);
    f64(t, info.height);
    t.u32(info.flags);
    t.bytes(info.reserved.data(), info.reserved.size());
    t.string(info.text);
    chunk(out, kTextureTag, record);

    QByteArray attributes;
    ByteWriter a(attributes);
    a.u32(std::uint32_t(bank.attributes.size()));
    for (const auto &[key, value] : bank.attributes) {
        const qsizetype keyBytes = key.toUtf8().size();
        if (keyBytes == 0 || keyBytes > kMaxTextBytes) {
            fail(error, QStringLiteral("An attribute key is empty or too long."));
            return {};
        }
        a.string(key);
        if (const QString *text = std::get_if<QString>(&value)) {
            if (text->toUtf8().size() > kMaxTextBytes) {
                fail(error, QStringLiteral("The attribute %1 is too long.").arg(key));
                return {};
            }
            a.u8(TextAttribute);
            a.string(*text);
        } else {
            a.u8(NumberAttribute);
            a.i32(std::get<std::int32_t>(value));
        }
    }
    chunk(out, kAttributesTag, attributes);
    chunk(out, kEndTag, {});
    return out;
}

bool writeTextureBank(const QString &path, const TextureBank &bank, QString *error)
{
    const QByteArray bytes = textureBankBytes(bank, error);
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    // Never write straight into the target: a failure must leave it as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("Could not create %1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return fail(error, QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
    }
    if (!file.commit())
        return fail(error, QStringLiteral("Could not save %1: %2").arg(path, file.errorString()));
    return true;
}

std::optional<TextureBank> readTextureBankData(const QByteArray &data, QString *error)
{
    QByteArray copy = data; // QBuffer wants a non-const array; the copy shares the bytes
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<qint64> pictureSize = bmpPreviewSize(buffer);
    if (!pictureSize) {
        fail(error, QStringLiteral("The file does not start with a picture."));
        return std::nullopt;
    }
    TextureBank bank;
    if (!bank.picture.loadFromData(QByteArrayView(data).first(*pictureSize), "BMP")) {
        fail(error, QStringLiteral("The bank's picture cannot be read."));
        return std::nullopt;
    }

    ByteReader r(data.constData() + *pictureSize, std::size_t(data.size() - *pictureSize));
    if (r.remaining() < kHeaderSize || std::memcmp(r.skip(sizeof kMagic), kMagic, sizeof kMagic) != 0) {
        fail(error, QStringLiteral("This is a plain picture, not a texture bank."));
        return std::nullopt;
    }
    const std::uint32_t version = r.u32();
    r.u32(); // format flags: none defined in version 1
    if (version > kTextureBankVersion) {
        fail(error, QStringLiteral("The bank was written by a newer version (format %1; this "
                                   "program reads up to %2).")
                        .arg(version)
                        .arg(kTextureBankVersion));
        return std::nullopt;
    }
    if (version == 0) {
        fail(error, QStringLiteral("The bank is damaged: bad format version."));
        return std::nullopt;
    }

    std::set<std::uint32_t> seen;
    for (;;) {
        const std::size_t at = r.position();
        if (r.remaining() < 12) {
            fail(error, QStringLiteral("The bank is truncated at byte %1 of its record.").arg(at));
            return std::nullopt;
        }
        const std::uint32_t chunkTag = r.u32();
        const std::uint32_t length = r.u32();
        if (length > r.remaining() || r.remaining() - length < 4) {
            fail(error, QStringLiteral("The bank is truncated or damaged at byte %1 of its record.").arg(at));
            return std::nullopt;
        }
        const char *payload = r.skip(length);
        if (crc32(payload, length) != r.u32()) {
            fail(error, QStringLiteral("The bank is damaged: a checksum does not match."));
            return std::nullopt;
        }
        const bool known = chunkTag == kTextureTag || chunkTag == kAttributesTag || chunkTag == kEndTag;
        if (known && !seen.insert(chunkTag).second) {
            fail(error, QStringLiteral("The bank is damaged: a record is given twice."));
            return std::nullopt;
        }
        bool sound = true;
        if (chunkTag == kTextureTag)
            sound = readTextureRecord(ByteReader(payload, length), bank.info);
        else if (chunkTag == kAttributesTag)
            sound = readAttributes(ByteReader(payload, length), bank.attributes);
        else if (chunkTag == kEndTag)
            sound = length == 0 && r.atEnd();
        if (!sound) {
            fail(error, QStringLiteral("The bank is damaged at byte %1 of its record.").arg(at));
            return std::nullopt;
        }
        if (chunkTag == kEndTag)
            break;
    }
    if (!seen.contains(kTextureTag)) {
        fail(error, QStringLiteral("The bank is damaged: it has no texture record."));
        return std::nullopt;
    }
    return bank;
}

std::optional<TextureBank> readTextureBank(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("Could not open %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return readTextureBankData(file.readAll(), error);
}

} // namespace qv

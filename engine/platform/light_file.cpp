// Writing and reading light-setting files.

#include "light_file.h"

#include "io/byte_io.h"
#include "io/scene_format.h"
#include "picture_record_file.h"

namespace qv {

namespace {

// Turns a list of lights into a tagged record with one lights chunk, and back. Writing builds all
// the bytes in memory before the file on disk is dealt with; reading loads the file, and the
// record reader hands each chunk to a callback that gathers the lights. Both directions apply the
// same count limit and the same check of each light's record.
constexpr std::uint32_t kLightsTag = chunkTag("LITS");

// Writer and reader share this one description, made on the first call, so they agree on version
// and chunk tags.
const PictureRecordKind &lightFileKind()
{
    static const PictureRecordKind kind{
        "SORAMLT",
        kLightFileVersion,
        QStringLiteral("light file"),
        QStringLiteral("This is not a light file."),
        QString(),
        QStringLiteral("The light file is damaged: it has no lights."),
        kLightsTag,
        {kLightsTag, chunkTag("END ")},
    };
    return kind;
}

// Fields are taken in the order lightFileBytes writes them: record, name, switch. On failure
// `lights` may hold the lights read so far; the caller drops them.
bool readLightsChunk(ByteReader r, std::vector<Light> &lights)
{
    const std::uint32_t count = r.u32();
    // Checked before the loop, so a damaged count cannot set off a long run of reads.
    if (count > std::uint32_t(kMaxLights))
        return false;
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        Light l;
        l.record = format::readLightRecord(r);
        if (!readRecordName(r, l.name))
            return false;
        l.on = r.boolean();
        if (!lightRecordSound(l.record))
            return false;
        lights.push_back(std::move(l));
    }
    // Bytes left over after the last light also make the chunk unsound.
    return r.ok() && r.atEnd();
}

} // namespace

QByteArray lightFileBytes(const std::vector<Light> &lights, QString *error)
{
    if (lights.size() > std::size_t(kMaxLights))
        return recordFailure<QByteArray>(error, QStringLiteral("A light file holds at most %1 lights.").arg(kMaxLights));
    QByteArray payload;
    ByteWriter w(payload);
    w.u32(std::uint32_t(lights.size()));
    for (const Light &l : lights) {
        if (!lightRecordSound(l.record))
            return recordFailure<QByteArray>(error, QStringLiteral("The light \"%1\" has an unknown type or a value that "
                                                            "is not a finite number.")
                                                 .arg(l.name));
        // The limit counts UTF-8 bytes, not characters: a name of 20 kana counts as 60.
        if (l.name.toUtf8().size() > kMaxRecordNameBytes)
            return recordFailure<QByteArray>(error, QStringLiteral("A light's name is too long."));
        format::writeLightRecord(w, l.record);
        w.string(l.name);
        w.boolean(l.on);
    }
    QByteArray out;
    appendTaggedRecord(out, lightFileKind(), {{kLightsTag, payload}});
    return out;
}

bool writeLightFile(const QString &path, const std::vector<Light> &lights, QString *error)
{
    return savePictureRecordFile(path, lightFileBytes(lights, error), error);
}

std::optional<std::vector<Light>> readLightFileData(const QByteArray &data, QString *error)
{
    std::vector<Light> lights;
    const auto readChunk = [&lights](std::uint32_t tag, ByteReader payload) {
        // A chunk with another tag is passed over; only a bad lights chunk stops the reading.
        return tag != kLightsTag || readLightsChunk(payload, lights);
    };
    if (!readTaggedRecord(lightFileKind(), ByteReader(data.constData(), std::size_t(data.size())), readChunk, error))
        return std::nullopt;
    return lights;
}

std::optional<std::vector<Light>> readLightFile(const QString &path, QString *error)
{
    const std::optional<QByteArray> data = readPictureRecordFile(path, error);
    return data ? readLightFileData(*data, error) : std::nullopt;
}

} // namespace qv

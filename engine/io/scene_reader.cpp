// Reading documents and part files. Everything is parsed into a new scene
// that is handed out only when the whole file proved sound.

#include "mesh_packing.h"
#include "scene_file.h"
#include "scene_format.h"
#include "action_chunk.h"
#include "sensor_chunk.h"
#include "walk_path_chunk.h"
#include "scene/lights.h"
#include "geometry/work_threads.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>

namespace qv {

namespace {

/// Maps the indexes a table was saved with to the indexes it gets in the new
/// scene. They are kept as they are unless they are so sparse that keeping
/// them would make the tables far larger than the file justifies; then they
/// are packed in order (references are mapped alike, so sharing survives).
class IndexMap {
public:
    /// Takes the saved indexes of a table; false when one is negative or repeated.
    bool assign(std::vector<int> saved)
    {
        m_sorted = std::move(saved);
        std::sort(m_sorted.begin(), m_sorted.end());
        if (!m_sorted.empty() && m_sorted.front() < 0)
            return false;
        if (std::adjacent_find(m_sorted.begin(), m_sorted.end()) != m_sorted.end())
            return false;
        m_identity = m_sorted.empty()
                     || qint64(m_sorted.back()) < 4 * qint64(m_sorted.size()) + 1024;
        return true;
    }
    /// New index of a saved one, -1 when the table has no such entry.
    int map(int saved) const
    {
        const auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), saved);
        if (saved < 0 || it == m_sorted.end() || *it != saved)
            return -1;
        return m_identity ? saved : int(it - m_sorted.begin());
    }
    /// Maps a reference: -1 stays none; false when it names no entry.
    bool ref(int saved, int &out) const
    {
        out = saved == -1 ? -1 : map(saved);
        return saved == -1 || out >= 0;
    }
    /// One past the highest new index.
    int span() const
    {
        return m_sorted.empty() ? 0 : (m_identity ? m_sorted.back() + 1 : int(m_sorted.size()));
    }

private:
    std::vector<int> m_sorted;
    bool m_identity = true;
};

QString tagName(std::uint32_t tag)
{
    QString s;
    for (int i = 0; i < 4; ++i) {
        const char c = char((tag >> (8 * i)) & 0xff);
        s += (c >= 0x20 && c < 0x7f) ? QChar(c) : QChar('?');
    }
    return s.trimmed();
}

// Lengths and angles must be numbers: a NaN or an infinity in a placement,
// a view or a light is damage, never something to draw.
bool finite(float v) { return std::isfinite(v); }
bool finite(const Offset &o) { return isFinite(o.location) && isFinite(o.rotation) && isFinite(o.size); }
bool finite(const ViewRecord &v) { return viewNumbersFinite(v); }
bool finite(const Texture &t)
{
    return finite(t.info.width) && finite(t.info.height) && finite(t.info.rotation);
}

// True when any of `count` 32-bit words, taken under `mask`, lies above
// `limit` (below 2^31). value | (limit - value) has its sign bit set exactly
// when the value does not fit: when its own top bit is set, or else when
// limit - value turns negative. With only masks, subtractions and ors it runs
// four lanes at a time, as a document's meshes hold millions of numbers.
bool anyWordAbove(const void *data, std::size_t count, std::uint32_t limit, std::uint32_t mask)
{
    using Lanes = std::uint32_t __attribute__((vector_size(16)));
    const auto *bytes = static_cast<const unsigned char *>(data);
    const Lanes limits = {limit, limit, limit, limit};
    const Lanes masks = {mask, mask, mask, mask};
    auto lanes = [&](std::size_t at) {
        Lanes x;
        std::memcpy(&x, bytes + 4 * at, sizeof x);
        x &= masks;
        return x | (limits - x);
    };
    Lanes a = {}, b = {}, c = {}, d = {};
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        a |= lanes(i);
        b |= lanes(i + 4);
        c |= lanes(i + 8);
        d |= lanes(i + 12);
    }
    const Lanes all = a | b | c | d;
    std::uint32_t sign = all[0] | all[1] | all[2] | all[3];
    for (; i < count; ++i) {
        std::uint32_t w;
        std::memcpy(&w, bytes + 4 * i, 4);
        w &= mask;
        sign |= w | (limit - w);
    }
    return (sign >> 31) != 0;
}

// Floats by the bit patterns of their magnitudes: non-negative floats order
// as their patterns do, and the infinities and NaNs lie above every finite
// value, so one pass answers both "not finite" and "too large".
constexpr std::uint32_t kLargestFinite = 0x7f7fffff;
const std::uint32_t kFileLengthBits = std::bit_cast<std::uint32_t>(kMaxFileLength);

template <class T>
bool anyBeyond(const std::vector<T> &values, std::uint32_t limitBits)
{
    static_assert(sizeof(T) % 4 == 0);
    return anyWordAbove(values.data(), values.size() * sizeof(T) / 4, limitBits, 0x7fffffffu);
}

const QString kNotFinite = QStringLiteral("a length or angle is not a finite number");
const QString kBadMesh = QStringLiteral("a polyhedron's mesh is bad");
// Meshes of a file that unpack to less than this are unpacked on the reading
// thread alone: threads would cost more than they save.
constexpr std::uint64_t kParallelUnpackBytes = std::uint64_t(16) << 20;
const QString kTooManyTriangles = QStringLiteral("its shapes make more than %1 triangles").arg(kMaxFileTriangles);
const QString kTooLarge = QStringLiteral("a location, size or scale is beyond %1 mm").arg(qlonglong(kMaxFileLength));

// Shapes and parts stay within kMaxFileLength (views and lights only need to
// be finite: a view fitted to a large scene may stand farther out).
bool withinLimit(const Offset &o) { return withinFileLength(o.location) && withinFileLength(o.size); }

/// Why a mesh's numbers are unfit (not finite, or a vertex beyond the file
/// limit), or nullptr when they are fit.
const QString *meshNumbersFault(const Mesh &m)
{
    if (anyBeyond(m.positions, kFileLengthBits))
        return anyBeyond(m.positions, kLargestFinite) ? &kNotFinite : &kTooLarge;
    if (anyBeyond(m.normals, kLargestFinite) || anyBeyond(m.uvs, kLargestFinite))
        return &kNotFinite;
    return nullptr;
}

struct Span {
    const char *data = nullptr;
    std::size_t size = 0;
};

// Smallest byte size of one record of each table, to reject impossible counts
// before reserving room for them.
constexpr std::size_t kMinColour = 4 + 68 + 4;
constexpr std::size_t kMinTexture = 4 + 4 + 4 + 12;
constexpr std::size_t kMinLight = 4 + 84 + 4 + 1;
constexpr std::size_t kMinView = 4 + 36 + 4;
constexpr std::size_t kMinModel = 4 + 4 + 4;
constexpr std::size_t kMinShape = 4 + 4 + 36 + 4 + 4 + 1 + 12 + 4 + 8 + 1;
constexpr std::size_t kMinPart = 4 + 4 + 4 + 4 + 36 + 1 + 4 + 4 + 4 + 4 + 12;
constexpr std::size_t kMinCompatibility = 4 + 1 + 1;
constexpr std::size_t kMinDrawType = 4 + 4;
constexpr std::size_t kMinAttribute = 4 + 4 + 4 + 4;
constexpr std::size_t kMinTextureInfo = 4 * 4;
constexpr std::size_t kMinWizard = 4 + 4 + 4 + 4 + 1;

/// A string of which at most `units` UTF-16 code units are kept: only the
/// bytes that can make them are decoded (a code unit takes at most four
/// bytes of UTF-8), however long the string is in the file.
QString boundedString(ByteReader &r, int units)
{
    const std::uint32_t n = r.u32();
    const char *p = r.skip(n);
    if (!p)
        return {};
    const std::size_t decoded = std::min<std::size_t>(n, std::size_t(units) * 4);
    return Attribute::bounded(QString::fromUtf8(p, qsizetype(decoded)), units);
}

class DataReader {
public:
    explicit DataReader(QString *error) : m_error(error) {}

    std::optional<LoadedFile> read(const char *data, std::size_t size)
    {
        if (!chunks(data, size))
            return std::nullopt;
        m_file.scene = std::make_unique<Scene>();
        if (!colours() || !textures() || !lights() || !views() || !models() || !parts() || !layers()
            || !compatibility() || !partDrawTypes() || !attributes() || !actions() || !actionSounds() || !sensors() || !routes() || !wizards() || !linkedFiles() || !plugIns() || !textureInfo() || !background()
            || !walkPaths() || !info())
            return std::nullopt;
        textureUvs();
        m_file.scene->touch();
        return std::move(m_file);
    }

private:
    bool fail(const QString &message)
    {
        if (m_error)
            *m_error = message;
        return false;
    }
    bool damaged(std::uint32_t tag, const QString &what)
    {
        return fail(QStringLiteral("The file is damaged (%1 chunk): %2.").arg(tagName(tag), what));
    }
    /// A chunk's data must be read to its last byte, no further.
    bool finished(ByteReader &r, std::uint32_t tag)
    {
        if (!r.ok())
            return damaged(tag, QStringLiteral("its data ends too soon"));
        if (!r.atEnd())
            return damaged(tag, QStringLiteral("unexpected data at its end"));
        return true;
    }
    ByteReader payload(std::uint32_t tag) const
    {
        const auto &s = m_chunks.at(tag);
        return ByteReader(s.data, s.size);
    }

    bool chunks(const char *data, std::size_t size)
    {
        ByteReader r(data, size);
        if (size < format::kHeaderSize)
            return fail(QStringLiteral("The file is truncated: its header is incomplete."));
        if (std::memcmp(r.skip(sizeof format::kMagic), format::kMagic, sizeof format::kMagic) != 0)
            return fail(QStringLiteral("This is not a document or part file of this program."));
        const std::uint32_t version = r.u32();
        r.u32(); // format flags: none defined in version 1
        const std::uint32_t kind = r.u32();
        if (version > kSceneFileVersion)
            return fail(QStringLiteral("The file was written by a newer version (format %1; this "
                                       "program reads up to %2).")
                            .arg(version)
                            .arg(kSceneFileVersion));
        if (version == 0)
            return fail(QStringLiteral("The file is damaged: bad format version."));
        if (kind != std::uint32_t(SceneFileKind::Document) && kind != std::uint32_t(SceneFileKind::PartFile))
            return fail(QStringLiteral("The file is damaged: unknown kind of file %1.").arg(kind));
        m_file.kind = SceneFileKind(kind);
        m_version = version;

        for (;;) {
            const std::size_t at = r.position();
            if (r.remaining() < 8)
                return fail(QStringLiteral("The file is truncated at byte %1 of its data.").arg(at));
            const std::uint32_t tag = r.u32();
            const std::uint32_t length = r.u32();
            if (length > r.remaining() || r.remaining() - length < 4)
                return fail(QStringLiteral("The file is truncated or damaged: chunk %1 at byte %2 "
                                           "runs past the end.")
                                .arg(tagName(tag))
                                .arg(at));
            const char *p = r.skip(length);
            const std::uint32_t crc = r.u32();
            if (tag == format::kTextureUvs) {
                // Computed coordinates only dress the shapes: a damaged or
                // repeated chunk is dropped, the shapes draw their own.
                m_uvsDropped = m_uvsDropped || crc32(p, length) != crc || m_uvs.data;
                m_uvs = Span{p, length};
                continue;
            }
            if (crc32OnThreads(p, length) != crc)
                return damaged(tag, QStringLiteral("its checksum does not match"));
            if (tag == format::kEnd) {
                if (length != 0)
                    return damaged(tag, QStringLiteral("it is not empty"));
                if (!r.atEnd())
                    return fail(QStringLiteral("The file is damaged: data follows its end."));
                break;
            }
            static constexpr std::uint32_t known[] = {format::kInfo,  format::kColours,
                                                      format::kTextures, format::kLights,
                                                      format::kViews, format::kModels,
                                                      format::kParts, format::kLayers,
                                                      format::kCompatibility, format::kAttributes,
                                                      format::kDrawTypes, format::kTextureInfo,
                                                      format::kBackground, format::kWalkPaths,
                                                      format::kActions,    format::kActionSounds,
                                                      format::kSensors,    format::kRoutes,
                                                      format::kLinkedFiles, format::kWizards, format::kPlugIns};
            if (std::find(std::begin(known), std::end(known), tag) == std::end(known))
                continue; // written by a later version; not needed to read this one
            if (!m_chunks.emplace(tag, Span{p, length}).second)
                return damaged(tag, QStringLiteral("it appears twice"));
        }
        for (std::uint32_t tag : {format::kInfo, format::kColours, format::kTextures, format::kLights,
                                  format::kViews, format::kModels, format::kParts})
            if (!m_chunks.count(tag))
                return fail(QStringLiteral("The file is damaged: its %1 chunk is missing.").arg(tagName(tag)));
        return true;
    }

    bool info()
    {
        ByteReader r = payload(format::kInfo);
        m_file.comment = r.string();
        m_file.flags = r.i32();
        m_file.unit = r.i32();
        m_file.level = r.i32();
        m_file.levelName = r.string();
        return finished(r, format::kInfo);
    }

    /// Reads a table's records with `item`, then stores them in `store` at
    /// their mapped indexes.
    template <class T, class Item>
    bool table(std::uint32_t tag, std::size_t minRecord, IndexMap &map, SlotStore<T> &store,
               ByteReader &r, Item item)
    {
        const std::uint32_t count = r.u32();
        if (!r.canHold(count, minRecord))
            return damaged(tag, QStringLiteral("it claims more entries than it holds"));
        std::vector<int> indexes;
        std::vector<T> values;
        indexes.reserve(count);
        values.reserve(count);
        for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
            indexes.push_back(r.i32());
            values.push_back(item(r));
        }
        if (!r.ok())
            return finished(r, tag);
        if (!map.assign(indexes))
            return damaged(tag, QStringLiteral("an index is negative or repeated"));
        for (std::size_t i = 0; i < values.size(); ++i)
            store.put(map.map(indexes[i]), std::move(values[i]));
        return true;
    }

    /// Every entry of a table has finite lengths and angles.
    template <class T>
    bool allFinite(std::uint32_t tag, const SlotStore<T> &store)
    {
        bool ok = true;
        store.forEach([&](int, const T &v) {
            if constexpr (std::is_same_v<T, Light>)
                ok = ok && lightNumbersFinite(v.record);
            else
                ok = ok && finite(v);
        });
        return ok || damaged(tag, kNotFinite);
    }

    /// Every light is parallel, point or spot; at most kMaxLightsOn of
    /// them stay on.
    bool knownLightTypes(std::uint32_t tag, SlotStore<Light> &store)
    {
        bool known = true;
        store.forEach([&known](int, const Light &l) { known = known && knownLightType(l.record.type); });
        if (!known)
            return damaged(tag, QStringLiteral("a light is of an unknown type"));
        keepLightsOnWithinLimit(store);
        return true;
    }

    bool colours()
    {
        ByteReader r = payload(format::kColours);
        auto &store = m_file.scene->editColours();
        return table(format::kColours, kMinColour, m_colours, store, r,
                     [](ByteReader &r) {
                         Colour c;
                         c.record = format::readColourRecord(r);
                         c.name = r.string();
                         return c;
                     })
               && finished(r, format::kColours);
    }

    bool textures()
    {
        ByteReader r = payload(format::kTextures);
        auto &store = m_file.scene->editTextures();
        return table(format::kTextures, kMinTexture, m_textures, store, r,
                     [](ByteReader &r) {
                         Texture t;
                         t.fileName = r.string();
                         t.info.mode = r.i32();
                         t.info.width = r.f32();
                         t.info.height = r.f32();
                         t.info.rotation = r.f32();
                         return t;
                     })
               && finished(r, format::kTextures) && allFinite(format::kTextures, store)
               && allTextureInfoValid(format::kTextures);
    }

    /// Every texture's record in its range (see textureInfoValid).
    bool allTextureInfoValid(std::uint32_t tag)
    {
        bool ok = true;
        m_file.scene->textures().forEach([&](int, const Texture &t) { ok = ok && textureInfoValid(t.info); });
        return ok || damaged(tag, QStringLiteral("a texture's mapping values are out of range"));
    }

    /// The computed texture coordinates of shapes. Lenient: a chunk that
    /// is damaged anywhere is dropped whole, and a record naming no shape
    /// of the file, not one coordinate per vertex of its mesh, or holding a
    /// value that is not finite is left out; those shapes draw their mesh's
    /// own coordinates.
    void textureUvs()
    {
        if (!m_uvs.data || m_uvsDropped)
            return;
        struct Record {
            int model;
            std::uint32_t shape;
            std::vector<Vec2> uvs;
        };
        std::vector<Record> records;
        ByteReader r(m_uvs.data, m_uvs.size);
        const std::uint32_t count = r.u32();
        if (!r.canHold(count, 12))
            return;
        for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
            Record rec;
            rec.model = r.i32();
            rec.shape = r.u32();
            const std::uint32_t n = r.u32();
            if (!r.canHold(n, 8))
                return;
            rec.uvs.resize(n);
            for (Vec2 &uv : rec.uvs) {
                uv.x = r.f32();
                uv.y = r.f32();
            }
            records.push_back(std::move(rec));
        }
        if (!r.ok() || !r.atEnd())
            return;
        Scene &scene = *m_file.scene;
        for (Record &rec : records) {
            const int model = m_models.map(rec.model);
            const Shape *s = model >= 0 && rec.shape <= std::uint32_t(std::numeric_limits<int>::max())
                                 ? scene.shape(model, int(rec.shape))
                                 : nullptr;
            if (!s || rec.uvs.size() != s->unitMesh().positions.size())
                continue;
            if (!std::all_of(rec.uvs.begin(), rec.uvs.end(),
                             [](const Vec2 &uv) { return std::isfinite(uv.x) && std::isfinite(uv.y); }))
                continue;
            scene.editShape(model, int(rec.shape))->mappedUvs =
                std::make_shared<const std::vector<Vec2>>(std::move(rec.uvs));
        }
    }

    /// The direction, flags and reverse of the textures; a file without them
    /// (written before they were kept) leaves every texture the defaults.
    bool textureInfo()
    {
        const auto found = m_chunks.find(format::kTextureInfo);
        if (found == m_chunks.end())
            return true;
        ByteReader r(found->second.data, found->second.size);
        const std::uint32_t count = r.u32();
        if (!r.canHold(count, kMinTextureInfo))
            return damaged(format::kTextureInfo, QStringLiteral("it claims more entries than it holds"));
        std::vector<char> seen(std::size_t(m_textures.span()), 0);
        auto &store = m_file.scene->editTextures();
        for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
            const int saved = r.i32();
            const int direction = r.i32();
            const int flags = r.i32();
            const int reverse = r.i32();
            if (!r.ok())
                break;
            const int texture = m_textures.map(saved);
            if (texture < 0)
                return damaged(format::kTextureInfo,
                               QStringLiteral("it names texture %1, which the file does not hold").arg(saved));
            if (seen[std::size_t(texture)]++)
                return damaged(format::kTextureInfo, QStringLiteral("it names texture %1 twice").arg(saved));
            TextureInfo &t = store.get(texture)->info;
            t.direction = direction;
            t.flags = flags;
            t.reverse = reverse;
        }
        return finished(r, format::kTextureInfo) && allTextureInfoValid(format::kTextureInfo);
    }

    bool lights()
    {
        ByteReader r = payload(format::kLights);
        IndexMap map;
        auto &store = m_file.scene->editLights();
        return table(format::kLights, kMinLight, map, store, r,
                     [](ByteReader &r) {
                         Light l;
                         l.record = format::readLightRecord(r);
                         l.name = r.string();
                         l.on = r.boolean();
                         return l;
                     })
               && finished(r, format::kLights) && allFinite(format::kLights, store)
               && knownLightTypes(format::kLights, store);
    }

    bool views()
    {
        ByteReader r = payload(format::kViews);
        m_file.scene->background = format::readRgb(r);
        m_file.scene->currentView = format::readViewRecord(r);
        IndexMap map;
        auto &store = m_file.scene->views();
        if (!table(format::kViews, kMinView, map, store, r, format::readViewRecord)
            || !finished(r, format::kViews) || !allFinite(format::kViews, store))
            return false;
        if (!finite(m_file.scene->currentView) || !finite(m_file.scene->background.r)
            || !finite(m_file.scene->background.g) || !finite(m_file.scene->background.b))
            return damaged(format::kViews, kNotFinite);
        return true;
    }

    bool mesh(ByteReader &r, Mesh &m)
    {
        const std::uint32_t vertices = r.u32();
        if (!r.words(m.positions, vertices))
            return false;
        const std::uint32_t normals = r.u32();
        if ((normals != 0 && normals != vertices) || !r.words(m.normals, normals))
            return false;
        const std::uint32_t uvs = r.u32();
        if ((uvs != 0 && uvs != vertices) || !r.words(m.uvs, uvs))
            return false;
        const std::uint32_t indices = r.u32();
        if (indices % 3 != 0 || !r.words(m.indices, indices))
            return false;
        // (The file's size keeps the vertex count far below 2^31.)
        if (!m.indices.empty()
            && (vertices == 0 || anyWordAbove(m.indices.data(), m.indices.size(), vertices - 1, ~0u)))
            return false;
        const std::uint32_t faces = r.u32();
        if ((faces != 0 && faces != indices / 3) || !r.words(m.triangleFace, faces))
            return false;
        m.faceCount = r.i32();
        return r.ok() && m.faceCount >= 0;
    }

    bool shape(ByteReader &r, Shape &out)
    {
        const std::int32_t type = r.i32();
        if (type < 0 || type > int(ShapeType::PlugIn))
            return damaged(format::kModels, QStringLiteral("unknown shape type %1").arg(type));
        Shape s{ShapeType(type)};
        s.name = r.string();
        const Offset offset = format::readOffset(r);
        if (!finite(offset))
            return damaged(format::kModels, kNotFinite);
        if (!withinLimit(offset))
            return damaged(format::kModels, kTooLarge);
        bool refs = m_colours.ref(r.i32(), s.colour);
        refs = m_textures.ref(r.i32(), s.texture) && refs;
        s.displayed = r.boolean();
        s.handles = format::readHandles(r);
        const std::uint32_t faces = r.u32();
        if (!r.canHold(faces, 8))
            return damaged(format::kModels, QStringLiteral("a shape claims more faces than the file holds"));
        s.faces.resize(faces);
        for (FaceMaterial &f : s.faces) {
            refs = m_colours.ref(r.i32(), f.colour) && refs;
            refs = m_textures.ref(r.i32(), f.texture) && refs;
        }
        if (!refs)
            return damaged(format::kModels, QStringLiteral("a shape refers to a missing colour or texture"));
        const std::optional<ShapeParams> params = format::readParams(r);
        const bool hasMesh = r.boolean();
        if (!r.ok())
            return damaged(format::kModels, QStringLiteral("a shape record is incomplete or bad"));
        if (hasMesh) {
            if (s.type() != ShapeType::Polyhedron && s.type() != ShapeType::PlugIn)
                return damaged(format::kModels, QStringLiteral("a parametric shape carries a mesh"));
            if (m_version >= 2) {
                // Unpacked with the file's other meshes once every group is read.
                format::PackedMesh packed;
                switch (format::readPackedMesh(r, packed, m_packedBudget)) {
                case format::UnpackResult::Ok:
                    break;
                case format::UnpackResult::Bad:
                    return damaged(format::kModels, kBadMesh);
                case format::UnpackResult::TooLarge:
                    return damaged(format::kModels, kTooManyTriangles);
                }
                m_meshJobs.push_back({&out, packed});
                if (packed.vertices != 0 || packed.indices != 0)
                    m_queuedTriangles = packed.indices / 3;
            } else {
                Mesh m;
                if (!mesh(r, m))
                    return damaged(format::kModels, kBadMesh);
                if (const QString *fault = meshNumbersFault(m))
                    return damaged(format::kModels, *fault);
                if ((!m.positions.empty() || !m.indices.empty()) && s.type() == ShapeType::PlugIn)
                    s.setUnitPlugInMesh(std::make_shared<const Mesh>(std::move(m)));
                else if (!m.positions.empty() || !m.indices.empty())
                    s.setUnitPolyhedron(std::make_shared<const Mesh>(std::move(m)));
            }
        }
        if (params && !s.setParams(*params))
            return damaged(format::kModels, QStringLiteral("a shape carries the parameters of another shape type"));
        s.offset = offset;
        out = std::move(s);
        return true;
    }

    /// The packed meshes of the shapes read, unpacked side by side on a few
    /// threads when there is much to unpack, and checked as a version 1
    /// mesh is. The first bad one in the file's order is the one reported.
    bool unpackQueuedMeshes()
    {
        if (m_meshJobs.empty())
            return true;
        std::uint64_t bytes = 0;
        for (const MeshJob &job : m_meshJobs)
            bytes += job.packed.unpackedSize();
        const std::size_t workers = bytes < kParallelUnpackBytes ? 1 : std::min<std::size_t>(usableProcessors(), 8);
        std::vector<std::unique_ptr<format::MeshUnpacker>> unpackers(workers);
        std::vector<std::shared_ptr<Mesh>> meshes(m_meshJobs.size());
        std::vector<const QString *> faults(m_meshJobs.size(), nullptr);
        forEachOnThreads(m_meshJobs.size(), workers, [&](std::size_t worker, std::size_t i) {
            if (!unpackers[worker])
                unpackers[worker] = std::make_unique<format::MeshUnpacker>();
            auto m = std::make_shared<Mesh>();
            if (!unpackers[worker]->unpack(m_meshJobs[i].packed, *m)
                || (!m->indices.empty()
                    && (m->positions.empty()
                        // (The budget keeps the vertex count far below 2^31.)
                        || anyWordAbove(m->indices.data(), m->indices.size(), std::uint32_t(m->positions.size() - 1), ~0u))))
                faults[i] = &kBadMesh;
            else
                faults[i] = meshNumbersFault(*m);
            meshes[i] = std::move(m);
        });
        for (const QString *fault : faults)
            if (fault)
                return damaged(format::kModels, *fault);
        for (std::size_t i = 0; i < m_meshJobs.size(); ++i) {
            Shape &s = *m_meshJobs[i].shape;
            if (meshes[i]->positions.empty() && meshes[i]->indices.empty())
                continue;
            if (s.type() == ShapeType::PlugIn)
                s.setUnitPlugInMesh(std::move(meshes[i]));
            else
                s.setUnitPolyhedron(std::move(meshes[i]));
        }
        m_meshJobs.clear();
        return true;
    }

    bool models()
    {
        ByteReader r = payload(format::kModels);
        const std::uint32_t count = r.u32();
        if (!r.canHold(count, kMinModel))
            return damaged(format::kModels, QStringLiteral("it claims more entries than it holds"));
        std::vector<int> indexes;
        std::vector<Model> models(count);
        indexes.reserve(count);
        std::size_t triangles = 0;
        for (Model &m : models) {
            indexes.push_back(r.i32());
            m.name = r.string();
            const std::uint32_t shapes = r.u32();
            if (!r.canHold(shapes, kMinShape))
                return damaged(format::kModels, QStringLiteral("a group claims more shapes than it holds"));
            m.shapes.resize(shapes);
            for (Shape &s : m.shapes) {
                m_queuedTriangles.reset();
                if (!shape(r, s))
                    return false;
                triangles += m_queuedTriangles ? *m_queuedTriangles : s.triangleBound();
                if (triangles > kMaxFileTriangles)
                    return damaged(format::kModels, kTooManyTriangles);
            }
        }
        if (!finished(r, format::kModels) || !unpackQueuedMeshes())
            return false;
        if (!m_models.assign(indexes))
            return damaged(format::kModels, QStringLiteral("an index is negative or repeated"));
        auto &store = m_file.scene->modelStore();
        for (std::size_t i = 0; i < models.size(); ++i)
            store.put(m_models.map(indexes[i]), std::move(models[i]));
        return true;
    }

    bool parts()
    {
        ByteReader r = payload(format::kParts);
        const std::uint32_t count = r.u32();
        if (!r.canHold(count, kMinPart))
            return damaged(format::kParts, QStringLiteral("it claims more entries than it holds"));
        if (count == 0)
            return damaged(format::kParts, QStringLiteral("the root part is missing"));
        std::vector<int> indexes, parents;
        std::vector<Part> parts(count);
        indexes.reserve(count);
        parents.reserve(count);
        bool refs = true;
        for (Part &p : parts) {
            indexes.push_back(r.i32());
            parents.push_back(r.i32());
            p.name = r.string();
            refs = m_models.ref(r.i32(), p.model) && refs;
            p.offset = format::readOffset(r);
            if (!finite(p.offset))
                return damaged(format::kParts, kNotFinite);
            if (!withinLimit(p.offset))
                return damaged(format::kParts, kTooLarge);
            p.displayed = r.boolean();
            p.dispMode = r.i32();
            p.wizardId = r.i32();
            refs = m_colours.ref(r.i32(), p.colour) && refs;
            refs = m_textures.ref(r.i32(), p.texture) && refs;
            p.handles = format::readHandles(r);
            if (!r.ok())
                break;
        }
        if (!finished(r, format::kParts))
            return false;
        if (!refs)
            return damaged(format::kParts, QStringLiteral("a part refers to a missing group, colour or texture"));
        IndexMap map;
        if (!map.assign(indexes))
            return damaged(format::kParts, QStringLiteral("an index is negative or repeated"));
        if (indexes[0] != 0 || parents[0] != -1)
            return damaged(format::kParts, QStringLiteral("it does not start with the root part"));
        // Earlier versions named every new root "root"; any other name stays.
        if (parts[0].name == Scene::OldRootPartName)
            parts[0].name = Scene::RootPartName;
        // Parents come before their children, so an unknown parent is either
        // missing or part of a cycle.
        // A part's depth is one more than its parent's (0 = not placed yet).
        std::vector<int> depth(std::size_t(map.span()), 0);
        depth[0] = 1;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (parents[i] == -1)
                return damaged(format::kParts, QStringLiteral("a second root part"));
            const int parent = map.map(parents[i]);
            if (parent < 0 || !depth[std::size_t(parent)])
                return damaged(format::kParts,
                               QStringLiteral("part %1 comes before its parent %2, which may be missing")
                                   .arg(indexes[i])
                                   .arg(parents[i]));
            const int own = depth[std::size_t(parent)] + 1;
            if (own - 1 > kMaxPartDepth)
                return damaged(format::kParts,
                               QStringLiteral("parts are nested more than %1 levels deep").arg(kMaxPartDepth));
            depth[std::size_t(map.map(indexes[i]))] = own;
            parts[i].parent = parent;
        }
        auto &store = m_file.scene->partStore();
        std::vector<int> mapped(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            mapped[i] = map.map(indexes[i]);
            store.put(mapped[i], std::move(parts[i]));
        }
        for (std::size_t i = 1; i < parts.size(); ++i)
            store.get(store.get(mapped[i])->parent)->children.push_back(mapped[i]);
        m_parts = std::move(map);
        return true;
    }

    /// The background picture settings; a file without them (written before
    /// they were kept, or a part file) shows the plain colour.
    bool background()
    {
        if (!m_chunks.count(format::kBackground))
            return true;
        ByteReader r = payload(format::kBackground);
        const int useImage = r.i32();
        const int fitMode = r.i32();
        const QString name = r.string();
        if (!finished(r, format::kBackground))
            return false;
        if (fitMode != kBackgroundAtOwnSize && fitMode != kBackgroundFilled)
            return damaged(format::kBackground, QStringLiteral("unknown placement %1").arg(fitMode));
        Scene::BackgroundImage &b = m_file.scene->backgroundImage;
        b.useImage = useImage != 0 ? 1 : 0;
        b.fitMode = fitMode;
        b.imageName = name;
        return true;
    }

    /// The walk paths; a file without them (written before they were kept,
    /// a part file, or a document without paths) has none.
    bool walkPaths()
    {
        if (!m_chunks.count(format::kWalkPaths))
            return true;
        ByteReader r = payload(format::kWalkPaths);
        QString why;
        if (!format::readWalkPaths(r, m_file.scene->walkPaths(), [this](int saved) { return m_parts.map(saved); },
                                   why))
            return damaged(format::kWalkPaths, why);
        return finished(r, format::kWalkPaths);
    }

    /// The layer-listing switches; a file without the chunk lists no part.
    bool layers()
    {
        if (!m_chunks.count(format::kLayers))
            return true;
        ByteReader r = payload(format::kLayers);
        const std::uint32_t count = r.u32();
        if (count > r.remaining() / 4)
            return damaged(format::kLayers, QStringLiteral("it claims more entries than it holds"));
        auto &store = m_file.scene->partStore();
        for (std::uint32_t i = 0; i < count; ++i) {
            const int saved = r.i32();
            Part *p = store.get(m_parts.map(saved));
            if (!p)
                return damaged(format::kLayers, QStringLiteral("it names part %1, which the file does not hold").arg(saved));
            if (p->layerListed)
                return damaged(format::kLayers, QStringLiteral("it names part %1 twice").arg(saved));
            p->layerListed = true;
        }
        return finished(r, format::kLayers);
    }

    /// The parts' compatibility records; a file without them (written before
    /// they were kept) leaves every part without one.
    bool compatibility()
    {
        const auto found = m_chunks.find(format::kCompatibility);
        if (found == m_chunks.end())
            return true;
        ByteReader r(found->second.data, found->second.size);
        const std::uint32_t count = r.u32();
        if (!r.canHold(count, kMinCompatibility))
            return damaged(format::kCompatibility, QStringLiteral("it claims more entries than it holds"));
        std::vector<char> seen(std::size_t(m_parts.span()), 0);
        auto &store = m_file.scene->partStore();
        for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
            const int part = m_parts.map(r.i32());
            PartCompatibility c;
            if (r.boolean()) {
                CompatParams params;
                for (std::int32_t &v : params)
                    v = r.i32();
                c.params = params;
            }
            if (r.boolean()) {
                CompatLight light;
                light.colour = r.i32();
                for (std::int32_t &v : light.values)
                    v = r.i32();
                for (QString &text : light.texts)
                    text = r.string();
                c.light = std::move(light);
            }
            if (!r.ok())
                break;
            if (part < 0)
                return damaged(format::kCompatibility, QStringLiteral("a record names a part the file does not hold"));
            if (seen[std::size_t(part)]++)
                return damaged(format::kCompatibility, QStringLiteral("a part has two records"));
            store.get(part)->compatibility = std::move(c);
        }
        return finished(r, format::kCompatibility);
    }

    /// The switch and codes of the parts' draw types; a file without them
    /// (written before they were kept) has the switch off and every part
    /// following its parent. A temporary colour that the packing of a sparse
    /// colour table moves to colour 0, which no code can name, is dropped.
    bool partDrawTypes()
    {
        const auto found = m_chunks.find(format::kDrawTypes);
        if (found == m_chunks.end())
            return true;
        ByteReader r(found->second.data, found->second.size);
        const bool enabled = r.boolean();
        const std::uint32_t count = r.u32();
        if (!r.canHold(count, kMinDrawType))
            return damaged(format::kDrawTypes, QStringLiteral("it claims more entries than it holds"));
        std::vector<char> seen(std::size_t(m_parts.span()), 0);
        auto &store = m_file.scene->partStore();
        for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
            const int saved = r.i32();
            int code = r.i32();
            if (!r.ok())
                break;
            const int part = m_parts.map(saved);
            if (part < 0)
                return damaged(format::kDrawTypes,
                               QStringLiteral("it names part %1, which the file does not hold").arg(saved));
            if (seen[std::size_t(part)]++)
                return damaged(format::kDrawTypes, QStringLiteral("it names part %1 twice").arg(saved));
            const bool colour = code > 0;
            if (colour && !m_colours.ref(code, code)) // (mapped to 0: follows the parent)
                return damaged(format::kDrawTypes,
                               QStringLiteral("a part is drawn in a colour the file does not hold"));
            if (!colour && (code == drawTypes::kFollowParent || !drawTypes::isMode(code)))
                return damaged(format::kDrawTypes, QStringLiteral("unknown draw type %1").arg(code));
            store.get(part)->drawType = code;
        }
        if (!finished(r, format::kDrawTypes))
            return false;
        m_file.scene->setPartDrawTypesEnabled(enabled);
        return true;
    }

    /// The groups' attribute records, from version 3 with their linked
    /// files; a file without them (written before they were kept) gives no
    /// group one. The records only add to the
    /// groups, so an entry naming a group the file does not hold, or one
    /// that has its record already, is left out, and texts longer than a
    /// record keeps are cut.
    bool attributes()
    {
        const auto found = m_chunks.find(format::kAttributes);
        if (found == m_chunks.end())
            return true;
        ByteReader r(found->second.data, found->second.size);
        const std::uint32_t count = r.u32();
        if (!r.canHold(count, kMinAttribute))
            return damaged(format::kAttributes, QStringLiteral("it claims more entries than it holds"));
        Scene &scene = *m_file.scene;
        for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
            const int group = m_models.map(r.i32());
            Attribute a;
            a.tally = r.i32();
            a.maker = boundedString(r, Attribute::kMakerLength);
            a.text = boundedString(r, Attribute::kTextLength);
            if (m_version >= 3) {
                const std::uint32_t n = r.u32();
                if (!r.canHold(n, 4))
                    return damaged(format::kAttributes, QStringLiteral("a record claims %1 files").arg(n));
                for (std::uint32_t k = 0; k < n && r.ok(); ++k)
                    a.objects.append(r.string());
            }
            if (!r.ok() || !scene.model(group) || scene.attributeOf(group) >= 0)
                continue;
            scene.attachAttribute(group, scene.createAttribute(a));
        }
        return finished(r, format::kAttributes);
    }

    /// The groups' actions; a file without them (written before they were
    /// kept, or with none) gives no group one.
    bool actions()
    {
        if (!m_chunks.count(format::kActions))
            return true;
        ByteReader r = payload(format::kActions);
        QString why;
        if (!format::readActions(r, *m_file.scene, [this](int saved) { return m_models.map(saved); }, why))
            return damaged(format::kActions, why);
        return finished(r, format::kActions);
    }

    /// The sounds of the groups' actions; a file without them (written
    /// before they were kept, or with none set) leaves every sound empty.
    bool actionSounds()
    {
        if (!m_chunks.count(format::kActionSounds))
            return true;
        ByteReader r = payload(format::kActionSounds);
        QString why;
        if (!format::readActionSounds(r, *m_file.scene, [this](int saved) { return m_models.map(saved); }, why))
            return damaged(format::kActionSounds, why);
        return finished(r, format::kActionSounds);
    }

    /// The parts' sensors; a file without them gives no part any.
    bool sensors()
    {
        if (!m_chunks.count(format::kSensors))
            return true;
        ByteReader r = payload(format::kSensors);
        QString why;
        if (!format::readSensors(r, *m_file.scene, [this](int saved) { return m_parts.map(saved); }, why))
            return damaged(format::kSensors, why);
        return finished(r, format::kSensors);
    }

    /// The parts' wizard records; a file without them (written before they
    /// were kept, or without wizard parts) gives no part one.
    bool wizards()
    {
        const auto found = m_chunks.find(format::kWizards);
        if (found == m_chunks.end())
            return true;
        ByteReader r(found->second.data, found->second.size);
        const std::uint32_t count = r.u32();
        if (!r.canHold(count, kMinWizard))
            return damaged(format::kWizards, QStringLiteral("it claims more entries than it holds"));
        auto &store = m_file.scene->partStore();
        for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
            const int saved = r.i32();
            WizardRecord record;
            record.id = r.i32();
            record.name = r.string();
            record.exePath = r.string();
            if (r.boolean()) {
                const std::uint32_t length = r.u32();
                if (r.ok() && length > kMaxWizardParams)
                    return damaged(format::kWizards, QStringLiteral("a parameter file is too large"));
                const char *bytes = r.skip(length);
                if (bytes)
                    record.params = QByteArray(bytes, qsizetype(length));
            }
            if (!r.ok())
                break;
            Part *p = store.get(m_parts.map(saved));
            if (!p)
                return damaged(format::kWizards, QStringLiteral("it names part %1, which the file does not hold").arg(saved));
            if (p->wizard)
                return damaged(format::kWizards, QStringLiteral("it names part %1 twice").arg(saved));
            if (record.id <= 0)
                return damaged(format::kWizards, QStringLiteral("a record has wizard id %1").arg(record.id));
            p->wizard = std::move(record);
        }
        return finished(r, format::kWizards);
    }

    /// The parts' routes; a file without them gives no part any.
    bool routes()
    {
        if (!m_chunks.count(format::kRoutes))
            return true;
        ByteReader r = payload(format::kRoutes);
        QString why;
        if (!format::readRoutes(r, *m_file.scene, [this](int saved) { return m_parts.map(saved); }, why))
            return damaged(format::kRoutes, why);
        return finished(r, format::kRoutes);
    }

    /// The linked files of the groups' records as files before version 3
    /// keep them (read after ATTR); an entry for a group the file does not
    /// hold or one without a record is left out, and so is a file without
    /// the chunk.
    bool linkedFiles()
    {
        if (!m_chunks.count(format::kLinkedFiles))
            return true;
        ByteReader r = payload(format::kLinkedFiles);
        const std::uint32_t count = r.u32();
        if (!r.canHold(count, 8))
            return damaged(format::kLinkedFiles, QStringLiteral("it claims more entries than it holds"));
        Scene &scene = *m_file.scene;
        for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
            const int group = m_models.map(r.i32());
            const std::uint32_t n = r.u32();
            if (!r.canHold(n, 4))
                return damaged(format::kLinkedFiles, QStringLiteral("a record claims %1 files").arg(n));
            QStringList objects;
            for (std::uint32_t k = 0; k < n && r.ok(); ++k)
                objects.append(r.string());
            const int record = scene.model(group) ? scene.attributeOf(group) : -1;
            if (r.ok() && record >= 0)
                scene.editAttribute(record)->objects = std::move(objects);
        }
        return finished(r, format::kLinkedFiles);
    }

    /// The plug-in records of plug-in shapes (read after MODL); a record for
    /// a shape the file does not hold, or one not of the plug-in type, is
    /// left out, and so is a file without the chunk.
    bool plugIns()
    {
        if (!m_chunks.count(format::kPlugIns))
            return true;
        ByteReader r = payload(format::kPlugIns);
        const std::uint32_t count = r.u32();
        if (!r.canHold(count, 24))
            return damaged(format::kPlugIns, QStringLiteral("it claims more entries than it holds"));
        Scene &scene = *m_file.scene;
        for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
            const int group = m_models.map(r.i32());
            const std::uint32_t shape = r.u32();
            PlugInRecord record;
            record.id = r.i32();
            record.name = r.string();
            record.exePath = r.string();
            const std::uint32_t size = r.u32();
            const char *bytes = r.skip(size);
            if (!r.ok() || !bytes)
                return damaged(format::kPlugIns, QStringLiteral("a record runs past its end"));
            record.parameters = QByteArray(bytes, qsizetype(size));
            Model *model = scene.model(group) ? scene.editModel(group) : nullptr;
            if (model && shape < model->shapes.size() && model->shapes[shape].type() == ShapeType::PlugIn)
                model->shapes[shape].plugIn = std::make_shared<const PlugInRecord>(std::move(record));
        }
        return finished(r, format::kPlugIns);
    }

    QString *m_error;
    LoadedFile m_file;
    std::uint32_t m_version = 0;
    std::map<std::uint32_t, Span> m_chunks;
    /// A shape whose packed mesh is read once its chunk is.
    struct MeshJob {
        Shape *shape;
        format::PackedMesh packed;
    };
    std::vector<MeshJob> m_meshJobs;
    /// The triangles of the packed mesh of the shape just read, if it has one.
    std::optional<std::size_t> m_queuedTriangles;
    /// What packed meshes may hold before room is made for them: the file's
    /// triangles, and three corners of each in vertices.
    format::PackedMeshBudget m_packedBudget{kMaxFileTriangles, 3 * kMaxFileTriangles};
    IndexMap m_colours, m_textures, m_models;
    Span m_uvs;                ///< the TXUV chunk, when the file has one
    bool m_uvsDropped = false; ///< it was damaged or given twice
    IndexMap m_parts;
};

} // namespace

std::optional<LoadedFile> readSceneData(const char *data, std::size_t size, QString *error)
{
    try {
        return DataReader(error).read(data, size);
    } catch (const std::bad_alloc &) {
        if (error)
            *error = QStringLiteral("The file is too large to read into memory.");
    }
    return std::nullopt;
}

std::optional<LoadedFile> readSceneFile(const QString &path, qint64 dataOffset, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Could not open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const qint64 size = file.size();
    if (dataOffset < 0 || dataOffset > size || !file.seek(dataOffset)) {
        if (error)
            *error = QStringLiteral("The file is truncated: it ends within its preview picture.");
        return std::nullopt;
    }
    // The file is read through a mapping of it: its bytes are not copied,
    // and no memory the size of the file is made for them. (Documents are
    // replaced by renaming a new file over them, never rewritten in place.)
    if (size > dataOffset) {
        if (const uchar *mapped = file.map(dataOffset, size - dataOffset)) {
            auto loaded = readSceneData(reinterpret_cast<const char *>(mapped), std::size_t(size - dataOffset), error);
            file.unmap(const_cast<uchar *>(mapped));
            return loaded;
        }
    }
    const QByteArray data = file.read(size - dataOffset);
    if (data.size() != size - dataOffset) {
        if (error)
            *error = QStringLiteral("Could not read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return readSceneData(data.constData(), std::size_t(data.size()), error);
}

} // namespace qv

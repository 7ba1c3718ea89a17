// Writing documents and part files.

#include "mesh_packing.h"
#include "scene_file.h"
#include "scene_format.h"
#include "action_chunk.h"
#include "sensor_chunk.h"
#include "walk_path_chunk.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <limits>
#include <optional>

namespace qv {

namespace {

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

/// What goes into the file: the saved level's subtree and the groups and
/// materials that belong with it.
struct Selection {
    bool document = true;
    std::vector<int> parts; ///< parent before child; parts[0] is the level
    std::vector<char> written; ///< by scene index: 1 for a part in `parts`
    std::vector<int> models;
    std::vector<int> colours;
    std::vector<int> textures;
};

Selection select(const Scene &scene, int level)
{
    Selection sel;
    sel.document = level == 0;
    std::vector<char> seen(std::size_t(scene.partStore().capacity()), 0);
    std::vector<int> stack{level};
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        const Part *p = scene.part(index);
        if (!p || seen[std::size_t(index)])
            continue;
        seen[std::size_t(index)] = 1;
        sel.parts.push_back(index);
        for (auto it = p->children.rbegin(); it != p->children.rend(); ++it)
            if (scene.part(*it) && scene.part(*it)->parent == index)
                stack.push_back(*it);
    }
    sel.written = seen;

    if (sel.document) {
        scene.modelStore().forEach([&](int i, const Model &) { sel.models.push_back(i); });
        scene.colours().forEach([&](int i, const Colour &) { sel.colours.push_back(i); });
        scene.textures().forEach([&](int i, const Texture &) { sel.textures.push_back(i); });
        return sel;
    }
    // A part file takes only what its parts use.
    auto collect = [](std::vector<int> &out, int index) {
        if (index >= 0)
            out.push_back(index);
    };
    for (int i : sel.parts) {
        const Part *p = scene.part(i);
        if (scene.model(p->model))
            sel.models.push_back(p->model);
        collect(sel.colours, p->colour);
        collect(sel.textures, p->texture);
        if (p->drawType > 0)
            collect(sel.colours, p->drawType);
    }
    auto unique = [](std::vector<int> &v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    unique(sel.models);
    for (int m : sel.models) {
        for (const Shape &s : scene.model(m)->shapes) {
            collect(sel.colours, s.colour);
            collect(sel.textures, s.texture);
            for (const FaceMaterial &f : s.faces) {
                collect(sel.colours, f.colour);
                collect(sel.textures, f.texture);
            }
        }
    }
    unique(sel.colours);
    unique(sel.textures);
    std::erase_if(sel.colours, [&](int i) { return !scene.colours().alive(i); });
    std::erase_if(sel.textures, [&](int i) { return !scene.textures().alive(i); });
    return sel;
}

/// A chunk's payload is built in memory up to this size; a larger one is
/// sent on in pieces of it (on a device that can seek back to fill in the
/// length), so that the meshes of a document are never held whole. Below
/// the allocator's mapping threshold, the piece stays in its heap.
constexpr qsizetype kPayloadPiece = 64 * 1024;

class DataWriter {
public:
    DataWriter(QIODevice &device, const Scene &scene, int level, std::uint32_t version)
        : m_device(device), m_scene(scene), m_level(level), m_version(version), m_sel(select(scene, level))
    {
        // Room for a piece and the record that overflows it.
        m_payload.reserve(2 * kPayloadPiece);
    }

    bool write(const QString &comment, int flags, int unit, QString *error)
    {
        m_error = error;
        return header() && info(comment, flags, unit) && colours() && textures() && lights()
               && views() && models() && parts() && layers() && compatibility() && partDrawTypes() && attributes()
               && actions() && actionSounds() && sensors() && routes() && wizards() && linkedFiles() && plugIns()
               && textureInfo() && background() && walkPaths() && textureUvs() && chunk(format::kEnd);
    }

private:
    /// References to materials that are gone are written as none.
    int colourRef(int i) const { return m_scene.colours().alive(i) ? i : -1; }
    int textureRef(int i) const { return m_scene.textures().alive(i) ? i : -1; }

    bool put(const char *data, qint64 size)
    {
        if (m_device.write(data, size) != size) {
            setError(m_error, QStringLiteral("Could not write the file: %1").arg(m_device.errorString()));
            return false;
        }
        return true;
    }

    bool header()
    {
        QByteArray h;
        ByteWriter w(h);
        w.bytes(format::kMagic, sizeof format::kMagic);
        w.u32(m_version);
        w.u32(0); // no format flags defined
        w.u32(std::uint32_t(m_sel.document ? SceneFileKind::Document : SceneFileKind::PartFile));
        return put(h.constData(), h.size());
    }

    bool tooLarge()
    {
        setError(m_error, QStringLiteral("The scene is too large to be saved."));
        return false;
    }

    /// The chunk's tag and length; a chunk sent in pieces gets its length
    /// when it is complete.
    bool chunkHead(std::uint32_t tag, std::uint32_t length)
    {
        char head[8];
        for (int i = 0; i < 4; ++i) {
            head[i] = char((tag >> (8 * i)) & 0xff);
            head[4 + i] = char((length >> (8 * i)) & 0xff);
        }
        return put(head, 8);
    }

    /// Sends the payload built so far on when it has grown to a piece (see
    /// kPayloadPiece); the chunk's head goes first, its length left open.
    bool spill(std::uint32_t tag)
    {
        if (m_payload.size() < kPayloadPiece || m_device.isSequential())
            return true;
        return sendPiece(tag, m_payload.constData(), m_payload.size());
    }

    /// Sends bytes of the chunk `tag` on, after the payload built so far.
    bool sendPiece(std::uint32_t tag, const char *data, qsizetype size)
    {
        if (m_sent < 0) {
            m_chunkAt = m_device.pos();
            if (!chunkHead(tag, 0))
                return false;
            m_sent = 0;
            m_crc = 0;
        }
        if (!m_payload.isEmpty() && data != m_payload.constData() && !sendPiece(tag, m_payload.constData(), m_payload.size()))
            return false;
        m_crc = crc32(data, std::size_t(size), m_crc);
        m_sent += size;
        if (!put(data, size))
            return false;
        if (data == m_payload.constData())
            m_payload.resize(0); // (its room is kept)
        return quint64(m_sent) <= std::numeric_limits<std::uint32_t>::max() || tooLarge();
    }

    /// Adds bytes to the payload of the chunk `tag`: a block larger than a
    /// piece is sent on as it is, not copied.
    bool payloadBytes(std::uint32_t tag, const void *data, std::size_t size)
    {
        if (qsizetype(size) >= kPayloadPiece && !m_device.isSequential())
            return sendPiece(tag, static_cast<const char *>(data), qsizetype(size));
        m_payload.append(static_cast<const char *>(data), qsizetype(size));
        return spill(tag);
    }

    /// Writes the chunk whose payload was built in m_payload (its first
    /// pieces sent on already, if it grew), then empties it.
    bool chunk(std::uint32_t tag)
    {
        bool ok;
        if (m_sent < 0) {
            if (quint64(m_payload.size()) > std::numeric_limits<std::uint32_t>::max())
                return tooLarge();
            m_crc = crc32(m_payload.constData(), std::size_t(m_payload.size()));
            ok = chunkHead(tag, std::uint32_t(m_payload.size())) && put(m_payload.constData(), m_payload.size());
        } else {
            ok = (m_payload.isEmpty() || sendPiece(tag, m_payload.constData(), m_payload.size()));
            // Back to the length, then on after the payload.
            const qint64 end = m_device.pos();
            ok = ok && m_device.seek(m_chunkAt) && chunkHead(tag, std::uint32_t(m_sent)) && m_device.seek(end);
            if (!ok && m_error && m_error->isEmpty())
                setError(m_error, QStringLiteral("Could not write the file: %1").arg(m_device.errorString()));
        }
        char tail[4];
        for (int i = 0; i < 4; ++i)
            tail[i] = char((m_crc >> (8 * i)) & 0xff);
        ok = ok && put(tail, 4);
        m_payload.resize(0);
        m_sent = -1;
        return ok;
    }

    bool info(const QString &comment, int flags, int unit)
    {
        ByteWriter w(m_payload);
        w.string(comment);
        w.i32(flags);
        w.i32(unit);
        w.i32(m_level);
        w.string(m_scene.part(m_level)->name);
        return chunk(format::kInfo);
    }

    bool colours()
    {
        ByteWriter w(m_payload);
        w.u32(std::uint32_t(m_sel.colours.size()));
        for (int i : m_sel.colours) {
            const Colour *c = m_scene.colours().get(i);
            w.i32(i);
            format::writeColourRecord(w, c->record);
            w.string(c->name);
        }
        return chunk(format::kColours);
    }

    bool textures()
    {
        ByteWriter w(m_payload);
        w.u32(std::uint32_t(m_sel.textures.size()));
        for (int i : m_sel.textures) {
            const Texture *t = m_scene.textures().get(i);
            w.i32(i);
            w.string(t->fileName);
            w.i32(t->info.mode);
            w.f32(t->info.width);
            w.f32(t->info.height);
            w.f32(t->info.rotation);
        }
        return chunk(format::kTextures);
    }

    /// The rest of each written texture's record, by its TEXR index.
    bool textureInfo()
    {
        ByteWriter w(m_payload);
        w.u32(std::uint32_t(m_sel.textures.size()));
        for (int i : m_sel.textures) {
            const TextureInfo &t = m_scene.textures().get(i)->info;
            w.i32(i);
            w.i32(t.direction);
            w.i32(t.flags);
            w.i32(t.reverse);
        }
        return chunk(format::kTextureInfo);
    }

    /// The computed texture coordinates of the written groups' shapes that
    /// have them (fitting their mesh), by MODL index and shape number.
    bool textureUvs()
    {
        std::uint32_t count = 0;
        std::size_t bytes = 4;
        for (int i : m_sel.models)
            for (const Shape &s : m_scene.model(i)->shapes)
                if (s.hasTextureMapping()) {
                    ++count;
                    bytes += 12 + s.mappedUvs->size() * 8;
                }
        m_payload.reserve(qsizetype(bytes));
        ByteWriter w(m_payload);
        w.u32(count);
        for (int i : m_sel.models) {
            const std::vector<Shape> &shapes = m_scene.model(i)->shapes;
            for (std::size_t k = 0; k < shapes.size(); ++k) {
                if (!shapes[k].hasTextureMapping())
                    continue;
                w.i32(i);
                w.u32(std::uint32_t(k));
                w.u32(std::uint32_t(shapes[k].mappedUvs->size()));
                for (const Vec2 &uv : *shapes[k].mappedUvs) {
                    w.f32(uv.x);
                    w.f32(uv.y);
                }
            }
        }
        return chunk(format::kTextureUvs);
    }

    /// The background picture belongs to the document: a part file has none.
    bool background()
    {
        if (!m_sel.document)
            return true;
        const Scene::BackgroundImage &b = m_scene.backgroundImage;
        ByteWriter w(m_payload);
        w.i32(b.useImage != 0 ? 1 : 0);
        w.i32(b.fitMode == kBackgroundFilled ? kBackgroundFilled : kBackgroundAtOwnSize);
        w.string(b.imageName);
        return chunk(format::kBackground);
    }

    /// The walk paths belong to the document; one without paths (and a
    /// part file) writes no chunk.
    bool walkPaths()
    {
        if (!m_sel.document || m_scene.walkPaths().count() == 0)
            return true;
        ByteWriter w(m_payload);
        format::writeWalkPaths(w, m_scene.walkPaths(),
                               [this](int part) { return m_scene.part(part) ? part : -1; });
        return chunk(format::kWalkPaths);
    }

    bool lights()
    {
        // Lights and registered views belong to the whole scene, not to a part.
        ByteWriter w(m_payload);
        w.u32(m_sel.document ? std::uint32_t(m_scene.lights().count()) : 0);
        if (m_sel.document) {
            m_scene.lights().forEach([&](int i, const Light &l) {
                w.i32(i);
                format::writeLightRecord(w, l.record);
                w.string(l.name);
                w.boolean(l.on);
            });
        }
        return chunk(format::kLights);
    }

    bool views()
    {
        ByteWriter w(m_payload);
        format::writeRgb(w, m_scene.background);
        format::writeViewRecord(w, m_scene.currentView);
        w.u32(m_sel.document ? std::uint32_t(m_scene.views().count()) : 0);
        if (m_sel.document) {
            m_scene.views().forEach([&](int i, const ViewRecord &v) {
                w.i32(i);
                format::writeViewRecord(w, v);
            });
        }
        return chunk(format::kViews);
    }

    bool shape(ByteWriter &w, const Shape &s)
    {
        w.i32(int(s.type()));
        w.string(s.name);
        format::writeOffset(w, s.offset);
        w.i32(colourRef(s.colour));
        w.i32(textureRef(s.texture));
        w.boolean(s.displayed);
        format::writeHandles(w, s.handles);
        w.u32(std::uint32_t(s.faces.size()));
        for (const FaceMaterial &f : s.faces) {
            w.i32(colourRef(f.colour));
            w.i32(textureRef(f.texture));
        }
        format::writeParams(w, s.params());
        const bool polyhedron = carriesMesh(s);
        w.boolean(polyhedron);
        if (polyhedron && m_packs) {
            const format::PackedBytes *packed = m_packs->packed(m_packed++);
            if (!packed) {
                setError(m_error, QStringLiteral("Could not compress the shapes' meshes: out of memory."));
                return false;
            }
            format::writePackedMesh(w, facesOf(s), packed->size);
            return payloadBytes(format::kModels, packed->data.get(), packed->size);
        }
        if (polyhedron) {
            const Mesh &m = facesOf(s);
            w.u32(std::uint32_t(m.positions.size()));
            w.words(m.positions);
            w.u32(std::uint32_t(m.normals.size()));
            w.words(m.normals);
            w.u32(std::uint32_t(m.uvs.size()));
            w.words(m.uvs);
            w.u32(std::uint32_t(m.indices.size()));
            w.words(m.indices);
            w.u32(std::uint32_t(m.triangleFace.size()));
            w.words(m.triangleFace);
            w.i32(m.faceCount);
        }
        return true;
    }

    /// Polyhedrons and plug-in shapes keep their own faces; the other
    /// shapes are made again from their parameters.
    static bool carriesMesh(const Shape &s)
    {
        return s.type() == ShapeType::Polyhedron || s.type() == ShapeType::PlugIn;
    }

    /// A polyhedron's faces as given: smoothing is the switch's, made again on reading.
    static const Mesh &facesOf(const Shape &s)
    {
        static const Mesh none;
        return s.polyhedronFaces() ? *s.polyhedronFaces() : none;
    }

    bool models()
    {
        // Version 2 packs the polyhedrons' meshes, several at a time ahead of
        // their records.
        std::optional<format::MeshPackQueue> packs;
        if (m_version >= 2) {
            std::vector<const Mesh *> meshes;
            for (int i : m_sel.models)
                for (const Shape &s : m_scene.model(i)->shapes)
                    if (carriesMesh(s))
                        meshes.push_back(&facesOf(s));
            packs.emplace(std::move(meshes));
            m_packs = &*packs;
            m_packed = 0;
        }
        ByteWriter w(m_payload);
        w.u32(std::uint32_t(m_sel.models.size()));
        bool ok = true;
        for (int i : m_sel.models) {
            const Model *m = m_scene.model(i);
            w.i32(i);
            w.string(m->name);
            w.u32(std::uint32_t(m->shapes.size()));
            for (const Shape &s : m->shapes)
                ok = ok && shape(w, s) && spill(format::kModels);
        }
        m_packs = nullptr;
        return ok && chunk(format::kModels);
    }

    bool parts()
    {
        ByteWriter w(m_payload);
        w.u32(std::uint32_t(m_sel.parts.size()));
        for (int i : m_sel.parts) {
            const Part *p = m_scene.part(i);
            // The saved level is the file's part 0; its children hang from it.
            const bool root = i == m_level;
            w.i32(root ? 0 : i);
            w.i32(root ? -1 : (p->parent == m_level ? 0 : p->parent));
            w.string(p->name);
            w.i32(m_scene.model(p->model) ? p->model : -1);
            format::writeOffset(w, p->offset);
            w.boolean(p->displayed);
            w.i32(p->dispMode);
            w.i32(p->wizardId);
            w.i32(colourRef(p->colour));
            w.i32(textureRef(p->texture));
            format::writeHandles(w, p->handles);
        }
        return chunk(format::kParts);
    }

    /// The parts offered as layers, by their index as written in PART.
    bool layers()
    {
        std::vector<int> listed;
        for (int i : m_sel.parts)
            if (m_scene.part(i)->layerListed)
                listed.push_back(i == m_level ? 0 : i);
        ByteWriter w(m_payload);
        w.u32(std::uint32_t(listed.size()));
        for (int i : listed)
            w.i32(i);
        return chunk(format::kLayers);
    }

    /// Only the parts that carry something are listed, by their PART index.
    bool compatibility()
    {
        std::vector<int> carrying;
        for (int i : m_sel.parts)
            if (!m_scene.part(i)->compatibility.empty())
                carrying.push_back(i);
        ByteWriter w(m_payload);
        w.u32(std::uint32_t(carrying.size()));
        for (int i : carrying) {
            const PartCompatibility &c = m_scene.part(i)->compatibility;
            w.i32(i == m_level ? 0 : i);
            w.boolean(c.params.has_value());
            if (c.params)
                for (std::int32_t v : *c.params)
                    w.i32(v);
            w.boolean(c.light.has_value());
            if (c.light) {
                w.i32(c.light->colour);
                for (std::int32_t v : c.light->values)
                    w.i32(v);
                for (const QString &text : c.light->texts)
                    w.string(text);
            }
        }
        return chunk(format::kCompatibility);
    }

    /// The records of the written groups that have one, by their MODL index.
    bool attributes()
    {
        std::vector<int> holding;
        for (int i : m_sel.models)
            if (m_scene.attributeOf(i) >= 0)
                holding.push_back(i);
        ByteWriter w(m_payload);
        w.u32(std::uint32_t(holding.size()));
        for (int i : holding) {
            const Attribute *a = m_scene.attribute(m_scene.attributeOf(i));
            w.i32(i);
            w.i32(a->tally);
            w.string(a->maker);
            w.string(a->text);
            if (m_version >= 3) {
                w.u32(std::uint32_t(a->objects.size()));
                for (const QString &object : a->objects)
                    w.string(object);
            }
        }
        return chunk(format::kAttributes);
    }

    /// The actions of the written groups that have one, by their MODL
    /// index; no chunk when none has.
    bool actions()
    {
        const bool any = std::any_of(m_sel.models.begin(), m_sel.models.end(),
                                     [this](int i) { return m_scene.model(i)->action.has_value(); });
        if (!any)
            return true;
        ByteWriter w(m_payload);
        format::writeActions(w, m_scene, m_sel.models);
        return chunk(format::kActions);
    }

    /// The sounds of the written groups' actions that have one set, by their
    /// MODL index; no chunk when none has.
    bool actionSounds()
    {
        if (!format::anyActionSounds(m_scene, m_sel.models))
            return true;
        ByteWriter w(m_payload);
        format::writeActionSounds(w, m_scene, m_sel.models);
        return chunk(format::kActionSounds);
    }

    /// A part's index as PART writes it, -1 for one not written.
    int savedPart(int i) const
    {
        if (i < 0 || std::size_t(i) >= m_sel.written.size() || !m_sel.written[std::size_t(i)])
            return -1;
        return i == m_level ? 0 : i;
    }

    /// The written parts' sensors; no chunk when none has any.
    bool sensors()
    {
        if (!format::anySensors(m_scene, m_sel.parts))
            return true;
        ByteWriter w(m_payload);
        format::writeSensors(w, m_scene, m_sel.parts, [this](int i) { return savedPart(i); });
        return chunk(format::kSensors);
    }

    /// The written parts' routes; no chunk when none has entries.
    bool routes()
    {
        if (!format::anyRoutes(m_scene, m_sel.parts))
            return true;
        ByteWriter w(m_payload);
        format::writeRoutes(w, m_scene, m_sel.parts, [this](int i) { return savedPart(i); });
        return chunk(format::kRoutes);
    }

    /// The wizard records of the written parts, by their PART index; no chunk
    /// when no part carries one.
    bool wizards()
    {
        std::vector<int> carrying;
        for (int i : m_sel.parts)
            if (m_scene.part(i)->wizard)
                carrying.push_back(i);
        if (carrying.empty())
            return true;
        ByteWriter w(m_payload);
        w.u32(std::uint32_t(carrying.size()));
        for (int i : carrying) {
            const WizardRecord &record = *m_scene.part(i)->wizard;
            w.i32(savedPart(i));
            w.i32(record.id);
            w.string(record.name);
            w.string(record.exePath);
            w.boolean(record.params.has_value());
            if (record.params) {
                w.u32(std::uint32_t(record.params->size()));
                if (!payloadBytes(format::kWizards, record.params->constData(), std::size_t(record.params->size())))
                    return false;
            }
        }
        return chunk(format::kWizards);
    }

    /// The plug-in records of the written groups' plug-in shapes, by the
    /// groups' MODL index and the shape's number; no chunk when none has one.
    bool plugIns()
    {
        std::uint32_t count = 0;
        for (int i : m_sel.models)
            for (const Shape &s : m_scene.model(i)->shapes)
                count += s.plugIn && s.type() == ShapeType::PlugIn;
        if (count == 0)
            return true;
        ByteWriter w(m_payload);
        w.u32(count);
        for (int i : m_sel.models) {
            const std::vector<Shape> &shapes = m_scene.model(i)->shapes;
            for (std::size_t k = 0; k < shapes.size(); ++k) {
                const PlugInRecord *record = shapes[k].plugIn.get();
                if (!record || shapes[k].type() != ShapeType::PlugIn)
                    continue;
                w.i32(i);
                w.u32(std::uint32_t(k));
                w.i32(record->id);
                w.string(record->name);
                w.string(record->exePath);
                w.u32(std::uint32_t(record->parameters.size()));
                w.bytes(record->parameters.constData(), std::size_t(record->parameters.size()));
            }
        }
        return chunk(format::kPlugIns);
    }

    /// The linked files of the written groups' records, by the groups' MODL
    /// index, for versions before 3 (later ones keep them in ATTR); no chunk
    /// when no record has any.
    bool linkedFiles()
    {
        if (m_version >= 3)
            return true; // kept in the records themselves
        std::vector<int> linking;
        for (int i : m_sel.models)
            if (const Attribute *a = m_scene.attribute(m_scene.attributeOf(i)); a && !a->objects.isEmpty())
                linking.push_back(i);
        if (linking.empty())
            return true;
        ByteWriter w(m_payload);
        w.u32(std::uint32_t(linking.size()));
        for (int i : linking) {
            const QStringList &objects = m_scene.attribute(m_scene.attributeOf(i))->objects;
            w.i32(i);
            w.u32(std::uint32_t(objects.size()));
            for (const QString &object : objects)
                w.string(object);
        }
        return chunk(format::kLinkedFiles);
    }

    /// The scene's switch, then the parts with a code other than 0, by their
    /// PART index. A temporary colour whose colour is gone is left out.
    bool partDrawTypes()
    {
        std::vector<std::pair<int, int>> coded;
        for (int i : m_sel.parts) {
            const int code = m_scene.part(i)->drawType;
            if (code != drawTypes::kFollowParent && m_scene.isDrawTypeCode(code))
                coded.emplace_back(i == m_level ? 0 : i, code);
        }
        ByteWriter w(m_payload);
        w.boolean(m_scene.partDrawTypesEnabled());
        w.u32(std::uint32_t(coded.size()));
        for (const auto &[part, code] : coded) {
            w.i32(part);
            w.i32(code);
        }
        return chunk(format::kDrawTypes);
    }

    QIODevice &m_device;
    const Scene &m_scene;
    int m_level;
    std::uint32_t m_version;
    Selection m_sel;
    QByteArray m_payload;
    qint64 m_chunkAt = 0;   ///< where the chunk sent in pieces starts
    qint64 m_sent = -1;     ///< its payload bytes sent on; -1 none yet
    std::uint32_t m_crc = 0;
    format::MeshPackQueue *m_packs = nullptr; ///< while MODL is written in version 2
    std::size_t m_packed = 0;                 ///< meshes written from it
    QString *m_error = nullptr;
};

QByteArray bmpBytes(const QImage &preview)
{
    QImage image = preview;
    if (image.isNull()) {
        image = QImage(1, 1, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return {};
    // The preview's size is read back from the header's file-size field.
    if (bytes.size() < 6)
        return {};
    QByteArray field;
    ByteWriter(field).u32(std::uint32_t(bytes.size()));
    bytes.replace(2, 4, field);
    return bytes;
}

} // namespace

bool writeSceneData(QIODevice &device, const Scene &scene, int level, const QString &comment,
                    int flags, QString *error, int unit, std::uint32_t version)
{
    if (!scene.part(level)) {
        setError(error, QStringLiteral("There is no part %1 to save.").arg(level));
        return false;
    }
    if (version < 1 || version > kSceneFileVersion) {
        setError(error, QStringLiteral("There is no format version %1 to write.").arg(version));
        return false;
    }
    return DataWriter(device, scene, level, version).write(comment, flags, unit, error);
}

bool appendSceneData(const QString &path, const Scene &scene, int level, const QString &comment,
                     qint64 previewSize, int flags, QString *error, int unit)
{
    QFile file(path);
    // Without a preview (auto-save copies) the file is written from scratch.
    const QIODevice::OpenMode mode = previewSize > 0 ? QIODevice::ReadWrite | QIODevice::ExistingOnly
                                                     : QIODevice::ReadWrite;
    if (!file.open(mode)) {
        setError(error, QStringLiteral("Could not open %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (previewSize < 0 || file.size() < previewSize) {
        setError(error, QStringLiteral("%1 does not hold the preview picture.").arg(path));
        return false;
    }
    if (!file.resize(previewSize) || !file.seek(previewSize)) {
        setError(error, QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (!writeSceneData(file, scene, level, comment, flags, error, unit))
        return false;
    if (!file.flush()) {
        setError(error, QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool saveSceneFile(const QString &target, const QImage &preview, const Scene &scene, int level,
                   const QString &comment, int flags, QString *error, int unit)
{
    if (!scene.part(level)) {
        setError(error, QStringLiteral("There is no part %1 to save.").arg(level));
        return false;
    }
    const QByteArray bmp = bmpBytes(preview);
    if (bmp.isEmpty()) {
        setError(error, QStringLiteral("Could not make the preview picture."));
        return false;
    }
    QSaveFile file(target);
    // Never write straight into the target: a failure must leave it as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Could not create %1: %2").arg(target, file.errorString()));
        return false;
    }
    if (file.write(bmp) != bmp.size()) {
        setError(error, QStringLiteral("Could not write %1: %2").arg(target, file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!writeSceneData(file, scene, level, comment, flags, error, unit)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("Could not save %1: %2").arg(target, file.errorString()));
        return false;
    }
    return true;
}

} // namespace qv

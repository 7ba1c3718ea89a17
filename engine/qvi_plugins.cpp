// Plug-in shapes: the geometry a plug-in program wrote as a script, kept as
// one shape of type 11, and the record of the program that made it.

#include "qvi.h"
#include "qvi_internal.h"

#include "io/script_reader.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <unordered_map>

namespace {

/// Largest parameter file a plug-in shape keeps (a plug-in's parameters are
/// a few lines; anything this large is not one).
constexpr qint64 kMaxParameterBytes = 16 * 1024 * 1024;

const qv::Shape *plugInShapeAt(int model, int shape)
{
    const qv::Shape *s = scn().shape(model, shape);
    return s && s->type() == qv::ShapeType::PlugIn ? s : nullptr;
}

/// Copies a material of the script into the scene once, by its index there.
template <class Record>
class MaterialCopies {
public:
    MaterialCopies(const qv::SlotStore<Record> &from, qv::SlotStore<Record> &to) : m_from(from), m_to(to) {}

    int copy(int index)
    {
        const Record *record = index >= 0 ? m_from.get(index) : nullptr;
        if (!record)
            return -1;
        const auto [it, added] = m_copies.try_emplace(index, -1);
        if (added)
            it->second = m_to.add(*record);
        return it->second;
    }

private:
    const qv::SlotStore<Record> &m_from;
    qv::SlotStore<Record> &m_to;
    std::unordered_map<int, int> m_copies;
};

/// Gives a mesh one normal and one texture coordinate per vertex and a face
/// per triangle where it lacks them, so that meshes can be put together.
void completeMesh(qv::Mesh &m)
{
    if (m.normals.size() != m.positions.size()) {
        m.normals.assign(m.positions.size(), qv::Vec3{0, 0, 1});
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const qv::Vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]],
                           &c = m.positions[m.indices[t + 2]];
            const qv::Vec3 n = qv::cross(b - a, c - a);
            if (qv::length(n) > 0)
                for (std::size_t k = 0; k < 3; ++k)
                    m.normals[m.indices[t + k]] = qv::normalized(n);
        }
    }
    if (m.uvs.size() != m.positions.size())
        m.uvs.assign(m.positions.size(), qv::Vec2{0, 0});
    if (m.triangleFace.size() != m.triangleCount()) {
        m.triangleFace.assign(m.triangleCount(), 0);
        m.faceCount = std::max(m.faceCount, 1);
    }
}

/// Every shape of the script in the script's space (mm) as one mesh, with
/// the colour and texture of each of its faces copied into `dest`.
struct MergedGeometry {
    qv::Mesh mesh;
    std::vector<qv::FaceMaterial> faces;

    MergedGeometry(const qv::Scene &src, qv::SlotStore<qv::Colour> &destColours,
                   qv::SlotStore<qv::Texture> &destTextures)
    {
        MaterialCopies<qv::Colour> colours(src.colours(), destColours);
        MaterialCopies<qv::Texture> textures(src.textures(), destTextures);
        for (int part : src.subtreeOrder(0)) {
            const qv::Part *p = src.part(part);
            const qv::Model *model = p ? src.model(p->model) : nullptr;
            if (!model)
                continue;
            const qv::Mat4 world = src.restingWorldMatrix(part);
            for (const qv::Shape &s : model->shapes) {
                if (!s.displayed)
                    continue;
                qv::Mesh placed = s.placedMesh();
                if (placed.empty())
                    continue;
                placed.transform(world);
                completeMesh(placed);
                for (int f = 0; f < placed.faceCount; ++f) {
                    const qv::FaceMaterial own = std::size_t(f) < s.faces.size() ? s.faces[std::size_t(f)] : qv::FaceMaterial{};
                    const int colour = own.colour >= 0 ? own.colour : s.colour >= 0 ? s.colour : p->colour;
                    const int texture = own.texture >= 0 ? own.texture : s.texture >= 0 ? s.texture : p->texture;
                    faces.push_back({colours.copy(colour), textures.copy(texture)});
                }
                mesh.append(placed);
            }
        }
    }
};

/// Gives the shape the merged geometry. A shape that had geometry before
/// keeps the middle of its bottom where it was, its rotation and its
/// materials' places; a new one stands where the script put it.
void adoptGeometry(qv::Shape &shape, MergedGeometry &&merged)
{
    const bool reload = shape.polyhedronFaces() != nullptr;
    const qv::Vec3 bottom = shape.matrix().transformPoint({0, 0, -0.5f});
    if (reload)
        shape.offset.location = {};
    shape.setPlugInMesh(merged.mesh);
    if (reload)
        shape.offset.location += bottom - shape.matrix().transformPoint({0, 0, -0.5f});
    // One material for every face is the shape's own.
    const bool uniform = std::all_of(merged.faces.begin(), merged.faces.end(),
                                     [&](const qv::FaceMaterial &f) { return f == merged.faces.front(); });
    shape.colour = uniform ? merged.faces.front().colour : -1;
    shape.texture = uniform ? merged.faces.front().texture : -1;
    shape.faces = uniform ? std::vector<qv::FaceMaterial>{} : std::move(merged.faces);
    shape.mappedUvs.reset();
}

} // namespace

int Qvi_LoadPluginScript(int level, int model, int shape, const QString &path, int)
{
    return guarded(__func__, -1, [&] {
        QV_FAIL_IF(level < -1 || (level >= 0 && !constPartAt(level)), -1);
        QV_FAIL_IF(!plugInShapeAt(model, shape), -1);
        QString error;
        std::optional<qv::LoadedScript> script = qv::readScriptFile(path, &error);
        if (!script) {
            qCWarning(lcQvi, "Qvi_LoadPluginScript: %s: %s", qPrintable(path), qPrintable(error));
            return -1;
        }
        // The materials are copied into copies of the tables first, so that
        // a script without geometry leaves the scene as it was.
        qv::Scene &scene = scn();
        qv::SlotStore<qv::Colour> colours = scene.colours();
        qv::SlotStore<qv::Texture> textures = scene.textures();
        MergedGeometry merged(*script->scene, colours, textures);
        if (merged.mesh.empty()) {
            qCWarning(lcQvi, "Qvi_LoadPluginScript: %s: the script makes no shape", qPrintable(path));
            return -1;
        }
        scene.editColours() = std::move(colours);
        scene.editTextures() = std::move(textures);
        adoptGeometry(*scene.editShape(model, shape), std::move(merged));
        return 0;
    });
}

int Qvi_SetPlugin(int model, int shape, int id, const QString &name, const QString &exePath, const QString &paramPath)
{
    return guarded(__func__, -1, [&] {
        QV_FAIL_IF(!plugInShapeAt(model, shape), -1);
        auto record = std::make_shared<qv::PlugInRecord>();
        record->id = id;
        record->name = name;
        record->exePath = exePath;
        // A plug-in that keeps no parameters writes no file: the record then
        // has none to hand back.
        QFile file(paramPath);
        if (!paramPath.isEmpty() && file.exists()) {
            QV_FAIL_IF(!file.open(QIODevice::ReadOnly) || file.size() > kMaxParameterBytes, -1);
            record->parameters = file.readAll();
            QV_FAIL_IF(file.error() != QFileDevice::NoError, -1);
        }
        scn().editShape(model, shape)->plugIn = std::move(record);
        return 0;
    });
}

int Qvi_GetPlugin(int model, int shape, int &id, QString &name, QString &exePath, const QString &paramPath)
{
    return guarded(__func__, -1, [&] {
        const qv::Shape *s = plugInShapeAt(model, shape);
        QV_FAIL_IF(!s || !s->plugIn, -1);
        const qv::PlugInRecord &record = *s->plugIn;
        if (!paramPath.isEmpty()) {
            QSaveFile file(paramPath);
            QV_FAIL_IF(!file.open(QIODevice::WriteOnly), -1);
            file.write(record.parameters);
            QV_FAIL_IF(!file.commit(), -1);
        }
        id = record.id;
        name = record.name;
        exePath = record.exePath;
        return 0;
    });
}

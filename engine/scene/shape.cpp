#include "shape.h"

#include "geometry/shape_mesh.h"

#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <mutex>
#include <type_traits>

namespace qv {

namespace {

/// Unit meshes of parametric shapes, shared by every shape of the same type
/// and parameters: a house repeats the same cuboid, cylinder or sphere many
/// times over, and each would otherwise hold a copy of the same mesh. An entry
/// lives as long as some shape holds its mesh.
class UnitMeshCache {
public:
    std::shared_ptr<const Mesh> get(ShapeType type, const ShapeParams &params, const Vec3 &size)
    {
        // Profile shapes are each drawn by hand: they are built on their own.
        if (!fitsKey(params))
            return std::make_shared<const Mesh>(compact(buildShapeMesh(type, params, size)));
        const Key key = keyOf(type, params, size);
        std::lock_guard lock(m_mutex);
        std::weak_ptr<const Mesh> &entry = m_meshes[key];
        if (std::shared_ptr<const Mesh> mesh = entry.lock())
            return mesh;
        auto mesh = std::make_shared<const Mesh>(compact(buildShapeMesh(type, params, size)));
        entry = mesh;
        if (m_meshes.size() > 2 * m_liveAfterPurge + 64)
            purge();
        return mesh;
    }

private:
    static Mesh compact(Mesh built)
    {
        built.positions.shrink_to_fit();
        built.normals.shrink_to_fit();
        built.uvs.shrink_to_fit();
        built.indices.shrink_to_fit();
        built.triangleFace.shrink_to_fit();
        return built;
    }

    // Records of fixed 32-bit fields only; the profile records hold lists.
    static bool fitsKey(const ShapeParams &params)
    {
        return std::visit([](const auto &record) { return std::is_trivially_copyable_v<std::decay_t<decltype(record)>>; },
                          params);
    }

    // The type, the record's kind, what the mesh takes of the size (the
    // thickness over the length, for the meshes that depend on it) and the
    // record's 32-bit fields as they are stored: equal keys are equal
    // parameters, so they build the same mesh.
    using Key = std::array<std::uint32_t, 11>;

    static Key keyOf(ShapeType type, const ShapeParams &params, const Vec3 &size)
    {
        Key key{};
        key[0] = std::uint32_t(type);
        key[1] = std::uint32_t(params.index());
        if (meshDependsOnSize(type, params))
            key[2] = std::bit_cast<std::uint32_t>(size.y / size.x);
        std::visit(
            [&key](const auto &record) {
                using Record = std::decay_t<decltype(record)>;
                if constexpr (std::is_trivially_copyable_v<Record>) {
                    static_assert(sizeof(Record) <= sizeof(std::uint32_t) * (std::tuple_size_v<Key> - 3));
                    if constexpr (!std::is_empty_v<Record>)
                        std::memcpy(key.data() + 3, &record, sizeof(Record));
                }
            },
            params);
        return key;
    }

    void purge()
    {
        std::erase_if(m_meshes, [](const auto &entry) { return entry.second.expired(); });
        m_liveAfterPurge = m_meshes.size();
    }

    std::mutex m_mutex;
    std::map<Key, std::weak_ptr<const Mesh>> m_meshes;
    std::size_t m_liveAfterPurge = 0;
};

UnitMeshCache &unitMeshes()
{
    // Never destroyed: shapes of static scenes may still build meshes while
    // the program's statics go.
    static auto *cache = new UnitMeshCache;
    return *cache;
}

} // namespace

Shape::Shape(ShapeType type)
    : m_type(type)
    , m_params(defaultParams(type))
{
}

bool Shape::setParams(const ShapeParams &params)
{
    if (!paramsFitType(m_type, params))
        return false;
    m_params = params;
    m_mesh.reset();
    return true;
}

void Shape::adoptMeshMm(ShapeType type, const Mesh &meshMm)
{
    const Aabb box = meshMm.bounds();
    Vec3 extent = box.empty() ? Vec3{} : box.extent();
    // A flat mesh keeps a unit thickness so that the scale stays invertible.
    for (int k = 0; k < 3; ++k)
        if (!(extent[k] > 0))
            extent[k] = 1;
    auto unit = std::make_shared<Mesh>(meshMm);
    const Vec3 centre = box.empty() ? Vec3{} : box.center();
    unit->transform(Mat4::scaling({1 / extent.x, 1 / extent.y, 1 / extent.z})
                    * Mat4::translation(-centre));
    adoptUnitMesh(type, std::move(unit));
    offset.location += centre;
    offset.size = extent;
}

void Shape::adoptUnitMesh(ShapeType type, std::shared_ptr<const Mesh> unitMesh)
{
    if (m_type != type)
        m_params = defaultParams(type);
    m_type = type;
    m_customMesh = std::move(unitMesh);
    m_mesh.reset();
}

void Shape::setPolyhedron(const Mesh &meshMm) { adoptMeshMm(ShapeType::Polyhedron, meshMm); }

void Shape::setUnitPolyhedron(std::shared_ptr<const Mesh> unitMesh)
{
    adoptUnitMesh(ShapeType::Polyhedron, std::move(unitMesh));
}

void Shape::setPlugInMesh(const Mesh &meshMm) { adoptMeshMm(ShapeType::PlugIn, meshMm); }

void Shape::setUnitPlugInMesh(std::shared_ptr<const Mesh> unitMesh)
{
    adoptUnitMesh(ShapeType::PlugIn, std::move(unitMesh));
}

std::size_t Shape::triangleBound() const
{
    if (m_customMesh)
        return m_customMesh->triangleCount();
    return shapeTriangleBound(m_type, m_params);
}

const Mesh &Shape::unitMesh() const
{
    // The size is the offset's, which changes without this shape being told.
    if (m_mesh && !m_customMesh && m_meshSize != offset.size && meshDependsOnSize(m_type, m_params))
        m_mesh.reset();
    if (!m_mesh) {
        if (m_customMesh) {
            const auto *switches = std::get_if<PolyhedronParams>(&m_params);
            m_mesh = switches && switches->smoothing == 1 ? std::make_shared<const Mesh>(smoothedMesh(*m_customMesh))
                                                          : m_customMesh;
        } else {
            // A record of another type (setParams refuses one) would give
            // the type's defaults.
            m_mesh = unitMeshes().get(m_type, m_params, offset.size);
        }
        m_meshSize = offset.size;
    }
    return *m_mesh;
}

bool Shape::backFacesHidden() const
{
    const auto *switches = std::get_if<PolyhedronParams>(&m_params);
    return switches && switches->backFacesHidden == 1;
}

Mesh Shape::placedMesh() const
{
    Mesh m = unitMesh();
    m.transform(matrix());
    if (hasTextureMapping())
        m.uvs = *mappedUvs;
    return m;
}

} // namespace qv

#include "shape.h"

#include "geometry/shape_mesh.h"

namespace qv {

Shape::Shape(ShapeType type)
    : m_type(type)
{
    switch (type) {
    case ShapeType::Sphere: m_params = SphereParams{}; break;
    case ShapeType::Cylinder: m_params = CylinderParams{}; break;
    case ShapeType::Pole: m_params = PoleParams{}; break;
    default: break;
    }
}

bool Shape::setParams(const ShapeParams &params)
{
    if (!paramsFitType(m_type, params))
        return false;
    m_params = params;
    m_mesh.reset();
    return true;
}

void Shape::setPolyhedron(const Mesh &meshMm)
{
    m_type = ShapeType::Polyhedron;
    m_params = std::monostate{};
    const Aabb box = meshMm.bounds();
    Vec3 extent = box.empty() ? Vec3{} : box.extent();
    // A flat polyhedron keeps a unit thickness so that the scale stays invertible.
    for (int k = 0; k < 3; ++k)
        if (!(extent[k] > 0))
            extent[k] = 1;
    auto unit = std::make_shared<Mesh>(meshMm);
    const Vec3 centre = box.empty() ? Vec3{} : box.center();
    unit->transform(Mat4::scaling({1 / extent.x, 1 / extent.y, 1 / extent.z})
                    * Mat4::translation(-centre));
    m_customMesh = unit;
    m_mesh = unit;
    offset.location += centre;
    offset.size = extent;
}

void Shape::setUnitPolyhedron(std::shared_ptr<const Mesh> unitMesh)
{
    m_type = ShapeType::Polyhedron;
    m_params = std::monostate{};
    m_customMesh = std::move(unitMesh);
    m_mesh = m_customMesh;
}

std::size_t Shape::triangleBound() const
{
    if (m_customMesh)
        return m_customMesh->triangleCount();
    return shapeTriangleBound(m_type, m_params);
}

const Mesh &Shape::unitMesh() const
{
    if (!m_mesh) {
        if (m_customMesh) {
            m_mesh = m_customMesh;
        } else {
            // A record of another type (setParams refuses one) would give
            // the type's defaults.
            Mesh built = buildShapeMesh(m_type, m_params);
            m_mesh = std::make_shared<const Mesh>(std::move(built));
        }
    }
    return *m_mesh;
}

Mesh Shape::placedMesh() const
{
    Mesh m = unitMesh();
    m.transform(matrix());
    return m;
}

} // namespace qv

#pragma once

#include "offset.h"
#include "geometry/mesh.h"
#include "geometry/shape_params.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <memory>
#include <variant>
#include <vector>

namespace qv {

/// Most triangles the shapes of one document, part file or script may make
/// together (shared groups counted once). Real houses stay far below it; a
/// file asking for more is refused before any of its meshes is built.
inline constexpr std::size_t kMaxFileTriangles = 8'000'000;

/// Largest magnitude a document or script may give a location, a size, a
/// part's scale or a polyhedron's vertex (mm, or a factor): 1000 km. A house
/// never comes near it; beyond it the sums of drawing and fitting the views
/// would leave float range, so such a file is taken as damaged.
inline constexpr float kMaxFileLength = 1e9f;

/// True when no component of `v` is beyond kMaxFileLength (NaN is).
inline bool withinFileLength(const Vec3 &v)
{
    return std::abs(v.x) <= kMaxFileLength && std::abs(v.y) <= kMaxFileLength && std::abs(v.z) <= kMaxFileLength;
}

/// The rule for a shape's width, depth or height (mm), whoever sets it: above
/// 0, as a shape of no extent (or a mirrored one) has no box to draw, pick or
/// walk by.
inline bool isShapeExtent(float mm) { return mm > 0; }

/// True when every component of a shape's size (mm) keeps the rule for an
/// extent and stays within kMaxFileLength.
inline bool isShapeSize(const Vec3 &mm)
{
    return isShapeExtent(mm.x) && isShapeExtent(mm.y) && isShapeExtent(mm.z) && withinFileLength(mm);
}

/// The parameters of a shape by its type; a polyhedron keeps its own faces.
using ShapeParams = ShapeParamsVariant;

/// Material of one primitive (face) of a shape, -1 = as the shape.
struct FaceMaterial {
    int colour = -1;
    int texture = -1;
    friend bool operator==(const FaceMaterial &, const FaceMaterial &) = default;
};

/// What a plug-in shape keeps of the program that made it: the program's
/// id, name and path, and the bytes of the parameter file it wrote, handed
/// back to it when the shape is edited again.
struct PlugInRecord {
    int id = 0;
    QString name;
    QString exePath;
    QByteArray parameters;
    friend bool operator==(const PlugInRecord &, const PlugInRecord &) = default;
};

/// A shape of an instance group: a type, its parameters and its offset within
/// the group. Its mesh is built at unit size from the parameters (or kept as
/// given, for a polyhedron) and scaled by the offset's size when drawn.
class Shape {
public:
    explicit Shape(ShapeType type = ShapeType::Cuboid);

    ShapeType type() const { return m_type; }
    const ShapeParams &params() const { return m_params; }
    /// Replaces the parameters; the mesh is rebuilt on next use. A record of
    /// another shape type is refused (false) and nothing changes.
    bool setParams(const ShapeParams &params);
    /// Makes this a polyhedron with the given faces, in mm relative to the
    /// shape's origin: the mesh is normalised to the unit box and the size
    /// becomes its extent (the location moves to the mesh's centre).
    void setPolyhedron(const Mesh &meshMm);
    /// Makes this a polyhedron whose faces are already at unit size (as a
    /// document keeps them); the offset is left as it is.
    void setUnitPolyhedron(std::shared_ptr<const Mesh> unitMesh);
    /// Makes this a plug-in shape (type PlugIn) with the given faces, in mm
    /// relative to the shape's origin, as setPolyhedron does.
    void setPlugInMesh(const Mesh &meshMm);
    /// Makes this a plug-in shape whose faces are already at unit size.
    void setUnitPlugInMesh(std::shared_ptr<const Mesh> unitMesh);

    /// Most triangles the unit mesh has, found without building it.
    std::size_t triangleBound() const;
    /// Unit-size mesh in the box [-0.5, 0.5]^3, rebuilt when stale (also
    /// when the size changed and the mesh depends on it: meshDependsOnSize).
    /// A smoothed polyhedron's normals are averaged here.
    const Mesh &unitMesh() const;
    /// unitMesh(), held: shapes that show the same mesh answer the same one.
    std::shared_ptr<const Mesh> sharedUnitMesh() const
    {
        unitMesh();
        return m_mesh;
    }
    /// A polyhedron's or plug-in shape's faces as given (before smoothing),
    /// null for the parametric shapes.
    const Mesh *polyhedronFaces() const { return m_customMesh.get(); }
    /// A polyhedron whose faces turned away from the eye are neither drawn
    /// nor picked.
    bool backFacesHidden() const;
    /// Mesh in the group's space: the unit mesh under the offset.
    Mesh placedMesh() const;
    Mat4 matrix() const { return offset.matrix(); }

    QString name;
    Offset offset{{}, {}, {1000, 1000, 1000}};
    int colour = -1;
    int texture = -1;
    bool displayed = true;
    HandleSwitches handles;
    std::vector<FaceMaterial> faces; ///< per primitive; may be shorter than the face count
    /// Texture coordinates a texture projection computed, one per vertex of
    /// unitMesh(), kept until the next computation; null for the mesh's own.
    /// Ignored while their count does not match the mesh (rebuilt since).
    std::shared_ptr<const std::vector<Vec2>> mappedUvs;
    /// The program that made a plug-in shape; null for every other shape.
    std::shared_ptr<const PlugInRecord> plugIn;

    /// True when mappedUvs fit the current mesh and so are the ones drawn.
    bool hasTextureMapping() const { return mappedUvs && mappedUvs->size() == unitMesh().positions.size(); }

private:
    void adoptMeshMm(ShapeType type, const Mesh &meshMm);
    void adoptUnitMesh(ShapeType type, std::shared_ptr<const Mesh> unitMesh);

    ShapeType m_type;
    ShapeParams m_params;
    std::shared_ptr<const Mesh> m_customMesh; ///< polyhedron faces at unit size
    mutable std::shared_ptr<const Mesh> m_mesh;
    mutable Vec3 m_meshSize; ///< the size m_mesh was built for
};

/// References of a shape and of its faces to colour `index`.
inline int shapeColourUses(const Shape &shape, int index)
{
    int uses = shape.colour == index;
    for (const FaceMaterial &f : shape.faces)
        uses += f.colour == index;
    return uses;
}

} // namespace qv

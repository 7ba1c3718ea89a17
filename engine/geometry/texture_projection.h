#pragma once
// Texture coordinates made by projecting a picture onto a mesh: parallel,
// cylinder, sphere and box projection along X, Y or Z over the box of the
// object being dressed (a whole part, a shape or one face), with repeat
// counts or tile sizes, rotation and mirroring taken from a TextureInfo.
// The conventions are written down in engine/README.md ("Texture mapping").

#include "mesh.h"
#include "vec.h"
#include "scene/texture_info.h"

#include <vector>

namespace qv {

/// One projection set up for a record and a box (mm); maps points.
class TextureProjector {
public:
    TextureProjector(const TextureInfo &info, const Aabb &box);

    /// The texture coordinates of a point with its surface normal (the
    /// normal matters to the box projection only).
    Vec2 operator()(const Vec3 &position, const Vec3 &normal) const;

    /// The box projection of a building shape (BoxRule): a wall's sides
    /// across u = x + y and up z, a roof's slopes along their eaves and up
    /// their slope; the other faces as the plain box projection. Positions
    /// and the box are in the group's space.
    Vec2 wall(const Vec3 &position, const Vec3 &normal) const;
    Vec2 roof(const Vec3 &position, const Vec3 &normal) const;

private:
    /// Rotation, mirroring and scaling of surface coordinates (a, b) that
    /// run over extents (spanA, spanB).
    Vec2 finish(float a, float b, float spanA, float spanB) const;
    Vec2 planar(const Vec3 &p, int axis) const;

    TextureInfo m_info;
    Vec3 m_min, m_extent, m_centre, m_half;
    float m_cos = 1, m_sin = 0;
    bool m_sizes = false;
};

/// The axis a projection runs along for a record's direction (0 Z, 1 Y,
/// 2 X): 2, 1 or 0; a direction out of range counts as Z.
int projectionAxis(int direction);

/// How the box projection (method 3) dresses a shape: plainly, or by the
/// wall or the roof rule (TextureProjector::wall, roof). Other methods
/// ignore it.
enum class BoxRule { Plain, Wall, Roof };

/// Texture coordinates of every vertex of `mesh` projected over `box`.
std::vector<Vec2> projectTexture(const TextureInfo &info, const Aabb &box, const Mesh &mesh,
                                 BoxRule rule = BoxRule::Plain);

/// Bounds of the vertices of face `face`; empty when it has no triangle.
Aabb faceBounds(const Mesh &mesh, int face);

/// Overwrites in `uvs` (one per vertex of `mesh`) the coordinates of the
/// vertices of face `face`, projected over that face's own bounds. Other
/// vertices keep theirs. False (nothing changed) when the face has no
/// triangle or `uvs` does not match the mesh.
bool projectTextureOnFace(const TextureInfo &info, const Mesh &mesh, int face, std::vector<Vec2> &uvs);

} // namespace qv

#pragma once
// Pieces the shape mesh builders share: angle spans around an axis and a
// helper that appends vertices and consistently wound triangles.

#include "mesh.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace qv {

inline float finiteOr(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}

/// Whether a stored on/off value is one of the two it may be.
inline bool switchWithin(std::int32_t on)
{
    return on == 0 || on == 1;
}

/// Cosine and sine of degrees, exact at multiples of 90 so that full shapes
/// reach the unit box exactly.
inline std::pair<float, float> cosSinDeg(double deg)
{
    double r = std::fmod(deg, 360.0);
    if (r < 0)
        r += 360.0;
    if (r == 0) return {1.0f, 0.0f};
    if (r == 90) return {0.0f, 1.0f};
    if (r == 180) return {-1.0f, 0.0f};
    if (r == 270) return {0.0f, -1.0f};
    const double a = r * (3.14159265358979323846 / 180.0);
    return {float(std::cos(a)), float(std::sin(a))};
}

/// Start angle reduced to [0, 360) and the counter-clockwise span from it to
/// the end in (0, 360]; equal angles are a full turn.
struct AngleSpan {
    double start = 0;
    double span = 360;
    bool full() const { return span >= 360; }
};

inline AngleSpan angleSpan(float start, float end, float defaultStart, float defaultEnd)
{
    const double s = finiteOr(start, defaultStart);
    const double e = finiteOr(end, defaultEnd);
    AngleSpan a;
    a.start = std::fmod(s, 360.0);
    if (a.start < 0)
        a.start += 360.0;
    a.span = std::fmod(e - s, 360.0);
    if (a.span <= 0)
        a.span += 360.0;
    return a;
}

/// Twice the area of triangle a, b, c of `mesh`, along its geometric normal.
inline Vec3 areaVector(const Mesh &mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    const Vec3 &pa = mesh.positions[a];
    return cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
}

/// Whether a triangle of that area vector has an area at all (its corners
/// are neither repeated nor in a line).
inline bool hasArea(const Vec3 &area) { return dot(area, area) > 1e-18f; }

/// Triangle a, b, c of `mesh` (of area vector `area`) with b and c swapped
/// where that turns its geometric normal towards its vertices' normals.
inline std::array<std::uint32_t, 3> wound(const Mesh &mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                          const Vec3 &area)
{
    const Vec3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (dot(area, n) < 0)
        return {a, c, b};
    return {a, b, c};
}

/// Appends vertices and triangles to a mesh. Each triangle is wound so that
/// its geometric normal agrees with the normals of its vertices.
struct MeshBuilder {
    Mesh &mesh;

    std::uint32_t vertex(const Vec3 &p, const Vec3 &n, const Vec2 &uv)
    {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uv);
        return std::uint32_t(mesh.positions.size() - 1);
    }

    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, int face)
    {
        add(wound(mesh, a, b, c, areaVector(mesh, a, b, c)), face);
    }

    /// As triangle(), but a triangle without area is left out.
    void triangleIfArea(std::uint32_t a, std::uint32_t b, std::uint32_t c, int face)
    {
        const Vec3 area = areaVector(mesh, a, b, c);
        if (hasArea(area))
            add(wound(mesh, a, b, c, area), face);
    }

    /// Convex planar polygon, fanned from its first corner, with one flat
    /// normal and texture coordinates from the given per-corner values.
    template <class PointAt, class UvAt>
    void flatFan(int corners, const Vec3 &normal, int face, PointAt point, UvAt uv)
    {
        const auto first = std::uint32_t(mesh.positions.size());
        for (int k = 0; k < corners; ++k)
            vertex(point(k), normal, uv(k));
        for (int k = 1; k + 1 < corners; ++k)
            triangle(first, first + std::uint32_t(k), first + std::uint32_t(k + 1), face);
    }

private:
    void add(const std::array<std::uint32_t, 3> &t, int face)
    {
        mesh.indices.insert(mesh.indices.end(), t.begin(), t.end());
        mesh.triangleFace.push_back(std::uint32_t(face));
    }
};

} // namespace qv

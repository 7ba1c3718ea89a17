#include "texture_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

constexpr float kTiny = 1e-6f;
constexpr double kPiD = std::numbers::pi;

/// The surface axes (across, down) of a parallel projection along `axis`:
/// along Z the picture lies in X and Y, along Y in X and Z, along X in Y and Z.
void planarAxes(int axis, int &across, int &down)
{
    across = axis == 0 ? 1 : 0;
    down = axis == 2 ? 1 : 2;
}

/// The plane a cylinder or sphere turns in around `axis`, in the order that
/// makes the angle grow counter-clockwise seen from the axis' positive end.
void aroundAxes(int axis, int &first, int &second)
{
    first = (axis + 1) % 3;
    second = (axis + 2) % 3;
}

/// The fraction of a turn of the angle of (a, b), in [0, 1).
float turnFraction(float a, float b)
{
    double f = std::atan2(double(b), double(a)) / (2 * kPiD);
    if (f < 0)
        f += 1;
    return f >= 1 ? 0.0f : float(f);
}

/// A cosine or sine that is within float noise of 0, 1 or -1 made exact, so
/// that quarter turns map without drift.
float snapped(double v)
{
    for (double exact : {0.0, 1.0, -1.0})
        if (std::abs(v - exact) < 1e-7)
            return float(exact);
    return float(v);
}

int dominantAxis(const Vec3 &n)
{
    const float x = std::abs(n.x), y = std::abs(n.y), z = std::abs(n.z);
    if (z >= y && z >= x)
        return 2;
    return y >= x ? 1 : 0;
}

} // namespace

int projectionAxis(int direction)
{
    switch (direction) {
    case 1: return 1;
    case 2: return 0;
    default: return 2;
    }
}

TextureProjector::TextureProjector(const TextureInfo &info, const Aabb &box) : m_info(info)
{
    if (!(m_info.width > 0) || !std::isfinite(m_info.width))
        m_info.width = 1;
    if (!(m_info.height > 0) || !std::isfinite(m_info.height))
        m_info.height = 1;
    const Aabb b = box.empty() ? Aabb{{0, 0, 0}, {0, 0, 0}} : box;
    m_min = b.min;
    m_extent = b.extent();
    m_centre = b.center();
    m_half = m_extent * 0.5f;
    m_sizes = info.sizesGiven();
    const double a = std::isfinite(info.rotation) ? double(info.rotation) * kPiD / 180.0 : 0.0;
    m_cos = snapped(std::cos(a));
    m_sin = snapped(std::sin(a));
}

Vec2 TextureProjector::finish(float a, float b, float spanA, float spanB) const
{
    if (!m_sizes) {
        // Repeat counts spread over the whole span: work in fractions of it.
        a = spanA > kTiny ? a / spanA : 0;
        b = spanB > kTiny ? b / spanB : 0;
        spanA = spanB = 1;
    }
    // Turn the picture by the rotation about the middle of the surface, then
    // measure from the lower corner of the turned span.
    const float x = a - spanA * 0.5f, y = b - spanB * 0.5f;
    const float c = m_cos, s = m_sin;
    const float turnedA = std::abs(c) * spanA + std::abs(s) * spanB;
    const float turnedB = std::abs(s) * spanA + std::abs(c) * spanB;
    float u = c * x + s * y + turnedA * 0.5f;
    float v = -s * x + c * y + turnedB * 0.5f;
    if (m_info.reverse & 1)
        u = turnedA - u;
    if (m_info.reverse & 2)
        v = turnedB - v;
    if (m_sizes)
        return {u / m_info.width, v / m_info.height};
    return {u * m_info.width, v * m_info.height};
}

Vec2 TextureProjector::planar(const Vec3 &p, int axis) const
{
    int across, down;
    planarAxes(axis, across, down);
    return finish(p[across] - m_min[across], p[down] - m_min[down], m_extent[across], m_extent[down]);
}

Vec2 TextureProjector::operator()(const Vec3 &p, const Vec3 &n) const
{
    const int axis = projectionAxis(m_info.direction);
    switch (m_info.method()) {
    case 0: return planar(p, axis);
    case 3: return planar(p, dominantAxis(n));
    case 1: {
        int first, second;
        aroundAxes(axis, first, second);
        const float da = m_half[first] > kTiny ? (p[first] - m_centre[first]) / m_half[first] : 0;
        const float db = m_half[second] > kTiny ? (p[second] - m_centre[second]) / m_half[second] : 0;
        const float around = float(kPiD) * (m_extent[first] + m_extent[second]) * 0.5f;
        return finish(turnFraction(da, db) * around, p[axis] - m_min[axis], around, m_extent[axis]);
    }
    default: {
        int first, second;
        aroundAxes(axis, first, second);
        Vec3 d;
        for (int i = 0; i < 3; ++i)
            d[i] = m_half[i] > kTiny ? (p[i] - m_centre[i]) / m_half[i] : 0;
        const float r = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float latitude =
            r > kTiny ? 0.5f + float(std::asin(std::clamp(double(d[axis] / r), -1.0, 1.0)) / kPiD) : 0.5f;
        const float diameter = (m_extent.x + m_extent.y + m_extent.z) / 3;
        const float around = float(kPiD) * diameter;
        const float meridian = around * 0.5f;
        return finish(turnFraction(d[first], d[second]) * around, latitude * meridian, around, meridian);
    }
    }
}

Vec2 TextureProjector::wall(const Vec3 &p, const Vec3 &n) const
{
    const int axis = dominantAxis(n);
    if (axis == 2)
        return planar(p, 2); // top and bottom
    // Along the wall u = x + y: one continuous measure round a corner, a true
    // length on walls along X and along Y alike.
    const float a = (p.x - m_min.x) + (p.y - m_min.y);
    return finish(a, p.z - m_min.z, m_extent.x + m_extent.y, m_extent.z);
}

Vec2 TextureProjector::roof(const Vec3 &p, const Vec3 &n) const
{
    // The eaves direction h = up x n and up the slope s = n x h; a face
    // lying flat (or a normal of no length) has no slope.
    const Vec3 unit = normalized(n);
    const Vec3 across = cross(Vec3{0, 0, 1}, unit);
    if (length(across) < 1e-3f)
        return planar(p, dominantAxis(n));
    const Vec3 h = normalized(across);
    const Vec3 s = cross(unit, h);
    const auto span = [this](const Vec3 &axis) {
        return std::abs(axis.x) * m_extent.x + std::abs(axis.y) * m_extent.y + std::abs(axis.z) * m_extent.z;
    };
    const Vec3 d = p - m_min;
    return finish(dot(d, h), dot(d, s), span(h), span(s));
}

std::vector<Vec2> projectTexture(const TextureInfo &info, const Aabb &box, const Mesh &mesh, BoxRule rule)
{
    const TextureProjector project(info, box);
    if (info.method() != 3)
        rule = BoxRule::Plain;
    std::vector<Vec2> uvs(mesh.positions.size());
    const bool withNormals = mesh.normals.size() == mesh.positions.size();
    for (std::size_t i = 0; i < uvs.size(); ++i) {
        const Vec3 &p = mesh.positions[i];
        const Vec3 n = withNormals ? mesh.normals[i] : Vec3{0, 0, 1};
        switch (rule) {
        case BoxRule::Wall: uvs[i] = project.wall(p, n); break;
        case BoxRule::Roof: uvs[i] = project.roof(p, n); break;
        default: uvs[i] = project(p, n); break;
        }
    }
    return uvs;
}

Aabb faceBounds(const Mesh &mesh, int face)
{
    Aabb box;
    const std::size_t triangles = std::min(mesh.triangleCount(), mesh.triangleFace.size());
    for (std::size_t t = 0; t < triangles; ++t)
        if (int(mesh.triangleFace[t]) == face)
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = mesh.indices[3 * t + std::size_t(k)];
                if (v < mesh.positions.size())
                    box.add(mesh.positions[v]);
            }
    return box;
}

bool projectTextureOnFace(const TextureInfo &info, const Mesh &mesh, int face, std::vector<Vec2> &uvs)
{
    if (uvs.size() != mesh.positions.size())
        return false;
    const Aabb box = faceBounds(mesh, face);
    if (box.empty())
        return false;
    const TextureProjector project(info, box);
    const bool withNormals = mesh.normals.size() == mesh.positions.size();
    const std::size_t triangles = std::min(mesh.triangleCount(), mesh.triangleFace.size());
    for (std::size_t t = 0; t < triangles; ++t)
        if (int(mesh.triangleFace[t]) == face)
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = mesh.indices[3 * t + std::size_t(k)];
                if (v < uvs.size())
                    uvs[v] = project(mesh.positions[v], withNormals ? mesh.normals[v] : Vec3{0, 0, 1});
            }
    return true;
}

} // namespace qv

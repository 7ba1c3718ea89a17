#include "shape_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

namespace {

int clampDivisions(std::int32_t n, int lowest)
{
    return std::clamp(int(n), lowest, kMaxShapeDivisions);
}

float finiteOr(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}

float ratioOr(float v, float fallback)
{
    return std::clamp(finiteOr(v, fallback), 0.0f, 1.0f);
}

bool countWithin(std::int32_t n, int lowest) { return n >= lowest && n <= kMaxShapeDivisions; }

bool angleWithin(float degrees) { return std::isfinite(degrees) && std::abs(degrees) <= kMaxShapeAngle; }

bool ratioWithin(float ratio) { return std::isfinite(ratio) && ratio >= 0 && ratio <= 1; }

bool switchWithin(std::int32_t on) { return on == 0 || on == 1; }

// Cosine and sine of degrees, exact at multiples of 90 so that full shapes
// reach the unit box exactly.
std::pair<float, float> cosSinDeg(double deg)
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

// Start angle reduced to [0, 360) and the counter-clockwise span from it to
// the end in (0, 360]; equal angles are a full turn.
struct AngleSpan {
    double start = 0;
    double span = 360;
    bool full() const { return span >= 360; }
};

AngleSpan angleSpan(float start, float end, float defaultStart, float defaultEnd)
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

// Appends vertices and triangles to a mesh. Each triangle is wound so that
// its geometric normal agrees with the normals of its vertices.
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
        const Vec3 &pa = mesh.positions[a];
        const Vec3 g = cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
        const Vec3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        if (dot(g, n) < 0)
            std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
        mesh.triangleFace.push_back(std::uint32_t(face));
    }

    // Convex planar polygon, fanned from its first corner, with one flat normal
    // and texture coordinates from the given per-corner values.
    template <class PointAt, class UvAt>
    void flatFan(int corners, const Vec3 &normal, int face, PointAt point, UvAt uv)
    {
        const auto first = std::uint32_t(mesh.positions.size());
        for (int k = 0; k < corners; ++k)
            vertex(point(k), normal, uv(k));
        for (int k = 1; k + 1 < corners; ++k)
            triangle(first, first + std::uint32_t(k), first + std::uint32_t(k + 1), face);
    }
};

Vec2 planarUv(const Vec3 &p)
{
    return {std::clamp(p.x + 0.5f, 0.0f, 1.0f), std::clamp(p.y + 0.5f, 0.0f, 1.0f)};
}

// Disc sector at height z with the given radius over an angle span, fanned
// from the axis; used for cut faces and caps of round shapes.
void discSector(MeshBuilder &b, float z, float radius, const AngleSpan &span, int divisions,
                const Vec3 &normal, int face)
{
    const Vec3 centre{0, 0, z};
    const std::uint32_t c = b.vertex(centre, normal, planarUv(centre));
    const auto first = std::uint32_t(b.mesh.positions.size());
    for (int j = 0; j <= divisions; ++j) {
        const auto [cs, sn] = cosSinDeg(span.start + span.span * j / divisions);
        const Vec3 p{radius * cs, radius * sn, z};
        b.vertex(p, normal, planarUv(p));
    }
    for (int j = 0; j < divisions; ++j)
        b.triangle(c, first + std::uint32_t(j), first + std::uint32_t(j + 1), face);
}

} // namespace

Mesh buildCuboidMesh()
{
    Mesh m;
    m.faceCount = 6;
    MeshBuilder b{m};
    // Corners of each face as seen from outside: bottom-left, bottom-right,
    // top-right, top-left.
    struct Face {
        Vec3 normal;
        Vec3 corners[4];
    };
    const float h = 0.5f;
    const Face faces[6] = {
        {{0, -1, 0}, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}},
        {{1, 0, 0}, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}},
        {{0, 1, 0}, {{h, h, -h}, {-h, h, -h}, {-h, h, h}, {h, h, h}}},
        {{-1, 0, 0}, {{-h, h, -h}, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}}},
        {{0, 0, 1}, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}},
        {{0, 0, -1}, {{-h, h, -h}, {h, h, -h}, {h, -h, -h}, {-h, -h, -h}}},
    };
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int f = 0; f < 6; ++f)
        b.flatFan(4, faces[f].normal, f, [&](int k) { return faces[f].corners[k]; },
                  [&](int k) { return uv[k]; });
    return m;
}

Mesh buildSphereMesh(const SphereParams &params)
{
    const SphereParams d;
    const int nv = clampDivisions(params.verticalDivisions, kLeastSphereDivisions);
    const int nh = clampDivisions(params.horizontalDivisions, kLeastSphereDivisions);
    float top = std::clamp(finiteOr(params.verticalStart, d.verticalStart), -90.0f, 90.0f);
    float bottom = std::clamp(finiteOr(params.verticalEnd, d.verticalEnd), -90.0f, 90.0f);
    if (top < bottom)
        std::swap(top, bottom);
    const AngleSpan span = angleSpan(params.horizontalStart, params.horizontalEnd,
                                     d.horizontalStart, d.horizontalEnd);
    const bool sections = params.sectionFaces != 0;

    Mesh m;
    m.faceCount = sections ? 5 : 1;
    if (top == bottom)
        return m;
    MeshBuilder b{m};

    // Rows run from the upper latitude down, columns counter-clockwise.
    const int columns = nh + 1;
    std::vector<std::pair<float, float>> lon(static_cast<std::size_t>(columns));
    for (int j = 0; j <= nh; ++j)
        lon[std::size_t(j)] = cosSinDeg(span.start + span.span * j / nh);
    auto latitude = [&](int i) { return top + (bottom - top) * float(i) / float(nv); };
    for (int i = 0; i <= nv; ++i) {
        const auto [cl, sl] = cosSinDeg(latitude(i));
        for (int j = 0; j <= nh; ++j) {
            const auto [co, so] = lon[std::size_t(j)];
            const Vec3 n{cl * co, cl * so, sl};
            b.vertex(n * 0.5f, n, {float(j) / float(nh), 1.0f - float(i) / float(nv)});
        }
    }
    auto at = [&](int i, int j) { return std::uint32_t(i * columns + j); };
    for (int i = 0; i < nv; ++i) {
        const bool northPole = i == 0 && top == 90;
        const bool southPole = i + 1 == nv && bottom == -90;
        for (int j = 0; j < nh; ++j) {
            if (!northPole)
                b.triangle(at(i, j), at(i + 1, j), at(i, j + 1), 0);
            if (!southPole)
                b.triangle(at(i, j + 1), at(i + 1, j), at(i + 1, j + 1), 0);
        }
    }
    if (!sections)
        return m;

    if (top < 90) {
        const auto [c, s] = cosSinDeg(top);
        discSector(b, 0.5f * s, 0.5f * c, span, nh, {0, 0, 1}, 1);
    }
    if (bottom > -90) {
        const auto [c, s] = cosSinDeg(bottom);
        discSector(b, 0.5f * s, 0.5f * c, span, nh, {0, 0, -1}, 2);
    }
    if (!span.full()) {
        // Half-disc slices in the two meridian planes: the arc from the upper
        // to the lower latitude closed along the axis.
        const float zTop = 0.5f * cosSinDeg(top).second;
        const float zBottom = 0.5f * cosSinDeg(bottom).second;
        for (int side = 0; side < 2; ++side) {
            const auto [co, so] = lon[std::size_t(side == 0 ? 0 : nh)];
            const Vec3 normal = side == 0 ? Vec3{so, -co, 0} : Vec3{-so, co, 0};
            const int face = 3 + side;
            auto uvOf = [](const Vec3 &p) {
                return Vec2{std::clamp(2.0f * std::sqrt(p.x * p.x + p.y * p.y), 0.0f, 1.0f),
                            std::clamp(p.z + 0.5f, 0.0f, 1.0f)};
            };
            const Vec3 centre{0, 0, 0.5f * (zTop + zBottom)};
            const std::uint32_t c = b.vertex(centre, normal, uvOf(centre));
            const auto first = std::uint32_t(m.positions.size());
            b.vertex({0, 0, zTop}, normal, uvOf({0, 0, zTop}));
            for (int i = 0; i <= nv; ++i) {
                const auto [cl, sl] = cosSinDeg(latitude(i));
                const Vec3 p{0.5f * cl * co, 0.5f * cl * so, 0.5f * sl};
                b.vertex(p, normal, uvOf(p));
            }
            b.vertex({0, 0, zBottom}, normal, uvOf({0, 0, zBottom}));
            // Boundary: axis top, arc, axis bottom; the closing edge along the
            // axis passes through the centre and makes no triangle. Chords of
            // zero length at a pole are skipped.
            const auto last = first + std::uint32_t(nv + 2);
            for (std::uint32_t k = first; k < last; ++k) {
                if (m.positions[k] == m.positions[k + 1])
                    continue;
                b.triangle(c, k, k + 1, face);
            }
        }
    }
    return m;
}

Mesh buildCylinderMesh(const CylinderParams &params)
{
    const CylinderParams d;
    const float ratio = ratioOr(params.topRadiusRatio, d.topRadiusRatio);
    const int n = clampDivisions(params.divisions, kLeastCylinderDivisions);
    const AngleSpan span = angleSpan(params.startAngle, params.endAngle, d.startAngle, d.endAngle);
    const bool sections = params.sectionFaces != 0;
    const float r0 = 0.5f, r1 = 0.5f * ratio;
    const bool cone = r1 == 0;

    Mesh m;
    m.faceCount = sections ? 5 : 3;
    MeshBuilder b{m};

    // Side: a bottom and a top vertex per column. A cone's apex gets one vertex
    // per segment, with the normal of the segment's middle.
    const float slope = r0 - r1; // over a height of 1
    auto sideNormal = [&](double deg) {
        const auto [c, s] = cosSinDeg(deg);
        return normalized(Vec3{c, s, slope});
    };
    const auto first = std::uint32_t(m.positions.size());
    for (int j = 0; j <= n; ++j) {
        const double deg = span.start + span.span * j / n;
        const auto [c, s] = cosSinDeg(deg);
        const Vec3 normal = sideNormal(deg);
        const float u = float(j) / float(n);
        b.vertex({r0 * c, r0 * s, -0.5f}, normal, {u, 0});
        if (cone)
            b.vertex({0, 0, 0.5f}, sideNormal(span.start + span.span * (j + 0.5) / n),
                     {std::min(u + 0.5f / float(n), 1.0f), 1});
        else
            b.vertex({r1 * c, r1 * s, 0.5f}, normal, {u, 1});
    }
    for (int j = 0; j < n; ++j) {
        const std::uint32_t b0 = first + std::uint32_t(2 * j), t0 = b0 + 1;
        const std::uint32_t b1 = b0 + 2, t1 = b0 + 3;
        b.triangle(b0, b1, t0, 0);
        if (!cone)
            b.triangle(t0, b1, t1, 0);
    }

    if (!cone)
        discSector(b, 0.5f, r1, span, n, {0, 0, 1}, 1);
    discSector(b, -0.5f, r0, span, n, {0, 0, -1}, 2);

    if (sections && !span.full()) {
        for (int side = 0; side < 2; ++side) {
            const auto [c, s] = cosSinDeg(side == 0 ? span.start : span.start + span.span);
            const Vec3 normal = side == 0 ? Vec3{s, -c, 0} : Vec3{-s, c, 0};
            const Vec3 corners[4] = {
                {0, 0, -0.5f}, {r0 * c, r0 * s, -0.5f}, {r1 * c, r1 * s, 0.5f}, {0, 0, 0.5f}};
            const Vec2 uvs[4] = {{0, 0}, {1, 0}, {ratio, 1}, {0, 1}};
            b.flatFan(cone ? 3 : 4, normal, 3 + side,
                      [&](int k) { return corners[cone && k == 2 ? 3 : k]; },
                      [&](int k) { return uvs[cone && k == 2 ? 3 : k]; });
        }
    }
    return m;
}

Mesh buildPoleMesh(const PoleParams &params)
{
    const PoleParams d;
    const float ratio = ratioOr(params.topRatio, d.topRatio);
    const int n = clampDivisions(params.cornerCount, kLeastPoleCorners);
    const bool pyramid = ratio == 0;

    // Regular polygon counter-clockwise from the left end of its front edge,
    // then stretched to fill the unit square.
    std::vector<Vec3> base(static_cast<std::size_t>(n));
    Aabb box;
    for (int k = 0; k < n; ++k) {
        const auto [c, s] = cosSinDeg(-90.0 - 180.0 / n + 360.0 * k / n);
        base[std::size_t(k)] = {c, s, 0};
        box.add(base[std::size_t(k)]);
    }
    const Vec3 mid = box.center(), ext = box.extent();
    auto fit = [&](const Vec3 &p) { return Vec3{(p.x - mid.x) / ext.x, (p.y - mid.y) / ext.y, 0}; };
    const Vec3 centre = fit({0, 0, 0});
    std::vector<Vec3> top(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        Vec3 &p = base[std::size_t(k)];
        p = fit(p);
        top[std::size_t(k)] = centre + (p - centre) * ratio;
        p.z = -0.5f;
        top[std::size_t(k)].z = 0.5f;
    }

    Mesh m;
    m.faceCount = n + 2;
    MeshBuilder b{m};
    for (int k = 0; k < n; ++k) {
        const std::size_t k1 = std::size_t((k + 1) % n);
        const Vec3 &b0 = base[std::size_t(k)], &b1 = base[k1];
        const Vec3 &t0 = top[std::size_t(k)], &t1 = top[k1];
        const Vec3 normal = normalized(cross(b1 - b0, t0 - b0));
        const Vec3 corners[4] = {b0, b1, t1, t0};
        const float inset = 0.5f * (1 - ratio);
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1 - inset, 1}, {inset, 1}};
        b.flatFan(pyramid ? 3 : 4, normal, k, [&](int i) { return corners[i]; },
                  [&](int i) { return uvs[i]; });
    }
    if (!pyramid)
        b.flatFan(n, {0, 0, 1}, n, [&](int k) { return top[std::size_t(k)]; },
                  [&](int k) { return planarUv(top[std::size_t(k)]); });
    b.flatFan(n, {0, 0, -1}, n + 1, [&](int k) { return base[std::size_t(k)]; },
              [&](int k) { return planarUv(base[std::size_t(k)]); });
    return m;
}

bool acceptsParams(const SphereParams &p)
{
    return countWithin(p.verticalDivisions, kLeastSphereDivisions)
           && countWithin(p.horizontalDivisions, kLeastSphereDivisions) && angleWithin(p.verticalStart)
           && angleWithin(p.verticalEnd) && angleWithin(p.horizontalStart) && angleWithin(p.horizontalEnd)
           && switchWithin(p.sectionFaces);
}

bool acceptsParams(const CylinderParams &p)
{
    return ratioWithin(p.topRadiusRatio) && countWithin(p.divisions, kLeastCylinderDivisions)
           && angleWithin(p.startAngle) && angleWithin(p.endAngle) && switchWithin(p.sectionFaces);
}

bool acceptsParams(const PoleParams &p)
{
    return ratioWithin(p.topRatio) && countWithin(p.cornerCount, kLeastPoleCorners) && switchWithin(p.sectionFaces);
}

bool acceptsParams(const RingParams &p)
{
    return ratioWithin(p.innerRatio) && countWithin(p.sectionDivisions, kLeastRingDivisions)
           && countWithin(p.rotationDivisions, kLeastRingDivisions) && angleWithin(p.sectionStart)
           && angleWithin(p.sectionEnd) && angleWithin(p.rotationStart) && angleWithin(p.rotationEnd)
           && switchWithin(p.sectionFaces);
}

bool acceptsParams(const WallParams &p)
{
    const bool kindKnown = p.openingType >= kNoOpening && p.openingType <= kWindowOpening;
    const bool wholeWall = p.openingType != kNoOpening && p.widthFraction >= 1 - 1e-6f
                           && p.heightFraction >= 1 - 1e-6f;
    return kindKnown && ratioWithin(p.widthFraction) && ratioWithin(p.heightFraction)
           && ratioWithin(p.leftFraction) && ratioWithin(p.sillFraction) && switchWithin(p.sectionFaces)
           && switchWithin(p.innerOffset) && !wholeWall;
}

bool acceptsParams(const RoofParams &p)
{
    return (p.roofType == kHipRoof || p.roofType == kGableRoof) && ratioWithin(p.xFraction)
           && ratioWithin(p.yFraction) && ratioWithin(p.thickness) && switchWithin(p.direction);
}

bool acceptsParams(const PolyhedronParams &p)
{
    return switchWithin(p.smoothing) && switchWithin(p.backFacesHidden);
}

std::size_t shapeTriangleBound(ShapeType type, const ShapeParamsVariant &params)
{
    auto record = [&]<class T>(T fallback) {
        const T *p = std::get_if<T>(&params);
        return p ? *p : fallback;
    };
    switch (type) {
    case ShapeType::Cuboid: return 12;
    case ShapeType::Sphere: {
        // Surface quads, two cut discs, two cut meridian halves.
        const SphereParams p = record(SphereParams{});
        const std::size_t nv = std::size_t(clampDivisions(p.verticalDivisions, kLeastSphereDivisions));
        const std::size_t nh = std::size_t(clampDivisions(p.horizontalDivisions, kLeastSphereDivisions));
        return 2 * nv * nh + 2 * nh + 4 * nv + 8;
    }
    case ShapeType::Cylinder: {
        // Side quads, two caps, two cut quads.
        const std::size_t n = std::size_t(clampDivisions(record(CylinderParams{}).divisions, kLeastCylinderDivisions));
        return 4 * n + 8;
    }
    case ShapeType::Pole: {
        // Side quads, top and bottom fans.
        const std::size_t n = std::size_t(clampDivisions(record(PoleParams{}).cornerCount, kLeastPoleCorners));
        return 4 * n;
    }
    default: return 0;
    }
}

Mesh buildShapeMesh(ShapeType type, const ShapeParamsVariant &params)
{
    auto record = [&]<class T>(T fallback) {
        const T *p = std::get_if<T>(&params);
        return p ? *p : fallback;
    };
    switch (type) {
    case ShapeType::Cuboid: return buildCuboidMesh();
    case ShapeType::Sphere: return buildSphereMesh(record(SphereParams{}));
    case ShapeType::Cylinder: return buildCylinderMesh(record(CylinderParams{}));
    case ShapeType::Pole: return buildPoleMesh(record(PoleParams{}));
    default: return {};
    }
}

} // namespace qv

/*
 * Builds triangle meshes for the parametric shapes and picks the builder for a shape type. A
 * builder brings its record into range, then feeds vertices and triangles through a MeshBuilder
 * into the mesh it returns. Round shapes lay out a grid of rows and columns and close their cuts
 * with fans, while walls and roofs go polygon by polygon through flatPolygon. The acceptsParams
 * overloads reject values that the builders would quietly repair, and shapeTriangleBound works
 * from the same clamped counts, so limits and counts have to change in step. smoothedMesh runs
 * afterwards on a finished mesh.
 */
#include "shape_mesh.h"

#include "mesh_building.h"
#include "profile_mesh.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace qv {

namespace {

int clampDivisions(std::int32_t n, int lowest)
{
    return std::clamp(int(n), lowest, kMaxShapeDivisions);
}

// The order matters: std::clamp returns a NaN unchanged, because both of its comparisons fail, so
// finiteOr has to see the value first.
float ratioOr(float v, float fallback)
{
    return std::clamp(finiteOr(v, fallback), 0.0f, 1.0f);
}

bool countWithin(std::int32_t n, int lowest) { return n >= lowest && n <= kMaxShapeDivisions; }

bool angleWithin(float degrees) { return std::isfinite(degrees) && std::abs(degrees) <= kMaxShapeAngle; }

bool ratioWithin(float ratio) { return std::isfinite(ratio) && ratio >= 0 && ratio <= 1; }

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
    // Read after the centre is in, so it is the index of the first rim vertex. The rim has
    // divisions + 1 vertices, and on a full turn the last lies on the first, which lets the
    // triangle loop run without wrapping round.
    const auto first = std::uint32_t(b.mesh.positions.size());
    for (int j = 0; j <= divisions; ++j) {
        const auto [cs, sn] = cosSinDeg(span.start + span.span * j / divisions);
        const Vec3 p{radius * cs, radius * sn, z};
        b.vertex(p, normal, planarUv(p));
    }
    for (int j = 0; j < divisions; ++j)
        b.triangle(c, first + std::uint32_t(j), first + std::uint32_t(j + 1), face);
}

// Texture coordinates of a flat face from the two unit-box axes it spans
// most: the axis its normal leans on least is left out.
Vec2 boxUv(const Vec3 &p, const Vec3 &normal)
{
    // The normal's largest component decides which axis is dropped. A slope with the normal (0.93,
    // 0, 0.37) is mapped by y and z; on a tie z is dropped before x, and x before y.
    const float ax = std::abs(normal.x), ay = std::abs(normal.y), az = std::abs(normal.z);
    auto unit = [](float v) { return std::clamp(v + 0.5f, 0.0f, 1.0f); };
    if (az >= ax && az >= ay)
        return {unit(p.x), unit(p.y)};
    if (ax >= ay)
        return {unit(p.y), unit(p.z)};
    return {unit(p.x), unit(p.z)};
}

// Convex planar polygon with a flat normal that points to the side of
// `outward`. Corners that repeat the one before are dropped; a polygon left
// with fewer than three corners or no area makes nothing.
void flatPolygon(MeshBuilder &b, std::vector<Vec3> corners, const Vec3 &outward, int face)
{
    // Callers pass four corners even where two fall together. std::unique compares neighbours in
    // the list, so the pair made by the last and the first corner is left to the loop below.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    while (corners.size() > 1 && corners.front() == corners.back())
        corners.pop_back();
    if (corners.size() < 3)
        return;
    // Newell's sum over the edges gives a vector along the normal, as long as twice the polygon's
    // area. It takes in all the corners, so three of them in a line do no harm. The square (0, 0),
    // (1, 0), (1, 1), (0, 1) adds up to z = 2.
    Vec3 n{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec3 &a = corners[i], &c = corners[(i + 1) % corners.size()];
        n.x += (a.y - c.y) * (a.z + c.z);
        n.y += (a.z - c.z) * (a.x + c.x);
        n.z += (a.x - c.x) * (a.y + c.y);
    }
    if (length(n) < 1e-12f)
        return;
    n = normalized(n);
    // The caller's direction picks the side and nothing more; that is why a wall's slanted ends
    // and a hip roof's slopes can pass plain axis directions.
    if (dot(n, outward) < 0)
        n = -n;
    b.flatFan(int(corners.size()), n, face, [&](int k) { return corners[std::size_t(k)]; },
              [&](int k) { return boxUv(corners[std::size_t(k)], n); });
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

// Faces 1 and 2 are the flat discs at the upper and lower latitude, 3 and 4 the slices at the
// start and end longitude. A cut that does not occur leaves its number without triangles.
Mesh buildSphereMesh(const SphereParams &params)
{
    const SphereParams d;
    const int nv = clampDivisions(params.verticalDivisions, kLeastSphereDivisions);
    const int nh = clampDivisions(params.horizontalDivisions, kLeastSphereDivisions);
    float top = std::clamp(finiteOr(params.verticalStart, d.verticalStart), -90.0f, 90.0f);
    float bottom = std::clamp(finiteOr(params.verticalEnd, d.verticalEnd), -90.0f, 90.0f);
    // The rows below count on top being the higher latitude, so a record given the other way round
    // describes the same zone.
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
    // Worked out once and shared by the surface and the slices, so that their edges meet in the
    // same points. On a full turn the last column repeats the first in position but has u = 1,
    // which keeps the texture from running backwards across the seam.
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
        // The columns of a pole's row fall on one point, so a triangle with two corners in that
        // row would have no area. The surface of a whole sphere with nv = 8 and nh = 12 thus has 2
        // * 8 * 12 - 2 * 12 = 168 triangles.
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
            // The slices face away from the solid, which lies counter-clockwise of the start and
            // clockwise of the end. With a start at 0 degrees the first normal is (0, -1, 0).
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
            // The axis top, nv + 1 arc points and the axis bottom make nv + 3 vertices, so there
            // are nv + 2 chords to visit.
            for (std::uint32_t k = first; k < last; ++k) {
                if (m.positions[k] == m.positions[k + 1])
                    continue;
                b.triangle(c, k, k + 1, face);
            }
        }
    }
    return m;
}

// The caps do not depend on sectionFaces, which controls just the two cuts, faces 3 and 4. A cone
// makes no top cap, yet its bottom stays face 2.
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
    // The radius lost per unit of height is also the upward lean of the normal. With a ratio of
    // 0.5 it is 0.25, and (1, 0, 0.25) is perpendicular to the side's line (-0.25, 0, 1).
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
        // The right normal at the tip differs from segment to segment. A single shared apex vertex
        // would have to average them, which on a full turn points straight up and spoils the
        // shading.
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
    // Where the polygon's own centre lands after the stretch, which need not be the origin. A
    // triangle spans y from -0.5 to 1, so its centre moves to (0 - 0.25) / 1.5 = -1/6, and the top
    // shrinks towards that point.
    const Vec3 centre = fit({0, 0, 0});
    std::vector<Vec3> top(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        Vec3 &p = base[std::size_t(k)];
        p = fit(p);
        // p has to be fitted first, since the centre is in fitted coordinates. Scaling about the
        // centre keeps the top edges parallel to those below, so the four corners of a side stay
        // in one plane.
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
        // Narrows the texture with the face: at a ratio of 0.5 the upper edge runs from u = 0.25
        // to 0.75. For a pyramid both upper corners get u = 0.5, and the first three entries are
        // the base edge and the apex.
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

Mesh buildRingMesh(const RingParams &params)
{
    const RingParams d;
    const float ratio = ratioOr(params.innerRatio, d.innerRatio);
    const int ns = clampDivisions(params.sectionDivisions, kLeastRingDivisions);
    const int nr = clampDivisions(params.rotationDivisions, kLeastRingDivisions);
    const AngleSpan section = angleSpan(params.sectionStart, params.sectionEnd, d.sectionStart, d.sectionEnd);
    const AngleSpan rotation = angleSpan(params.rotationStart, params.rotationEnd, d.rotationStart, d.rotationEnd);
    const bool sections = params.sectionFaces != 0;

    // The tube's section is an ellipse of half width r across and 0.5 up,
    // its outer side at radius 0.5 and its inner side at ratio * 0.5.
    const float r = 0.25f * (1 - ratio);
    struct SectionPoint {
        float radial, z;    ///< position in the plane through the axis
        float nRadial, nz;  ///< unit normal in that plane
    };
    std::vector<SectionPoint> outline(std::size_t(ns) + 1);
    for (int i = 0; i <= ns; ++i) {
        const auto [c, s] = cosSinDeg(section.start + section.span * i / ns);
        SectionPoint &p = outline[std::size_t(i)];
        p.radial = 0.5f - r * (1 - c);
        p.z = 0.5f * s;
        // The ellipse's normal is (c / r, s / 0.5), scaled by r / 2.
        const float nr0 = 0.5f * c, nz0 = r * s;
        // Scaling by r / 2 avoids a division by r, which is 0 at a ratio of 1. There nz0 is 0, and
        // where c is 0 as well the length vanishes, so the normal falls back to straight up or
        // down.
        const float len = std::sqrt(nr0 * nr0 + nz0 * nz0);
        p.nRadial = len > 0 ? nr0 / len : 0;
        p.nz = len > 0 ? nz0 / len : (s < 0 ? -1.0f : 1.0f);
    }
    std::vector<std::pair<float, float>> around(std::size_t(nr) + 1);
    for (int j = 0; j <= nr; ++j)
        around[std::size_t(j)] = cosSinDeg(rotation.start + rotation.span * j / nr);
    auto place = [&](float radial, float z, int j) {
        const auto [c, s] = around[std::size_t(j)];
        return Vec3{radial * c, radial * s, z};
    };

    Mesh m;
    m.faceCount = sections ? 4 : 1;
    MeshBuilder b{m};
    const auto first = std::uint32_t(m.positions.size());
    for (int i = 0; i <= ns; ++i) {
        const SectionPoint &p = outline[std::size_t(i)];
        for (int j = 0; j <= nr; ++j) {
            const auto [c, s] = around[std::size_t(j)];
            b.vertex(place(p.radial, p.z, j), {p.nRadial * c, p.nRadial * s, p.nz},
                     {float(j) / float(nr), float(i) / float(ns)});
        }
    }
    const auto at = [&](int i, int j) { return first + std::uint32_t(i * (nr + 1) + j); };
    for (int i = 0; i < ns; ++i)
        for (int j = 0; j < nr; ++j) {
            // The tube's innermost edge at ratio 0 lies on the axis: its
            // triangles there have no area and are left out.
            if (m.positions[at(i, j)] != m.positions[at(i, j + 1)])
                b.triangle(at(i, j), at(i, j + 1), at(i + 1, j), 0);
            // This triangle has its horizontal edge in row i + 1, the one before it in row i, so
            // they test different rows. A quad with one row on the axis therefore keeps one of its
            // two triangles.
            if (m.positions[at(i + 1, j)] != m.positions[at(i + 1, j + 1)])
                b.triangle(at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), 0);
        }
    if (!sections)
        return m;

    const SectionPoint &s0 = outline.front(), &s1 = outline.back();
    if (!section.full()) {
        // The chord from the section's end back to its start, swept around.
        float cr = s0.z - s1.z, cz = s1.radial - s0.radial; // normal of the chord s1 -> s0
        // The section runs counter-clockwise, so the chord's direction turned a quarter clockwise
        // points outward. An upper half section at a ratio of 0.5 ends at radius 0.25 and starts
        // at 0.5, both at z = 0, which yields (0, -1), straight down. A chord of no length leaves
        // face 1 empty.
        const float len = std::sqrt(cr * cr + cz * cz);
        if (len > 0) {
            cr /= len;
            cz /= len;
            const auto chordFirst = std::uint32_t(m.positions.size());
            for (int j = 0; j <= nr; ++j) {
                const auto [c, s] = around[std::size_t(j)];
                const Vec3 n{cr * c, cr * s, cz};
                b.vertex(place(s1.radial, s1.z, j), n, {float(j) / float(nr), 0});
                b.vertex(place(s0.radial, s0.z, j), n, {float(j) / float(nr), 1});
            }
            for (int j = 0; j < nr; ++j) {
                const std::uint32_t a0 = chordFirst + std::uint32_t(2 * j), a1 = a0 + 1;
                if (m.positions[a0] != m.positions[a0 + 2])
                    b.triangle(a0, a0 + 2, a1, 1);
                if (m.positions[a1] != m.positions[a1 + 2])
                    b.triangle(a0 + 2, a1 + 2, a1, 1);
            }
        }
    }
    if (!rotation.full()) {
        // The closed section outline at each end of the sweep, fanned from its
        // centre of corners (the outline is convex).
        float mr = 0, mz = 0;
        // A full section repeats its first point at the end. Leaving it out keeps the average
        // centred, and the modulo below closes the outline; for an open section the same wrap
        // draws the chord.
        const int corners = section.full() ? ns : ns + 1;
        for (int i = 0; i < corners; ++i) {
            mr += outline[std::size_t(i)].radial;
            mz += outline[std::size_t(i)].z;
        }
        mr /= float(corners);
        mz /= float(corners);
        for (int side = 0; side < 2; ++side) {
            const int j = side == 0 ? 0 : nr;
            const auto [c, s] = around[std::size_t(j)];
            const Vec3 normal = side == 0 ? Vec3{s, -c, 0} : Vec3{-s, c, 0};
            auto uvOf = [](float radial, float z) {
                return Vec2{std::clamp(2 * radial, 0.0f, 1.0f), std::clamp(z + 0.5f, 0.0f, 1.0f)};
            };
            const std::uint32_t centre = b.vertex(place(mr, mz, j), normal, uvOf(mr, mz));
            const auto ring0 = std::uint32_t(m.positions.size());
            for (int i = 0; i < corners; ++i) {
                const SectionPoint &p = outline[std::size_t(i)];
                b.vertex(place(p.radial, p.z, j), normal, uvOf(p.radial, p.z));
            }
            for (int i = 0; i < corners; ++i) {
                const std::uint32_t a = ring0 + std::uint32_t(i), c1 = ring0 + std::uint32_t((i + 1) % corners);
                if (m.positions[a] != m.positions[c1])
                    b.triangle(centre, a, c1, 2 + side);
            }
        }
    }
    return m;
}

// In unit space the wall is 1 long and 1 thick, so its real thickness measured along the length is
// size.y / size.x. A wall 4 long and 0.2 thick gives 0.05, a 45 degree mitre once scaled. At the
// limit of 0.5 the inner face has no width left. The negated tests also turn down NaN.
static float wallEndInset(const WallParams &params, const Vec3 &size)
{
    if (params.innerOffset != 1 || !(size.x > 0) || !(size.y > 0))
        return 0;
    return std::min(size.y / size.x, 0.5f);
}

// Cuts the wall into a grid along its length and height, skips the opening's cell, and gives the
// others a front, a back and those sides where no wall follows. The breaks run right through the
// grid, so neighbouring cells share whole edges.
Mesh buildWallMesh(const WallParams &params, const Vec3 &size)
{
    const float inset = wallEndInset(params, size);
    const bool ends = params.sectionFaces != 0;

    // Breaks along the length and the height: the wall's ends and the
    // opening's edges, the opening kept within the stretch where the wall
    // has its whole thickness.
    std::vector<float> xs{-0.5f, 0.5f}, zs{-0.5f, 0.5f};
    float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    bool opening = params.openingType == kDoorOpening || params.openingType == kWindowOpening;
    if (opening) {
        const float lo = -0.5f + inset, hi = 0.5f - inset;
        // The width is counted from the clamped left edge. With an inset of 0.05, a left fraction
        // of 0 and a width of 0.3 the opening runs from -0.45 to -0.15. A door starts at the floor
        // whatever its sill fraction.
        x0 = std::clamp(-0.5f + ratioOr(params.leftFraction, 0), lo, hi);
        x1 = std::clamp(x0 + ratioOr(params.widthFraction, 0), lo, hi);
        z0 = params.openingType == kDoorOpening ? -0.5f : -0.5f + ratioOr(params.sillFraction, 0);
        z1 = std::min(z0 + ratioOr(params.heightFraction, 0), 0.5f);
        // An opening of no size, or one as large as the whole wall, is dropped and a plain wall
        // drawn; the latter would leave no cell at all.
        opening = x1 > x0 && z1 > z0 && !(x1 - x0 >= 1 && z1 - z0 >= 1);
    }
    if (opening) {
        xs = {-0.5f, x0, x1, 0.5f};
        zs = {-0.5f, z0, z1, 0.5f};
    }
    const int nx = int(xs.size()) - 1, nz = int(zs.size()) - 1;
    const auto isHole = [&](int i, int k) {
        return opening && xs[std::size_t(i)] == x0 && xs[std::size_t(i) + 1] == x1 && zs[std::size_t(k)] == z0
               && zs[std::size_t(k) + 1] == z1;
    };
    const auto solid = [&](int i, int k) {
        return i >= 0 && i < nx && k >= 0 && k < nz && xs[std::size_t(i)] < xs[std::size_t(i) + 1]
               && zs[std::size_t(k)] < zs[std::size_t(k) + 1] && !isHole(i, k);
    };
    // A neighbour cell of no size is passed over to the one beyond it.
    const auto neighbourSolid = [&](int i, int k, int di, int dk) {
        i += di;
        k += dk;
        // A door's lowest row has no height. From the cell beside the door, (0, 1), the search
        // downwards passes row 0, leaves the grid at row -1 and finds no wall, so the bottom face
        // is made.
        while (i >= 0 && i < nx && k >= 0 && k < nz && !(xs[std::size_t(i)] < xs[std::size_t(i) + 1]
                                                         && zs[std::size_t(k)] < zs[std::size_t(k) + 1])) {
            i += di;
            k += dk;
        }
        return solid(i, k);
    };
    // The inner (+Y) face stops short of the ends by the inset.
    const auto at = [&](float x, float y, float z) {
        // Openings were kept between the same limits, so their edges do not move and the reveals
        // stay square to the wall. With an inset, the cells at the ends get a slanted outer side,
        // and a back face that shrinks to nothing is dropped by flatPolygon.
        if (y > 0)
            x = std::clamp(x, -0.5f + inset, 0.5f - inset);
        return Vec3{x, y, z};
    };

    // The ends come last so that leaving them out shortens the count from 7 to 5 without
    // renumbering the others. The sides of an opening share one number.
    enum Face { Front, Back, Top, Bottom, Reveal, LeftEnd, RightEnd };
    Mesh m;
    m.faceCount = ends ? 7 : 5;
    MeshBuilder b{m};
    const float h = 0.5f;
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            if (!solid(i, k))
                continue;
            const float xa = xs[std::size_t(i)], xb = xs[std::size_t(i) + 1];
            const float za = zs[std::size_t(k)], zb = zs[std::size_t(k) + 1];
            flatPolygon(b, {at(xa, -h, za), at(xb, -h, za), at(xb, -h, zb), at(xa, -h, zb)}, {0, -1, 0}, Front);
            flatPolygon(b, {at(xb, h, za), at(xa, h, za), at(xa, h, zb), at(xb, h, zb)}, {0, 1, 0}, Back);
            // Sides towards no wall: the wall's top, bottom and ends, or the
            // opening's reveals.
            if (!neighbourSolid(i, k, 0, 1))
                flatPolygon(b, {at(xa, -h, zb), at(xb, -h, zb), at(xb, h, zb), at(xa, h, zb)}, {0, 0, 1},
                            zb == h ? Top : Reveal);
            if (!neighbourSolid(i, k, 0, -1))
                flatPolygon(b, {at(xa, h, za), at(xb, h, za), at(xb, -h, za), at(xa, -h, za)}, {0, 0, -1},
                            za == -h ? Bottom : Reveal);
            const bool leftEnd = xa == -0.5f, rightEnd = xb == 0.5f;
            if (!neighbourSolid(i, k, -1, 0) && (!leftEnd || ends))
                flatPolygon(b, {at(xa, h, za), at(xa, -h, za), at(xa, -h, zb), at(xa, h, zb)}, {-1, 0, 0},
                            leftEnd ? LeftEnd : Reveal);
            if (!neighbourSolid(i, k, 1, 0) && (!rightEnd || ends))
                flatPolygon(b, {at(xb, -h, za), at(xb, h, za), at(xb, h, zb), at(xb, -h, zb)}, {1, 0, 0},
                            rightEnd ? RightEnd : Reveal);
        }
    return m;
}

Mesh buildRoofMesh(const RoofParams &params)
{
    const RoofParams d;
    const float h = 0.5f;
    Mesh m;
    MeshBuilder b{m};
    if (params.roofType != kGableRoof) {
        // Hip: four slopes from the eaves up to the centred top rectangle.
        enum Face { FrontSlope, RightSlope, BackSlope, LeftSlope, Top, Bottom };
        m.faceCount = 6;
        // Half the sides of the top rectangle. With fractions x 0.5 and y 0 it becomes a ridge
        // from -0.25 to 0.25: t0 equals t3 and t1 equals t2, so the left and right slopes turn
        // into triangles and the top makes nothing.
        const float tx = 0.5f * ratioOr(params.xFraction, d.xFraction);
        const float ty = 0.5f * ratioOr(params.yFraction, d.yFraction);
        const Vec3 b0{-h, -h, -h}, b1{h, -h, -h}, b2{h, h, -h}, b3{-h, h, -h};
        const Vec3 t0{-tx, -ty, h}, t1{tx, -ty, h}, t2{tx, ty, h}, t3{-tx, ty, h};
        flatPolygon(b, {b0, b1, t1, t0}, {0, -1, 0}, FrontSlope);
        flatPolygon(b, {b1, b2, t2, t1}, {1, 0, 0}, RightSlope);
        flatPolygon(b, {b2, b3, t3, t2}, {0, 1, 0}, BackSlope);
        flatPolygon(b, {b3, b0, t0, t3}, {-1, 0, 0}, LeftSlope);
        flatPolygon(b, {t0, t1, t2, t3}, {0, 0, 1}, Top);
        flatPolygon(b, {b3, b2, b1, b0}, {0, 0, -1}, Bottom);
        return m;
    }

    // Gable: a section across the band (u across, z up) drawn along the band.
    enum Face { LowSlope, HighSlope, Band, LowGable, HighGable, Bottom, Underside };
    m.faceCount = 7;
    const bool alongY = params.direction == 1;
    const float band = ratioOr(alongY ? params.xFraction : params.yFraction, 0);
    const float run = 0.5f * (1 - band); // horizontal width of one slope
    const float thick = ratioOr(params.thickness, 0);
    // A thickness of 0, or one that reaches the full run, gives a solid body. Otherwise the run is
    // above 0 and can divide, and the drop stays under 1, so the underside's top lies above the
    // eaves.
    const bool shell = thick > 0 && thick < run;
    const auto at = [&](float u, float w, float z) { return alongY ? Vec3{u, w, z} : Vec3{w, u, z}; };
    const auto across = [&](float u, float z) { return alongY ? Vec3{u, 0, z} : Vec3{0, u, z}; };
    const auto alongAxis = alongY ? Vec3{0, 1, 0} : Vec3{1, 0, 0};

    struct Corner {
        float u, z;
    };
    // The section counter-clockwise, each corner with the face of the edge
    // that leaves it.
    std::vector<Corner> section;
    std::vector<int> edgeFace;
    const float top = 0.5f * band;
    if (!shell) {
        section = {{-h, -h}, {h, -h}, {top, h}, {-top, h}};
        edgeFace = {Bottom, HighSlope, Band, LowSlope};
    } else {
        // Boards of the given horizontal thickness: the slopes' undersides
        // are the top surfaces lowered by the same thickness measured upright.
        const float drop = thick / run;
        // A slope rises 1 over its run. With a band of 0.2 the run is 0.4; a thickness of 0.1 then
        // gives a drop of 0.25, and the underside climbs from (-0.4, -0.5) to (-0.1, 0.25),
        // parallel to the slope above. section and edgeFace must keep the same length and order.
        section = {{-h, -h}, {-h + thick, -h}, {-top, h - drop}, {top, h - drop},
                   {h - thick, -h}, {h, -h}, {top, h}, {-top, h}};
        edgeFace = {Bottom, Underside, Underside, Underside, Bottom, HighSlope, Band, LowSlope};
    }
    const std::size_t n = section.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Corner &c0 = section[i], &c1 = section[(i + 1) % n];
        // In a counter-clockwise section the edge (du, dz) has its outside at (dz, -du). Passing
        // it along gives the right normal also when the band lies along X, where swapping the axes
        // mirrors the section.
        const Vec3 outward = across(c1.z - c0.z, c0.u - c1.u);
        flatPolygon(b, {at(c0.u, -h, c0.z), at(c1.u, -h, c1.z), at(c1.u, h, c1.z), at(c0.u, h, c0.z)}, outward,
                    edgeFace[i]);
    }
    for (int side = 0; side < 2; ++side) {
        const float w = side == 0 ? -h : h;
        const Vec3 outward = side == 0 ? -alongAxis : alongAxis;
        const int face = side == 0 ? LowGable : HighGable;
        const auto p = [&](std::size_t i) { return at(section[i].u, w, section[i].z); };
        // The hollow section is not convex, so a single fan would spill over the space beneath the
        // boards. With a band of 0 the middle piece collapses and is dropped.
        if (!shell) {
            flatPolygon(b, {p(0), p(1), p(2), p(3)}, outward, face);
        } else {
            // The board section in three convex pieces: low slope, band, high slope.
            flatPolygon(b, {p(0), p(1), p(2), p(7)}, outward, face);
            flatPolygon(b, {p(7), p(2), p(3), p(6)}, outward, face);
            flatPolygon(b, {p(6), p(3), p(4), p(5)}, outward, face);
        }
    }
    return m;
}

// Replaces normals and nothing else, so vertices stay split at face borders and merely get equal
// normals where their coordinates are equal. Points that differ by a rounding error are not
// joined.
Mesh smoothedMesh(const Mesh &mesh)
{
    Mesh out = mesh;
    // Face normals gathered per position, each weighted by the triangle's
    // angle at that corner: a face counts the same however it is split.
    struct PositionKey {
        // Bit patterns compared as integers give the map a strict order even if a coordinate is
        // NaN, which comparing floats would not.
        std::uint32_t x, y, z;
        auto operator<=>(const PositionKey &) const = default;
    };
    const auto keyOf = [](const Vec3 &p) {
        // +0 and -0 are one position.
        const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v == 0 ? 0.0f : v); };
        return PositionKey{bits(p.x), bits(p.y), bits(p.z)};
    };
    std::map<PositionKey, Vec3> sums;
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const Vec3 &a = mesh.positions[mesh.indices[3 * t]];
        const Vec3 &b = mesh.positions[mesh.indices[3 * t + 1]];
        const Vec3 &c = mesh.positions[mesh.indices[3 * t + 2]];
        const Vec3 g = cross(b - a, c - a);
        if (!(length(g) > 0))
            continue;
        const Vec3 n = normalized(g);
        const auto angle = [](const Vec3 &at, const Vec3 &p, const Vec3 &q) {
            const Vec3 u = p - at, v = q - at;
            // atan2 stays accurate for very narrow and very wide corners. At a cube's corner a
            // face split there by its diagonal adds 45 + 45 degrees, the same as an unsplit 90, so
            // the three faces weigh equally and the normal points along the cube's diagonal.
            return std::atan2(length(cross(u, v)), dot(u, v));
        };
        sums[keyOf(a)] += n * angle(a, b, c);
        sums[keyOf(b)] += n * angle(b, c, a);
        sums[keyOf(c)] += n * angle(c, a, b);
    }
    out.normals.resize(out.positions.size());
    for (std::size_t i = 0; i < out.positions.size(); ++i) {
        const auto it = sums.find(keyOf(out.positions[i]));
        // A position whose face normals cancel out, or that no triangle with area uses, keeps the
        // normal it came with.
        if (it != sums.end() && length(it->second) > 0)
            out.normals[i] = normalized(it->second);
    }
    return out;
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
    // Refuses an opening over the full width and height whatever its left and sill fractions are.
    // The margin lets a fraction a rounding error short of 1 count as whole.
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
    // A variant that holds another shape's record is not an error: the default record passed in
    // stands in for it. buildShapeMesh does the same, so the bound and the mesh are for the same
    // record.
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
        // The two slices need 2 * (nv + 2) triangles, within the 4 * nv + 8 counted here, and
        // nothing is taken off for poles. For nv = 10 and nh = 20 the bound is 400 + 40 + 48 =
        // 488.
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
    case ShapeType::Ring: {
        // Surface quads, the chord band's quads, two capping fans.
        const RingParams p = record(RingParams{});
        const std::size_t ns = std::size_t(clampDivisions(p.sectionDivisions, kLeastRingDivisions));
        const std::size_t nr = std::size_t(clampDivisions(p.rotationDivisions, kLeastRingDivisions));
        return 2 * ns * nr + 2 * nr + 2 * (ns + 1);
    }
    case ShapeType::Wall: {
        // A box; around an opening 8 cells of a 3 x 3 grid, their sides
        // towards each other left out.
        const int opening = record(WallParams{}).openingType;
        // Eight cells with two triangles in front and two behind make 32, twelve outer sides 24
        // and four reveals 8, together 64.
        return opening == kDoorOpening || opening == kWindowOpening ? 64 : 12;
    }
    // Six faces, the gable's section in eight corners.
    case ShapeType::Roof: return 40;
    case ShapeType::Revolution: return profileTriangleBound(record(defaultRevolveParams()));
    case ShapeType::Extrusion: return profileTriangleBound(record(defaultExtrusionParams()));
    case ShapeType::Sweep: return profileTriangleBound(record(defaultSweepParams()));
    default: return 0;
    }
}

// The size goes to the wall alone, whose inset depends on real proportions. A type without a case
// gives an empty mesh, matching the bound of 0, so a new type needs an entry in both switches.
Mesh buildShapeMesh(ShapeType type, const ShapeParamsVariant &params, const Vec3 &size)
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
    case ShapeType::Ring: return buildRingMesh(record(RingParams{}));
    case ShapeType::Wall: return buildWallMesh(record(WallParams{}), size);
    case ShapeType::Roof: return buildRoofMesh(record(RoofParams{}));
    case ShapeType::Revolution: return buildRevolveMesh(record(defaultRevolveParams()));
    case ShapeType::Extrusion: return buildExtrusionMesh(record(defaultExtrusionParams()));
    case ShapeType::Sweep: return buildSweepMesh(record(defaultSweepParams()));
    default: return {};
    }
}

} // namespace qv

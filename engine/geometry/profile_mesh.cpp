#include "profile_mesh.h"

#include "curve.h"
#include "mesh_building.h"
#include "polygon_triangulation.h"
#include "work_threads.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// ---------------------------------------------------------------- records

bool coordinateWithin(float v) { return std::isfinite(v) && std::abs(v) <= kMaxProfileCoordinate; }

bool flagsWithin(const std::vector<std::int32_t> &flags, std::size_t count)
{
    return flags.size() == count
           && std::all_of(flags.begin(), flags.end(), [](std::int32_t f) { return f == 0 || f == 1; });
}

bool countWithin(std::size_t n) { return n >= std::size_t(kLeastProfilePoints) && n <= std::size_t(kMaxProfilePoints); }

bool profileWithin(const std::vector<ProfilePoint> &points, const std::vector<std::int32_t> &flags)
{
    return countWithin(points.size()) && flagsWithin(flags, points.size())
           && std::all_of(points.begin(), points.end(),
                          [](const ProfilePoint &p) { return coordinateWithin(p.x) && coordinateWithin(p.y); });
}

// ---------------------------------------------------------------- polylines

// A profile or route with its smooth points rounded: the points and, per
// point, whether normals are averaged there.
struct Polyline {
    std::vector<Vec3> points;
    std::vector<bool> smooth;
};

bool flagAt(const std::vector<std::int32_t> &flags, std::size_t i) { return i < flags.size() && flags[i] == 1; }

// Straight pieces for the curve from p1 to p2: one for each step of
// kProfileCurveTurn degrees the curve's direction turns on the way (the
// angle between its tangents at the two ends, or between a tangent and the
// chord where a corner end makes the curve leave straight), at most
// kProfileCurveSteps. A sparse profile (a circle of eight points turns 45
// degrees a segment) gets them all; a dense one, whose points already lie
// close along the curve, gets as many as its bends need, so that a route of
// hundreds of smooth points does not become a mesh of millions of triangles.
int curvePieces(const Vec3 &p0, const Vec3 &p1, const Vec3 &p2, const Vec3 &p3)
{
    const Vec3 chord = p2 - p1;
    const Vec3 start = p2 - p0, end = p3 - p1; // the tangents' directions
    const auto turn = [](const Vec3 &u, const Vec3 &v) {
        const float lu = length(u), lv = length(v);
        if (!(lu > 0) || !(lv > 0))
            return 180.0f;
        return std::acos(std::clamp(dot(u, v) / (lu * lv), -1.0f, 1.0f)) * (180.0f / 3.14159265f);
    };
    // The tangents' turn, and the chord's angle to either (at most half of
    // a symmetric turn, but all of it when one end leaves straight).
    const float angle = std::max({turn(start, end), 2 * turn(start, chord), 2 * turn(chord, end)});
    // A little slack, so that 45 degrees in float gives six, not seven.
    const int pieces = int(std::ceil(angle / kProfileCurveTurn - 1e-3f));
    return std::clamp(pieces, 1, kProfileCurveSteps);
}

// The polyline through `points` with every segment next to a smooth point
// replaced by the Catmull-Rom curve through its neighbours (curvePieces
// pieces); a corner point is
// its own neighbour, so the curve leaves it straight. Closed polylines wrap
// around (the last point is not repeated). Points that repeat the one before
// are dropped.
Polyline roundedPolyline(const std::vector<Vec3> &points, const std::vector<std::int32_t> &flags, bool closed)
{
    Polyline out;
    const std::size_t n = points.size();
    if (n == 0)
        return out;
    auto add = [&](const Vec3 &p, bool smooth) {
        if (!out.points.empty() && out.points.back() == p)
            return;
        out.points.push_back(p);
        out.smooth.push_back(smooth);
    };
    const std::size_t segments = closed ? n : n - 1;
    auto at = [&](std::ptrdiff_t i) -> std::size_t {
        if (closed)
            return std::size_t((i % std::ptrdiff_t(n) + std::ptrdiff_t(n)) % std::ptrdiff_t(n));
        return std::size_t(std::clamp<std::ptrdiff_t>(i, 0, std::ptrdiff_t(n) - 1));
    };
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t a = s, b = at(std::ptrdiff_t(s) + 1);
        add(points[a], flagAt(flags, a));
        if (!flagAt(flags, a) && !flagAt(flags, b))
            continue;
        const Vec3 &before = flagAt(flags, a) ? points[at(std::ptrdiff_t(a) - 1)] : points[a];
        const Vec3 &after = flagAt(flags, b) ? points[at(std::ptrdiff_t(s) + 2)] : points[b];
        const int pieces = curvePieces(before, points[a], points[b], after);
        for (int k = 1; k < pieces; ++k)
            add(catmullRom(before, points[a], points[b], after, float(k) / float(pieces)), true);
    }
    if (!closed)
        add(points[n - 1], flagAt(flags, n - 1));
    if (closed && out.points.size() > 1 && out.points.front() == out.points.back()) {
        out.points.pop_back();
        out.smooth.pop_back();
    }
    return out;
}

Polyline roundedProfile(const std::vector<ProfilePoint> &profile, const std::vector<std::int32_t> &flags, bool closed)
{
    std::vector<Vec3> points;
    points.reserve(profile.size());
    for (const ProfilePoint &p : profile)
        points.push_back({p.x, p.y, 0});
    return roundedPolyline(points, flags, closed);
}

float distanceBetween(const ProfilePoint &a, const ProfilePoint &b) { return std::hypot(a.x - b.x, a.y - b.y); }
float distanceBetween(const Vec3 &a, const Vec3 &b) { return length(a - b); }

// A profile or route whose last point repeats its first (within
// kProfileJoinDistance) runs round a loop (at least three points apart from
// the repeat).
template <class Point>
bool returnsToItsStart(const std::vector<Point> &points)
{
    return points.size() >= 4 && distanceBetween(points.front(), points.back()) <= kProfileJoinDistance;
}

// A loop's points without the repeated last one, and its flags: the point
// where the loop closes is smooth when either of its two entries is.
template <class Point>
std::pair<std::vector<Point>, std::vector<std::int32_t>> openedLoop(const std::vector<Point> &points,
                                                                   const std::vector<std::int32_t> &flags)
{
    std::vector<Point> loop(points.begin(), points.end() - 1);
    std::vector<std::int32_t> loopFlags(loop.size(), 0);
    for (std::size_t i = 0; i < loop.size(); ++i)
        loopFlags[i] = flagAt(flags, i) ? 1 : 0;
    if (flagAt(flags, points.size() - 1))
        loopFlags[0] = 1;
    return {std::move(loop), std::move(loopFlags)};
}

// Twice the signed area of a closed polygon in XY.
double signedArea2(const std::vector<Vec3> &loop)
{
    double a = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Vec3 &p = loop[i], &q = loop[(i + 1) % loop.size()];
        a += double(p.x) * q.y - double(q.x) * p.y;
    }
    return a;
}

// Outward normals in XY of a polyline's edges and at its points, for a loop
// whose winding gives `sign` (+1 counter-clockwise). Edge e runs from point e
// to point e + 1 (wrapping when closed). At a smooth point the two edges'
// normals are averaged; at a corner each edge keeps its own.
struct EdgeNormals {
    std::vector<Vec3> edge;  ///< per edge
    std::vector<Vec3> start; ///< per edge, at its first point
    std::vector<Vec3> end;   ///< per edge, at its second point
};

EdgeNormals edgeNormals(const Polyline &line, bool closed, float sign)
{
    EdgeNormals n;
    const std::size_t count = line.points.size();
    const std::size_t edges = closed ? count : (count > 0 ? count - 1 : 0);
    for (std::size_t e = 0; e < edges; ++e) {
        const Vec3 d = line.points[(e + 1) % count] - line.points[e];
        n.edge.push_back(normalized(Vec3{d.y * sign, -d.x * sign, 0}));
    }
    n.start = n.edge;
    n.end = n.edge;
    for (std::size_t e = 0; e < edges; ++e) {
        const bool hasNext = closed || e + 1 < edges;
        const std::size_t next = (e + 1) % edges;
        const std::size_t point = (e + 1) % count;
        if (hasNext && line.smooth[point]) {
            const Vec3 avg = normalized(n.edge[e] + n.edge[next]);
            if (length(avg) > 0.5f) {
                n.end[e] = avg;
                n.start[next] = avg;
            }
        }
    }
    return n;
}

// The vertices of a section's ring: one at a point where the edges on either
// side have the same normal and texture coordinate there (a smooth point),
// one for each edge where they have not (a corner, and the closed section's
// first point, where the texture wraps from 1 back to 0).
struct SectionVertices {
    std::vector<std::size_t> point; ///< per vertex, its point of the polyline
    std::vector<Vec3> normal;       ///< per vertex
    std::vector<float> along;       ///< per vertex, its length fraction
    std::vector<std::uint32_t> start, end; ///< per edge, the vertex at its first and its second point
};

SectionVertices sectionVertices(const Polyline &line, const EdgeNormals &normals, const std::vector<float> &along)
{
    SectionVertices s;
    auto vertex = [&](std::size_t point, const Vec3 &normal, float u) {
        const bool shared = !s.point.empty() && s.point.back() == point && s.normal.back() == normal && s.along.back() == u;
        if (!shared) {
            s.point.push_back(point);
            s.normal.push_back(normal);
            s.along.push_back(u);
        }
        return std::uint32_t(s.point.size() - 1);
    };
    for (std::size_t e = 0; e < normals.edge.size(); ++e) {
        s.start.push_back(vertex(e, normals.start[e], along[e]));
        s.end.push_back(vertex((e + 1) % line.points.size(), normals.end[e], along[e + 1]));
    }
    return s;
}

// Cumulative length fractions along a polyline (texture coordinates).
std::vector<float> lengthFractions(const std::vector<Vec3> &points, bool closed)
{
    std::vector<float> f(points.size() + 1, 0);
    double total = 0;
    for (std::size_t i = 1; i <= points.size(); ++i) {
        if (i == points.size() && !closed) {
            f[i] = float(total);
            break;
        }
        total += length(points[i % points.size()] - points[i - 1]);
        f[i] = float(total);
    }
    for (float &v : f)
        v = total > 0 ? float(v / total) : 0;
    return f;
}

void quad(MeshBuilder &b, std::uint32_t p00, std::uint32_t p10, std::uint32_t p11, std::uint32_t p01, int face)
{
    b.triangleIfArea(p00, p10, p11, face);
    b.triangleIfArea(p00, p11, p01, face);
}

// A flat face covering the closed loop, ear-clipped in its plane; `place`
// maps a loop point into the shape.
template <class Place>
void flatCap(MeshBuilder &b, const std::vector<Vec3> &loop, const Vec3 &normal, int face, Place place)
{
    if (loop.size() < 3)
        return;
    std::vector<Point3d> corners;
    corners.reserve(loop.size());
    for (const Vec3 &p : loop)
        corners.push_back({p.x, p.y, 0});
    const auto first = std::uint32_t(b.mesh.positions.size());
    for (const Vec3 &p : loop)
        b.vertex(place(p), normal, {std::clamp(p.x + 0.5f, 0.0f, 1.0f), std::clamp(p.y + 0.5f, 0.0f, 1.0f)});
    for (const auto &t : triangulatePolygon(corners))
        b.triangleIfArea(first + t[0], first + t[1], first + t[2], face);
}

// Most points roundedPolyline makes of a polyline with these flags.
void reserveMesh(Mesh &m, std::size_t vertices, std::size_t triangles)
{
    m.positions.reserve(vertices);
    m.normals.reserve(vertices);
    m.uvs.reserve(vertices);
    m.indices.reserve(3 * triangles);
    m.triangleFace.reserve(triangles);
}

std::size_t roundedBound(std::size_t points, const std::vector<std::int32_t> &flags, bool closed)
{
    std::size_t curved = 0;
    const std::size_t segments = closed ? points : (points > 0 ? points - 1 : 0);
    for (std::size_t s = 0; s < segments; ++s)
        curved += flagAt(flags, s) || flagAt(flags, (s + 1) % points) ? 1 : 0;
    return points + curved * std::size_t(kProfileCurveSteps - 1);
}

} // namespace

// ---------------------------------------------------------------- defaults

RevolveParams defaultRevolveParams()
{
    RevolveParams p;
    p.profile = {{0, -0.5f}, {0.3f, -0.5f}, {0.45f, -0.3f}, {0.5f, -0.1f}, {0.45f, 0.1f}, {0.25f, 0.35f}, {0.3f, 0.5f}};
    p.profileFlags = {0, 0, 1, 1, 1, 1, 0};
    return p;
}

ExtrusionParams defaultExtrusionParams()
{
    ExtrusionParams p;
    p.profile = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.1f}, {-0.1f, -0.1f}, {-0.1f, 0.5f}, {-0.5f, 0.5f}};
    p.profileFlags.assign(p.profile.size(), 0);
    return p;
}

SweepParams defaultSweepParams()
{
    SweepParams p;
    constexpr int corners = 8;
    constexpr float radius = 0.15f;
    for (int k = 0; k < corners; ++k) {
        const auto [c, s] = cosSinDeg(360.0 * k / corners);
        p.profile.push_back({radius * c, radius * s});
    }
    p.profileFlags.assign(p.profile.size(), 1);
    p.route = {{-0.35f, -0.2f, -0.35f}, {0, 0.2f, 0}, {0.35f, -0.2f, 0.35f}};
    p.routeFlags = {0, 1, 0};
    return p;
}

// ---------------------------------------------------------------- checks

bool acceptsParams(const RevolveParams &p)
{
    const bool angles = std::isfinite(p.startAngle) && std::isfinite(p.endAngle) && std::abs(p.startAngle) <= 360
                        && std::abs(p.endAngle - p.startAngle) <= 360;
    return p.divisions >= kLeastRevolveDivisions && p.divisions <= kMaxRevolveDivisions && angles
           && switchWithin(p.smoothing) && switchWithin(p.sectionFaces) && profileWithin(p.profile, p.profileFlags);
}

bool acceptsParams(const ExtrusionParams &p)
{
    return switchWithin(p.sectionFaces) && profileWithin(p.profile, p.profileFlags);
}

bool acceptsParams(const SweepParams &p)
{
    const bool route = countWithin(p.route.size()) && flagsWithin(p.routeFlags, p.route.size())
                       && std::all_of(p.route.begin(), p.route.end(), [](const Vec3 &v) {
                              return coordinateWithin(v.x) && coordinateWithin(v.y) && coordinateWithin(v.z);
                          });
    return switchWithin(p.sectionFaces) && route && profileWithin(p.profile, p.profileFlags);
}

std::size_t profileTriangleBound(const RevolveParams &p)
{
    const std::size_t n = std::size_t(std::clamp(int(p.divisions), kLeastRevolveDivisions, kMaxRevolveDivisions));
    if (returnsToItsStart(p.profile)) {
        // Two triangles a division for each piece of the loop, and the two cuts.
        const auto [loop, flags] = openedLoop(p.profile, p.profileFlags);
        const std::size_t points = roundedBound(loop.size(), flags, true);
        return 2 * n * points + 2 * points;
    }
    // Two triangles a division for each piece, one for a piece from a point
    // on the axis, a fan for each end off the axis, and the two cuts.
    const std::size_t points = roundedBound(p.profile.size(), p.profileFlags, false);
    std::size_t bound = 2 * n * points + 2 * (points + 2);
    for (std::size_t i = 0; i < p.profile.size(); ++i)
        if (p.profile[i].x == 0)
            bound -= (i > 0 ? n : 0) + (i + 1 < p.profile.size() ? n : 0) + (i == 0 || i + 1 == p.profile.size() ? n : 0);
    return bound;
}

std::size_t profileTriangleBound(const ExtrusionParams &p)
{
    // Two triangles a side, and two caps.
    const std::size_t points = roundedBound(p.profile.size(), p.profileFlags, true);
    return 4 * points;
}

std::size_t profileTriangleBound(const SweepParams &p)
{
    const std::size_t points = roundedBound(p.profile.size(), p.profileFlags, true);
    if (returnsToItsStart(p.route)) {
        // A ring: one more set of sides from the last point back to the first, no caps.
        const auto [loop, flags] = openedLoop(p.route, p.routeFlags);
        return 2 * points * (roundedBound(loop.size(), flags, true) + 1);
    }
    return 2 * points * roundedBound(p.route.size(), p.routeFlags, false) + 2 * points;
}

// ---------------------------------------------------------------- revolution

Mesh buildRevolveMesh(const RevolveParams &p)
{
    Mesh mesh;
    // A profile that returns to its start encloses a section of its own: it
    // turns into a ring, with no discs towards the axis, cut by that section.
    const bool loop = returnsToItsStart(p.profile);
    const Polyline line = [&] {
        if (!loop)
            return roundedProfile(p.profile, p.profileFlags, false);
        const auto [points, flags] = openedLoop(p.profile, p.profileFlags);
        return roundedProfile(points, flags, true);
    }();
    const bool caps = p.sectionFaces == 1;
    mesh.faceCount = caps ? 4 : 1;
    if (line.points.size() < (loop ? 3u : 2u))
        return mesh;
    MeshBuilder b{mesh};
    const int n = std::clamp(int(p.divisions), kLeastRevolveDivisions, kMaxRevolveDivisions);
    const AngleSpan span = angleSpan(p.startAngle, p.endAngle, 0, 0);

    // The section's outline gives the outward side: the loop itself, or the
    // profile closed along the axis.
    const Vec3 top{0, line.points.back().y, 0}, bottom{0, line.points.front().y, 0};
    std::vector<Vec3> outline = line.points;
    if (!loop) {
        outline.push_back(top);
        outline.push_back(bottom);
    }
    const float sign = signedArea2(outline) >= 0 ? 1.0f : -1.0f;

    std::vector<std::pair<float, float>> column(std::size_t(n) + 1);
    for (int j = 0; j <= n; ++j)
        column[std::size_t(j)] = span.full() && j == n ? column[0] : cosSinDeg(span.start + span.span * j / n);
    auto turn = [](const Vec3 &v, std::pair<float, float> cs) {
        return Vec3{v.x * cs.first, v.x * cs.second, v.y};
    };

    // A polyline (a loop when `closedLine`) turned about the axis;
    // `smoothNormals` shares the vertices of a column between neighbouring quads.
    auto turned = [&](const Polyline &pl, bool smoothAlong, bool closedLine, int face) {
        Polyline l = pl;
        if (!smoothAlong)
            std::fill(l.smooth.begin(), l.smooth.end(), false);
        const EdgeNormals normals = edgeNormals(l, closedLine, sign);
        const std::vector<float> along = lengthFractions(l.points, closedLine);
        const std::size_t count = l.points.size();
        for (std::size_t e = 0; e < normals.edge.size(); ++e) {
            const Vec3 &a = l.points[e], &c = l.points[(e + 1) % count];
            if (a == c)
                continue;
            if (p.smoothing == 1) {
                const auto first = std::uint32_t(mesh.positions.size());
                for (int j = 0; j <= n; ++j) {
                    const auto cs = column[std::size_t(j)];
                    const float u = float(j) / float(n);
                    b.vertex(turn(a, cs), turn(normals.start[e], cs), {u, along[e]});
                    b.vertex(turn(c, cs), turn(normals.end[e], cs), {u, along[e + 1]});
                }
                for (int j = 0; j < n; ++j) {
                    const std::uint32_t k = first + 2 * std::uint32_t(j);
                    quad(b, k, k + 2, k + 3, k + 1, face);
                }
            } else {
                for (int j = 0; j < n; ++j) {
                    const auto c0 = column[std::size_t(j)], c1 = column[std::size_t(j) + 1];
                    const auto mid = cosSinDeg(span.start + span.span * (j + 0.5) / n);
                    const Vec3 normal = turn(normals.edge[e], mid);
                    const float u0 = float(j) / float(n), u1 = float(j + 1) / float(n);
                    const std::uint32_t k00 = b.vertex(turn(a, c0), normal, {u0, along[e]});
                    const std::uint32_t k10 = b.vertex(turn(a, c1), normal, {u1, along[e]});
                    const std::uint32_t k11 = b.vertex(turn(c, c1), normal, {u1, along[e + 1]});
                    const std::uint32_t k01 = b.vertex(turn(c, c0), normal, {u0, along[e + 1]});
                    quad(b, k00, k10, k11, k01, face);
                }
            }
        }
    };

    const std::size_t pieces = line.points.size() + 2;
    reserveMesh(mesh, pieces * std::size_t(n + 1) * (p.smoothing == 1 ? 2 : 4 * n / (n + 1) + 4) + 2 * pieces,
                2 * pieces * std::size_t(n) + 2 * pieces);
    turned(line, true, loop, 0);
    if (!caps)
        return mesh;
    if (!loop) {
        turned(Polyline{{line.points.back(), top}, {false, false}}, false, false, 1);
        turned(Polyline{{bottom, line.points.front()}, {false, false}}, false, false, 1);
    }
    if (span.full())
        return mesh;
    std::vector<Vec3> section = line.points;
    if (!loop && line.points.back().x != 0)
        section.push_back(top);
    if (!loop && line.points.front().x != 0)
        section.push_back(bottom);
    const auto c0 = column.front(), c1 = column.back();
    flatCap(b, section, Vec3{c0.second, -c0.first, 0}, 2, [&](const Vec3 &v) { return turn(v, c0); });
    flatCap(b, section, Vec3{-c1.second, c1.first, 0}, 3, [&](const Vec3 &v) { return turn(v, c1); });
    return mesh;
}

// ---------------------------------------------------------------- extrusion

Mesh buildExtrusionMesh(const ExtrusionParams &p)
{
    Mesh mesh;
    mesh.faceCount = p.sectionFaces == 1 ? 3 : 1;
    const Polyline line = roundedProfile(p.profile, p.profileFlags, true);
    if (line.points.size() < 2)
        return mesh;
    MeshBuilder b{mesh};
    const float sign = signedArea2(line.points) >= 0 ? 1.0f : -1.0f;
    const EdgeNormals normals = edgeNormals(line, true, sign);
    const std::vector<float> along = lengthFractions(line.points, true);
    const std::size_t count = line.points.size();
    for (std::size_t e = 0; e < normals.edge.size(); ++e) {
        const Vec3 &a = line.points[e], &c = line.points[(e + 1) % count];
        const std::uint32_t k00 = b.vertex({a.x, a.y, -0.5f}, normals.start[e], {along[e], 0});
        const std::uint32_t k10 = b.vertex({c.x, c.y, -0.5f}, normals.end[e], {along[e + 1], 0});
        const std::uint32_t k11 = b.vertex({c.x, c.y, 0.5f}, normals.end[e], {along[e + 1], 1});
        const std::uint32_t k01 = b.vertex({a.x, a.y, 0.5f}, normals.start[e], {along[e], 1});
        quad(b, k00, k10, k11, k01, 0);
    }
    if (p.sectionFaces == 1) {
        flatCap(b, line.points, {0, 0, 1}, 1, [](const Vec3 &v) { return Vec3{v.x, v.y, 0.5f}; });
        flatCap(b, line.points, {0, 0, -1}, 2, [](const Vec3 &v) { return Vec3{v.x, v.y, -0.5f}; });
    }
    return mesh;
}

// ---------------------------------------------------------------- sweep

namespace {

// The fewest triangles of a sweep's sides worth a thread of their own.
constexpr std::size_t kTrianglesPerThread = 65536;

// Frames along a route: tangent t and the profile's x (u) and y (v) axes,
// u x v = t.
struct Frame {
    Vec3 t, u, v;
};

// One frame a route point; a route that runs round a loop (`loop`) wraps
// from its last point to its first, and the twist the frames gather round
// the loop is spread along it, so that the last frame leads back into the
// first without a turn.
std::vector<Frame> rotationMinimisingFrames(const std::vector<Vec3> &route, bool loop)
{
    const std::size_t n = route.size();
    auto pointAt = [&](std::size_t i) -> const Vec3 & { return route[i % n]; };
    std::vector<Frame> frames(loop ? n + 1 : n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasIn = loop || i > 0, hasOut = loop || i + 1 < n;
        const Vec3 in = hasIn ? normalized(route[i] - pointAt(i + n - 1)) : Vec3{};
        const Vec3 out = hasOut ? normalized(pointAt(i + 1) - route[i]) : Vec3{};
        Vec3 t = normalized(in + out);
        if (!(length(t) > 0.5f))
            t = hasOut ? out : in;
        frames[i].t = t;
    }
    if (loop)
        frames[n].t = frames[0].t;
    const Vec3 t0 = frames[0].t;
    const Vec3 up = std::abs(t0.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    frames[0].u = normalized(cross(t0, up));
    frames[0].v = cross(t0, frames[0].u);
    // Double reflection: the frame reflected across the plane halfway between
    // two points, then across the one between the reflected and the next tangent.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const Vec3 v1 = pointAt(i + 1) - route[i];
        const float c1 = dot(v1, v1);
        const Vec3 uL = frames[i].u - v1 * (2 / c1 * dot(v1, frames[i].u));
        const Vec3 tL = frames[i].t - v1 * (2 / c1 * dot(v1, frames[i].t));
        const Vec3 v2 = frames[i + 1].t - tL;
        const float c2 = dot(v2, v2);
        Vec3 u = c2 > 1e-12f ? uL - v2 * (2 / c2 * dot(v2, uL)) : uL;
        const Vec3 t = frames[i + 1].t;
        u = normalized(u - t * dot(u, t));
        frames[i + 1].u = u;
        frames[i + 1].v = cross(t, u);
    }
    if (!loop)
        return frames;
    // Back at the start the frame has turned about the tangent by `twist`:
    // each frame is turned back by its share of it, by length along the loop.
    const Frame &back = frames[n];
    const float twist = std::atan2(dot(cross(frames[0].u, back.u), t0), dot(frames[0].u, back.u));
    const std::vector<float> along = lengthFractions(route, true);
    for (std::size_t i = 1; i < n; ++i) {
        Frame &f = frames[i];
        const float a = -twist * along[i], c = std::cos(a), s = std::sin(a);
        const Vec3 u = f.u * c + f.v * s;
        f.u = normalized(u - f.t * dot(u, f.t));
        f.v = cross(f.t, f.u);
    }
    frames.pop_back();
    return frames;
}

} // namespace

Mesh buildSweepMesh(const SweepParams &p)
{
    Mesh mesh;
    mesh.faceCount = p.sectionFaces == 1 ? 3 : 1;
    const Polyline line = roundedProfile(p.profile, p.profileFlags, true);
    // A route that returns to its start makes a ring: its last stretch
    // leads into the first without a cap at either.
    const bool loop = returnsToItsStart(p.route);
    const Polyline route = [&] {
        if (!loop)
            return roundedPolyline(p.route, p.routeFlags, false);
        const auto [points, flags] = openedLoop(p.route, p.routeFlags);
        return roundedPolyline(points, flags, true);
    }();
    if (line.points.size() < 2 || route.points.size() < (loop ? 3u : 2u))
        return mesh;
    MeshBuilder b{mesh};
    const std::vector<Frame> frames = rotationMinimisingFrames(route.points, loop);
    const float sign = signedArea2(line.points) >= 0 ? 1.0f : -1.0f;
    const EdgeNormals normals = edgeNormals(line, true, sign);
    const std::vector<float> along = lengthFractions(line.points, true);
    const std::vector<float> down = lengthFractions(route.points, loop);
    const std::size_t count = line.points.size(), edges = normals.edge.size();
    // A loop's last ring is its first again, at the far end of the texture.
    const std::size_t points = route.points.size(), rings = loop ? points + 1 : points;
    auto place = [&](std::size_t ring, const Vec3 &q) {
        const Frame &f = frames[ring % points];
        return route.points[ring % points] + f.u * q.x + f.v * q.y;
    };
    auto turn = [&](std::size_t ring, const Vec3 &n) {
        const Frame &f = frames[ring % points];
        return normalized(f.u * n.x + f.v * n.y);
    };
    const SectionVertices section = sectionVertices(line, normals, along);
    const std::size_t ringSize = section.point.size(), rowSize = 2 * edges, rows = rings - 1;
    // The sides (rows of triangles between neighbouring rings, face 0), and
    // the caps' own vertices.
    reserveMesh(mesh, ringSize * rings + 2 * count, rowSize * rows + 2 * count);
    mesh.positions.resize(ringSize * rings);
    mesh.normals.resize(mesh.positions.size());
    mesh.uvs.resize(mesh.positions.size());
    mesh.indices.resize(3 * rowSize * rows);
    mesh.triangleFace.resize(rowSize * rows); // all face 0
    auto ring = [&](std::size_t r) {
        for (std::size_t i = 0, k = r * ringSize; i < ringSize; ++i, ++k) {
            mesh.positions[k] = place(r, line.points[section.point[i]]);
            mesh.normals[k] = turn(r, section.normal[i]);
            mesh.uvs[k] = {section.along[i], down[r]};
        }
    };
    // A row's triangles with an area, from the start of its place.
    std::vector<std::size_t> made(rows);
    auto row = [&](std::size_t r) {
        std::uint32_t *out = mesh.indices.data() + 3 * rowSize * r;
        auto triangle = [&](std::uint32_t c0, std::uint32_t c1, std::uint32_t c2) {
            const Vec3 area = areaVector(mesh, c0, c1, c2);
            if (hasArea(area))
                out = std::copy_n(wound(mesh, c0, c1, c2, area).begin(), 3, out);
        };
        const auto k = std::uint32_t(r * ringSize), next = std::uint32_t(k + ringSize);
        for (std::size_t e = 0; e < edges; ++e) {
            const std::uint32_t p00 = k + section.start[e], p10 = k + section.end[e];
            const std::uint32_t p11 = next + section.end[e], p01 = next + section.start[e];
            triangle(p00, p10, p11);
            triangle(p00, p11, p01);
        }
        made[r] = std::size_t(out - (mesh.indices.data() + 3 * rowSize * r)) / 3;
    };
    // Runs of rings on as many threads as pay for themselves; each row is
    // made right after its second ring, while the ring is in the cache, and
    // the rows between two runs once both are done.
    const std::size_t runs = std::clamp<std::size_t>(rowSize * rows / kTrianglesPerThread, 1, usableProcessors());
    const std::size_t runRings = (rings + runs - 1) / runs;
    forEachOnThreads(runs, runs, [&](std::size_t, std::size_t run) {
        const std::size_t begin = run * runRings, end = std::min(rings, begin + runRings);
        for (std::size_t r = begin; r < end; ++r) {
            ring(r);
            if (r > begin)
                row(r - 1);
        }
    });
    for (std::size_t r = runRings; r < rings; r += runRings)
        row(r - 1);
    // Rows that lost triangles without area leave gaps, closed here.
    std::size_t triangles = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        const auto from = mesh.indices.begin() + std::ptrdiff_t(3 * rowSize * r);
        if (triangles != rowSize * r)
            std::copy_n(from, 3 * made[r], mesh.indices.begin() + std::ptrdiff_t(3 * triangles));
        triangles += made[r];
    }
    mesh.indices.resize(3 * triangles);
    mesh.triangleFace.resize(triangles);
    if (p.sectionFaces == 1 && !loop) {
        flatCap(b, line.points, frames.front().t * -1.0f, 1, [&](const Vec3 &q) { return place(0, q); });
        flatCap(b, line.points, frames.back().t, 2, [&](const Vec3 &q) { return place(rings - 1, q); });
    }
    return mesh;
}

} // namespace qv

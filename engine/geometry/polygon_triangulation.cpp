/*
 * Cuts a polygon in space into triples of corner indices. The corners are projected onto a
 * coordinate plane chosen from the polygon's normal, then ears are cut from a shrinking ring of
 * indices. What remains, the last triangle or a ring without an ear, goes to the same fan that
 * serves the simple cases.
 */
#include "polygon_triangulation.h"

#include <cmath>

namespace qv {

namespace {

struct P2 {
    double x = 0, y = 0;
};

double cross(const P2 &o, const P2 &a, const P2 &b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a, b, c counter-clockwise; a point on the border counts as inside, so it blocks an ear
// too.
bool inside(const P2 &p, const P2 &a, const P2 &b, const P2 &c)
{
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

void fan(const std::vector<std::uint32_t> &ring, std::vector<std::array<std::uint32_t, 3>> &out)
{
    // Writing i + 1 on the left keeps an unsigned size below 2 from wrapping.
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
        out.push_back({ring[0], ring[i], ring[i + 1]});
}

} // namespace

std::vector<std::array<std::uint32_t, 3>> triangulatePolygon(const std::vector<Point3d> &corners)
{
    std::vector<std::array<std::uint32_t, 3>> out;
    const std::size_t n = corners.size();
    if (n < 3)
        return out;
    std::vector<std::uint32_t> ring(n);
    for (std::size_t i = 0; i < n; ++i)
        ring[i] = std::uint32_t(i);
    if (n == 3 || n > kMaxEarClippedCorners) {
        fan(ring, out);
        return out;
    }

    // Newell's normal picks the plane to work in.
    double nx = 0, ny = 0, nz = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point3d &a = corners[i], &b = corners[(i + 1) % n];
        // Each sum is twice a projected signed area: a counter-clockwise unit square in XY gives
        // nz = 2.
        nx += (a.y - b.y) * (a.z + b.z);
        ny += (a.z - b.z) * (a.x + b.x);
        nz += (a.x - b.x) * (a.y + b.y);
    }
    const double ax = std::abs(nx), ay = std::abs(ny), az = std::abs(nz);
    // The negated test also catches NaN.
    if (!(ax + ay + az > 0)) {
        fan(ring, out);
        return out;
    }
    std::vector<P2> flat(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point3d &p = corners[i];
        // Dropping the normal's largest axis keeps the projection from collapsing to a line;
        // swapping the other two when it is negative mirrors a clockwise ring.
        if (az >= ax && az >= ay)
            flat[i] = nz > 0 ? P2{p.x, p.y} : P2{p.y, p.x};
        else if (ax >= ay)
            flat[i] = nx > 0 ? P2{p.y, p.z} : P2{p.z, p.y};
        else
            flat[i] = ny > 0 ? P2{p.z, p.x} : P2{p.x, p.z};
    }
    // Counter-clockwise in that plane now, apart from self-crossing rings.

    while (ring.size() > 3) {
        bool clipped = false;
        const std::size_t m = ring.size();
        for (std::size_t i = 0; i < m && !clipped; ++i) {
            const std::uint32_t a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            if (cross(flat[a], flat[b], flat[c]) <= 0)
                continue; // reflex or flat corner
            bool ear = true;
            for (std::size_t k = 0; k < m && ear; ++k) {
                const std::uint32_t v = ring[k];
                if (v == a || v == b || v == c)
                    continue;
                if (inside(flat[v], flat[a], flat[b], flat[c]))
                    ear = false;
            }
            if (ear) {
                out.push_back({a, b, c});
                ring.erase(ring.begin() + std::ptrdiff_t(i));
                clipped = true;
            }
        }
        // Each pass removes one corner or stops here, so the loop ends.
        if (!clipped)
            break;
    }
    // With k ears cut this adds n - k - 2 triples, so n corners give n - 2 either way.
    fan(ring, out);
    return out;
}

} // namespace qv

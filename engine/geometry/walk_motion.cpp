#include "walk_motion.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

/// The point of triangle abc nearest to p (by the regions of its corners,
/// edges and face).
Vec3 closestOnTriangle(const Vec3 &p, const Vec3 &a, const Vec3 &b, const Vec3 &c)
{
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Vec3 bp = p - b;
    const float d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float inv = 1 / (va + vb + vc);
    return a + ab * (vb * inv) + ac * (vc * inv);
}

/// The closest points of segments p1q1 and p2q2.
void closestOnSegments(const Vec3 &p1, const Vec3 &q1, const Vec3 &p2, const Vec3 &q2, Vec3 &c1, Vec3 &c2)
{
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    constexpr float eps = 1e-12f;
    float s = 0, t = 0;
    if (a <= eps && e <= eps) {
        s = t = 0;
    } else if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = dot(d1, d2), denom = a * e - b * b;
            s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

/// Whether `capsule`, going on along `move` from time `from` to the end of the
/// move, comes nearer than `limit` to triangle abc. The distance is convex in
/// time, so a golden-section search finds its least value.
bool comesNearerThan(const Capsule &capsule, const Vec3 &move, const Vec3 &a, const Vec3 &b, const Vec3 &c,
                     float from, float limit)
{
    const auto distanceAt = [&](float t) {
        Vec3 s, w;
        return std::sqrt(segmentTriangleDistance2(capsule.a + move * t, capsule.b + move * t, a, b, c, s, w));
    };
    if (distanceAt(1) < limit)
        return true;
    constexpr float golden = 0.381966f;
    float lo = from, hi = 1;
    float t1 = lo + golden * (hi - lo), t2 = hi - golden * (hi - lo);
    float d1 = distanceAt(t1), d2 = distanceAt(t2);
    for (int i = 0; i < 48 && hi - lo > 1e-6f; ++i) {
        if (std::min(d1, d2) < limit)
            return true;
        if (d1 < d2) {
            hi = t2;
            t2 = t1;
            d2 = d1;
            t1 = lo + golden * (hi - lo);
            d1 = distanceAt(t1);
        } else {
            lo = t1;
            t1 = t2;
            d1 = d2;
            t2 = hi - golden * (hi - lo);
            d2 = distanceAt(t2);
        }
    }
    return std::min(d1, d2) < limit;
}

bool degenerate(const Vec3 &a, const Vec3 &b, const Vec3 &c)
{
    const Vec3 n = cross(b - a, c - a);
    const float scale = std::max({dot(b - a, b - a), dot(c - a, c - a), 1e-30f});
    return dot(n, n) <= 1e-12f * scale * scale;
}

} // namespace

float segmentTriangleDistance2(const Vec3 &p, const Vec3 &q, const Vec3 &a, const Vec3 &b, const Vec3 &c,
                               Vec3 &onSegment, Vec3 &onTriangle)
{
    // The segment cutting the face: distance 0 at the crossing.
    const Vec3 n = cross(b - a, c - a);
    const float dp = dot(p - a, n), dq = dot(q - a, n);
    if ((dp <= 0 && dq >= 0) || (dp >= 0 && dq <= 0)) {
        if (dp != dq) {
            const Vec3 x = p + (q - p) * (dp / (dp - dq));
            const Vec3 onFace = closestOnTriangle(x, a, b, c);
            const Vec3 gap = x - onFace;
            if (dot(gap, gap) <= 1e-10f * std::max(1.0f, dot(x, x))) {
                onSegment = onTriangle = x;
                return 0;
            }
        }
    }
    float best = std::numeric_limits<float>::max();
    const auto consider = [&](const Vec3 &s, const Vec3 &t) {
        const Vec3 d = s - t;
        const float d2 = dot(d, d);
        if (d2 < best) {
            best = d2;
            onSegment = s;
            onTriangle = t;
        }
    };
    consider(p, closestOnTriangle(p, a, b, c));
    consider(q, closestOnTriangle(q, a, b, c));
    const Vec3 edges[3][2] = {{a, b}, {b, c}, {c, a}};
    for (const auto &e : edges) {
        Vec3 s, t;
        closestOnSegments(p, q, e[0], e[1], s, t);
        consider(s, t);
    }
    return best;
}

std::optional<SweepHit> sweepCapsuleTriangle(const Capsule &capsule, const Vec3 &move, const Vec3 &a, const Vec3 &b,
                                             const Vec3 &c)
{
    if (degenerate(a, b, c))
        return std::nullopt;
    // The distance from a moving convex body to a convex one is convex in
    // time, so Newton steps from the start never pass its first contact.
    const float tolerance = 0.01f;
    float t = 0;
    Vec3 normal{0, 0, 1};
    for (int i = 0; i < 32; ++i) {
        Vec3 s, w;
        const float d = std::sqrt(segmentTriangleDistance2(capsule.a + move * t, capsule.b + move * t, a, b, c, s, w));
        if (d <= 1e-4f) {
            // Cut through: let the body out; reached on the way: a contact.
            if (t == 0)
                return std::nullopt;
            return SweepHit{t, normal};
        }
        normal = (s - w) / d;
        const float rate = dot(move, normal);
        if (d - capsule.radius <= tolerance) {
            // Within reach: a contact only when the rest of the move takes the
            // body further in. One that merely grazes the triangle (as it
            // grazes the next triangle of a flat face it slides along, whose
            // edge it meets within the tolerance) goes on.
            if (comesNearerThan(capsule, move, a, b, c, t, std::min(d, capsule.radius) - tolerance))
                return SweepHit{t, normal};
            return std::nullopt;
        }
        if (rate >= 0)
            return std::nullopt;
        t += (d - capsule.radius) / -rate;
        if (t > 1)
            return std::nullopt;
    }
    return SweepHit{t, normal};
}

Aabb sweptBox(const Capsule &capsule, const Vec3 &move)
{
    Aabb swept;
    const Vec3 r{capsule.radius, capsule.radius, capsule.radius};
    for (const Vec3 &p : {capsule.a, capsule.b, capsule.a + move, capsule.b + move}) {
        swept.add(p - r);
        swept.add(p + r);
    }
    return swept;
}

std::optional<SweepHit> sweepCapsule(std::span<const WorldTriangle> triangles, const Capsule &capsule,
                                     const Vec3 &move)
{
    const Aabb swept = sweptBox(capsule, move);
    std::optional<SweepHit> best;
    for (const WorldTriangle &tri : triangles) {
        const Vec3 lo = cwiseMin(tri.a, cwiseMin(tri.b, tri.c)), hi = cwiseMax(tri.a, cwiseMax(tri.b, tri.c));
        if (lo.x > swept.max.x || hi.x < swept.min.x || lo.y > swept.max.y || hi.y < swept.min.y
            || lo.z > swept.max.z || hi.z < swept.min.z)
            continue;
        const auto h = sweepCapsuleTriangle(capsule, move, tri.a, tri.b, tri.c);
        if (h && (!best || h->time < best->time))
            best = h;
    }
    return best;
}

void TriangleWalkWorld::addBox(const Vec3 &min, const Vec3 &max)
{
    const auto corner = [&](int i) {
        return Vec3{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    };
    // Two triangles a side, each side given by four corner numbers round it.
    static constexpr int sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto &s : sides) {
        m_triangles.push_back({corner(s[0]), corner(s[1]), corner(s[2])});
        m_triangles.push_back({corner(s[0]), corner(s[2]), corner(s[3])});
    }
}

std::optional<float> TriangleWalkWorld::floorBelow(const Vec3 &from) const
{
    std::optional<float> best;
    for (const WorldTriangle &tri : m_triangles) {
        // The vertical line through `from` inside the triangle seen from above
        // (edges count as inside), then its height in the triangle's plane.
        const auto side = [&](const Vec3 &p, const Vec3 &q) {
            return (q.x - p.x) * (from.y - p.y) - (q.y - p.y) * (from.x - p.x);
        };
        const float s0 = side(tri.a, tri.b), s1 = side(tri.b, tri.c), s2 = side(tri.c, tri.a);
        const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
        const Vec3 n = cross(tri.b - tri.a, tri.c - tri.a);
        if (!inside || std::abs(n.z) < 1e-12f)
            continue;
        const float z = tri.a.z - (n.x * (from.x - tri.a.x) + n.y * (from.y - tri.a.y)) / n.z;
        if (z <= from.z && (!best || z > *best))
            best = z;
    }
    return best;
}

std::optional<SweepHit> TriangleWalkWorld::sweep(const Capsule &capsule, const Vec3 &move) const
{
    return sweepCapsule(m_triangles, capsule, move);
}

CameraPose turnedAbout(const CameraPose &pose, float degrees)
{
    CameraPose p = pose;
    const float r = degToRad(degrees), c = std::cos(r), s = std::sin(r);
    p.direction = {pose.direction.x * c - pose.direction.y * s, pose.direction.x * s + pose.direction.y * c,
                   pose.direction.z};
    return p;
}

std::optional<WalkStepResult> walkStep(const WalkWorld &world, const WalkParams &params, const CameraPose &start,
                                       int kind, float turn, float advance, float frames)
{
    if (kind != 0 && kind != -1)
        return std::nullopt;
    if (!std::isfinite(turn) || !std::isfinite(advance) || !std::isfinite(frames) || !isFinite(start.eye)
        || !isFinite(start.direction) || length(start.direction) == 0 || !std::isfinite(params.eyeHeight)
        || !std::isfinite(params.stepThreshold))
        return std::nullopt;
    frames = std::clamp(frames, 0.0f, kWalkMaxFrames);
    WalkStepResult result{turnedAbout(start, turn * kWalkDegreesPerUnit * frames), false};
    CameraPose &pose = result.pose;
    pose.direction = normalized(pose.direction);

    // The move: forwards on the level (or along the line of sight when
    // flying), or to the left.
    const Vec3 level = normalized(Vec3{pose.direction.x, pose.direction.y, 0});
    const float along = advance * kWalkMmPerUnit * frames;
    Vec3 move;
    if (kind == 0)
        move = (params.heightMode == 0 ? pose.direction : level) * -along;
    else
        move = Vec3{-level.y, level.x, 0} * along;

    // Beyond the reach of any scene a step can only be held by a wall before
    // it; one that nothing holds there cannot be walked.
    const float moveLength = length(move);
    if (!std::isfinite(moveLength))
        return std::nullopt;
    const bool beyondReach = moveLength > kWalkMaxReach;
    if (beyondReach)
        move = move * (kWalkMaxReach / moveLength);

    const bool follow = params.heightMode == 1;
    const float threshold = std::max(params.stepThreshold, 0.0f);
    const float floor = pose.eye.z - params.eyeHeight;
    if (params.wallMode == 1 && moveLength > 0) {
        // A walker's body stands on what it climbs; a flyer is a ball at the eye.
        Capsule body{pose.eye, pose.eye, kWalkRadius + kWalkSkin};
        if (follow) {
            body.a.z = floor + threshold + body.radius + 0.5f;
            body.b.z = std::max(body.a.z, pose.eye.z + kWalkHeadroom);
        }
        // Collide and slide: the body goes to the first contact and on with
        // what is left of the move along the surface it met. A slide that
        // meets another surface at once (a corner, or the edge of the next
        // triangle where two touch the body together) slides along that one
        // in turn.
        Vec3 left = move;
        for (int i = 0; i < kWalkSweeps && length(left) > 1e-3f; ++i) {
            const Vec3 shift = pose.eye - start.eye;
            const Capsule moved{body.a + shift, body.b + shift, body.radius};
            const auto hit = world.sweep(moved, left);
            if (!hit) {
                pose.eye += left;
                break;
            }
            result.blocked = true;
            pose.eye += left * hit->time;
            const Vec3 rest = left * (1 - hit->time);
            Vec3 n = hit->normal;
            if (params.heightMode != 0)
                n.z = 0;
            if (length(n) == 0)
                break;
            n = normalized(n);
            left = rest - n * dot(rest, n);
        }
    } else {
        pose.eye += move;
    }
    if (beyondReach && !result.blocked)
        return std::nullopt;
    if (follow)
        if (const auto ground = world.floorBelow({pose.eye.x, pose.eye.y, floor + threshold + 1}))
            pose.eye.z = *ground + params.eyeHeight;
    if (!isFinite(pose.eye))
        return std::nullopt;
    return result;
}

} // namespace qv

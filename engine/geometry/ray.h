#pragma once
// Rays and the two intersection tests that picking is made of.

#include "vec.h"

#include <limits>
#include <optional>

namespace qv {

/// Half-line origin + t * direction for t >= 0. The direction need not be
/// unit length; distances t are then in units of its length, which keeps them
/// comparable when a ray is carried into another space by a matrix.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

/// The point of a ray at parameter t.
constexpr Vec3 pointAt(const Ray &ray, float t) { return ray.origin + ray.direction * t; }

/// Where a ray meets a triangle (a, b, c): the point is
/// (1 - u - v) * a + u * b + v * c = pointAt(ray, t).
struct TriangleIntersection {
    float t = 0;
    float u = 0;
    float v = 0;
};

/// Möller–Trumbore test of a ray against the triangle with corner a and edges
/// e1 = b - a, e2 = c - a. Either side of the triangle counts; edges and
/// corners count; a hit behind the origin (t < 0) or a ray parallel to the
/// triangle's plane does not.
inline std::optional<TriangleIntersection> intersectTriangleEdges(const Ray &ray, const Vec3 &a,
                                                                  const Vec3 &e1, const Vec3 &e2)
{
    const Vec3 p = cross(ray.direction, e2);
    const float det = dot(e1, p);
    if (det == 0)
        return std::nullopt;
    const float inv = 1.0f / det;
    const Vec3 s = ray.origin - a;
    const float u = dot(s, p) * inv;
    if (!(u >= 0 && u <= 1)) // also rejects NaN from a nearly parallel ray
        return std::nullopt;
    const Vec3 q = cross(s, e1);
    const float v = dot(ray.direction, q) * inv;
    if (!(v >= 0 && u + v <= 1))
        return std::nullopt;
    const float t = dot(e2, q) * inv;
    if (!(t >= 0))
        return std::nullopt;
    return TriangleIntersection{t, u, v};
}

/// Ray against the triangle (a, b, c); see intersectTriangleEdges.
inline std::optional<TriangleIntersection> intersectTriangle(const Ray &ray, const Vec3 &a,
                                                             const Vec3 &b, const Vec3 &c)
{
    return intersectTriangleEdges(ray, a, b - a, c - a);
}

/// The parameter interval [enter, exit] of a ray inside a box.
struct RayInterval {
    float enter = 0;
    float exit = 0;
};

/// Slab test: the part of [tMin, tMax] where the ray is inside the box
/// (touching the surface counts), or nothing when they do not meet or the box
/// is empty. A ray with a zero direction component meets the box only when
/// its origin lies within the box's slab on that axis.
std::optional<RayInterval> intersectAabb(const Ray &ray, const Aabb &box, float tMin = 0,
                                         float tMax = std::numeric_limits<float>::infinity());

} // namespace qv

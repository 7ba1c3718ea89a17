#pragma once
// Plain value types of the engine's geometry: vectors, 4x4 matrices and boxes.
// Lengths are millimetres inside the engine; angles at the API are degrees.

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

struct Vec2 {
    float x = 0, y = 0;
    friend constexpr bool operator==(const Vec2 &, const Vec2 &) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr float &operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr Vec3 operator+(const Vec3 &o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3 &o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 &operator+=(const Vec3 &o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3 &operator-=(const Vec3 &o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3 &operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    friend constexpr bool operator==(const Vec3 &, const Vec3 &) = default;
};

constexpr Vec3 operator*(float s, const Vec3 &v) { return v * s; }
constexpr float dot(const Vec3 &a, const Vec3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(const Vec3 &a, const Vec3 &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const Vec3 &v) { return std::sqrt(dot(v, v)); }
/// True when no component is NaN or infinite.
inline bool isFinite(const Vec3 &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
/// Unit vector along v; the zero vector stays zero.
inline Vec3 normalized(const Vec3 &v)
{
    const float l = length(v);
    return l > 0 ? v / l : Vec3{};
}
constexpr Vec3 cwiseMin(const Vec3 &a, const Vec3 &b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
constexpr Vec3 cwiseMax(const Vec3 &a, const Vec3 &b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
constexpr Vec3 cwiseMul(const Vec3 &a, const Vec3 &b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

inline constexpr float kPi = 3.14159265358979323846f;
constexpr float degToRad(float d) { return d * (kPi / 180.0f); }
constexpr float radToDeg(float r) { return r * (180.0f / kPi); }

/// Axis-aligned box; empty() until a point is added.
struct Aabb {
    Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
             std::numeric_limits<float>::lowest()};

    constexpr bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    constexpr void add(const Vec3 &p) { min = cwiseMin(min, p); max = cwiseMax(max, p); }
    constexpr void add(const Aabb &b)
    {
        if (!b.empty()) { min = cwiseMin(min, b.min); max = cwiseMax(max, b.max); }
    }
    constexpr Vec3 center() const { return (min + max) * 0.5f; }
    constexpr Vec3 extent() const { return max - min; }
};

/// Column-major 4x4 matrix (m[col*4+row]), as OpenGL takes it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr float &at(int row, int col) { return m[col * 4 + row]; }
    constexpr float at(int row, int col) const { return m[col * 4 + row]; }

    static constexpr Mat4 identity() { return {}; }
    static Mat4 translation(const Vec3 &t);
    static Mat4 scaling(const Vec3 &s);
    /// Rotation by degrees about fixed axes, X applied first: Rz * Ry * Rx.
    static Mat4 rotationXYZ(const Vec3 &degrees);
    static Mat4 lookAt(const Vec3 &eye, const Vec3 &target, const Vec3 &up);
    static Mat4 perspective(float fovyDegrees, float aspect, float nearZ, float farZ);
    static Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

    Mat4 operator*(const Mat4 &o) const;
    Vec3 transformPoint(const Vec3 &p) const;
    Vec3 transformVector(const Vec3 &v) const;
    /// General inverse; a singular matrix gives the identity.
    Mat4 inverted() const;
    Mat4 transposed() const;
};

/// Box of the eight corners of b transformed by m.
Aabb transformed(const Aabb &b, const Mat4 &m);

} // namespace qv

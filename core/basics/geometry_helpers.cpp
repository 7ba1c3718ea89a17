/*
 * Computes angles and basic vector operations on float input. The angle functions rest on the
 * one-argument std::atan, so each first settles the inputs that would divide by zero or take the
 * root of a negative number. The Deg forms only rescale the radian results.
 */
#include "core/basics/geometry_helpers.h"

#include <cmath>
#include <limits>

namespace sora {

double ArcSin(float a)
{
    if (a == 0.0f)
        return 0.0;
    if (a >= 1.0f)
        return kHalfPi;
    if (a <= -1.0f)
        return -kHalfPi;
    const double x = a;
    // The tangent of the angle is x / sqrt(1 - x²): 0.5 gives 0.5 / 0.866 = 0.577, whose arc
    // tangent is 0.5236 (30°).
    return std::atan(x / std::sqrt(1.0 - x * x));
}

double ArcSinDeg(float a)
{
    return ArcSin(a) * 180.0 / kPi;
}

double ArcCos(float a)
{
    if (a == 0.0f)
        return kHalfPi;
    if (a >= 1.0f)
        return 0.0;
    if (a <= -1.0f)
        return kPi;
    const double x = a;
    const double angle = std::atan(std::sqrt(1.0 - x * x) / x);
    // For negative x the arc tangent is negative, and π moves it into (π/2, π): -0.5 gives -1.047
    // + 3.142 = 2.094 (120°).
    return x < 0.0 ? angle + kPi : angle;
}

double Atan2(float y, float x)
{
    if (x == 0.0f)
        return y > 0.0f ? kHalfPi : -kHalfPi;
    const double angle = std::atan(double(y) / double(x));
    // Unlike std::atan2, π is added for negative y too: (-1, -1) gives 225°, not -135°.
    return x < 0.0f ? angle + kPi : angle;
}

double Atan2Deg(float y, float x)
{
    return Atan2(y, x) * 180.0 / kPi;
}

bool IsPowerOfTwo(qint32 n)
{
    // n - 1 flips the lowest set bit and those below it: 8 & 7 is 0, but 12 & 11 is 8.
    return n > 0 && (n & (n - 1)) == 0;
}

int RoundHalfEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    constexpr double kLimit = std::numeric_limits<int>::max();
    // Both ends are caught before the cast, which is undefined for a value outside int. The lower
    // end is -2147483647, one above the smallest int.
    if (v >= kLimit)
        return std::numeric_limits<int>::max();
    if (v <= -kLimit)
        return -std::numeric_limits<int>::max();
    // The default rounding mode: to nearest, ties to even.
    return int(std::nearbyint(v));
}

float PointDistance(const Vector3 &a, const Vector3 &b)
{
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double dz = double(b.z) - a.z;
    return float(std::sqrt(dy * dy + dx * dx + dz * dz));
}

Vector3 MakeVector(float x, float y, float z)
{
    return Vector3{x, y, z};
}

void CrossProduct(Vector3 &r, const Vector3 &a, const Vector3 &b)
{
    // Computed in full before r is written, so r may alias a or b.
    const Vector3 result{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    r = result;
}

float VectorLength(const Vector3 &v)
{
    const double x = v.x, y = v.y, z = v.z;
    return float(std::sqrt(x * x + y * y + z * z));
}

void NormalizeVector(Vector3 &v)
{
    const float length = VectorLength(v);
    if (length == 0.0f) {
        v = Vector3{};
        return;
    }
    const double scale = 1.0 / double(length);
    v = Vector3{float(v.x * scale), float(v.y * scale), float(v.z * scale)};
}

} // namespace sora

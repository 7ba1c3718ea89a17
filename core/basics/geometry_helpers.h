#pragma once
// Angle and vector helpers shared by the section editor, the placement drag
// and the walk sliders. Angles are in radians unless the name ends in Deg.
// The angle functions accept the edge values of their arguments (0, ±1,
// x = 0) without failing; arithmetic runs in double precision.

#include "qvi.h" // Vector3

#include <QtGlobal>

namespace sora {

/// π as the program has always used it (15 significant digits), and π/2.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kHalfPi = 1.570796326794895;

/// Component i of v: x, y, z for 0, 1, 2.
inline float &axis(Vector3 &v, int i)
{
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

/// Arc sine of a: 0 for a = 0, π/2 for a >= 1, -π/2 for a <= -1 (values
/// beyond ±1 are taken as ±1), otherwise in (-π/2, π/2).
double ArcSin(float a);
/// ArcSin(a) in degrees.
double ArcSinDeg(float a);

/// Arc cosine of a, in [0, π]: π/2 for a = 0, 0 for a >= 1, π for a <= -1
/// (values beyond ±1 are taken as ±1).
double ArcCos(float a);

/// Angle of the direction (x, y), in (-π/2, 3π/2): atan(y / x), plus π when
/// x < 0; for x = 0, π/2 when y > 0 and -π/2 otherwise (also for y = 0).
double Atan2(float y, float x);
/// Atan2(y, x) in degrees.
double Atan2Deg(float y, float x);

/// True for 1, 2, 4, ... 2^30; false for every other value, 0 and
/// negative values included.
bool IsPowerOfTwo(qint32 n);

/// v brought to the nearest whole number, halves to the even one; 0 for a
/// value that is not finite, the int range's ends beyond it.
int RoundHalfEven(double v);

/// Distance between two points.
float PointDistance(const Vector3 &a, const Vector3 &b);

/// The vector (x, y, z).
Vector3 MakeVector(float x, float y, float z);

/// r = a × b. r may be the same object as a or b.
void CrossProduct(Vector3 &r, const Vector3 &a, const Vector3 &b);

/// Length of v.
float VectorLength(const Vector3 &v);

/// Scales v to length 1; a vector of length 0 becomes (0, 0, 0).
void NormalizeVector(Vector3 &v);

} // namespace sora

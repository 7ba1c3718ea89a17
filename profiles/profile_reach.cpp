#include "profiles/profile_reach.h"

#include "core/basics/number_format.h"
#include "profiles/sweep_route_editing.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

bool within(float v) { return std::isfinite(v) && std::abs(v) <= kProfileReach; }

QString reachText() { return FormatNumber(kProfileReach, QStringLiteral("0")); }

} // namespace

bool ProfileWithinReach(const ProfileArrays &a)
{
    const int n = std::min(a.g_ProfileCount, int(a.g_ProfilePoints.size()));
    return std::all_of(a.g_ProfilePoints.begin(), a.g_ProfilePoints.begin() + std::max(n, 0),
                       [](const ProfilePoint &p) { return within(p.x) && within(p.y); });
}

bool RouteWithinReach(const ProfileArrays &a)
{
    const int n = std::min(a.g_RouteCount, int(a.g_RoutePoints.size()));
    return std::all_of(a.g_RoutePoints.begin(), a.g_RoutePoints.begin() + std::max(n, 0),
                       [](const Vector3 &p) { return within(p.x) && within(p.y) && within(p.z); });
}

QString ProfileOutOfReachText()
{
    return QStringLiteral("断面の点の座標は -%1～%1 の範囲で指定してください。この断面は形状に反映できません。")
        .arg(reachText());
}

QString RouteOutOfReachText()
{
    return QStringLiteral("経路の点が形状の範囲を超えています。この経路は形状に反映できません。");
}

QString ProfileRefusedText() { return QStringLiteral("この断面は形状に反映できません。"); }

QString RefusedEditText(const ProfileArrays &arrays, bool withRoute)
{
    if (!ProfileWithinReach(arrays))
        return ProfileOutOfReachText();
    if (withRoute && !RouteWithinReach(arrays))
        return RouteOutOfReachText();
    return ProfileRefusedText();
}

AxisReach RouteAxisReach(const RouteFrame &frame, const Vector3 &unitPoint, int axis, int decimals)
{
    // Moving the world point along the axis moves the unit point along the
    // matrix's column: u(t) = u0 + t * d, each coordinate within reach.
    const Vector3 world = frame.toWorld.transformPoint(unitPoint);
    Vector3 step;
    step[axis] = 1;
    const Vector3 d = frame.toShape.transformVector(step);
    double low = -1e30, high = 1e30;
    double lowAlone = low, highAlone = high;
    for (int j = 0; j < 3; ++j) {
        const double u = unitPoint[j], dj = d[j];
        if (std::abs(dj) < 1e-12)
            continue;
        double a = (-kProfileReach - u) / dj, b = (kProfileReach - u) / dj;
        if (a > b)
            std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
        // Along the axis's own direction in the unit space most.
        if (std::abs(dj) >= std::abs(d[(j + 1) % 3]) && std::abs(dj) >= std::abs(d[(j + 2) % 3])) {
            lowAlone = a;
            highAlone = b;
        }
    }
    if (low > high) {
        low = lowAlone;
        high = highAlone;
    }
    // The matrices are single precision: a limit within a few millionths
    // of a round number is that number (the point is kept inside after).
    const double scale = std::pow(10.0, std::clamp(decimals, 0, 6));
    auto snapped = [scale](double v) {
        const double r = std::round(v * scale) / scale;
        return std::abs(v - r) <= std::abs(v) * 1e-5 ? r * scale : v * scale;
    };
    AxisReach r;
    r.minimum = float(std::ceil(snapped(world[axis] + low) - 1e-6) / scale);
    r.maximum = float(std::floor(snapped(world[axis] + high) + 1e-6) / scale);
    if (r.minimum > r.maximum)
        r.minimum = r.maximum = world[axis];
    return r;
}

Vector3 KeptWithinReach(Vector3 p)
{
    // Only a hair: a coordinate truly beyond stays, for the apply to tell.
    for (int j = 0; j < 3; ++j)
        if (std::abs(p[j]) <= kProfileReach * (1 + 1e-5f))
            p[j] = std::clamp(p[j], -kProfileReach, kProfileReach);
    return p;
}

} // namespace sora

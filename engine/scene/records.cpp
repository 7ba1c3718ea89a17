#include "records.h"

#include <cmath>

namespace qv {

bool lightNumbersFinite(const LightRecord &l)
{
    return isFinite(l.position) && std::isfinite(l.elevation) && std::isfinite(l.direction)
           && std::isfinite(l.spotAngle) && isFinite(l.reference);
}

Vec3 lightDirection(const LightRecord &light)
{
    const float el = degToRad(light.elevation), az = degToRad(light.direction);
    return normalized(Vec3{-std::cos(el) * std::cos(az), -std::cos(el) * std::sin(az), -std::sin(el)});
}

} // namespace qv

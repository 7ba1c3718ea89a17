/*
 * Checks a light's numbers for NaN and infinity, and turns its two angles into a unit vector.
 */
#include "records.h"

#include <cmath>

namespace qv {

bool lightNumbersFinite(const LightRecord &l)
{
    const auto rgb = [](const Rgb &c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b); };
    return rgb(l.colour) && rgb(l.secondColour) && isFinite(l.unnamed) && isFinite(l.position)
           && std::isfinite(l.ambient) && std::isfinite(l.elevation) && std::isfinite(l.direction)
           && std::isfinite(l.unnamed2) && std::isfinite(l.spotAngle) && isFinite(l.reference);
}

Vec3 lightDirection(const LightRecord &light)
{
    // Elevation 90 gives about (0, 0, -1), straight down; elevation 0 with direction 90 gives
    // about (0, 1, 0).
    const float el = degToRad(light.elevation), az = degToRad(light.direction);
    return normalized(Vec3{std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), -std::sin(el)});
}

} // namespace qv

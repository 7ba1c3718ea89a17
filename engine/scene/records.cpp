#include "records.h"

namespace qv {

Vec3 lightDirection(const LightRecord &light)
{
    const float el = degToRad(light.elevation), az = degToRad(light.direction);
    return normalized(Vec3{std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), -std::sin(el)});
}

} // namespace qv

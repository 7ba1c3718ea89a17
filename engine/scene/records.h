#pragma once
// Records exchanged by value with the program: colour and light records are
// wire formats (little-endian, IEEE floats) that colour and light files carry.

#include "geometry/vec.h"

#include <QString>

#include <array>
#include <cstdint>

namespace qv {

struct Rgb {
    float r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

/// 68 bytes: a scene colour (material).
struct ColourRecord {
    Rgb ambient;          ///< level triple, hue of the colour
    Rgb colour;           ///< the colour itself, 0..1
    Rgb reflection;       ///< strength of reflection (specular)
    Rgb emission;
    float opacity = 1;
    float refractionIndex = 1;
    float reflectivity = 0; ///< mirror colours only
    float highlight = 0;    ///< shininess 0..1
    std::int16_t type = 0;  ///< 0 normal, other mirror
    std::int16_t padding = 0;
    friend bool operator==(const ColourRecord &, const ColourRecord &) = default;
};
static_assert(sizeof(ColourRecord) == 68);

enum class LightType : std::int32_t { Parallel = 0, Point = 1, Spot = 2 };

/// The most lights a scene holds.
inline constexpr int kMaxLights = 32;
/// The most lights switched on at once: as many as the renderer draws.
inline constexpr int kMaxLightsOn = 8;

/// 84 bytes: a light.
struct LightRecord {
    Rgb colour;
    Rgb secondColour;
    Vec3 unnamed;
    /// Point and spot lights: where the light is, mm inside (the display
    /// unit at the interface). Parallel lights: the unit vector of the
    /// angles (lightAngleVector), never converted.
    Vec3 position;
    float ambient = 0;      ///< 0..1
    float elevation = 0;    ///< degrees, -90..90
    float direction = 0;    ///< degrees, (-180, 180]
    float unnamed2 = 0;
    float spotAngle = 0;    ///< degrees, 0..90
    Vec3 reference{1, 0, 0};
    std::int32_t type = 0;  ///< LightType
    friend bool operator==(const LightRecord &, const LightRecord &) = default;
};
static_assert(sizeof(LightRecord) == 84);

/// The six parameters a part carries for the sibling interior design
/// program. Their meaning is that program's; the engine only keeps them.
using CompatParams = std::array<std::int32_t, 6>;

/// The light description a part carries for the sibling interior design
/// program, kept and saved as given.
struct CompatLight {
    std::int32_t colour = 0;               ///< light-colour preset 0..14, -1 a colour of its own
    std::array<std::int32_t, 25> values{}; ///< values 1 to 25
    std::array<QString, 3> texts;          ///< texts 1 to 3
    friend bool operator==(const CompatLight &, const CompatLight &) = default;
};

/// True when every number of the light (colours, place, angles, reference
/// direction ...) is finite: a light with a NaN or an infinity cannot be
/// drawn, and a document or light file holding one is refused as damaged.
bool lightNumbersFinite(const LightRecord &light);
/// True for the types a light may have: parallel, point and spot.
constexpr bool knownLightType(std::int32_t type) { return type >= 0 && type <= 2; }
/// A light that may be stored: of a known type, every number finite.
inline bool lightRecordSound(const LightRecord &light) { return knownLightType(light.type) && lightNumbersFinite(light); }

/// The direction a parallel or spot light shines in, from its elevation and
/// direction angles (direction 0 along +X, counter-clockwise seen from above;
/// positive elevation shines downwards from above the horizon).
Vec3 lightDirection(const LightRecord &light);

/// The house a wizard built, as its script's `house` line gives it (mm); a
/// negative value is one the script does not know.
struct HouseInfo {
    float wallThickness = -1;
    float wallHeight = -1;
    float floorHeight = -1;
    friend bool operator==(const HouseInfo &, const HouseInfo &) = default;
};

} // namespace qv

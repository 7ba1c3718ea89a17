#pragma once
// How a texture is laid on a surface: the one record the program reads and
// writes with Qvi_GetTextureInfo / Qvi_SetTextureInfo, kept with each texture
// of the scene and in documents.

#include "geometry/vec.h"

#include <cmath>
#include <cstdint>

namespace qv {

struct TextureInfo {
    /// Bit of `mode`: width and height are the size of one tile (a length)
    /// rather than repeat counts.
    static constexpr int kSizeModeBit = 4;
    /// Bits of `flags`.
    static constexpr int kShaded = 1;           ///< lit like the surface
    static constexpr int kBlackTransparent = 2; ///< black pixels let through
    static constexpr int kSeal = 4;             ///< laid on like a sticker
    static constexpr int kAllFlags = kShaded | kBlackTransparent | kSeal;

    std::int32_t mode = 0;      ///< method 0 planar, 1 cylinder, 2 sphere, 3 box; + 4 for tile sizes
    std::int32_t direction = 0; ///< projection axis: 0 Z, 1 Y, 2 X
    float width = 1;            ///< repeat count across, or tile width in mm (size modes)
    float height = 1;           ///< repeat count down, or tile height in mm (size modes)
    std::int32_t flags = kShaded;
    std::int32_t reverse = 0;   ///< 0 none, 1 horizontal, 2 vertical, 3 both
    float rotation = 0;         ///< degrees

    int method() const { return mode & 3; }
    bool sizesGiven() const { return (mode & kSizeModeBit) != 0; }

    /// Repeat counts across and down as drawing uses them; a record of tile
    /// sizes counts as one repetition until the surface's size maps it.
    Vec2 repeatCounts() const { return sizesGiven() ? Vec2{1, 1} : Vec2{width, height}; }

    friend bool operator==(const TextureInfo &, const TextureInfo &) = default;
};

/// Every value in its range: mode 0..7, direction 0..2, flags only the bits
/// above, reverse 0..3, width and height finite and above 0, rotation finite.
inline bool textureInfoValid(const TextureInfo &t)
{
    return t.mode >= 0 && t.mode <= 7 && t.direction >= 0 && t.direction <= 2
           && (t.flags & ~TextureInfo::kAllFlags) == 0 && t.reverse >= 0 && t.reverse <= 3
           && std::isfinite(t.width) && std::isfinite(t.height) && t.width > 0 && t.height > 0
           && std::isfinite(t.rotation);
}

/// True when a rotation turns the texture's sides a quarter turn: within
/// 1e-3 degrees of 90 or 270 once taken modulo 360 (so -90 and 450 count,
/// 180 and 89.99 do not). Width and height are then exchanged between the
/// texture's own axes and the surface's.
inline bool rotationSwapsSides(float degrees)
{
    if (!std::isfinite(degrees))
        return false;
    double r = std::fmod(double(degrees), 360.0);
    if (r < 0)
        r += 360.0;
    constexpr double tolerance = 1e-3;
    return std::abs(r - 90.0) <= tolerance || std::abs(r - 270.0) <= tolerance;
}

/// The record with width and height exchanged when its rotation is a
/// quarter turn (see rotationSwapsSides); unchanged otherwise. Applying it
/// twice gives the record back.
inline TextureInfo withSidesForRotation(TextureInfo t)
{
    if (rotationSwapsSides(t.rotation)) {
        const float w = t.width;
        t.width = t.height;
        t.height = w;
    }
    return t;
}

} // namespace qv

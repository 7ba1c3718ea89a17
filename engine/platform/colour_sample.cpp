/*
 * Paints a colour as a shaded ball on a background, and sets single value groups of the record it
 * paints from. The colour's values are first held to 0..1, then each pixel is worked out on its
 * own: background, cover by the ball, surface direction, light and the blend of them. Sums may
 * pass 1 on the way, since the last clamping is in toPixel.
 */
#include "colour_sample.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// The finite test comes first because clamp would pass a NaN through. Infinity gives 0 too, not 1.
float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

struct Colour3 {
    float r = 0, g = 0, b = 0;
    Colour3 operator+(const Colour3 &o) const { return {r + o.r, g + o.g, b + o.b}; }
    Colour3 operator*(float s) const { return {r * s, g * s, b * s}; }
};

Colour3 from(const Rgb &c) { return {unit(c.r), unit(c.g), unit(c.b)}; }

QRgb toPixel(const Colour3 &c)
{
    const auto channel = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

/// The checker's two greys, as image editors show transparency.
constexpr float kCheckerDark = 0.6f;
constexpr float kCheckerLight = 1.0f;
/// Ambient light falling on the ball, and the key light's direction
/// (x right, y up, z towards the viewer; unit length).
constexpr float kAmbientLight = 0.35f;
constexpr float kLightX = -0.45f, kLightY = 0.55f, kLightZ = 0.7035f;

} // namespace

// Values are stored as given; paintColourSample does the clamping. Kinds 4 and 7 ignore b and c.
bool setColourSampleValue(ColourRecord &colour, int kind, float a, float b, float c)
{
    switch (kind) {
    case 0: colour.ambient = {a, b, c}; return true;
    case 1: colour.colour = {a, b, c}; return true;
    case 2: colour.reflection = {a, b, c}; return true;
    case 3: colour.emission = {a, b, c}; return true;
    case 4: colour.opacity = a; return true;
    case 7: colour.highlight = a; return true;
    default: return false;
    }
}

QImage paintColourSample(const ColourRecord &colour, QSize size, const ColourSampleStyle &style)
{
    constexpr int kMaxSide = 4096;
    if (size.isEmpty() || size.width() > kMaxSide || size.height() > kMaxSide)
        return {};
    QImage image(size, QImage::Format_RGB32);

    const Colour3 diffuse = from(colour.colour);
    const Colour3 ambient = from(colour.ambient);
    const Colour3 reflection = from(colour.reflection);
    const Colour3 emission = from(colour.emission);
    const float opacity = unit(colour.opacity);
    const float shininess = 4.0f + 124.0f * unit(colour.highlight);
    const Colour3 plain = from(style.background);

    const int w = size.width(), h = size.height();
    const float radius = 0.42f * float(std::min(w, h));
    const float cx = 0.5f * float(w), cy = 0.5f * float(h);
    // At least 4, which also keeps the divisions by `square` below from being by zero when the
    // shorter side is under 8.
    const int square = std::max(4, std::min(w, h) / 8);
    // Half-vector of the light and the viewer (0, 0, 1), for the highlight.
    const float hx = kLightX, hy = kLightY, hz = kLightZ + 1.0f;
    const float hLength = std::sqrt(hx * hx + hy * hy + hz * hz);

    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float grey = ((x / square + y / square) % 2 == 0) ? kCheckerLight : kCheckerDark;
            const Colour3 back = style.checker ? Colour3{grey, grey, grey} : plain;

            // Measured from the pixel's centre in units of the radius, with y turned round because
            // image rows run downwards.
            const float px = (float(x) + 0.5f - cx) / radius;
            const float py = (cy - float(y) - 0.5f) / radius;
            const float d = std::sqrt(px * px + py * py);
            // Coverage over about one pixel at the rim, so the edge is smooth.
            const float cover = std::clamp((1.0f - d) * radius + 0.5f, 0.0f, 1.0f);
            // At a radius of 42, half a pixel is about 0.012, so pixels from d = 1.012 outwards
            // show background only.
            if (cover <= 0) {
                line[x] = toPixel(back);
                continue;
            }
            // Pixels just outside the circle take the normal of the nearest rim point, which keeps
            // it at unit length.
            const float inside = std::min(d, 1.0f);
            const float nx = px / std::max(d, 1.0f), ny = py / std::max(d, 1.0f);
            const float nz = std::sqrt(std::max(0.0f, 1.0f - inside * inside));
            const float lambert = std::max(0.0f, nx * kLightX + ny * kLightY + nz * kLightZ);
            // In the middle of the ball nh is about 0.923: with exponent 4 the highlight is still
            // about 0.73, with 128 almost nothing.
            const float nh = std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hLength);
            const float spec = std::pow(nh, shininess);

            const Colour3 body = ambient * kAmbientLight + diffuse * lambert;
            const Colour3 shine = reflection * spec + emission;
            // Shine is added outside the opacity blend, so a ball of opacity 0 still shows it.
            const Colour3 ball = back * (1.0f - opacity) + body * opacity + shine;
            line[x] = toPixel(back * (1.0f - cover) + ball * cover);
        }
    }
    return image;
}

} // namespace qv

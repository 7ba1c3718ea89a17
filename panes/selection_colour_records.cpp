/*
 * Compares two colour records field by field with exact float equality: the smallest rounding
 * difference makes them unequal, and so does a NaN in either one.
 */
#include "selection_colour_records.h"

namespace sora {

bool ColourRecordsEqual(const qv::ColourRecord &a, const qv::ColourRecord &b)
{
    const auto sameRgb = [](const qv::Rgb &x, const qv::Rgb &y) { return x.r == y.r && x.g == y.g && x.b == y.b; };
    return sameRgb(a.ambient, b.ambient) && sameRgb(a.colour, b.colour) && sameRgb(a.reflection, b.reflection)
           && sameRgb(a.emission, b.emission) && a.opacity == b.opacity && a.refractionIndex == b.refractionIndex
           && a.reflectivity == b.reflectivity && a.highlight == b.highlight && a.type == b.type
           && a.padding == b.padding;
}

} // namespace sora

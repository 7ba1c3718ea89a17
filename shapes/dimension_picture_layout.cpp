/*
 * Places the dimension chains around a picture and fits a shape's box into the area they leave.
 * The layout comes first and is the fixed frame for each fit, which rounds the box to whole pixels
 * and keeps the scale fractional.
 */
#include "shapes/dimension_picture_layout.h"

#include <cmath>
#include <limits>

namespace sora {

DimensionPictureLayout DimensionPictureLayout::of(QSize inner, double labelWidth, double digitHeight)
{
    DimensionPictureLayout l;
    l.PW = inner.width();
    l.PH = inner.height();
    l.m = RoundHalfEven(l.PH / 40.0);
    l.ml = RoundHalfEven(l.PW / 15.0);
    l.mt = RoundHalfEven(l.PH / 20.0);
    l.tw = labelWidth;
    l.th = digitHeight;
    // Three gaps and two label widths are held back, so x2 ends one label width short of the right
    // edge: PW 300, PH 200 and tw 40 give ml 20, m 5, AW 185, x1 215 and x2 260.
    l.AW = RoundHalfEven(l.PW - l.ml - 3 * l.m - 2 * l.tw);
    l.AH = RoundHalfEven(l.PH - l.mt - 3 * l.m - 3 * l.th);
    l.x1 = l.AW + l.ml + 2 * l.m;
    l.x2 = RoundHalfEven(l.tw + l.m + l.x1);
    l.y1 = RoundHalfEven(l.th + l.mt + l.AH + 2 * l.m);
    l.y2 = RoundHalfEven(l.th + l.m + l.y1);
    return l;
}

FittedBox FitIntoArea(const DimensionPictureLayout &l, double across, double down)
{
    FittedBox f;
    f.L = f.R = l.ml;
    f.T = f.B = l.mt;
    if (!(across > 0) || !(down > 0))
        return f;
    // Cross-multiplying compares the proportions without a division; a tie takes this branch.
    if (across * l.AH >= down * l.AW) {
        // The width limits.
        f.scale = float(l.AW / across);
        f.L = l.ml;
        f.R = l.AW + l.ml;
        f.DW = l.AW;
        f.DH = RoundHalfEven(double(f.scale) * down);
        f.T = RoundHalfEven((l.AH - f.DH) / 2.0 + l.mt);
        f.B = f.T + f.DH;
    } else {
        f.scale = float(l.AH / down);
        f.T = l.mt;
        f.B = l.AH + l.mt;
        f.DH = l.AH;
        f.DW = RoundHalfEven(double(f.scale) * across);
        f.L = RoundHalfEven((l.AW - f.DW) / 2.0 + l.ml);
        f.R = f.L + f.DW;
    }
    return f;
}

} // namespace sora

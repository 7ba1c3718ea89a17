#pragma once
// The layout of the small dimensioned pictures of the wall and roof dialogs
// (the wall in elevation, the roof in plan): margins, the area the shape is
// fitted into and the places of the dimension chains on its right and below
// it. The layout is computed once, when the dialog loads, from the picture's
// inner size and the size of its labels; the fit of the shape at every
// drawing. All values are the picture's pixels, x to the right, y downwards.

#include "core/basics/geometry_helpers.h"

#include <QSize>

namespace sora {

struct DimensionPictureLayout {
    int PW = 0, PH = 0; ///< the picture's inner width and height
    int m = 0;          ///< gap unit and half-length of the ticks
    int ml = 0, mt = 0; ///< left and top margins
    double tw = 0;      ///< room for a label across: the width of "123.000"
    double th = 0;      ///< room for a label upwards: the height of "0"
    int AW = 0, AH = 0; ///< the area the shape is fitted into, at (ml, mt)
    int x1 = 0;         ///< x of the inner height chain
    int x2 = 0;         ///< x of the whole height line
    int y1 = 0;         ///< y of the inner width chain
    int y2 = 0;         ///< y of the whole width line

    /// The layout of a picture of inner size `inner` whose label "123.000"
    /// is `labelWidth` wide and whose "0" is `digitHeight` high.
    static DimensionPictureLayout of(QSize inner, double labelWidth, double digitHeight);

    friend bool operator==(const DimensionPictureLayout &, const DimensionPictureLayout &) = default;
};

/// The box a shape is drawn in: left, top, right and bottom, its drawn width
/// and height, and the scale (pixels per display unit).
struct FittedBox {
    int L = 0, T = 0, R = 0, B = 0;
    int DW = 0, DH = 0;
    float scale = 0;
    friend bool operator==(const FittedBox &, const FittedBox &) = default;
};

/// A shape `across` wide and `down` high fitted into the layout's area: the
/// limiting side fills the area, the other is centred. A shape without a
/// size (either side 0 or less) is an empty box at the area's corner.
FittedBox FitIntoArea(const DimensionPictureLayout &layout, double across, double down);

} // namespace sora

/*
 * Shrinks a picture's size to a square box and places the result centred across its longer side.
 */
#include "palette_picture_fit.h"

#include <algorithm>
#include <cmath>

namespace sora {

QRect FitPictureInBox(QSize picture, int box, QPoint origin, bool *stretched)
{
    if (stretched)
        *stretched = false;
    if (picture.isEmpty() || box <= 0)
        return QRect(origin, QSize(0, 0));
    double width = picture.width();
    double height = picture.height();
    const bool landscape = width > height;
    const double longer = landscape ? width : height;
    // 200 × 100 in a box of 98: factor 200 / 98, shown 98 × 49, top offset (98 - 49) / 2 = 24.
    if (longer > box) {
        const double factor = longer / box;
        width /= factor;
        height /= factor;
        if (stretched)
            *stretched = true;
    }
    // Without the minimum, 1000 × 2 would round to 98 × 0.
    const QSize shown(std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height))));
    if (landscape)
        return QRect(QPoint(origin.x(), origin.y() + (box - shown.height()) / 2), shown);
    return QRect(QPoint(origin.x() + (box - shown.width()) / 2, origin.y()), shown);
}

} // namespace sora

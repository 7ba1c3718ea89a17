/*
 * Finds the ridge that gives a hip roof equal slopes: 10 by 6 gives x 0.4.
 */
#include "shapes/roof_slopes.h"

namespace sora {

RoofFractions EqualSlopeFractions(float sizeX, float sizeY)
{
    RoofFractions f;
    if (sizeX != 0 && sizeX > sizeY)
        f.x = (sizeX - sizeY) / sizeX;
    else if (sizeY != 0)
        f.y = (sizeY - sizeX) / sizeY;
    return f;
}

} // namespace sora

// Environment switches: display, grid and walk-through settings that the
// program reads at start-up and hands to the engine. They are stored here and
// given back by their getters; lengths cross in the display unit.

#include "qvi.h"
#include "qvi_internal.h"

#include <cmath>

// ---------------------------------------------------------------- engine life

int Qvi_SetReusePixelFormatFlag(int flag)
{
    // Kept exactly as given, not reduced to 0 or 1, so the getter returns the same number.
    eng().reusePixelFormat = flag;
    return 0;
}

int Qvi_GetReusePixelFormatFlag() { return eng().reusePixelFormat; }

// ---------------------------------------------------------------- views and panes

int Qvi_SetPartsDispMode(int mode)
{
    // A mode outside 0 to 2 leaves the earlier one in force: after 2, a call with 3 answers -1 and
    // the getter still gives 2.
    QV_FAIL_IF(mode < 0 || mode > 2, -1);
    eng().partsDispMode = mode;
    return 0;
}

int Qvi_GetPartsDispMode() { return eng().partsDispMode; }

int Qvi_SetForceModulation(int flag)
{
    eng().forceModulation = flag;
    return 0;
}

int Qvi_GetForceModulation() { return eng().forceModulation; }

int Qvi_UseDrawFactor(int flag)
{
    eng().useDrawFactor = flag;
    return 0;
}

int Qvi_GetUseDrawFactor() { return eng().useDrawFactor; }

int Qvi_SetForceTrueColor(int flag)
{
    eng().forceTrueColor = flag;
    return 0;
}

int Qvi_GetForceTrueColor() { return eng().forceTrueColor; }

int Qvi_SetLevelOfDetail(int level)
{
    // Any level is accepted, negative ones included; a user of this field cannot count on a range.
    eng().levelOfDetail = level;
    return 0;
}

int Qvi_GetLevelOfDetail() { return eng().levelOfDetail; }

int Qvi_SetPartsDrawDepth(int depth)
{
    // 0 is a valid depth; only negative values are refused.
    QV_FAIL_IF(depth < 0, -1);
    eng().partsDrawDepth = depth;
    return 0;
}

int Qvi_GetPartsDrawDepth() { return eng().partsDrawDepth; }

// ---------------------------------------------------------------- grid

int Qvi_SetBaseSizeMode(int mode)
{
    eng().baseSizeMode = mode;
    return 0;
}

int Qvi_GetBaseSizeMode(int &mode)
{
    // The mode goes out through the reference and the return value is only a status, unlike the
    // display getters above, which return the setting itself.
    mode = eng().baseSizeMode;
    return 0;
}

int Qvi_SetBaseSize(float &size)
{
    // The finite test is needed beside the comparison: NaN <= 0 is false, so NaN would otherwise
    // be stored. A size of 0 is refused too.
    QV_FAIL_IF(!std::isfinite(size) || size <= 0, -1);
    // Held in millimetres, so the stored length does not depend on the display unit; the getter
    // converts it back.
    eng().baseSize = eng().toMm(size);
    return 0;
}

int Qvi_GetBaseSize(float &size)
{
    size = eng().fromMm(eng().baseSize);
    return 0;
}

int Qvi_SetUnitDegree(float &degrees)
{
    // An angle has no length unit, so it is checked like the base size but stored without
    // conversion.
    QV_FAIL_IF(!std::isfinite(degrees) || degrees <= 0, -1);
    eng().unitDegree = degrees;
    return 0;
}

int Qvi_GetUnitDegree(float &degrees)
{
    degrees = eng().unitDegree;
    return 0;
}

// ---------------------------------------------------------------- walk-through

int Qvi_SetWalkThroughMode(int wallMode, int heightMode)
{
    // Both modes are replaced together and unchecked; to change one, pass the other's present
    // value along.
    eng().walkWallMode = wallMode;
    eng().walkHeightMode = heightMode;
    return 0;
}

int Qvi_GetWalkThroughMode(int &wallMode, int &heightMode)
{
    wallMode = eng().walkWallMode;
    heightMode = eng().walkHeightMode;
    return 0;
}

int Qvi_SetTall(float &height)
{
    // Unlike the base size, a height of 0 is allowed. The check comes before the conversion, so a
    // refused value leaves the stored height alone.
    QV_FAIL_IF(!std::isfinite(height) || height < 0, -1);
    eng().eyeHeight = eng().toMm(height);
    return 0;
}

int Qvi_GetTall(float &height)
{
    height = eng().fromMm(eng().eyeHeight);
    return 0;
}

int Qvi_SetThreshold(float threshold)
{
    // 0 is accepted here as well; NaN and infinity are stopped by the finite test, since NaN < 0
    // is false.
    QV_FAIL_IF(!std::isfinite(threshold) || threshold < 0, -1);
    eng().stepThreshold = eng().toMm(threshold);
    return 0;
}

int Qvi_GetThreshold(float &threshold)
{
    // Converted from millimetres on each call, like the other lengths.
    threshold = eng().fromMm(eng().stepThreshold);
    return 0;
}

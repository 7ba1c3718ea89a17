// How the panes look beyond the scene itself: the perspective pane's depth
// range and fog, and the scales of the lights' ambient and own light. All of
// it is the engine's state for the run (a new scene keeps it); lengths cross
// in the display unit.

#include "qvi.h"
#include "qvi_internal.h"

#include <cmath>

namespace {

/// A distance from the program in mm, or nullopt when it is no distance:
/// not above 0, or not finite before or after the conversion.
std::optional<float> distanceInMm(float value)
{
    if (!std::isfinite(value) || value <= 0)
        return std::nullopt;
    const float mm = eng().toMm(value);
    if (!std::isfinite(mm) || mm <= 0)
        return std::nullopt;
    return mm;
}

/// The automatic depth range of the current view over what the panes draw,
/// with the stored near distance as its least near distance.
qv::DepthRange automaticRange()
{
    qv::ViewRange automatic = eng().viewRange;
    automatic.fixed = false;
    return qv::perspectiveDepthRange(scn().currentView, scn().drawnBounds(), automatic);
}

} // namespace

// ---------------------------------------------------------------- fog

int Qvi_GetFogMode() { return eng().fog.mode; }

int Qvi_SetFogMode(int mode)
{
    QV_FAIL_IF(mode < 0 || mode > 3, -1);
    eng().fog.mode = mode;
    return 0;
}

int Qvi_GetFogDensity(float &density)
{
    density = eng().fog.density;
    return 0;
}

int Qvi_SetFogDensity(float density)
{
    QV_FAIL_IF(!std::isfinite(density) || density < 0 || density > 1, -1);
    eng().fog.density = density;
    return 0;
}

int Qvi_SetFogExpParam(float scale, float floor)
{
    QV_FAIL_IF(!std::isfinite(scale) || scale < 0 || scale > qv::kMaxFogScale, -1);
    QV_FAIL_IF(!std::isfinite(floor) || floor < 0 || floor >= 1, -1);
    eng().fog.expScale = scale;
    eng().fog.expFloor = floor;
    return 0;
}

int Qvi_GetFogExpParam(float &scale, float &floor)
{
    scale = eng().fog.expScale;
    floor = eng().fog.expFloor;
    return 0;
}

// ---------------------------------------------------------------- view range

int Qvi_GetClippingMode() { return eng().viewRange.fixed ? 1 : 0; }

int Qvi_SetClippingMode(int mode)
{
    QV_FAIL_IF(mode != 0 && mode != 1, -1);
    qv::ViewRange &range = eng().viewRange;
    QV_FAIL_IF(mode == 1 && !(range.farMm > range.nearMm), -1);
    range.fixed = mode == 1;
    return 0;
}

int Qvi_GetNearClip(int kind, float &distance)
{
    QV_FAIL_IF(kind != 0 && kind != 1, -1);
    distance = eng().fromMm(kind == 0 ? automaticRange().nearZ : eng().viewRange.nearMm);
    return 0;
}

int Qvi_GetFarClip(int kind, float &distance)
{
    QV_FAIL_IF(kind != 0 && kind != 1, -1);
    distance = eng().fromMm(kind == 0 ? automaticRange().farZ : eng().viewRange.farMm);
    return 0;
}

int Qvi_SetFixedNearClip(float &distance)
{
    const std::optional<float> mm = distanceInMm(distance);
    QV_FAIL_IF(!mm, -1);
    eng().viewRange.nearMm = *mm;
    return 0;
}

int Qvi_SetFixedFarClip(float &distance)
{
    const std::optional<float> mm = distanceInMm(distance);
    QV_FAIL_IF(!mm, -1);
    eng().viewRange.farMm = *mm;
    return 0;
}

// ---------------------------------------------------------------- colour adjustment

int Qvi_GetColorAdjustParam(float &ambient, float &diffuse)
{
    ambient = eng().lightScales.ambient;
    diffuse = eng().lightScales.diffuse;
    return 0;
}

int Qvi_SetColorAdjustParam(float ambient, float diffuse)
{
    const auto bad = [](float v) { return !std::isfinite(v) || v < 0 || v > qv::kMaxLightScale; };
    QV_FAIL_IF(bad(ambient) || bad(diffuse), -1);
    eng().lightScales = {ambient, diffuse};
    return 0;
}

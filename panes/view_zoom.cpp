/*
 * Computes new scales, centres and eye positions for the panes' zoom from plain numbers, without
 * touching the engine or any shared state. An empty result means the input or the outcome was
 * unusable, and the caller then leaves the value as it is.
 */
#include "view_zoom.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

bool insideLimits(float f) { return std::isfinite(f) && f > MinUnitFactor && f < MaxUnitFactor; }

} // namespace

std::optional<float> ClickZoomFactor(float factor, bool zoomIn)
{
    if (!std::isfinite(factor))
        return std::nullopt;
    // Only the old factor is compared with the limit. From 1, zooming in gives 0.707 and zooming
    // out 1.414.
    if (zoomIn)
        return factor > MinUnitFactor ? std::optional<float>(factor / ZoomStep) : std::nullopt;
    return factor < MaxUnitFactor ? std::optional<float>(factor * ZoomStep) : std::nullopt;
}

std::optional<float> BandZoomFactor(float factor, float w, float h, float W, float H)
{
    if (!insideLimits(factor) || !(W > 0) || !(H > 0) || !std::isfinite(W) || !std::isfinite(H))
        return std::nullopt;
    if (!std::isfinite(w) || !std::isfinite(h))
        return std::nullopt;
    // A 200 x 90 band in a 400 x 300 pane has shares 0.5 and 0.3; the larger wins and the scale
    // halves.
    const float share = std::max(std::abs(w) / W, std::abs(h) / H);
    const float zoomed = factor * share;
    if (!insideLimits(zoomed))
        return std::nullopt;
    return zoomed;
}

QRectF ZoomBandRect(float pressX, float pressY, float lastX, float lastY)
{
    const QPointF a(pressX - ZoomBandOffset, pressY - ZoomBandOffset);
    const QPointF b(lastX - ZoomBandOffset, lastY - ZoomBandOffset);
    return QRectF(a, b).normalized();
}

std::optional<Vector3> ZoomCentreKeeping(int pane, const Vector3 &centre, const Vector3 &anchor, float ratio)
{
    int a = 0, b = 0;
    switch (pane) {
    case 0: a = 0, b = 2; break;
    case 1: a = 1, b = 2; break;
    case 2: a = 0, b = 1; break;
    default: return std::nullopt;
    }
    Vector3 c = centre;
    // Scales the centre's distance from the anchor: centre 0, anchor 10 and ratio 0.5 give 5, half
    // as far in world units and so equally far in pixels.
    c[a] = anchor[a] + (centre[a] - anchor[a]) * ratio;
    c[b] = anchor[b] + (centre[b] - anchor[b]) * ratio;
    if (!isFinite(c))
        return std::nullopt;
    return c;
}

std::optional<PerspectiveZoom> PerspectiveZoomAt(const Vector3 &eye, const Vector3 &direction, float distance,
                                                 const Vector3 &point, std::optional<float> hitDistance,
                                                 const Vector3 &sceneCentre, bool zoomIn, bool recentre)
{
    const Vector3 toPoint = point - eye;
    const float n = qv::length(toPoint);
    if (!(n > 0) || !std::isfinite(n))
        return std::nullopt;
    const Vector3 ray = toPoint / n;
    const float d = hitDistance ? *hitDistance : qv::length(sceneCentre - eye);
    if (!std::isfinite(d))
        return std::nullopt;
    const Vector3 target = eye + ray * d;
    const float d2 = zoomIn ? d / ZoomStep : d * ZoomStep;
    PerspectiveZoom z;
    if (recentre) {
        z.eye = target - direction * d2;
        z.distance = d;
    } else {
        // Zooming in with d = 10 gives d2 = 7.07, so the eye moves 2.93 towards the target;
        // zooming out makes d - d2 negative and it backs away.
        z.eye = eye + ray * (d - d2);
        z.distance = zoomIn ? distance / ZoomStep : distance * ZoomStep;
    }
    if (!isFinite(z.eye) || !std::isfinite(z.distance) || !(z.distance > 0))
        return std::nullopt;
    return z;
}

} // namespace sora

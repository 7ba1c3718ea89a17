#include "actions/action_preview_time.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

/// Takes `t` back by whole round trips until it is at most 2L (a bounded
/// step however long the preview ran).
float foldRoundTrips(double elapsed, float lastKeyTime)
{
    if (!(lastKeyTime > 0.0f) || !std::isfinite(elapsed) || elapsed <= 0)
        return 0.0f;
    // In double: a time too large for a float still folds to a finite one.
    const double trip = 2.0 * double(lastKeyTime);
    double t = elapsed;
    if (t > trip) {
        t = std::fmod(t, trip);
        if (t == 0.0)
            t = trip; // a whole number of trips stands at the end of one
    }
    return std::min(float(t), 2.0f * lastKeyTime);
}

} // namespace

float previewPlayTime(double elapsed, float lastKeyTime, int actionType)
{
    if (!(lastKeyTime > 0.0f))
        return 0.0f;
    float t = foldRoundTrips(elapsed, lastKeyTime);
    if (actionType == 1 && t > lastKeyTime)
        t -= lastKeyTime;
    return t;
}

PreviewBand previewBandAt(float t, float lastKeyTime, int actionType, int status, int fps)
{
    if (t >= lastKeyTime && actionType == 2)
        return {int(std::floor((2.0f * lastKeyTime - t) * float(fps))), false};
    if (status == 1)
        return {int(std::floor(t * float(fps))), true};
    return {int(std::floor((lastKeyTime - t) * float(fps))), false};
}

float previewStopTime(double elapsed, float lastKeyTime)
{
    if (!(lastKeyTime > 0.0f))
        return 0.0f;
    float t = foldRoundTrips(elapsed, lastKeyTime);
    if (t > lastKeyTime)
        t = 2.0f * lastKeyTime - t;
    return t;
}

int previewCursorX(float t, int fps, int cellWidth) { return int(std::trunc(t * float(fps))) * cellWidth; }

} // namespace sora

/*
 * Holds the arithmetic behind the timer's motions: angles and positions of the rotation display,
 * the blend between two warp poses, and the conversion of values into slider knob positions. Apart
 * from StartWarp(), which fills the motion state, and EngineNow(), which asks the engine for its
 * clock, the functions work on their arguments alone. Angles are in degrees and the rotation acts
 * in the horizontal plane, so z passes through unchanged.
 */
#include "core/lifecycle/motion_steps.h"

#include "core/basics/geometry_helpers.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

constexpr double kPi = 3.14159265358979323846;
double toDegrees(double radians) { return radians * 180.0 / kPi; }
double toRadians(double degrees) { return degrees * kPi / 180.0; }

float clampTop(float position, float top, float bottom)
{
    position = std::max(position, top);
    return std::min(position, bottom);
}

} // namespace

// The arctangent covers only -90 to 90, so an eye on the negative x side gets 180 added: dx = -1,
// dy = 1 gives -45 + 180 = 135. With dx 0 the division is avoided, and an eye right on the centre
// gives 270.
double RotationEyeAngleOf(const Vector3 &eye, const Vector3 &centre)
{
    const double dx = double(eye.x) - centre.x;
    const double dy = double(eye.y) - centre.y;
    if (dx != 0)
        return toDegrees(std::atan(dy / dx)) + (dx < 0 ? 180.0 : 0.0);
    return dy > 0 ? 90.0 : 270.0;
}

// Measures the reversed direction, so a view that looks at the centre has the same heading as its
// eye angle. Direction (0, 1) gives 270.
double RotationDirAngleOf(const Vector3 &direction)
{
    // The quadrant comes from the direction itself, so a view that does not
    // look at the centre keeps its heading at the first step.
    double angle = toDegrees(std::atan2(-double(direction.y), -double(direction.x)));
    if (angle < 0)
        angle += 360.0;
    return angle;
}

double RotationStep(double elapsed, int period)
{
    double step = elapsed * 360.0 / period;
    // After a long gap whole turns are dropped and the rest is rounded: 25 seconds at period 10 is
    // 900 degrees, which becomes 180.
    if (step > 360)
        step = double(std::llround(step) % 360);
    return step;
}

double AdvanceRotationAngle(double current, double start, double step, int stepSign, bool endless)
{
    current += step;
    if (current > 720)
        current -= 360;
    if (current < -720)
        current += 360;
    if (!endless) {
        // One turn ends on the start angle itself, not past it, because rotationStep() tests for
        // equality. A rewind ends as soon as it is back at the start.
        if (stepSign > 0 && current - start >= 360)
            current = start;
        else if (stepSign < 0 && current - start <= 0)
            current = start;
    }
    return current;
}

Vector3 RotatedDirection(const Vector3 &current, double degrees)
{
    const double length = std::hypot(double(current.x), double(current.y));
    // The minus signs undo the reversal in RotationDirAngleOf(); keeping the horizontal length
    // preserves the tilt of the view.
    return {float(-std::cos(toRadians(degrees)) * length), float(-std::sin(toRadians(degrees)) * length), current.z};
}

Vector3 RotatedEye(const Vector3 &current, const Vector3 &centre, double degrees)
{
    const double radius = std::hypot(double(current.x) - centre.x, double(current.y) - centre.y);
    return {float(centre.x + std::cos(toRadians(degrees)) * radius),
            float(centre.y + std::sin(toRadians(degrees)) * radius), current.z};
}

int RotationMarkerLeft(double currentEyeAngle, double startEyeAngle)
{
    // The marker travels from 17 to just short of 127: half a turn gives 180 / 360 * 110 + 17 =
    // 72, and a full turn is back at 17.
    const long long turned = std::llround(currentEyeAngle - startEyeAngle) % 360;
    return int(std::lround(double(turned) / 360.0 * 110.0 + 17.0));
}

WarpPose InterpolateWarp(const WarpPose &from, const WarpPose &to, double t)
{
    const auto lerp = [t](float a, float b) { return float(a + (double(b) - a) * t); };
    WarpPose r;
    r.eye = {lerp(from.eye.x, to.eye.x), lerp(from.eye.y, to.eye.y), lerp(from.eye.z, to.eye.z)};
    r.direction = {lerp(from.direction.x, to.direction.x), lerp(from.direction.y, to.direction.y),
                   lerp(from.direction.z, to.direction.z)};
    r.angle = lerp(from.angle, to.angle);
    return r;
}

// The time must come from the clock that EngineNow() reads, since warpStep() subtracts it from
// that. The timer interval is left to the caller.
void StartWarp(MotionState &m, const WarpPose &from, const WarpPose &to, double now)
{
    m.WarpFrom = from;
    m.WarpTo = to;
    m.MotionStartTime = now;
    m.WarpInProgress = 1;
}

float SliderKnobTop(float value, float lo, float hi, float top, float bottom, float range)
{
    if (value < lo)
        return bottom;
    if (value > hi)
        return top;
    // Larger values sit higher, which means a smaller Top. With limits 400 and 2400, top 10 and
    // range 100, the value 1400 gives 10 + 100 * 1000 / 2000 = 60.
    return clampTop(top + range * (hi - value) / (hi - lo), top, bottom);
}

float SliderKnobPosition(float knobTop, float top, float range)
{
    // Gives a percentage, 100 with the knob at the top; a range of 0 or less returns 0 instead of
    // dividing.
    return range > 0 ? 100 - (knobTop - top) * 100 / range : 0;
}

float EyeHeightSliderTop(float heightMm, int walkMethod, float top, float bottom, float range)
{
    const bool wide = walkMethod == 2 || walkMethod == 3;
    return SliderKnobTop(heightMm, wide ? 0 : 400, wide ? 10000 : 2400, top, bottom, range);
}

float LookSliderTop(const Vector3 &direction, float top, float bottom, float range)
{
    const float length = VectorLength(direction);
    // A zero direction counts as a level look, which avoids dividing by zero.
    const double angle = length > 0 ? ArcSinDeg(direction.z / length) : 0.0;
    return SliderKnobTop(float(angle), -90, 90, top, bottom, range);
}

float ViewAngleSliderTop(float angle, float top, float bottom, float range)
{
    return SliderKnobTop(angle, 30, 120, top, bottom, range);
}

double EngineNow()
{
    double now = 0;
    Qvi_GetCurrentTime(now);
    return now;
}

} // namespace sora

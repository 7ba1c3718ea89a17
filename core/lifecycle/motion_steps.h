#pragma once
// The arithmetic of the main timer's motions, as free functions over plain
// values: the rotation display's angles and steps, the warp's interpolation
// and the walk-slider knob positions.

#include "core/lifecycle/motion_state.h"

namespace sora {

/// Angle in degrees of the eye around `centre`, seen from above (0 along +X,
/// counter-clockwise), in [-90, 270).
double RotationEyeAngleOf(const Vector3 &eye, const Vector3 &centre);
/// Angle in degrees of the reversed horizontal look direction, the angle
/// whose cosine and sine give the direction as (-cos, -sin), in [0, 360).
double RotationDirAngleOf(const Vector3 &direction);

/// Degrees the rotation turns after `elapsed` seconds at `period` seconds per
/// turn, before the sign: above 360 it is rounded and taken modulo 360.
double RotationStep(double elapsed, int period);

/// Adds `step` to a rotation angle: beyond +-720 it comes back by 360; unless
/// `endless`, a forward turn that completes 360 degrees from `start` (or a
/// backward one that comes back to `start`) stops at `start`.
double AdvanceRotationAngle(double current, double start, double step, int stepSign, bool endless);

/// The direction for direction angle `degrees`, keeping the horizontal
/// length and the height of `current`.
Vector3 RotatedDirection(const Vector3 &current, double degrees);
/// The eye at eye angle `degrees` around `centre`, keeping the horizontal
/// distance and the height of `current`.
Vector3 RotatedEye(const Vector3 &current, const Vector3 &centre, double degrees);

/// Left of the progress marker: the whole degrees turned (modulo 360, the sign
/// kept) as a place on a 110-unit scale from 17.
int RotationMarkerLeft(double currentEyeAngle, double startEyeAngle);

/// `from` + (`to` - `from`) x t, per component.
WarpPose InterpolateWarp(const WarpPose &from, const WarpPose &to, double t);
/// Starts the main timer's one-second glide from `from` to `to` at engine
/// time `now`; the follow flags stay as the caller set them.
void StartWarp(MotionState &m, const WarpPose &from, const WarpPose &to, double now);

/// The engine clock's seconds (Qvi_GetCurrentTime): what paces every motion.
double EngineNow();

/// Knob top of a walk slider for `value` on the scale `lo` (knob at `bottom`)
/// .. `hi` (knob at `top`); below `lo` at the bottom, above `hi` at the top.
/// `range` is bottom - top.
float SliderKnobTop(float value, float lo, float hi, float top, float bottom, float range);
/// The position 0 (bottom) .. 100 (top) of a knob whose top is `knobTop`;
/// 0 when the track has no length.
float SliderKnobPosition(float knobTop, float top, float range);

/// Knob tops of the walk sliders, each clamped to [top, bottom]:
/// eye height `heightMm` in millimetres (400..2400 mm, 0..10000 mm for walk
/// methods 2 and 3), look angle of `direction` (-90 at the bottom, +90 at the
/// top), angle of view `angle` in degrees (30 at the bottom, 120 at the top).
float EyeHeightSliderTop(float heightMm, int walkMethod, float top, float bottom, float range);
float LookSliderTop(const Vector3 &direction, float top, float bottom, float range);
float ViewAngleSliderTop(float angle, float top, float bottom, float range);

} // namespace sora

/*
 * Links four sliders (eye height, elevation of the look, angle of view, step threshold) with their
 * value boxes and the engine's current view. Repeat steps and knob drags compute a value and write
 * the view at once, while a typed value sets the target of a warp. During play-back of a path the
 * look and the angle are left to the replay. Mai_SetSlider works the other way and moves knobs to
 * match the view. Eye height is handled in millimetres, shown in centimetres and converted to
 * display units for the engine.
 */
#include "views/walk_sliders.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "core/basics/display_units.h"
#include "core/basics/fovy_caption.h"
#include "core/basics/geometry_helpers.h"
#include "core/basics/number_format.h"
#include "core/lifecycle/motion_state.h"
#include "core/lifecycle/motion_steps.h"
#include "core/settings/leading_number.h"
#include "core/start/program_context.h"
#include "core/start/view_requests.h"
#include "views/walk_state.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

constexpr int PerspectiveChange = 3;
constexpr int CustomMethod = 5;

QString wholeNumber(float value) { return FormatNumber(value, QStringLiteral("##0")); }

struct SliderRange {
    float lo, hi;
};
// The read-back clamp of each box (box 0 in millimetres).
constexpr SliderRange kClamp[4] = {{0, 99990}, {-90, 90}, {30, 120}, {0, 100}};

} // namespace

WalkSliders::WalkSliders(WalkSliderFace &face, WalkState &walk, MotionState &motion, ProgramContext &context,
                         WalkSliderHooks hooks)
    : m_face(face)
    , m_walk(walk)
    , m_motion(motion)
    , m_c(context)
    , m_hooks(std::move(hooks))
{
}

// Keeps the heading of `direction` and gives it a new elevation, as a unit vector. For (3, 4, z)
// and 30 degrees, h is 5 and the result is about (0.52, 0.69, 0.5).
Vector3 WalkSliders::DirectionWithElevation(const Vector3 &direction, float degrees)
{
    const double a = degrees * kPi / 180;
    const double h = std::hypot(double(direction.x), double(direction.y));
    // Forces an exact zero at the vertical, where the cosine of a rounded pi/2 would leave a tiny
    // horizontal part.
    const double c = std::abs(degrees) >= 90 ? 0.0 : std::cos(a);
    const double s = std::sin(a);
    if (h > 0)
        return {float(direction.x * c / h), float(direction.y * c / h), float(s)};
    // A vertical direction has no heading to keep, so +y is taken.
    return {0.0f, float(c), float(s)};
}

float WalkSliders::GetWalkSliderVlaue(int k) const
{
    if (k < 0 || k > 3)
        return 0;
    double v = LeadingNumber(m_face.sliderText(k));
    // The box shows centimetres: 150 is read as 1500 mm, and the clamp then applies in
    // millimetres.
    if (k == 0)
        v *= 10;
    return float(std::clamp(v, double(kClamp[k].lo), double(kClamp[k].hi)));
}

bool WalkSliders::wideHeightScale() const { return m_motion.g_WalkMethod == 2 || m_motion.g_WalkMethod == 3; }

float WalkSliders::knobTopOn(float value, float lo, float hi) const
{
    return SliderKnobTop(value, lo, hi, m_motion.g_WalkSliderTop, m_motion.g_WalkSliderBottom,
                         m_motion.g_WalkSliderRange);
}

void WalkSliders::setStepThreshold(float cm)
{
    m_hooks.program().views().SetStepThreshold(cm);
}

void WalkSliders::redraw()
{
    m_hooks.program().RefreshByChange(PerspectiveChange);
    m_hooks.program().views().RedrawViewpointMarkers();
}

void WalkSliders::applyView(ViewPose &view)
{
    view.name = QStringLiteral("現在の視点");
    view.writeToEngine(0, 0);
    redraw();
}

// Reads the values back from the boxes, so callers must update the boxes first.
void WalkSliders::storeCustomRow()
{
    if (m_motion.g_WalkMethod != CustomMethod)
        return;
    m_walk.WalkParamTable[CustomMethod] = {GetWalkSliderVlaue(0), GetWalkSliderVlaue(1), GetWalkSliderVlaue(2),
                                           GetWalkSliderVlaue(3)};
}

// ---- the repeat step

void WalkSliders::SliderTimer_Timer(int repeatAction)
{
    if (repeatAction < 0 || repeatAction > 7)
        return;
    // Even actions step up and odd ones down, two for each slider: action 5 is slider 2 with s =
    // -1 and d = 1.
    const int s = repeatAction % 2 == 0 ? 1 : -1;
    const int d = repeatAction % 2;
    ViewPose view;
    view.readFromEngine(0, 0);
    switch (repeatAction / 2) {
    case 0:
        stepEyeHeight(s, d, view);
        break;
    case 1:
        stepLook(s, d, view);
        break;
    case 2:
        stepViewAngle(s, d, view);
        break;
    default:
        stepThreshold(s, d);
        break;
    }
    storeCustomRow();
}

void WalkSliders::stepEyeHeight(int s, int d, ViewPose &view)
{
    float tall = 0;
    Qvi_GetTall(tall);
    const float h = FromDisplayUnit(tall);
    const bool wide = wideHeightScale();
    const int step = wide ? WideStep : NarrowStep;
    // Up: the next multiple above h; down: the greatest one not above h - 10 (h - 1 on the usual scale).
    const int below = wide ? step - 10 : step - 1;
    // With a step of 50 on the usual scale, 1520 goes up to 1550 and down to 1500, while 1500 goes
    // down to 1450: a value already on the grid still moves a whole step.
    float v = float(std::floor((double(h) + step * s + below * d) / step) * step);
    v = std::max(v, 0.0f);
    m_face.setKnobTop(0, EyeHeightSliderTop(v, m_motion.g_WalkMethod, m_motion.g_WalkSliderTop,
                                            m_motion.g_WalkSliderBottom, m_motion.g_WalkSliderRange));
    m_face.setSliderText(0, wholeNumber(v / 10));
    float t = ToDisplayUnit(v);
    if (m_c.g_ProgramState == WalkThroughState)
        Qvi_SetTall(t);
    // Both heights are in display units. Adding only their difference keeps whatever else is part
    // of the eye's z, such as the level it stands on.
    view.eye.z += t - tall;
    if (!m_motion.g_WalkPlayback)
        applyView(view);
}

void WalkSliders::stepLook(int s, int d, ViewPose &view)
{
    if (replayHolds(1))
        return;
    // From 12 this goes up to 15 or down to 10, and from 10 down to 5. Rounding by floor, not
    // truncation, keeps it right below zero: -12 goes down to -15.
    const float v = std::clamp(float(std::floor((GetWalkSliderVlaue(1) + 5 * s + 4 * d) / 5) * 5), -90.0f, 90.0f);
    m_face.setKnobTop(1, knobTopOn(v, -90, 90));
    m_face.setSliderText(1, wholeNumber(v));
    view.direction = DirectionWithElevation(view.direction, v);
    applyView(view);
}

void WalkSliders::stepViewAngle(int s, int d, ViewPose &view)
{
    // The same scheme in tens: 65 goes up to 70 or down to 60, and 60 goes down to 50.
    const float v = std::clamp(float(std::floor((GetWalkSliderVlaue(2) + 10 * s + 9 * d) / 10) * 10), 30.0f, 120.0f);
    m_face.setKnobTop(2, knobTopOn(v, 30, 120));
    applyViewAngle(v, view);
}

// Returns true when play-back owns the view, after telling the hook which slider the user touched;
// the caller must then not write the view.
bool WalkSliders::replayHolds(int k)
{
    if (!m_motion.g_WalkPlayback)
        return false;
    if (m_hooks.overrideReplay)
        m_hooks.overrideReplay(k);
    return true;
}

void WalkSliders::applyViewAngle(float angle, ViewPose &view)
{
    if (!replayHolds(2)) {
        m_face.setSliderText(2, wholeNumber(angle));
        view.angle = angle;
        applyView(view);
    }
    // Outside the test, so the menu caption follows the slider even while the replay keeps the
    // view.
    m_hooks.program().views().setFovyMenuCaption(FovyMenuCaption(angle));
}

void WalkSliders::stepThreshold(int s, int d)
{
    const float u = GetWalkSliderVlaue(3);
    float v = 0;
    // From 5 upwards the threshold moves in fives, below that in ones: 7 goes up to 10 or down to
    // 5, 5 goes down to 4, and 4 goes up to 5. It stays within 0 to 100.
    if (u >= 5 && !(u == 5 && s < 0)) {
        v = std::min(u + 5.0f * s, 100.0f);
        v = float(std::floor((v + 4 * d) / 5) * 5);
    } else {
        v = std::floor(std::max(u + s, 0.0f));
    }
    setStepThreshold(v);
    m_face.setRepeatInterval(ThresholdInterval);
}

// ---- the knob drag

void WalkSliders::WalkSlider_MouseDown(int k, float y)
{
    if (k < 0 || k > 3)
        return;
    m_walk.WalkSliderDrag = k + 1;
    m_grabY = y;
}

void WalkSliders::WalkSlider_MouseMove(int k, float y)
{
    // Written as !(range > 0) so that a NaN range is refused along with zero and negative ones.
    if (m_walk.WalkSliderDrag == 0 || k < 0 || k > 3 || !(m_motion.g_WalkSliderRange > 0))
        return;
    // y is relative to the knob, so its distance from the grab point is how far the knob has to
    // move.
    float top = m_face.knobTop(k) + std::nearbyint(y) - m_grabY;
    top = std::clamp(top, m_motion.g_WalkSliderTop, m_motion.g_WalkSliderBottom);
    m_face.setKnobTop(k, top);
    dragTo(k, SliderKnobPosition(top, m_motion.g_WalkSliderTop, m_motion.g_WalkSliderRange));
}

void WalkSliders::dragTo(int k, float r)
{
    ViewPose view;
    view.readFromEngine(0, 0);
    switch (k) {
    case 0: {
        // r runs from 0 to 100 over the slider. At 50 the wide scale gives 5000 mm and the usual
        // one, which starts at 400, gives 1400 mm.
        const float v = wideHeightScale() ? 100 * r : 20 * r + 400;
        float tall = 0;
        Qvi_GetTall(tall);
        float t = ToDisplayUnit(v);
        // Uses the height read before Qvi_SetTall changes it; in the other order the difference
        // would be zero and the eye would stay put.
        view.eye.z += t - tall;
        Qvi_SetTall(t);
        m_face.setSliderText(0, wholeNumber(v / 10));
        if (!m_motion.g_WalkPlayback)
            applyView(view);
        break;
    }
    case 1: {
        if (replayHolds(1))
            return;
        const float a = 1.8f * r - 90;
        m_face.setSliderText(1, wholeNumber(a));
        // The whole direction turns, so the elevation seen is the one shown.
        view.direction = DirectionWithElevation(view.direction, a);
        applyView(view);
        break;
    }
    case 2:
        // Maps 0 to 100 onto 30 to 120 degrees; the middle gives 75.
        applyViewAngle(9 * r / 10 + 30, view);
        break;
    default:
        setStepThreshold(r);
        break;
    }
}

void WalkSliders::WalkSlider_MouseUp(int) { m_walk.WalkSliderDrag = 0; }

// ---- the value boxes

void WalkSliders::WalkSliderText_GotFocus(int) { m_textFocused = true; }

void WalkSliders::WalkSliderText_KeyDown(int k, int keyCode)
{
    if (keyCode == 13)
        WalkSliderTextChange(k);
}

void WalkSliders::WalkSliderText_LostFocus(int k)
{
    m_textFocused = false;
    WalkSliderTextChange(k);
}

// Applies one box, or all four for index -1, and writes the clamped value back so the box shows
// what was used.
void WalkSliders::WalkSliderTextChange(int index)
{
    if (index < -1 || index > 3)
        return;
    const bool all = index == -1;
    ViewPose view;
    view.readFromEngine(0, 0);
    WarpPose from{view.eye, view.direction, view.angle};
    WarpPose to = from;
    // Continues from a running warp's own ends, so a second edit adds to the first: an angle typed
    // while the height is still moving keeps the new height as target.
    if (m_motion.WarpInProgress == 1) {
        from = m_motion.WarpFrom;
        to = m_motion.WarpTo;
    }
    if (all || index == 0) {
        const float v = GetWalkSliderVlaue(0);
        float tall = 0;
        Qvi_GetTall(tall);
        float t = ToDisplayUnit(v);
        // The stored height already includes earlier edits. If 1600 mm is set and 1650 is typed
        // during the warp, only the missing 50 is added to the target.
        to.eye.z += t - tall;
        m_face.setSliderText(0, wholeNumber(v / 10));
        Qvi_SetTall(t);
    }
    if (all || index == 1) {
        const float v = GetWalkSliderVlaue(1);
        to.direction = DirectionWithElevation(from.direction, v);
        m_face.setSliderText(1, wholeNumber(v));
    }
    if (all || index == 2) {
        const float v = GetWalkSliderVlaue(2);
        to.angle = v;
        m_face.setSliderText(2, wholeNumber(v));
        m_hooks.program().views().setFovyMenuCaption(FovyMenuCaption(v));
    }
    if (all || index == 3)
        setStepThreshold(GetWalkSliderVlaue(3));
    // The step threshold does not change the view, so it needs no warp.
    if (index != 3) {
        double now = 0;
        Qvi_GetCurrentTime(now);
        StartWarp(m_motion, from, to, now);
    }
    storeCustomRow();
}

// ---- following the view

void WalkSliders::placeKnobsFromBoxes()
{
    // Goes through the clamped reading, so 200 typed as the angle of view puts the knob at 120.
    m_face.setKnobTop(0, EyeHeightSliderTop(GetWalkSliderVlaue(0), m_motion.g_WalkMethod, m_motion.g_WalkSliderTop,
                                            m_motion.g_WalkSliderBottom, m_motion.g_WalkSliderRange));
    m_face.setKnobTop(1, knobTopOn(GetWalkSliderVlaue(1), -90, 90));
    m_face.setKnobTop(2, knobTopOn(GetWalkSliderVlaue(2), 30, 120));
    m_face.setKnobTop(3, knobTopOn(GetWalkSliderVlaue(3), 0, 100));
}

void WalkSliders::Mai_SetSlider()
{
    ViewPose view;
    if (view.readFromEngine(0, 0) != 0)
        return;
    // Guards the division below: a zero or NaN length has no elevation, and the sliders stay as
    // they are.
    const float length = VectorLength(view.direction);
    if (!(length > 0))
        return;
    // Dividing by the length makes this work for directions of any length: (0, 3, 4) gives the arc
    // sine of 0.8, about 53 degrees.
    const float a = float(ArcSinDeg(view.direction.z / length));
    m_face.setKnobTop(1, knobTopOn(a, -90, 90));
    m_face.setSliderText(1, wholeNumber(a));
    m_face.setKnobTop(2, knobTopOn(view.angle, 30, 120));
}

} // namespace sora

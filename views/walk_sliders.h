#pragma once
// The four walk sliders of the walk palette: eye height (0), look elevation
// (1), angle of view (2) and step threshold (3). Each has a knob that can be
// dragged, a value box that takes typed values and an up and a down button
// that step the value while held. Drags and steps act on the engine's current
// view at once; typed values glide there through a camera warp.
//
// The sliders keep no copy of their values: they live in the boxes, the knobs
// and the engine. The widgets are reached through WalkSliderFace, so the
// arithmetic can be checked against a fake.

#include "core/start/program_requests.h"
#include "core/basics/view_pose.h"

#include <QString>

#include <functional>

namespace sora {

class ProgramContext;
struct MotionState;
struct WalkState;

/// The sliders' widgets as the sliders use them.
class WalkSliderFace {
public:
    virtual ~WalkSliderFace() = default;
    virtual QString sliderText(int k) const = 0;
    virtual void setSliderText(int k, const QString &text) = 0;
    virtual float knobTop(int k) const = 0;
    virtual void setKnobTop(int k, float top) = 0;
    /// The repeat timer's interval in milliseconds.
    virtual void setRepeatInterval(int ms) = 0;
};

/// What the sliders ask of the rest of the program. An empty member does
/// nothing.
struct WalkSliderHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// WalkSliderOverride(k) = -1: a playing walk path takes the look angle
    /// (1) or the angle of view (2) from the knob.
    std::function<void(int k)> overrideReplay;
};

class WalkSliders {
public:
    /// Eye height steps in the tall (fly-through, bird view) and the usual scale, millimetres.
    static constexpr int WideStep = 500, NarrowStep = 100;
    static constexpr int ThresholdInterval = 250; ///< ms between threshold steps

    /// None is owned; all must outlive the object.
    WalkSliders(WalkSliderFace &face, WalkState &walk, MotionState &motion, ProgramContext &context,
                WalkSliderHooks hooks);

    WalkSliderHooks &hooks() { return m_hooks; }

    /// One step of the slider and direction that `repeatAction` names: 2k
    /// raises slider k, 2k + 1 lowers it. Other values do nothing.
    void SliderTimer_Timer(int repeatAction);

    /// Knob drag; `y` is the pointer's height inside knob k, in pixels.
    void WalkSlider_MouseDown(int k, float y);
    void WalkSlider_MouseMove(int k, float y);
    void WalkSlider_MouseUp(int k);

    void WalkSliderText_GotFocus(int k);
    /// Enter (13) applies box k; other keys do nothing here.
    void WalkSliderText_KeyDown(int k, int keyCode);
    void WalkSliderText_LostFocus(int k);
    /// True while a value box has the focus: the walk keys keep quiet then.
    bool WalkSliderTextFocused() const { return m_textFocused; }

    /// Applies box `index` (0..3) or all four (-1): the eye height and the
    /// threshold at once, eye height, look angle and angle of view as the
    /// target of a camera warp. A threshold alone starts no warp.
    void WalkSliderTextChange(int index);
    /// Box k's leading number, clamped to the slider's range; box 0 in
    /// millimetres (the box shows centimetres); 0 for any other k.
    float GetWalkSliderVlaue(int k) const;
    /// Every knob to its box's value: after the palette's layout has given
    /// the track its ends, knobs placed before stand where the boxes say.
    void placeKnobsFromBoxes();
    /// Knobs 1 and 2 and box 1 follow the current view. A view without a
    /// direction leaves them as they are.
    void Mai_SetSlider();

    /// `direction` turned to the elevation `degrees`, keeping its heading.
    /// One with no horizontal part takes the heading +Y (the plan view's up).
    static Vector3 DirectionWithElevation(const Vector3 &direction, float degrees);

private:
    void stepEyeHeight(int s, int d, ViewPose &view);
    void stepLook(int s, int d, ViewPose &view);
    void stepViewAngle(int s, int d, ViewPose &view);
    void stepThreshold(int s, int d);
    /// While a walk path plays back, knob k (1 or 2) only tells the replay to
    /// follow it: true then.
    bool replayHolds(int k);
    /// Box 2, the view and the caption for the angle of view `angle`.
    void applyViewAngle(float angle, ViewPose &view);
    void dragTo(int k, float position);
    void applyView(ViewPose &view);
    void redraw();
    void storeCustomRow();
    bool wideHeightScale() const;
    float knobTopOn(float value, float lo, float hi) const;
    void setStepThreshold(float cm);

    WalkSliderFace &m_face;
    WalkState &m_walk;
    MotionState &m_motion;
    ProgramContext &m_c;
    WalkSliderHooks m_hooks;
    float m_grabY = 0;
    bool m_textFocused = false;
};

} // namespace sora

#pragma once
// The walk palette as the walk-through's mode, methods, steps and aims see it:
// the four slider boxes and knobs, the method pictures, the threshold cover,
// the pass-through-walls box and the on-screen joystick's pictures. The
// palette's widgets implement it; the tests use a fake.

#include <QSize>
#include <QString>

namespace sora {

class WalkPaletteView {
public:
    virtual ~WalkPaletteView() = default;

    /// Slider k: 0 eye height, 1 look elevation, 2 angle of view, 3 step threshold.
    virtual void setSliderText(int k, const QString &text) = 0;
    virtual QString sliderText(int k) const = 0;
    virtual void setKnobTop(int k, float top) = 0;
    /// The leading number of box k, clamped to the slider's range.
    virtual float GetWalkSliderVlaue(int k) const = 0;
    /// Applies the value of box k to the view (-1: all boxes).
    virtual void WalkSliderTextChange(int k) = 0;
    /// The boxes and knobs follow the current view.
    virtual void Mai_SetSlider() = 0;
    /// The picture of method `method` (a path under the share folder; empty clears it).
    virtual void setMethodPicture(int method, const QString &relPath) = 0;
    /// The threshold slider covered by the walk base picture and its box disabled.
    virtual void setThresholdCovered(bool covered) = 0;
    /// The pass-through-walls box, set with the control events held off.
    virtual void setPollingChecked(bool on) = 0;
    virtual void setJoyButtonPicture(int index, const QString &relPath) = 0;
    virtual QSize joyStickSize() const = 0;
};

} // namespace sora

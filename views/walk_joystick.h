#pragma once
// The walk-through's two joysticks. The on-screen one is a picture on the walk
// palette: pressing one of its nine regions (or one of the two turn buttons
// beside it) selects a walk step that the main timer repeats until the mouse
// is let go. The game controller is polled on every walk tick: its stick
// walks and turns, its direction buttons turn harder or tilt the view, or, in
// the click operation of the walk-through, look to a side.

#include "core/settings/joystick_settings.h"
#include "core/start/program_requests.h"

#include <QSize>
#include <QString>

#include <functional>

namespace sora {

class ProgramContext;
struct MotionState;
struct WalkState;

/// What the joysticks ask of the rest of the walk-through. An empty member does nothing.
struct WalkJoystickHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// Turns the view to look to one side: 0 left, 1 right, 2 down, 3 up.
    std::function<void(int direction)> Mai_LookSelectDirection;
};

/// The on-screen stick's nine regions: the step code and the picture index
/// (bitmap/walkjoyN.bmp) of the region under the pointer.
struct StickRegion {
    int code = 0;
    int picture = 0;
};

class WalkJoystick {
public:
    /// None is owned; all must outlive the object.
    WalkJoystick(ProgramContext &context, MotionState &motion, WalkState &state, WalkJoystickHooks hooks);

    WalkJoystickHooks &hooks() { return m_hooks; }

    /// The region of the stick picture of `stick` size under the pointer at
    /// (`x`, `y`) pixels inside it: the thirds across, and down the sides at
    /// 2/9 and 5/9 of the height, in the middle column at 1/9 and 1/2.
    static StickRegion RegionAt(QSize stick, int x, int y);
    static int RegionCode(QSize stick, int x, int y) { return RegionAt(stick, x, y).code; }
    /// The picture of the stick (0), the left (1) or the right (2) button;
    /// `pressed` picture `region` of the stick.
    static QString buttonPicture(int index, bool pressed, int region = 0);

    /// Start-up: whether a controller is there and its settings (the
    /// controller's state into the motion record).
    void Mai_ReadJoystickSettings();
    /// One poll of the controller on a walk tick; true when it walked.
    bool Mai_DealWithJoystick();

    /// The on-screen joystick, `index` 0 the stick, 1 the left and 2 the
    /// right turn button; positions in pixels inside the button.
    void WalkJoyBtn_MouseDown(int index, float x, float y);
    void WalkJoyBtn_MouseMove(int index, float x, float y);
    void WalkJoyBtn_MouseUp(int index);
    /// Lets button `index` go (-1 all three): no walk code, the pictures back,
    /// the drag over, the walk undo possible.
    void Mai_ReleaseWalkJoyBtn(int index);

private:
    void showPicture(int index, const QString &relPath);

    ProgramContext &m_c;
    MotionState &m_motion;
    WalkState &m_s;
    WalkJoystickHooks m_hooks;
};

} // namespace sora

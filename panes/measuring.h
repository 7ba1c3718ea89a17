#pragma once
// Measuring between two clicks (program state 19, "メジャーモード(&M)"): the
// user clicks two points in one pane and reads the distance between them in
// the status bar, with its components along the pane's axes. After the
// first click a rubber line follows the mouse in that pane and the status
// bar shows the live distance.
//
// The rubber line is an overlay painted from the working state
// (OverlayOrder::MeasureLine): it shows while the program is in state 19
// with the first point set, in the pane of that point, so leaving the state
// takes it away at the pane's next paint.

#include "core/start/program_requests.h"
#include "qvi.h"

#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace sora {

class ProgramContext;

/// The status text of a measurement in `pane` from `p0` to `p1`: the
/// diagonal in the pane's plane (in 3D and in X-Y for the perspective pane)
/// and the distances along the axes, each formatted with `lengthFormat`.
/// Empty for a pane outside 0..3.
QString MeasureText(int pane, const Vector3 &p0, const Vector3 &p1, const QString &lengthFormat);

/// The scene point of pixel (x, y) of `pane`, in the display unit. Panes 0-2:
/// the point under the pixel (its depth does not count). Pane 3: where the
/// ray from the eye through the pixel first meets something below `level`,
/// else where it meets the horizontal plane through `basePoint` ahead of the
/// eye; none when the ray runs parallel to that plane or meets it behind the
/// eye. None when the engine gives no ray.
std::optional<Vector3> MeasurePointOf(int pane, float x, float y, int level, const Vector3 &basePoint);

/// What measuring asks of the window and of other subsystems; an empty
/// member does nothing.
struct MeasureHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// The default pointer over the window and its panes (MousePointer 0).
    std::function<void()> showDefaultPointer;
    /// The next mouse move over a pane sets the pane's pointer again
    /// (g_DrawAreaCursorKey "-1"), which in state 19 is the measure pointer.
    std::function<void()> reloadPanePointer;
    /// g_AllocateBasePoint: the plane of a click into empty space in pane 3 passes through it.
    std::function<Vector3()> allocateBasePoint;
};

class Measuring {
public:
    static constexpr int MeasuringState = 19;

    /// `context` holds the program state and the measuring variables of the
    /// working state; it must outlive the object.
    Measuring(ProgramContext &context, MeasureHooks hooks);

    void setHooks(MeasureHooks hooks) { m_hooks = std::move(hooks); }

    /// MeasureMenu_Click: switches measuring on (remembering the state to go
    /// back to) or, in state 19, off again. The check mark of the command
    /// follows the state, so a command that left state 19 has already
    /// taken it away and the next click switches measuring on.
    void MeasureMenu_Click();

    // The mouse in state 19 (called by the mouse dispatch); x, y in pane pixels.
    /// A press in the first point's pane while that point is set: the rubber
    /// line goes until the release.
    void measurePress(int pane, float x, float y);
    /// The first click sets the first point (when the pixel gives one); the
    /// second, in the same pane, shows the result. A release in another pane
    /// does nothing, nor does one whose pixel gives no point.
    void measureRelease(int pane, float x, float y);
    /// A move without a button in the first point's pane: the rubber line
    /// follows and the status bar shows the live distance.
    void measureIdleMove(int pane, float x, float y);

    /// Paints the rubber line over `pane` when it is shown there.
    void paintMeasureLine(QPainter &painter, int pane) const;
    /// True when the rubber line is shown in `pane`.
    bool measureLineShown(int pane) const;

    /// PrevMeasureState: the state that switching measuring off goes back to.
    int prevMeasureState() const { return PrevMeasureState; }

private:
    std::optional<Vector3> pointOf(int pane, float x, float y) const;
    /// Shows the distance from the first point to (x, y); false when either
    /// pixel gives no point.
    bool showResult(int pane, float x, float y) const;
    void repaint(int pane) const;

    ProgramContext &m_c;
    MeasureHooks m_hooks;
    int PrevMeasureState = 0;
    bool m_linePressed = false; ///< a press in the pane holds the line back until its release
};

} // namespace sora

#pragma once
// The two-point view command: the user gives two points in the top pane, the
// first where the eye stands and the second where it looks; the eye is put
// at eye height above what lies under the first point, looking level towards
// the second, and the camera glides there over one second of the main
// timer's ticks. The second point is given by a second click or by dragging
// from the first point and letting go. While the first point waits for the
// second, a rubber line joins it to the pointer in the top pane.

#include "core/start/program_requests.h"
#include "core/basics/view_pose.h"

#include <QDialog>
#include <QPointF>

#include <functional>

class QCheckBox;
class QPainter;

namespace sora {

struct MotionState;

/// Where the eye stands: the editing level, the floor mode and the storey.
struct TwoPointGround {
    int currentLevel = 0;   ///< g_CurrentLevel
    bool layerMode = false; ///< g_PartsLayerMode 1: floors are separate parts
    int allocateLayer = 0;  ///< g_AllocateLayer: the storey part that receives new objects
    float storeyBase = 0;   ///< the storey part's world height (its offset summed through its parents)
};

/// Viw_ComputeTwoPointView: the eye and direction for the eye point `first`
/// and the target point `second`, both in top-pane coordinates. The eye is
/// at eye height (Qvi_GetTall) above the surface a downward ray meets under
/// the first point: in floor mode with a storey the ray starts at eye height
/// above the storey's base and an empty pick leaves the eye there; otherwise
/// it starts at the current eye's height and an empty pick gives the eye
/// height above 0. The direction is level and of unit length towards the
/// second point; points within 0.06 unit factor of each other on both axes
/// count as one, and the eye then looks towards the middle of the scene's
/// bounds (not of unit length), or keeps the current direction when it
/// stands exactly there.
void Viw_ComputeTwoPointView(QPointF first, QPointF second, const TwoPointGround &ground, Vector3 &eye,
                             Vector3 &direction);

/// Fills the warp record of `motion` to glide from the current view to
/// `eye` and `direction` in one second of engine time from now, keeping the
/// angle of view; marks the glide as the two-point view's.
void StartTwoPointGlide(MotionState &motion, const Vector3 &eye, const Vector3 &direction);

/// "ShowTwoViewDialog" of the settings key Environment: whether the
/// instructions come before the command; a missing value is written as 1 first.
bool Viw_GetShowTwoViewDialog();
void Viw_SetShowTwoViewDialog(bool show);

/// "２点指示視点設定": the instructions, with a box that switches them off.
class TwoPointForm : public QDialog {
    Q_OBJECT
public:
    explicit TwoPointForm(QWidget *parent = nullptr);
    /// Execute: 1 go on, 0 cancelled. Shows the form modally only while the
    /// setting asks for it; otherwise 1 at once.
    int Execute();
    /// OK and Cancel both store the box (checked: not shown next time); OK goes on.
    void ok();
    void cancel();
    QCheckBox *hideCheck() const { return m_hide; }

private:
    QCheckBox *m_hide = nullptr;
    int m_result = 0;
};

/// What the command asks of the window; an empty member does nothing.
struct TwoPointHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// Viw_TwoPntForm.Execute: true to go on.
    std::function<bool()> askToStart;
    /// The menu entry "2点指示視点設定(&G)" and the view bar's button checked or not.
    std::function<void(bool checked)> setCommandChecked;
    /// Mai_OrthogonalViewChange (mode): the orthographic panes' drag mode.
    std::function<void(int mode)> Mai_OrthogonalViewChange;
    /// The top pane's overlays painted again (the rubber line moved or went).
    std::function<void()> repaintTopPane;

    // ---- Mai_TwoPntSetView
    /// Where the eye stands.
    std::function<TwoPointGround()> ground;
};

class TwoPointCommand {
public:
    /// TwoPointState.
    enum State { WaitingForEye = 0, EyeGiven = 1, TargetGiven = 2 };
    /// Cursor last set (g_TwoPointCursor).
    enum Cursor { CursorUnknown = -1, CursorDefault = 0, CursorTarget = 1, CursorEye = 2 };

    explicit TwoPointCommand(TwoPointHooks hooks) : m_hooks(std::move(hooks)) {}
    TwoPointHooks &hooks() { return m_hooks; }

    /// Viw_SetTwoPointMode: starts (after the instructions) or ends the
    /// command; true when it started.
    bool Viw_SetTwoPointMode(bool turnOn);
    /// Viw_CancelTwoPointMode: ends the command when it is on; true when it was.
    bool Viw_CancelTwoPointMode();
    /// A left press, a move and a left release in the top pane while the command is on.
    void Viw_TwoPointClick(float x, float y);
    void Viw_TwoPointMouseMove(float x, float y);
    void Viw_TwoPointMouseUp(float x, float y);
    /// The next pointer update sets the pointer again.
    void Viw_ResetTwoPointCursor() { m_cursor = CursorUnknown; }
    /// Mai_TwoPntSetView: starts the glide to the view the two points give.
    void Mai_TwoPntSetView();

    bool active() const { return m_active; }
    State state() const { return m_state; }
    bool dragging() const { return m_dragging; }
    QPointF firstPoint() const { return m_first; }
    QPointF secondPoint() const { return m_second; }
    /// True while the rubber line is drawn in the top pane.
    bool lineShown() const { return m_lineShown; }
    QPointF lineEnd() const { return m_lineEnd; }
    /// Paints the rubber line over pane `pane` while it is shown.
    void paintOverlay(QPainter &painter, int pane) const;

    /// Distance in pane units the pointer must move from the eye point
    /// before the release gives the target point.
    static constexpr float DragThreshold = 3;

private:
    void showLine(float x, float y);
    void eraseLine();
    void updateCursor();
    void finish();

    TwoPointHooks m_hooks;
    bool m_active = false;
    State m_state = WaitingForEye;
    bool m_dragging = false;
    bool m_eyePressHeld = false; ///< the press that gave the eye point has not been let go
    bool m_lineShown = false;
    QPointF m_first, m_second, m_lineEnd;
    Cursor m_cursor = CursorUnknown;
};

} // namespace sora

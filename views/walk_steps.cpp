/*
 * Turns step codes into engine walk steps, sounds them and puts the camera back on request. Both
 * tick methods go through step(), which moves the engine's view and then has the perspective pane
 * and the markers redrawn. WalkState carries the eye height and the blocked flag from one step to
 * the next, so sounds mark changes. Undo takes its target from the working state and uses up the
 * pending kind; home starts from the saved view and, in the walk with method 0, lets WalkThrough
 * work out the landing.
 */
#include "walk_steps.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "core/basics/view_pose.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "core/start/view_requests.h"
#include "views/walk_through.h"
#include "views/walk_state.h"

namespace sora {

namespace {

constexpr int OrthoViewUndo = 7;
constexpr int WholeViewUndo = 14;
constexpr float HeardHeightChange = 0.1f;

const QString CurrentViewName = QStringLiteral("現在の視点");

// Exact comparison without tolerance; the angle of view is not part of it.
bool sameEyeAndDirection(const ViewPose &a, const ViewPose &b)
{
    return a.eye.x == b.eye.x && a.eye.y == b.eye.y && a.eye.z == b.eye.z && a.direction.x == b.direction.x &&
           a.direction.y == b.direction.y && a.direction.z == b.direction.z;
}

} // namespace

WalkSteps::WalkSteps(ProgramContext &context, MotionState &motion, WalkState &state, const WalkHooks &hooks)
    : m_c(context)
    , m_motion(motion)
    , m_s(state)
    , m_hooks(hooks)
{
}

// Speed is negative, so forward carries s unchanged and back flips it. With s = -500, code 2
// advances by -500, code 12 turns by 5 before a step that neither advances nor turns, and code 13
// turns by -5.
WalkStepMove WalkSteps::stepOfCode(int code, float s)
{
    switch (code) {
    case 2: // forward
        return {0, 0, s, 0};
    case 3: // back
        return {0, 0, -s, 0};
    case 4: // forward turning left
        return {0, -s, s, 0};
    case 5: // forward turning right
        return {0, s, s, 0};
    case 8: // sideways left
        return {-1, 0, -s, 0};
    case 9: // sideways right
        return {-1, 0, s, 0};
    case 12: // turn left on the spot
        return {-1, 0, 0, -s / 100};
    case 13: // turn right on the spot
        return {-1, 0, 0, s / 100};
    case 14: // back turning left
        return {0, -s, -s, 0};
    case 15: // back turning right
        return {0, s, -s, 0};
    default:
        return {0, 0, 0, 0};
    }
}

void WalkSteps::step(int code, bool asDrag)
{
    const WalkStepMove move = stepOfCode(code, m_c.g_WalkCtl.WalkingSpeed);
    if (move.turnFirst != 0)
        Qvi_TurnAround(move.turnFirst);
    if (asDrag)
        Qvi_SetDragMode(1);
    // Read only after turnFirst has been applied, so the step starts from the turned direction.
    ViewPose view;
    view.readFromEngine();
    const int result = view.walkAlong(move.kind, move.turn, move.advance);
    PlayWalkStepSound(result, view.eye.z);
    if (asDrag)
        Qvi_SetDragMode(0);
    m_hooks.program().RefreshByChange(PerspectivePane);
    m_hooks.program().views().RedrawViewpointMarkers();
}

void WalkSteps::WalkTurnStep() { step(m_motion.WalkKeyCode, false); }

void WalkSteps::WalkTurnStepWithDrag() { step(m_motion.JoyButtonCode, true); }

void WalkSteps::PlayWalkStepSound(int result, float eyeHeight)
{
    if (!m_c.start.g_SoundEnabled)
        return;
    if (result == 1) {
        // The ticks come every few milliseconds: pushing against a wall
        // sounds once, when the walk first runs into it.
        if (!m_s.WalkStepBlocked)
            m_hooks.program().playSound(QStringLiteral("sound/se_walk_crush.wav"));
    } else {
        const float change = eyeHeight - m_s.WalkStepLastHeight;
        if (change > HeardHeightChange)
            m_hooks.program().playSound(QStringLiteral("sound/se_walk_up.wav"));
        else if (change < -HeardHeightChange)
            m_hooks.program().playSound(QStringLiteral("sound/se_walk_down.wav"));
    }
    // Any result other than 1 clears the flag, so the next contact is heard again: blocked,
    // blocked, free, blocked gives two crush sounds.
    m_s.WalkStepBlocked = result == 1;
    m_s.WalkStepLastHeight = eyeHeight;
}

void WalkSteps::WalkUndoMenu_Click()
{
    WorkingState &st = m_c.state;
    ViewPose saved = st.g_CurrentView;
    saved.name = CurrentViewName;
    switch (st.g_PendingUndoKind) {
    case OrthoViewUndo:
        m_hooks.program().views().Viw_SetCenterAndUnit();
        m_hooks.program().RefreshByChange(OrthographicPanes);
        break;
    case WholeViewUndo:
        // The camera goes first, so that the centre and unit are set with the restored view in the
        // engine.
        saved.writeToEngine();
        m_hooks.program().views().Viw_SetCenterAndUnit();
        m_hooks.program().RefreshByChange(AllPanes);
        m_hooks.program().views().RedrawViewpointMarkers();
        m_hooks.program().Mai_PrintBaseSize();
        m_hooks.program().Mai_PrintGridInterval();
        break;
    default: {
        ViewPose now;
        now.readFromEngine();
        if (!sameEyeAndDirection(now, saved))
            saved.writeToEngine();
        m_hooks.program().RefreshByChange(PerspectivePane);
        m_hooks.program().views().RedrawViewpointMarkers();
        break;
    }
    }
    m_hooks.program().views().setMenuEnabled(QStringLiteral("WalkUndoMenu"), false);
    st.g_PendingUndoKind = 0;
    m_hooks.program().SetProgramState(m_c.g_ProgramState);
}

void WalkSteps::WalkHomeMenu_Click()
{
    // GetSavedView is handed only the eye and direction; the angle of view stays the engine's
    // current one.
    ViewPose view;
    view.readFromEngine();
    callHook(m_hooks.GetSavedView, view.eye, view.direction);
    view.name = CurrentViewName;
    // Must precede the start view: Mai_SetWalkStartView reads its eye and heading back from the
    // engine.
    view.writeToEngine();
    if (m_c.g_ProgramState == WalkThroughState && askHook(chosenWalkMethod, 0) == 0) {
        // The eye lands at once at eye height on the floor below the saved eye.
        if (m_mode)
            m_mode->Mai_SetWalkStartView();
        // The warp record only hands over the result here; no glide is started.
        view.eye = m_motion.WarpTo.eye;
        view.direction = m_motion.WarpTo.direction;
        view.writeToEngine();
    }
    m_hooks.program().RefreshByChange(PerspectivePane);
    m_hooks.program().views().RedrawViewpointMarkers();
}

} // namespace sora

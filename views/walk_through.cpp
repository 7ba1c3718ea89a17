/*
 * Enters and leaves the walk-through, finds the view it starts from, and sets the speed and the
 * pass-through switch. The start and stop commands end by selecting a palette; WalkThrough_Click
 * does the entering. It fills the warp record in MotionState, by way of Mai_SetWalkStartView or
 * with the current view at both ends, and only then starts the glide from it.
 * ExitWalkThrough_Click resets the state and cancels the glide. The pass-through setting is held
 * by the engine, the menu tick, the palette box and PollingChkValue, so its handlers update them
 * together.
 */
#include "walk_through.h"
#include "core/lifecycle/timer_requests.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "core/basics/geometry_helpers.h"
#include "core/lifecycle/motion_steps.h"
#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/start/program_context.h"
#include "core/start/palette_requests.h"
#include "core/start/view_requests.h"
#include "views/walk_palette_view.h"
#include "views/walk_state.h"

#include <QRegularExpression>

#include <cmath>

namespace sora {

namespace {

constexpr int WalkStartMode = 2;
constexpr float PitchLimitDegrees = 80;

void writeEnvironment(const char *name)
{
    RegistryKey environment(QLatin1String(env::Key));
    environment.writeInt(QLatin1String(name), 1);
}


} // namespace

WalkThrough::WalkThrough(ProgramContext &context, MotionState &motion, WalkState &state, const WalkHooks &hooks)
    : m_c(context)
    , m_motion(motion)
    , m_s(state)
    , m_hooks(hooks)
{
}

void WalkThrough::resetPanning()
{
    // The controller's tilt and turn step from these: the next walk starts level.
    m_s.WalkPanVertical = m_s.WalkPanHorizontal = 0;
    Qvi_SetPanning(0, 0);
}

void WalkThrough::StartWalkThrough_Click()
{
    if (m_motion.RotationCounter != 0)
        m_hooks.program().views().stopRotation();
    m_hooks.program().views().Viw_CancelTwoPointMode();
    if (m_hooks.program().views().walkPlayback())
        m_hooks.program().views().Ply_StopPlay();
    m_hooks.program().palette().Pal_SelectKind(4);
}

void WalkThrough::StopWalkThrough_Click() { m_hooks.program().palette().Pal_SelectKind(1); }

void WalkThrough::WalkThrough_Click()
{
    m_hooks.program().setBusyCursor(true);
    if (m_hooks.program().views().walkPlayback()) {
        writeEnvironment("PlayWalkPanel");
        m_hooks.program().views().Ply_StopPlay();
    }
    if (m_motion.g_JoystickMode > 0)
        m_s.JoystickWalkActive = true;
    m_hooks.program().Prt_Deselect();
    Qvi_CheckProfile(0, 1);
    resetPanning();
    m_hooks.program().ShowCommandHelp(QStringLiteral("Walk"));
    m_hooks.program().timer().runTimerFast();
    m_hooks.program().SetProgramState(WalkThroughState);
    // Saved before any start view is worked out, so the stored view is the one the user had on
    // entering.
    m_hooks.program().views().Viw_SaveCurrentView();
    m_motion.g_SensorCheckReset = 1;

    if (askHook(walkMethodZeroChecked, true)) {
        if (m_c.start.g_SoundEnabled)
            m_hooks.program().playSound(QStringLiteral("sound/se_bridge_4.wav"));
        Mai_SetWalkStartView();
    } else {
        // A still glide of one second: the sliders refresh and the panes are redrawn at its end.
        ViewPose view;
        view.readFromEngine();
        m_motion.WarpFrom = m_motion.WarpTo = WarpPose{view.eye, view.direction, view.angle};
    }
    double now = 0;
    Qvi_GetCurrentTime(now);
    StartWarp(m_motion, m_motion.WarpFrom, m_motion.WarpTo, now);
    Qvi_CheckSensor(m_c.state.g_CurrentLevel, m_motion.WarpTo.eye, 1);
    m_motion.g_SensorCheckReset = 0;
    m_hooks.program().views().forgetPanePointer();
    callHook(m_hooks.disableColourTools);
    m_hooks.program().setBusyCursor(false);
}

void WalkThrough::ExitWalkThrough_Click()
{
    m_s.JoystickWalkActive = false;
    resetPanning();
    writeEnvironment("WalkThroughPanel");
    // The part actions the walk started (clicks, sensors) stop with it.
    Qvi_StopAction(0);
    // Only what the walk itself changed on the display comes back; parts the
    // user hid before stay hidden.
    Qvi_SetPartsDisp(-1, -1);
    if (m_c.start.g_StartMode == WalkStartMode)
        callHook(m_hooks.ShowEditMenus, true);
    // The walk's start message is no longer true: the message panel is cleared
    // for what the command that ended the walk has to say.
    m_hooks.program().ShowStatusMessage(QString());
    m_hooks.program().SetProgramState(0);
    // No view is written back: the camera stays where the glide had brought it.
    m_motion.WarpInProgress = -1;
    // A click-to-walk whose glide is cancelled takes no second step later.
    m_motion.WarpFollowUp = 0;
    m_hooks.program().RefreshByChange(OrthographicPanes);
}

// A positive WalkStorey is used as it is; otherwise the matching floor tab is translated to its
// part. Without a match the zero or negative WalkStorey comes back. The caller reads a negative
// result as no offset, but takes 0 as a part.
int WalkThrough::storeyPart() const
{
    int storey = m_s.WalkStorey;
    if (storey > 0)
        return storey;
    // No storey chosen: the floor tab of the ground floor stands for it (the last match wins).
    static const QRegularExpression groundFloor(QStringLiteral("１階$"));
    const int tabs = askHook(m_hooks.floorTabCount, 0);
    int tab = -1;
    for (int i = 0; i < tabs; ++i)
        // Floor tabs pad their captions with full-width spaces ("　１階　").
        if (groundFloor.match(askHook(m_hooks.floorTabCaption, QString(), i).trimmed()).hasMatch())
            tab = i;
    if (tab < 0)
        return storey;
    return askHook(m_hooks.partOfFloorTab, -1, tab);
}

// Finds the landing height with a downward ray, then chooses a level look or one at the scene's
// centre.
void WalkThrough::Mai_SetWalkStartView()
{
    m_motion.WarpHeightFollow = 1;
    ViewPose view;
    view.readFromEngine();
    const Vector3 eye = view.eye;
    float tall = 0;
    Qvi_GetTall(tall);
    Vector3 from = eye;
    if (m_c.state.g_PartsLayerMode == 1) {
        const int storey = storeyPart();
        Vector3 offset{};
        if (storey >= 0)
            callHook(m_hooks.GetPartWorldOffset, storey, offset);
        // Starting at eye height above the storey's origin keeps floors and roofs higher up out of
        // the downward ray.
        from.z = offset.z + tall;
    }
    Vector3 down{0, 0, -1};
    int part = -1, model = -1, shape = -1, primitive = -1, r1 = 0, r2 = 0;
    float distance = 0;
    if (Qvi_Select(m_c.state.g_CurrentLevel, from, down, 0, part, model, shape, primitive, r1, r2, distance) != 0)
        distance = 0;
    Vector3 to = eye;
    // Eye height above the hit: from.z 4500, distance 1600 and tall 1500 give 4400. Without a hit
    // the eye goes to tall above zero, whatever the storey.
    to.z = distance > 0 ? from.z - distance + tall : tall;

    Vector3 minimum{}, maximum{};
    Qvi_GetCurrentBoundary(minimum, maximum);
    Vector3 look{0, 0, 0};
    if (to.z >= minimum.z && to.z <= maximum.z) {
        // Drops the vertical part and scales to length 1: (0.3, 0.4, -0.87) becomes (0.6, 0.8, 0).
        // A view straight up or down has no heading and leaves look at zero.
        const float across = std::hypot(view.direction.x, view.direction.y);
        if (across != 0)
            look = Vector3{view.direction.x / across, view.direction.y / across, 0};
        Qvi_SetPanning(0, 0);
    } else {
        // Above or below the whole scene: look at its centre, at most 80° up or down.
        const Vector3 toCentre = (minimum + maximum) / 2 - to;
        const float length = VectorLength(toCentre);
        if (length > 0) {
            look = toCentre / length;
            const double limit = double(PitchLimitDegrees) * kPi / 180;
            const double pitch = ArcSinDeg(look.z);
            if (pitch < -PitchLimitDegrees)
                look.z = float(std::sin(-limit));
            else if (pitch > PitchLimitDegrees)
                look.z = float(std::sin(limit));
        }
        if (WalkPaletteView *palette = m_hooks.program().views().walkPalette())
            palette->setSliderText(1, QString::number(std::round(ArcSinDeg(look.z)), 'f', 0));
    }
    // The glide leaves from the real eye; the variable from, which may have been moved to the
    // storey, served the ray only.
    m_motion.WarpFrom = WarpPose{eye, view.direction, view.angle};
    m_motion.WarpTo = WarpPose{to, look, view.angle};
}

void WalkThrough::SpeedSelectMenu_Click(int index)
{
    if (index < 1 || index > 10)
        return;
    // Negative, as stepOfCode expects: item 1 gives -1000 and caption level 10, item 10 gives -100
    // and level 1.
    m_c.g_WalkCtl.WalkingSpeed = float((index - 11) * 100);
    callHook(m_hooks.setMenuCaption, QStringLiteral("SpeedMenu"),
             QStringLiteral("速度(%1) (&V)").arg(11 - index));
}

// The menu tick stands for the present setting and is flipped. Unticked becomes ticked, with wall
// mode 0, value 1 and a checked box; the height mode is read only to be handed back unchanged.
void WalkThrough::PollingCheck_Click()
{
    int wallMode = 1, heightMode = 1;
    Qvi_GetWalkThroughMode(wallMode, heightMode);
    const bool passing = askHook(m_hooks.menuChecked, false, QStringLiteral("PollingCheck"));
    m_hooks.program().views().setMenuChecked(QStringLiteral("PollingCheck"), !passing);
    Qvi_SetWalkThroughMode(passing ? 1 : 0, heightMode);
    m_s.PollingChkValue = passing ? 0 : 1;
    if (WalkPaletteView *palette = m_hooks.program().views().walkPalette())
        palette->setPollingChecked(!passing);
}

void WalkThrough::PollingChk_Click(int value)
{
    if (m_c.state.g_ControlEventsEnabled == 0)
        return;
    m_s.PollingChkValue = value;
    int wallMode = 1, heightMode = 1;
    Qvi_GetWalkThroughMode(wallMode, heightMode);
    // Wall mode is the reverse of the box: checked 1 gives 0. A value other than 0 and 1 keeps the
    // engine's mode, and the menu tick follows that.
    if (value == 1)
        wallMode = 0;
    else if (value == 0)
        wallMode = 1;
    Qvi_SetWalkThroughMode(wallMode, heightMode);
    m_hooks.program().views().setMenuChecked(QStringLiteral("PollingCheck"), wallMode == 0);
}

void WalkThrough::Image2_Click()
{
    const int value = m_s.PollingChkValue == 1 ? 0 : 1;
    if (WalkPaletteView *palette = m_hooks.program().views().walkPalette())
        palette->setPollingChecked(value == 1);
    // Called directly, so the engine and the menu are reached even with no palette. It sets a
    // value rather than toggling, so repeating it changes nothing.
    PollingChk_Click(value);
}

} // namespace sora

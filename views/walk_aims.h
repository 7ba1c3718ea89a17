#pragma once
// The camera aims of the walk-through: the mouse in the perspective pane
// turns the camera toward a clicked point, flick-turns it by quarter turns
// and 30° pitch steps, and a double-click glides the eye toward the clicked
// place. Click-to-walk turns toward a clicked part while walking up to it
// (first glide) and then swings round the clicked point until the line of
// sight stands square to the part (second glide, run by the main timer when
// the first one ends).
//
// Every aim only fills the main timer's warp record; the timer plays the
// one-second glide. Heights are world heights: the eye ends at the floor
// found below its end point plus the eye height. An aim that has no
// direction to go (a point straight below the eye, a view straight up or
// down, the eye already on the target) does nothing.

#include "core/basics/view_pose.h"
#include "core/start/program_requests.h"

#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace sora {

class ProgramContext;
struct MotionState;

/// The click-to-walk record and the approach-distance settings.
struct WalkAimState {
    Vector3 WalkClickTarget{};  ///< the point of the clicked part the second glide heads for
    qint16 WalkClickHitSide = 0; ///< side of the part's box the click ray entered; 4..7 add a quarter turn
    double WalkClickHeading = 0; ///< the clicked part's world heading, radians
    /// 0 a fixed approach distance, 1 g_WalkTestRange2 / tan(angle of view / 2),
    /// 2 eye height / tan(angle of view / 2).
    qint16 g_WalkTestMode = 0;
    float g_WalkTestRange1 = 600; ///< millimetres: the fixed distance and the nearness limit
    float g_WalkTestRange2 = 500; ///< the factor of mode 1
    qint16 g_WalkTestFovy = 0;    ///< the angle of view the test dialog shows
};

/// What the aims ask of their neighbours; an empty member does nothing.
struct WalkAimHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// The pane pixel of the perspective pane the mouse last pressed.
    std::function<QPointF()> mousePoint;
    /// The walk palette's value box `k` (1 the look angle) shows `text`.
    std::function<void(int k, const QString &text)> setSliderText;
    /// The parent of the approach-distance dialog.
    std::function<QWidget *()> dialogParent;
};

// ---- the geometry of the aims (no engine)

/// Mai_LookDirection's decision for a drag of (dx, dy) pixels from the
/// press: -1 when both are under 10 pixels, else the look step (0 left,
/// 1 right, 2 down, 3 up) of the larger offset.
int FlickLookStep(float dx, float dy);
/// The direction after look step `step` from `d`: 0/1 a quarter turn left
/// or right about the vertical, 3/2 a pitch of 30° up or down that goes
/// over the vertical by reversing the horizontal direction. Not normalised.
/// False (and `n` untouched) when `d` has no horizontal part for a pitch
/// step, or the step is not 0..3.
bool LookStepDirection(const Vector3 &d, int step, Vector3 &n);
/// The look-angle box's text for direction `n`: its elevation in degrees,
/// "##0"; 90 or -90 straight up or down.
QString LookAngleText(const Vector3 &n);
/// The unit vector of `v`; false for a zero or not finite length.
bool UnitVector(const Vector3 &v, Vector3 &unit);
/// The approach distance of `mode` (WalkAimState::g_WalkTestMode) in
/// display units, for an eye `eyeHeight` above its floor and an angle of
/// view of `fovyDegrees`; 0 for a mode that is not 0..2.
float ApproachDistance(const WalkAimState &s, float eyeHeight, float fovyDegrees);
/// The swing of click-to-walk's second glide, radians in [-π/2, π/2): the
/// turn about the target that brings the line of sight `r` (eye to target)
/// square to a part of world heading `headingRadians`, or along it for
/// hit sides 4..7.
double ClickWalkSwing(double headingRadians, const Vector3 &r, int hitSide);
/// `eye` swung by `theta` radians about the vertical through `centre`; z kept.
Vector3 SwingAbout(const Vector3 &eye, const Vector3 &centre, double theta);

/// True for a part whose name holds "階段" (a staircase).
bool IsStairsPart(int part);
/// GetPartWorldHeading: the rotations about Z of `part` and of every part
/// above it up to the scene, in radians.
double GetPartWorldHeading(int part);

class WalkAims {
public:
    WalkAims(ProgramContext &context, WalkAimHooks hooks);

    WalkAimHooks &hooks() { return m_hooks; }
    WalkAimState &state() { return m_s; }
    const WalkAimState &state() const { return m_s; }

    /// The right button released without moving: the camera turns toward the clicked point.
    void Mai_SetSelectPartsDirection();
    /// A right-button drag from (pressX, pressY) to (x, y): true when it is
    /// still too short to turn, false after a look step.
    bool Mai_LookDirection(float x, float y, float pressX, float pressY);
    /// A look step: 0 left, 1 right, 2 down, 3 up.
    void Mai_LookSelectDirection(int step);
    /// Glides the eye from `start` to `end`, looking along `direction`.
    void Mai_StartMoveWarp(const Vector3 &start, const Vector3 &direction, const Vector3 &end);
    /// The double-click: the eye glides toward the clicked place, stopping at
    /// the approach distance before an obstacle, at eye height above the floor.
    void Mai_WalkToClickedPoint();
    /// Click-to-walk, first glide toward `part` (0 or less: the object under the mouse).
    void Mai_PrepareClickWalk(int part);
    /// Click-to-walk, second glide (the main timer, when the first one ends).
    void ContinueClickWalk();
    /// WarpToClickedPoint with the part's world heading: click-to-walk's
    /// approach to `part` (a staircase climbs it), the glide toward the last
    /// pressed point followed by the swing square to the part.
    void WarpToClickedPoint(int part);
    /// The part of the current level that the perspective pane shows at pane
    /// pixel (x, y); -1 when nothing is there.
    int PartAtPoint(float x, float y) const;
    /// PartAtPoint at the last press of the mouse.
    int PressedPart() const;
    /// The approach-distance test dialog, modal, with the current angle of view.
    void ShowWalkRangeTest();

    /// The part a click ray from `eye` along `ray` meets first, climbed to
    /// its object's top part; -1 when nothing is hit.
    int ClickedObjectPart(const Vector3 &eye, const Vector3 &ray) const;

private:
    struct Hit {
        int status = -1;
        int part = -1;
        float distance = 0;
        bool hit() const { return status == 0 && distance > 0; }
    };
    Hit cast(Vector3 origin, Vector3 direction) const;
    /// The eye height of the walk, display unit.
    static float eyeHeight();
    /// The world point under the mouse in the perspective pane.
    bool clickedPoint(Vector3 &point) const;
    /// The height of `q` brought to eye height above the floor below it.
    float standingHeight(const Vector3 &q, bool widened) const;
    void saveCurrentView(const ViewPose &view, float distance);
    void startWarp(const ViewPose &from, const Vector3 &eye, const Vector3 &direction, bool followUp);

    ProgramContext &m_c;
    WalkAimHooks m_hooks;
    WalkAimState m_s;
};

} // namespace sora

/*
 * Turns mouse input and click-to-walk requests into one-second camera glides. Free functions do
 * the angle and distance arithmetic, while the WalkAims methods read the current ViewPose, cast
 * rays into the current level, work out an end pose and hand it to startWarp, which fills the
 * motion record and wakes the timer. Click-to-walk takes two glides: WarpToClickedPoint stores the
 * heading, Mai_PrepareClickWalk stores the target and hit side, and ContinueClickWalk later reads
 * all three from m_s, so that order matters. Aims that find no usable direction return before a
 * glide starts.
 */
#include "views/walk_aims.h"

#include "core/basics/call_hook.h"
#include "core/basics/display_units.h"
#include "core/basics/geometry_helpers.h"
#include "core/basics/number_format.h"
#include "core/lifecycle/motion_steps.h"
#include "core/lifecycle/timer_requests.h"
#include "core/start/program_context.h"
#include "core/start/view_requests.h"
#include "views/walk_range_dialog.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

/// A drag shorter than this many pixels does not turn.
constexpr float FlickPixels = 10;
/// A pitch step, degrees.
constexpr double PitchStepDegrees = 30;
/// The floor probes around the double-click's end point, display units.
constexpr float FloorProbeSpread = 50;
/// The low probe of the double-click passes this far above the step threshold, mm.
constexpr float KneeAboveThreshold = 5;
/// The second glide stops the eye at this share of the way to an obstacle.
constexpr float ShortOfObstacle = 0.99f;

double degrees(double radians) { return radians * 180 / kPi; }

} // namespace

// ---------------------------------------------------------------- geometry

int FlickLookStep(float dx, float dy)
{
    // Equal offsets count as vertical, so a drag of (10, -10) pitches up (3) instead of turning.
    // The limit is exclusive: exactly 10 pixels already makes a step.
    if (std::abs(dy) >= std::abs(dx)) {
        if (std::abs(dy) < FlickPixels)
            return -1;
        return dy > 0 ? 2 : 3;
    }
    if (std::abs(dx) < FlickPixels)
        return -1;
    return dx > 0 ? 1 : 0;
}

bool LookStepDirection(const Vector3 &d, int step, Vector3 &n)
{
    if (step == 0 || step == 1) {
        // A quarter turn: cos 90° = 0, sin ±90° = ±1, exactly.
        const float s = step == 0 ? 1.0f : -1.0f;
        // The z part is kept, so the elevation survives the turn. Step 0 takes (1, 0, z) to (0, 1,
        // z), counterclockwise seen from above.
        n = {-d.y * s, d.x * s, d.z};
        return true;
    }
    if (step != 2 && step != 3)
        return false;
    // The horizontal length is the base of the pitch. The result keeps this length and only its z
    // changes, which is why it is not normalised.
    const double h = std::sqrt(double(d.x) * d.x + double(d.y) * d.y);
    // Straight up or down there is no horizontal way to pitch toward.
    if (!(h > 0))
        return false;
    // A pitch past the vertical is folded back with the horizontal direction reversed. Looking up
    // at 70°, step 3 gives 100°, which becomes 80° facing the other way; downward, -100° becomes
    // -80° in the same manner.
    double a = (step == 3 ? PitchStepDegrees : -PitchStepDegrees) * kPi / 180 + std::atan(d.z / h);
    Vector3 r{d.x, d.y, 0};
    if (a > kHalfPi) {
        a = kPi - a;
        r.x = -d.x;
        r.y = -d.y;
    } else if (a < -kHalfPi) {
        a = -a - kPi;
        r.x = -d.x;
        r.y = -d.y;
    }
    r.z = float(h * std::tan(a));
    n = r;
    return true;
}

QString LookAngleText(const Vector3 &n)
{
    const double h = std::sqrt(double(n.x) * n.x + double(n.y) * n.y);
    double angle = 0;
    // Only the ratio of z to h counts, so n need not be normalised. The test also keeps a vertical
    // direction from dividing by zero.
    if (h > 0)
        angle = degrees(std::atan(n.z / h));
    else
        angle = n.z < 0 ? -90 : 90;
    return FormatNumber(angle, QStringLiteral("##0"));
}

bool UnitVector(const Vector3 &v, Vector3 &unit)
{
    const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    // Written as a negation so that a NaN length fails too. On false, unit keeps its old value,
    // and callers must not use it.
    if (!(length > 0) || !std::isfinite(length))
        return false;
    unit = {float(v.x / length), float(v.y / length), float(v.z / length)};
    return true;
}

float ApproachDistance(const WalkAimState &s, float eyeHeight, float fovyDegrees)
{
    // Half the angle of view sets the distance at which a given half height fills the pane. At 90°
    // the tangent is 1, so mode 2 returns the eye height itself; a narrower angle gives a longer
    // distance. A tangent that is not positive gives 0 instead of a division by zero.
    const double half = std::tan(fovyDegrees / 2 * kPi / 180);
    switch (s.g_WalkTestMode) {
    case 0:
        return ToDisplayUnit(s.g_WalkTestRange1);
    case 1:
        return half > 0 ? float(s.g_WalkTestRange2 / half) : 0;
    case 2:
        return half > 0 ? float(eyeHeight / half) : 0;
    default:
        return 0;
    }
}

double ClickWalkSwing(double headingRadians, const Vector3 &r, int hitSide)
{
    const int a = RoundHalfEven(degrees(headingRadians));
    // Only the line of r matters, not which way along it, so atan's half-turn range is enough.
    // Whole degrees are used because the remainder below works on integers.
    int b = r.x == 0 ? 90 : RoundHalfEven(degrees(std::atan(double(r.y) / r.x)));
    if (hitSide >= 4 && hitSide <= 7)
        b += 90;
    // A remainder that is never negative keeps the swing within a quarter
    // turn either way for any heading, however many turns it sums up.
    int k = (a - b + 900) % 180;
    // Heading 0 and r = (1, 1) give b = 45 and k = 855 % 180 = 135, hence a swing of 45° that
    // turns the sight line to 90°, square to the part. With hit side 4, b is 135 and the swing is
    // -45°, along the part. C++ keeps the dividend's sign in a remainder, so a large negative
    // heading needs the extra 180.
    if (k < 0)
        k += 180;
    k -= 90;
    return k * kPi / 180;
}

Vector3 SwingAbout(const Vector3 &eye, const Vector3 &centre, double theta)
{
    const double c = std::cos(theta), s = std::sin(theta);
    const double x = eye.x - centre.x, y = eye.y - centre.y;
    return {float(x * c - y * s + centre.x), float(y * c + x * s + centre.y), eye.z};
}

double GetPartWorldHeading(int part)
{
    // The sum is not reduced to one turn; ClickWalkSwing copes with that. A part of 0 or less
    // gives 0, and a failed read ends the climb with what was summed so far.
    double sum = 0;
    // Each step climbs one level; a damaged tree cannot hold more steps
    // than the engine has parts, so the guard only stops a loop.
    for (int p = part, guard = 0; p > 0 && guard < 100000; p = Qvi_GetParentPartsIndex(p), ++guard) {
        Vector3 location{}, rotation{}, size{};
        if (Qvi_GetPartsOffset(p, location, rotation, size) != 0)
            break;
        sum += rotation.z;
    }
    return sum * kPi / 180;
}

// ---------------------------------------------------------------- aims

WalkAims::WalkAims(ProgramContext &context, WalkAimHooks hooks) : m_c(context), m_hooks(std::move(hooks)) {}

WalkAims::Hit WalkAims::cast(Vector3 origin, Vector3 direction) const
{
    Hit h;
    int model = -1, shape = -1, primitive = -1, r1 = 0, r2 = 0;
    // Only the status, part and distance are kept. Callers should go through Hit::hit(), which
    // also demands a positive distance, before they trust the other two.
    h.status = Qvi_Select(m_c.state.g_CurrentLevel, origin, direction, 0, h.part, model, shape, primitive, r1, r2,
                          h.distance);
    return h;
}

float WalkAims::eyeHeight()
{
    float h = 0;
    Qvi_GetTall(h);
    return h;
}

bool WalkAims::clickedPoint(Vector3 &point) const
{
    if (!m_hooks.mousePoint)
        return false;
    const QPointF p = m_hooks.mousePoint();
    float x = float(p.x()), y = float(p.y());
    return Qvi_GetVirtualCoordinates(3, x, y, point) == 0;
}

float WalkAims::standingHeight(const Vector3 &q, bool widened) const
{
    const Vector3 down{0, 0, -1};
    float g = 0;
    // The smallest distance wins, which is the highest floor under the probes. The widened form
    // thus lets the eye stand on an edge or step up to 50 units beside q.
    const auto probe = [&](float dx, float dy) {
        const Hit h = cast({q.x + dx, q.y + dy, q.z}, down);
        // A probe that finds nothing has no say: the floor is the nearest one found.
        if (h.hit() && (g <= 0 || h.distance < g))
            g = h.distance;
    };
    probe(0, 0);
    if (widened) {
        const float s = FloorProbeSpread;
        probe(s, 0);
        probe(-s, 0);
        probe(0, s);
        probe(0, -s);
    }
    const float h = eyeHeight();
    // With no floor found, the eye stands as if the floor were at height 0. Otherwise q.z = 1000,
    // g = 900 and h = 1500 put the floor at 100 and the eye at 1600.
    if (g <= 0)
        return h;
    return q.z - g + h;
}

void WalkAims::saveCurrentView(const ViewPose &view, float distance)
{
    // This is the record the on-screen joystick fills for the walk undo, so aims store the pose
    // from before the glide, with the distance given here replacing the one read.
    ViewPose &saved = m_c.state.g_CurrentView;
    saved = view;
    saved.distance = distance;
}

void WalkAims::startWarp(const ViewPose &from, const Vector3 &eye, const Vector3 &direction, bool followUp)
{
    MotionState *m = m_hooks.program().views().motion();
    if (!m)
        return;
    double now = 0;
    Qvi_GetCurrentTime(now);
    m->WarpHeightFollow = 0;
    // The flag marks a first glide that ContinueClickWalk is to follow. Other glides leave it as
    // it is.
    if (followUp)
        m->WarpFollowUp = 1;
    // The angle of view is the same at both ends, so a glide never zooms.
    StartWarp(*m, {from.eye, from.direction, from.angle}, {eye, direction, from.angle}, now);
    m_hooks.program().timer().runTimerFast();
}

void WalkAims::Mai_SetSelectPartsDirection()
{
    ViewPose view;
    Vector3 p{}, n{};
    if (view.readFromEngine(0, 0) != 0 || !clickedPoint(p))
        return;
    // Toward the clicked point itself, its height included.
    if (!UnitVector(p - view.eye, n))
        return;
    if (!(view.distance > 0))
        return;
    saveCurrentView(view, view.distance);
    startWarp(view, view.eye, n, false);
}

bool WalkAims::Mai_LookDirection(float x, float y, float pressX, float pressY)
{
    const int step = FlickLookStep(x - pressX, y - pressY);
    if (step < 0)
        return true;
    Mai_LookSelectDirection(step);
    return false;
}

void WalkAims::Mai_LookSelectDirection(int step)
{
    ViewPose view;
    if (view.readFromEngine(0, 0) != 0)
        return;
    Vector3 n{}, unit{};
    // The step's result has an arbitrary length, while the glide needs a unit direction. The text
    // below can take n as it is.
    if (!LookStepDirection(view.direction, step, n) || !UnitVector(n, unit))
        return;
    callHook(m_hooks.setSliderText, 1, LookAngleText(n));
    saveCurrentView(view, view.distance);
    startWarp(view, view.eye, unit, false);
}

void WalkAims::Mai_StartMoveWarp(const Vector3 &start, const Vector3 &direction, const Vector3 &end)
{
    ViewPose from;
    // Read for the angle of view, as eye and direction are replaced next. The saved view is not
    // touched here.
    from.readFromEngine(0, 0);
    from.eye = start;
    from.direction = direction;
    startWarp(from, end, direction, false);
}

void WalkAims::Mai_WalkToClickedPoint()
{
    ViewPose view;
    Vector3 p{}, r{};
    if (view.readFromEngine(0, 0) != 0 || !clickedPoint(p) || !UnitVector(p - view.eye, r))
        return;
    const Vector3 e = view.eye, d = view.direction;
    const Hit ahead = cast(e, d);
    const Hit clicked = cast(e, r);
    const float d1 = ahead.hit() ? ahead.distance : 0;
    float d2 = clicked.hit() ? clicked.distance : 0;
    const float nearness = ToDisplayUnit(m_s.g_WalkTestRange1);
    if (d1 > 0 && d1 < nearness) {
        // Something stands right ahead: slide sideways instead of walking into it.
        Mai_StartMoveWarp(e, d, {e.x + r.x * d2 - d.x * d1, e.y + r.y * d2 - d.y * d1, e.z});
        return;
    }
    if (d2 <= 0)
        return;
    saveCurrentView(view, d2);
    const float h = eyeHeight();
    const float approach = ApproachDistance(m_s, h, view.angle);

    bool shorten = true;
    Vector3 across{};
    if (m_c.environment.g_WalkOperateMode == 1 && UnitVector({r.x, r.y, 0}, across)) {
        // Probe across the way near its end, at eye height and then just above
        // the step threshold: a wall there means the click was on the wall.
        Vector3 q1{e.x + 0.8f * r.x * d2, e.y + 0.8f * r.y * d2, e.z};
        const auto blocked = [&] {
            const Hit h1 = cast(q1, across);
            // The probe starts at 80% of the way, so 0.22 reaches just past the clicked point on a
            // level ray. For d2 = 1000 it starts at 800 and a wall 200 further on counts.
            return h1.status == 0 && 0.22f * d2 > h1.distance;
        };
        // The low probe runs only when the one at eye height is clear; it catches furniture and
        // low walls that the first passes over. If both are clear the click was on open floor and
        // the eye goes all the way.
        if (!blocked()) {
            float threshold = 0;
            Qvi_GetThreshold(threshold);
            q1.z = e.z - h + threshold + ToDisplayUnit(KneeAboveThreshold);
            shorten = blocked();
        }
        if (shorten)
            d2 = approach < d2 ? d2 - approach : 0.8f * d2;
    } else {
        d2 = 0.8f * d2;
    }

    Vector3 q = e + r * d2;
    // Moves the point one unit off the surface that was hit, below a ceiling or above a floor, so
    // that the downward probes do not start on it.
    q.z += r.z > 0 ? -1.0f : 1.0f;
    q.z = standingHeight(q, true);
    startWarp(view, q, d, false);
}

int WalkAims::ClickedObjectPart(const Vector3 &eye, const Vector3 &ray) const
{
    const Hit h = cast(eye, ray);
    if (!h.hit())
        return -1;
    int q = h.part;
    // Climbs for as long as Qvi_IsTopParts answers nonzero. If the climb runs out of parents, the
    // part that was hit is returned.
    for (int guard = 0; q > 0 && Qvi_IsTopParts(q) != 0 && guard < 100000; ++guard)
        q = Qvi_GetParentPartsIndex(q);
    return q > 0 ? q : h.part;
}

void WalkAims::Mai_PrepareClickWalk(int part)
{
    ViewPose view;
    Vector3 p{}, r{};
    if (view.readFromEngine(0, 0) != 0 || !clickedPoint(p) || !UnitVector(p - view.eye, r))
        return;
    const Vector3 e = view.eye;
    const Hit clicked = cast(e, r);
    if (!clicked.hit())
        return;
    float d = clicked.distance;
    saveCurrentView(view, d);
    m_s.WalkClickTarget = e + r * d;

    int q = part;
    if (q <= 0)
        q = ClickedObjectPart(e, r);
    // Copies are passed so that the call cannot alter the ray used further down.
    Vector3 origin = e, ray = r;
    m_s.WalkClickHitSide = qint16(Qvi_GetSelectBoundary(q, origin, ray));

    const float h = eyeHeight();
    const float approach = ApproachDistance(m_s, h, view.angle);
    if (approach < d)
        d -= approach;
    // If what is left after the approach is under the nearness limit, the eye stays in place and
    // only turns. With both at 600 units, a click at 1000 leaves 400 and stays, while one at 1500
    // walks 900.
    Vector3 target = ToDisplayUnit(m_s.g_WalkTestRange1) > d ? e : e + r * d;
    target.z = standingHeight(target, false);
    // The target is raised or lowered to the eye's final height, which makes the second glide's
    // sight line level.
    m_s.WalkClickTarget.z = target.z;

    // Face the target horizontally; a target straight below keeps the look.
    Vector3 facing = view.direction;
    Vector3 level{};
    if (UnitVector({r.x, r.y, 0}, level))
        facing = level;
    startWarp(view, target, facing, true);
}

void WalkAims::ContinueClickWalk()
{
    ViewPose view;
    Vector3 r{};
    if (view.readFromEngine(0, 0) != 0)
        return;
    const Vector3 e = view.eye, c = m_s.WalkClickTarget;
    if (!UnitVector(c - e, r))
        return;
    // The target lies at eye height: a part lower than the eye (a table, a
    // bed) is not met by the ray toward it and still gets its swing; the
    // distance then is the one to the target itself.
    const Hit toTarget = cast(e, r);
    const float distance = toTarget.hit() ? toTarget.distance : std::hypot(c.x - e.x, c.y - e.y);
    const double theta = ClickWalkSwing(m_s.WalkClickHeading, r, m_s.WalkClickHitSide);
    saveCurrentView(view, distance);

    Vector3 n = SwingAbout(e, c, theta);
    // The straight distance between the old and new place. It is 0 when the sight line is already
    // square, and the division below relies on that case having returned.
    const float u = std::hypot(n.x - e.x, n.y - e.y);
    if (!(u > 0))
        return;
    const Vector3 way{(n.x - e.x) / u, (n.y - e.y) / u, 0};
    // The glide follows the chord, not the arc, so the chord is what must be free. An obstacle on
    // it shortens the move, and the look is then taken from the shortened end point.
    const Hit obstacle = cast(e, way);
    if (obstacle.status == 0 && obstacle.distance > 0 && obstacle.distance < u)
        n = e + way * (ShortOfObstacle * obstacle.distance);
    Vector3 look{};
    if (!UnitVector(c - n, look))
        return;
    startWarp(view, n, look, false);
}

bool IsStairsPart(int part)
{
    QString name;
    return part > 0 && Qvi_GetPartsName(part, name) == 0 && name.contains(QStringLiteral("階段"));
}

void WalkAims::WarpToClickedPoint(int part)
{
    // Stored first because the swing reads it only after the first glide has ended.
    m_s.WalkClickHeading = GetPartWorldHeading(part);
    Mai_PrepareClickWalk(part);
}

int WalkAims::PartAtPoint(float x, float y) const
{
    ViewPose view;
    Vector3 p{}, r{};
    // The order of the tests matters: p is filled by the second before the third uses it.
    if (view.readFromEngine(0, 0) != 0 || Qvi_GetVirtualCoordinates(3, x, y, p) != 0 || !UnitVector(p - view.eye, r))
        return -1;
    const Hit hit = cast(view.eye, r);
    return hit.hit() ? hit.part : -1;
}

int WalkAims::PressedPart() const
{
    if (!m_hooks.mousePoint)
        return -1;
    const QPointF p = m_hooks.mousePoint();
    return PartAtPoint(float(p.x()), float(p.y()));
}

void WalkAims::ShowWalkRangeTest()
{
    ViewPose view;
    view.readFromEngine(0, 0);
    // Set before the dialog is built from m_s, and rounded because the field holds whole degrees.
    m_s.g_WalkTestFovy = qint16(RoundHalfEven(view.angle));
    WalkRangeForm form(m_s, m_hooks.dialogParent ? m_hooks.dialogParent() : nullptr);
    form.exec();
}

} // namespace sora

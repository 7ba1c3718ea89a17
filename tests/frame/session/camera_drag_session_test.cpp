// Camera drags in the running program: a drag in the perspective pane moves
// the view by the perspective mode, each step from the pose of the press;
// the camera-drag mode of the orthographic panes aims the perspective eye at
// the pressed point and walks it after the pointer, a press on the eye
// leaving the camera alone; the scroll mode carries the panes' centre with
// the pointer.

#include "running_session.h"
#include "view_pose.h"

#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/view_operations_session.h"
#include "panes/camera_drag.h"
#include "panes/pane_surface.h"

#include <cmath>
#include <ostream>
#include <vector>

namespace {

// The assertion is fatal only to this helper: on a failed call it returns here and the caller runs
// on, with the test already marked as failed.
void setView(Pose p)
{
    QString name = QStringLiteral("現在の視点");
    ASSERT_EQ(Qvi_SetView(0, 0, p.eye, p.direction, p.angle, p.tilt, p.distance, name), 0);
}

Vector3 minus(const Vector3 &a, const Vector3 &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float norm(const Vector3 &v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vector3 unit(const Vector3 &v)
{
    // The vector must have a length. A zero vector would give NaN components, and same() is false
    // for those, so a check built on them fails rather than passes.
    const float l = norm(v);
    return {v.x / l, v.y / l, v.z / l};
}
// The tolerance is a distance in the vectors' own unit and the limit itself still counts as equal.
// For eyes it is millimetres. For unit directions it is close to an angle in radians, so 1e-3
// allows about 0.06 degrees.
bool same(const Vector3 &a, const Vector3 &b, float eps) { return norm(minus(a, b)) <= eps; }

Vector3 world(int pane, float x, float y)
{
    Vector3 p{};
    Qvi_GetVirtualCoordinates(pane, x, y, p);
    return p;
}

/// Eye 8 m in front of the scene, 1.5 m up, looking level, 3 to the right for 4 ahead.
const Pose StartPose{{0, -8000, 1500}, {0.6f, 0.8f, 0}, 60, 0, 8000};

} // namespace

// Fixture that brings every test to the same scene and StartPose. A test then picks a mode with
// run(), sends pointer signals to a pane by number (0 front, 1 side, 2 top, 3 perspective), and
// compares currentView() with StartPose. world() and pixelOf() convert between pane pixels and
// scene millimetres, so expectations can be worked out from the pointer positions.
class CameraDragSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(start());
        // The tests use fixed pixel positions and convert them to scene coordinates, so the setup
        // waits until the top pane has a real width. A fatal failure here keeps the test body from
        // running.
        ASSERT_TRUE(waitFor([this] { return window().drawAreaPicture(2)->width() > 200; }));
        // A 2 m cube 3 m to the side, so the scene's centre is not the origin.
        const int part = Qvi_CreateChildParts(0);
        // The part alone carries the position; the shape inside it gets a zero offset and no
        // rotation.
        Vector3 at{3000, 0, 1000}, rot{}, one{1, 1, 1}, size{2000, 2000, 2000}, origin{};
        Qvi_SetPartsOffset(part, at, rot, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), origin, rot, size);
        setView(StartPose);
    }

    bool run(const char *name, int index)
    {
        // The tests assert the result, so a command that does not run is reported there and not as
        // a drag that mysteriously did nothing.
        return window().commands().run(sora::commandId(QString::fromLatin1(name), index));
    }
    sora::PaneSurface &pane(int index) { return *window().drawAreaPicture(index); }
    /// A left-button press at the first point, a move to each further point, a release at the last.
    void drag(int p, const std::vector<QPointF> &points)
    {
        // Emits the pane's own signals instead of sending window mouse events, which lets
        // fractions of a pixel through. The list must hold at least one point, since front() and
        // back() are undefined on an empty vector; a single point makes a plain click.
        emit pane(p).mousePressed(p, sora::PaneInput::LeftButton, 0, float(points.front().x()),
                                  float(points.front().y()));
        for (size_t i = 1; i < points.size(); ++i)
            emit pane(p).mouseMoved(p, sora::PaneInput::LeftButton, 0, float(points[i].x()), float(points[i].y()));
        emit pane(p).mouseReleased(p, sora::PaneInput::LeftButton, 0, float(points.back().x()),
                                   float(points.back().y()));
    }
    QPointF pixelOf(int p, Vector3 point)
    {
        // The pixel comes back in whole numbers, so it can be a fraction off the true projection.
        // Tests that need the exact scene point convert the pixel back with world().
        int x = 0, y = 0;
        Qvi_GetPosInWindow(p, point, x, y);
        return QPointF(x, y);
    }
};

// ---- the perspective pane

struct PerspectiveCase {
    const char *name;
    int mode;
    // What the drag must do to each part of the view. A false is checked as strictly as a true:
    // that part has to stay as it was.
    bool eyeMoves, directionTurns, heightChanges, angleChanges, tiltChanges;
    // An additional quantity the mode has to preserve while the eye moves, checked after the
    // flags.
    enum Keeps { Nothing, LineOfSight, LookedAtPoint, DistanceToSceneCentre } keeps;
};

// Lets GoogleTest print the case by its name in failure messages instead of dumping the bytes of
// the struct.
std::ostream &operator<<(std::ostream &os, const PerspectiveCase &c) { return os << c.name; }

// Takes the parameter through WithParamInterface because the fixture already brings the test base
// class; TestWithParam would add it a second time.
class PerspectiveDrag : public CameraDragSession, public testing::WithParamInterface<PerspectiveCase> {};

TEST_P(PerspectiveDrag, MovesTheViewByTheModeFromThePoseOfThePress)
{
    const PerspectiveCase &c = GetParam();
    ASSERT_TRUE(run("PerspectiveViewChange", c.mode));
    // Confirms that the mode really switched, so the cases expecting no change cannot pass merely
    // because another mode was active.
    ASSERT_EQ(context->state.g_PerspectiveViewMode, c.mode);
    // Past the far point and back: each step starts from the press, so
    // only where the pointer ends counts.
    drag(3, {{200, 150}, {260, 110}, {330, 60}, {260, 110}});
    const Pose moved = currentView();
    EXPECT_EQ(!same(moved.eye, StartPose.eye, 1), c.eyeMoves);
    // StartPose.direction already has length 1 (0.36 + 0.64), so just the moved direction needs
    // normalising.
    EXPECT_EQ(!same(unit(moved.direction), StartPose.direction, 1e-3f), c.directionTurns);
    EXPECT_EQ(std::abs(moved.eye.z - StartPose.eye.z) > 1, c.heightChanges);
    EXPECT_EQ(std::abs(moved.angle - StartPose.angle) > 0.01f, c.angleChanges);
    EXPECT_EQ(std::abs(moved.tilt - StartPose.tilt) > 0.01f, c.tiltChanges);

    // The first drag left the view moved, so the pose is put back before the direct drag. Both
    // drags press at (200, 150) and end at (260, 110); if steps were added up from the previous
    // pose, the detour over (330, 60) could show as a difference.
    setView(StartPose);
    drag(3, {{200, 150}, {260, 110}});
    const Pose once = currentView();
    EXPECT_TRUE(same(once.eye, moved.eye, 0.5f)) << "a drag ending at the same point ends at the same eye";
    EXPECT_TRUE(same(unit(once.direction), unit(moved.direction), 1e-4f));

    switch (c.keeps) {
    case PerspectiveCase::LineOfSight: {
        const Vector3 step = minus(moved.eye, StartPose.eye);
        // The drag may carry the eye forwards or backwards, so the step may match the start
        // direction or its exact reverse.
        EXPECT_TRUE(same(unit(step), StartPose.direction, 1e-3f) || same(unit(step), Vector3{-0.6f, -0.8f, 0}, 1e-3f));
        break;
    }
    case PerspectiveCase::LookedAtPoint: {
        // The looked-at point of StartPose is eye plus direction times distance: x = 0.6 * 8000 =
        // 4800, y = -8000 + 0.8 * 8000 = -1600, z = 1500. The eye has to stay 8000 mm from it.
        const Vector3 target{4800, -1600, 1500};
        EXPECT_NEAR(norm(minus(target, moved.eye)), StartPose.distance, 1);
        break;
    }
    case PerspectiveCase::DistanceToSceneCentre: {
        // The centre is the middle of the scene's bounding box. The cube lies off the origin, so
        // an orbit about the origin would not keep this distance.
        Vector3 low{}, high{};
        Qvi_GetCurrentBoundary(low, high);
        const Vector3 centre{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
        EXPECT_NEAR(norm(minus(moved.eye, centre)), norm(minus(StartPose.eye, centre)), 1);
        break;
    }
    case PerspectiveCase::Nothing:
        break;
    }
}

// The five flags follow the field order: eye, direction, height, angle, tilt. The name also
// becomes the suffix of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, PerspectiveDrag,
    testing::Values(
        PerspectiveCase{"MoveOnTheLevel", 1, true, false, false, false, false, PerspectiveCase::Nothing},
        PerspectiveCase{"MoveUpAndDown", 2, true, false, true, false, false, PerspectiveCase::Nothing},
        PerspectiveCase{"TurnAboutTheLookedAtPoint", 3, true, true, true, false, false, PerspectiveCase::LookedAtPoint},
        PerspectiveCase{"MoveAlongTheLineOfSight", 4, true, false, false, false, false, PerspectiveCase::LineOfSight},
        PerspectiveCase{"LookAround", 5, false, true, false, false, false, PerspectiveCase::Nothing},
        PerspectiveCase{"AngleOfView", 6, false, false, false, true, false, PerspectiveCase::Nothing},
        PerspectiveCase{"Bank", 7, false, false, false, false, true, PerspectiveCase::Nothing},
        PerspectiveCase{"OrbitAboutTheScene", 8, true, true, true, false, false,
                        PerspectiveCase::DistanceToSceneCentre}),
    [](const testing::TestParamInfo<PerspectiveCase> &info) { return std::string(info.param.name); });

TEST_F(CameraDragSession, AnAngleOfViewDragStaysWithinTwentyAndAHundredAndFortyDegrees)
{
    ASSERT_TRUE(run("PerspectiveViewChange", 6));
    // 2000 pixels reach far beyond the pane on purpose, so the angle must stop at its limit. The
    // second drag starts from the 140 degrees left by the first and so has to cross the whole
    // range down to 20.
    drag(3, {{200, 150}, {200, 149 + 2000}});
    EXPECT_FLOAT_EQ(currentView().angle, 140.0f);
    drag(3, {{200, 150}, {200, 150 - 2000}});
    EXPECT_FLOAT_EQ(currentView().angle, 20.0f);
}

TEST_F(CameraDragSession, AZoomModeLeavesThePerspectiveDragAlone)
{
    ASSERT_TRUE(run("BothViewChange", 1));
    drag(3, {{200, 150}, {260, 110}});
    const Pose after = currentView();
    EXPECT_TRUE(same(after.eye, StartPose.eye, 1e-3f));
    EXPECT_TRUE(same(unit(after.direction), StartPose.direction, 1e-5f));
}

// ---- the camera-drag mode of the orthographic panes

TEST_F(CameraDragSession, TheTopPaneAimsTheEyeAtThePressAndWalksItAfterThePointer)
{
    ASSERT_TRUE(run("OrthogonalViewChange", 2));
    // The press lies 60 pixels right of the eye and 80 above it, 100 in all; the end lies about
    // 161 away. The pointer therefore leaves the eye behind and the eye has to follow.
    const QPointF eyePixel = pixelOf(2, StartPose.eye);
    const QPointF pressAt = eyePixel + QPointF(60, -80);
    const QPointF endAt = eyePixel + QPointF(160, 20);
    const Vector3 pressed = world(2, float(pressAt.x()), float(pressAt.y()));
    const Vector3 end = world(2, float(endAt.x()), float(endAt.y()));
    // Measured in x and y alone, the plane of the top pane; the eye's height has no part in it.
    const float kept = std::hypot(pressed.x - StartPose.eye.x, pressed.y - StartPose.eye.y);

    // The signals are emitted one by one instead of through drag(), so that the pose can be read
    // between the press and the first move.
    emit pane(2).mousePressed(2, sora::PaneInput::LeftButton, 0, float(pressAt.x()), float(pressAt.y()));
    Pose aimed = currentView();
    EXPECT_TRUE(same(aimed.eye, StartPose.eye, 1e-3f)) << "the press only turns the eye";
    // This cross product is zero when the direction and the line from eye to point are parallel,
    // which is also true when looking exactly away. The positive dot product below rules that out.
    EXPECT_NEAR(aimed.direction.x * (pressed.y - aimed.eye.y) - aimed.direction.y * (pressed.x - aimed.eye.x), 0,
                1e-3f)
        << "it looks at the pressed point";
    EXPECT_GT(aimed.direction.x * (pressed.x - aimed.eye.x) + aimed.direction.y * (pressed.y - aimed.eye.y), 0);
    EXPECT_NEAR(session->drawingArea().views().cameraDrag().orthoWalkDistance(), kept, 1e-2f);

    emit pane(2).mouseMoved(2, sora::PaneInput::LeftButton, 0, float(endAt.x()), float(endAt.y()));
    emit pane(2).mouseReleased(2, sora::PaneInput::LeftButton, 0, float(endAt.x()), float(endAt.y()));
    const Pose walked = currentView();
    // The pointer's distance from the eye is again what it was at the press, so the eye has moved
    // just enough to make up for the pointer's lead.
    EXPECT_NEAR(std::hypot(end.x - walked.eye.x, end.y - walked.eye.y), kept, 1) << "the eye trails the pointer";
    EXPECT_NEAR(walked.eye.z, StartPose.eye.z, 1e-3f) << "the height is the top pane's depth";
    EXPECT_NEAR(walked.direction.x * (end.y - walked.eye.y) - walked.direction.y * (end.x - walked.eye.x), 0, 1e-2f);
    EXPECT_GT(walked.direction.x * (end.x - walked.eye.x) + walked.direction.y * (end.y - walked.eye.y), 0);
}

TEST_F(CameraDragSession, TheFrontPaneWalksInXAndZKeepingY)
{
    ASSERT_TRUE(run("OrthogonalViewChange", 2));
    const QPointF eyePixel = pixelOf(0, StartPose.eye);
    // The press is 100 pixels from the eye and the end about 134 (120 left, 60 up), so an eye
    // keeping its distance is drawn left and up. In this pane that means smaller x and larger z,
    // while y is the depth.
    drag(0, {eyePixel + QPointF(-100, 0), eyePixel + QPointF(-120, -60)});
    const Pose walked = currentView();
    EXPECT_NEAR(walked.eye.y, StartPose.eye.y, 1e-3f);
    EXPECT_LT(walked.eye.x, StartPose.eye.x);
    EXPECT_GT(walked.eye.z, StartPose.eye.z) << "the pointer went up";
}

struct StillCase {
    const char *name;
    int pane;
    bool pressOnTheEye; ///< else the view looks straight down
};

std::ostream &operator<<(std::ostream &os, const StillCase &c) { return os << c.name; }

class CameraStaysPut : public CameraDragSession, public testing::WithParamInterface<StillCase> {};

TEST_P(CameraStaysPut, WhenThePressIsOnTheEyeOrTheViewHasNothingInThePlane)
{
    const StillCase &c = GetParam();
    const QPointF pressAt(300, 200);
    // The eye exactly under the press pixel in the pane's plane (height 1.5 m
    // in the top pane), or looking straight down from 9 m.
    Pose pose = StartPose;
    const Vector3 under = world(c.pane, float(pressAt.x()), float(pressAt.y()));
    // Just the two coordinates in the pane's plane are replaced: x and z in front, y and z at the
    // side, x and y on top. The depth keeps its StartPose value, which shows that the press is
    // judged in the plane and not in space.
    if (c.pressOnTheEye) {
        if (c.pane == 0 || c.pane == 2)
            pose.eye.x = under.x;
        if (c.pane == 1 || c.pane == 2)
            pose.eye.y = under.y;
        if (c.pane != 2)
            pose.eye.z = under.z;
    } else {
        // The direction has no x or y part, so seen from above it gives no heading to turn or walk
        // along.
        pose = Pose{{0, 0, 9000}, {0, 0, -1}, 60, 0, 9000};
    }
    setView(pose);
    ASSERT_TRUE(run("OrthogonalViewChange", 2));
    // A press a tenth of a pixel off the eye is still on it.
    const QPointF at = c.pressOnTheEye ? pressAt + QPointF(0.06, 0.09) : pressAt;
    // Both moves go well away from the press, so a drag that was still armed would visibly pull
    // the eye along.
    drag(c.pane, {at, at + QPointF(70, 30), at + QPointF(90, -40)});
    const Pose after = currentView();
    EXPECT_TRUE(same(after.eye, pose.eye, 1e-3f));
    EXPECT_TRUE(same(after.direction, pose.direction, 1e-5f));
    if (c.pressOnTheEye) {
        EXPECT_EQ(session->drawingArea().views().cameraDrag().orthoWalkDistance(), 0.0f) << "the press disarmed the drag";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraStaysPut,
    testing::Values(
        // The eye is pressed: the drag after it is disarmed.
        StillCase{"PressOnTheEyeInTheFrontPane", 0, true},
        StillCase{"PressOnTheEyeInTheSidePane", 1, true},
        StillCase{"PressOnTheEyeInTheTopPane", 2, true},
        // Nothing of the direction lies in the top pane's plane.
        StillCase{"LookingStraightDown", 2, false}),
    [](const testing::TestParamInfo<StillCase> &info) { return std::string(info.param.name); });

// ---- the scroll mode

TEST_F(CameraDragSession, AScrollDragCarriesTheCentreWithThePointer)
{
    ASSERT_TRUE(run("OrthogonalViewChange", 1));
    Vector3 before{};
    Qvi_GetTheCenter(before);
    // Converted before the drag, because scrolling changes which scene point lies under a pixel.
    // Both points carry the same shift of 4 pixels.
    const Vector3 from = world(2, 300 - 4, 200 - 4), to = world(2, 380 - 4, 170 - 4);
    drag(2, {{300, 200}, {340, 185}, {380, 170}});
    Vector3 after{};
    Qvi_GetTheCenter(after);
    // The centre moves against the pointer by the same amount, which makes the scene appear to
    // follow it: a drag covering +800 mm in x lowers the centre's x by 800.
    EXPECT_NEAR(after.x, before.x - (to.x - from.x), 1e-2f);
    EXPECT_NEAR(after.y, before.y - (to.y - from.y), 1e-2f);
    const Pose view = currentView();
    EXPECT_TRUE(same(view.eye, StartPose.eye, 1e-3f)) << "scrolling leaves the camera";
}

// The camera aims in the running program: in the walk-through a double-click
// in the perspective pane glides the eye to the clicked place, a click on a
// part walks up to it in two glides (the second one started by the main
// timer when the first ends), and a short right-button flick turns the view
// up; each glide is played by the main timer against a stepped engine clock.

#include "running_session.h"

#include "core/lifecycle/main_timer.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window_services.h"
#include "panes/pane_surface.h"
#include "qvi.h"

#include <cmath>

namespace {

Vector3 unit(const Vector3 &v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

sora::ViewPose view()
{
    sora::ViewPose p;
    p.readFromEngine(0, 0);
    return p;
}

int cuboid(Vector3 at, Vector3 size, float turnDegrees = 0, int parent = 0)
{
    const int part = Qvi_CreateChildParts(parent);
    Vector3 rot{0, 0, turnDegrees}, one{1, 1, 1};
    Qvi_SetPartsOffset(part, at, rot, one);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(part, model);
    const int shape = Qvi_CreateShape(model, 2);
    Vector3 loc{}, none{};
    Qvi_SetShapeOffset(model, shape, loc, none, size);
    return part;
}

class WalkAimsSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(start());
        ASSERT_TRUE(waitFor([this] { return window().drawAreaPicture(3)->width() > 100; }));
        qv::setClock([this] { return now; });
        // A floor 300 thick whose top is at 150.
        cuboid({0, 0, 0}, {40000, 40000, 300});
        ASSERT_TRUE(window().commands().run(QStringLiteral("StartWalkThrough")));
        ASSERT_EQ(context->g_ProgramState, 15);
        settle();
        float tall = 0;
        Qvi_GetTall(tall);
        eyeHeight = tall;
    }
    void TearDown() override
    {
        qv::setClock({});
        RunningSession::TearDown();
    }

    sora::MainTimer &timer() { return session->lifecycle().mainTimer(); }
    sora::MotionState &motion() { return timer().motion(); }
    sora::PaneSurface &pers() { return *window().drawAreaPicture(3); }

    /// Lets every glide run to its end.
    void settle()
    {
        for (int i = 0; i < 4 && motion().WarpInProgress != 0; ++i) {
            now += 1.5;
            timer().MainTimer_Timer();
        }
        ASSERT_EQ(motion().WarpInProgress, 0);
    }
    static void setView(Vector3 eye, Vector3 direction)
    {
        sora::ViewPose p = view();
        p.eye = eye;
        p.direction = direction;
        p.writeToEngine(0, 0);
    }
    QPointF pixel(Vector3 world)
    {
        int x = 0, y = 0;
        EXPECT_EQ(Qvi_GetPosInWindow(3, world, x, y), 0);
        return QPointF(x, y);
    }
    void doubleClick(QPointF p)
    {
        const float x = float(p.x()), y = float(p.y());
        emit pers().mousePressed(3, sora::PaneInput::LeftButton, 0, x, y);
        emit pers().mouseReleased(3, sora::PaneInput::LeftButton, 0, x, y);
        emit pers().doubleClicked(3, sora::PaneInput::LeftButton, 0, x, y);
        emit pers().mouseReleased(3, sora::PaneInput::LeftButton, 0, x, y);
    }

    double now = 1000;
    float eyeHeight = 0;
};

TEST_F(WalkAimsSession, ADoubleClickOnTheFloorGlidesThereInOneSecond)
{
    const Vector3 eye{0, -8000, 150 + eyeHeight};
    setView(eye, {0, 1, -0.25f});
    doubleClick(pixel({1500, -2000, 150}));
    ASSERT_EQ(motion().WarpInProgress, 1);
    EXPECT_EQ(timer().interval(), sora::MainTimer::FastInterval);

    now += 0.5;
    timer().MainTimer_Timer();
    const sora::ViewPose half = view();
    EXPECT_NEAR(half.eye.x, 750, 40);
    EXPECT_NEAR(half.eye.y, -5000, 40);

    now += 0.6;
    timer().MainTimer_Timer();
    const sora::ViewPose end = view();
    EXPECT_NEAR(end.eye.x, 1500, 40);
    EXPECT_NEAR(end.eye.y, -2000, 40);
    EXPECT_NEAR(end.eye.z, 150 + eyeHeight, 1);
    EXPECT_EQ(motion().WarpInProgress, 0);
}

TEST_F(WalkAimsSession, AClickOnAStaircaseWalksUpToItAndTurnsSquareToIt)
{
    // A staircase turned 30°: one tall flight standing on the floor, the
    // part of its shape named as a staircase.
    const int stairs = cuboid({0, 3000, 150 + 1100}, {1200, 600, 2200}, 30);
    QString name = QStringLiteral("階段");
    Qvi_SetPartsName(stairs, name);
    setView({-1500, -3000, 150 + eyeHeight}, {0, 1, 0});
    const QPointF at = pixel({0, 3000, 150 + 1100});
    emit pers().mousePressed(3, sora::PaneInput::LeftButton, 0, float(at.x()), float(at.y()));
    emit pers().mouseReleased(3, sora::PaneInput::LeftButton, 0, float(at.x()), float(at.y()));
    ASSERT_EQ(motion().WarpInProgress, 1);
    EXPECT_EQ(motion().WarpFollowUp, 1);

    // The first glide ends facing the cupboard level; the timer starts the second.
    now += 1.1;
    timer().MainTimer_Timer();
    EXPECT_NEAR(view().direction.z, 0, 1e-4);
    EXPECT_EQ(motion().WarpFollowUp, 0);
    ASSERT_EQ(motion().WarpInProgress, 1);
    now += 1.1;
    timer().MainTimer_Timer();
    EXPECT_EQ(motion().WarpInProgress, 0);
    const sora::ViewPose end = view();
    const double bearing = std::atan2(end.direction.y, end.direction.x) * 180 / 3.14159265358979;
    double off = std::fmod(bearing - 120, 180.0);
    if (off < 0)
        off += 180;
    EXPECT_LT(std::min(off, 180 - off), 1.0);
    EXPECT_NEAR(end.eye.z, 150 + eyeHeight, 1);
}

TEST_F(WalkAimsSession, ARightButtonFlickUpTurnsTheViewUpOnce)
{
    setView({0, -5000, 150 + eyeHeight}, {0, 1, 0});
    emit pers().mousePressed(3, sora::PaneInput::RightButton, 0, 200, 150);
    emit pers().mouseMoved(3, sora::PaneInput::RightButton, 0, 200, 141);
    EXPECT_EQ(motion().WarpInProgress, 0);
    emit pers().mouseMoved(3, sora::PaneInput::RightButton, 0, 200, 138);
    ASSERT_EQ(motion().WarpInProgress, 1);
    // The press is used up: going on does not turn again.
    motion().WarpInProgress = 0;
    emit pers().mouseMoved(3, sora::PaneInput::RightButton, 0, 200, 120);
    EXPECT_EQ(motion().WarpInProgress, 0);
    emit pers().mouseReleased(3, sora::PaneInput::RightButton, 0, 200, 120);
    motion().WarpInProgress = 1;
    now += 1.1;
    timer().MainTimer_Timer();
    const Vector3 d = unit(view().direction);
    EXPECT_NEAR(d.z, 0.5f, 1e-3);
    EXPECT_NEAR(d.y, std::sqrt(3.0f) / 2, 1e-3);
}

} // namespace

// The two-point view: where the eye stands and how it looks for two points
// of the top pane over a small scene, and the command's steps from the
// mouse: click and click, press, drag and release, the small jiggle that is
// still a click, and the cancels that start no glide.

#include "recording_program_requests.h"
#include "views_fixture.h"

#include "core/lifecycle/motion_state.h"
#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "views/two_point.h"

#include <QCheckBox>
#include <QStringList>

#include <optional>

#include <ostream>

using namespace sora;
using namespace sora::test;

namespace {

// The expected heights read the eye height back from the engine, so they follow the value set in
// SetUp instead of repeating the number.
float eyeHeight()
{
    float t = 0;
    Qvi_GetTall(t);
    return t;
}

// These tests call Viw_ComputeTwoPointView directly, without the command. It writes its result
// into eye and direction, which start at zero because GoogleTest builds a new fixture object for
// each test.
class TwoPointGeometry : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        float tall = 1500;
        Qvi_SetTall(tall);
    }
    /// The top of `part`'s box in world heights.
    static float topOf(int part)
    {
        // For a part inside a storey, the value leaves out the storey's own offset. The storey
        // test therefore adds its 3000 itself.
        Vector3 high{};
        Qvi_GetPartsBoundary(part, 1, high);
        return high.z;
    }
    Vector3 eye{}, direction{};
};

TEST_F(TwoPointGeometry, TwoPointsFiveMetresApartGiveALevelUnitDirectionAndTheEyeAboveTheFloor)
{
    const int floor = boxPart(0, {0, 0, 0}, {20000, 20000, 300});
    // The camera looks slightly down here, so the level direction expected below cannot simply
    // have been taken over from the view.
    setView({0, -30000, 8000}, {0, 1, -0.2f});
    const QPointF first = topPixel({-2000, 1000, 0});
    const QPointF second = topPixel({3000, 1000, 0});
    Viw_ComputeTwoPointView(first, second, TwoPointGround{}, eye, direction);
    // From (-2000, 1000) to (3000, 1000) is (5000, 0), which has the unit direction (1, 0, 0).
    expectVec(direction, {1, 0, 0}, 1e-4f);
    // x and y have gone through pane coordinates and get a tolerance of 40. The height comes from
    // the floor's top plus the eye height, 150 + 1500 = 1650, and is held to 1.
    EXPECT_NEAR(eye.x, -2000, 40);
    EXPECT_NEAR(eye.y, 1000, 40);
    EXPECT_NEAR(eye.z, topOf(floor) + eyeHeight(), 1);
}

TEST_F(TwoPointGeometry, WithNothingUnderTheEyePointTheEyeStandsAtEyeHeight)
{
    // The box reaches only 1000 from the origin on each side, so the eye point at (-8000, 5000)
    // lies well clear of it and the height counts from zero.
    boxPart(0, {0, 0, 0}, {2000, 2000, 300});
    setView({0, -30000, 8000}, {0, 1, 0});
    Viw_ComputeTwoPointView(topPixel({-8000, 5000, 0}), topPixel({-8000, 0, 0}), TwoPointGround{}, eye, direction);
    EXPECT_NEAR(eye.z, eyeHeight(), 1e-3f);
    // The second point lies 5000 towards negative y, opposite to the camera's own direction, so
    // the result must come from the points.
    expectVec(direction, {0, -1, 0}, 1e-4f);
}

TEST_F(TwoPointGeometry, OnAStoreyTheEyeStandsOnItsFloorWhereverTheCameraIs)
{
    // The ground floor and, 3 m up, the first floor's part with its own slab
    // and a roof high above it.
    boxPart(0, {0, 0, 0}, {20000, 20000, 300});
    // The storey is a child part moved up by 3000. The boxes put into it keep heights relative to
    // the storey.
    const int storey = Qvi_CreateChildParts(0);
    Vector3 at{0, 0, 3000}, rot{}, one{1, 1, 1};
    Qvi_SetPartsOffset(storey, at, rot, one);
    const int slab = boxPart(storey, {0, 0, 0}, {20000, 20000, 200});
    boxPart(storey, {0, 0, 6000}, {20000, 20000, 200});
    // storeyBase repeats the offset given to the storey part above. The two must agree, or the
    // expected height below no longer fits.
    TwoPointGround ground;
    ground.layerMode = true;
    ground.allocateLayer = storey;
    ground.storeyBase = 3000;
    // The camera is below the storey: a pick from its height would miss the slab.
    setView({0, -30000, 100}, {0, 1, 0});
    // The slab is 200 thick around the storey's zero, so its top is at 100 and the eye belongs at
    // 3000 + 100 + 1500 = 4600. The roof at 6000 in the storey must not be taken for the floor.
    Viw_ComputeTwoPointView(topPixel({0, 0, 0}), topPixel({0, 5000, 0}), ground, eye, direction);
    // The slab's top in the storey's own heights, 3 m up in the world.
    EXPECT_NEAR(eye.z, 3000 + topOf(slab) + eyeHeight(), 1);
}

TEST_F(TwoPointGeometry, OnePointLooksTowardsTheMiddleOfTheScene)
{
    boxPart(0, {0, 0, 0}, {4000, 4000, 300});
    boxPart(0, {10000, 8000, 0}, {4000, 4000, 300});
    Vector3 low{}, high{};
    Qvi_GetCurrentBoundary(low, high);
    // The boxes span about -2000 to 12000 in x and -2000 to 10000 in y, so the middle is near
    // (5000, 4000).
    const Vector3 middle{(low.x + high.x) / 2, (low.y + high.y) / 2, 0};
    setView({0, -30000, 8000}, {0, 1, 0});
    const QPointF p = topPixel({0, 0, 0});
    // Passing the same pane point twice is how a single point is given: there is no second point
    // to look at, so the scene's middle serves as the target.
    Viw_ComputeTwoPointView(p, p, TwoPointGround{}, eye, direction);
    EXPECT_FLOAT_EQ(direction.z, 0);
    // The expected direction starts from the computed eye, not from the requested (0, 0), so a
    // small shift from the pane conversion does not count as an error.
    expectVec(qv::normalized(direction), qv::normalized({middle.x - eye.x, middle.y - eye.y, 0}), 1e-3f);
}

TEST_F(TwoPointGeometry, OnePointInTheVeryMiddleKeepsTheDirection)
{
    boxPart(0, {0, 0, 0}, {4000, 4000, 300});
    Vector3 low{}, high{};
    Qvi_GetCurrentBoundary(low, high);
    setView({0, -30000, 8000}, {0.6f, 0.8f, 0});
    // The pane point whose world point is exactly the middle of the bounds.
    Qvi_SetUnitFactor(1);
    Vector3 middle{(low.x + high.x) / 2, (low.y + high.y) / 2, 0};
    Qvi_SetTheCenter(middle);
    QPointF p;
    // The search needs an exact match, since even a tiny distance from the middle would give a
    // usable direction and miss the case under test. If no point matches, p stays at (0, 0) and
    // the asserts below stop the test.
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 300; ++y) {
            float fx = float(x), fy = float(y);
            Vector3 w{};
            Qvi_GetVirtualCoordinates(2, fx, fy, w);
            if (w.x == middle.x && w.y == middle.y)
                p = QPointF(x, y);
        }
    Vector3 w{};
    float px = float(p.x()), py = float(p.y());
    Qvi_GetVirtualCoordinates(2, px, py, w);
    ASSERT_EQ(w.x, middle.x);
    ASSERT_EQ(w.y, middle.y);
    Viw_ComputeTwoPointView(p, p, TwoPointGround{}, eye, direction);
    // The eye stands on the target, so the difference is a zero vector without a direction. The
    // view's own (0.6, 0.8, 0), already of unit length, has to remain.
    expectVec(direction, {0.6f, 0.8f, 0}, 1e-5f);
}

// ---- the command's steps

class TwoPointSteps : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        boxPart(0, {0, 0, 0}, {20000, 20000, 300});
        setView({0, -30000, 8000}, {0, 1, 0});
        // The hooks start out wired to the recording program. Only the question before the start
        // and the menu check mark are replaced, so that a test can refuse the start and read the
        // log.
        TwoPointHooks h(program);
        h.askToStart = [this] { return allowStart; };
        h.setCommandChecked = [this](bool on) { log << (on ? "checked" : "unchecked"); };
        // The glide is written into this record, where the tests read its start, its target and
        // its flags.
        program.viewRequests.motionRecord = &motion;
        program.viewRequests.onCall = [this](const QString &call) {
            if (call == QLatin1String("Viw_SaveCurrentView"))
                log << "save";
        };
        command.hooks() = h;
    }
    QPointF at(float x, float y) { return topPixel({x, y, 0}); }
    void press(QPointF p) { command.Viw_TwoPointClick(float(p.x()), float(p.y())); }
    void move(QPointF p) { command.Viw_TwoPointMouseMove(float(p.x()), float(p.y())); }
    void release(QPointF p) { command.Viw_TwoPointMouseUp(float(p.x()), float(p.y())); }
    // WarpTo.direction is scaled to unit length here so that tests can compare it with plain axis
    // vectors.
    Vector3 glideDirection() const { return qv::normalized(motion.WarpTo.direction); }

    bool allowStart = true;
    MotionState motion;
    sora::test::RecordingProgramRequests program;
    // The command is built from program, and members are initialised in the order of their
    // declaration, so program must stay declared above it.
    TwoPointCommand command{TwoPointHooks(program)};
    QStringList log;
};

TEST_F(TwoPointSteps, ClickThenClickGlidesTowardsTheSecondPress)
{
    ASSERT_TRUE(command.Viw_SetTwoPointMode(true));
    EXPECT_EQ(program.pointers.last(), QStringLiteral("sc2pnt1.cur"));
    press(at(0, 0));
    release(at(0, 0));
    EXPECT_TRUE(command.active());
    EXPECT_TRUE(command.lineShown());
    EXPECT_EQ(program.pointers.last(), QStringLiteral("sc2pnt2.cur"));
    // No button is held during this move. The free end of the line still has to follow the pointer
    // between the two clicks.
    move(at(2000, 2000));
    EXPECT_EQ(command.lineEnd(), at(2000, 2000));
    press(at(0, 5000));
    // The target press counts, not where the button went up.
    release(at(5000, 5000));
    EXPECT_FALSE(command.active());
    EXPECT_FALSE(command.lineShown());
    EXPECT_EQ(motion.WarpInProgress, 1);
    EXPECT_EQ(motion.g_TwoPointWarpActive, -1);
    expectVec(glideDirection(), {0, 1, 0}, 1e-3f);
    EXPECT_TRUE(log.contains(QStringLiteral("save")));
    EXPECT_EQ(program.timerRequests.fastRuns, 1);
    // filter() matches parts of strings, so a count for "checked" would include the "unchecked"
    // entries too. Searching for "unchecked" counts just the switching off, which must happen
    // once.
    EXPECT_EQ(log.filter(QStringLiteral("unchecked")).size(), 1);
    EXPECT_EQ(program.pointers.last(), QString());
}

TEST_F(TwoPointSteps, PressDragAndReleaseTakesTheReleaseAsTarget)
{
    command.Viw_SetTwoPointMode(true);
    press(at(0, 0));
    // The button is still down and the pointer has left the range of a jiggle, so this becomes a
    // drag and the release will set the target.
    move(at(-1000, 0));
    EXPECT_TRUE(command.dragging());
    EXPECT_TRUE(command.lineShown());
    release(at(-5000, 0));
    EXPECT_FALSE(command.active());
    EXPECT_EQ(motion.WarpInProgress, 1);
    expectVec(glideDirection(), {-1, 0, 0}, 1e-3f);
}

TEST_F(TwoPointSteps, AJiggleOfThreeUnitsIsStillAClick)
{
    command.Viw_SetTwoPointMode(true);
    const QPointF p = at(0, 0);
    press(p);
    // The offset is in pane units, not in world units, so the limit for a click does not depend on
    // the scale of the scene.
    move(p + QPointF(3, -3));
    release(p + QPointF(3, -3));
    EXPECT_FALSE(command.dragging());
    EXPECT_TRUE(command.active());
    // The eye point is kept and the command waits for the target, just as after a click without
    // movement.
    EXPECT_EQ(command.state(), TwoPointCommand::EyeGiven);
    EXPECT_EQ(motion.WarpInProgress, 0);
}

TEST_F(TwoPointSteps, CancelInAnyStateEndsWithoutAGlide)
{
    // Round 0 cancels before the first point, round 1 after the eye point, and round 2 while the
    // button is still down on the target.
    for (int steps = 0; steps < 3; ++steps) {
        // A fresh record for each round keeps a glide from an earlier round out of the checks
        // below.
        motion = MotionState{};
        command.Viw_SetTwoPointMode(true);
        if (steps >= 1) {
            press(at(0, 0));
            release(at(0, 0));
        }
        if (steps >= 2)
            press(at(0, 4000));
        EXPECT_TRUE(command.Viw_CancelTwoPointMode());
        EXPECT_FALSE(command.active());
        EXPECT_FALSE(command.lineShown());
        EXPECT_EQ(program.pointers.last(), QString());
        // The button may come up after the cancel. This late release must not be taken as the
        // target.
        release(at(0, 4000));
        EXPECT_EQ(motion.WarpInProgress, 0) << steps;
        EXPECT_EQ(motion.g_TwoPointWarpActive, 0) << steps;
    }
    EXPECT_FALSE(command.Viw_CancelTwoPointMode()) << "already off";
}

TEST_F(TwoPointSteps, RefusedInstructionsLeaveTheCommandOff)
{
    allowStart = false;
    EXPECT_FALSE(command.Viw_SetTwoPointMode(true));
    EXPECT_FALSE(command.active());
    // contains() compares whole entries, so an "unchecked" in the log would not make this fail.
    EXPECT_FALSE(log.contains(QStringLiteral("checked")));
    // Clicks while the command is off must not count as an eye point, or the next start would
    // begin halfway.
    press(at(0, 0));
    release(at(0, 0));
    EXPECT_EQ(command.state(), TwoPointCommand::WaitingForEye);
}

TEST_F(TwoPointSteps, TheGlideKeepsTheAngleOfViewAndStartsFromTheView)
{
    setView({1, 2, 3}, {0, 1, 0}, 42);
    command.Viw_SetTwoPointMode(true);
    press(at(0, 0));
    release(at(0, 0));
    press(at(5000, 0));
    release(at(5000, 0));
    // The glide leaves from the view on the screen at (1, 2, 3). The clicked eye point is only
    // where it arrives.
    expectVec(motion.WarpFrom.eye, {1, 2, 3});
    EXPECT_FLOAT_EQ(motion.WarpFrom.angle, 42);
    EXPECT_FLOAT_EQ(motion.WarpTo.angle, 42);
}

// ---- the instructions and their setting

class TwoPointInstructions : public testing::Test {
protected:
    // The setting outlives a test, so it is removed first and each test begins with no stored
    // value.
    void SetUp() override { RegistryKey(QLatin1String(env::Key)).remove(QStringLiteral("ShowTwoViewDialog")); }
    // The optional result tells a missing value from a stored 0.
    static std::optional<int> stored()
    {
        return RegistryKey(QLatin1String(env::Key)).readInt(QStringLiteral("ShowTwoViewDialog"));
    }
};

TEST_F(TwoPointInstructions, AMissingValueShowsThemAndIsWrittenAsOne)
{
    EXPECT_TRUE(Viw_GetShowTwoViewDialog());
    // Asking for the setting has a side effect: a missing value is written back as 1.
    EXPECT_EQ(stored(), 1);
}

TEST_F(TwoPointInstructions, TheBoxSwitchesThemOffWithOkOrCancel)
{
    for (const bool okPressed : {true, false}) {
        // The setting is put back to on in both rounds, so the 0 found afterwards must come from
        // this form and not from the round before.
        Viw_SetShowTwoViewDialog(true);
        TwoPointForm form;
        form.hideCheck()->setChecked(true);
        okPressed ? form.ok() : form.cancel();
        EXPECT_EQ(stored(), 0) << okPressed;
        // Switched off, the command starts at once.
        EXPECT_EQ(form.Execute(), 1);
    }
    // The loop left a 0 behind. OK with an empty box has to turn the instructions on again.
    TwoPointForm form;
    form.hideCheck()->setChecked(false);
    form.ok();
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("２点指示視点設定"));
    EXPECT_EQ(form.hideCheck()->text(), QStringLiteral("次回からこのメッセージを表示しない(N)"));
}

} // namespace

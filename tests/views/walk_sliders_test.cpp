// The walk sliders over the real engine: knob positions on their scales, the
// repeat steps of the four sliders, the knob drag (the look knob's real
// elevation), the typed values and their warp, the read-back clamps, the
// replay's hold on the look and angle knobs, the custom row and the knobs
// following the view.

#include "recording_program_requests.h"
#include "views_fixture.h"

#include "core/basics/geometry_helpers.h"
#include "core/lifecycle/motion_state.h"
#include "core/lifecycle/motion_steps.h"
#include "core/start/program_context.h"
#include "views/walk_sliders.h"
#include "views/walk_state.h"

#include <QStringList>

#include <array>

#include <cmath>

using namespace sora;
using namespace sora::test;

namespace {

// Knob positions grow downwards, so Top is the high end of every scale and Bottom the low end. A
// quarter of the track is 18 and a half is 36.
constexpr float Top = 26, Bottom = 98, Range = Bottom - Top; // a track of 72 halves and quarters evenly

// Four text boxes and four knobs held in arrays, indexed alike: 0 is the eye height in
// centimetres, 1 the look elevation in degrees, 2 the angle of view in degrees and 3 the step
// threshold.
class FakeFace : public WalkSliderFace {
public:
    QString sliderText(int k) const override { return texts[k]; }
    void setSliderText(int k, const QString &t) override { texts[k] = t; }
    float knobTop(int k) const override { return tops[k]; }
    void setKnobTop(int k, float top) override { tops[k] = top; }
    void setRepeatInterval(int ms) override { interval = ms; }

    QString texts[4] = {QStringLiteral("150"), QStringLiteral("0"), QStringLiteral("60"), QStringLiteral("50")};
    // The value -1 lies off the track, so a knob that was never placed cannot pass for one
    // standing at an end.
    float tops[4] = {-1, -1, -1, -1};
    int interval = 50;
};

// Dividing by the length lets the tests use directions that are not unit vectors: (0, 1000, 1000)
// gives the arcsine of 0.707, or 45 degrees. A direction of no length must not be passed in.
double elevationOf(const Vector3 &d) { return ArcSinDeg(d.z / VectorLength(d)); }

// Fixture that runs the sliders between the fake face and the engine. Height, look and angle are
// checked in the engine's view; threshold and caption requests leave as text calls, which the
// fixture splits and records.
class WalkSlidersTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        motion.g_WalkSliderTop = Top;
        motion.g_WalkSliderBottom = Bottom;
        motion.g_WalkSliderRange = Range;
        context.g_ProgramState = 15;
        WalkSliderHooks h(program);
        program.viewRequests.onCall = [this](const QString &call) {
            // A call arrives as one string with its name before the first space. "SetStepThreshold
            // 20" splits into the name and "20"; a call without arguments leaves the rest empty.
            const QString name = call.section(u' ', 0, 0);
            const QString rest = call.mid(name.size() + 1);
            if (name == QLatin1String("SetStepThreshold")) {
                const float cm = rest.toFloat();
                // The value is recorded as requested, before the clamp for the box, so a test sees
                // what the slider really sent and not what the box shows.
                thresholds.append(cm);
                // Plays the program's part in the loop: the threshold's box is filled by the
                // receiver of the request, here held to 0 to 100.
                face.setSliderText(3, QString::number(std::clamp(cm, 0.0f, 100.0f)));
            } else if (name == QLatin1String("setFovyMenuCaption")) {
                captions.append(rest);
            }
        };
        // Collects the slider's index each time a look or angle change is handed over during a
        // replay.
        h.overrideReplay = [this](int k) { overrides.append(k); };
        sliders = std::make_unique<WalkSliders>(face, walk, motion, context, h);
        // The engine starts out agreeing with the boxes: 1500 mm is the 150 in box 0, a level
        // direction is the 0 in box 1, and 60 degrees is box 2.
        setView({0, 0, 1500}, {0, 1000, 0}, 60);
        setTall(1500);
    }
    static void setTall(float mm)
    {
        float t = mm;
        Qvi_SetTall(t);
    }
    static float tall()
    {
        float t = 0;
        Qvi_GetTall(t);
        return t;
    }

    ProgramContext context;
    MotionState motion;
    WalkState walk;
    FakeFace face;
    std::unique_ptr<WalkSliders> sliders;
    QList<float> thresholds;
    QStringList captions;
    QList<int> overrides;
    sora::test::RecordingProgramRequests program;
};

// Values outside a scale stop at the track's ends instead of leaving it: 300 on the 400 to 2400
// scale sits at the bottom and 3000 at the top. The midpoint 1400 lands at 26 + 36 = 62.
TEST(WalkSliderKnobs, ValuesOnTheirScales)
{
    struct Case {
        float value, lo, hi, top;
    } cases[] = {
        {2400, 400, 2400, Top},  {400, 400, 2400, Bottom}, {1400, 400, 2400, Top + Range / 2},
        {300, 400, 2400, Bottom}, {3000, 400, 2400, Top},  {0, -90, 90, Top + Range / 2},
        {30, 30, 120, Bottom},   {140, 30, 120, Top},      {75, 30, 120, Top + Range / 2},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(SliderKnobTop(c.value, c.lo, c.hi, Top, Bottom, Range), c.top) << c.value;
    // The way back from a knob to a value, as a percentage with 100 at the top. A quarter of the
    // way down reads 75.
    EXPECT_FLOAT_EQ(SliderKnobPosition(Top, Top, Range), 100);
    EXPECT_FLOAT_EQ(SliderKnobPosition(Bottom, Top, Range), 0);
    EXPECT_FLOAT_EQ(SliderKnobPosition(Top + Range / 4, Top, Range), 75);
    // A track of zero length returns 0 instead of dividing by it.
    EXPECT_FLOAT_EQ(SliderKnobPosition(50, Top, 0), 0) << "no track yet";
}

// A step goes to the next multiple, not by a fixed amount: 1505 down gives 1500, not 1405. The
// multiple is 100 mm for method 0 and 500 mm for methods 2 and 3. The height may leave the
// slider's scale, as 300 and 2500 do while the knob waits at the end, but it never goes below 0.
TEST_F(WalkSlidersTest, EyeHeightStepsToTheNextMultipleOfTheMethodsStep)
{
    struct Case {
        int method;
        float height;
        int action;
        float expected;
        float knob; // -1: on the scale
    } cases[] = {
        {0, 1500, 0, 1600, -1}, {0, 1500, 1, 1400, -1}, {0, 1505, 1, 1500, -1},
        {0, 400, 1, 300, Bottom}, {0, 2400, 0, 2500, Top}, {0, 50, 1, 0, Bottom},
        {2, 1500, 0, 2000, -1}, {2, 1500, 1, 1000, -1}, {3, 1000, 1, 500, -1},
    };
    for (const Case &c : cases) {
        motion.g_WalkMethod = qint16(c.method);
        // The eye starts at z = 1500 whatever height is set, so only the change counts: 1505 down
        // to 1500 leaves the eye at 1495.
        setView({0, 0, 1500}, {0, 1000, 0}, 60);
        setTall(c.height);
        sliders->SliderTimer_Timer(c.action);
        EXPECT_FLOAT_EQ(tall(), c.expected) << c.method << " " << c.height << " " << c.action;
        EXPECT_EQ(face.texts[0], QString::number(c.expected / 10)) << c.height;
        EXPECT_FLOAT_EQ(currentView().eye.z, 1500 + c.expected - c.height) << "the eye moves by the change";
        // A knob of -1 in the table means the expected place is computed; EyeHeightSliderTop takes
        // the method as well as the height.
        const float knob = c.knob >= 0 ? c.knob
                                       : EyeHeightSliderTop(c.expected, c.method, Top, Bottom, Range);
        EXPECT_FLOAT_EQ(face.tops[0], knob) << c.height;
    }
}

// Look steps land on multiples and stop at 90 and -90; the angle stops at 30 and 120. For a look
// of 10 the knob stands (90 - 10) / 180 of the track below the top, which is 32 units.
TEST_F(WalkSlidersTest, LookAndAngleStepsClampAtTheirEnds)
{
    struct Case {
        int k;
        QString text;
        int action;
        float value, knob;
    } cases[] = {
        {1, QStringLiteral("88"), 2, 90, Top},        {1, QStringLiteral("-90"), 3, -90, Bottom},
        {1, QStringLiteral("12"), 3, 10, Top + Range * 80 / 180},
        {2, QStringLiteral("120"), 4, 120, Top},      {2, QStringLiteral("35"), 5, 30, Bottom},
    };
    for (const Case &c : cases) {
        setView({0, 0, 1500}, {0, 1000, 0}, 60);
        face.texts[c.k] = c.text;
        sliders->SliderTimer_Timer(c.action);
        EXPECT_EQ(face.texts[c.k], QString::number(c.value)) << c.text.toStdString();
        EXPECT_FLOAT_EQ(face.tops[c.k], c.knob) << c.text.toStdString();
        const ViewPose v = currentView();
        if (c.k == 1)
            EXPECT_NEAR(elevationOf(v.direction), c.value, 1e-3) << c.text.toStdString();
        else
            EXPECT_FLOAT_EQ(v.angle, c.value);
    }
}

// From 7 the next step up is 10 and from 12 the next one down is 10, so the coarse steps also land
// on multiples. At 0 and 100 the value stays, yet the request is still sent once.
TEST_F(WalkSlidersTest, ThresholdStepsByOneBelowFiveAndByFiveAbove)
{
    struct Case {
        QString text;
        int action;
        float expected;
    } cases[] = {
        {QStringLiteral("5"), 7, 4},   {QStringLiteral("4"), 6, 5},    {QStringLiteral("7"), 6, 10},
        {QStringLiteral("12"), 7, 10}, {QStringLiteral("0"), 7, 0},    {QStringLiteral("100"), 6, 100},
    };
    for (const Case &c : cases) {
        face.texts[3] = c.text;
        // The interval is reset for each case so that every step has to slow the repeat itself.
        face.interval = 50;
        thresholds.clear();
        sliders->SliderTimer_Timer(c.action);
        ASSERT_EQ(thresholds.size(), 1) << c.text.toStdString();
        EXPECT_FLOAT_EQ(thresholds.front(), c.expected) << c.text.toStdString();
        EXPECT_EQ(face.interval, WalkSliders::ThresholdInterval) << "each threshold step slows the repeat";
    }
}

// Looking straight down leaves no heading in x and y, so raising the view has to choose one, and
// +Y is taken. Without that choice an elevation of 0 would give a vector of no length.
TEST_F(WalkSlidersTest, StraightDownViewLooksUpAlongThePlansUp)
{
    setView({0, 0, 1500}, {0, 0, -1000}, 60);
    face.texts[1] = QStringLiteral("-90");
    sliders->SliderTimer_Timer(2);
    const ViewPose v = currentView();
    EXPECT_NEAR(elevationOf(v.direction), -85, 1e-3) << "the view leaves the vertical";
    EXPECT_GT(v.direction.y, 0);
    const Vector3 level = WalkSliders::DirectionWithElevation({0, 0, -1}, 0);
    EXPECT_GT(VectorLength(level), 0.99f) << "never a direction of no length";
}

// During a replay a step on the look or the angle is reported through overrideReplay and leaves
// the view alone. The caption still shows the stepped value, 60 + 10 = 70.00, while the box stays
// at 60.
TEST_F(WalkSlidersTest, ReplayHoldsTheLookAndAngleButTheCaptionFollows)
{
    motion.g_WalkPlayback = true;
    face.texts[2] = QStringLiteral("60");
    sliders->SliderTimer_Timer(0 + 2);
    sliders->SliderTimer_Timer(4);
    EXPECT_EQ(overrides, (QList<int>{1, 2}));
    const ViewPose v = currentView();
    EXPECT_FLOAT_EQ(v.angle, 60);
    EXPECT_NEAR(elevationOf(v.direction), 0, 1e-3);
    EXPECT_EQ(face.texts[2], QStringLiteral("60")) << "the box keeps the replay's value";
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_TRUE(captions.back().contains(QStringLiteral("70.00")));
}

// Row 5 is written only while method 5 is active. The first step takes the angle from 60 to 70
// without touching the row, and the second takes it to 80 and fills all four fields. They come
// from the boxes: Tall becomes 1200 although the engine was set to 1500.
TEST_F(WalkSlidersTest, StepsRefreshTheCustomRowOnlyInTheCustomMethod)
{
    face.texts[0] = QStringLiteral("120");
    face.texts[1] = QStringLiteral("-10");
    face.texts[3] = QStringLiteral("8");
    motion.g_WalkMethod = 0;
    const WalkParam before = walk.WalkParamTable[5];
    sliders->SliderTimer_Timer(4);
    EXPECT_FLOAT_EQ(walk.WalkParamTable[5].Fovy, before.Fovy);
    motion.g_WalkMethod = 5;
    sliders->SliderTimer_Timer(4);
    const WalkParam &row = walk.WalkParamTable[5];
    EXPECT_EQ((std::array<float, 4>{row.Tall, row.Look, row.Fovy, row.Threshold}),
              (std::array<float, 4>{1200, -10, 80, 8}))
        << "the four boxes: eye height in millimetres, look, angle of view, threshold";
}

// Text after the leading number is ignored, and text without a number reads as 0 before the clamp,
// which is why "abc" gives 30 for the angle. The height is clamped in centimetres and then
// multiplied by ten, so 99999 becomes 9999 cm, or 99990 mm. An index beyond the four boxes gives
// 0.
TEST_F(WalkSlidersTest, BoxesReadTheirLeadingNumberClamped)
{
    struct Case {
        int k;
        QString text;
        float value;
    } cases[] = {
        {0, QStringLiteral(" 150cm"), 1500}, {0, QStringLiteral("-3"), 0},    {0, QStringLiteral("99999"), 99990},
        {1, QStringLiteral("95"), 90},       {1, QStringLiteral("-12.5"), -12.5f},
        {2, QStringLiteral("abc"), 30},      {2, QStringLiteral("200"), 120}, {3, QStringLiteral("x"), 0},
        {3, QStringLiteral("150"), 100},
    };
    for (const Case &c : cases) {
        face.texts[c.k] = c.text;
        EXPECT_FLOAT_EQ(sliders->GetWalkSliderVlaue(c.k), c.value) << c.text.toStdString();
    }
    EXPECT_FLOAT_EQ(sliders->GetWalkSliderVlaue(4), 0);
}

// Enter, key code 13, reads the box, writes the clamped value back and sets up a warp from 60 to
// 30 degrees. No motion step runs in the test, so the view itself is still at 60 afterwards.
TEST_F(WalkSlidersTest, TypedAngleGlidesThereThroughAWarp)
{
    face.texts[2] = QStringLiteral("abc");
    sliders->WalkSliderText_GotFocus(2);
    EXPECT_TRUE(sliders->WalkSliderTextFocused());
    sliders->WalkSliderText_KeyDown(2, 65);
    EXPECT_EQ(motion.WarpInProgress, 0) << "only Enter applies";
    sliders->WalkSliderText_KeyDown(2, 13);
    EXPECT_EQ(motion.WarpInProgress, 1);
    EXPECT_FLOAT_EQ(motion.WarpFrom.angle, 60);
    EXPECT_FLOAT_EQ(motion.WarpTo.angle, 30);
    EXPECT_EQ(face.texts[2], QStringLiteral("30"));
    EXPECT_FLOAT_EQ(currentView().angle, 60) << "the warp moves the view, not the box";
}

// Leaving the box applies the value as Enter does. The threshold is no part of the view, so it is
// sent straight out and there is nothing to glide.
TEST_F(WalkSlidersTest, TypedThresholdStartsNoWarp)
{
    face.texts[3] = QStringLiteral("20");
    sliders->WalkSliderText_GotFocus(3);
    sliders->WalkSliderText_LostFocus(3);
    EXPECT_FALSE(sliders->WalkSliderTextFocused());
    EXPECT_EQ(thresholds, (QList<float>{20}));
    EXPECT_EQ(motion.WarpInProgress, 0);
}

// The new target is put together from three sources: the place in plan from the running warp's
// target, the heading from the warp's start, and height and elevation from the boxes. At 30
// degrees a heading along +X gives x = cos 30, about 0.87, which the 0.8 limit tells apart from
// the old target's heading along +Y.
TEST_F(WalkSlidersTest, TypedValuesDuringAWarpAimFromItsStart)
{
    motion.WarpInProgress = 1;
    motion.WarpFrom = {{0, 0, 1500}, {1, 0, 0}, 50};
    motion.WarpTo = {{0, 5000, 1500}, {0, 1, 0}, 70};
    face.texts[1] = QStringLiteral("30");
    face.texts[0] = QStringLiteral("170");
    sliders->WalkSliderTextChange(-1);
    EXPECT_FLOAT_EQ(motion.WarpTo.eye.y, 5000) << "the target keeps its place";
    EXPECT_FLOAT_EQ(motion.WarpTo.eye.z, 1700);
    EXPECT_NEAR(elevationOf(motion.WarpTo.direction), 30, 1e-3);
    EXPECT_GT(motion.WarpTo.direction.x, 0.8f) << "the heading of the warp's start";
    EXPECT_FLOAT_EQ(tall(), 1700);
}

// The knob is gripped 3 units in and moved up by 18, from 62 to 44. That reads as 75 percent, and
// -90 + 0.75 * 180 makes 45 degrees. The drag state holds the slider's index plus one, so 0 can
// mean that no knob is held.
TEST_F(WalkSlidersTest, LookKnobDragSetsTheElevationShown)
{
    setView({0, 0, 1500}, {600, 800, 0}, 60);
    face.tops[1] = Top + Range / 2;
    sliders->WalkSlider_MouseDown(1, 3);
    EXPECT_EQ(walk.WalkSliderDrag, 2);
    sliders->WalkSlider_MouseMove(1, 3 - Range / 4); // up a quarter of the track: r = 75
    EXPECT_FLOAT_EQ(face.tops[1], Top + Range / 4);
    EXPECT_EQ(face.texts[1], QStringLiteral("45"));
    const ViewPose v = currentView();
    EXPECT_NEAR(elevationOf(v.direction), 45, 1e-3) << "the whole direction turns, not z alone";
    EXPECT_NEAR(std::atan2(v.direction.y, v.direction.x), std::atan2(800.0, 600.0), 1e-4) << "heading kept";
    sliders->WalkSlider_MouseUp(1);
    EXPECT_EQ(walk.WalkSliderDrag, 0);
}

// Movement counts only after a press, and a pointer far outside the track leaves the knob at its
// end with the matching end value. The height knob goes half-way up, which gives 400 + 0.5 * 2000
// = 1400 mm, shown as 140 cm.
TEST_F(WalkSlidersTest, KnobDragsClampToTheTrack)
{
    face.tops[2] = Top + 10;
    sliders->WalkSlider_MouseMove(2, 0);
    EXPECT_FLOAT_EQ(face.tops[2], Top + 10) << "no drag without a press";
    sliders->WalkSlider_MouseDown(2, 4);
    sliders->WalkSlider_MouseMove(2, -100);
    EXPECT_FLOAT_EQ(face.tops[2], Top);
    EXPECT_FLOAT_EQ(currentView().angle, 120);
    sliders->WalkSlider_MouseUp(2);
    face.tops[3] = Top;
    sliders->WalkSlider_MouseDown(3, 0);
    EXPECT_EQ(walk.WalkSliderDrag, 4) << "the replay's play slider recognises this value";
    sliders->WalkSlider_MouseMove(3, 500);
    EXPECT_FLOAT_EQ(face.tops[3], Bottom);
    EXPECT_FLOAT_EQ(thresholds.back(), 0);
    face.tops[0] = Bottom;
    sliders->WalkSlider_MouseDown(0, 0);
    sliders->WalkSlider_MouseMove(0, -Range / 2);
    EXPECT_FLOAT_EQ(tall(), 1400) << "half-way up the 400..2400 scale";
    EXPECT_EQ(face.texts[0], QStringLiteral("140"));
}

// Mai_SetSlider goes from the view to the knobs. An elevation of 45 puts the look knob 45 / 180 of
// the track down, at 44, and an angle of 75 is the middle of the 30 to 120 scale. Box 2 keeps its
// text while box 1 is rewritten.
TEST_F(WalkSlidersTest, KnobsFollowTheViewOnTheirOwnScales)
{
    setView({0, 0, 1500}, {0, 1000, 1000}, 140);
    sliders->Mai_SetSlider();
    EXPECT_FLOAT_EQ(face.tops[1], Top + Range * 45 / 180);
    EXPECT_EQ(face.texts[1], QStringLiteral("45"));
    EXPECT_FLOAT_EQ(face.tops[2], Top) << "an angle beyond the scale stays on the track";
    setView({0, 0, 1500}, {0, 1000, 0}, 75);
    sliders->Mai_SetSlider();
    EXPECT_FLOAT_EQ(face.tops[2], Top + Range / 2) << "the same 30..120 scale as the steps and the drag";
    EXPECT_EQ(face.texts[2], QStringLiteral("60")) << "box 2 is not written";
}

// Here the boxes are the source and not the view. An angle of 60 lies (120 - 60) / 90 of the way
// down, 48 units below the top, and a threshold of 25 lies three quarters down, at 80.
TEST_F(WalkSlidersTest, KnobsStandWhereTheBoxesSayOnceTheTrackIsKnown)
{
    face.texts[3] = QStringLiteral("25");
    sliders->placeKnobsFromBoxes();
    EXPECT_FLOAT_EQ(face.tops[0], EyeHeightSliderTop(1500, 0, Top, Bottom, Range));
    EXPECT_FLOAT_EQ(face.tops[1], Top + Range / 2);
    EXPECT_FLOAT_EQ(face.tops[2], Top + Range * 60 / 90);
    EXPECT_FLOAT_EQ(face.tops[3], Top + Range * 3 / 4);
}

} // namespace

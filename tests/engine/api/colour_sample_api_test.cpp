// The colour-sample calls: a target opened at a size receives the sample
// painted with the values set, the checker switch and the plain background
// take effect, and calls without an open target or with bad values fail.

#include "api_fixture.h"

#include "platform/colour_sample.h"

#include <QColor>
#include <QImage>

namespace {

// Keeps the latest image and counts the deliveries, so a test can tell what was drawn and which of
// two targets received it.
class RecordingTarget : public qv::ColourSampleTarget {
public:
    void showColourSample(const QImage &sample) override
    {
        last = sample;
        ++shown;
    }
    QImage last;
    int shown = 0;
};

class ColourSampleApiTest : public EngineTest {
protected:
    /// Hands the sample calls an opaque colour the way the colour record is passed.
    static void setColour(float r, float g, float b, float opacity = 1)
    {
        // Kinds 0 and 1 get the same colour, matching a record whose colour and ambient are equal;
        // 2, 3 and 7 are zeroed and 4 takes the opacity. A failed assertion ends just this helper,
        // and the calling test goes on.
        ASSERT_EQ(Qvi_SetColorSample(1, r, g, b), 0);
        ASSERT_EQ(Qvi_SetColorSample(0, r, g, b), 0);
        ASSERT_EQ(Qvi_SetColorSample(2, 0, 0, 0), 0);
        ASSERT_EQ(Qvi_SetColorSample(3, 0, 0, 0), 0);
        ASSERT_EQ(Qvi_SetColorSample(7, 0, 0, 0), 0);
        ASSERT_EQ(Qvi_SetColorSample(4, opacity, 0, 0), 0);
    }
    RecordingTarget target;
};

TEST_F(ColourSampleApiTest, TheOpenTargetReceivesTheSampleOfTheValuesSet)
{
    ASSERT_EQ(Qvi_InitColorSample(&target, 64, 48), 0);
    setColour(0.9f, 0.1f, 0.1f);
    ASSERT_EQ(Qvi_DrawColorSample(), 0);
    ASSERT_EQ(target.shown, 1);
    EXPECT_EQ(target.last.size(), QSize(64, 48));

    // The expected image is painted straight from a record with only colour and ambient set, so
    // its defaults must give the same picture as the zeros and the opacity of 1 sent by
    // `setColour`.
    qv::ColourRecord red;
    red.colour = red.ambient = {0.9f, 0.1f, 0.1f};
    EXPECT_EQ(target.last, qv::paintColourSample(red, {64, 48}));
}

TEST_F(ColourSampleApiTest, TheCheckerSwitchAndThePlainBackground)
{
    EXPECT_EQ(Qvi_GetCheckerMode(), 1) << "on after a reset";
    ASSERT_EQ(Qvi_InitColorSample(&target, 64, 64), 0);
    setColour(0.5f, 0.5f, 0.5f);
    ASSERT_EQ(Qvi_SetColorSampleBack(0x0000ff), 0); // red, as 0x00BBGGRR

    ASSERT_EQ(Qvi_SetCheckerMode(0), 0);
    EXPECT_EQ(Qvi_GetCheckerMode(), 0);
    ASSERT_EQ(Qvi_DrawColorSample(), 0);
    EXPECT_EQ(target.last.pixel(0, 0), qRgb(255, 0, 0));
    // Two pixels 8 apart match on the plain background; the same two must differ once the checker
    // is on.
    EXPECT_EQ(target.last.pixel(0, 0), target.last.pixel(8, 0));

    ASSERT_EQ(Qvi_SetCheckerMode(1), 0);
    ASSERT_EQ(Qvi_DrawColorSample(), 0);
    EXPECT_NE(target.last.pixel(0, 0), target.last.pixel(8, 0)) << "two squares of the checker";

    EXPECT_LT(Qvi_SetCheckerMode(2), 0);
    EXPECT_EQ(Qvi_GetCheckerMode(), 1);
}

TEST_F(ColourSampleApiTest, WithoutAnOpenTargetNothingIsDrawn)
{
    EXPECT_LT(Qvi_DrawColorSample(), 0);

    RecordingTarget other;
    ASSERT_EQ(Qvi_InitColorSample(&target, 32, 32), 0);
    EXPECT_LT(Qvi_TermColorSample(&other), 0) << "only the open target closes";
    ASSERT_EQ(Qvi_DrawColorSample(), 0);
    ASSERT_EQ(Qvi_TermColorSample(&target), 0);
    EXPECT_LT(Qvi_DrawColorSample(), 0);
    EXPECT_LT(Qvi_TermColorSample(&target), 0);
    // Three draws were tried, but only one fell between the opening and the closing.
    EXPECT_EQ(target.shown, 1);

    // A second opening takes the place of the first.
    ASSERT_EQ(Qvi_InitColorSample(&target, 32, 32), 0);
    // The first target is not closed beforehand. Its count must stay at 1, so a drawing sent to
    // both would be noticed.
    ASSERT_EQ(Qvi_InitColorSample(&other, 16, 16), 0);
    ASSERT_EQ(Qvi_DrawColorSample(), 0);
    EXPECT_EQ(target.shown, 1);
    EXPECT_EQ(other.shown, 1);
    EXPECT_EQ(other.last.size(), QSize(16, 16));
}

TEST_F(ColourSampleApiTest, BadOpeningsAndKindsAreRefused)
{
    EXPECT_LT(Qvi_InitColorSample(nullptr, 64, 64), 0);
    // Each size breaks one bound: a zero width, a negative height and a width above the upper
    // limit.
    for (QSize bad : {QSize(0, 64), QSize(64, -1), QSize(4097, 64)}) {
        SCOPED_TRACE(bad.width());
        EXPECT_LT(Qvi_InitColorSample(&target, bad.width(), bad.height()), 0);
    }
    EXPECT_LT(Qvi_DrawColorSample(), 0) << "no refused opening is open";
    // These are kinds that `setColour` does not use; it sends 0 to 4 and 7.
    for (int kind : {-1, 5, 6, 8})
        EXPECT_LT(Qvi_SetColorSample(kind, 1, 1, 1), 0) << kind;
}

} // namespace

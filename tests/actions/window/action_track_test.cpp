// The action track as it paints its state, the seconds ruler over it, and
// where the preview's band and stop stand at a time.

#include "actions/action_preview_time.h"
#include "actions/action_track.h"

#include <QImage>

#include <cmath>

#include <gtest/gtest.h>

namespace sora {
namespace {

QImage paintedTrack(const ActionTrackPicture &picture, int width)
{
    ActionTrack track;
    track.resize(width, picture.rowHeight);
    track.setPicture(picture);
    return track.grab().toImage();
}

/// The colour in the middle of the cell of column `column` (window columns).
QColor cellColour(const QImage &image, int column, const ActionTrackPicture &p)
{
    return image.pixelColor(column * p.cellWidth + (p.cellWidth - 1) / 2, (p.rowHeight - 1) / 2);
}

TEST(ActionTrackTest, KeysCursorAndBandArePaintedFromTheStateInTheirColumns)
{
    ActionTrackPicture p;
    p.cellWidth = 10;
    p.rowHeight = 14;
    p.scrollColumns = 2;
    p.keyX = {0, 30, 60};  // columns 0, 3 and 6; column 0 is scrolled out
    p.cursorX = 50;        // column 5
    p.playBandX = 70;      // window column 7
    const QImage image = paintedTrack(p, 120);
    EXPECT_EQ(cellColour(image, 1, p), ActionTrack::keyColour()) << "key 1 at window column 1";
    EXPECT_EQ(cellColour(image, 4, p), ActionTrack::keyColour()) << "key 2 at window column 4";
    EXPECT_EQ(cellColour(image, 3, p), ActionTrack::cursorColour()) << "the cursor at window column 3";
    EXPECT_EQ(cellColour(image, 7, p), ActionTrack::bandColour());
    EXPECT_EQ(cellColour(image, 0, p), QColor(Qt::white)) << "nothing in an empty column";
    EXPECT_EQ(image.pixelColor(p.cellWidth - 1, 2), QColor(Qt::black)) << "the column's last pixel is the separator";
}

TEST(ActionTrackTest, AKeyUnderTheCursorStaysVisibleInsideTheCursorMark)
{
    ActionTrackPicture p;
    p.cellWidth = 12;
    p.rowHeight = 16;
    p.keyX = {0, 24};
    p.cursorX = 24;
    const QImage image = paintedTrack(p, 100);
    EXPECT_EQ(cellColour(image, 2, p), ActionTrack::keyColour());
    EXPECT_EQ(image.pixelColor(24, 0), ActionTrack::cursorColour());
}

TEST(ActionTrackTest, ARangeMarksEveryColumnFromItsFirstToItsLast)
{
    ActionTrackPicture p;
    p.cellWidth = 8;
    p.rowHeight = 12;
    p.cursorX = 8;
    p.rangeStart = 8;
    p.rangeEnd = 32;
    const QImage image = paintedTrack(p, 80);
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(cellColour(image, column, p), ActionTrack::cursorColour()) << column;
    EXPECT_EQ(cellColour(image, 5, p), QColor(Qt::white));
}

struct RulerRow {
    const char *name;
    int firstColumn, fps, cellWidth, trackWidth;
    std::vector<int> xs, seconds;
};

void PrintTo(const RulerRow &row, std::ostream *os) { *os << row.name; }

class TimeRulerTest : public testing::TestWithParam<RulerRow> {};

TEST_P(TimeRulerTest, PrintsTheWholeSecondsOfTheVisibleColumns)
{
    const RulerRow &r = GetParam();
    TimeRuler ruler;
    ruler.setScale(r.firstColumn, r.fps, r.cellWidth, r.trackWidth);
    std::vector<int> xs, seconds;
    for (const TimeRuler::Label &l : ruler.labels()) {
        xs.push_back(l.x);
        seconds.push_back(l.second);
    }
    EXPECT_EQ(xs, r.xs);
    EXPECT_EQ(seconds, r.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, TimeRulerTest,
    testing::Values(RulerRow{"FromTimeZero", 0, 4, 8, 100, {4, 36, 68}, {0, 1, 2}},
                    RulerRow{"ScrolledIntoASecond", 5, 4, 8, 100, {28, 60, 92}, {2, 3, 4}},
                    RulerRow{"ScrolledToASecond", 8, 4, 8, 100, {4, 36, 68}, {2, 3, 4}},
                    RulerRow{"TenFramesASecond", 0, 10, 6, 130, {4, 64}, {0, 1}},
                    RulerRow{"TooNarrowForALabel", 0, 4, 8, 15, {}, {}}),
    [](const testing::TestParamInfo<RulerRow> &info) { return std::string(info.param.name); });

struct PlayRow {
    const char *name;
    double elapsed;
    float last;
    int type;
    float play, stop;
};

void PrintTo(const PlayRow &row, std::ostream *os) { *os << row.name; }

class PreviewTimeTest : public testing::TestWithParam<PlayRow> {};

TEST_P(PreviewTimeTest, FoldsTheElapsedTimeIntoTheAction)
{
    const PlayRow &r = GetParam();
    EXPECT_FLOAT_EQ(previewPlayTime(r.elapsed, r.last, r.type), r.play);
    EXPECT_FLOAT_EQ(previewStopTime(r.elapsed, r.last), r.stop);
}

INSTANTIATE_TEST_SUITE_P(
    Times, PreviewTimeTest,
    testing::Values(PlayRow{"FirstRunForward", 0.5, 2, 2, 0.5f, 0.5f},
                    PlayRow{"RoundTripOnItsWayBack", 3, 2, 2, 3, 1},
                    PlayRow{"ReturnTypeInItsSecondRun", 3, 2, 1, 1, 1},
                    PlayRow{"TwoAndAHalfRunsFoldToAHalf", 5, 2, 2, 1, 1},
                    PlayRow{"AWholeRoundTripEndsAtItsEnd", 8, 2, 2, 4, 0},
                    PlayRow{"ReturnTypeRepeatsFromTheStart", 2.5, 2, 1, 0.5f, 1.5f},
                    PlayRow{"AThousandSecondsIn", 1000.5, 2, 2, 0.5f, 0.5f},
                    PlayRow{"NoLengthPlaysNothing", 3, 0, 2, 0, 0},
                    PlayRow{"NotANumberPlaysNothing", std::nan(""), 2, 2, 0, 0}),
    [](const testing::TestParamInfo<PlayRow> &info) { return std::string(info.param.name); });

struct BandRow {
    const char *name;
    float t, last;
    int type, status, fps;
    PreviewBand band;
};

void PrintTo(const BandRow &row, std::ostream *os) { *os << row.name; }

class PreviewBandTest : public testing::TestWithParam<BandRow> {};

TEST_P(PreviewBandTest, StandsOnTheColumnOfThePlayTime)
{
    const BandRow &r = GetParam();
    EXPECT_EQ(previewBandAt(r.t, r.last, r.type, r.status, r.fps), r.band);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, PreviewBandTest,
    testing::Values(BandRow{"ForwardMovesRight", 1.3f, 2, 1, 1, 4, {5, true}},
                    BandRow{"RoundTripOnTheWayBack", 3, 2, 2, 3, 4, {4, false}},
                    BandRow{"StopTypePlayingBackFromItsEnd", 0.5f, 2, 3, 3, 10, {15, false}}),
    [](const testing::TestParamInfo<BandRow> &info) { return std::string(info.param.name); });

TEST(PreviewTimeTest, TheCursorStandsAtTheStartOfTheColumnOfTheTime)
{
    EXPECT_EQ(previewCursorX(0.75f, 4, 8), 24);
    EXPECT_EQ(previewCursorX(0.75f, 20, 8), 120);
    EXPECT_EQ(previewCursorX(0.7499f, 4, 8), 16);
}

} // namespace
} // namespace sora

// The action track as it paints what it is given, the seconds ruler over it, and
// where the preview's band and stop stand at a time.

#include "actions/action_preview_time.h"
#include "actions/action_track.h"

#include <QImage>

#include <cmath>

#include <gtest/gtest.h>

namespace sora {
namespace {

// The track is never shown: grab() renders it into a pixmap, so its painting runs without a
// window. The height is one row of the picture.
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
    // The cell's last pixel is the separator, so the middle is taken over cellWidth - 1: column 3
    // at width 10 gives x = 30 + 4 = 34, and a row of 14 gives y = 6.
    return image.pixelColor(column * p.cellWidth + (p.cellWidth - 1) / 2, (p.rowHeight - 1) / 2);
}

TEST(ActionTrackTest, KeysCursorAndBandArePaintedInTheirColumns)
{
    ActionTrackPicture p;
    p.cellWidth = 10;
    p.rowHeight = 14;
    // Positions are pixels of a column's left edge, not column numbers: 10 and 40 at width 10 are
    // columns 1 and 4.
    p.keyX = {10, 40};
    p.markedX = {30};
    p.playBandX = 70;
    const QImage image = paintedTrack(p, 120);
    EXPECT_EQ(cellColour(image, 1, p), ActionTrack::keyColour());
    EXPECT_EQ(cellColour(image, 4, p), ActionTrack::keyColour());
    EXPECT_EQ(cellColour(image, 3, p), ActionTrack::cursorColour());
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
    p.markedX = {24};
    const QImage image = paintedTrack(p, 100);
    EXPECT_EQ(cellColour(image, 2, p), ActionTrack::keyColour());
    // The corner of the cell lies outside the key mark, so the cursor colour must still show
    // there.
    EXPECT_EQ(image.pixelColor(24, 0), ActionTrack::cursorColour());
}

TEST(ActionTrackTest, TheCursorOfADraggedKeyShowsTheDragColour)
{
    ActionTrackPicture p;
    p.cellWidth = 8;
    p.rowHeight = 12;
    p.markedX = {16};
    p.draggingKey = true;
    const QImage image = paintedTrack(p, 80);
    EXPECT_EQ(image.pixelColor(16, 0), ActionTrack::dragColour());
}

TEST(TimeRulerTest, PrintsEachSecondFourPixelsRightOfItsColumn)
{
    TimelineGrid grid;
    grid.Fps = 4;
    grid.CellWidth = 8;
    TimeRuler ruler;
    // At 4 columns a second the whole seconds stand on columns 4, 8 and 12. The first after column
    // 5 is 8, which is 2 s; it lies 3 columns from the left edge, so x is 24 and the text starts
    // at 28.
    ruler.setMarks(RulerMarks(grid, 5, 100));
    ASSERT_FALSE(ruler.marks().empty());
    EXPECT_EQ(ruler.marks().front().second, 2) << "the first whole second after column 5";
    EXPECT_EQ(TimeRuler::textX(ruler.marks().front()), 3 * 8 + 4);
}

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
    // Type 2 folds over a round trip of twice `last`: 5 s in an action of 2 s leaves 1, while
    // exactly 8 s stays at the end, 4. Type 1 folds over `last` alone, so 2.5 s leaves 0.5.
    EXPECT_FLOAT_EQ(previewPlayTime(r.elapsed, r.last, r.type), r.play);
    // The stop time takes no type and runs back after `last`: 3 s in an action of 2 s gives 1.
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
    // At 4 columns a second 1.3 s is 5.2, so column 5. A play time of 3 in an action of 2 s is on
    // its way back at 1 s, column 4.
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
    // The column is cut off, not rounded: 0.75 s * 4 is column 3, 24 pixels, but 0.7499 s * 4 is
    // 2.9996 and stays on column 2, 16 pixels.
    EXPECT_EQ(previewCursorX(0.75f, 4, 8), 24);
    EXPECT_EQ(previewCursorX(0.75f, 20, 8), 120);
    EXPECT_EQ(previewCursorX(0.7499f, 4, 8), 16);
}

} // namespace
} // namespace sora

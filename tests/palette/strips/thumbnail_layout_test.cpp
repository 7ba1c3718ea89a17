// Where the row of thumbnails, their names and the selection frame go: the
// gaps spread across the area, pictures fitted into their boxes (tall ones
// centred, wide ones at the top), and no slot at all in an area too narrow
// for one box.
#include "palette/thumbnail_row.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace sora;

namespace {

struct FitRow {
    const char *name;
    QSize box;
    QSize picture;
    FittedPicture fitted;
};
std::ostream &operator<<(std::ostream &out, const FitRow &row) { return out << row.name; }

class FitImage : public testing::TestWithParam<FitRow> {};

TEST_P(FitImage, KeepsTheAspectRatio)
{
    const FitRow &row = GetParam();
    EXPECT_EQ(FitImageToBox(row.box.width(), row.box.height(), row.picture.width(), row.picture.height()),
              row.fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FitImage,
    testing::Values(FitRow{"square", {64, 64}, {128, 128}, {0, 0, 64, 64}},
                    // Wide pictures sit at the top of the box.
                    FitRow{"wide", {109, 70}, {218, 100}, {0, 0, 109, 50}},
                    // Tall ones are centred across: nearest(59 / 2) = 30, halves to even.
                    FitRow{"tall", {109, 70}, {100, 140}, {30, 0, 50, 70}},
                    FitRow{"tall_half_to_even", {64, 64}, {47, 64}, {8, 0, 47, 64}},
                    FitRow{"no_area", {64, 64}, {0, 64}, {0, 0, 64, 64}}),
    [](const testing::TestParamInfo<FitRow> &info) { return std::string(info.param.name); });

TEST(ThumbnailLayoutTest, SpreadsTheColumnsEvenlyAcrossTheArea)
{
    // 698 / 67 = 10 columns, gaps nearest((700 - 640 - 2) / 11) = 5.
    const ThumbnailLayout layout(QSize(700, 79), QSize(64, 64), 13);
    EXPECT_EQ(layout.columns(), 10);
    EXPECT_EQ(layout.horizontalGap(), 5);
    EXPECT_EQ(layout.verticalGap(), 2);
    EXPECT_EQ(layout.pictureRect(0, QSize(64, 64)), QRect(5, 15, 64, 64));
    EXPECT_EQ(layout.pictureRect(1, QSize(64, 64)), QRect(74, 15, 64, 64));
    // The name stands above its picture.
    EXPECT_EQ(layout.labelRect(1), QRect(75, 2, 64, 13));
}

TEST(ThumbnailLayoutTest, TheSelectionFrameRunsOnePixelOutsideThePicture)
{
    const ThumbnailLayout layout(QSize(700, 79), QSize(64, 64), 13);
    const QRect frame = layout.selectionFrame(3, QSize(64, 64));
    EXPECT_EQ(frame.topLeft(), QPoint(211, 14));
    EXPECT_EQ(frame.bottomRight(), QPoint(276, 79));
    // A tall picture's frame follows the picture, not the box.
    EXPECT_EQ(layout.selectionFrame(0, QSize(32, 64)), QRect(5 + 16 - 1, 14, 34, 66));
}

TEST(ThumbnailLayoutTest, AStylePackRowHasNoNamesAndWiderBoxes)
{
    const ThumbnailLayout layout(QSize(700, 79), QSize(109, 70), 0);
    EXPECT_EQ(layout.columns(), 6);
    EXPECT_TRUE(layout.labelRect(0).isNull());
    EXPECT_EQ(layout.pictureRect(0, QSize(218, 100)).top(), 2);
}

TEST(ThumbnailLayoutTest, AnAreaTooNarrowForOneBoxHasNoSlots)
{
    const ThumbnailLayout layout(QSize(60, 79), QSize(64, 64), 13);
    EXPECT_EQ(layout.columns(), 0);
    EXPECT_TRUE(layout.pictureRect(0, QSize(64, 64)).isNull());
    EXPECT_TRUE(layout.selectionFrame(0, QSize(64, 64)).isNull());
    EXPECT_EQ(ThumbnailRow(60, 64, 5, 10), (ThumbnailRowSpan{0, 0, 0}));
}

TEST(ThumbnailLayoutTest, AwayFromTheWindowsBottomTheRowIsCentredInTheArea)
{
    const ThumbnailLayout layout(QSize(700, 101), QSize(64, 64), 13);
    EXPECT_EQ(layout.verticalGap(), 2);
    const ThumbnailLayout side(QSize(700, 101), QSize(64, 64), 13, false);
    EXPECT_EQ(side.verticalGap(), 12); // (101 - 77) / 2
}

} // namespace

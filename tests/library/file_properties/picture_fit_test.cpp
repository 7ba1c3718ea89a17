// Where the palette-file dialogs put a picture in their 98-pixel box.

#include "library/palette_picture_fit.h"

#include <gtest/gtest.h>

namespace {

struct FitRow {
    const char *name;
    QSize picture;
    QRect expected;
    bool stretched;
};

class FitPicture : public testing::TestWithParam<FitRow> {};

TEST_P(FitPicture, ShrinksTheLongerSideAndCentresAcrossIt)
{
    bool stretched = !GetParam().stretched;
    EXPECT_EQ(sora::FitPictureInBox(GetParam().picture, 98, QPoint(8, 8), &stretched), GetParam().expected);
    EXPECT_EQ(stretched, GetParam().stretched);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FitPicture,
    testing::Values(
        // 2940 x 1470 twips: half as high once the width is the box's.
        FitRow{"WideLargerThanTheBox", {196, 98}, {8, 8 + 24, 98, 49}, true},
        FitRow{"WideSmaller", {96, 64}, {8, 8 + 17, 96, 64}, false},
        // 1000 x 1200 twips keeps its size, centred across.
        FitRow{"TallSmaller", {66, 80}, {8 + 16, 8, 66, 80}, false},
        FitRow{"TallLargerThanTheBox", {50, 300}, {8 + 41, 8, 16, 98}, true},
        FitRow{"SquareLarger", {200, 200}, {8, 8, 98, 98}, true},
        FitRow{"ExactlyTheBox", {98, 98}, {8, 8, 98, 98}, false},
        FitRow{"Empty", {0, 0}, {8, 8, 0, 0}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FitPictureOrigin, FollowsTheDialogsOrigin)
{
    EXPECT_EQ(sora::FitPictureInBox({196, 98}, 98, QPoint(18, 11)), QRect(18, 11 + 24, 98, 49));
}

} // namespace

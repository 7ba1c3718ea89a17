// Where the panes go in each of the six layouts, and what the engine is told.

#include "frame/layout/pane_placement.h"

#include <gtest/gtest.h>

#include <string>

using namespace sora;

namespace {

// The cross lies in the middle of the area, but the panes still differ by one pixel: with a bar 5
// wide, 198 columns remain on the left and 197 on the right.
constexpr QSize Area(400, 300);
constexpr int CrossX = 200;
constexpr int CrossY = 150;
constexpr int Half = 2;

struct LayoutRow {
    const char *name;
    int layout;
    // In the rows this equals the number of visible panes: 1, 4 or 2.
    int paneMode;
    // The panes are indexed as front, side, top, perspective, here and in the rectangles.
    std::array<bool, 4> visible;
    // A default QRect() marks a pane that has no place in the layout.
    std::array<QRect, 4> rects;
};

// A bar at p covers p - 2 .. p + 2: the vertical bar pixels 198..202, the
// horizontal one 148..152.
const LayoutRow LayoutRows[] = {
    {"FrontOnly", 0, 1, {true, false, false, false}, {QRect(0, 0, 400, 300), QRect(), QRect(), QRect()}},
    {"SideOnly", 1, 1, {false, true, false, false}, {QRect(), QRect(0, 0, 400, 300), QRect(), QRect()}},
    {"TopOnly", 2, 1, {false, false, true, false}, {QRect(), QRect(), QRect(0, 0, 400, 300), QRect()}},
    {"PerspectiveOnly", 3, 1, {false, false, false, true}, {QRect(), QRect(), QRect(), QRect(0, 0, 400, 300)}},
    {"FourPanes", 4, 4, {true, true, true, true},
     {QRect(0, 153, 198, 147), QRect(203, 153, 197, 147), QRect(0, 0, 198, 148), QRect(203, 0, 197, 148)}},
    // The hidden front and side panes lie under the top and perspective panes.
    {"TopAndPerspective", 5, 2, {false, false, true, true},
     {QRect(0, 0, 198, 300), QRect(203, 0, 197, 300), QRect(0, 0, 198, 300), QRect(203, 0, 197, 300)}},
};

class PanePlacementByLayout : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(PanePlacementByLayout, ShowsTheLayoutsPanesInTheirRectangles)
{
    const LayoutRow &row = GetParam();
    EXPECT_EQ(PaneModeOf(row.layout), row.paneMode);
    const PanePlacement p = PlacePanes(row.layout, Area, CrossX, CrossY, Half);
    for (std::size_t pane = 0; pane < 4; ++pane) {
        SCOPED_TRACE(pane);
        EXPECT_EQ(p.visible[pane], row.visible[pane]);
        // For such a pane any rectangle without area is accepted, so its position stays open.
        // Hidden panes that do have a rectangle in the table, as in layout 5, are compared
        // exactly.
        if (row.rects[pane].isNull()) {
            EXPECT_TRUE(p.rects[pane].isEmpty());
        } else {
            EXPECT_EQ(p.rects[pane], row.rects[pane]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, PanePlacementByLayout, ::testing::ValuesIn(LayoutRows),
                         [](const ::testing::TestParamInfo<LayoutRow> &info) { return std::string(info.param.name); });

TEST(PanePlacement, VisiblePanesNeverOverlapTheBarsOrEachOther)
{
    for (int layout : {4, 5}) {
        SCOPED_TRACE(layout);
        const PanePlacement p = PlacePanes(layout, Area, CrossX, CrossY, Half);
        // Starts at 200 - 2 = 198 and is 2 * 2 + 1 = 5 wide, which gives the columns 198 to 202.
        const QRect verticalBar(CrossX - Half, 0, 2 * Half + 1, Area.height());
        for (std::size_t a = 0; a < 4; ++a) {
            if (!p.visible[a])
                continue;
            EXPECT_TRUE(QRect(QPoint(0, 0), Area).contains(p.rects[a])) << a;
            EXPECT_FALSE(p.rects[a].intersects(verticalBar)) << a;
            // Starting at a + 1 compares each pair once and never a pane with itself.
            for (std::size_t b = a + 1; b < 4; ++b)
                if (p.visible[b]) {
                    EXPECT_FALSE(p.rects[a].intersects(p.rects[b])) << a << " " << b;
                }
        }
    }
}

TEST(PanePlacement, ACrossAtTheLeftEdgeGivesLeftPanesOfWidthZero)
{
    // The left width would be 1 - 2 = -1 and is held at 0; the height is not affected.
    const PanePlacement two = PlacePanes(5, Area, 1, CrossY, Half);
    EXPECT_EQ(two.rects[2].width(), 0);
    EXPECT_EQ(two.rects[2].height(), 300);
    // Here 2 - 2 gives exactly 0, the border case. The right panes begin at 2 + 2 + 1 = 5, which
    // leaves 400 - 5 = 395.
    const PanePlacement four = PlacePanes(4, Area, 2, CrossY, Half);
    EXPECT_EQ(four.rects[0].width(), 0);
    EXPECT_EQ(four.rects[2].width(), 0);
    EXPECT_EQ(four.rects[1].width(), 395);
}

TEST(PanePlacement, RecordsThePerspectivePaneSizeOfEachLayout)
{
    // Layouts 0 to 3 record the full area, even the three that do not show the perspective pane.
    // In layout 4 the width is 400 - 203 = 197 and the height 150 - 2 = 148. With the cross at
    // 399, 1 the same sums give 400 - 402 = -2 and 1 - 2 = -1.
    const QSize expected[PaneLayoutCount] = {{400, 300}, {400, 300}, {400, 300}, {400, 300}, {197, 148}, {197, 300}};
    for (int layout = 0; layout < PaneLayoutCount; ++layout) {
        SCOPED_TRACE(layout);
        EXPECT_EQ(PerspectivePaneSize(layout, Area, CrossX, CrossY, Half), expected[layout]);
    }
    // Unlike the panes, the recorded size is not clamped.
    EXPECT_EQ(PerspectivePaneSize(4, Area, 399, 1, Half), QSize(-2, -1));
}

TEST(PanePlacement, AnUnknownLayoutIsTopViewAndPerspective)
{
    // One number below the range, the first one above it, and the largest a qint16 can hold.
    for (int layout : {-1, 6, 32767}) {
        SCOPED_TRACE(layout);
        EXPECT_EQ(ValidPaneLayout(layout), 5);
        EXPECT_EQ(PaneModeOf(layout), 2);
        const PanePlacement p = PlacePanes(layout, Area, CrossX, CrossY, Half);
        // The extra brackets keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(p.visible, (std::array<bool, 4>{false, false, true, true}));
    }
}

} // namespace

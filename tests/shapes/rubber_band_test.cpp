// The band of a creation: its outline in window positions, the squaring
// with Shift, the status read-outs, and the sizing rule of the new shape.

#include "shapes/new_shape_geometry.h"
#include "shapes/rubber_band.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace sora;

template <class T>
std::string byName(const testing::TestParamInfo<T> &info)
{
    return info.param.name;
}

// ---------------------------------------------------------------- outlines

struct OutlineCase {
    std::string name;
    BandKind kind;
    int sides;
    int pane;
    QPoint p, q;
    double halfWidth;
    OutlineShape shape;
    // What the points mean depends on the shape: two ends for Box and Segment, the centre alone
    // for Ellipse, the corners in order for Polygon, nothing for None.
    std::vector<QPoint> points;
    double radius = 0, aspect = 0;
};
// gtest prints the parameter of a failed case through this; without it the struct would come out
// as raw bytes.
std::ostream &operator<<(std::ostream &os, const OutlineCase &c) { return os << c.name; }

class BandOutlines : public testing::TestWithParam<OutlineCase> {};

TEST_P(BandOutlines, FollowTheKindOfShape)
{
    const OutlineCase &c = GetParam();
    const BandOutline o = MakeBandOutline(c.kind, c.sides, c.pane, c.p, c.q, c.halfWidth);
    EXPECT_EQ(o.shape, c.shape);
    // Compares the order as well, so the first corner and the sense of turning count.
    EXPECT_EQ(o.points, c.points);
    EXPECT_DOUBLE_EQ(o.radius, c.radius);
    EXPECT_DOUBLE_EQ(o.aspect, c.aspect);
}

// TallEllipse has semi-axes of 10 across and 20 down, so the radius is 20 and the aspect 20 / 10 =
// 2. A footprint reaches halfWidth to both sides of the line from p to q, here y = -5 and y = 5;
// at 0.2 the offset comes to 0 pixels and the four corners fold into two points. With p equal to q
// there is no direction to offset from, hence None.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BandOutlines,
    testing::Values(
        OutlineCase{"RectangleIsABox", BandKind::Rectangle, 0, 2, {10, 20}, {50, 5}, 0, OutlineShape::Box, {{10, 20}, {50, 5}}},
        // The ellipse is inscribed in the window rectangle: the longer semi-axis and vertical over horizontal.
        OutlineCase{"WideEllipse", BandKind::Ellipse, 24, 2, {0, 0}, {40, 20}, 0, OutlineShape::Ellipse, {{20, 10}}, 20, 0.5},
        OutlineCase{"TallEllipse", BandKind::Ellipse, 24, 0, {0, 0}, {20, 40}, 0, OutlineShape::Ellipse, {{10, 20}}, 20, 2},
        OutlineCase{"FlatEllipseIsASegment", BandKind::Ellipse, 24, 2, {5, 7}, {30, 7}, 0, OutlineShape::Segment, {{5, 7}, {30, 7}}},
        // Four corners on the inscribed ellipse, from the right; the side pane starts a quarter turn later.
        OutlineCase{"SquareInTheTopPane", BandKind::RegularPolygon, 4, 2, {0, 0}, {40, 20}, 0, OutlineShape::Polygon,
                    {{40, 10}, {20, 20}, {0, 10}, {20, 0}}},
        OutlineCase{"SquareInTheSidePane", BandKind::RegularPolygon, 4, 1, {0, 0}, {40, 20}, 0, OutlineShape::Polygon,
                    {{20, 20}, {0, 10}, {20, 0}, {40, 10}}},
        OutlineCase{"WallFootprint", BandKind::WallFootprint, 0, 2, {0, 0}, {100, 0}, 5, OutlineShape::Polygon,
                    {{0, -5}, {100, -5}, {100, 5}, {0, 5}}},
        OutlineCase{"WallThinnerThanAPixel", BandKind::WallFootprint, 0, 2, {0, 0}, {0, 50}, 0.2, OutlineShape::Polygon,
                    {{0, 0}, {0, 50}}},
        OutlineCase{"WallOfNoLength", BandKind::WallFootprint, 0, 2, {3, 3}, {3, 3}, 5, OutlineShape::None, {}}),
    byName<OutlineCase>);

// ---------------------------------------------------------------- squaring

struct SquareCase {
    std::string name;
    // Picks the two axes that are squared: 0 is X and Z, 1 is Y and Z, 2 is X and Y.
    int pane;
    Vector3 start, end, squared;
};
std::ostream &operator<<(std::ostream &os, const SquareCase &c) { return os << c.name; }

class SquaredBands : public testing::TestWithParam<SquareCase> {};

TEST_P(SquaredBands, GrowTheShorterSideInTheDragDirection)
{
    const SquareCase &c = GetParam();
    Vector3 end = c.end;
    // Rewrites the end in place, so it gets a copy of the constant parameter. In TopWiderThanDeep
    // the sides are 4 and 1, so y becomes 1 + 4 = 5; the axis across the pane keeps its value.
    Mdl_SquareRect(c.pane, c.start, end);
    EXPECT_FLOAT_EQ(end.x, c.squared.x);
    EXPECT_FLOAT_EQ(end.y, c.squared.y);
    EXPECT_FLOAT_EQ(end.z, c.squared.z);
}

INSTANTIATE_TEST_SUITE_P(
    Panes, SquaredBands,
    testing::Values(SquareCase{"FrontTwoByThree", 0, {0, 7, 0}, {2, 7, 3}, {3, 7, 3}},
                    SquareCase{"FrontTowardsNegative", 0, {0, 0, 0}, {-2, 0, -3}, {-3, 0, -3}},
                    SquareCase{"TopWiderThanDeep", 2, {1, 1, 0}, {5, 2, 0}, {5, 5, 0}},
                    SquareCase{"SideUsesYAndZ", 1, {9, 0, 0}, {9, 4, -1}, {9, 4, -4}},
                    // A side of no length grows towards the negative axis.
                    SquareCase{"NoHeightGrowsDown", 2, {0, 0, 0}, {3, 0, 0}, {3, -3, 0}}),
    byName<SquareCase>);

// ---------------------------------------------------------------- status texts

TEST(BandStatusTexts, ShowSizeAreaInSquareMetresAndTsuboAndDiagonal)
{
    // The coordinates are those of the end point and keep their sign, while the distances are
    // absolute: -3 reads as 3.0000m. The fourth argument is the unit: 0 mm, 1 cm, 2 m, 4 尺. The
    // area is brought to ㎡ first, and 坪 is that over 3.3: 12 / 3.3 = 3.64, where a finer 3.3058
    // would give 3.63.
    EXPECT_EQ(RectStatusText(2, {0, 0, 0}, {3000, 2000, 0}, 0, QStringLiteral("####0.0")),
              QStringLiteral("座標X･Y=(3000.0, 2000.0)：距離3000.0mm×2000.0mm：面積6.0㎡(約1.8坪)：対角線約3605.6mm"));
    EXPECT_EQ(RectStatusText(1, {0, 100, 0}, {0, 400, 400}, 1, QStringLiteral("####0.00")),
              QStringLiteral("座標Y･Z=(400.00, 400.00)：距離300.00cm×400.00cm：面積12.00㎡(約3.64坪)：対角線約500.00cm"));
    EXPECT_EQ(RectStatusText(0, {0, 0, 0}, {-3, 0, 2}, 2, QStringLiteral("####0.0000")),
              QStringLiteral("座標X･Z=(-3.0000, 2.0000)：距離3.0000m×2.0000m：面積6.0000㎡(約1.8182坪)：対角線約3.6056m"));
    // 尺: 10/33 m, so 33 by 33 尺 is 100 ㎡.
    EXPECT_EQ(RectStatusText(2, {0, 0, 0}, {33, 33, 0}, 4, QStringLiteral("####0.00")),
              QStringLiteral("座標X･Y=(33.00, 33.00)：距離33.00尺×33.00尺：面積100.00㎡(約30.30坪)：対角線約46.67尺"));
}

TEST(BandStatusTexts, StartPointTakesTheDepthOfTheBasePlane)
{
    const Vector3 base{11, 22, 33};
    const QString format = QStringLiteral("####0.0");
    // The 900 is the point's own coordinate across the pane and must not show up, as the base
    // supplies that one: z for pane 2, y for pane 0, x for pane 1.
    EXPECT_EQ(StartPointStatusText(2, {1, 2, 900}, base, format), QStringLiteral("始点位置（1.0 , 2.0 , 33.0)"));
    EXPECT_EQ(StartPointStatusText(0, {1, 900, 3}, base, format), QStringLiteral("始点位置（1.0 , 22.0 , 3.0)"));
    EXPECT_EQ(StartPointStatusText(1, {900, 2, 3}, base, format), QStringLiteral("始点位置（11.0 , 2.0 , 3.0)"));
}

// ---------------------------------------------------------------- sizing

struct ScaleCase {
    std::string name;
    NewShapeSizing sizing;
    // Opposite corners of the band, not necessarily in order: MeanOfSides goes from (4, 1) to (0,
    // 0).
    float a1, b1, a2, b2;
    // Divides the wanted size on each axis: ExtentsDivide gives 4 / 2 = 2, 1 / 4 = 0.25 and 1000 /
    // 500 = 2.
    Vector3 extents;
    float fx, fy, fz, yaw;
};
std::ostream &operator<<(std::ostream &os, const ScaleCase &c) { return os << c.name; }

// The default heights and the thickness all differ, so the resulting factor tells which setting
// was used. The dragged height matters in pane 3, where it replaces the fixed height, though not
// for a slab.
NewShapeSizing sized(int shapeType, int rule, int pane = 2, float dragged = 0)
{
    NewShapeSizing s;
    s.shapeType = shapeType;
    // 0 takes the default height, 1 the wall height, 2 the longer side of the band, 3 the shorter
    // and 4 their mean, (4 + 1) / 2 = 2.5. A slab (type 99) keeps its own 150 even under rule 2.
    s.settings.g_ModelDefaultHeightRule = rule;
    s.createPane = pane;
    s.draggedHeight = dragged;
    s.settings.g_ModelDefaultHeight = 1000;
    s.settings.g_WallDefaultHeight = 2700;
    s.settings.g_WallDefaultThickness = 100;
    s.settings.g_FloorDefaultHeight = 150;
    return s;
}

class NewShapeScales : public testing::TestWithParam<ScaleCase> {};

TEST_P(NewShapeScales, FillTheBandAndTakeTheirHeightByTheRule)
{
    const ScaleCase &c = GetParam();
    float a1 = c.a1, b1 = c.b1, a2 = c.a2, b2 = c.b2;
    const NewShapeScale s = Mdl_CalcNewShapeScale(c.sizing, a1, b1, a2, b2, c.extents);
    EXPECT_FLOAT_EQ(s.fx, c.fx);
    EXPECT_FLOAT_EQ(s.fy, c.fy);
    EXPECT_FLOAT_EQ(s.fz, c.fz);
    EXPECT_FLOAT_EQ(s.yaw, c.yaw);
    // A wall's yaw runs from its first corner to its second: (0, 0) to (-3, 4) is 126.87 degrees,
    // and ordering the corners would lose that direction.
    if (c.sizing.shapeType != 9) { // every kind but the wall orders the corners
        EXPECT_LE(a1, a2);
        EXPECT_LE(b1, b2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, NewShapeScales,
    testing::Values(ScaleCase{"FixedHeight", sized(2, 0), 0, 0, 4, 1, {1, 1, 1}, 4, 1, 1000, 0},
                    ScaleCase{"WallHeight", sized(2, 1), 0, 0, 4, 1, {1, 1, 1}, 4, 1, 2700, 0},
                    ScaleCase{"LongerSide", sized(1, 2), 0, 0, 4, 1, {1, 1, 1}, 4, 1, 4, 0},
                    ScaleCase{"ShorterSide", sized(3, 3), 0, 0, 4, 1, {1, 1, 1}, 4, 1, 1, 0},
                    ScaleCase{"MeanOfSides", sized(2, 4), 4, 1, 0, 0, {1, 1, 1}, 4, 1, 2.5, 0},
                    ScaleCase{"ExtentsDivide", sized(2, 0), 0, 0, 4, 1, {2, 4, 500}, 2, 0.25, 2, 0},
                    ScaleCase{"SlabTakesItsThickness", sized(99, 2), 0, 0, 4, 1, {1, 1, 1}, 4, 1, 150, 0},
                    ScaleCase{"PerspectiveTakesTheDraggedHeight", sized(2, 0, 3, 321), 0, 0, 4, 1, {1, 1, 1}, 4, 1, 321, 0},
                    ScaleCase{"SlabInPerspectiveByDefault", sized(99, 0, 3, 321), 0, 0, 4, 1, {1, 1, 1}, 4, 1, 150, 0},
                    ScaleCase{"WallAlongTheDiagonal", sized(9, 0), 0, 0, 3, 4, {1, 1, 1}, 5, 100, 2700, 53.130104f},
                    ScaleCase{"WallTowardsNegativeX", sized(9, 0), 0, 0, -3, 4, {1, 1, 1}, 5, 100, 2700, 126.869896f},
                    ScaleCase{"WallStraightDown", sized(9, 0), 0, 0, 0, -2, {1, 1, 1}, 2, 100, 2700, -90},
                    ScaleCase{"WallStraightUp", sized(9, 0), 0, 0, 0, 2, {1, 1, 1}, 2, 100, 2700, 90}),
    byName<ScaleCase>);

TEST(NewShapeRotations, PointTheHeightToTheSideOfTheBasePlane)
{
    // All three components carry the same sign, so these cases don't show which of them a pane
    // reads.
    const Vector3 positive{1, 1, 1}, negative{-1, -1, -1};
    // A failure is reported at the lines in here and not at the call, so the call has to be told
    // by its values.
    const auto expectRotation = [](Vector3 r, Vector3 expected) {
        EXPECT_FLOAT_EQ(r.x, expected.x);
        EXPECT_FLOAT_EQ(r.y, expected.y);
        EXPECT_FLOAT_EQ(r.z, expected.z);
    };
    expectRotation(NewShapeRotation(2, positive, 30), {0, 0, 30});
    expectRotation(NewShapeRotation(2, negative, 30), {180, 0, 30});
    expectRotation(NewShapeRotation(0, positive, 30), {-90, -30, 0});
    expectRotation(NewShapeRotation(0, negative, 30), {90, -30, 0});
    // The y angle is the yaw less 90, so 30 gives -60 here and 0 gives -90 below.
    expectRotation(NewShapeRotation(1, positive, 30), {90, -60, 90});
    expectRotation(NewShapeRotation(1, negative, 0), {-90, -90, 90});
}

} // namespace

// The placement base in the settings and its marker in the orthographic panes.

#include "panes/drag_placement_base.h"

#include "core/settings/registry_key.h"

#include "engine.h"
#include "settings_keys.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace sora;

// Checks how a placement base (a rule number, a point and three direction signs) passes through
// the stored settings and how it shows as a marker in the panes. The settings tests share one user
// key, deleted before and after each test so that no value carries over; values already under that
// key are lost too. The marker tests go from the signs a pane picks, through the line segments in
// pixels, to painting into an image whose red pixels are examined.
class PlacementBaseSettings : public testing::Test {
protected:
    void SetUp() override { RegistryKey::deleteKey(kEnvironment, RegistryKey::User); }
    void TearDown() override { RegistryKey::deleteKey(kEnvironment, RegistryKey::User); }
};

TEST_F(PlacementBaseSettings, MissingValuesAreWrittenWithTheirDefaults)
{
    // Loading also writes: with nothing stored, the defaults go into the settings, and the key
    // opened below must find them there.
    const PlacementBase base = Mdl_LoadAllocateBase();
    EXPECT_EQ(base.allocateType, 1);
    EXPECT_EQ(base.basePoint, (Vector3{0, 0, 0}));
    EXPECT_EQ(base.baseDir, (Vector3{1, -1, 1}));

    RegistryKey key(kEnvironment);
    EXPECT_EQ(key.readInt(QStringLiteral("AllocateType")), 1);
    EXPECT_EQ(key.readString(QStringLiteral("BasePlaneX")), QStringLiteral("0.0"));
    EXPECT_EQ(key.readString(QStringLiteral("BasePlaneZ")), QStringLiteral("0.0"));
    EXPECT_EQ(key.readString(QStringLiteral("BaseDir0")), QStringLiteral("1"));
    EXPECT_EQ(key.readString(QStringLiteral("BaseDir1")), QStringLiteral("-1"));
    EXPECT_EQ(key.readString(QStringLiteral("BaseDir2")), QStringLiteral("1"));
}

TEST_F(PlacementBaseSettings, StoredValuesAreRead)
{
    {
        RegistryKey key(kEnvironment);
        key.writeInt(QStringLiteral("AllocateType"), 0);
        key.writeString(QStringLiteral("BasePlaneX"), QStringLiteral("-250"));
        key.writeString(QStringLiteral("BasePlaneZ"), QStringLiteral("1200.5"));
        key.writeString(QStringLiteral("BaseDir0"), QStringLiteral("-1"));
        key.writeString(QStringLiteral("BaseDir1"), QStringLiteral("0"));
        // Only the sign counts on reading: -3 becomes -1, and the 0 above becomes 1. BasePlaneY is
        // left unwritten, so y falls back to 0.
        key.writeString(QStringLiteral("BaseDir2"), QStringLiteral("-3"));
    }
    const PlacementBase base = Mdl_LoadAllocateBase();
    EXPECT_EQ(base.allocateType, 0);
    EXPECT_EQ(base.basePoint, (Vector3{-250, 0, 1200.5f}));
    EXPECT_EQ(base.baseDir, (Vector3{-1, 1, -1})) << "a negative number is below, anything else above";
}

TEST_F(PlacementBaseSettings, ARuleOutsideItsRangeReadsAsTheDefault)
{
    RegistryKey(kEnvironment).writeInt(QStringLiteral("AllocateType"), 7);
    EXPECT_EQ(Mdl_LoadAllocateBase().allocateType, 1);
}

TEST_F(PlacementBaseSettings, SavedValuesReadBackTheSame)
{
    // Differs from the default in each value, so a load that fell back to defaults could not pass.
    // 100, -2.5 and 3000 are exact as floats, which allows comparing with EXPECT_EQ.
    PlacementBase base;
    base.allocateType = 0;
    base.basePoint = {100, -2.5f, 3000};
    base.baseDir = {-1, 1, -1};
    Mdl_SaveAllocateBase(base);

    // Reading the key directly pins the stored form; the round trip below would not notice a save
    // and a load that shared one mistake.
    RegistryKey key(kEnvironment);
    EXPECT_EQ(key.readInt(QStringLiteral("AllocateType")), 0);
    EXPECT_EQ(key.readString(QStringLiteral("BasePlaneY")), QStringLiteral("-2.5"));
    EXPECT_EQ(key.readString(QStringLiteral("BaseDir0")), QStringLiteral("-1"));
    EXPECT_EQ(key.readString(QStringLiteral("BaseDir1")), QStringLiteral("1"));

    const PlacementBase back = Mdl_LoadAllocateBase();
    EXPECT_EQ(back.allocateType, 0);
    EXPECT_EQ(back.basePoint, base.basePoint);
    EXPECT_EQ(back.baseDir, base.baseDir);
}

// ---------------------------------------------------------------- marker

struct SignsRow {
    const char *name;
    int pane;
    int horizontal, vertical;
};

class MarkerSignsOfPane : public testing::TestWithParam<SignsRow> {};

TEST_P(MarkerSignsOfPane, FollowThePanesAxes)
{
    const SignsRow &r = GetParam();
    PlacementBase base;
    base.baseDir = {-1, 1, -1}; // left, behind, below
    const MarkerSigns s = PlacementMarkerSigns(r.pane, base);
    EXPECT_EQ(s.horizontal, r.horizontal);
    EXPECT_EQ(s.vertical, r.vertical);
}

// In the base used here y alone is positive, so a pane that wrongly mixes in y or leaves it out
// gives a different pair.
const SignsRow kSignsRows[] = {
    {"FrontXAndZ", 0, -1, -1},
    {"SideYAndZ", 1, 1, -1},
    {"TopXAndY", 2, -1, 1},
};

INSTANTIATE_TEST_SUITE_P(Rows, MarkerSignsOfPane, testing::ValuesIn(kSignsRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PlacementMarkerLines, TwoTrianglesPointingToTheSides)
{
    const std::vector<QLineF> lines = PlacementMarkerLines(120, 80, 300, {1, 1});
    // ASSERT ends the test on a wrong size, since the checks below index up to 5.
    ASSERT_EQ(lines.size(), 6u);
    // Bottom edge: up 5 from 3 pixels above the edge, then to the right and back.
    EXPECT_EQ(lines[0], QLineF(120, 297, 120, 292));
    EXPECT_EQ(lines[1], QLineF(120, 292, 125, 297));
    EXPECT_EQ(lines[2], QLineF(125, 297, 120, 297));
    // Left edge: in 5 from the edge, then up (the side above) and back.
    EXPECT_EQ(lines[3], QLineF(0, 80, 5, 80));
    EXPECT_EQ(lines[4], QLineF(5, 80, 0, 75));
    EXPECT_EQ(lines[5], QLineF(0, 75, 0, 80));

    const std::vector<QLineF> flipped = PlacementMarkerLines(120, 80, 300, {-1, -1});
    // The sign moves the far end of the slanted line: 120 - 5 = 115 here, and 80 + 5 = 85 for the
    // side below, because pixel y grows downwards.
    EXPECT_EQ(flipped[1].p2(), QPointF(115, 297)) << "the left side";
    EXPECT_EQ(flipped[4].p2(), QPointF(0, 85)) << "the side below";
}

// The limit is 2000 pixels either way and is itself outside. The triangles are judged apart: px
// 2000 drops the bottom one, py -2000 the left one, and the other's three lines remain.
TEST(PlacementMarkerLines, LeaveOutATriangleFarOutside)
{
    struct Row {
        int px, py;
        std::size_t count;
    } rows[] = {{1999, -1999, 6}, {2000, 10, 3}, {10, -2000, 3}, {-2000, 2000, 0}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.px << "," << r.py);
        EXPECT_EQ(PlacementMarkerLines(r.px, r.py, 300, {1, 1}).size(), r.count);
    }
}

/// The top pane 400 x 300 at 10 mm a pixel around the origin.
class MarkerPainting : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 centre{};
        Qvi_SetTheCenter(centre);
        Qvi_SetUnitFactor(10);
        // Counted from the pane's centre (200, 150): 500 / 10 = 50 pixels to the right and 300 /
        // 10 = 30 up.
        base.basePoint = {500, 300, 0}; // pixel (250, 120) in the top pane
    }

    QImage paint(int pane, int state)
    {
        QImage image(400, 300, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so without the fill stray red could be counted.
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPlacementMarker(painter, pane, base, state);
        return image;
    }

    static int redPixels(const QImage &image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == qRgb(255, 0, 0);
        return n;
    }

    PlacementBase base;
};

TEST_F(MarkerPainting, RedTrianglesAtTheBasePlanes)
{
    const QImage image = paint(2, 2);
    EXPECT_EQ(image.pixel(250, 297), qRgb(255, 0, 0)) << "bottom edge at the base plane's x";
    EXPECT_EQ(image.pixel(250, 293), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 120), qRgb(255, 0, 0)) << "left edge at the base plane's y";
    EXPECT_EQ(image.pixel(200, 150), qRgb(255, 255, 255));
}

TEST_F(MarkerPainting, NothingInThePerspectivePaneDuringADragOrInWalkThrough)
{
    // Shows first that state 2 does paint in an orthographic pane, so the zeros below come from
    // the pane, the state or the drag mode.
    EXPECT_GT(redPixels(paint(0, 2)), 0);
    EXPECT_EQ(redPixels(paint(3, 2)), 0);
    EXPECT_EQ(redPixels(paint(2, 15)), 0);
    Qvi_SetDragMode(1);
    EXPECT_EQ(redPixels(paint(2, 2)), 0);
}

} // namespace

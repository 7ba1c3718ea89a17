// The background picture behind the perspective pane, drawn by the real
// renderer: where the picture lands in each placement, that the colour shows
// around it, that the scene lies over it and that the other panes keep their
// own background.

#include "render/background_picture.h"
#include "render_test_scene.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace qv::test;

constexpr Rgb kGrey{0.5f, 0.5f, 0.5f};
constexpr Rgb kCyan{0, 1, 1};

/// A picture of four quarters: red top left, green top right, blue bottom
/// left, yellow bottom right.
QImage quarters(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width() / 2, h = size.height() / 2;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, y < h ? (x < w ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                       : (x < w ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
    return image;
}

struct Probe {
    int x, y;
    Rgb colour;
};

struct PictureCase {
    const char *name;
    int pane;
    int useImage, fitMode;
    QSize picture;   ///< empty: the file named does not exist
    std::vector<Probe> probes;
};
void PrintTo(const PictureCase &c, std::ostream *os) { *os << c.name; }

class BackgroundPictureTest : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

// The standard pane is 400 x 300 pixels.
TEST_P(BackgroundPictureTest, PicturePixelsLieWhereThePlacementPutsThem)
{
    const PictureCase &c = GetParam();
    const QString path = dir.filePath(QStringLiteral("背景.png"));
    if (!c.picture.isEmpty()) {
        ASSERT_TRUE(quarters(c.picture).save(path));
    }
    Scene s;
    s.background = kGrey;
    s.backgroundImage.useImage = c.useImage;
    s.backgroundImage.fitMode = c.fitMode;
    s.backgroundImage.imageName = path;
    sharedRenderer().renderer().invalidateTextures();
    const QImage image = renderPane(s, c.pane);
    for (const Probe &p : c.probes)
        EXPECT_TRUE(near(image.pixel(p.x, p.y), p.colour, 4))
            << "at (" << p.x << ", " << p.y << "): " << describe(image.pixel(p.x, p.y));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, BackgroundPictureTest,
    ::testing::Values(
        // The pane's own proportions: each quarter of the picture fills a quarter of the pane.
        PictureCase{"filled_same_shape", 3, 1, kBackgroundFilled, {40, 30},
                    {{100, 75, kRed}, {300, 75, kGreen}, {100, 225, kBlue}, {300, 225, kYellow},
                     {2, 2, kRed}, {397, 297, kYellow}}},
        // Taller than the pane: scaled to the pane's width, top and bottom cut evenly.
        PictureCase{"filled_taller_picture", 3, 1, kBackgroundFilled, {20, 30},
                    {{100, 120, kRed}, {300, 120, kGreen}, {100, 180, kBlue}, {300, 180, kYellow},
                     {2, 2, kRed}, {397, 2, kGreen}, {2, 297, kBlue}, {397, 297, kYellow}}},
        // At its own size in the middle: the colour all around it.
        PictureCase{"own_size_centred", 3, 1, kBackgroundAtOwnSize, {100, 60},
                    {{160, 130, kRed}, {240, 130, kGreen}, {160, 170, kBlue}, {240, 170, kYellow},
                     {145, 150, kGrey}, {255, 150, kGrey}, {200, 115, kGrey}, {200, 185, kGrey},
                     {10, 10, kGrey}}},
        PictureCase{"plain_colour_chosen", 3, 0, kBackgroundFilled, {40, 30},
                    {{100, 75, kGrey}, {300, 225, kGrey}}},
        PictureCase{"missing_picture_shows_the_colour", 3, 1, kBackgroundFilled, {},
                    {{100, 75, kGrey}, {300, 225, kGrey}}},
        PictureCase{"front_pane_keeps_its_colour", 0, 1, kBackgroundFilled, {40, 30},
                    {{100, 75, drawColours::kOrthoBackground}, {300, 225, drawColours::kOrthoBackground}}},
        PictureCase{"top_pane_keeps_its_colour", 2, 1, kBackgroundFilled, {40, 30},
                    {{100, 75, drawColours::kOrthoBackground}, {300, 225, drawColours::kOrthoBackground}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackgroundPictureTest, TheSceneIsDrawnOverThePicture)
{
    QImage sky(16, 12, QImage::Format_RGB32);
    sky.fill(qRgb(0, 255, 255));
    ASSERT_TRUE(sky.save(dir.filePath(QStringLiteral("sky.bmp"))));
    FourCubes cubes;
    cubes.scene.backgroundImage = {1, kBackgroundFilled, QStringLiteral("sky.bmp"), {}};
    DrawOptions o = plainOptions();
    const QString base = dir.path();
    o.resolveTexture = [base](const QString &name) { return QDir(base).filePath(name); };
    sharedRenderer().renderer().invalidateTextures();
    const QImage image = renderPane(cubes.scene, kPerspectivePane, o);
    EXPECT_TRUE(hasHue(image.pixel(200, 150), kRed)) << describe(image.pixel(200, 150));
    for (const auto &[x, y] : {std::pair{10, 10}, std::pair{390, 290}, std::pair{20, 280}})
        EXPECT_TRUE(near(image.pixel(x, y), kCyan, 4)) << "at (" << x << ", " << y << "): "
                                                       << describe(image.pixel(x, y));
}

// ---------------------------------------------------------------- placement arithmetic

struct PlacementCase {
    const char *name;
    QSize picture, pane;
    int fitMode;
    QRectF expected;
};
void PrintTo(const PlacementCase &c, std::ostream *os) { *os << c.name; }

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, Rectangle)
{
    const PlacementCase &c = GetParam();
    const QRectF r = backgroundPlacement(c.picture, c.pane, c.fitMode);
    EXPECT_DOUBLE_EQ(r.x(), c.expected.x());
    EXPECT_DOUBLE_EQ(r.y(), c.expected.y());
    EXPECT_DOUBLE_EQ(r.width(), c.expected.width());
    EXPECT_DOUBLE_EQ(r.height(), c.expected.height());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(
        // A pane fitted to the picture shows it pixel for pixel.
        PlacementCase{"pane_fitted_to_picture", {640, 480}, {640, 480}, kBackgroundFilled, {0, 0, 640, 480}},
        PlacementCase{"wider_picture_cut_left_and_right", {800, 200}, {400, 200}, kBackgroundFilled,
                      {-200, 0, 800, 200}},
        PlacementCase{"small_picture_grows", {40, 30}, {400, 600}, kBackgroundFilled, {-200, 0, 800, 600}},
        PlacementCase{"own_size_larger_than_pane", {500, 100}, {300, 300}, kBackgroundAtOwnSize,
                      {-100, 100, 500, 100}},
        PlacementCase{"empty_picture", {0, 0}, {300, 300}, kBackgroundFilled, {}},
        PlacementCase{"empty_pane", {30, 30}, {0, 300}, kBackgroundFilled, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv

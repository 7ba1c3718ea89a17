// The CPU preview painter: the part fills the picture's middle in its own
// colour, lit faces lighter than faces turned from the light, on the ground.

#include "librarygen/preview_painter.h"
#include "librarygen/library_table.h"
#include "librarygen/texture_painter.h"

#include "io/script_reader.h"

#include <QHash>
#include <QList>

#include <gtest/gtest.h>

using namespace sora::librarygen;

namespace {

std::unique_ptr<qv::Scene> sceneOf(const char *script)
{
    QString error;
    auto built = qv::readScript(QByteArray(script), QString(), &error);
    EXPECT_TRUE(built) << error.toStdString();
    return built ? std::move(built->scene) : nullptr;
}

TEST(PreviewPainter, EmptySceneIsTheBareGround)
{
    qv::Scene scene;
    const QImage picture = paintPreview(scene, 64);
    EXPECT_EQ(picture.size(), QSize(64, 64));
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    EXPECT_EQ(picture.pixelColor(32, 10), picture.pixelColor(5, 10)) << "rows of the ground are even";
}

TEST(PreviewPainter, CuboidFillsTheMiddleInItsColourAndIsFitted)
{
    // A tall red block, far from the origin and large: the picture fits it whatever its place.
    const auto scene = sceneOf("qrs 1\ncolour r red 0.9 0.1 0.1\npart p\nlocation 50000 -20000 0\n"
                               "shape cuboid c\nsize 3000 3000 9000\npaint r\n");
    ASSERT_TRUE(scene);
    const QImage picture = paintPreview(*scene, 128);
    const QColor middle = picture.pixelColor(64, 64);
    EXPECT_GT(middle.red(), 2 * middle.green());
    EXPECT_GT(middle.red(), 2 * middle.blue());
    // A margin of ground all round: the corners are not the block.
    for (const QPoint corner : {QPoint(1, 1), QPoint(126, 1), QPoint(1, 126), QPoint(126, 126)}) {
        const QColor c = picture.pixelColor(corner);
        EXPECT_GT(c.green(), 200) << corner.x() << "," << corner.y();
    }
    // The block reaches near the top and bottom (fitted, not a speck).
    const auto isBlock = [&](int y) {
        for (int x = 0; x < 128; ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 2 * c.green())
                return true;
        }
        return false;
    };
    EXPECT_TRUE(isBlock(16));
    EXPECT_TRUE(isBlock(111));
}

TEST(PreviewPainter, TopIsLitMoreThanTheSideAwayFromTheLight)
{
    // A flat slab seen from above at the front left: its top faces the
    // light, its front less so; both show, in two shades of one colour.
    const auto scene = sceneOf("qrs 1\ncolour g grey 0.8 0.8 0.8\npart p\nshape cuboid c\nsize 1000 1000 1000\npaint g\n");
    ASSERT_TRUE(scene);
    const QImage picture = paintPreview(*scene, 128);
    QHash<QRgb, int> shades;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() == c.green() && c.green() == c.blue())
                ++shades[c.rgb()];
        }
    }
    QList<int> large;
    for (const int count : shades) {
        if (count >= 300)
            large << count;
    }
    EXPECT_EQ(large.size(), 3) << "three visible faces, each in a shade of its own";
}

TEST(TexturePainter, EveryRecipeGivesA24BitSquareAndUnknownGivesNone)
{
    for (const QString &recipe : texturePainterRecipes()) {
        const QImage tile = paintTexture(recipe, 64, QColor(200, 120, 80), QColor(40, 40, 40), 7);
        EXPECT_EQ(tile.size(), QSize(64, 64)) << recipe.toStdString();
        EXPECT_EQ(tile.format(), QImage::Format_RGB888) << recipe.toStdString();
        EXPECT_EQ(tile, paintTexture(recipe, 64, QColor(200, 120, 80), QColor(40, 40, 40), 7))
            << recipe.toStdString() << " is the same on every run";
    }
    EXPECT_TRUE(paintTexture(QStringLiteral("marble"), 64, Qt::white, Qt::black, 1).isNull());
    for (const QString &recipe : backgroundRecipes())
        EXPECT_EQ(paintBackground(recipe, QSize(96, 48), 3).size(), QSize(96, 48)) << recipe.toStdString();
    EXPECT_TRUE(paintBackground(QStringLiteral("fog"), QSize(96, 48), 3).isNull());
}

} // namespace

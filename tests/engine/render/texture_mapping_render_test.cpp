// Drawing takes the texture coordinates a projection computed: a picture of
// four coloured quarters, projected onto a cube's faces and then again
// mirrored both ways, shows each quarter where the other projection put the
// opposite one.

#include "render_test_scene.h"

#include "render/scene_renderer.h"
#include "scene/texture_mapping.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

namespace qv::test {
namespace {

/// 0 red, 1 green, 2 blue, 3 dark, by the strongest channel.
int quarterOf(QRgb p)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (std::max({r, g, b}) < 60)
        return 3;
    return r >= g && r >= b ? 0 : (g >= b ? 1 : 2);
}

TEST(TextureMappingRender, TheComputedCoordinatesAreTheOnesDrawn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(64, 64, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        p.fillRect(0, 0, 32, 32, QColor(255, 0, 0));
        p.fillRect(32, 0, 32, 32, QColor(0, 255, 0));
        p.fillRect(0, 32, 32, 32, QColor(0, 0, 255));
        p.fillRect(32, 32, 32, 32, QColor(0, 0, 0));
    }
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("quarters.png"))));

    Scene s;
    Texture t;
    t.fileName = QStringLiteral("quarters.png");
    t.info.mode = 3; // box: every face gets the whole picture
    const int texture = s.editTextures().add(t);
    const int model = addCubeModel(s, addColour(s, kRed));
    s.editShape(model, 0)->texture = texture;
    addPart(s, model, {0, 0, 0});

    DrawOptions o = plainOptions();
    const QString base = dir.path();
    o.resolveTexture = [base](const QString &name) {
        const QString path = QDir(base).filePath(name);
        return QFileInfo::exists(path) ? path : QString();
    };
    const std::array<QPoint, 4> points{QPoint{188, 138}, QPoint{212, 138}, QPoint{188, 162}, QPoint{212, 162}};
    const auto quarters = [&] {
        sharedRenderer().renderer().invalidateTextures();
        const QImage image = renderPane(s, 0, o);
        std::array<int, 4> q{};
        for (std::size_t i = 0; i < points.size(); ++i)
            q[i] = quarterOf(image.pixel(points[i]));
        return q;
    };

    ASSERT_TRUE(mapShapeTexture(s, model, 0));
    const std::array<int, 4> straight = quarters();
    std::array<bool, 4> seen{};
    for (int q : straight)
        seen[std::size_t(q)] = true;
    EXPECT_EQ(seen, (std::array<bool, 4>{true, true, true, true})) << "the face shows the whole picture once";

    s.editTextures().get(texture)->info.reverse = 3;
    ASSERT_TRUE(mapShapeTexture(s, model, 0));
    const std::array<int, 4> turned = quarters();
    // Mirrored both ways: each point shows what the opposite point showed.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(turned[i], straight[3 - i]) << i;
}

} // namespace
} // namespace qv::test

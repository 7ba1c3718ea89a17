/*
 * Swaps the image file of an existing texture and reads the file name back: a successful change
 * must report the new path, a failed one the old. The fixture writes real PNG files into a
 * temporary directory for this.
 */
#include "api_fixture.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

class TextureImageApiTest : public EngineTest {
protected:
    QString writeImage(const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        // Not ASSERT, which GoogleTest does not allow in a function that returns a value.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(TextureImageApiTest, AnotherImageReplacesTheMissingOneAndClearsItsMark)
{
    const QString first = writeImage("wood.png");
    const int texture = Qvi_CreateTexture(first);
    ASSERT_GE(texture, 0);
    const QString second = writeImage("stone.png");

    ASSERT_EQ(Qvi_ChangeTextureImage(texture, second), 0);
    QString name;
    ASSERT_EQ(Qvi_GetTextureFilename(texture, name), 0);
    EXPECT_EQ(name, second);
    EXPECT_EQ(Qvi_GetUnloadedImageTop(name), -1);
}

TEST_F(TextureImageApiTest, RefusesAnImageThatCannotBeFoundOrATextureThatIsGone)
{
    const int texture = Qvi_CreateTexture(writeImage("wood.png"));
    ASSERT_GE(texture, 0);
    EXPECT_NE(Qvi_ChangeTextureImage(texture, dir.filePath(QStringLiteral("missing.png"))), 0);
    EXPECT_NE(Qvi_ChangeTextureImage(texture, QString()), 0);
    // The image exists here, so only the texture index can be the reason for failing.
    EXPECT_NE(Qvi_ChangeTextureImage(texture + 5, writeImage("stone.png")), 0);
    QString name;
    Qvi_GetTextureFilename(texture, name);
    EXPECT_TRUE(name.endsWith(QStringLiteral("wood.png")));
}

} // namespace

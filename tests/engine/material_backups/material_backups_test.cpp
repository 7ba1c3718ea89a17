// A part backup reaches every part below it, and both backups keep the
// records of the textures they refer to.

#include "engine/api/api_fixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

class MaterialBackups : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        house = addCuboidPart(0, {0, 0, 0});
        wall = addCuboidPart(house, {0, 0, 0});
        window = addCuboidPart(wall, {0, 0, 0});
        wood = Qvi_CreateTexture(picture("wood.bmp"));
        stone = Qvi_CreateTexture(picture("stone.bmp"));
        ASSERT_GE(wood, 0);
        ASSERT_GE(stone, 0);
        // The window's frame has its own texture on one face; the wall a texture of its own.
        ASSERT_EQ(Qvi_SetPrimitiveTexture(group(window), 0, 2, wood), 0);
        ASSERT_EQ(Qvi_SetPartsTexture(wall, stone), 0);
    }

    QString picture(const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    static int group(int part) { return Qvi_GetPartsModelIndex(part); }
    /// The textures of a part, of its shapes and of their faces, and the
    /// file and record of each, for comparing before and after.
    static std::string describe(int part)
    {
        std::string out;
        const auto texture = [&out](int t) {
            out += std::to_string(t);
            QString file;
            int mode = 0, direction = 0, flags = 0, reverse = 0;
            float width = 0, height = 0, rotation = 0;
            if (t >= 0 && Qvi_GetTextureFilename(t, file) == 0
                && Qvi_GetTextureInfo(t, mode, direction, width, height, flags, reverse, rotation) == 0)
                out += "(" + file.toStdString() + " " + std::to_string(mode) + " " + std::to_string(width) + "x"
                       + std::to_string(height) + " " + std::to_string(rotation) + ")";
            out += ' ';
        };
        int own = -1;
        Qvi_GetPartsTexture(part, own);
        out += "part ";
        texture(own);
        const int g = group(part);
        for (int s = 0; g >= 0 && s < Qvi_GetShapeNum(g); ++s) {
            int t = -1;
            Qvi_GetShapeTexture(g, s, t);
            out += "shape ";
            texture(t);
            for (int f = 0; f < Qvi_GetPrimitiveListNum(g, s); ++f) {
                Qvi_GetPrimitiveTexture(g, s, f, t);
                texture(t);
            }
        }
        for (int c = 0; c < Qvi_GetChildPartsNum(part); ++c)
            out += "[" + describe(Qvi_GetChildPartsIndex(part, c)) + "]";
        return out;
    }

    QTemporaryDir dir;
    int house = -1, wall = -1, window = -1, wood = -1, stone = -1;
};

TEST_F(MaterialBackups, APartBackupGivesBackTheMaterialsOfEveryPartBelowIt)
{
    const std::string before = describe(house);
    ASSERT_EQ(Qvi_BackupParts(house), 0);
    Qvi_RemovePrimitiveTexture(group(window), 0, 2);
    Qvi_RemovePartsTexture(wall);
    Qvi_SetShapeTexture(group(window), 0, stone);
    ASSERT_NE(describe(house), before);

    ASSERT_EQ(Qvi_RestoreParts(1), 0);
    EXPECT_EQ(describe(house), before);
}

// A texture given another picture and size in place comes back as it was,
// whichever backup refers to it.
TEST_F(MaterialBackups, ATextureReImagedInPlaceComesBackWithItsRecord)
{
    struct Case {
        const char *name;
        std::function<int()> backup;
        std::function<int()> restore;
    };
    const Case cases[] = {
        {"part", [this] { return Qvi_BackupParts(house); }, [] { return Qvi_RestoreParts(1); }},
        {"shape", [this] { return Qvi_BackupShape(group(window), 0); }, [] { return Qvi_RestoreShape(1); }},
    };
    const QString other = picture("brick.bmp");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = describe(house);
        ASSERT_EQ(c.backup(), 0);
        ASSERT_EQ(Qvi_ChangeTextureImage(wood, other), 0);
        ASSERT_EQ(Qvi_SetTextureInfo(wood, 7, 0, 300, 200, 1, 0, 90), 0);
        ASSERT_NE(describe(house), before);
        ASSERT_EQ(c.restore(), 0);
        EXPECT_EQ(describe(house), before);
    }
}

TEST_F(MaterialBackups, APartDeletedMeanwhileIsLeftAloneAndTheRestComesBack)
{
    const std::string wallBefore = describe(wall);
    ASSERT_EQ(Qvi_BackupParts(house), 0);
    Qvi_RemovePartsTexture(wall);
    ASSERT_EQ(Qvi_HideParts(window), 0);
    // A new part may take the deleted one's slot: it is not the backed-up window.
    const int newcomer = addCuboidPart(wall, {0, 0, 0});
    Qvi_SetShapeTexture(group(newcomer), 0, stone);
    const std::string newcomerBefore = describe(newcomer);

    ASSERT_EQ(Qvi_RestoreParts(1), 0);
    int t = -1;
    Qvi_GetPartsTexture(wall, t);
    EXPECT_EQ(t, stone);
    EXPECT_EQ(describe(newcomer), newcomerBefore);
}

} // namespace

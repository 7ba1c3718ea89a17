// The textures' mapping records in documents and part files: the round trips
// of scene_file_test compare every value of them; here the TXIN chunk itself,
// older files without it (defaults), what a part file carries, and damage.

#include "io_test_support.h"

#include "io/byte_io.h"
#include "scene/scene_merge.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

using test::SavedFile;

// One record of the chunk as four signed 32-bit numbers, 16 bytes in all, in the order they are
// written.
struct TxinRecord {
    int texture, direction, flags, reverse;
};

// Writes the number of records and then the records in the order given. Nothing is checked here,
// so a case can ask for a repeated texture or a value out of range and get exactly those bytes.
QByteArray textureInfoRecords(std::initializer_list<TxinRecord> records)
{
    QByteArray out;
    ByteWriter w(out);
    w.u32(std::uint32_t(records.size()));
    for (const TxinRecord &r : records) {
        w.i32(r.texture);
        w.i32(r.direction);
        w.i32(r.flags);
        w.i32(r.reverse);
    }
    return out;
}

/// The index of the texture of `scene` whose file name is `name`, -1 when none.
int textureNamed(const Scene &scene, const QString &name)
{
    // The walk cannot stop at the first match, so of two textures with one name the last visited
    // is returned.
    int found = -1;
    scene.textures().forEach([&](int i, const Texture &t) {
        if (t.fileName == name)
            found = i;
    });
    return found;
}

// Holds a scene with many features, a folder for its files and the last error. Each test saves the
// scene, may alter the bytes, and loads the file again.
class TextureInfoChunkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The texture whose record the tests compare. Its index is looked up by name, and the test
        // stops here if it is missing, since a later get(wood) needs a live index.
        wood = textureNamed(*rich.scene, QStringLiteral("textures/床材 オーク.png"));
        ASSERT_GE(wood, 0);
    }
    // A level of 0 saves the whole document, and a part's index saves that part as a part file.
    // The checks in these helpers are EXPECT ones because an ASSERT needs a function returning
    // void; after a failure the path is still returned.
    QString save(const Scene &scene, int level, const QString &name)
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(saveSceneFile(file, QImage(), scene, level, QString(), 0, &error)) << error.toStdString();
        return file;
    }
    // Replaces the file's contents and loads it. The result goes to the caller, since some tests
    // want a scene and others a refusal.
    std::optional<LoadedFile> loadBytes(const QString &file, const QByteArray &bytes)
    {
        EXPECT_TRUE(test::writeAll(file, bytes));
        return test::loadFile(file, &error);
    }

    QTemporaryDir dir;
    test::RichScene rich = test::richScene();
    int wood = -1;
    QString error;
};

TEST_F(TextureInfoChunkTest, ADocumentKeepsEveryValueOfEveryTexture)
{
    const auto loaded = test::loadFile(save(*rich.scene, 0, QStringLiteral("家.qrm")), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    rich.scene->textures().forEach([&](int i, const Texture &t) {
        // Loading must keep the indexes too: the texture is looked up under the index it had
        // before saving.
        ASSERT_TRUE(loaded->scene->textures().alive(i));
        EXPECT_EQ(loaded->scene->textures().get(i)->info, t.info) << "texture " << i;
    });
    const SavedFile saved = test::splitFile(test::readAll(dir.filePath(QStringLiteral("家.qrm"))));
    // Four bytes of count plus 16 for each texture, so three textures would give 52. The exact
    // length also shows that no texture is left out for having default values.
    EXPECT_EQ(saved.chunk("TXIN").length, 4 + int(rich.scene->textures().count()) * 16);
}

TEST_F(TextureInfoChunkTest, AnOlderFileWithoutTheChunkGivesTheDefaultsOfTheRest)
{
    const SavedFile saved = test::splitFile(test::readAll(save(*rich.scene, 0, QStringLiteral("old.qrm"))));
    const SavedFile::Chunk &chunk = saved.chunk("TXIN");
    QByteArray older = saved.bytes;
    // The length covers the payload only, and the chunk takes 12 bytes more in the file. All of it
    // has to go, or the next chunk would not start where the reader looks for it.
    older.remove(chunk.offset, chunk.length + 12);

    const auto loaded = loadBytes(dir.filePath(QStringLiteral("old.qrm")), older);
    ASSERT_TRUE(loaded) << error.toStdString();
    const TextureInfo &kept = rich.scene->textures().get(wood)->info;
    TextureInfo expected; // mode, sizes and rotation are in TEXR, the rest take the defaults
    expected.mode = kept.mode;
    expected.width = kept.width;
    expected.height = kept.height;
    expected.rotation = kept.rotation;
    EXPECT_EQ(loaded->scene->textures().get(wood)->info, expected);
}

TEST_F(TextureInfoChunkTest, APartFileCarriesTheRecordsOfItsTexturesIntoAnotherDocument)
{
    const auto loaded = test::loadFile(save(*rich.scene, rich.floor, QStringLiteral("階.v3i")), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    // The destination already has three textures, so the incoming one cannot keep a low index.
    // This shows that the record follows its texture to the new index, 3 or above.
    Scene dest;
    for (int i = 0; i < 3; ++i)
        dest.editTextures().add(Texture{QStringLiteral("先客.png")});
    ASSERT_GE(mergeSubtree(dest, 0, *loaded->scene, 0), 0);
    const int merged = textureNamed(dest, rich.scene->textures().get(wood)->fileName);
    ASSERT_GE(merged, 3);
    EXPECT_EQ(dest.textures().get(merged)->info, rich.scene->textures().get(wood)->info);
}

// The payload is a function because the cases are listed before any fixture exists, while the
// index of `wood` is known only after SetUp.
struct DamagedTextureInfo {
    const char *name;
    const char *tag; ///< the chunk replaced
    std::function<QByteArray(int wood)> payload;
    const char *reason;
};
// GoogleTest finds this by its name and prints the case's name instead of the bytes of the struct.
void PrintTo(const DamagedTextureInfo &c, std::ostream *os) { *os << c.name; }

class TextureInfoChunkDamage : public TextureInfoChunkTest,
                               public testing::WithParamInterface<DamagedTextureInfo> {};

TEST_P(TextureInfoChunkDamage, IsRefusedWithItsReason)
{
    const QString file = save(*rich.scene, 0, QStringLiteral("damaged.qrm"));
    // The file is valid before this step and only one chunk's payload is exchanged, so a refusal
    // comes from that chunk.
    const QByteArray bytes =
        test::replacePayload(test::splitFile(test::readAll(file)), GetParam().tag, GetParam().payload(wood));
    EXPECT_FALSE(loadBytes(file, bytes));
    // Both the tag and the reason must appear, so a file refused on other grounds does not pass.
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().tag))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason))) << error.toStdString();
}

/// A TEXR payload of one texture with the given mode and sizes.
QByteArray oneTexture(int index, int mode, float width, float height)
{
    QByteArray out;
    ByteWriter w(out);
    w.u32(1);
    w.i32(index);
    w.string(QStringLiteral("t.png"));
    w.i32(mode);
    w.f32(width);
    w.f32(height);
    w.f32(0);
    return out;
}

// Each payload breaks one rule. In "Twice" both records are in range and only the repeated index
// is wrong; in "UnknownFlag" 9 adds the bit 8 to the 1 that the other records use.
INSTANTIATE_TEST_SUITE_P(
    Records, TextureInfoChunkDamage,
    testing::Values(
        DamagedTextureInfo{"TextureNotInTheFile", "TXIN",
                           [](int) { return textureInfoRecords({{999, 0, 1, 0}}); }, "which the file does not hold"},
        DamagedTextureInfo{"Twice", "TXIN",
                           [](int wood) { return textureInfoRecords({{wood, 0, 1, 0}, {wood, 1, 1, 0}}); }, "twice"},
        DamagedTextureInfo{"DirectionOutOfRange", "TXIN",
                           [](int wood) { return textureInfoRecords({{wood, 3, 1, 0}}); }, "out of range"},
        DamagedTextureInfo{"UnknownFlag", "TXIN",
                           [](int wood) { return textureInfoRecords({{wood, 0, 9, 0}}); }, "out of range"},
        DamagedTextureInfo{"ReverseOutOfRange", "TXIN",
                           [](int wood) { return textureInfoRecords({{wood, 0, 1, -1}}); }, "out of range"},
        DamagedTextureInfo{"CountTooLarge", "TXIN",
                           [](int) {
                               // With no records the payload is just the four bytes of a zero
                               // count. Setting the second byte to 3 makes it claim at least 768
                               // records while none follow.
                               QByteArray bytes = textureInfoRecords({});
                               bytes[1] = 3;
                               return bytes;
                           },
                           "more entries"},
        DamagedTextureInfo{"ModeAboveSeven", "TEXR", [](int wood) { return oneTexture(wood, 8, 1, 1); },
                           "out of range"},
        DamagedTextureInfo{"ZeroWidth", "TEXR", [](int wood) { return oneTexture(wood, 0, 0, 1); },
                           "out of range"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv

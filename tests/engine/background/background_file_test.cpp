// The background picture settings in documents: kept through a save and a
// load, left out of part files, absent from older documents (which show the
// plain colour) and refused when damaged.

#include "io_test_support.h"

#include "io/byte_io.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

// Saves a scene to a temporary directory, loads it back and compares the background settings,
// either straight from the saved file or after its bytes were edited. The edits work on the BACK
// chunk: a good document is split into chunks, then that chunk is removed, repeated or given
// another payload, and the result is written under a second name and loaded. Payloads made by hand
// must follow the field order used here: picture switch, placement, name. Saving and loading share
// one error string in the fixture, which the refusal tests read after the load.
QByteArray backPayload(int useImage, int fitMode, const QString &name)
{
    QByteArray out;
    ByteWriter w(out);
    w.i32(useImage);
    w.i32(fitMode);
    w.string(name);
    return out;
}

/// The file without the chunk `tag`, as a program that did not know it wrote it.
QByteArray withoutChunk(const test::SavedFile &file, const char *tag)
{
    const test::SavedFile::Chunk &c = file.chunk(tag);
    QByteArray bytes = file.bytes;
    // Takes out the header, the payload and the four bytes after it, so the next chunk follows
    // directly on the one before. With offset 100, payload 108 and length 20, that is 8 + 20 + 4 =
    // 32 bytes.
    bytes.remove(c.offset, c.payload - c.offset + c.length + 4);
    return bytes;
}

class BackgroundFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        rich.scene->background = {0.25f, 0.5f, 0.75f};
        // A picture is switched on from the start, so finding it off after loading a part file or
        // a stripped document really means that nothing was carried over.
        rich.scene->backgroundImage = {1, kBackgroundFilled, QStringLiteral("/写真/夕焼け 空.jpg"), {640, 480}};
    }
    QString save(const Scene &scene, int level, const QString &name)
    {
        const QString file = dir.filePath(name);
        // EXPECT, since the ASSERT macros return without a value and cannot be used in a function
        // that returns one.
        EXPECT_TRUE(saveSceneFile(file, QImage(), scene, level, QString(), 0, &error)) << error.toStdString();
        return file;
    }
    std::optional<LoadedFile> loadBytes(const QByteArray &bytes)
    {
        const QString file = dir.filePath(QStringLiteral("手直し.qrm"));
        EXPECT_TRUE(test::writeAll(file, bytes));
        return test::loadFile(file, &error);
    }

    QTemporaryDir dir;
    test::RichScene rich = test::richScene();
    QString error;
};

struct RoundTripCase {
    const char *name;
    int useImage, fitMode;
    const char *imageName;
    // Kept apart from useImage because the two can differ: 5 is saved but 1 is expected back.
    int readUseImage; ///< any picture kind reads back as 1
};
// GoogleTest finds this by argument lookup and prints the row's name instead of a dump of its
// bytes.
void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.name; }

class BackgroundRoundTripTest : public BackgroundFileTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(BackgroundRoundTripTest, ADocumentKeepsTheSettings)
{
    const RoundTripCase &c = GetParam();
    rich.scene->backgroundImage = {c.useImage, c.fitMode, QString::fromUtf8(c.imageName), {}};
    const auto loaded = test::loadFile(save(*rich.scene, 0, QStringLiteral("家.qrm")), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const Scene::BackgroundImage &b = loaded->scene->backgroundImage;
    EXPECT_EQ(b.useImage, c.readUseImage);
    EXPECT_EQ(b.fitMode, c.fitMode);
    EXPECT_EQ(b.imageName, QString::fromUtf8(c.imageName));
    EXPECT_EQ(loaded->scene->background, rich.scene->background);
    test::expectSameScene(*rich.scene, *loaded->scene);
}

// Name and placement must survive even with the picture off: plain_colour has useImage 0 and still
// expects NONAME.BMP back.
INSTANTIATE_TEST_SUITE_P(
    Settings, BackgroundRoundTripTest,
    testing::Values(RoundTripCase{"plain_colour", 0, kBackgroundAtOwnSize, "NONAME.BMP", 0},
                    RoundTripCase{"picture_filling_the_pane", 1, kBackgroundFilled, "/写真/夕焼け 空.jpg", 1},
                    RoundTripCase{"picture_at_own_size", 1, kBackgroundAtOwnSize, "庭.bmp", 1},
                    RoundTripCase{"other_picture_kind", 5, kBackgroundFilled, "庭.bmp", 1},
                    RoundTripCase{"no_name", 0, kBackgroundAtOwnSize, "", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackgroundFileTest, APartFileCarriesNoBackground)
{
    // Saving from the floor's level instead of 0 is what makes this a part file; the
    // whole-document tests pass 0.
    const QString file = save(*rich.scene, rich.floor, QStringLiteral("床.v3i"));
    const test::SavedFile saved = test::splitFile(test::readAll(file));
    for (const test::SavedFile::Chunk &c : saved.chunks)
        EXPECT_NE(c.tag, QByteArray("BACK"));
    const auto loaded = test::loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(loaded->scene->backgroundImage.useImage, 0);
    EXPECT_TRUE(loaded->scene->backgroundImage.imageName.isEmpty());
}

TEST_F(BackgroundFileTest, AnOlderDocumentWithoutTheSettingsShowsThePlainColour)
{
    const test::SavedFile saved = test::splitFile(test::readAll(save(*rich.scene, 0, QStringLiteral("家.qrm"))));
    const auto loaded = loadBytes(withoutChunk(saved, "BACK"));
    ASSERT_TRUE(loaded) << error.toStdString();
    const Scene::BackgroundImage &b = loaded->scene->backgroundImage;
    EXPECT_EQ(b.useImage, 0);
    EXPECT_EQ(b.fitMode, 0);
    EXPECT_TRUE(b.imageName.isEmpty());
    // The plain colour still comes back with BACK removed, so it does not depend on that chunk.
    EXPECT_EQ(loaded->scene->background, rich.scene->background);
    test::expectSameScene(*rich.scene, *loaded->scene);
}

TEST_F(BackgroundFileTest, TheSettingsGivenTwiceAreDamage)
{
    const test::SavedFile saved = test::splitFile(test::readAll(save(*rich.scene, 0, QStringLiteral("家.qrm"))));
    // The second chunk is well formed, with picture and placement 0 and no name, so the repetition
    // is what the load must object to.
    const QByteArray second = test::makeChunk("BACK", backPayload(0, 0, QString()));
    EXPECT_FALSE(loadBytes(test::insertBefore(saved, "END ", second)));
    EXPECT_FALSE(error.isEmpty());
}

struct DamageCase {
    const char *name;
    QByteArray payload;
};
void PrintTo(const DamageCase &c, std::ostream *os) { *os << c.name; }

class BackgroundDamageTest : public BackgroundFileTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(BackgroundDamageTest, IsRefused)
{
    const test::SavedFile saved = test::splitFile(test::readAll(save(*rich.scene, 0, QStringLiteral("家.qrm"))));
    EXPECT_FALSE(loadBytes(test::replacePayload(saved, "BACK", GetParam().payload)));
    EXPECT_FALSE(error.isEmpty());
}

// The first two rows have a complete name and differ from a good payload in the placement. The
// chopped rows lose bytes from the end, where the name was written last, and the last row has one
// byte too many.
INSTANTIATE_TEST_SUITE_P(
    Payloads, BackgroundDamageTest,
    testing::Values(DamageCase{"unknown_placement", backPayload(1, 1, QStringLiteral("a.bmp"))},
                    DamageCase{"negative_placement", backPayload(1, -2, QStringLiteral("a.bmp"))},
                    DamageCase{"cut_in_the_name", backPayload(1, 2, QStringLiteral("a.bmp")).chopped(2)},
                    DamageCase{"no_name", backPayload(1, 2, QString()).chopped(4)},
                    DamageCase{"bytes_after_the_name", backPayload(1, 2, QStringLiteral("a.bmp")) + "x"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv

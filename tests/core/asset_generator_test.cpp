// The asset generator on small tables of its own: every kind of row, the
// recipes' timing and the messages for bad rows.

#include "assetgen/asset_generator.h"
#include "assetgen/asset_table.h"
#include "assetgen/sound_recipe.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

using namespace sora::assetgen;

namespace {

// One row of each kind, spelled with mixed case as the program's files are.
const char *kEveryKind =
    "# comment lines and blank lines are skipped\n"
    "\n"
    "@ink\tcolour\t-\t#3b2a1a\n"
    "@sand\tcolour\t-\t#f2cf9f\n"
    "bitmap/Palletbase1.bmp\tpicture\t40x20\tfill @sand..#998162; rect 0 0 40 20 stroke=@ink; text 0 0 40 20 \"全体\" colour=#ffffff size=12\n"
    "bitmap/toolbar/tb_open.png\tpicture\t24x22\tellipse 12 11 8 8 fill=@sand stroke=@ink width=1\n"
    "bitmap/select2.cur\tcursor\t32x32\tpoly 2 2 2 20 14 14 fill=#ffffff stroke=@ink; hotspot 2 3\n"
    "bitmap/app.ico\ticon\t32x32:16,32\trrect 1 1 30 30 4 fill=@sand stroke=@ink\n"
    "sound/se_pallet.wav\tsound\t11025Hz\ttone 880 0.1 gain=0.4; rest 0.05; noise 0.1 cut=500\n";

// The temporary folder is deleted with this struct, so a test must hold the result for as long as
// it reads the files.
struct Generated {
    QTemporaryDir folder;
    QStringList written;
};

// Parses the table and writes its files into a fresh folder. The checks are EXPECT because ASSERT
// needs a function returning void; after a failure the caller still gets a result that is not
// null, and its own checks go on.
std::unique_ptr<Generated> generate(const char *tableText)
{
    auto out = std::make_unique<Generated>();
    AssetTable table;
    QString error;
    EXPECT_TRUE(table.parse(QString::fromUtf8(tableText), error)) << error.toStdString();
    EXPECT_TRUE(AssetGenerator(table).writeAll(out->folder.path(), out->written, error)) << error.toStdString();
    return out;
}

} // namespace

// One table covers each kind of row, and the files are read back through Qt's image readers rather
// than compared with stored copies.
TEST(AssetGenerator, EveryKindOfRowMakesReadableFiles)
{
    const auto out = generate(kEveryKind);
    // Names come in table order. The two colour rows make no file, while the icon row makes two,
    // the .ico and its .png twin, so five file rows give six names.
    EXPECT_EQ(out->written, QStringList({"bitmap/Palletbase1.bmp", "bitmap/toolbar/tb_open.png", "bitmap/select2.cur",
                                         "bitmap/app.ico", "bitmap/app.png", "sound/se_pallet.wav"}));
    const QDir dir(out->folder.path());

    const QImage bmp(dir.filePath("bitmap/Palletbase1.bmp"));
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.size(), QSize(40, 20));
    EXPECT_FALSE(bmp.hasAlphaChannel());
    // The rectangle's outline is drawn after the fill and runs through the corner, so the corner
    // pixel has the @ink colour and not the fill's.
    EXPECT_EQ(QColor(bmp.pixel(0, 0)), QColor("#3b2a1a")) << "the frame";

    const QImage png(dir.filePath("bitmap/toolbar/tb_open.png"));
    ASSERT_FALSE(png.isNull());
    // No command paints the corner, so it must stay fully transparent; the ellipse's centre at
    // (12, 11) shows the @sand fill, which also proves that the colour name was resolved.
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0) << "outside the circle";
    EXPECT_EQ(QColor(png.pixel(12, 11)), QColor("#f2cf9f"));

    QImageReader cursor(dir.filePath("bitmap/select2.cur"));
    const QImage cursorImage = cursor.read();
    ASSERT_FALSE(cursorImage.isNull()) << cursor.errorString().toStdString();
    EXPECT_EQ(cursorImage.size(), QSize(32, 32));

    QImageReader icon(dir.filePath("bitmap/app.ico"));
    // The size "32x32:16,32" draws on a 32x32 canvas and lists two sizes, hence two images in the
    // .ico.
    EXPECT_EQ(icon.imageCount(), 2);
    EXPECT_EQ(QImage(dir.filePath("bitmap/app.png")).size(), QSize(32, 32)) << "the twin has the largest size";
}

// Reads the raw header because the hotspot is not part of the pixels that QImage gives back.
TEST(AssetGenerator, CursorKeepsItsHotspot)
{
    const auto out = generate(kEveryKind);
    QFile file(QDir(out->folder.path()).filePath("bitmap/select2.cur"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 22 bytes are the 6-byte file header and the first 16-byte directory entry. The type is at
    // byte 2, and the entry starts at byte 6 with its hotspot 4 and 6 bytes in, so at 10 and 12.
    // In an icon the same two fields hold planes and bit count.
    const QByteArray head = file.read(22);
    EXPECT_EQ(qFromLittleEndian<quint16>(head.constData() + 2), 2) << "cursor, not icon";
    EXPECT_EQ(qFromLittleEndian<quint16>(head.constData() + 10), 2) << "hotspot x";
    EXPECT_EQ(qFromLittleEndian<quint16>(head.constData() + 12), 3) << "hotspot y";
}

// Two separate tables, generators and folders must agree byte for byte, so a time stamp, a folder
// path or noise with a random seed in the output would fail here. The table's sound row has a
// noise event for that reason to matter.
TEST(AssetGenerator, SameTableMakesSameBytes)
{
    const auto a = generate(kEveryKind);
    const auto b = generate(kEveryKind);
    for (const QString &name : a->written) {
        SCOPED_TRACE(name.toStdString());
        QFile fa(QDir(a->folder.path()).filePath(name)), fb(QDir(b->folder.path()).filePath(name));
        // The names come from the first run only; a file that the second run did not make fails at
        // this open.
        ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        EXPECT_EQ(fa.readAll(), fb.readAll());
    }
}

// The name becomes part of the test's name in GoogleTest, so it must be unique within the list and
// hold only letters, digits and underscores.
struct DurationCase {
    const char *name;
    const char *recipe;
    double seconds;
};

class SoundRecipeDuration : public testing::TestWithParam<DurationCase> {};

TEST_P(SoundRecipeDuration, EndsWithTheLastEvent)
{
    SoundRecipe recipe;
    QString error;
    ASSERT_TRUE(recipe.parse(QString::fromUtf8(GetParam().recipe), error)) << error.toStdString();
    // The length is a sum of decimal fractions that binary floating point cannot hold exactly, so
    // it is compared with a tolerance.
    EXPECT_NEAR(recipe.durationSeconds(), GetParam().seconds, 1e-9);
    EXPECT_EQ(recipe.render(8000).size(), recipe.sampleCount(8000));
    // A part sample counts as a whole one. Taking off 1e-9 first keeps a product just above a
    // whole number from gaining a sample: 0.75 s at 8000 Hz is 6000, not 6001.
    EXPECT_EQ(recipe.sampleCount(8000), int(std::ceil(GetParam().seconds * 8000 - 1e-9)));
}

// The length is the latest end of any event, not the end of the last one listed. In OverlapByStep
// the tones start at 0, 0.1 and 0.2, and the last ends at 0.2 + 0.5 = 0.7. In PlacedAt the second
// tone starts at 0 and ends at 0.2, so the first one's 0.3 counts. In LongTailEarlier the second
// ends at 0.2, well inside the first one's 1.0.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundRecipeDuration,
    testing::Values(DurationCase{"OneTone", "tone 440 0.25", 0.25},
                    DurationCase{"ToneAfterTone", "tone 440 0.25; tone 660 0.5", 0.75},
                    DurationCase{"RestBetween", "tone 440 0.1; rest 0.2; tone 660 0.1", 0.4},
                    DurationCase{"OverlapByStep", "tone 440 0.5 step=0.1; tone 660 0.5 step=0.1; tone 880 0.5", 0.7},
                    DurationCase{"PlacedAt", "tone 440 0.3; tone 220 0.2 at=0", 0.3},
                    DurationCase{"LongTailEarlier", "tone 440 1.0 step=0.1; tone 660 0.1", 1.0},
                    DurationCase{"GlideAndNoise", "tone 200>80 0.15; noise 0.05 cut=900", 0.2}),
    [](const testing::TestParamInfo<DurationCase> &info) { return std::string(info.param.name); });

TEST(SoundRecipe, MixStaysBelowFullScale)
{
    // Four loud tones at once would clip without the headroom scaling.
    SoundRecipe recipe;
    QString error;
    ASSERT_TRUE(recipe.parse(QStringLiteral("tone 440 0.2 gain=1 at=0; tone 550 0.2 gain=1 at=0; tone 660 0.2 gain=1 at=0; tone 880 0.2 gain=1 at=0"), error));
    int peak = 0;
    for (qint16 s : recipe.render(22050))
        peak = std::max(peak, std::abs(int(s)));
    // Full scale for 16-bit samples is 32767. The upper limit proves there is headroom, and the
    // lower one catches scaling that makes the mix too quiet.
    EXPECT_GT(peak, 25000);
    EXPECT_LT(peak, 30000);
}

struct BadRowCase {
    const char *name;
    const char *table;
    const char *error;
};

class AssetTableBadRow : public testing::TestWithParam<BadRowCase> {};

// The whole message is compared, so changing its wording or line number in the generator means
// changing the rows below.
TEST_P(AssetTableBadRow, NamesLineAndReason)
{
    AssetTable table;
    QString error;
    QStringList written;
    QTemporaryDir folder;
    const bool parsed = table.parse(QString::fromUtf8(GetParam().table), error);
    // Some faults stop the parser and others appear only when the files are made. Either stage
    // leaves its message in the same string, so a row need not say which one refuses it.
    if (parsed) {
        EXPECT_FALSE(AssetGenerator(table).writeAll(folder.path(), written, error));
    }
    EXPECT_EQ(error.toStdString(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, AssetTableBadRow,
    testing::Values(
        BadRowCase{"TooFewColumns", "a.bmp\tpicture\t8x8", "1: expected 4 tab-separated columns, found 3"},
        BadRowCase{"UnknownKind", "# x\na.bmp\tpictur\t8x8\tfill #fff", "2: unknown kind \"pictur\""},
        BadRowCase{"ClimbsOut", "../a.bmp\tpicture\t8x8\tfill #fff", "1: \"../a.bmp\" is not a relative file name with \"/\" separators"},
        BadRowCase{"BackslashName", "bitmap\\a.bmp\tpicture\t8x8\tfill #fff", "1: \"bitmap\\a.bmp\" is not a relative file name with \"/\" separators"},
        BadRowCase{"SameNameOtherCase", "a.bmp\tpicture\t8x8\tfill #fff\nA.BMP\tpicture\t8x8\tfill #fff", "2: \"A.BMP\" is already listed on line 1"},
        BadRowCase{"IconTwinTaken", "a.png\tpicture\t8x8\tfill #fff\na.ico\ticon\t8x8\tfill #fff", "2: a.ico: the file \"a.png\" is made twice"},
        BadRowCase{"BadColourRow", "ink\tcolour\t-\t#3b2a1a", "1: a colour row needs a name \"@name\" and a colour \"#rrggbb\""},
        BadRowCase{"UnknownColour", "a.bmp\tpicture\t8x8\trect 0 0 8 8 fill=@nope", "1: a.bmp: bad colour \"@nope\""},
        BadRowCase{"UnknownCommand", "a.bmp\tpicture\t8x8\tcircle 4 4 2", "1: a.bmp: unknown drawing command \"circle\""},
        BadRowCase{"MissingNumber", "a.bmp\tpicture\t8x8\trect 0 0 8", "1: a.bmp: \"rect\" takes 4 numbers, found 3"},
        BadRowCase{"UnterminatedQuote", "a.bmp\tpicture\t8x8\ttext 0 0 8 8 \"A", "1: a.bmp: unterminated quote"},
        BadRowCase{"HotspotOutside", "a.cur\tcursor\t32x32\thotspot 40 2", "1: a.cur: the hotspot lies outside the canvas"},
        BadRowCase{"BadPictureSize", "a.bmp\tpicture\t8by8\tfill #fff", "1: a.bmp: bad size \"8by8\""},
        BadRowCase{"PictureFormat", "a.gif\tpicture\t8x8\tfill #fff", "1: a.gif: a picture is written as .bmp, .png or .jpg"},
        BadRowCase{"SoundRate", "a.wav\tsound\t44k\ttone 440 0.1", "1: a.wav: a sound's size is its sample rate, \"22050Hz\" for example"},
        BadRowCase{"SoundOption", "a.wav\tsound\t22050Hz\ttone 440 0.1 volume=1", "1: a.wav: \"tone\": unknown option \"volume\""},
        BadRowCase{"SoundFrequency", "a.wav\tsound\t22050Hz\ttone 5 0.1", "1: a.wav: \"tone\": bad frequency \"5\""},
        BadRowCase{"EmptySound", "a.wav\tsound\t22050Hz\trest 0.1", "1: a.wav: a sound needs at least one tone or noise"}),
    [](const testing::TestParamInfo<BadRowCase> &info) { return std::string(info.param.name); });

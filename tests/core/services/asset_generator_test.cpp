// The asset generator on small tables of its own: every kind of row, the
// faces of a tool-bar button, the drawing and sound recipes and the messages
// for bad rows.

#include "assetgen/asset_generator.h"
#include "assetgen/asset_table.h"
#include "assetgen/picture_recipe.h"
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
    "@barground\tcolour\t-\t#f0dcb4\n"
    "@barsunken\tcolour\t-\t#d8c094\n"
    "@barhover\tcolour\t-\t#f8ecd2\n"
    "@barlight\tcolour\t-\t#ffffff\n"
    "@barshadow\tcolour\t-\t#8a6e4a\n"
    "bitmap/Palletbase1.bmp\tpicture\t40x20\tfill @sand..#998162; speckle @ink 0.1 seed=7; rect 0 0 40 20 stroke=@ink; text 0 0 40 20 \"全体\" colour=#ffffff size=12\n"
    "bitmap/toolbar/tb_open.png\tpicture\t24x22\tellipse 12 11 8 8 fill=@sand stroke=@ink width=1\n"
    "bitmap/select2.cur\tcursor\t32x32\tpoly 2 2 2 20 14 14 fill=#ffffff stroke=@ink; hotspot 2 3\n"
    "bitmap/app.ico\ticon\t32x32:16,32\trrect 1 1 30 30 4 fill=@sand stroke=@ink\n"
    "bitmap/toolbar/HTZI_#.bmp\tbutton\t24x24\trect 8 8 6 6 fill=#c03020; arc 12 12 9 9 30 120 stroke=@ink width=1.5 dash=2,1\n"
    "sound/se_pallet.wav\tsound\t11025Hz\ttone 880 0.1 gain=0.4; rest 0.05; noise 0.1 cut=500\n";

// QTemporaryDir deletes its folder when it is destroyed, so a test has to keep this object alive
// for as long as it opens files from it.
struct Generated {
    QTemporaryDir folder;
    // Names relative to the folder, in the order they were written.
    QStringList written;
};

// Parses the table and writes its files into a fresh folder. The checks are EXPECT and not ASSERT
// because ASSERT returns from a void function and this one returns a value. After a failure it
// therefore still hands back an object, perhaps with an empty folder, and callers have to check
// that an image has loaded before they read pixels.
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

// Opens the files with Qt's own readers instead of comparing bytes, so a file passes only if
// another program could decode it too. Pixels are sampled where a single drawing step decides the
// colour.
TEST(AssetGenerator, EveryKindOfRowMakesReadableFiles)
{
    const auto out = generate(kEveryKind);
    // The order counts as well as the names. Files follow the rows of the table, colour rows write
    // nothing, an icon is followed at once by its .png twin, and the "#" of the button row turns
    // into the digits 0 to 3.
    EXPECT_EQ(out->written, QStringList({"bitmap/Palletbase1.bmp", "bitmap/toolbar/tb_open.png", "bitmap/select2.cur",
                                         "bitmap/app.ico", "bitmap/app.png", "bitmap/toolbar/HTZI_0.bmp",
                                         "bitmap/toolbar/HTZI_1.bmp", "bitmap/toolbar/HTZI_2.bmp",
                                         "bitmap/toolbar/HTZI_3.bmp", "sound/se_pallet.wav"}));
    const QDir dir(out->folder.path());

    const QImage bmp(dir.filePath("bitmap/Palletbase1.bmp"));
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.size(), QSize(40, 20));
    EXPECT_FALSE(bmp.hasAlphaChannel());
    // The frame comes after the fill and the speckle in the recipe, so the corner has to be exact
    // ink whatever those two put there.
    EXPECT_EQ(QColor(bmp.pixel(0, 0)), QColor("#3b2a1a")) << "the frame";

    const QImage png(dir.filePath("bitmap/toolbar/tb_open.png"));
    ASSERT_FALSE(png.isNull());
    // The corner is about 16 pixels from the centre (12, 11), twice the radius of 8, so neither
    // fill nor stroke may reach it. The centre pixel checked next is far from the stroke and shows
    // the plain fill.
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0) << "outside the circle";
    EXPECT_EQ(QColor(png.pixel(12, 11)), QColor("#f2cf9f"));

    // A QImageReader is used because it can say why decoding failed, which a null QImage can't.
    QImageReader cursor(dir.filePath("bitmap/select2.cur"));
    const QImage cursorImage = cursor.read();
    ASSERT_FALSE(cursorImage.isNull()) << cursor.errorString().toStdString();
    EXPECT_EQ(cursorImage.size(), QSize(32, 32));

    QImageReader icon(dir.filePath("bitmap/app.ico"));
    // The row's size "32x32:16,32" gives the canvas first and the sizes to write after the colon,
    // so the .ico holds two images.
    EXPECT_EQ(icon.imageCount(), 2);
    EXPECT_EQ(QImage(dir.filePath("bitmap/app.png")).size(), QSize(32, 32)) << "the twin has the largest size";
}

// Theme rows and the program's own files go through two separate calls. The table has one theme
// row that borrows the drawing of an icon row, spelled in another case, and one that lists no
// sizes and so gets the default ones.
TEST(AssetGenerator, ThemeIconsGoToTheIconFolderOneSizeAFileAndMayBeDrawnAsAnotherRow)
{
    const char *table = "@ink\tcolour\t-\t#3b2a1a\n"
                        "bitmap/app.ico\ticon\t16x16:16\trect 0 0 8 16 fill=@ink\n"
                        "apps/prog.png\ttheme\t16x16:16,48\tas BITMAP/APP.ICO\n"
                        "mimetypes/application-x-doc.png\ttheme\t32x32\trect 16 0 16 32 fill=#c03020\n";
    AssetTable parsed;
    QString error;
    ASSERT_TRUE(parsed.parse(QString::fromUtf8(table), error)) << error.toStdString();
    const AssetGenerator generator(parsed);
    QTemporaryDir share, icons;
    QStringList written;
    ASSERT_TRUE(generator.writeAll(share.path(), written, error)) << error.toStdString();
    EXPECT_EQ(written, QStringList({"bitmap/app.ico", "bitmap/app.png"})) << "no theme icon among the program's files";
    // Emptied so that the next comparison sees the theme icons alone, whether or not the call
    // clears the list itself.
    written.clear();
    ASSERT_TRUE(generator.writeThemeIcons(icons.path(), written, error)) << error.toStdString();
    // The first theme row lists 16 and 48 after its colon and makes just those two files. The
    // second has no list, so one file is expected for each default size, in the order the
    // generator gives them.
    QStringList expected = {"hicolor/16x16/apps/prog.png", "hicolor/48x48/apps/prog.png"};
    for (int size : AssetGenerator::defaultThemeIconSizes())
        expected << QStringLiteral("hicolor/%1x%1/mimetypes/application-x-doc.png").arg(size);
    EXPECT_EQ(written, expected);

    const QImage drawnAs(QDir(icons.path()).filePath("hicolor/48x48/apps/prog.png"));
    ASSERT_EQ(drawnAs.size(), QSize(48, 48));
    // The borrowed drawing is made for a 16x16 canvas and is scaled by 3 here. Its rectangle 8
    // wide then covers x from 0 to 23, so x = 5 is inked and x = 40 is clear.
    EXPECT_EQ(QColor(drawnAs.pixel(5, 24)), QColor("#3b2a1a")) << "the left half, as the named row draws it";
    EXPECT_EQ(qAlpha(drawnAs.pixel(40, 24)), 0);
    const QImage large(QDir(icons.path()).filePath("hicolor/256x256/mimetypes/application-x-doc.png"));
    ASSERT_EQ(large.size(), QSize(256, 256));
    // Scaled by 8 from the 32x32 canvas, the rectangle that starts at x = 16 starts at 128, so x =
    // 200 lies inside it.
    EXPECT_EQ(QColor(large.pixel(200, 100)), QColor("#c03020"));
}

// Reads the raw header, because a decoded QImage would not show whether the file is marked as a
// cursor.
TEST(AssetGenerator, CursorKeepsItsHotspot)
{
    const auto out = generate(kEveryKind);
    QFile file(QDir(out->folder.path()).filePath("bitmap/select2.cur"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A 6-byte file header and the first 16-byte directory entry. The entry's hotspot fields are
    // at its offsets 4 and 6, so at 10 and 12 in the file, and all numbers are little-endian. An
    // icon file uses the same two fields for colour planes and bit depth, which is why the type at
    // offset 2 is checked first.
    const QByteArray head = file.read(22);
    EXPECT_EQ(qFromLittleEndian<quint16>(head.constData() + 2), 2) << "cursor, not icon";
    EXPECT_EQ(qFromLittleEndian<quint16>(head.constData() + 10), 2) << "hotspot x";
    EXPECT_EQ(qFromLittleEndian<quint16>(head.constData() + 12), 3) << "hotspot y";
}

// Two separate runs have to agree byte for byte. The table includes a speckle and a noise, so a
// random source that changes between runs would show up here, as would a time stamp written into a
// file.
TEST(AssetGenerator, SameTableMakesSameBytes)
{
    const auto a = generate(kEveryKind);
    const auto b = generate(kEveryKind);
    for (const QString &name : a->written) {
        // Puts the file's name into the failure message, since the comparison itself would print
        // only bytes.
        SCOPED_TRACE(name.toStdString());
        QFile fa(QDir(a->folder.path()).filePath(name)), fb(QDir(b->folder.path()).filePath(name));
        ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        EXPECT_EQ(fa.readAll(), fb.readAll());
    }
}

// A button's faces on the bar colours of kEveryKind: the glyph is a red
// square at (8, 8)..(13, 13).
struct ButtonFaceCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the suite.
    const char *name;
    const char *file;
    const char *ground;     // inside the face, away from the glyph and the edges
    const char *topLeft;    // the left edge; the ground colour when the face has none
    const char *bottomRight;
    QPoint glyphCorner;     // where the glyph's top left pixel lands
    bool grey;              // the glyph greyed and faded
};

class ButtonFace : public testing::TestWithParam<ButtonFaceCase> {};

// Samples one face at its ground, its four edges and its glyph. The row's arc runs from about (20,
// 8) over (12, 3) to (8, 4), and the sampled points are chosen to miss it.
TEST_P(ButtonFace, ComposesGlyphOnItsGround)
{
    const ButtonFaceCase &c = GetParam();
    const auto out = generate(kEveryKind);
    const QImage face(QDir(out->folder.path()).filePath(QString::fromLatin1(c.file)));
    ASSERT_FALSE(face.isNull());
    EXPECT_EQ(face.size(), QSize(24, 24));
    // The glyph's canvas is clear around the drawing, so every pixel is checked to show that the
    // ground was laid under all of it.
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            ASSERT_EQ(qAlpha(face.pixel(x, y)), 255) << "see-through at " << x << "," << y;

    const QColor ground(c.ground);
    EXPECT_EQ(QColor(face.pixel(3, 3)), ground);
    EXPECT_EQ(QColor(face.pixel(0, 5)), QColor(c.topLeft)) << "left edge";
    EXPECT_EQ(QColor(face.pixel(5, 0)), QColor(c.topLeft)) << "top edge";
    EXPECT_EQ(QColor(face.pixel(23, 5)), QColor(c.bottomRight)) << "right edge";
    EXPECT_EQ(QColor(face.pixel(5, 23)), QColor(c.bottomRight)) << "bottom edge";

    // QRect counts its last pixel as inside, so a corner of (8, 8) with size 6 ends at (13, 13).
    // The pixels diagonally outside, (7, 7) and (14, 14), must be ground and both corners must
    // have the glyph's colour. Together they catch a glyph that is off by one pixel.
    const QRect glyph(c.glyphCorner, QSize(6, 6));
    for (const QPoint outside : {glyph.topLeft() - QPoint(1, 1), glyph.bottomRight() + QPoint(1, 1)})
        EXPECT_EQ(QColor(face.pixel(outside)), ground) << "beside the glyph";
    const QColor inside(face.pixel(glyph.center()));
    EXPECT_EQ(QColor(face.pixel(glyph.topLeft())), inside) << "the glyph starts at its corner";
    EXPECT_EQ(QColor(face.pixel(glyph.bottomRight())), inside) << "and ends 6 pixels on";
    if (c.grey) {
        // 40 % of the red's grey over 60 % of the ground.
        const int grey = qGray(0xc0, 0x30, 0x20);
        EXPECT_NEAR(inside.red(), 0.4 * grey + 0.6 * ground.red(), 2);
        EXPECT_NEAR(inside.green(), 0.4 * grey + 0.6 * ground.green(), 2);
        EXPECT_NEAR(inside.blue(), 0.4 * grey + 0.6 * ground.blue(), 2);
    } else {
        // The square's edges lie on whole pixels, so no blending at the border softens its colour
        // and an exact match can be asked for.
        EXPECT_EQ(inside, QColor("#c03020"));
    }
}

// The digit in the file name selects the state. Normal and disabled have no edge, so their edge
// colours equal the ground. Pressed has the shadow at the top left and the light at the bottom
// right, with the glyph moved by (1, 1); hover has the two edge colours the other way round and
// leaves the glyph in place.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonFace,
    testing::Values(ButtonFaceCase{"Normal", "bitmap/toolbar/HTZI_0.bmp", "#f0dcb4", "#f0dcb4", "#f0dcb4", {8, 8}, false},
                    ButtonFaceCase{"Pressed", "bitmap/toolbar/HTZI_1.bmp", "#d8c094", "#8a6e4a", "#ffffff", {9, 9}, false},
                    ButtonFaceCase{"Disabled", "bitmap/toolbar/HTZI_2.bmp", "#f0dcb4", "#f0dcb4", "#f0dcb4", {8, 8}, true},
                    ButtonFaceCase{"Hover", "bitmap/toolbar/HTZI_3.bmp", "#f8ecd2", "#ffffff", "#8a6e4a", {8, 8}, false}),
    [](const testing::TestParamInfo<ButtonFaceCase> &info) { return std::string(info.param.name); });

// Shapes whose direction or pattern is easy to get wrong, checked where ink
// must and must not land on a 20x20 canvas.
struct ShapeCase {
    const char *name;
    const char *recipe;
    // Points that must be nearly opaque; those in the next list must be fully clear.
    std::vector<QPoint> ink;
    std::vector<QPoint> bare;
};

class PictureRecipeShape : public testing::TestWithParam<ShapeCase> {};

// Parses and renders at the same size, so recipe coordinates are pixel coordinates. The recipes
// spell their colours out because no named colours are handed to the parser.
TEST_P(PictureRecipeShape, InkLandsWhereDrawn)
{
    PictureRecipe recipe;
    QString error;
    ASSERT_TRUE(recipe.parse(QString::fromUtf8(GetParam().recipe), QSize(20, 20), {}, error)) << error.toStdString();
    const QImage image = recipe.render(QSize(20, 20));
    // Curved edges are smoothed, so ink counts from an alpha above 200. A bare point has to be
    // exactly 0, which also rules out the faint rim of a nearby shape.
    for (const QPoint p : GetParam().ink)
        EXPECT_GT(qAlpha(image.pixel(p)), 200) << "no ink at " << p.x() << "," << p.y();
    for (const QPoint p : GetParam().bare)
        EXPECT_EQ(qAlpha(image.pixel(p)), 0) << "ink at " << p.x() << "," << p.y();
}

// The points follow from the numbers in each recipe. A dash of 3,2 repeats every 5 pixels: ink on
// x 0 to 2, a gap on 3 and 4, so 1, 6 and 11 are inked and 4, 9 and 14 are bare. The line at y =
// 10.5 with width 1 fills row 10 exactly. A round cap adds half the width of 4 at each end, so a
// line from 5 to 15 reaches from 3 to 17 and leaves 2 and 18 bare.
INSTANTIATE_TEST_SUITE_P(
    Recipes, PictureRecipeShape,
    testing::Values(
        // Anticlockwise from three o'clock: a half turn goes over the top.
        ShapeCase{"ArcOverTheTop", "arc 10 10 8 8 0 180 stroke=#000 width=2", {{10, 2}, {2, 9}, {17, 9}}, {{10, 17}, {10, 10}}},
        ShapeCase{"ArcClockwise", "arc 10 10 8 8 0 -180 stroke=#000 width=2", {{10, 17}}, {{10, 2}}},
        ShapeCase{"DashedLine", "line 0 10.5 20 10.5 stroke=#000 width=1 dash=3,2", {{1, 10}, {6, 10}, {11, 10}}, {{4, 10}, {9, 10}, {14, 10}}},
        ShapeCase{"DashedFrame", "rect 0 0 20 20 stroke=#000 width=1 dash=3,3", {{1, 0}}, {{4, 0}, {10, 10}}},
        ShapeCase{"RoundCapReachesPast", "line 5 10 15 10 stroke=#000 width=4 cap=round", {{4, 10}, {15, 10}}, {{2, 10}, {18, 10}}},
        ShapeCase{"SpeckleNone", "speckle #000 0", {}, {{0, 0}, {10, 10}, {19, 19}}},
        ShapeCase{"SpeckleAll", "speckle #000 1", {{0, 0}, {10, 10}, {19, 19}}, {}}),
    [](const testing::TestParamInfo<ShapeCase> &info) { return std::string(info.param.name); });

TEST(PictureRecipe, SpeckleCoversItsShareAndSeedsDiffer)
{
    // Renders a recipe on 40x40 pixels. It checks with EXPECT because ASSERT can't return the
    // image the lambda owes its caller.
    const auto cells = [](const char *text) {
        PictureRecipe recipe;
        QString error;
        EXPECT_TRUE(recipe.parse(QString::fromUtf8(text), QSize(40, 40), {}, error)) << error.toStdString();
        return recipe.render(QSize(40, 40));
    };
    const QImage a = cells("speckle #000 0.25 seed=1");
    int dots = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            dots += qAlpha(a.pixel(x, y)) > 0;
    // A quarter of 1600 pixels is 400 dots, and the tolerance accepts 336 to 464. The seed is
    // fixed, so the count doesn't vary from run to run.
    EXPECT_NEAR(dots / 1600.0, 0.25, 0.04);
    EXPECT_EQ(a, cells("speckle #000 0.25 seed=1"));
    EXPECT_NE(a, cells("speckle #000 0.25 seed=2"));
}

struct DurationCase {
    const char *name;
    const char *recipe;
    // The end of whichever event ends last, which need not be the last one listed.
    double seconds;
};

class SoundRecipeDuration : public testing::TestWithParam<DurationCase> {};

// Checks the length in seconds and in samples, and that rendering yields just as many samples as
// were announced.
TEST_P(SoundRecipeDuration, EndsWithTheLastEvent)
{
    SoundRecipe recipe;
    QString error;
    ASSERT_TRUE(recipe.parse(QString::fromUtf8(GetParam().recipe), error)) << error.toStdString();
    EXPECT_NEAR(recipe.durationSeconds(), GetParam().seconds, 1e-9);
    EXPECT_EQ(recipe.render(8000).size(), recipe.sampleCount(8000));
    // Part of a sample counts as a whole one. The small amount taken off first keeps a product
    // that rounding put a hair above a whole number from adding a sample; 0.25 s at 8000 Hz is
    // 2000.
    EXPECT_EQ(recipe.sampleCount(8000), int(std::ceil(GetParam().seconds * 8000 - 1e-9)));
}

// An event normally starts where the one before it ends, and a rest only moves that point on. With
// "step" the next start is that far after the event's own start: the three overlapping tones start
// at 0, 0.1 and 0.2, and the last ends at 0.7. With "at" the start is given outright, so the tone
// at 0 ends at 0.2, inside the first tone's 0.3.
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
    // All four are placed at 0 with full gain, so their peaks can add up to far more than one
    // tone's.
    ASSERT_TRUE(recipe.parse(QStringLiteral("tone 440 0.2 gain=1 at=0; tone 550 0.2 gain=1 at=0; tone 660 0.2 gain=1 at=0; tone 880 0.2 gain=1 at=0"), error));
    int peak = 0;
    // Each sample is widened to int before its sign is dropped, as 32768, the magnitude of the
    // lowest 16-bit value, doesn't fit into 16 bits.
    for (qint16 s : recipe.render(22050))
        peak = std::max(peak, std::abs(int(s)));
    // Full scale is 32767. The lower bound catches a mix that is scaled down too far, the upper
    // one a mix without headroom.
    EXPECT_GT(peak, 25000);
    EXPECT_LT(peak, 30000);
}

struct BadRowCase {
    const char *name;
    const char *table;
    // The whole message, starting with the line number in the table.
    const char *error;
};

class AssetTableBadRow : public testing::TestWithParam<BadRowCase> {};

// Some mistakes show while the table is parsed and others only when files are made, so the test
// goes on to writing if parsing succeeds. The message must be the same text wherever it arises.
TEST_P(AssetTableBadRow, NamesLineAndReason)
{
    AssetTable table;
    QString error;
    QStringList written;
    QTemporaryDir folder;
    const bool parsed = table.parse(QString::fromUtf8(GetParam().table), error);
    if (parsed) {
        const AssetGenerator generator(table);
        // The && stops at the first failure, so the error of writeAll isn't overwritten by the
        // second call. A bad theme row passes writeAll and has to fail in writeThemeIcons.
        EXPECT_FALSE(generator.writeAll(folder.path(), written, error) && generator.writeThemeIcons(folder.path(), written, error));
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
        BadRowCase{"ThemeIconWithoutContext", "prog.png\ttheme\t8x8\tfill #fff", "1: a theme icon is named \"<context>/<name>.png\", as \"apps/x.png\""},
        BadRowCase{"ThemeIconNotPng", "apps/prog.svg\ttheme\t8x8\tfill #fff", "1: apps/prog.svg: a theme icon is written as .png"},
        BadRowCase{"ThemeIconAsNoRow", "apps/prog.png\ttheme\t8x8\tas bitmap/none.ico", "1: apps/prog.png: no row \"bitmap/none.ico\" to draw it as"},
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
        BadRowCase{"ButtonWithoutHash", "b_0.bmp\tbutton\t24x24\tfill none", "1: a button's name holds one \"#\" where the state digit goes"},
        BadRowCase{"ButtonTwoHashes", "b_#_#.bmp\tbutton\t24x24\tfill none", "1: a button's name holds one \"#\" where the state digit goes"},
        BadRowCase{"ButtonWithoutBarColours", "@barground\tcolour\t-\t#f0dcb4\nb_#.bmp\tbutton\t24x24\tfill none", "2: b_#.bmp: a button needs the colour @barsunken"},
        BadRowCase{"ButtonStateTaken",
                   "@barground\tcolour\t-\t#f0dcb4\n@barsunken\tcolour\t-\t#d8c094\n@barhover\tcolour\t-\t#f8ecd2\n"
                   "@barlight\tcolour\t-\t#ffffff\n@barshadow\tcolour\t-\t#8a6e4a\n"
                   "b_1.bmp\tpicture\t8x8\tfill #fff\nB_#.bmp\tbutton\t8x8\tfill none",
                   "7: B_#.bmp: the file \"B_1.bmp\" is made twice"},
        BadRowCase{"ArcWithoutStroke", "a.bmp\tpicture\t8x8\tarc 4 4 3 3 0 90 fill=#fff", "1: a.bmp: \"arc\" needs a stroke colour"},
        BadRowCase{"BadDash", "a.bmp\tpicture\t8x8\tline 0 0 8 8 stroke=#000 dash=2", "1: a.bmp: bad dash \"2\": a dash and a gap length, \"2,1\" for example"},
        BadRowCase{"SpeckleDensity", "a.bmp\tpicture\t8x8\tspeckle #000 1.5", "1: a.bmp: bad density \"1.5\""},
        BadRowCase{"EmptySound", "a.wav\tsound\t22050Hz\trest 0.1", "1: a.wav: a sound needs at least one tone or noise"}),
    [](const testing::TestParamInfo<BadRowCase> &info) { return std::string(info.param.name); });

// The files the build made from assets/table.tsv: one for every row (two for
// an icon, one a size for a theme icon, in the icon folder beside the share
// folder), each readable as what it claims to be.

#include "assetgen/asset_generator.h"
#include "assetgen/asset_table.h"
#include "assetgen/picture_recipe.h"
#include "assetgen/sound_recipe.h"
#include "core/services/asset_locator.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <cmath>
#include <vector>

using namespace sora::assetgen;

namespace {

QString shareDir() { return QStringLiteral(SORA_TEST_SHARE_DIR); }

AssetTable shippedTable()
{
    QFile file(QStringLiteral(SORA_TEST_ASSET_TABLE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << SORA_TEST_ASSET_TABLE;
    AssetTable table;
    QString error;
    EXPECT_TRUE(table.parse(QString::fromUtf8(file.readAll()), error)) << error.toStdString();
    return table;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 u16(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

} // namespace

TEST(ShippedAssets, EveryRowMadeItsFiles)
{
    const AssetTable table = shippedTable();
    ASSERT_FALSE(table.rows().isEmpty());
    for (const AssetRow &row : table.rows()) {
        const QString folder = row.kind == AssetKind::ThemeIcon ? shareDir() + QStringLiteral("/../icons") : shareDir();
        for (const QString &name : AssetGenerator::outputNames(row)) {
            SCOPED_TRACE(name.toStdString());
            const QFileInfo file(folder + u'/' + name);
            EXPECT_TRUE(file.isFile());
            EXPECT_GT(file.size(), 0);
        }
    }
}

TEST(ShippedAssets, StartUpAndShutDownAssetsAreListed)
{
    const AssetTable table = shippedTable();
    QStringList names;
    for (const AssetRow &row : table.rows())
        names << row.name;
    for (const char *name : {"bitmap/zelv2004.ico", "open1.wav", "close1.wav", "close2.wav"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
}

TEST(ShippedAssets, DragCursorsAndTheBrowsersErrorPictureAreListed)
{
    const AssetTable table = shippedTable();
    QStringList names;
    for (const AssetRow &row : table.rows())
        names << row.name;
    for (const char *name : {"bitmap/DragQRM.cur", "bitmap/DragQRM2.cur", "bitmap/DragBMP.cur", "bitmap/DragBMP2.cur",
                             "bitmap/DragCWM2.cur", "bitmap/DragCOL2.cur", "bitmap/ErrImg.bmp"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
}

TEST(ShippedAssets, PicturesAndCursorsAreAsLargeAsTheirRows)
{
    // The panels place their controls by these sizes; a picture of another
    // size would be stretched or cut.
    const AssetTable table = shippedTable();
    for (const AssetRow &row : table.rows()) {
        if (row.kind != AssetKind::Picture && row.kind != AssetKind::Cursor)
            continue;
        SCOPED_TRACE(row.name.toStdString());
        QSize canvas;
        ASSERT_TRUE(parseCanvasSize(row.size, canvas));
        EXPECT_EQ(QImageReader(shareDir() + u'/' + row.name).size(), canvas);
    }
}

struct PaletteAsset {
    const char *name;
    QSize size; ///< pixels; empty for a sound
};

/// Each asset is found in the share folder: a picture of its size, or a sound.
template <class Assets>
void expectMade(const Assets &assets)
{
    const sora::AssetLocator locator(QStringList{shareDir()});
    for (const PaletteAsset &asset : assets) {
        SCOPED_TRACE(asset.name);
        const QString path = locator.find(QString::fromLatin1(asset.name));
        ASSERT_FALSE(path.isEmpty());
        if (asset.size.isEmpty())
            EXPECT_EQ(readFile(path).left(4), "RIFF");
        else
            EXPECT_EQ(QImageReader(path).size(), asset.size);
    }
}

TEST(ShippedAssets, PalettePanelsPicturesCursorsAndSoundAreMade)
{
    // The kind-button column (63 wide, the panel's 110 high), the material
    // palettes' tab row pieces (26 high, as the strip that fills the gap
    // between them), the style-pack panel (the style packs' selection
    // picture, 126 x 110), the tab strips' check marks, the pressed texture
    // settings button and the disabled colour buttons at their controls'
    // sizes, a DXF drawing's thumbnail in the thumbnail box, the drag cursors
    // and the kind tabs' sound.
    const PaletteAsset assets[] = {
        {"bitmap/colsel.bmp", {63, 110}},       {"bitmap/txrsel.bmp", {63, 110}},
        {"bitmap/partsel.bmp", {63, 110}},      {"bitmap/walksel.bmp", {63, 110}},
        {"bitmap/PalExmtExtr0.bmp", {180, 26}}, {"bitmap/PalExmtIntr0.bmp", {180, 26}},
        {"bitmap/PalExmtExtr1.bmp", {148, 26}}, {"bitmap/PalExmtIntr1.bmp", {148, 26}},
        {"bitmap/palpackexmt.bmp", {126, 110}}, {"bitmap/palpackinmt.bmp", {126, 110}},
        {"bitmap/check1.bmp", {13, 13}},        {"bitmap/check2.bmp", {13, 13}},
        {"bitmap/paltxrs.bmp", {31, 19}},       {"bitmap/paltxrsc.bmp", {31, 19}},
        {"bitmap/palcolef.bmp", {68, 17}},
        {"bitmap/palcoldf.bmp", {68, 17}},      {"bitmap/status/DXF256.png", {64, 64}},
        {"bitmap/DragQRM.cur", {32, 32}},
        {"bitmap/DragBMP.cur", {32, 32}},       {"bitmap/DragCOL.cur", {32, 32}},
        {"bitmap/nodrop.cur", {32, 32}},        {"sound/se_pallet.wav", {}},
    };
    expectMade(assets);
}

TEST(ShippedAssets, WalkPalettePicturesFitTheirControlsAndTheWalkSoundsAreMade)
{
    // The boards, the method pictures (wide ones for walk, child and
    // barrier-free, low ones for bird view, fly-through and custom), the
    // pressed slider buttons and page chooser, the knob, the stick and its
    // side-step buttons; the entry and step sounds.
    std::vector<PaletteAsset> assets = {
        {"bitmap/WALKBASE1.bmp", {400, 110}},  {"bitmap/WALKBASE2_1.bmp", {196, 110}},
        {"bitmap/WALKBASE2_2.bmp", {196, 110}}, {"bitmap/WALKBASE2_3.bmp", {60, 110}},
        {"bitmap/WALKBASE3.bmp", {135, 110}},  {"bitmap/palwrkc00.bmp", {42, 38}},
        {"bitmap/palwrkc01.bmp", {42, 38}},    {"bitmap/palwrkc02.bmp", {42, 38}},
        {"bitmap/palwrkc03.bmp", {42, 30}},    {"bitmap/palwrkc04.bmp", {42, 30}},
        {"bitmap/palwrkc05.bmp", {42, 30}},    {"bitmap/palwrkc06.bmp", {30, 18}},
        {"bitmap/palwrkc07.bmp", {30, 18}},    {"bitmap/palwrkc15.bmp", {23, 22}},
        {"bitmap/palwrkc16.bmp", {23, 22}},    {"bitmap/WALKKNOB.bmp", {13, 8}},
        {"bitmap/walkleft1.bmp", {36, 28}},    {"bitmap/walkleft2.bmp", {36, 28}},
        {"bitmap/walkright1.bmp", {36, 28}},   {"bitmap/walkright2.bmp", {36, 28}},
        {"sound/se_bridge_4.wav", {}},         {"sound/se_walk_up.wav", {}},
        {"sound/se_walk_down.wav", {}},        {"sound/se_walk_crush.wav", {}},
    };
    std::vector<QByteArray> stickNames;
    for (int i = 0; i <= 8; ++i)
        stickNames.push_back(QByteArray("bitmap/walkjoy") + QByteArray::number(i) + ".bmp");
    for (const QByteArray &name : stickNames)
        assets.push_back({name.constData(), {104, 98}});
    expectMade(assets);
}

TEST(ShippedAssets, TheStickLightsExactlyThePressedRegion)
{
    // The stick's regions: columns split at W/3 and 2W/3; the side columns'
    // rows at 2H/9 and 5H/9, the middle column's at H/9 and H/2 (rounded
    // half to even). walkjoy n lights region n of this order; walkjoy0 none.
    const sora::AssetLocator locator(QStringList{shareDir()});
    const QImage rest(locator.find(QStringLiteral("bitmap/walkjoy0.bmp")));
    ASSERT_EQ(rest.size(), QSize(104, 98));
    const auto even = [](double v) { return int(std::nearbyint(v)); };
    const int w = rest.width(), h = rest.height();
    const int c = even(w / 3.0), a = even(2 * h / 9.0), b = even(5 * h / 9.0), m = even(h / 2.0);
    // A point just inside each region's top left corner, regions 1..8.
    const QPoint corners[] = {{c, 0}, {0, 0}, {0, a}, {0, b}, {c, m}, {2 * c, b}, {2 * c, a}, {2 * c, 0}};
    for (int lit = 1; lit <= 8; ++lit) {
        const QImage pressed(locator.find(QStringLiteral("bitmap/walkjoy%1.bmp").arg(lit)));
        ASSERT_EQ(pressed.size(), rest.size());
        for (int region = 1; region <= 8; ++region) {
            const QPoint p = corners[region - 1] + QPoint(3, 3);
            EXPECT_EQ(pressed.pixel(p) != rest.pixel(p), region == lit)
                << "walkjoy" << lit << " at region " << region;
        }
    }
}

TEST(ShippedAssets, WalkPathControlsPicturesFitTheirControls)
{
    // The play-back controls' faces in their other states, the play
    // slider's knob and the auto-play chooser's picture and title. The
    // running play face is also asked for in lower case.
    const PaletteAsset assets[] = {
        {"bitmap/palwrkD0D.bmp", {67, 18}},    {"bitmap/palwrkD0E.bmp", {67, 18}},
        {"bitmap/palwrkd0e.bmp", {67, 18}},    {"bitmap/palwrkD0F.bmp", {41, 18}},
        {"bitmap/palwrkc0f.bmp", {41, 18}},    {"bitmap/palwrkD11.bmp", {23, 18}},
        {"bitmap/palwrkC11.bmp", {23, 18}},    {"bitmap/palwrkD12.bmp", {23, 18}},
        {"bitmap/palwrkC12.bmp", {23, 18}},    {"bitmap/palwrkD13.bmp", {31, 18}},
        {"bitmap/palwrkC13.bmp", {31, 18}},    {"bitmap/palwrkC10.bmp", {23, 18}},
        {"bitmap/palwrkD14.bmp", {25, 18}},    {"bitmap/palwrkc0b.bmp", {16, 10}},
        {"bitmap/palwrkc0C.bmp", {16, 10}},    {"bitmap/WALKPLAYKNOB.bmp", {8, 13}},
        {"bitmap/AutoPlayImage.bmp", {96, 96}}, {"bitmap/AutoPlayTitle.bmp", {240, 32}},
    };
    expectMade(assets);
}

TEST(ShippedAssets, TheWalkPathBoardFramesEachControlWhereItsPicturesGo)
{
    // A control shows the board under it when it has no picture, so the
    // board's raised face must line up with the control's disabled face
    // (the same frame, another glyph): its outer ring of pixels matches.
    // The places are the controls' (the container's x less the board's 196).
    struct Place {
        const char *picture;
        QRect rect;
    };
    const Place places[] = {
        {"bitmap/palwrkD0F.bmp", {83, 42, 41, 18}}, {"bitmap/palwrkD11.bmp", {47, 62, 23, 18}},
        {"bitmap/palwrkD12.bmp", {74, 62, 23, 18}}, {"bitmap/palwrkD13.bmp", {12, 62, 31, 18}},
        {"bitmap/palwrkD14.bmp", {99, 85, 25, 18}},
    };
    const QImage board(shareDir() + QStringLiteral("/bitmap/WALKBASE3.bmp"));
    ASSERT_EQ(board.size(), QSize(135, 110));
    for (const Place &place : places) {
        SCOPED_TRACE(place.picture);
        const QImage face(shareDir() + u'/' + QLatin1String(place.picture));
        ASSERT_EQ(face.size(), place.rect.size());
        const QImage under = board.copy(place.rect);
        int mismatches = 0;
        for (int x = 0; x < face.width(); ++x) {
            for (int y : {0, face.height() - 1})
                mismatches += under.pixel(x, y) != face.pixel(x, y);
        }
        for (int y = 0; y < face.height(); ++y) {
            for (int x : {0, face.width() - 1})
                mismatches += under.pixel(x, y) != face.pixel(x, y);
        }
        EXPECT_EQ(mismatches, 0);
        // and just outside the control lies the board, not more of the face
        EXPECT_NE(board.pixel(place.rect.left() - 1, place.rect.top()), face.pixel(0, 0));
    }
}

TEST(ShippedAssets, CheckMarksLieOnTheirMaskColour)
{
    // The tab strip makes black see-through in its check pictures: their
    // corners are black, and the marks themselves hold no pure black.
    for (const char *name : {"bitmap/check1.bmp", "bitmap/check2.bmp"}) {
        SCOPED_TRACE(name);
        const QImage check(shareDir() + u'/' + QLatin1String(name));
        ASSERT_FALSE(check.isNull());
        EXPECT_EQ(check.pixel(0, 0) & 0xffffff, 0u);
        EXPECT_EQ(check.pixel(check.width() - 1, check.height() - 1) & 0xffffff, 0u);
        EXPECT_NE(check.pixel(check.width() / 2, check.height() / 2) & 0xffffff, 0u);
    }
}

TEST(ShippedAssets, SoundsArePcmWavesOfTheirRecipesLength)
{
    const AssetTable table = shippedTable();
    for (const AssetRow &row : table.rows()) {
        if (row.kind != AssetKind::Sound)
            continue;
        SCOPED_TRACE(row.name.toStdString());
        int rate = 0;
        ASSERT_TRUE(parseSampleRate(row.size, rate));
        SoundRecipe recipe;
        QString error;
        ASSERT_TRUE(recipe.parse(row.recipe, error)) << error.toStdString();

        const QByteArray wav = readFile(shareDir() + u'/' + row.name);
        ASSERT_GE(wav.size(), 44);
        EXPECT_EQ(wav.left(4), "RIFF");
        EXPECT_EQ(u32(wav, 4), quint32(wav.size() - 8));
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(u32(wav, 16), 16u);
        EXPECT_EQ(u16(wav, 20), 1) << "PCM";
        EXPECT_EQ(u16(wav, 22), 1) << "mono";
        EXPECT_EQ(u32(wav, 24), quint32(rate));
        EXPECT_EQ(u32(wav, 28), quint32(rate * 2)) << "byte rate";
        EXPECT_EQ(u16(wav, 32), 2) << "block align";
        EXPECT_EQ(u16(wav, 34), 16) << "bits";
        EXPECT_EQ(wav.mid(36, 4), "data");
        EXPECT_EQ(u32(wav, 40), quint32(wav.size() - 44));
        EXPECT_EQ(u32(wav, 40), quint32(recipe.sampleCount(rate) * 2));
        // Short, and not silent.
        EXPECT_GT(recipe.durationSeconds(), 0.1);
        EXPECT_LT(recipe.durationSeconds(), 3.0);
        int peak = 0;
        for (int at = 44; at + 1 < wav.size(); at += 2)
            peak = std::max(peak, std::abs(int(qint16(u16(wav, at)))));
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

TEST(ShippedAssets, ButtonGlyphsKeepClearOfTheFaceEdges)
{
    // A pressed or hovered face draws its edges on the outermost pixels, and
    // a pressed one moves the glyph a pixel right and down: a glyph reaching
    // the border would lose its edge there.
    const AssetTable table = shippedTable();
    int buttons = 0;
    for (const AssetRow &row : table.rows()) {
        if (row.kind != AssetKind::Button)
            continue;
        SCOPED_TRACE(row.name.toStdString());
        ++buttons;
        QSize canvas;
        ASSERT_TRUE(parseCanvasSize(row.size, canvas));
        PictureRecipe recipe;
        QString error;
        ASSERT_TRUE(recipe.parse(row.recipe, canvas, table.palette(), error)) << error.toStdString();
        const QImage glyph = recipe.render(canvas);
        const int w = glyph.width();
        const int h = glyph.height();
        for (int i = 0; i < std::max(w, h); ++i) {
            for (const QPoint p : {QPoint(i, 0), QPoint(i, h - 1), QPoint(0, i), QPoint(w - 1, i)}) {
                if (glyph.rect().contains(p)) {
                    ASSERT_LT(qAlpha(glyph.pixel(p)), 16) << "ink on the border at " << p.x() << "," << p.y();
                }
            }
        }
    }
    EXPECT_GT(buttons, 0);
}

TEST(ShippedAssets, WindowIconLoadsAtEverySizeWithItsPngTwin)
{
    const QString ico = shareDir() + QStringLiteral("/bitmap/zelv2004.ico");
    QImageReader reader(ico);
    QList<int> widths;
    do {
        const QImage frame = reader.read();
        ASSERT_FALSE(frame.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(frame.width(), frame.height());
        EXPECT_TRUE(frame.hasAlphaChannel());
        widths << frame.width();
    } while (reader.jumpToNextImage());
    EXPECT_EQ(widths, AssetGenerator::defaultIconSizes());

    const QIcon icon(ico);
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(32, 32).isNull());

    const QImage twin(shareDir() + QStringLiteral("/bitmap/zelv2004.png"));
    ASSERT_FALSE(twin.isNull());
    EXPECT_EQ(twin.size(), QSize(256, 256));
    // The corners lie outside the rounded frame: see-through.
    EXPECT_EQ(qAlpha(twin.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(twin.pixel(128, 128)), 255);
}

TEST(ShippedAssets, LocatorFindsTheBuildTreeAssetsWhateverTheCase)
{
    const sora::AssetLocator locator({shareDir()});
    EXPECT_EQ(locator.find(QStringLiteral("BITMAP\\ZELV2004.ICO")), shareDir() + QStringLiteral("/bitmap/zelv2004.ico"));
    EXPECT_EQ(locator.image(QStringLiteral("bitmap/Zelv2004.png")).size(), QSize(256, 256));
    EXPECT_EQ(locator.soundPath(QStringLiteral("Open1.WAV")), shareDir() + QStringLiteral("/open1.wav"));
}

// The palette kinds in the assembled window: what the panel shows for each
// kind, the kind to return to, the walk palette, the kind tabs' sound and
// the refresh after a document change.

#include "start_fixture.h"

#include "assembled_window.h"
#include "library_files.h"

#include "core/lifecycle/main_timer.h"
#include "core/services/asset_locator.h"
#include "frame/layout/main_window_layout.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_scroll_bar.h"
#include "frame/panels/tab_strip.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_quit_hooks.h"
#include "frame/session/main_window_session.h"
#include "frame/session/palette_session.h"
#include "palette/palette_library_sources.h"
#include "utf8_text.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QTest>

#include <cmath>

namespace {

/// A colour of its own for each kind picture the test ships, so that the
/// picture on show tells which file it came from.
struct ShippedPicture {
    // Path below the share folder. SetUp joins it to share as it stands, so share must end in a
    // slash and the name must not start with one.
    const char *name;
    QSize size;
    QColor colour;
};
// A test recognises a picture by one pixel, so the colours must stay different from each other:
// two equal ones would let the wrong file pass. BMP stores them without loss, which is why the
// tests can compare for equality instead of allowing a tolerance.
const ShippedPicture kPictures[] = {
    {"bitmap/colsel.bmp", {63, 110}, QColor(200, 0, 0)},
    {"bitmap/txrsel.bmp", {63, 110}, QColor(0, 200, 0)},
    {"bitmap/partsel.bmp", {63, 110}, QColor(0, 0, 200)},
    {"bitmap/walksel.bmp", {63, 110}, QColor(200, 200, 0)},
    {"bitmap/palpackexmt.bmp", {126, 110}, QColor(0, 200, 200)},
    // bitmap/palpackinmt.bmp is left out: the interior style packs show the placeholder.
    {"bitmap/PalExmtExtr0.bmp", {180, 26}, QColor(100, 0, 0)},
    {"bitmap/PalExmtExtr1.bmp", {148, 26}, QColor(0, 100, 0)},
    {"bitmap/PalExmtIntr0.bmp", {180, 26}, QColor(0, 0, 100)},
    {"bitmap/PalExmtIntr1.bmp", {148, 26}, QColor(100, 100, 0)},
};

// Finds the fill colour by an exact match of the name. A name that is not in kPictures gives an
// invalid colour, the same as shownColour gives for a label without a picture, so the names used
// in the tests have to match the table letter for letter.
QColor colourOf(const char *picture)
{
    for (const ShippedPicture &p : kPictures)
        if (QLatin1String(p.name) == QLatin1String(picture))
            return p.colour;
    return {};
}

/// The colour in the middle of a label's picture; invalid without one.
QColor shownColour(const QLabel *label)
{
    const QPixmap pixmap = label->pixmap();
    if (pixmap.isNull())
        return {};
    // The fill is uniform, so one pixel stands for the whole picture. For a 63×110 picture the
    // integer halves give pixel (31, 55).
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Puts flat-coloured kind pictures, a sound file and a small library on disk, then assembles the
// window over them. A test starts on the parts palette, with the sound and auto-save hooks
// replaced by a list and a counter it can read.
class PaletteKindsSession : public StartTest {
protected:
    // The pictures, library folders and directory settings are written before the window is made
    // and Pal_LoadTabs fills the strips, so that the tabs made here show this library. A fatal
    // failure in here leaves SetUp at once; GoogleTest then skips the test body but still runs
    // TearDown.
    void SetUp() override
    {
        StartTest::SetUp();
        lib = folder() + S("/lib/");
        share = folder() + S("/share/");
        for (const ShippedPicture &p : kPictures) {
            QImage image(p.size, QImage::Format_RGB32);
            image.fill(p.colour);
            // QImage::save does not create folders, so the path is made first. mkpath also
            // succeeds when the folder exists, which it does from the second picture on.
            QDir().mkpath(QFileInfo(share + QLatin1String(p.name)).absolutePath());
            ASSERT_TRUE(image.save(share + QLatin1String(p.name), "BMP"));
        }
        // Four bytes are enough: the PlaySingle hook below records the path instead of playing it,
        // so the tests need the file to be there, not to be a real sound.
        writeFile(share + S("sound/se_pallet.wav"), "RIFF");
        // The variable belongs to the whole process, not to this fixture, so TearDown has to unset
        // it again or later tests would still be pointed at this folder.
        qputenv("SORABERUTA_SHARE_DIR", QFile::encodeName(share));

        // The text of tabname.txt becomes the caption of the folder's tab. The strip has fixed
        // tabs in front of the library's: 赤 from 01_red, for instance, is found at index 2 of the
        // colour strip.
        writeFile(lib + S("TEXTURE/01_wall/tabname.txt"), S("外壁材\n").toUtf8());
        writePicture(lib + S("TEXTURE/01_wall/brick.bmp"));
        writeFile(lib + S("COLOR/01_red/tabname.txt"), S("赤\n").toUtf8());
        writeFile(lib + S("COLOR/01_red/rose.qrc"), "colour");
        writeFile(lib + S("COLOR/02_blue/tabname.txt"), S("青\n").toUtf8());
        writeFile(lib + S("COLOR/02_blue/sky.qrc"), "colour");
        setUserString("Directories", "TextureLibDir0", lib + S("TEXTURE"));
        setUserString("Directories", "ColorLibDir0", lib + S("COLOR"));

        session = MakeAssembledWindow(*context, messages);
        // These are the slots of the five sub-tab strips: 0 colours, 1 textures, 2 parts, 3
        // exterior style packs and 4 interior style packs, as the strip column of kKindRows pairs
        // them.
        for (int slot = 0; slot <= 4; ++slot)
            palette().Pal_LoadTabs(slot);
        // The argument is the number of the kind tab, not the palette type: tab 1 gives type 3
        // (parts), tab 3 gives type 1 (colours), and the other tabs in kKindRows give their own
        // number. Tests that mix Pal_SelectKind with paletteType() depend on this difference.
        palette().Pal_SelectKind(1);
        // The hooks are set last, so the switch to the parts above leaves no trace and autoSaves
        // is still 0 when a test begins. Both lambdas write to members of the fixture.
        palette().kindHooks.PlaySingle = [this](const QString &path) { played << path; };
        palette().kindHooks.AutoSave = [this] { ++autoSaves; };
    }
    void TearDown() override
    {
        // The session goes first, while the list and counter its hooks write to still exist and
        // before the base fixture cleans up. After a failed SetUp the pointer may be empty, and
        // reset() is harmless then.
        session.reset();
        qunsetenv("SORABERUTA_SHARE_DIR");
        StartTest::TearDown();
    }

    static void writeFile(const QString &path, const QByteArray &bytes) { WriteLibraryFile(path, bytes); }
    static void writePicture(const QString &path) { WriteLibraryPicture(path); }

    sora::PaletteSession &palette() { return session->drawingArea().palette(); }
    sora::PalettePanel &panel() { return session->window().palettePanel(); }
    sora::MotionState &motion() { return session->drawingArea().mainTimer()->motion(); }
    // The walk tab answers only while this command is enabled, so a test that goes to the walk
    // palette calls this first. The result of find() is used unchecked, so the id must name a
    // registered command.
    void setWalkThroughMenuEnabled(bool enabled)
    {
        session->window().commands().find(QStringLiteral("WalkThroughMenu"))->setEnabled(enabled);
    }
    // isHidden() asks for the label's own flag, not for visibility on the screen, so the answer
    // holds without the window being shown. Labels left over from a longer list are hidden and
    // therefore skipped.
    QStringList shownNames()
    {
        QStringList names;
        for (int i = 0; i < panel().itemCount(); ++i)
            if (!panel().FName(i)->isHidden())
                names << panel().FName(i)->text();
        return names;
    }
    // Gives the index of the strip on show, -1 for none and 99 for more than one. With strips 1
    // and 3 on show the value goes from -1 to 1 and then to 99, where it stays; 99 matches no row
    // of kKindRows, so a second strip fails the test.
    int shownStrip()
    {
        int shown = -1;
        for (int i = 0; i <= 4; ++i)
            if (!panel().TabStrip2(i)->isHidden())
                shown = shown == -1 ? i : 99;
        return shown;
    }

    std::unique_ptr<sora::MainWindowSession> session;
    QString lib, share;
    QStringList played;
    int autoSaves = 0;
};

// ---- what the panel shows per kind

struct KindRow {
    // Used as the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char *name;
    int tab;             ///< Pal_SelectKind's argument
    int kind;            ///< PaletteType afterwards
    const char *picture; ///< expected in PalTabImage or ChangerPalImage; empty: none checked
    bool stylePack;      ///< the picture is ChangerPalImage's
    int strip;           ///< the one sub-tab strip on show; -1 none
    int selection;       ///< the one Pic_SEL on show; -1 none
    bool thumbnails;     ///< Picture1 and VScroll1 on show
    bool walk;           ///< WalkPalettePanel on show
};

// There are five strips but four selection pictures: both style pack kinds use Pic_SEL 3, while
// their strips are 3 and 4. The walk palette has neither a strip nor a selection picture, so its
// row has -1 in both columns.
const KindRow kKindRows[] = {
    {"Parts", 1, 3, "bitmap/partsel.bmp", false, 2, 2, true, false},
    {"Textures", 2, 2, "bitmap/txrsel.bmp", false, 1, 1, true, false},
    {"Colours", 3, 1, "bitmap/colsel.bmp", false, 0, 0, true, false},
    {"Walk", 4, 4, "bitmap/walksel.bmp", false, -1, -1, false, true},
    {"ExteriorStylePacks", 7, 7, "bitmap/palpackexmt.bmp", true, 3, 3, true, false},
    {"InteriorStylePacks", 8, 8, "", true, 4, 3, true, false},
};

class PaletteKindShown : public PaletteKindsSession, public testing::WithParamInterface<KindRow> {};

// Runs once for each row: switches to the kind, then compares the palette's own type, the layout's
// copy of it and the widgets on show with the row. The walk command is enabled for all rows
// because the walk row needs it.
TEST_P(PaletteKindShown, ShowsItsPictureStripAndArea)
{
    const KindRow &row = GetParam();
    setWalkThroughMenuEnabled(true);
    palette().Pal_SelectKind(2); // from another kind than any row's
    palette().Pal_SelectKind(row.tab);
    EXPECT_EQ(palette().paletteType(), row.kind);
    EXPECT_EQ(session->window().frameLayout().paletteType(), row.kind);
    // The interior style packs have an empty name, as no picture is shipped for them; the
    // placeholder they get is compared in a test of its own below.
    if (*row.picture) {
        const QLabel *label = row.stylePack ? panel().ChangerPalImage() : panel().PalTabImage();
        EXPECT_EQ(shownColour(label), colourOf(row.picture));
    }
    EXPECT_EQ(shownStrip(), row.strip);
    // With a selection of -1 the right side is false for each index, so the walk row demands that
    // all four pictures are hidden.
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(!panel().Pic_SEL(i)->isHidden(), i == row.selection) << i;
    EXPECT_EQ(!panel().Picture1()->isHidden(), row.thumbnails);
    EXPECT_EQ(!panel().VScroll1()->isHidden(), row.thumbnails);
    EXPECT_EQ(!panel().WalkPalettePanel()->isHidden(), row.walk);
    // The material header and its play panel belong to kinds 5 and 6, which are not in the table,
    // so they must be hidden in every row.
    EXPECT_TRUE(panel().ExterPalette()->isHidden());
    EXPECT_TRUE(panel().ExterCtrl()->isHidden());
    if (row.strip >= 0) {
        // The strip and the thumbnails start right of the kind's selection picture.
        const QWidget *selection = panel().Pic_SEL(row.selection);
        // The first pixel column right of the selection picture: one at x 0 that is 63 wide would
        // put the strip and the thumbnails at 63. The scroll bar follows where the thumbnails end.
        const int left = selection->x() + selection->width();
        EXPECT_EQ(panel().TabStrip2(row.strip)->x(), left);
        EXPECT_EQ(panel().Picture1()->x(), left);
        EXPECT_EQ(panel().VScroll1()->x(), left + panel().Picture1()->width());
    }
}

// The generator turns the row's name into the test's name, such as
// Kinds/PaletteKindShown.ShowsItsPictureStripAndArea/Walk, so a failure names the kind instead of
// a number.
INSTANTIATE_TEST_SUITE_P(Kinds, PaletteKindShown, testing::ValuesIn(kKindRows),
                         [](const testing::TestParamInfo<KindRow> &info) { return std::string(info.param.name); });

TEST_F(PaletteKindsSession, AMissingKindPictureGivesThePlaceholderAndTheSwitchCompletes)
{
    palette().Pal_SelectKind(8);
    EXPECT_EQ(palette().paletteType(), 8);
    const QPixmap shown = panel().ChangerPalImage()->pixmap();
    ASSERT_FALSE(shown.isNull());
    // QImage counts two images of different formats as unequal even when their pixels agree, so
    // the expected placeholder is converted to the format of the one on show.
    EXPECT_EQ(shown.toImage(), sora::AssetLocator::placeholderImage(QSize(126, 110)).convertToFormat(shown.toImage().format()));
    // The strip on show proves that the switch ran on to its end and did not stop at the picture
    // it could not load.
    EXPECT_EQ(shownStrip(), 4);
}

TEST_F(PaletteKindsSession, StylePacksAreShownInWideBoxesWithoutNames)
{
    // Slot 3 holds the exterior style packs. The local name hides the fixture's folder() for the
    // rest of this test, and the file names are appended to it directly, so the path has to end in
    // a separator.
    const QString folder = sora::UserPaletteFolder(3, sora::UserPaletteDataFolder());
    // The sizes make each picture hit a different side of the 109×70 box. 218×100 is limited by
    // the width and halves to 109×50; 100×140 is limited by the height and halves to 50×70.
    QImage wide(218, 100, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    QImage tall(100, 140, QImage::Format_RGB32);
    tall.fill(Qt::darkBlue);
    ASSERT_TRUE(wide.save(folder + S("wide.bmp"), "BMP"));
    ASSERT_TRUE(tall.save(folder + S("tall.bmp"), "BMP"));
    palette().Pal_SelectKind(7);
    // Tab 0 lists the user's own palette folder, where the two pictures were just saved.
    palette().Pal_ActivateTab(0);
    QList<QRect> shown;
    for (int i = 0; i < panel().itemCount(); ++i) {
        if (panel().Img(i)->isHidden())
            continue;
        EXPECT_TRUE(panel().FName(i)->isHidden()) << i;
        shown << panel().Img(i)->geometry();
    }
    ASSERT_EQ(shown.size(), 2);
    // Relatively tall: the box's height, centred across its 109 pixels.
    EXPECT_EQ(shown[0].size(), QSize(50, 70));
    // Relatively wide: the box's width, at its top.
    EXPECT_EQ(shown[1].size(), QSize(109, 50));
    // The same spacing sum as the panel's. For a width of 1000 there are 998 / 112 = 8 columns,
    // and (1000 - 872 - 2) / 9 gives a gap of 14.
    const int width = panel().Picture1()->width();
    const int columns = (width - 2) / (109 + 3);
    const int gap = int(std::nearbyint(double(width - columns * 109 - 2) / (columns + 1)));
    // The 50-pixel picture is centred in its 109-pixel box: (109 - 50) / 2 = 29.5, rounded to 30,
    // is added to the first gap. The second box starts after two gaps and one box width; with a
    // gap of 14 that is 137.
    EXPECT_EQ(shown[0].left(), gap + 30);
    EXPECT_EQ(shown[1].left(), 2 * gap + 109);
    EXPECT_EQ(shown[0].top(), shown[1].top());

    // The parts again: named 64-pixel cells.
    palette().Pal_SelectKind(2);
    EXPECT_FALSE(panel().FName(0)->isHidden());
}

TEST_F(PaletteKindsSession, MaterialPalettesShowTheirHeaderAndOnlyTheExteriorItsPlayPanel)
{
    palette().Pal_SelectKind(5);
    const int width = panel().width();
    EXPECT_EQ(palette().paletteType(), 5);
    EXPECT_FALSE(panel().ExterPalette()->isHidden());
    EXPECT_EQ(panel().ExterPalette()->geometry(), QRect(0, 0, width, panel().height()));
    EXPECT_FALSE(panel().ExterCtrl()->isHidden());
    // The right edge of a QRect is its last pixel column, x + width - 1, so a widget that ends
    // flush with the panel has its right edge at width - 1.
    EXPECT_EQ(panel().ExterCtrl()->geometry().topRight(), QPoint(width - 1, 0));
    EXPECT_EQ(shownColour(panel().ExterPaletteImage(0)), colourOf("bitmap/PalExmtExtr0.bmp"));
    EXPECT_EQ(shownColour(panel().ExterPaletteImage(1)), colourOf("bitmap/PalExmtExtr1.bmp"));
    EXPECT_EQ(panel().ExterPaletteImage(0)->pos(), QPoint(0, 0));
    EXPECT_EQ(panel().ExterPaletteImage(1)->geometry().right(), width - 1);

    palette().Pal_SelectKind(6);
    EXPECT_TRUE(panel().ExterCtrl()->isHidden());
    EXPECT_EQ(shownColour(panel().ExterPaletteImage(0)), colourOf("bitmap/PalExmtIntr0.bmp"));
    EXPECT_EQ(shownColour(panel().ExterPaletteImage(1)), colourOf("bitmap/PalExmtIntr1.bmp"));

    palette().Pal_SelectKind(3);
    EXPECT_TRUE(panel().ExterPalette()->isHidden());
    EXPECT_FALSE(panel().Picture1()->isHidden());
}

// ---- the kind to return to after a document change

TEST_F(PaletteKindsSession, BetweenMaterialPalettesTheKindBeforeThemIsWhatADocumentChangeReturnsTo)
{
    // Going from 2 to 5 remembers the textures, and going on from 5 to 6 must not replace them.
    // Otherwise the restore would land on the material palette 5 instead of an ordinary one.
    palette().Pal_SelectKind(2);
    palette().Pal_SelectKind(5);
    palette().Pal_SelectKind(6);
    EXPECT_EQ(palette().PrvPaletteType(), 2);
    // Set by hand, so that the check below can see the restore clear it.
    palette().NaviStepCode = S("EXMT_EXTR");
    palette().Pal_RestorePaletteType();
    EXPECT_EQ(palette().paletteType(), 2);
    EXPECT_TRUE(palette().NaviStepCode.isEmpty());
    EXPECT_TRUE(panel().ExterPalette()->isHidden());
    EXPECT_EQ(shownStrip(), 1);
    EXPECT_EQ(shownNames(), QStringList{S("brick")});
}

TEST_F(PaletteKindsSession, FromStylePackToStylePackTheStylePackIsRememberedAndADocumentChangeGivesTheParts)
{
    // Unlike the material palettes, a style pack is remembered when another one follows it: 3, 7,
    // 8 leaves 7. The restore still does not go back to it but gives type 3, the parts, although
    // the colours (type 1) were on show before.
    palette().Pal_SelectKind(3);
    palette().Pal_SelectKind(7);
    palette().Pal_SelectKind(8);
    EXPECT_EQ(palette().PrvPaletteType(), 7);
    palette().Pal_RestorePaletteType();
    EXPECT_EQ(palette().paletteType(), 3);
    EXPECT_EQ(shownStrip(), 2);
}

TEST_F(PaletteKindsSession, AnOrdinaryPaletteStaysOverADocumentChange)
{
    // Kind tab 3 is the colours, type 1. It is neither a material palette nor a style pack, so the
    // restore leaves it where it is.
    palette().Pal_SelectKind(3);
    palette().Pal_RestorePaletteType();
    EXPECT_EQ(palette().paletteType(), 1);
}

// ---- the walk palette

TEST_F(PaletteKindsSession, TheWalkTabEntersWalkModeWithAnEmptyPathListAndLeavingItEnablesTheFloorTabs)
{
    setWalkThroughMenuEnabled(true);
    // Playback is on and the display mode is not 0 beforehand, so the checks below can tell that
    // entering walk mode resets both.
    motion().g_WalkPlayback = true;
    context->environment.g_PartsDispMode = 2;
    palette().Pal_SelectKind(4);
    EXPECT_EQ(context->environment.g_PartsDispMode, 0) << "walk mode shows the hidden levels";
    EXPECT_EQ(palette().paletteType(), 4);
    EXPECT_EQ(palette().NaviStepCode, S("WALK_WALK"));
    EXPECT_FALSE(session->window().floorTab().isEnabled());
    EXPECT_FALSE(motion().g_WalkPlayback);
    EXPECT_EQ(palette().WalkMotionMarker, -1);
    const auto *paths = session->window().findChild<QComboBox *>(QStringLiteral("WalkNameCombo"));
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(paths->count(), 0);
    EXPECT_FALSE(paths->isEnabled()) << "no path to choose";
    const QRect walk = panel().WalkPalettePanel()->geometry();
    EXPECT_EQ(walk.left(), panel().TabStrip1(1)->width());
    EXPECT_EQ(walk.right(), panel().width() - 1);
    EXPECT_EQ(autoSaves, 0) << "the walk tab activates no tab";

    // Walk to exterior materials: the parts are the kind to return to.
    palette().Pal_SelectKind(5);
    // The walk palette itself is not remembered: leaving type 4 records 3, so a later document
    // change gives the parts and does not enter walk mode again.
    EXPECT_EQ(palette().PrvPaletteType(), 3);
    EXPECT_TRUE(panel().WalkPalettePanel()->isHidden());
    EXPECT_FALSE(session->window().floorTab().isEnabled()) << "the material palettes leave the floor tabs";
    palette().Pal_SelectKind(2);
    EXPECT_TRUE(session->window().floorTab().isEnabled());
}

TEST_F(PaletteKindsSession, TheWalkPaletteFollowsTheWindowsWidth)
{
    setWalkThroughMenuEnabled(true);
    palette().Pal_SelectKind(4);
    session->window().resize(1200, 700);
    // A layout applies a new size when its event is handled; activate() does it at once, so
    // Form_Resize works with the new width.
    session->window().layout()->activate();
    session->services().Form_Resize();
    EXPECT_EQ(panel().WalkPalettePanel()->geometry().right(), panel().width() - 1);
    EXPECT_FALSE(panel().WalkPalettePanel()->isHidden());
    // A resize places the panel's controls again, and on the walk palette that must not bring the
    // thumbnail area back.
    EXPECT_TRUE(panel().Picture1()->isHidden());
}

TEST_F(PaletteKindsSession, TheWalkTabWithWalkThroughDisabledDoesNothing)
{
    palette().Pal_SelectKind(2);
    setWalkThroughMenuEnabled(false);
    // The switch to the textures above may have counted, so the counter starts again before the
    // click under test.
    autoSaves = 0;
    QTest::mouseClick(panel().TabStrip1(4), Qt::LeftButton);
    EXPECT_EQ(palette().paletteType(), 2);
    EXPECT_TRUE(panel().WalkPalettePanel()->isHidden());
    EXPECT_TRUE(palette().NaviStepCode.isEmpty());
    EXPECT_EQ(autoSaves, 0);
}

TEST_F(PaletteKindsSession, ANavigationStepSetsTheDisplayModeOfHiddenLevels)
{
    // The mode starts at a value other than the one asked for, and the second call repeats the
    // same value: the step sets the mode and does not toggle it.
    context->environment.g_PartsDispMode = 2;
    palette().Navi_SetPartsDispMode(1);
    EXPECT_EQ(context->environment.g_PartsDispMode, 1);
    palette().Navi_SetPartsDispMode(1);
    EXPECT_EQ(context->environment.g_PartsDispMode, 1);
}

// ---- the kind tabs

TEST_F(PaletteKindsSession, TheTextureTabAgainListsTheTabsFolderAgain)
{
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    EXPECT_EQ(shownNames(), QStringList{S("brick")});
    // Written after the folder was listed, so the new name can appear only if the second click
    // reads the folder again, although the kind does not change.
    writePicture(lib + S("TEXTURE/01_wall/stone.bmp"));
    autoSaves = 0;
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    EXPECT_EQ(palette().paletteType(), 2);
    EXPECT_EQ(shownNames(), (QStringList{S("brick"), S("stone")}));
    EXPECT_EQ(autoSaves, 1);
}

TEST_F(PaletteKindsSession, AKindTabPlaysItsSoundOnlyWithSoundOn)
{
    context->start.g_SoundEnabled = true;
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    ASSERT_EQ(played.size(), 1);
    // canonicalFilePath() resolves links and relative parts, so two spellings of the same file
    // compare equal. It is empty for a file that does not exist; here SetUp has written it.
    EXPECT_EQ(QFileInfo(played[0]).canonicalFilePath(), QFileInfo(share + S("sound/se_pallet.wav")).canonicalFilePath());

    context->start.g_SoundEnabled = false;
    QTest::mouseClick(panel().TabStrip1(3), Qt::LeftButton);
    EXPECT_EQ(played.size(), 1);
    EXPECT_EQ(palette().paletteType(), 1);
}

TEST_F(PaletteKindsSession, AKindTabWithoutItsSoundFileSwitchesSilently)
{
    context->start.g_SoundEnabled = true;
    // Removed after the window was made: the presence of the file counts at the click, and a
    // missing sound must not hold up the switch.
    QFile::remove(share + S("sound/se_pallet.wav"));
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    EXPECT_TRUE(played.isEmpty());
    EXPECT_EQ(palette().paletteType(), 2);
}

TEST_F(PaletteKindsSession, KindTabsAreIgnoredWhileAWalkPathIsRecorded)
{
    context->start.g_SoundEnabled = true;
    // A value other than 0 means that a path is being recorded. Both ways to a kind are tried, the
    // click and the direct call; the type stays 3, the parts of SetUp, and with sound on nothing
    // is played.
    motion().g_WalkRecording = -1;
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    palette().Pal_SelectKind(3);
    EXPECT_EQ(palette().paletteType(), 3);
    EXPECT_TRUE(played.isEmpty());
    motion().g_WalkRecording = 0;
}

// ---- refresh after a document change, tab position, run-time controls

TEST_F(PaletteKindsSession, UpdatePaletteShowsTheColoursAgainOnlyOnTheirInUseTab)
{
    palette().Pal_SelectKind(3);
    ASSERT_EQ(panel().TabStrip2(0)->tabText(2), S("赤"));
    palette().Pal_ActivateTab(2);
    // Adds a second colour to the folder on show. That shownNames() still gives rose alone proves
    // the library tab was not listed again.
    writeFile(lib + S("COLOR/01_red/wine.qrc"), "colour");
    autoSaves = 0;
    palette().Mai_UpdatePalette();
    EXPECT_EQ(autoSaves, 0) << "a library tab: nothing";
    EXPECT_EQ(shownNames(), QStringList{S("rose")});

    palette().Pal_ActivateTab(1); // the colours in use
    EXPECT_EQ(palette().GetPalInfoTabpos(), 1);
    autoSaves = 0;
    palette().Mai_UpdatePalette();
    EXPECT_EQ(autoSaves, 1);
    EXPECT_EQ(palette().GetPalInfoTabpos(), 1);

    // For the parts, tab 1 is the first library tab, so the same index must not be enough to start
    // a refresh; the kind counts too.
    palette().Pal_SelectKind(1);
    palette().Pal_ActivateTab(1);
    autoSaves = 0;
    palette().Mai_UpdatePalette();
    EXPECT_EQ(autoSaves, 0) << "another kind: nothing";
}

TEST_F(PaletteKindsSession, TheQuitTakesAwayTheThumbnailControlsAddedAtRunTime)
{
    palette().Pal_SelectKind(3);
    palette().Pal_ActivateTab(1);
    // Makes thumbnail controls beyond the first, so there is something for the quit to take away.
    // Control 0 has to survive the removal, which the count of 1 and the pointer check confirm.
    panel().growItemControls(5);
    sora::MainWindowQuitHooks(session->window()).Mai_RemoveRuntimeControls();
    EXPECT_EQ(panel().itemCount(), 1);
    EXPECT_NE(panel().Img(0), nullptr);
}

} // namespace

// The palette panel in the assembled window over a library made by the test:
// the tabs and thumbnails of a kind, the kind buttons and sub-tabs, a click
// that selects with its status text, and a drag's payload.

#include "start_fixture.h"

#include "assembled_window.h"

#include "modal_dialog_answer.h"

#include "core/documents/scene_facts.h"
#include "frame/layout/main_window_layout.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_scroll_bar.h"
#include "frame/panels/tab_strip.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_palette_requests.h"
#include "frame/session/main_window_services.h"
#include "frame/session/main_window_session.h"
#include "frame/session/palette_item_commands.h"
#include "library/parts_move_dialog.h"
#include "library/parts_rename_form.h"
#include "library/pro_parts_dialog.h"
#include "frame/session/palette_session.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/status/status_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "palette/palette_view.h"
#include "panes/drop_payload.h"
#include "panes/drops.h"

#include "engine.h"
#include "io/scene_file.h"
#include "platform/texture_bank.h"
#include "utf8_text.h"

#include <QDir>
#include <QDrag>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

// Writes a library of two texture tabs and one parts tab, assembles the window over it and catches
// drags, so the tests can press real thumbnails and tabs and read back names, messages and
// payloads.
class PalettePanelSession : public StartTest {
protected:
    // The library and its directory settings come before the window, and the tabs are loaded
    // before a kind is chosen, since choosing one shows a tab of its strip. Part files are written
    // through the engine's open scene, which writePartFile leaves as it found it.
    void SetUp() override
    {
        StartTest::SetUp();
        lib = folder() + S("/lib/");
        writeFile(S("TEXTURE/01_wall/tabname.txt"), S("外壁材\n").toUtf8());
        writePicture(S("TEXTURE/01_wall/brick.bmp"), 64, 64);
        // 48 is not a power of two, so this picture is listed like the others but refused as a
        // texture; the drag test depends on that.
        writePicture(S("TEXTURE/01_wall/odd.bmp"), 48, 64);
        writeFile(S("TEXTURE/02_floor/tabname.txt"), S("床材\n").toUtf8());
        writePicture(S("TEXTURE/02_floor/oak.bmp"), 32, 32);
        writeFile(S("PARTS/01_living/tabname.txt"), S("リビング\n").toUtf8());
        // The name is longer than a cell is wide, which the first test needs to see the caption
        // cut.
        writePartFile(S("PARTS/01_living/box_with_a_long_name.qrm"));
        writePartFile(S("PARTS/01_living/chair.qrm"));
        setUserString("Directories", "PartsLibDir0", lib + S("PARTS"));
        setUserString("Directories", "TextureLibDir0", lib + S("TEXTURE"));

        session = MakeAssembledWindow(*context, messages);
        // Stands in for running the drag, which would wait in its own event loop for a real drop.
        // The payload is copied here because the QDrag owns its mime data and both are gone
        // afterwards.
        palette().runThumbnailDrag = [this](QDrag &drag) {
            dragged = drag.mimeData()->data(QString::fromLatin1(sora::kPaletteItemMimeType));
            return Qt::CopyAction;
        };
        // As the start-up does: every slot's tabs, then the parts.
        for (int slot = 0; slot <= 4; ++slot)
            palette().Pal_LoadTabs(slot);
        palette().Pal_SelectKind(1);
    }

    // Takes a path below the library folder. The file is closed, and its bytes flushed, when the
    // QFile goes out of scope, so it is complete when the caller goes on.
    void writeFile(const QString &relative, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(lib + relative).absolutePath());
        QFile file(lib + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void writePicture(const QString &relative, int width, int height)
    {
        QDir().mkpath(QFileInfo(lib + relative).absolutePath());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        ASSERT_TRUE(image.save(lib + relative, "BMP"));
    }
    /// A part file of one cuboid with its preview and the comment "箱".
    void writePartFile(const QString &relative)
    {
        QDir().mkpath(QFileInfo(lib + relative).absolutePath());
        // The part is built as a child of the root of the open scene, saved from there and deleted
        // again. Without the deletion each file written would leave a cuboid in the document, and
        // the tests that count the root's children would start from a wrong number.
        const int part = Qvi_CreateChildParts(0);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        Vector3 centre{}, turned{}, size{1000, 1000, 1000};
        Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), centre, turned, size);
        QImage preview(64, 48, QImage::Format_RGB32);
        preview.fill(QColor(160, 120, 80));
        QString error;
        EXPECT_TRUE(qv::saveSceneFile(lib + relative, preview, qv::engine().scene(), 0, S("箱"), 0, &error));
        Qvi_DeleteParts(part);
    }

    sora::PaletteSession &palette() { return session->drawingArea().palette(); }
    sora::PalettePanel &panel() { return session->window().palettePanel(); }
    QString message() { return session->window().statusPanels().panelText(QStringLiteral("Message")); }
    // Reads the strip's captions from left to right, the fixed tabs included.
    QStringList captions(int slot)
    {
        QStringList list;
        for (int t = 0; t < panel().TabStrip2(slot)->count(); ++t)
            list << panel().TabStrip2(slot)->tabText(t);
        return list;
    }
    /// The names under the thumbnails on show.
    QStringList shownNames()
    {
        QStringList names;
        for (int i = 0; i < panel().itemCount(); ++i)
            if (!panel().FName(i)->isHidden())
                names << panel().FName(i)->text();
        return names;
    }
    // A cell is not a file index: a scrolled list puts another file in cell 0. The cell's
    // paletteFile property holds the index, which the view turns into a name. Gives -1 when the
    // file is not on show, so callers check before they use it.
    int cellOf(const QString &fileName)
    {
        const sora::PaletteView &view = *palette().view();
        for (int i = 0; i < panel().itemCount(); ++i)
            if (!panel().Img(i)->isHidden() && view.fileName(panel().Img(i)->property("paletteFile").toInt()) == fileName)
                return i;
        return -1;
    }

    std::unique_ptr<sora::MainWindowSession> session;
    QString lib;
    QByteArray dragged;
};

TEST_F(PalettePanelSession, StartsOnThePartsWithTheirTabsAndOneRowOfNamedThumbnails)
{
    EXPECT_FALSE(panel().TabStrip2(2)->isHidden());
    EXPECT_TRUE(panel().TabStrip2(0)->isHidden());
    EXPECT_EQ(captions(2), (QStringList{S("お気に入り"), S("リビング")}));
    EXPECT_EQ(panel().TabStrip2(2)->currentIndex(), 1);
    const QStringList names = shownNames();
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names.contains(S("chair")));
    // A name wider than its cell is cut to the cell.
    const QLabel *longName = panel().FName(cellOf(S("box_with_a_long_name.qrm")));
    // The caption must be a prefix of the full name, so cutting it may drop letters at the end but
    // not change any. The width is measured with the label's own font, as that decides what fits.
    EXPECT_TRUE(S("box_with_a_long_name").startsWith(longName->text()));
    EXPECT_LE(longName->fontMetrics().horizontalAdvance(longName->text()), sora::PaletteView::kCellSize);
    EXPECT_FALSE(panel().Img(0)->pixmap().isNull());
}

TEST_F(PalettePanelSession, ADrawingShowsTheDrawingIconInItsBox)
{
    writeFile(S("PARTS/01_living/plan.dxf"), QByteArray("0\nEOF\n"));
    // The drawing was written after the folder was listed, so the folder has to be shown again
    // before its cell exists.
    palette().Pal_ShowFolder();
    const int cell = cellOf(S("plan.dxf"));
    ASSERT_GE(cell, 0);
    const QLabel *icon = panel().Img(cell);
    ASSERT_FALSE(icon->pixmap().isNull());
    EXPECT_EQ(icon->size(), QSize(sora::PaletteView::kCellSize, sora::PaletteView::kCellSize));
    // Both pictures are converted to one format first, because QImage treats different formats as
    // unequal.
    EXPECT_EQ(icon->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              session->drawingArea().assets().image(S("bitmap/status/DXF256.png")).convertToFormat(QImage::Format_RGB32));
}

TEST_F(PalettePanelSession, KindButtonsAndTabClicksShowTheOtherSlotsAndFiles)
{
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    EXPECT_FALSE(panel().TabStrip2(1)->isHidden());
    EXPECT_TRUE(panel().TabStrip2(2)->isHidden());
    EXPECT_EQ(captions(1), (QStringList{S("お気に入り"), S("外壁材"), S("床材")}));
    QStringList names = shownNames();
    // Sorted, so that the check does not depend on the order in which the panel lists the files.
    names.sort();
    EXPECT_EQ(names, (QStringList{S("brick"), S("odd")}));

    sora::TabStrip *strip = panel().TabStrip2(1);
    // Index 2 is the second library folder: 0 is the favourites and 1 the first folder. The click
    // goes to the middle of the tab, through the same path as the user's.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(2).center());
    EXPECT_EQ(shownNames(), QStringList{S("oak")});

    QTest::mouseClick(panel().TabStrip1(3), Qt::LeftButton);
    EXPECT_FALSE(panel().TabStrip2(0)->isHidden());
    EXPECT_EQ(captions(0), (QStringList{S("お気に入り"), S("使用中")}));
}

TEST_F(PalettePanelSession, AClickSelectsAndShowsTheCommentInTheStatusBar)
{
    const int cell = cellOf(S("chair.qrm"));
    ASSERT_GE(cell, 0);
    QTest::mousePress(panel().Img(cell), Qt::LeftButton);
    QTest::mouseRelease(panel().Img(cell), Qt::LeftButton);
    // The status text is the comment, a blank and the file name in brackets; 箱 is the comment
    // writePartFile saved in the part.
    EXPECT_EQ(message(), S("箱 [chair.qrm]"));
    // A red frame one pixel outside the selected picture, painted on the area.
    const QRect chair = panel().Img(cellOf(S("chair.qrm")))->geometry();
    // The frame rectangle is the picture's grown by one pixel on each side. The pixel left of the
    // picture, at half its height, therefore lies on the frame's left line.
    EXPECT_EQ(palette().selectionFrame(), chair.adjusted(-1, -1, 1, 1));
    const QImage area = panel().Picture1()->grab().toImage();
    EXPECT_EQ(area.pixelColor(chair.left() - 1, chair.center().y()), QColor(255, 0, 0));
    // The same column beside the other picture must not be red, so the frame surrounds the
    // selected thumbnail and not each one.
    EXPECT_NE(area.pixelColor(panel().Img(cellOf(S("box_with_a_long_name.qrm")))->geometry().left() - 1,
                              chair.center().y()),
              QColor(255, 0, 0));
}

TEST_F(PalettePanelSession, AClickOnATextureBankShowsItsCommentAndItsSize)
{
    qv::TextureBank bank;
    bank.picture = QImage(32, 32, QImage::Format_RGB32);
    bank.picture.fill(Qt::white);
    bank.attributes[S("コメント")] = S("白い壁");
    bank.info.sizeMode = 1;
    bank.info.width = 300;
    bank.info.height = 1.5;
    // Written before the textures are chosen, so the first listing of the tab already contains the
    // bank.
    ASSERT_TRUE(qv::writeTextureBank(lib + S("TEXTURE/02_floor/wall.mtb"), bank));
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    sora::TabStrip *strip = panel().TabStrip2(1);
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(2).center());
    const int cell = cellOf(S("wall.mtb"));
    ASSERT_GE(cell, 0);
    QTest::mousePress(panel().Img(cell), Qt::LeftButton);
    QTest::mouseRelease(panel().Img(cell), Qt::LeftButton);
    // Numbers appear without needless decimals: 300 stays 300, while 1.5 keeps its fraction.
    EXPECT_EQ(message(), S("白い壁 (サイズ：300×1.5mm)  [wall.mtb]"));
}

TEST_F(PalettePanelSession, ADragCarriesTheItemAndCtrlTheSelectionTarget)
{
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    QLabel *brick = panel().Img(cellOf(S("brick.bmp")));
    // The way from (5, 5) to (40, 40) is well beyond the distance at which a press becomes a drag.
    // Ctrl is held at the press, and the payload gains its target=selection line from it.
    QTest::mousePress(brick, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    QTest::mouseMove(brick, QPoint(40, 40));
    EXPECT_EQ(dragged.toStdString(),
              (S("source=palette\nkind=texture\npath=") + lib + S("TEXTURE/01_wall/brick.bmp\ntarget=selection\n"))
                  .toStdString());

    // A texture whose sides are not powers of two is selected, refused at
    // the press, and not dragged.
    dragged.clear();
    QLabel *odd = panel().Img(cellOf(S("odd.bmp")));
    QTest::mousePress(odd, Qt::LeftButton, {}, QPoint(5, 5));
    // A plain picture has no comment, so the text begins with the blank that would separate one
    // from the name.
    EXPECT_EQ(message(), S(" [odd.bmp]"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown.back().text.startsWith(S("このイメージのサイズは、48×64です。")));
    // The move is as long as the one that dragged the brick, so the empty payload comes from the
    // refusal and not from a movement that was too short.
    QTest::mouseMove(odd, QPoint(40, 40));
    EXPECT_TRUE(dragged.isEmpty());
    EXPECT_EQ(messages.shown.size(), 1u) << "said once, at the press";
}

TEST_F(PalettePanelSession, TheScrollBarStepsOneRowOfCells)
{
    // The numbers are padded to two digits, t00 to t39. With oak.bmp the folder holds 41 pictures,
    // the number the row sums below use.
    for (int i = 0; i < 40; ++i)
        writePicture(QStringLiteral("TEXTURE/02_floor/t%1.bmp").arg(i, 2, 10, QLatin1Char('0')), 32, 32);
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    sora::TabStrip *strip = panel().TabStrip2(1);
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(2).center());
    const sora::ThumbnailRowSpan row = palette().view()->row(panel().Picture1()->width());
    ASSERT_GT(row.columns, 0);
    // Fewer columns than files, so that there is a second row to scroll to.
    ASSERT_LT(row.columns, 41);
    sora::PictureScrollBar *bar = panel().VScroll1();
    // The rows are rounded up and the last one is the highest position. With 10 columns, (41 + 9)
    // / 10 gives 5 rows and a maximum of 4.
    EXPECT_EQ(bar->maximum(), (41 + row.columns - 1) / row.columns - 1);
    EXPECT_EQ(bar->singleStep(), 1);
    bar->setValue(1);
    EXPECT_EQ(palette().view()->firstShown(), row.columns);
    // Scrolling does not move the labels; they are filled anew. After one step, cell 0 holds the
    // first file of the second row, whose index equals the number of columns.
    EXPECT_EQ(panel().Img(0)->property("paletteFile").toInt(), row.columns);
    EXPECT_EQ(panel().FName(0)->text(), palette().view()->displayName(row.columns));
}

TEST_F(PalettePanelSession, ATextureFileDroppedOnAPaneShowsTheTexturePalette)
{
    QMimeData data;
    // A plain file address, as a file manager gives, without the palette's own mime type. The
    // panel starts on the parts, so type 2 afterwards can come only from the drop.
    data.setUrls({QUrl::fromLocalFile(lib + S("TEXTURE/01_wall/brick.bmp"))});
    session->drawingArea().drops().drop(2, QPointF(10, 10), data);
    EXPECT_EQ(palette().paletteType(), 2);
    EXPECT_EQ(session->window().frameLayout().paletteType(), 2);
    EXPECT_FALSE(panel().TabStrip2(1)->isHidden());
    EXPECT_TRUE(panel().TabStrip2(2)->isHidden());
}

// A tab's item menu lists its sub-folders after "すべて"; choosing one shows
// that folder with the item checked, and the tab comes back on it later.
TEST_F(PalettePanelSession, ATabsItemMenuShowsASubFolderAndTheTabKeepsIt)
{
    writeFile(S("TEXTURE/01_wall/brick/tabname.txt"), S("煉瓦\n").toUtf8());
    writePicture(S("TEXTURE/01_wall/brick/red.bmp"), 32, 32);
    // The sub-folder was made after SetUp loaded the tabs, so the strips are rebuilt for the tab
    // to have it in its item menu.
    palette().Mai_UpdateTab();
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    sora::TabStrip *strip = panel().TabStrip2(1);
    ASSERT_EQ(strip->currentIndex(), 1);
    // The first colour is that of the current tab, the second that of the others; the check after
    // the switch below finds tab 1 in the second colour.
    EXPECT_EQ(strip->tabBackground(1), QColor(242, 207, 159));
    EXPECT_EQ(strip->tabBackground(2), QColor(224, 185, 119));
    QStringList names = shownNames();
    names.sort();
    // With すべて chosen the tab lists the sub-folder's files together with its own, so red stands
    // beside brick and odd.
    EXPECT_EQ(names, (QStringList{S("brick"), S("odd"), S("red")}));

    // A click on the item mark opens the menu, whereas a click elsewhere on the tab chooses it.
    // The menu stays open after the click, which lets the test read and trigger its entries.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->itemMarkRect(1).center());
    QMenu *menu = strip->openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), S("すべて"));
    EXPECT_EQ(menu->actions().at(1)->text(), S("煉瓦"));
    // The item marks come from the share folder's check pictures.
    EXPECT_FALSE(strip->checkPicture(1).isNull());
    EXPECT_FALSE(strip->checkPicture(2).isNull());
    menu->actions().at(1)->trigger();
    menu->close();
    EXPECT_EQ(shownNames(), QStringList{S("red")});
    // The captions above the grid name the tab and the item on show.
    auto *top = panel().findChild<QLineEdit *>(QStringLiteral("TexTopText"));
    auto *sub = panel().findChild<QLineEdit *>(QStringLiteral("TexSubText"));
    ASSERT_TRUE(top && sub);
    EXPECT_EQ(top->text(), S("外壁材"));
    EXPECT_EQ(sub->text(), S("煉瓦"));
    // Items are counted as in the menu: 0 is すべて and 1 the first sub-folder. The mark has to move,
    // not to be added to.
    EXPECT_TRUE(strip->itemMarked(1, 1));
    EXPECT_FALSE(strip->itemMarked(1, 0));

    // A point near the tab's left corner, away from the item mark, so the click changes the tab
    // and opens no menu.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(2).topLeft() + QPoint(4, 8));
    EXPECT_EQ(shownNames(), QStringList{S("oak")});
    EXPECT_EQ(strip->tabBackground(1), QColor(224, 185, 119));
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).topLeft() + QPoint(4, 8));
    EXPECT_EQ(shownNames(), QStringList{S("red")});
    EXPECT_TRUE(strip->itemMarked(1, 1));
}

// A change of library folders rebuilds every strip: each palette stands on
// its first library tab again, and the kind on show stays and is listed anew.
TEST_F(PalettePanelSession, RebuildingTheTabsKeepsTheKindAndShowsItsFirstLibraryTab)
{
    sora::TabStrip *strip = panel().TabStrip2(2);
    // Goes to the empty favourites first, so the return to index 1 after the rebuild is a real
    // change and not the state it started in.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).topLeft() + QPoint(4, 8));
    ASSERT_EQ(strip->currentIndex(), 0);
    EXPECT_TRUE(shownNames().isEmpty());
    writeFile(S("PARTS/02_kitchen/tabname.txt"), S("キッチン\n").toUtf8());
    // Added to the folder of the first library tab. Three names afterwards prove that the tab was
    // read again and not just selected.
    writePartFile(S("PARTS/01_living/desk.qrm"));
    palette().Mai_UpdateTab();
    EXPECT_EQ(palette().paletteType(), 3);
    EXPECT_FALSE(panel().TabStrip2(2)->isHidden());
    EXPECT_EQ(captions(2), (QStringList{S("お気に入り"), S("リビング"), S("キッチン")}));
    EXPECT_EQ(strip->currentIndex(), 1);
    EXPECT_EQ(shownNames().size(), 3);
    EXPECT_TRUE(shownNames().contains(S("desk")));
}

// During the navigation step that places floors, the parts tab the user
// clicks is remembered in place of the step's own.
TEST_F(PalettePanelSession, AClickedPartsTabIsRememberedDuringTheFloorStep)
{
    writeFile(S("PARTS/02_kitchen/tabname.txt"), S("キッチン\n").toUtf8());
    palette().Mai_UpdateTab();
    sora::TabStrip *strip = panel().TabStrip2(2);
    palette().NaviStepCode = S("PRTS_FLOR");
    // The caption already holds a value, as a click replaces a remembered caption but does not
    // begin one: the end of this test shows an empty caption staying empty.
    palette().NaviFloorTabCaption = S("リビング");
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(2).topLeft() + QPoint(4, 8));
    EXPECT_EQ(palette().NaviFloorTabCaption, S("キッチン"));

    // Under another step code the same kind of click leaves the caption alone.
    palette().NaviStepCode = S("PRTS_WALL");
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).topLeft() + QPoint(4, 8));
    EXPECT_EQ(palette().NaviFloorTabCaption, S("キッチン"));
    // A tab chosen by program is no click of the user's.
    palette().NaviStepCode = S("PRTS_FLOR");
    palette().NaviFloorTabCaption = S("リビング");
    palette().Pal_ActivateTab(2);
    EXPECT_EQ(strip->currentIndex(), 2);
    EXPECT_EQ(palette().NaviFloorTabCaption, S("リビング"));
    palette().NaviFloorTabCaption.clear();
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).topLeft() + QPoint(4, 8));
    EXPECT_TRUE(palette().NaviFloorTabCaption.isEmpty());
}

// What the other subsystems ask of the palette reaches the panel of the
// drawing area through the program's requests.
TEST_F(PalettePanelSession, TheProgramsPaletteRequestsReachThePanel)
{
    // The same object other subsystems are given. The test changes the palette through it and
    // reads it back from both sides, so the two must share one state.
    sora::PaletteRequests &requests = session->drawingArea().requests().palette();
    requests.Pal_SelectKind(2);
    EXPECT_EQ(palette().paletteType(), 2);
    EXPECT_EQ(requests.paletteType(), 2);
    palette().NaviStepCode = S("PRTS_FLOR");
    EXPECT_EQ(requests.navigationStep(), S("PRTS_FLOR"));

    // The tile slider takes input only while a palette texture is current.
    requests.SetTileSliderEnabled(true);
    // No thumbnail has been pressed yet, so the request to enable is turned down. The same call
    // succeeds after the brick is selected.
    EXPECT_FALSE(palette().tileSlider().IsTileSliderEnabled());
    QLabel *brick = panel().Img(cellOf(S("brick.bmp")));
    QTest::mousePress(brick, Qt::LeftButton);
    QTest::mouseRelease(brick, Qt::LeftButton);
    requests.SetTileSliderEnabled(true);
    EXPECT_TRUE(palette().tileSlider().IsTileSliderEnabled());
    requests.SetTileSliderEnabled(false);
    EXPECT_FALSE(palette().tileSlider().IsTileSliderEnabled());
}

// Before the drawing area is made and once it is gone, a palette request
// changes nothing and answers as for an empty palette.
TEST_F(PalettePanelSession, WithoutADrawingAreaThePaletteRequestsDoNothing)
{
    // Sets up a state that differs from an empty palette: textures on show, a selected brick, the
    // slider enabled and a step code. A request that reached this panel by mistake would then be
    // noticed.
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    QLabel *brick = panel().Img(cellOf(S("brick.bmp")));
    QTest::mousePress(brick, Qt::LeftButton);
    QTest::mouseRelease(brick, Qt::LeftButton);
    palette().tileSlider().SetTileSliderEnabled(true);
    ASSERT_TRUE(palette().tileSlider().IsTileSliderEnabled());
    palette().NaviStepCode = S("PRTS_FLOR");

    // Made from the same context and services, but not handed a drawing area. It answers with type
    // 0 and an empty step although the real palette has type 2 and PRTS_FLOR.
    sora::MainWindowPaletteRequests detached(*context, session->services());
    EXPECT_EQ(detached.paletteType(), 0);
    EXPECT_TRUE(detached.navigationStep().isEmpty());
    EXPECT_FALSE(detached.navigationPanelShown());
    detached.Pal_SelectKind(1);
    detached.SetTileSliderEnabled(false);
    // The requests without an answer are checked by coming back at all and by the palette's type
    // and slider being unchanged below.
    detached.Col_FillColorList();
    detached.ShowNavigatorGroups();
    detached.Mai_SetTextureComboStatus();
    detached.Mai_SetTextureComboStatusForDroppedFile(lib + S("TEXTURE/02_floor/oak.bmp"));
    detached.Mai_UpdateTexComboList();
    detached.FindMaterialDropTarget(3, 10, 10, false);
    detached.RemovePrimitiveTextureFromParts(0);
    detached.RemovePrimitiveTexture(0, 0);
    EXPECT_EQ(palette().paletteType(), 2);
    EXPECT_TRUE(palette().tileSlider().IsTileSliderEnabled());
}

TEST_F(PalettePanelSession, AFileSelectedByNameIsFramedWithItsRowOnShow)
{
    for (int i = 0; i < 40; ++i)
        writePicture(QStringLiteral("TEXTURE/02_floor/t%1.bmp").arg(i, 2, 10, QLatin1Char('0')), 32, 32);
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    // Gives the index of the tab it changed to: 2, after the favourites and 外壁材. Asked again it
    // gives -1, because the tab is already current.
    EXPECT_EQ(palette().Pal_SelectTabFromCaption(S("床材")), 2);
    EXPECT_EQ(panel().TabStrip2(1)->currentIndex(), 2);
    EXPECT_EQ(palette().Pal_SelectTabFromCaption(S("床材")), -1);

    // The folder in this path does not exist. The file is looked up by its name alone in the tab
    // on show, so t35.bmp is found all the same.
    palette().Mai_SelectPaletteFromFileName(lib + S("somewhere/t35.bmp"));
    const sora::PaletteView &view = *palette().view();
    ASSERT_EQ(view.fileName(view.selectedFile()), S("t35.bmp"));
    const int columns = view.row(panel().Picture1()->width()).columns;
    ASSERT_GT(columns, 0);
    ASSERT_GT(view.selectedFile() / columns, 0) << "the test needs the file beyond the first row";
    // The bar counts rows, so the index divided by the columns is the row: with 10 columns, file
    // 36 is in row 3. The division drops the remainder on purpose.
    EXPECT_EQ(panel().VScroll1()->value(), view.selectedFile() / columns);
    const int cell = cellOf(S("t35.bmp"));
    ASSERT_GE(cell, 0);
    EXPECT_EQ(palette().selectionFrame(), panel().Img(cell)->geometry().adjusted(-1, -1, 1, 1));

    // The texture settings take the file found as the one they saw last.
    EXPECT_EQ(palette().LastTextureSelection, view.selectedFile());
    // Scrolling the row away drops the selection and its frame.
    panel().VScroll1()->setValue(0);
    // The selected row is no longer on show, so both the selection and the frame go; keeping the
    // frame would mark a cell that now holds another file.
    EXPECT_EQ(view.selectedFile(), -1);
    EXPECT_TRUE(palette().selectionFrame().isNull());
}

/// The item menu of the parts palette, shown by a right press on a thumbnail.
class PaletteItemMenu : public PalettePanelSession {
protected:
    void SetUp() override
    {
        PalettePanelSession::SetUp();
        items().runMenu = [this](QMenu &menu, QPoint) -> QAction * {
            shownMenu.clear();
            for (QAction *action : menu.actions())
                shownMenu << (action->isSeparator() ? S("-")
                                                    : action->text() + (action->isEnabled() ? S("") : S(" (off)")));
            // An entry is matched by the number in its data, not by its text. It is returned even
            // when disabled, so a test picks its number with that in mind.
            for (QAction *action : menu.actions())
                if (!action->isSeparator() && action->data().toInt() == chosenEntry)
                    return action;
            return nullptr;
        };
    }
    sora::PaletteItemCommands &items() { return session->drawingArea().itemCommands(); }
    // The press selects the thumbnail and runs the menu before it returns, so the effects of the
    // chosen entry are already there on the next line of a test.
    void rightPress(const QString &fileName)
    {
        const int cell = cellOf(fileName);
        ASSERT_GE(cell, 0) << fileName.toStdString();
        QTest::mousePress(panel().Img(cell), Qt::RightButton);
    }
    QString chair() const { return lib + S("PARTS/01_living/chair.qrm"); }

    QStringList shownMenu;
    // Numbers count the menu's places with the separator included: 0 move, 2 rename, 3 properties,
    // 5 delete. The -1 matches no entry and stands for a menu closed without a choice.
    int chosenEntry = -1;
};

TEST_F(PaletteItemMenu, ARightPressShowsTheEntriesAndAReadOnlyFileOffersOnlyCopyAndProperties)
{
    rightPress(S("chair.qrm"));
    EXPECT_EQ(shownMenu, (QStringList{S("他の分類へ移動(&M)..."), S("他の分類へコピー(&C)..."), S("名称の変更(&N)..."),
                                      S("プロパティ(&P)..."), S("-"), S("削除(&D)")}));
    QFile::setPermissions(chair(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // The menu is built anew at each press, so the changed permission shows without listing the
    // folder again.
    rightPress(S("chair.qrm"));
    EXPECT_EQ(shownMenu, (QStringList{S("他の分類へ移動(&M)... (off)"), S("他の分類へコピー(&C)..."),
                                      S("名称の変更(&N)... (off)"), S("プロパティ(&P)..."), S("-"), S("削除(&D) (off)")}));
}

// A picture of 256 x 100 in the texture folder, pressed with either button:
// it is selected and the refusal shows at once; no menu opens, no drag starts.
TEST_F(PaletteItemMenu, APictureThatCannotBeATextureIsRefusedAtThePressWhateverTheButton)
{
    writePicture(S("TEXTURE/01_wall/wide.bmp"), 256, 100);
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    palette().Pal_ShowFolder();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        // Cleared for each button, so that the second round cannot pass on what the first one left
        // behind.
        messages.shown.clear();
        shownMenu.clear();
        dragged.clear();
        const int cell = cellOf(S("wide.bmp"));
        ASSERT_GE(cell, 0);
        // 256 is a power of two but 100 is not, and one unsuitable side is enough for the refusal.
        QTest::mousePress(panel().Img(cell), button, {}, QPoint(5, 5));
        EXPECT_EQ(palette().view()->fileName(palette().view()->selectedFile()), S("wide.bmp")) << button;
        ASSERT_EQ(messages.shown.size(), 1u) << button;
        EXPECT_EQ(messages.shown[0].text, S("このイメージのサイズは、256×100です。\nテクスチャは縦及び横のサイズがそれぞれ\n"
                                            "２のべき乗のイメージでないと利用できません。"));
        EXPECT_EQ(messages.shown[0].title, S("ソラベルタ2004"));
        EXPECT_TRUE(shownMenu.isEmpty()) << "no item menu";
        // A move as long as the one that starts a drag elsewhere, so the empty payload means that
        // the refused press left nothing to drag.
        QTest::mouseMove(panel().Img(cell), QPoint(40, 40));
        QTest::mouseRelease(panel().Img(cell), button, {}, QPoint(40, 40));
        EXPECT_TRUE(dragged.isEmpty()) << "no drag";
    }
    // A texture whose sides are powers of two still opens its menu.
    rightPress(S("brick.bmp"));
    EXPECT_FALSE(shownMenu.isEmpty());
}

TEST_F(PaletteItemMenu, DeleteAsksThenRemovesTheFileFromTheDiskAndTheRow)
{
    chosenEntry = 5;
    rightPress(S("chair.qrm")); // answered No
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("「選択したパーツ chair.qrm」を、パレットから削除します。\nこの操作は元に戻すことができません。"));
    EXPECT_EQ(messages.shown[0].title, S("確認"));
    EXPECT_TRUE(QFile::exists(chair()));

    messages.answers = {sora::MessagePresenter::Answer::Yes};
    rightPress(S("chair.qrm"));
    EXPECT_FALSE(QFile::exists(chair()));
    // A file that is gone from the disk but still listed would leave a thumbnail whose commands
    // fail, so the listing is checked as well as the disk.
    EXPECT_EQ(cellOf(S("chair.qrm")), -1) << "the row is listed again";
}

TEST_F(PaletteItemMenu, DeleteRefusesAReadOnlyFileAndReportsARemovalThatFails)
{
    QFile::setPermissions(chair(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    rightPress(S("chair.qrm"));
    // The menu offers this entry disabled for a read-only file, so the command is called directly
    // to reach its own check. It acts on the thumbnail the press selected.
    items().ContSub_Click(5);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("「選択したパーツ chair.qrm」は、\n読み取り専用ファイルのため削除できません。"));
    EXPECT_TRUE(QFile::exists(chair()));

    // A name the system will not remove (a folder has taken its place) is
    // reported, not taken for deleted.
    QFile::setPermissions(chair(), QFile::ReadOwner | QFile::WriteOwner);
    rightPress(S("chair.qrm"));
    // A folder with something in it takes the file's place: the path still exists, so the command
    // does not report it missing, yet removing it as a file fails.
    ASSERT_TRUE(QFile::remove(chair()));
    ASSERT_TRUE(QDir().mkpath(chair() + S("/inside")));
    messages.answers = {sora::MessagePresenter::Answer::Yes};
    items().ContSub_Click(5);
    // Three messages in order: the read-only refusal from before, the question answered with Yes,
    // and the report of the failure.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text, S("「選択したパーツ chair.qrm」は、\n削除できません。"));
    EXPECT_TRUE(QFileInfo::exists(chair()));
}

TEST_F(PaletteItemMenu, AFileGoneSinceTheMenuOpenedIsReportedMissing)
{
    rightPress(S("chair.qrm"));
    ASSERT_TRUE(QFile::remove(chair()));
    items().ContSub_Click(5);
    // One message and no question: the missing file is noticed before the user is asked to
    // confirm.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("「選択したパーツ chair.qrm」が、\n見つかりません。"));
}

TEST_F(PaletteItemMenu, PropertiesShowTheMeasuredPartAndTheDocumentGainsNothing)
{
    // Measuring a part needs its shapes, so the counts of colours and of the root's children are
    // taken before and compared after, to see that nothing of it stays in the document.
    const int colours = int(sora::SceneColourIndexes().size());
    const int parts = Qvi_GetChildPartsNum(0);
    chosenEntry = 3;
    bool shown = false;
    // Arranged before the press, because the press does not return until the dialog is closed. The
    // flag proves that the dialog did appear; without it the checks inside could be skipped
    // unnoticed.
    answerNextDialog<sora::Pro_PartsDialog>([&](sora::Pro_PartsDialog &d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), S("パーツプロパティ"));
        EXPECT_EQ(d.fileNameBox().text(), S("chair.qrm"));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_FALSE(d.sizeBox(axis).text().isEmpty()) << axis;
        d.accept();
    });
    rightPress(S("chair.qrm"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(int(sora::SceneColourIndexes().size()), colours);
    EXPECT_EQ(Qvi_GetChildPartsNum(0), parts);
}

TEST_F(PaletteItemMenu, RenameKeepsTheExtension)
{
    chosenEntry = 2;
    answerNextDialog<sora::PartsReNameForm>([](sora::PartsReNameForm &f) {
        EXPECT_EQ(f.windowTitle(), S("パーツの名称変更"));
        // The new name is typed without an extension, and the file still ends in .qrm afterwards.
        f.FileName[1]->setText(S("スツール"));
        f.OKButton->click();
    });
    rightPress(S("chair.qrm"));
    EXPECT_FALSE(QFile::exists(chair()));
    EXPECT_TRUE(QFile::exists(lib + S("PARTS/01_living/スツール.qrm")));
    EXPECT_GE(cellOf(S("スツール.qrm")), 0) << "the row is listed again";
}

TEST_F(PaletteItemMenu, MoveOntoAClashTakesANumberedNameAndTheSourceGoes)
{
    writeFile(S("PARTS/02_dining/tabname.txt"), S("ダイニング\n").toUtf8());
    writePartFile(S("PARTS/02_dining/chair.qrm"));
    // The new folder gets its tab only when the slot is loaded again, and choosing the parts then
    // puts chair.qrm of the first folder on show for the press.
    palette().Pal_LoadTabs(2);
    palette().Pal_SelectKind(1);
    chosenEntry = 0;
    answerNextDialog<sora::PartsMoveDialog>([](sora::PartsMoveDialog &d) {
        EXPECT_EQ(d.windowTitle(), S("パーツを他の分類へ移動"));
        const auto found = d.GroupList[0]->findItems(S("ダイニング"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        d.GroupList[0]->setCurrentItem(found.first());
        // Setting the current item does not send itemClicked, which a real mouse click would, so
        // the signal is sent by hand for the dialog to take the choice.
        emit d.GroupList[0]->itemClicked(found.first());
        d.OKButton->click();
    });
    rightPress(S("chair.qrm"));
    EXPECT_FALSE(QFile::exists(chair()));
    EXPECT_TRUE(QFile::exists(lib + S("PARTS/02_dining/chair.qrm")));
    // The file that was there keeps its name and the one moved in becomes chair_00.qrm, so neither
    // is overwritten.
    EXPECT_TRUE(QFile::exists(lib + S("PARTS/02_dining/chair_00.qrm")));
}

} // namespace

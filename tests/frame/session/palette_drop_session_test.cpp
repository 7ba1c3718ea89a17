// The texture palette's drop in the assembled window: a texture dragged from
// the palette onto a wall is laid on it with the drop settings, and the drop
// settings dialog keeps what the user chose for the next run. The hierarchy
// window's tree takes a palette texture on a shape's node, and a node dragged
// out of the tree leaves the panes taking drops again.

#include "start_fixture.h"

#include "assembled_window.h"
#include "modal_dialog_answer.h"

#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"
#include "frame/panels/tab_strip.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_session.h"
#include "frame/session/palette_placement.h"
#include "frame/session/palette_session.h"
#include "parts/tree_service.h"
#include "library/current_palette_texture.h"
#include "library/pal_tex_form.h"
#include "palette/palette_view.h"
#include "panes/drop_payload.h"
#include "panes/drops.h"
#include "parts/tree_key.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"

#include "engine.h"
#include "io/scene_file.h"
#include "platform/texture_bank.h"
#include "scene/scene.h"
#include "utf8_text.h"

#include <QCheckBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class PaletteDropSession : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        lib = folder() + S("/lib/");
        QDir().mkpath(lib + S("TEXTURE/01_wall"));
        QFile caption(lib + S("TEXTURE/01_wall/tabname.txt"));
        ASSERT_TRUE(caption.open(QIODevice::WriteOnly));
        caption.write(S("外壁材\n").toUtf8());
        caption.close();
        QImage brick(64, 32, QImage::Format_RGB32);
        brick.fill(QColor(150, 60, 40));
        ASSERT_TRUE(brick.save(lib + S("TEXTURE/01_wall/brick.bmp"), "BMP"));
        setUserString("Directories", "TextureLibDir0", lib + S("TEXTURE"));
        start();
    }

    /// A run of the program: the window assembled, the palette settings read
    /// as the start-up reads them, every slot's tabs built.
    void start()
    {
        session.reset();
        reloadStore();
        session = MakeAssembledWindow(*context, messages);
        session->drawingArea().palettePlacement().Pal_ReadSettings();
        for (int slot = 0; slot <= 4; ++slot)
            palette().Pal_LoadTabs(slot);
        palette().Pal_SelectKind(1);
    }

    sora::PaletteSession &palette() { return session->drawingArea().palette(); }
    sora::PalettePanel &panel() { return session->window().palettePanel(); }
    sora::Pal_TexForm &form() { return palette().texForm(); }
    /// The user drags `fileName` from the texture palette's first tab: a
    /// press on its cell, then a move past the drag distance.
    void dragTexture(const QString &fileName)
    {
        QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
        const int cell = cellOf(fileName);
        ASSERT_GE(cell, 0);
        QTest::mousePress(panel().Img(cell), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(panel().Img(cell), QPoint(40, 40));
    }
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
};

// The user drags the brick from the texture palette and lets go over a wall
// in the top pane: the wall (the whole part) gets the brick at twice its
// repeat counts, as the drop settings say.
TEST_F(PaletteDropSession, ABrickDraggedOntoAWallTexturesItWithTheDropSettings)
{
    const int wall = Qvi_CreateChildParts(0);
    QString name = S("1階外壁");
    Qvi_SetPartsName(wall, name);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(wall, model);
    Vector3 centre{2000, 0, 1250}, turned{}, size{4000, 150, 2500};
    Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), centre, turned, size);
    int x = 0, y = 0;
    ASSERT_EQ(Qvi_GetPosInWindow(2, centre, x, y), 0);

    // As the start-up left them: the whole part is the target only when chosen.
    EXPECT_EQ(form().Pal_ObjectIndex, 2);
    EXPECT_EQ(form().Pal_MethodIndex, 3);
    EXPECT_EQ(form().Pal_SizeIndex, 2);
    form().Pal_ObjectIndex = 0;
    form().Pal_SizeIndex = 5; // 2倍
    form().Pal_HDiv = 3;
    form().Pal_VDiv = 2;
    form().Pal_rotate = 90;

    bool dropped = false;
    palette().runThumbnailDrag = [&](QDrag &drag) {
        dropped = session->drawingArea().drops().drop(2, QPointF(x, y), *drag.mimeData());
        return Qt::CopyAction;
    };
    dragTexture(S("brick.bmp"));
    ASSERT_TRUE(dropped);

    const int texture = qv::engine().scene().part(wall)->texture;
    ASSERT_GE(texture, 0);
    QString file;
    Qvi_GetTextureFilename(texture, file);
    EXPECT_EQ(QDir::cleanPath(file), QDir::cleanPath(lib + S("TEXTURE/01_wall/brick.bmp")));
    int mode = -1, direction = -1, flags = -1, reverse = -1;
    float width = 0, height = 0, rotation = 0;
    ASSERT_EQ(Qvi_GetTextureInfo(texture, mode, direction, width, height, flags, reverse, rotation), 0);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(direction, 0);
    EXPECT_FLOAT_EQ(width, 6);
    EXPECT_FLOAT_EQ(height, 4);
    EXPECT_FLOAT_EQ(rotation, 90);
    EXPECT_TRUE(palette().paletteTexture().Loaded);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
}

// A texture bank that fixes its target (the whole part) and its method
// (cylinder) brings them along when it is dragged; its tile, 300 by 450 mm,
// reaches the engine in the display unit (centimetres here).
TEST_F(PaletteDropSession, ABankDraggedOntoAWallBringsItsOwnTargetMethodAndTile)
{
    qv::TextureBank bank;
    bank.picture = QImage(64, 64, QImage::Format_RGB32);
    bank.picture.fill(QColor(200, 180, 150));
    bank.info.fixedFlags = qv::TextureBankInfo::FixedObject | qv::TextureBankInfo::FixedMethod;
    bank.info.objectIndex = 0;
    bank.info.methodIndex = 1;
    bank.info.sizeMode = 1;
    bank.info.width = 300;
    bank.info.height = 450;
    ASSERT_TRUE(qv::writeTextureBank(lib + S("TEXTURE/01_wall/tile.mtb"), bank));
    const int wall = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(wall, model);
    Vector3 centre{2000, 0, 1250}, turned{}, size{4000, 150, 2500};
    Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), centre, turned, size);
    int x = 0, y = 0;
    ASSERT_EQ(Qvi_GetPosInWindow(2, centre, x, y), 0);
    Qvi_SetUnit(1);

    palette().runThumbnailDrag = [&](QDrag &drag) {
        session->drawingArea().drops().drop(2, QPointF(x, y), *drag.mimeData());
        return Qt::CopyAction;
    };
    dragTexture(S("tile.mtb"));

    EXPECT_EQ(form().Pal_ObjectIndex, 0);
    EXPECT_EQ(form().Pal_MethodIndex, 1);
    EXPECT_FALSE(form().Pal_MethodEnabled);
    const int texture = qv::engine().scene().part(wall)->texture;
    ASSERT_GE(texture, 0) << "the whole part, as the bank fixes it";
    int mode = -1, direction = -1, flags = -1, reverse = -1;
    float width = 0, height = 0, rotation = 0;
    ASSERT_EQ(Qvi_GetTextureInfo(texture, mode, direction, width, height, flags, reverse, rotation), 0);
    EXPECT_EQ(mode, 5);
    EXPECT_NEAR(width, 30, 1e-3);
    EXPECT_NEAR(height, 45, 1e-3);
}

// The settings button's dialog: a manual size of 2.5 x 1.5 in the display
// unit, turned 180 degrees, mirrored, black transparent. The next run reads
// them back; its four indexes start where every run starts.
TEST_F(PaletteDropSession, TheDropSettingsDialogKeepsItsValuesForTheNextRun)
{
    answerNextDialog<sora::Pal_TexForm>([](sora::Pal_TexForm &d) {
        d.CmbSize().setCurrentIndex(9);
        d.SizeModeOption(1).click();
        d.WidthText().setText(QStringLiteral("2.5"));
        d.HeightText().setText(QStringLiteral("1.5"));
        d.RotateCombo().setCurrentIndex(2);
        d.ReverseCombo().setCurrentIndex(1);
        d.TransparencyCheck().setChecked(true);
        d.CmbMethod().setCurrentIndex(1);
        d.OKCmd().click();
    });
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    ASSERT_NE(palette().CmdPathSet(), nullptr);
    EXPECT_EQ(palette().CmdPathSet()->toolTip(), S("テクスチャ詳細設定"));
    palette().CmdPathSet()->click();
    ASSERT_TRUE(form().OKFlag);
    EXPECT_EQ(form().Pal_SizeIndex, 9);
    EXPECT_EQ(form().Pal_MethodIndex, 1);

    start();
    EXPECT_EQ(form().Pal_method, 4);
    EXPECT_FLOAT_EQ(form().Pal_HDiv, 2.5f);
    EXPECT_FLOAT_EQ(form().Pal_VDiv, 1.5f);
    EXPECT_EQ(form().Pal_rotate, 180);
    EXPECT_EQ(form().Pal_reverse, 1);
    EXPECT_EQ(form().Pal_modulation & 2, 2);
    EXPECT_EQ(form().Pal_ObjectIndex, 2);
    EXPECT_EQ(form().Pal_DirectionIndex, 0);
    EXPECT_EQ(form().Pal_MethodIndex, 3);
    EXPECT_EQ(form().Pal_SizeIndex, 2);

    // Cancel after changing the magnification and the method puts the four
    // indexes back; the kept values stay. The hierarchy window steps back
    // while the dialog is open.
    session->drawingArea().tree().open();
    QWidget *tree = session->drawingArea().tree().window();
    ASSERT_TRUE(tree->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    answerNextDialog<sora::Pal_TexForm>([tree](sora::Pal_TexForm &d) {
        EXPECT_FALSE(tree->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        d.CmbSize().setCurrentIndex(9);
        d.CmbMethod().setCurrentIndex(0);
        d.RotateCombo().setCurrentIndex(0);
        d.CancelCmd().click();
    });
    palette().CmdPathSet_Click();
    EXPECT_TRUE(tree->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form().OKFlag);
    EXPECT_EQ(form().Pal_SizeIndex, 2);
    EXPECT_EQ(form().Pal_MethodIndex, 3);
    EXPECT_EQ(form().Pal_rotate, 180);
}

// An exterior style pack dropped on a pane gives the house its materials,
// and Undo takes the whole conversion back.
TEST_F(PaletteDropSession, AnExteriorStylePackDroppedOnAPaneConvertsTheHouse)
{
    const QString packs = lib + S("Changer/外装/01_modern/");
    QDir().mkpath(packs);
    QImage picture(109, 70, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(packs + S("モダン.bmp"), "BMP"));
    {
        QFile definition(packs + S("モダン.qsp"));
        ASSERT_TRUE(definition.open(QIODevice::WriteOnly));
        definition.write(S("soraberuta style pack 1\nkind exterior\ntexture *外壁 siding.bmp 300 450\n").toUtf8());
    }
    const int wall = Qvi_CreateChildParts(0);
    QString name = S("1階外壁");
    Qvi_SetPartsName(wall, name);

    QMimeData data;
    data.setData(QString::fromLatin1(sora::kPaletteItemMimeType),
                 (S("kind=exterior-style\npath=") + packs + S("モダン.bmp\n")).toUtf8());
    ASSERT_TRUE(session->drawingArea().drops().drop(3, QPointF(10, 10), data));
    const int texture = qv::engine().scene().part(wall)->texture;
    ASSERT_GE(texture, 0);
    QString file;
    Qvi_GetTextureFilename(texture, file);
    EXPECT_EQ(file, QDir::cleanPath(packs + S("siding.bmp")));
    EXPECT_EQ(context->state.g_PendingUndoKind, 19);

    // The same pack from the interior palette is refused and changes nothing.
    Qvi_RemovePartsTexture(wall);
    data.setData(QString::fromLatin1(sora::kPaletteItemMimeType),
                 (S("kind=interior-style\npath=") + packs + S("モダン.bmp\n")).toUtf8());
    EXPECT_FALSE(session->drawingArea().drops().drop(3, QPointF(10, 10), data));
    EXPECT_EQ(qv::engine().scene().part(wall)->texture, -1);
}

// During the exterior-wall step a texture goes to the house's wall under the
// pointer; over the garden shed, which is no part of the house, it goes to
// the shed the drop picked (not to the whole scene).
TEST_F(PaletteDropSession, DuringTheExteriorWallStepATextureFindsTheHousesWallOrWhatItPicked)
{
    const auto named = [](int parent, const char *name) {
        const int part = Qvi_CreateChildParts(parent);
        QString n = S(name);
        Qvi_SetPartsName(part, n);
        return part;
    };
    const auto box = [](int part, Vector3 centre) {
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        Vector3 turned{}, size{2000, 2000, 2500};
        Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), centre, turned, size);
    };
    const int house = named(0, "家");
    const int first = named(house, "1階");
    const int wall = named(first, "1階外壁");
    box(wall, {-2000, 0, 1250});
    const int living = named(first, "1階リビング");
    const int shed = named(0, "物置");
    box(shed, {3000, 0, 1250});
    context->state.g_AllocateLayer = living;
    Qvi_SetAllocateLayer(living);
    palette().NaviStepCode = S("EXMT_EXTR");
    form().Pal_ObjectIndex = 0;

    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    const int cell = cellOf(S("brick.bmp"));
    ASSERT_GE(cell, 0);
    const auto dragTo = [&](Vector3 point) {
        int x = 0, y = 0;
        ASSERT_EQ(Qvi_GetPosInWindow(2, point, x, y), 0);
        palette().runThumbnailDrag = [this, x, y](QDrag &drag) {
            session->drawingArea().drops().drop(2, QPointF(x, y), *drag.mimeData());
            return Qt::CopyAction;
        };
        QTest::mousePress(panel().Img(cell), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(panel().Img(cell), QPoint(40, 40));
        QTest::mouseRelease(panel().Img(cell), Qt::LeftButton, {}, QPoint(40, 40));
    };
    const auto textureOf = [](int part) { return qv::engine().scene().part(part)->texture; };

    dragTo({-2000, 0, 1250});
    EXPECT_GE(textureOf(wall), 0);
    EXPECT_EQ(Qvi_GetAllocateLayer(), living) << "the layer comes back after the drop";

    dragTo({3000, 0, 1250});
    EXPECT_GE(textureOf(shed), 0);
    EXPECT_EQ(textureOf(0), -1);
    EXPECT_EQ(textureOf(house), -1);
}

/// A house "家" with its storey "1階", the wall "1階外壁" (a box left of the
/// centre) and the empty room "1階リビング", which is the editing level and
/// the allocation layer: a drop's own pick below the room meets nothing.
class ExteriorStepSession : public PaletteDropSession {
protected:
    void SetUp() override
    {
        PaletteDropSession::SetUp();
        const auto named = [](int parent, const char *name) {
            const int part = Qvi_CreateChildParts(parent);
            QString n = S(name);
            Qvi_SetPartsName(part, n);
            return part;
        };
        house = named(0, "家");
        const int first = named(house, "1階");
        wall = named(first, "1階外壁");
        const int model = Qvi_CreateModel();
        Qvi_AddModel(wall, model);
        Vector3 turned{}, size{2000, 2000, 2500};
        Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), onWall, turned, size);
        living = named(first, "1階リビング");
        context->state.g_CurrentLevel = living;
        context->state.g_AllocateLayer = living;
        Qvi_SetAllocateLayer(living);
        ASSERT_EQ(Qvi_GetPosInWindow(2, onWall, x, y), 0);
    }
    bool dropOnWall(const sora::DroppedItem &item)
    {
        QMimeData data;
        data.setData(QString::fromLatin1(sora::kPaletteItemMimeType), sora::PaletteItemPayload(item));
        return session->drawingArea().drops().drop(2, QPointF(x, y), data);
    }

    Vector3 onWall{-2000, 0, 1250};
    int house = -1, wall = -1, living = -1, x = 0, y = 0;
};

// The drop's pick below the room misses the wall; during the exterior-wall
// step the search below "家" still finds it, for a texture and a colour
// given to the whole part. Outside the step such a drop goes nowhere.
TEST_F(ExteriorStepSession, AMissedPickFindsTheHousesWallDuringTheExteriorStep)
{
    form().Pal_ObjectIndex = 0;
    panel().CmbColObject()->setCurrentIndex(0);
    sora::DroppedItem brick;
    brick.source = sora::DragSourceKind::Palette;
    brick.fileType = sora::DropFileType::Material;
    brick.folder = lib + S("TEXTURE/01_wall/");
    brick.name = S("brick.bmp");
    brick.format = sora::DropFormatOfName(brick.name);
    brick.paletteKind = 2;
    const int colour = Qvi_CreateColor();
    qv::ColourRecord red;
    QString name = S("赤");
    ASSERT_EQ(Qvi_SetColor(colour, red, name), 0);
    sora::DroppedItem paint;
    paint.source = sora::DragSourceKind::Palette;
    paint.fileType = sora::DropFileType::Colour;
    paint.format = sora::DropFormat::ColourFile;
    paint.sceneColour = colour;
    paint.paletteKind = 1;
    const auto partTexture = [this] { return qv::engine().scene().part(wall)->texture; };
    const auto partColour = [this] { return qv::engine().scene().part(wall)->colour; };

    EXPECT_FALSE(dropOnWall(brick)) << "no exterior step: the missed pick ends the drop";
    EXPECT_FALSE(dropOnWall(paint));
    EXPECT_EQ(partTexture(), -1);
    EXPECT_EQ(partColour(), -1);

    palette().NaviStepCode = S("EXMT_EXTR");
    context->state.g_CurrentLevel = living;
    EXPECT_TRUE(dropOnWall(brick));
    EXPECT_GE(partTexture(), 0);
    context->state.g_CurrentLevel = living;
    EXPECT_TRUE(dropOnWall(paint));
    EXPECT_EQ(partColour(), colour);
    EXPECT_EQ(Qvi_GetAllocateLayer(), living) << "the layer comes back after the drop";
    EXPECT_EQ(qv::engine().scene().part(house)->texture, -1);
}

// In light editing, the file browser or with a shape's property dialog open
// a press on a thumbnail neither selects nor drags.
TEST_F(PaletteDropSession, APressWhileAnotherModeRunsNeitherSelectsNorDrags)
{
    QByteArray dragged;
    palette().runThumbnailDrag = [&](QDrag &drag) {
        dragged = drag.mimeData()->data(QString::fromLatin1(sora::kPaletteItemMimeType));
        return Qt::CopyAction;
    };
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    const int cell = cellOf(S("brick.bmp"));
    ASSERT_GE(cell, 0);
    const auto pressAndMove = [&] {
        QTest::mousePress(panel().Img(cell), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(panel().Img(cell), QPoint(40, 40));
        QTest::mouseRelease(panel().Img(cell), Qt::LeftButton, {}, QPoint(40, 40));
    };
    for (int state : {6, 11}) {
        context->g_ProgramState = state;
        pressAndMove();
        EXPECT_EQ(palette().view()->selectedFile(), -1) << state;
        EXPECT_TRUE(dragged.isEmpty()) << state;
    }
    context->g_ProgramState = 1;
    context->state.g_OpenShapeDialogType = 2;
    pressAndMove();
    EXPECT_TRUE(dragged.isEmpty());
    context->state.g_OpenShapeDialogType = -1;
    pressAndMove();
    EXPECT_FALSE(dragged.isEmpty());
    EXPECT_GE(palette().view()->selectedFile(), 0);
}

// Each kind's drag carries its item; Ctrl sends colours and textures to the
// selection, while a part is always placed where it is dropped.
TEST_F(PaletteDropSession, EachKindsDragCarriesItsItem)
{
    QDir().mkpath(lib + S("COLOR/01_red"));
    {
        QFile caption(lib + S("COLOR/01_red/tabname.txt"));
        ASSERT_TRUE(caption.open(QIODevice::WriteOnly));
        caption.write(S("赤系\n").toUtf8());
        QFile colour(lib + S("COLOR/01_red/red.qrc"));
        ASSERT_TRUE(colour.open(QIODevice::WriteOnly));
        colour.write("colour");
    }
    QDir().mkpath(lib + S("PARTS/01_living"));
    {
        QFile caption(lib + S("PARTS/01_living/tabname.txt"));
        ASSERT_TRUE(caption.open(QIODevice::WriteOnly));
        caption.write(S("リビング\n").toUtf8());
    }
    const int part = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(part, model);
    Vector3 centre{}, turned{}, size{1000, 1000, 1000};
    Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), centre, turned, size);
    QImage preview(64, 48, QImage::Format_RGB32);
    preview.fill(Qt::gray);
    ASSERT_TRUE(qv::saveSceneFile(lib + S("PARTS/01_living/chair.qrm"), preview, qv::engine().scene(), 0, S("椅子"), 0, nullptr));
    Qvi_DeleteParts(part);
    setUserString("Directories", "ColorLibDir0", lib + S("COLOR"));
    setUserString("Directories", "PartsLibDir0", lib + S("PARTS"));
    start();

    QByteArray dragged;
    palette().runThumbnailDrag = [&](QDrag &drag) {
        dragged = drag.mimeData()->data(QString::fromLatin1(sora::kPaletteItemMimeType));
        return Qt::CopyAction;
    };
    struct Row {
        int button;
        const char *file;
        Qt::KeyboardModifiers keys;
        const char *payload;
    };
    const Row rows[] = {
        {1, "PARTS/01_living/chair.qrm", Qt::ControlModifier, "source=palette\nkind=part\npath=%1\n"},
        {2, "TEXTURE/01_wall/brick.bmp", {}, "source=palette\nkind=texture\npath=%1\n"},
        {3, "COLOR/01_red/red.qrc", {}, "source=palette\nkind=colour\npath=%1\n"},
        {3, "COLOR/01_red/red.qrc", Qt::ControlModifier, "source=palette\nkind=colour\npath=%1\ntarget=selection\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        dragged.clear();
        QTest::mouseClick(panel().TabStrip1(row.button), Qt::LeftButton);
        // The library's own tab, after the favourites (and the colours in use).
        sora::TabStrip *strip = panel().TabStrip2(palette().view()->slot());
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(strip->count() - 1).topLeft() + QPoint(4, 8));
        const int cell = cellOf(QFileInfo(S(row.file)).fileName());
        ASSERT_GE(cell, 0);
        QTest::mousePress(panel().Img(cell), Qt::LeftButton, row.keys, QPoint(5, 5));
        QTest::mouseMove(panel().Img(cell), QPoint(40, 40));
        EXPECT_EQ(QString::fromUtf8(dragged), S(row.payload).arg(lib + S(row.file)));
    }
}

// ---------------------------------------------------------------- the hierarchy window

/// A wall part of two shapes and the hierarchy window showing it.
class TreeDropSession : public PaletteDropSession {
protected:
    void SetUp() override
    {
        PaletteDropSession::SetUp();
        wall = Qvi_CreateChildParts(0);
        model = Qvi_CreateModel();
        Qvi_AddModel(wall, model);
        Vector3 turned{}, size{4000, 150, 2500}, far{2000, 9000, 1250};
        Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), centre, turned, size);
        Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), far, turned, size);
        ASSERT_EQ(Qvi_GetPosInWindow(2, centre, x, y), 0);
        // The tree is built from the listing the engine writes into the temp folder.
        context->state.g_TempFolder = folder() + S("/tmp");
        session->drawingArea().tree().open();
        ASSERT_NE(session->drawingArea().tree().window(), nullptr);
        QCoreApplication::processEvents();
    }

    sora::Lev_WindowForm &tree() { return *session->drawingArea().tree().window(); }
    /// The middle of a node's row in the tree's viewport.
    QPoint rowOf(const QString &key)
    {
        sora::PartsTreeView &tv = tree().TV();
        tv.doItemsLayout();
        tv.scrollToItem(tv.node(key));
        return tv.visualItemRect(tv.node(key)).center();
    }
    int shapeTexture(int shape) const { return qv::engine().scene().shape(model, shape)->texture; }

    int wall = -1, model = -1, x = 0, y = 0;
    Vector3 centre{2000, 0, 1250};
};

// The user drags the wall's node out of the hierarchy window and lets go over
// a pane: the pane takes no node. Afterwards the brick dragged from the
// palette onto the wall is taken by the pane as before.
TEST_F(TreeDropSession, ANodeDragEndingOverAPaneLeavesThePanesTakingDrops)
{
    QMimeData brick; // as the texture palette's drag carries it
    brick.setData(QString::fromLatin1(sora::kPaletteItemMimeType),
                  "kind=texture\npath=" + (lib + S("TEXTURE/01_wall/brick.bmp")).toUtf8() + '\n');
    sora::PaneDrops &drops = session->drawingArea().drops();

    bool activeDuring = false, paneTookDuring = true;
    tree().setDragRunner([&](QDrag &) {
        activeDuring = context->state.g_TreeDragActive != 0;
        paneTookDuring = drops.drop(2, QPointF(x, y), brick);
        return Qt::IgnoreAction; // ended outside the tree
    });
    const QPoint at = rowOf(sora::PartsTreeKey::part(wall));
    tree().TV_MouseDown(Qt::LeftButton, at);
    tree().TV_MouseMove(Qt::LeftButton, at + QPoint(0, 40));
    ASSERT_TRUE(activeDuring) << "the drag ran";
    EXPECT_FALSE(paneTookDuring) << "no pane drop while a node is dragged";
    EXPECT_EQ(shapeTexture(0), -1);

    EXPECT_EQ(context->state.g_TreeDragActive, 0);
    EXPECT_TRUE(drops.drop(2, QPointF(x, y), brick));
    EXPECT_GE(shapeTexture(0), 0);
    EXPECT_EQ(Qvi_GetParentPartsIndex(wall), 0) << "the node went nowhere";
}

// The user drags the brick from the texture palette onto the wall's second
// shape in the hierarchy window, the first shape's row having been clicked
// last: the second shape gets the brick, Undo can take it back and the
// document counts as changed.
TEST_F(TreeDropSession, APaletteTextureDroppedOnAShapeNodeDressesThatShape)
{
    sora::PartsTreeView &tv = tree().TV();
    const QString groupKey = sora::PartsTreeView::keyOf(tv.groupNodes(model).front());
    tree().TV_NodeClick(tv.node(groupKey)); // fills its shapes
    tv.expandAll();
    tree().TV_NodeClick(tv.node(sora::PartsTreeKey::shape(0, groupKey)));
    const QPoint at = rowOf(sora::PartsTreeKey::shape(1, groupKey));
    context->state.g_DocumentModified = 0;

    bool taken = false;
    palette().runThumbnailDrag = [&](QDrag &drag) {
        QDragEnterEvent enter(at, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(tv.viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(tv.viewport(), &drop);
        taken = drop.isAccepted();
        return Qt::CopyAction;
    };
    dragTexture(S("brick.bmp"));
    ASSERT_TRUE(taken);

    EXPECT_EQ(shapeTexture(0), -1) << "not the row clicked last";
    const int texture = shapeTexture(1);
    ASSERT_GE(texture, 0);
    QString file;
    Qvi_GetTextureFilename(texture, file);
    EXPECT_EQ(QDir::cleanPath(file), QDir::cleanPath(lib + S("TEXTURE/01_wall/brick.bmp")));
    EXPECT_EQ(context->state.g_PendingUndoKind, 9);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
}

// The same drop with the picture turned a quarter, then three quarters: the
// shape's texture has the repeat counts across and down exchanged, so that
// the picture's own across runs up the wall. (A drop on a pane writes them as
// set, see above.)
TEST_F(TreeDropSession, AQuarterTurnedTextureDroppedOnANodeHasItsSidesExchanged)
{
    sora::PartsTreeView &tv = tree().TV();
    const QString groupKey = sora::PartsTreeView::keyOf(tv.groupNodes(model).front());
    tree().TV_NodeClick(tv.node(groupKey));
    tv.expandAll();
    const QPoint at = rowOf(sora::PartsTreeKey::shape(1, groupKey));
    form().Pal_ObjectIndex = 2;
    form().Pal_SizeIndex = 2; // 等倍
    form().Pal_HDiv = 3;
    form().Pal_VDiv = 2;
    palette().runThumbnailDrag = [&](QDrag &drag) {
        QDragEnterEvent enter(at, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(tv.viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(tv.viewport(), &drop);
        return Qt::CopyAction;
    };
    for (const int turn : {90, 270, 180}) {
        form().Pal_rotate = turn;
        dragTexture(S("brick.bmp"));
        const int texture = shapeTexture(1);
        ASSERT_GE(texture, 0) << turn;
        int mode = -1, direction = -1, flags = -1, reverse = -1;
        float width = 0, height = 0, rotation = 0;
        ASSERT_EQ(Qvi_GetTextureInfo(texture, mode, direction, width, height, flags, reverse, rotation), 0);
        EXPECT_FLOAT_EQ(rotation, turn);
        EXPECT_FLOAT_EQ(width, turn == 180 ? 3 : 2) << turn;
        EXPECT_FLOAT_EQ(height, turn == 180 ? 2 : 3) << turn;
    }
}

} // namespace

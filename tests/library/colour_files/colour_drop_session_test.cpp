// A colour file dropped on a part in the assembled window: the part takes
// the colour the file holds, and a damaged file changes nothing.

#include "start_fixture.h"

#include "frame/session/assembled_window.h"

#include "core/documents/scene_facts.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"
#include "frame/panels/start_up_pictures.h"
#include "core/services/asset_locator.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_session.h"
#include "materials/colour_files.h"
#include "panes/drop_payload.h"
#include "panes/drops.h"

#include <QFile>
#include <QMimeData>

namespace {

// Each test gets an intact colour file written by SaveColorFile, so the drop reads the real
// format. The record saved is kept to compare with what the part receives.
class ColourDropSession : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        session = MakeAssembledWindow(*context, messages);
        // The folder is made first, as the colour file is saved into it.
        QDir().mkpath(folder() + QStringLiteral("/COLOR/01"));
        sora::ColourFileSaveRequest r;
        r.folder = folder() + QStringLiteral("/COLOR/01/");
        r.fileName = QStringLiteral("朱色");
        r.sample = QImage(64, 64, QImage::Format_RGB32);
        // The picture only resembles the record: 235/255 is about 0.92, but its blue is 1/255
        // where the record has 0. An exact match with the record therefore shows that the colour
        // came from the stored values.
        r.sample.fill(QColor(235, 97, 1));
        r.record.colour = {0.92f, 0.38f, 0.0f};
        r.record.ambient = {0.46f, 0.19f, 0.0f};
        r.record.opacity = 1;
        r.colourName = QStringLiteral("朱色");
        record = r.record;
        // The path of the written file comes back in file. A failure here is fatal in SetUp, so
        // the test body does not run without its file.
        ASSERT_EQ(sora::SaveColorFile(r, messages, &file), sora::ColourFileSave::Saved);
    }

    /// A part at the origin holding one 1 m cuboid.
    static int addBox()
    {
        const int part = Qvi_CreateChildParts(0);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        // Centred on the origin, so that a drop on the origin's window position hits this box.
        Vector3 centre{}, turned{}, size{1000, 1000, 1000};
        Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), centre, turned, size);
        return part;
    }

    // Builds the payload a palette drag carries, one key=value per line, and drops it where the
    // origin appears in view 2. The result is false if the origin has no window position there,
    // and otherwise whatever the drop reports.
    bool dropOnOrigin(const QString &path)
    {
        QMimeData data;
        data.setData(QString::fromLatin1(sora::kPaletteItemMimeType),
                     QStringLiteral("source=palette\nkind=colour\npath=%1\n").arg(path).toUtf8());
        Vector3 centre{};
        int x = 0, y = 0;
        if (Qvi_GetPosInWindow(2, centre, x, y) != 0)
            return false;
        return session->drawingArea().drops().drop(2, QPointF(x, y), data);
    }

    std::unique_ptr<sora::MainWindowSession> session;
    QString file;
    qv::ColourRecord record;
};

TEST_F(ColourDropSession, APartTakesTheColourOfTheDroppedFile)
{
    const int part = addBox();
    ASSERT_TRUE(dropOnOrigin(file));

    int colour = -1;
    ASSERT_EQ(Qvi_GetPartsColor(part, colour), 0);
    ASSERT_GE(colour, 0);
    qv::ColourRecord got;
    QString name;
    ASSERT_EQ(Qvi_GetColor(colour, got, name), 0);
    // Compared exactly, floats included: saving and reading back must not round the values.
    EXPECT_EQ(got, record);
    EXPECT_EQ(name, QStringLiteral("朱色"));
}

TEST_F(ColourDropSession, ThePartsShapesGiveUpTheirOwnColoursAndUndoGivesThemBack)
{
    const int part = addBox();
    const int model = Qvi_GetPartsModelIndex(part);
    const int own = Qvi_CreateColor();
    ASSERT_EQ(Qvi_SetShapeColor(model, 0, own), 0);
    ASSERT_TRUE(dropOnOrigin(file));

    // Starts as own, so the -1 expected below can only have come from the engine.
    int shapeColour = own;
    ASSERT_EQ(Qvi_GetShapeColor(model, 0, shapeColour), 0);
    EXPECT_EQ(shapeColour, -1) << "the shape shows the part's new colour";

    // A single undo must give the shape its own colour back.
    session->window().commands().run(QStringLiteral("UndoMenu"));
    ASSERT_EQ(Qvi_GetShapeColor(model, 0, shapeColour), 0);
    EXPECT_EQ(shapeColour, own);
}

TEST_F(ColourDropSession, ADamagedFileLeavesThePartAndTheColoursAsTheyWere)
{
    const int part = addBox();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Flips one bit and keeps the file's length, so the damage can be noticed only from the
    // content.
    bytes[bytes.size() - 20] = char(bytes[bytes.size() - 20] ^ 0x10); // inside the colour record
    // readAll leaves the position at the end; without going back, the write would append a second
    // copy and leave the original bytes intact.
    f.seek(0);
    f.write(bytes);
    f.close();
    const int before = int(sora::SceneColourIndexes().size());

    EXPECT_FALSE(dropOnOrigin(file));
    int colour = -1;
    Qvi_GetPartsColor(part, colour);
    EXPECT_EQ(colour, -1);
    // The failed drop must not leave an unused colour in the scene either.
    EXPECT_EQ(int(sora::SceneColourIndexes().size()), before);
}

TEST_F(ColourDropSession, WithShapeChosenInTheColourListOnlyThePickedShapeTakesTheColour)
{
    const int part = addBox();
    const int model = Qvi_GetPartsModelIndex(part);
    // The list as the start-up dresses the panel: 全体, 要素, 形状.
    sora::PalettePanel &panel = session->window().palettePanel();
    sora::DressPalettePanel(panel, sora::LoadPanelPictures(sora::AssetLocator()), sora::AssetLocator());
    // Entries count from 0, so 2 is 形状, the shape alone.
    panel.CmbColObject()->setCurrentIndex(2);
    ASSERT_TRUE(dropOnOrigin(file));

    // Both start at values opposite to the expected ones, 0 for the part and -1 for the shape, so
    // a call that wrote nothing would fail the checks.
    int partColour = 0, shapeColour = -1;
    ASSERT_EQ(Qvi_GetPartsColor(part, partColour), 0);
    ASSERT_EQ(Qvi_GetShapeColor(model, 0, shapeColour), 0);
    EXPECT_EQ(partColour, -1) << "the part keeps having no colour of its own";
    ASSERT_GE(shapeColour, 0);
    qv::ColourRecord got;
    QString name;
    ASSERT_EQ(Qvi_GetColor(shapeColour, got, name), 0);
    EXPECT_EQ(name, QStringLiteral("朱色"));
}

} // namespace

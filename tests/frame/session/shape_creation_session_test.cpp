// Shape creation in the running program: 形状入力's commands arm a kind of
// shape (the kinds the engine cannot make yet stay greyed in the menu, the
// pop-up menu and the modelling tool bar), a band dragged in a pane reads
// out its size and area and leaves a shape resting on the base plane,
// selected, with the mode armed for the next; Esc first deselects, then
// ends the mode; a double click ends the mode and opens the new shape's
// dialog; what was drawn survives a save and a load.

#include "running_session.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/shape_dialogs_session.h"
#include "frame/status/status_bar.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"
#include "parts/tree_service.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"
#include "core/dialogs/edit_dialog_buttons.h"
#include "shapes/shape_property_dialog.h"
#include "modal_dialog_answer.h"
#include "parts/level.h"
#include "parts/new_part_dialog.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Left = sora::PaneInput::LeftButton;
constexpr int Top = 2, Front = 0;

} // namespace

class ShapeCreationSession : public RunningSession {
protected:
    bool startDrawing()
    {
        // The cursors come from the build's share folder.
        qputenv("SORABERUTA_SHARE_DIR", SORA_TEST_SHARE_DIR);
        if (!start())
            return false;
        session->drawingArea().redraw().RefreshPanes();
        Vector3 centre{0, 0, 0};
        Qvi_SetTheCenter(centre);
        Qvi_SetUnitFactor(20); // 20 mm a pixel: a 4 m band fits a small pane
        Qvi_SetGridMode(0);
        return true;
    }
    sora::CommandRegistry &commands() { return window().commands(); }
    bool run(const QString &name, int index = -1) { return commands().run(sora::commandId(name, index)); }
    QString message() { return window().statusPanels().panelText(QStringLiteral("Message")); }
    sora::PaneSurface &surface(int pane) { return *window().drawAreaPicture(pane); }
    QPointF pixelOf(int pane, Vector3 point)
    {
        int x = 0, y = 0;
        EXPECT_EQ(Qvi_GetPosInWindow(pane, point, x, y), 0);
        return QPointF(x, y);
    }
    /// Presses at `from`, moves in steps to `to` with the button held; the
    /// release is left to the caller.
    void dragTo(int pane, QPointF from, QPointF to)
    {
        emit surface(pane).mousePressed(pane, Left, 0, float(from.x()), float(from.y()));
        for (int step = 1; step <= 4; ++step) {
            const QPointF at = from + (to - from) * step / 4.0;
            emit surface(pane).mouseMoved(pane, Left, 0, float(at.x()), float(at.y()));
        }
    }
    void release(int pane, QPointF at) { emit surface(pane).mouseReleased(pane, Left, 0, float(at.x()), float(at.y())); }
    void drawBand(int pane, Vector3 from, Vector3 to)
    {
        const QPointF a = pixelOf(pane, from), b = pixelOf(pane, to);
        dragTo(pane, a, b);
        release(pane, b);
    }
    struct Box {
        Vector3 min, max;
    };
    Box selectedBox()
    {
        Box b;
        const sora::WorkingState &st = context->state;
        Qvi_GetShapeBoundary(st.g_SelectedModel, st.g_SelectedShape, 0, b.min);
        Qvi_GetShapeBoundary(st.g_SelectedModel, st.g_SelectedShape, 1, b.max);
        return b;
    }
    const sora::WorkingState &st() { return context->state; }
};

// A level of its own moved, raised and turned, and a new child part made in
// it with 下層パーツの作成 (Ctrl+H): a cuboid drawn there still stands where
// its band was drawn, square to the world.
TEST_F(ShapeCreationSession, AShapeDrawnInANewChildPartOfATurnedLevelLandsUnderTheBand)
{
    ASSERT_TRUE(startDrawing());
    const int storey = Qvi_CreateChildParts(0);
    QString storeyName = QStringLiteral("2階");
    Qvi_SetPartsName(storey, storeyName);
    Vector3 at{4000, -3000, 2800}, turned{0, 0, 30}, scale{1, 1, 1};
    ASSERT_EQ(Qvi_SetPartsOffset(storey, at, turned, scale), 0);
    session->drawingArea().level().Mai_DispSelectLevel(storey, false);
    context->state.g_DocumentModified = 0;
    session->services().SetProgramState(1);

    answerNextDialog<sora::Prt_NameForm>([](sora::Prt_NameForm &d) {
        d.NewNameText().setText(QStringLiteral("寝室"));
        d.accept();
    });
    ASSERT_TRUE(run(QStringLiteral("CreateChildPartsMenu")));
    ASSERT_EQ(Qvi_GetChildPartsNum(storey), 1);
    const int room = Qvi_GetChildPartsIndex(storey, 0);
    EXPECT_EQ(st().g_CurrentLevel, room);
    EXPECT_EQ(message(), QStringLiteral("下層パーツを作成します")) << "nothing was selected to make it from";
    EXPECT_TRUE(window().windowTitle().contains(QStringLiteral("（変更）"))) << qPrintable(window().windowTitle());
    // Its origin lies at the views' centre in the world.
    Vector3 centre, origin{0, 0, 0};
    Qvi_GetTheCenter(centre);
    qv::Mat4 world;
    ASSERT_EQ(Qvi_GetPartsWorldMatrix(room, world), 0);
    origin = world.transformPoint(origin);
    EXPECT_NEAR(origin.x, centre.x, 0.5);
    EXPECT_NEAR(origin.y, centre.y, 0.5);
    EXPECT_NEAR(origin.z, centre.z, 0.5);

    // The level change fitted the views: back to the test's own.
    Vector3 zero{0, 0, 0};
    Qvi_SetTheCenter(zero);
    Qvi_SetUnitFactor(20);
    session->drawingArea().redraw().RefreshPanes();
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 4));
    drawBand(Top, {1000, 1000, 0}, {3000, 2000, 0});
    ASSERT_NE(st().g_SelectedShape, -1);
    EXPECT_EQ(Qvi_GetPartsModelIndex(room), st().g_SelectedModel) << "the shape went into the new part";
    // The corners of the shape's box, through its offset and the parts above it.
    Vector3 shapeAt, shapeTurn, shapeSize;
    ASSERT_EQ(Qvi_GetShapeOffset(st().g_SelectedModel, st().g_SelectedShape, shapeAt, shapeTurn, shapeSize), 0);
    ASSERT_EQ(Qvi_GetPartsWorldMatrix(room, world), 0);
    world = world * qv::Mat4::translation(shapeAt) * qv::Mat4::rotationXYZ(shapeTurn) * qv::Mat4::scaling(shapeSize);
    const Vector3 low = world.transformPoint({-0.5f, -0.5f, -0.5f}), high = world.transformPoint({0.5f, 0.5f, 0.5f}),
                  side = world.transformPoint({0.5f, -0.5f, -0.5f});
    EXPECT_NEAR(low.x, 1000, 25);
    EXPECT_NEAR(low.y, 1000, 25);
    EXPECT_NEAR(low.z, 0, 0.5) << "on the base plane, not the level's height";
    EXPECT_NEAR(high.x, 3000, 25);
    EXPECT_NEAR(high.y, 2000, 25);
    EXPECT_NEAR(side.x, 3000, 25) << "square to the world, not turned with the level";
    EXPECT_NEAR(side.y, 1000, 25);
}

TEST_F(ShapeCreationSession, EveryKindOfShapeIsOfferedAndTheProfileShapesArm)
{
    ASSERT_TRUE(startDrawing());
    ASSERT_TRUE(run(QStringLiteral("EditModeMenu")));
    for (int kind = 0; kind <= 10; ++kind) {
        SCOPED_TRACE(kind);
        const sora::Command *c = commands().find(QStringLiteral("ModelCreate"), kind);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isEnabled());
    }
    // 回転体 arms its band like any other kind.
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 8));
    EXPECT_EQ(st().g_PendingCreateKind, 8);
    EXPECT_EQ(context->g_ProgramState, 12);
}

TEST_F(ShapeCreationSession, ACuboidDrawnInTheTopPaneStandsOnTheBaseAndTheModeStaysArmed)
{
    ASSERT_TRUE(startDrawing());
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 4));
    EXPECT_EQ(context->g_ProgramState, 12);
    EXPECT_TRUE(commands().find(QStringLiteral("ModelCreate"), 4)->isChecked());
    EXPECT_EQ(message(), QStringLiteral("マウスドラッグで直方体の底面を指定して下さい"));
    EXPECT_EQ(surface(Top).cursor().shape(), Qt::BitmapCursor);

    const QPointF a = pixelOf(Top, {0, 0, 0}), b = pixelOf(Top, {3000, 2000, 0});
    dragTo(Top, a, b);
    EXPECT_TRUE(message().contains(QStringLiteral("：距離3000.0mm×2000.0mm：面積6.0㎡(約1.8坪)：対角線約3605.6mm")))
        << qPrintable(message());
    release(Top, b);

    ASSERT_NE(st().g_SelectedShape, -1);
    EXPECT_EQ(Qvi_GetShapeType(st().g_SelectedModel, st().g_SelectedShape), 2);
    // The band's corners lie on whole pixels (20 mm): the size is exact.
    const Box box = selectedBox();
    EXPECT_NEAR(box.min.x, 0, 20);
    EXPECT_NEAR(box.min.y, 0, 20);
    EXPECT_NEAR(box.max.x - box.min.x, 3000, 0.5);
    EXPECT_NEAR(box.max.y - box.min.y, 2000, 0.5);
    EXPECT_NEAR(box.min.z, 0, 0.5) << "rests on the base plane";
    // The default rule: the mean of the base's sides.
    EXPECT_NEAR(box.max.z, 2500, 0.5);
    EXPECT_EQ(surface(Top).cursor().shape(), Qt::BitmapCursor) << "armed for the next";
    EXPECT_EQ(st().g_ShapeIsNew, 1);
    EXPECT_EQ(context->g_ProgramState, 12);
    EXPECT_EQ(st().g_PendingCreateKind, 4);
    EXPECT_EQ(st().g_DocumentModified, 1);

    // A second one right away, in the front pane.
    drawBand(Front, {-2000, 0, 0}, {-1000, 0, 500});
    EXPECT_EQ(Qvi_GetShapeNum(st().g_SelectedModel), 2);
    EXPECT_EQ(context->g_ProgramState, 12);
}

TEST_F(ShapeCreationSession, TheOpenTreeShowsTheNewShapesGroupAtOnce)
{
    ASSERT_TRUE(startDrawing());
    sora::PartsTreeService &tree = session->drawingArea().tree();
    tree.open();
    ASSERT_NE(tree.window(), nullptr);
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 4));
    drawBand(Top, {0, 0, 0}, {1000, 1000, 0});
    const int group = st().g_SelectedModel;
    ASSERT_NE(group, -1);
    EXPECT_FALSE(tree.window()->TV().groupNodes(group).empty());
    tree.close();
}

TEST_F(ShapeCreationSession, EscapeFirstDeselectsThenEndsTheMode)
{
    ASSERT_TRUE(startDrawing());
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 3));
    drawBand(Top, {0, 0, 0}, {1000, 1000, 0});
    ASSERT_NE(st().g_SelectedShape, -1);

    QTest::keyClick(&surface(Top), Qt::Key_Escape);
    EXPECT_EQ(st().g_SelectedShape, -1);
    EXPECT_EQ(st().g_PendingCreateKind, 3) << "the first Esc only deselects";

    QTest::keyClick(&surface(Top), Qt::Key_Escape);
    EXPECT_EQ(st().g_PendingCreateKind, -1);
    EXPECT_EQ(context->g_ProgramState, 1);
    EXPECT_EQ(message(), QStringLiteral("形状作成を中止しました"));
    EXPECT_EQ(surface(Top).cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ShapeCreationSession, ADoubleClickEndsTheModeAndTheNewShapesDialogsCancelKeepsIt)
{
    ASSERT_TRUE(startDrawing());
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 4));
    drawBand(Top, {0, 0, 0}, {1000, 1000, 0});
    const int group = st().g_SelectedModel, shape = st().g_SelectedShape;
    ASSERT_NE(group, -1);

    // The double click's first press and release do nothing with the new shape selected.
    const QPointF at = pixelOf(Top, {3000, 3000, 0});
    emit surface(Top).mousePressed(Top, Left, 0, float(at.x()), float(at.y()));
    release(Top, at);
    emit surface(Top).doubleClicked(Top, Left, 0, float(at.x()), float(at.y()));
    EXPECT_EQ(st().g_PendingCreateKind, -1);
    sora::ShapePropertyDialog *dialog = session->drawingArea().shapeDialogs().opener().openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("直方体プロパティ"));
    EXPECT_EQ(context->g_ProgramState, 5);
    EXPECT_EQ(st().g_ShapeIsNew, 0) << "the properties of a shape in the scene";

    dialog->reject(); // Esc: Cancel
    EXPECT_EQ(session->drawingArea().shapeDialogs().opener().openDialog(), nullptr);
    EXPECT_EQ(Qvi_GetShapeNum(group), 1) << "the new shape stays";
    EXPECT_EQ(st().g_SelectedShape, shape);
    EXPECT_EQ(context->g_ProgramState, 4);
}

// Every kind drawn and then opened with the properties command (Ctrl+E)
// while the creation is still armed: Cancel puts its values back and keeps it.
TEST_F(ShapeCreationSession, CancelOfThePropertiesOpenedOnAShapeJustDrawnKeepsItOfEveryKind)
{
    ASSERT_TRUE(startDrawing());
    for (int kind = 0; kind <= 10; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(run(QStringLiteral("ModelCreate"), kind));
        const float x = 5000.0f * float(kind);
        drawBand(Top, {x, 0, 0}, {x + 2000, 1000, 0});
        const int group = st().g_SelectedModel, shape = st().g_SelectedShape;
        ASSERT_NE(shape, -1) << "drawn";
        const int type = Qvi_GetShapeType(group, shape);
        const int shapes = Qvi_GetShapeNum(group);
        Vector3 location, rotation, size;
        Qvi_GetShapeOffset(group, shape, location, rotation, size);

        // The properties command, as Ctrl+E runs it (a key click reaches the
        // menu's shortcut only while the window is active, which a display
        // without a window manager does not promise).
        ASSERT_TRUE(run(QStringLiteral("AllocateMenu")));
        sora::ShapePropertyDialog *dialog = session->drawingArea().shapeDialogs().opener().openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(st().g_ShapeIsNew, 0);
        dialog->buttons().cancelButton()->click();

        EXPECT_EQ(session->drawingArea().shapeDialogs().opener().openDialog(), nullptr);
        ASSERT_EQ(Qvi_GetShapeNum(group), shapes) << "type " << type;
        EXPECT_EQ(Qvi_GetShapeType(group, shape), type);
        Vector3 location2, rotation2, size2;
        Qvi_GetShapeOffset(group, shape, location2, rotation2, size2);
        EXPECT_EQ(size2.x, size.x);
        EXPECT_EQ(location2.x, location.x);
        EXPECT_EQ(context->g_ProgramState, 4);
        ASSERT_TRUE(run(QStringLiteral("EditModeMenu")));
    }
}

TEST_F(ShapeCreationSession, ADialogOnAnOlderShapeNeverDeletesIt)
{
    ASSERT_TRUE(startDrawing());
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 4));
    drawBand(Top, {0, 0, 0}, {1000, 1000, 0});
    drawBand(Top, {2000, 0, 0}, {3000, 1000, 0});
    const int group = st().g_SelectedModel;
    ASSERT_EQ(Qvi_GetShapeNum(group), 2);
    QTest::keyClick(&surface(Top), Qt::Key_Escape);
    QTest::keyClick(&surface(Top), Qt::Key_Escape);
    ASSERT_EQ(context->g_ProgramState, 1);

    // The first cuboid, picked and opened: its Cancel keeps it.
    const QPointF at = pixelOf(Top, {500, 500, 0});
    emit surface(Top).mousePressed(Top, Left, 0, float(at.x()), float(at.y()));
    release(Top, at);
    ASSERT_EQ(st().g_SelectedShape, 0);
    ASSERT_TRUE(run(QStringLiteral("AllocateMenu")));
    sora::ShapePropertyDialog *dialog = session->drawingArea().shapeDialogs().opener().openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(st().g_ShapeIsNew, 0);
    dialog->reject();
    EXPECT_EQ(Qvi_GetShapeNum(group), 2);
}

TEST_F(ShapeCreationSession, TheEditModeCommandTakesThePanesBack)
{
    ASSERT_TRUE(startDrawing());
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 4));
    ASSERT_TRUE(run(QStringLiteral("EditModeMenu")));
    EXPECT_EQ(st().g_PendingCreateKind, -1);
    EXPECT_EQ(context->g_ProgramState, 1);
    EXPECT_EQ(surface(Top).cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(commands().find(QStringLiteral("ModelCreate"), 4)->isChecked());
}

TEST_F(ShapeCreationSession, APlainClickWithNothingSelectedEndsTheMode)
{
    ASSERT_TRUE(startDrawing());
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 5));
    const QPointF at = pixelOf(Top, {0, 0, 0});
    emit surface(Top).mousePressed(Top, Left, 0, float(at.x()), float(at.y()));
    release(Top, at);
    EXPECT_EQ(st().g_PendingCreateKind, -1);
    EXPECT_EQ(context->g_ProgramState, 1);
    EXPECT_EQ(Qvi_GetPartsModelIndex(0), -1);
}

TEST_F(ShapeCreationSession, TheToolBarFollowsTheKindsAndASlabTakesItsThickness)
{
    ASSERT_TRUE(startDrawing());
    ASSERT_TRUE(run(QStringLiteral("EditModeMenu")));
    // The modelling tool bar's buttons follow the entries: 直方体 and 回転体 usable.
    sora::ToolBar &modelling = window().toolBars().modelingToolBar();
    EXPECT_EQ(modelling.itemState(6), sora::ToolBar::Normal);
    EXPECT_EQ(modelling.itemState(10), sora::ToolBar::Normal);
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 0));
    EXPECT_EQ(context->g_ProgramState, 12);
    drawBand(Top, {0, 0, 0}, {2000, 2000, 0});
    ASSERT_NE(st().g_SelectedShape, -1);
    QString name;
    Qvi_GetShapeName(st().g_SelectedModel, st().g_SelectedShape, name);
    EXPECT_EQ(name, QStringLiteral("床／天井"));
    EXPECT_NEAR(selectedBox().max.z - selectedBox().min.z, 100, 0.5) << "the slab's default thickness";
}

TEST_F(ShapeCreationSession, DrawnShapesSurviveASaveAndALoad)
{
    ASSERT_TRUE(startDrawing());
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 5));
    drawBand(Top, {0, 0, 0}, {1000, 1000, 0});
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 3));
    drawBand(Top, {2000, 0, 0}, {3000, 1000, 0});
    const int group = Qvi_GetPartsModelIndex(0);
    ASSERT_EQ(Qvi_GetShapeNum(group), 2);
    Box before[2];
    for (int shape = 0; shape < 2; ++shape) {
        Qvi_GetShapeBoundary(group, shape, 0, before[shape].min);
        Qvi_GetShapeBoundary(group, shape, 1, before[shape].max);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drawn.qrm"));
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(0, path, comment, 0, 0), 0);
    int flags = 0;
    ASSERT_GE(Qvi_LoadFile(-1, path, comment, 0, flags), 0);
    const int loaded = Qvi_GetPartsModelIndex(0);
    ASSERT_NE(loaded, -1);
    ASSERT_EQ(Qvi_GetShapeNum(loaded), 2);
    EXPECT_EQ(Qvi_GetShapeType(loaded, 0), 3);
    EXPECT_EQ(Qvi_GetShapeType(loaded, 1), 1);
    for (int shape = 0; shape < 2; ++shape) {
        SCOPED_TRACE(shape);
        Box after;
        Qvi_GetShapeBoundary(loaded, shape, 0, after.min);
        Qvi_GetShapeBoundary(loaded, shape, 1, after.max);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(after.min[k], before[shape].min[k], 0.01);
            EXPECT_NEAR(after.max[k], before[shape].max[k], 0.01);
        }
    }
}

// A drawn shape that has since been kept (deselected, confirmed with OK, or
// read back from a file into a fresh document) is an existing shape: a
// property dialog's Cancel takes back the dialog's edits and leaves the shape.
enum class KeptBy { EscapeTwice, OkThenReopen, NewDocumentAndLoad };
struct KeptShapeCase {
    const char *name;
    KeptBy how;
};

class KeptShapeSession : public ShapeCreationSession, public ::testing::WithParamInterface<KeptShapeCase> {
protected:
    sora::ShapePropertyDialog *openDialog() { return session->drawingArea().shapeDialogs().opener().openDialog(); }
    /// A double click on `at` while the creation mode is armed.
    void doubleClick(QPointF at)
    {
        emit surface(Top).mousePressed(Top, Left, 0, float(at.x()), float(at.y()));
        release(Top, at);
        emit surface(Top).doubleClicked(Top, Left, 0, float(at.x()), float(at.y()));
    }
    void click(QPointF at)
    {
        emit surface(Top).mousePressed(Top, Left, 0, float(at.x()), float(at.y()));
        release(Top, at);
    }
};

TEST_P(KeptShapeSession, CancelOfItsDialogKeepsTheShape)
{
    ASSERT_TRUE(startDrawing());
    ASSERT_TRUE(run(QStringLiteral("ModelCreate"), 4));
    drawBand(Top, {0, 0, 0}, {1000, 1000, 0});
    QPointF inside = pixelOf(Top, {500, 500, 0});
    QTemporaryDir dir;
    switch (GetParam().how) {
    case KeptBy::EscapeTwice:
        QTest::keyClick(&surface(Top), Qt::Key_Escape);
        QTest::keyClick(&surface(Top), Qt::Key_Escape);
        ASSERT_EQ(st().g_PendingCreateKind, -1);
        click(inside);
        break;
    case KeptBy::OkThenReopen:
        doubleClick(pixelOf(Top, {3000, 3000, 0}));
        ASSERT_NE(openDialog(), nullptr);
        openDialog()->buttons().okButton()->click();
        ASSERT_EQ(openDialog(), nullptr);
        break;
    case KeptBy::NewDocumentAndLoad: {
        QString comment;
        const QString path = dir.filePath(QStringLiteral("kept.qrm"));
        ASSERT_EQ(Qvi_SaveFile(0, path, comment, 0, 0), 0);
        context->state.g_DocumentModified = 0; // nothing to ask about
        ASSERT_TRUE(run(QStringLiteral("InitMenu")));
        int flags = 0;
        ASSERT_GE(Qvi_LoadFile(-1, path, comment, 0, flags), 0);
        session->drawingArea().redraw().RefreshPanes();
        inside = pixelOf(Top, {500, 500, 0}); // the new document has its own view
        ASSERT_TRUE(run(QStringLiteral("EditModeMenu"))); // a new document starts in the view mode
        click(inside);
        break;
    }
    }
    ASSERT_NE(st().g_SelectedShape, -1);
    const int group = st().g_SelectedModel;
    EXPECT_EQ(st().g_ShapeIsNew, 0);

    ASSERT_TRUE(run(QStringLiteral("AllocateMenu")));
    ASSERT_NE(openDialog(), nullptr);
    openDialog()->buttons().cancelButton()->click();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(Qvi_GetShapeNum(group), 1) << "the kept shape stays";
    EXPECT_NE(st().g_SelectedShape, -1) << "and stays selected";
    EXPECT_EQ(context->g_ProgramState, 4);
}

INSTANTIATE_TEST_SUITE_P(, KeptShapeSession,
                         ::testing::Values(KeptShapeCase{"EscapeTwice", KeptBy::EscapeTwice},
                                           KeptShapeCase{"OkThenReopen", KeptBy::OkThenReopen},
                                           KeptShapeCase{"NewDocumentAndLoad", KeptBy::NewDocumentAndLoad}),
                         [](const ::testing::TestParamInfo<KeptShapeCase> &info) { return info.param.name; });

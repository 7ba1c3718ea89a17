// The drawing panes in the running program: what a drag turns off while it
// runs, what an open edit dialog learns from a drag, and what the level
// commands reset.

#include "running_session.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/main_menus.h"
#include "frame/lifecycle/document_lifecycle.h"
#include "frame/session/main_window_services.h"
#include "panes/mouse_dispatch.h"
#include "panes/pane_surface.h"
#include "panes/selection.h"
#include "panes/selection_name_offset.h"
#include "parts/level.h"
#include "render/scene_renderer.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <array>
#include <functional>

class DrawingAreaSession : public RunningSession {
protected:
    static int shadingMode()
    {
        int mode = -1;
        Qvi_GetShadingMode(mode);
        return mode;
    }
    static int textureMode()
    {
        int mode = -1;
        Qvi_GetTextureMode(mode);
        return mode;
    }

    /// A new part of the scene holding one 2 m box at its origin.
    struct BoxPart {
        int part, model, box;
    };
    static BoxPart makeBoxPart()
    {
        BoxPart made{Qvi_CreateChildParts(0), Qvi_CreateModel(), -1};
        Qvi_AddModel(made.part, made.model);
        made.box = Qvi_CreateShape(made.model, 2);
        Vector3 at{0, 0, 0}, turned{0, 0, 0}, size{2000, 2000, 2000};
        Qvi_SetShapeOffset(made.model, made.box, at, turned, size);
        return made;
    }
};

TEST_F(DrawingAreaSession, TheShadingSettingTurnsShadingAndTexturesOffDuringADrag)
{
    // Bits 1 shading off, 2 textures off, 8 also in the walk-through; 4 is
    // the panes' own (synchronised redraw) and turns nothing off.
    setUserInt("Environment", "Shading", 3);
    ASSERT_TRUE(start());
    struct Row {
        int flags;
        int state;
        bool shadingOff, texturesOff;
    };
    const Row rows[] = {
        {3, 0, true, true},   // as stored: the setting reaches the drag
        {1, 0, true, false},  {2, 0, false, true}, {4, 0, false, false},
        {1, 15, false, false}, // the walk-through draws in full without bit 8
        {9, 15, true, false}, {10, 15, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "flags " << row.flags << ", state " << row.state);
        if (row.flags != 3)
            context->environment.g_DragDrawFlags = qint16(row.flags);
        session->services().SetProgramState(row.state);
        Qvi_SetShadingMode(1);
        Qvi_SetTextureMode(1);
        drag(3, {100, 100}, {140, 120}, [&] {
            EXPECT_EQ(shadingMode(), row.shadingOff ? 0 : 1);
            EXPECT_EQ(textureMode(), row.texturesOff ? 0 : 1);
        });
        EXPECT_EQ(shadingMode(), 1) << "the release gives shading back";
        EXPECT_EQ(textureMode(), 1) << "the release gives textures back";
    }
}

TEST_F(DrawingAreaSession, ADragShowsTheNewOffsetInTheOpenShapeDialog)
{
    ASSERT_TRUE(start());
    // A box of 2 m inside a part, edited at the part's level, its dialog open.
    const auto [part, model, box] = makeBoxPart();
    ASSERT_TRUE(session->drawingArea().level().Mai_DispSelectLevel(part, true));
    session->drawingArea().selection().selectShape(model, box, -1, true);
    context->state.g_OpenShapeDialogType = 2; // the box's property dialog
    session->services().SetProgramState(5);
    const sora::EditRecord before = session->drawingArea().nameOffset().record();

    int x = 0, y = 0;
    Vector3 centre{0, 0, 0};
    ASSERT_EQ(Qvi_GetPosInWindow(2, centre, x, y), 0);
    // Far enough for the grid snap to keep a move.
    drag(2, QPointF(x, y), QPointF(x + 150, y));

    Vector3 moved{}, rotation{}, movedSize{};
    ASSERT_EQ(Qvi_GetShapeOffset(model, box, moved, rotation, movedSize), 0);
    ASSERT_GT(moved.x, 0.0f) << "the drag moved the box";
    const sora::EditRecord &after = session->drawingArea().nameOffset().record();
    EXPECT_EQ(after.g_EditPosition, moved);
    EXPECT_NE(after.g_EditPosition, before.g_EditPosition);
    EXPECT_EQ(after.g_EditSize, movedSize);
}

TEST_F(DrawingAreaSession, ALevelCommandEndsAnArmedCreationAndItsPointer)
{
    ASSERT_TRUE(start());
    const int part = Qvi_CreateChildParts(0);
    // A creation command is armed and shows its pointer.
    context->state.g_PendingCreateKind = 3;
    window().setCursor(Qt::CrossCursor);
    session->drawingArea().selection().selectPart(part, true);
    ASSERT_EQ(window().cursor().shape(), Qt::CrossCursor) << "a state change keeps the creation's pointer";

    window().commands().run(QStringLiteral("MoveDownMenu"));

    EXPECT_EQ(context->state.g_CurrentLevel, part);
    EXPECT_EQ(context->state.g_PendingCreateKind, -1);
    EXPECT_EQ(window().cursor().shape(), Qt::ArrowCursor) << "the default pointer is back";
}

TEST_F(DrawingAreaSession, ANewDocumentPutsADragThatWasUnderWayBackToIdle)
{
    ASSERT_TRUE(start());
    sora::DrawAreaDragState &drag = session->drawingArea().mouse().state();
    drag.DragPhase = -2;
    drag.PressX = 40;
    drag.LastY = 12;
    drag.SavedShadingMode = 1;
    drag.SavedTextureMode = 1;

    session->services().Mai_NewFile();

    EXPECT_EQ(drag.DragPhase, 0);
    EXPECT_EQ(drag.PressX, 0.0f);
    EXPECT_EQ(drag.LastY, 0.0f);
    EXPECT_EQ(drag.SavedShadingMode, 0);
    EXPECT_EQ(drag.SavedTextureMode, 0);
}

TEST_F(DrawingAreaSession, APressInAPaneHoldsAWalkThatPlaysByItself)
{
    ASSERT_TRUE(start());
    sora::MotionState &motion = session->lifecycle().mainTimer().motion();
    ASSERT_EQ(motion.RotationPaused, 0);
    session->drawingArea().mouse().state().AutoPlayRunning = true;

    sora::PaneSurface *surface = window().drawAreaPicture(3);
    ASSERT_NE(surface, nullptr);
    emit surface->mousePressed(3, sora::PaneInput::LeftButton, 0, 20, 20);
    emit surface->mouseReleased(3, sora::PaneInput::LeftButton, 0, 20, 20);

    EXPECT_EQ(motion.RotationPaused, -1);
}

TEST_F(DrawingAreaSession, UndoOfADragMovesTheDraggedPartBackWhateverIsSelectedThen)
{
    ASSERT_TRUE(start());
    // Two parts of a 2 m box each, side by side.
    std::array<int, 2> parts{};
    for (int i = 0; i < 2; ++i) {
        parts[i] = makeBoxPart().part;
        Vector3 turned{0, 0, 0};
        Vector3 place{i == 0 ? -3000.0f : 3000.0f, 0, 0}, one{1, 1, 1};
        Qvi_SetPartsOffset(parts[i], place, turned, one);
    }
    session->services().SetProgramState(1);
    sora::Selection &selection = session->drawingArea().selection();
    selection.selectPart(parts[0], true);

    int x = 0, y = 0;
    Vector3 centre{-3000, 0, 0};
    ASSERT_EQ(Qvi_GetPosInWindow(2, centre, x, y), 0);
    drag(2, QPointF(x, y), QPointF(x + 150, y));
    Vector3 moved{}, rotation{}, size{};
    Qvi_GetPartsOffset(parts[0], moved, rotation, size);
    ASSERT_GT(moved.x, -3000.0f) << "the drag moved the part";

    // Another part selected without a state switch (as a Shift click does):
    // the move is still the edit to undo.
    selection.Prt_Deselect();
    selection.selectPart(parts[1], false);
    ASSERT_TRUE(session->window().commands().run(QStringLiteral("UndoMenu")));
    Vector3 back{};
    Qvi_GetPartsOffset(parts[0], back, rotation, size);
    EXPECT_EQ(back, (Vector3{-3000, 0, 0}));
    Vector3 other{};
    Qvi_GetPartsOffset(parts[1], other, rotation, size);
    EXPECT_EQ(other, (Vector3{3000, 0, 0})) << "the part selected now stays where it is";
}

// Esc while the selection is dragged calls the drag off: the part goes back
// where the drag began and stays selected, the release changes nothing, and
// Undo still takes back the edit before the drag. The next Esc deselects.
TEST_F(DrawingAreaSession, EscapeDuringADragPutsThePartBackAndKeepsTheEarlierUndo)
{
    ASSERT_TRUE(start());
    const auto [part, model, box] = makeBoxPart();
    Vector3 turned{0, 0, 0}, one{1, 1, 1};
    Vector3 first{-3000, 0, 0};
    Qvi_SetPartsOffset(part, first, turned, one);
    session->services().SetProgramState(1);
    session->drawingArea().selection().selectPart(part, true);
    const auto location = [part] {
        Vector3 at{}, rotation{}, scale{};
        Qvi_GetPartsOffset(part, at, rotation, scale);
        return at;
    };
    sora::PaneSurface *top = window().drawAreaPicture(2);
    ASSERT_NE(top, nullptr);

    // An earlier edit: one arrow-key step.
    QTest::keyClick(top, Qt::Key_Right);
    const Vector3 before = location();
    ASSERT_NE(before, first);

    int x = 0, y = 0;
    Vector3 pressAt = before;
    ASSERT_EQ(Qvi_GetPosInWindow(2, pressAt, x, y), 0);
    drag(2, QPointF(x, y), QPointF(x + 150, y), [&] {
        ASSERT_NE(location(), before) << "the drag moves the part";
        QTest::keyClick(top, Qt::Key_Escape);
        EXPECT_EQ(location(), before) << "Esc puts it back at once";
    });
    EXPECT_EQ(location(), before) << "the release after Esc moves nothing";
    EXPECT_EQ(context->state.g_SelectedParts, part) << "the first Esc only ends the drag";

    ASSERT_TRUE(session->window().commands().run(QStringLiteral("UndoMenu")));
    EXPECT_EQ(location(), first) << "Undo takes back the arrow-key step";

    QTest::keyClick(top, Qt::Key_Escape);
    EXPECT_EQ(context->state.g_SelectedParts, -1) << "the next Esc deselects";
}

// The Esc that closes a menu or a dialog is theirs: its release, which comes
// to the main window once they are gone, neither deselects nor takes the
// undo. Real key events go through the event loop as the display sends
// them: the press to the open menu or dialog, the release to the main window.
TEST_F(DrawingAreaSession, AnEscThatClosesAMenuOrADialogLeavesTheSelectionAndItsUndo)
{
    ASSERT_TRUE(start());
    window().show();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    const auto [part, model, box] = makeBoxPart();
    session->services().SetProgramState(1);
    session->drawingArea().selection().selectPart(part, true);
    sora::PaneSurface *top = window().drawAreaPicture(2);
    ASSERT_NE(top, nullptr);
    QTest::keyClick(top, Qt::Key_Right); // an edit to undo
    const sora::Command *undo = window().commands().find(QStringLiteral("UndoMenu"));
    ASSERT_TRUE(undo && undo->isReachable());

    // The 編集 menu opened from the menu bar, closed with Esc.
    QMenu *edit = window().menus().menu(QStringLiteral("EditMenu"));
    ASSERT_NE(edit, nullptr);
    window().menuBar()->setActiveAction(edit->menuAction());
    ASSERT_TRUE(waitFor([edit] { return QApplication::activePopupWidget() == edit; }));
    QTest::keyPress(window().windowHandle(), Qt::Key_Escape);
    ASSERT_FALSE(edit->isVisible());
    QTest::keyRelease(window().windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(context->state.g_SelectedParts, part) << "the menu's Esc deselects nothing";
    EXPECT_TRUE(undo->isReachable()) << "and keeps the undo";

    // A shape's property dialog closed with Esc: its Cancel keeps the shape selected.
    session->drawingArea().selection().selectShape(model, box, -1, true);
    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    QWidget *dialog = nullptr;
    ASSERT_TRUE(waitFor([&dialog, this] {
        dialog = QApplication::activeWindow();
        return dialog && dialog != &window();
    }));
    QTest::keyPress(dialog->windowHandle(), Qt::Key_Escape);
    ASSERT_EQ(context->state.g_OpenShapeDialogType, -1) << "Esc is the dialog's Cancel";
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyRelease(window().windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(context->state.g_SelectedModel, model);
    EXPECT_EQ(context->state.g_SelectedShape, box) << "the dialog's Esc leaves the shape selected";
    EXPECT_EQ(context->g_ProgramState, 4);

    // An Esc the main window has from press to release still deselects.
    QTest::keyClick(window().windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(context->state.g_SelectedShape, -1);
}

// A click that selects a part draws its box and handles over the scene the
// panes drew last: no scene is drawn again, and the pane shows the box.
TEST_F(DrawingAreaSession, AClickThatSelectsDrawsNoSceneAgain)
{
    ASSERT_TRUE(start());
    const BoxPart box = makeBoxPart();
    Qvi_ViewWholeOrthogonal(1);
    session->services().SetProgramState(1);
    sora::PaneSurface *top = window().drawAreaPicture(2);
    ASSERT_NE(top, nullptr);
    int paints = 0;
    QObject::connect(top, &sora::PaneSurface::painted, top, [&paints] { ++paints; });
    for (int pane = 0; pane < 4; ++pane)
        Qvi_Draw(pane);
    ASSERT_TRUE(waitFor([&] { return paints > 0 && top->hasPicture(); }));
    const auto hasHighlight = [](const QImage &picture) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == qRgb(255, 0, 255))
                    return true;
        return false;
    };
    ASSERT_FALSE(hasHighlight(top->shownPicture()));

    const std::uint64_t scenes = qv::SceneRenderer::sceneDrawsEverywhere();
    int x = 0, y = 0;
    Vector3 centre{0, 0, 1000};
    ASSERT_EQ(Qvi_GetPosInWindow(2, centre, x, y), 0);
    paints = 0;
    emit top->mousePressed(2, sora::PaneInput::LeftButton, 0, float(x), float(y));
    emit top->mouseReleased(2, sora::PaneInput::LeftButton, 0, float(x), float(y));
    int selected = -1, model = -1, shape = -1;
    ASSERT_TRUE(waitFor([&] {
        Qvi_GetSelection(selected, model, shape);
        return selected == box.part && paints > 0;
    }));
    EXPECT_TRUE(hasHighlight(top->shownPicture())) << "the selection's box shows";
    EXPECT_EQ(qv::SceneRenderer::sceneDrawsEverywhere(), scenes);
}

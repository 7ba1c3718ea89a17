// The keys in the running program: a click gives a pane the focus and a
// selection, its arrows nudge the selection and the Edit menu's Undo takes
// the nudge back, Space cycles through the objects under the click once per
// key stroke, Escape ends the selection through the Deselect command, and
// the main window's Ctrl+End and Ctrl+@ reach the status bar and the
// draw-type dialog.

#include "running_session.h"

#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/status/status_bar.h"
#include "panes/pane_surface.h"
#include "parts/parts_draw_type_dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class KeysSession : public RunningSession {
protected:
    /// Starts the program in the edit mode with its window active.
    void startEditing()
    {
        ASSERT_TRUE(start());
        window().show();
        window().activateWindow();
        // Slow on a loaded machine without a window manager: allow it time.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window(), 20000));
        ASSERT_TRUE(window().commands().run(QStringLiteral("EditModeMenu")));
        ASSERT_EQ(context->g_ProgramState, 1);
    }

    /// A part under the root at `at` whose group holds one 1000 mm cube.
    static int cubePart(Vector3 at)
    {
        const int part = Qvi_CreateChildParts(0);
        Vector3 rotation{}, one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, rotation, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 origin{}, cube{1000, 1000, 1000};
        Qvi_SetShapeOffset(model, shape, origin, rotation, cube);
        return part;
    }

    /// Clicks the top pane where it shows `point`; the pane takes the focus.
    sora::PaneSurface *clickTopPaneAt(Vector3 point)
    {
        sora::PaneSurface *surface = window().drawAreaPicture(2);
        // The pane has its size and its first frame before a point is mapped onto it.
        if (!surface || !waitFor([surface] { return surface->hasPicture(); }, 20000))
            return nullptr;
        QCoreApplication::processEvents();
        int x = 0, y = 0;
        if (Qvi_GetPosInWindow(2, point, x, y) != 0)
            return nullptr;
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(x, y));
        QCoreApplication::processEvents();
        return surface;
    }

    static Vector3 location(int part)
    {
        Vector3 at, rotation, size;
        Qvi_GetPartsOffset(part, at, rotation, size);
        return at;
    }
};

TEST_F(KeysSession, ShiftRightNudgesTheClickedPartATenthOfTheGridAndUndoTakesItBack)
{
    ASSERT_NO_FATAL_FAILURE(startEditing());
    const int part = cubePart({0, 0, 0});
    sora::PaneSurface *top = clickTopPaneAt({0, 0, 0});
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(context->state.g_SelectedParts, part);
    ASSERT_EQ(QApplication::focusWidget(), top);

    float grid = 0;
    Qvi_GetGridInterval(grid);
    QTest::keyClick(top, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_FLOAT_EQ(location(part).x, grid / 10);
    EXPECT_EQ(location(part).y, 0.0f);
    QTest::keyClick(top, Qt::Key_Up);
    EXPECT_FLOAT_EQ(location(part).y, grid / 2) << "the top pane's plane";

    ASSERT_TRUE(window().commands().run(QStringLiteral("UndoMenu")));
    EXPECT_FLOAT_EQ(location(part).y, 0.0f) << "Undo takes back the last key";
    EXPECT_FLOAT_EQ(location(part).x, grid / 10);
}

TEST_F(KeysSession, SpaceCyclesThroughStackedPartsOncePerKeyStroke)
{
    ASSERT_NO_FATAL_FAILURE(startEditing());
    const int low = cubePart({0, 0, 0});
    const int high = cubePart({0, 0, 2000});
    sora::PaneSurface *top = clickTopPaneAt({0, 0, 0});
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(context->state.g_SelectedParts, high) << "the top view sees the higher cube first";

    QTest::keyPress(top, Qt::Key_Space);
    EXPECT_EQ(context->state.g_SelectedParts, low);
    QTest::simulateEvent(top, true, Qt::Key_Space, {}, QStringLiteral(" "), true); // the key repeats
    EXPECT_EQ(context->state.g_SelectedParts, low) << "a held Space cycles once";
    QTest::keyRelease(top, Qt::Key_Space);
    QTest::keyClick(top, Qt::Key_Space);
    EXPECT_EQ(context->state.g_SelectedParts, high);
}

TEST_F(KeysSession, EscapeEndsTheSelectionThroughTheDeselectCommand)
{
    ASSERT_NO_FATAL_FAILURE(startEditing());
    const int part = cubePart({0, 0, 0});
    sora::PaneSurface *top = clickTopPaneAt({0, 0, 0});
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(context->state.g_SelectedParts, part);
    ASSERT_EQ(context->g_ProgramState, 2);

    QTest::keyClick(top, Qt::Key_Escape);
    EXPECT_EQ(context->state.g_SelectedParts, -1);
    EXPECT_EQ(context->g_ProgramState, 1);
}

TEST_F(KeysSession, CtrlEndShowsThePolygonCountAndCtrlAtOpensTheDrawTypeDialogOnce)
{
    ASSERT_NO_FATAL_FAILURE(startEditing());
    const int part = cubePart({0, 0, 0});
    sora::PaneSurface *top = clickTopPaneAt({0, 0, 0});
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(context->state.g_SelectedParts, part);

    QTest::keyClick(top, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("Message")), QStringLiteral("ポリゴン数：12"));

    // Every draw-type dialog that shows is cancelled and counted.
    int shown = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        // A dialog still closing when the timer comes again is counted once.
        auto *dialog = qobject_cast<sora::PartsDrawTypeDialog *>(QApplication::activeModalWidget());
        if (dialog && !dialog->property("counted").toBool()) {
            dialog->setProperty("counted", true);
            ++shown;
            dialog->CancelButton().click();
        }
    });
    closer.start(10);
    QTest::keyClick(top, Qt::Key_At, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_EQ(shown, 1) << "one way in: the main window's key table";
}

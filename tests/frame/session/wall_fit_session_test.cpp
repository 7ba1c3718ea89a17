// The wall-opening mode in the running program: the menu switch, a window
// dragged along a wall that follows it with its opening (and Undo that puts
// the wall back), and the part property dialog whose Cancel gives back the
// opening its Preview cut.

#include "running_session.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/part_dialogs_session.h"
#include "panes/mouse_dispatch.h"
#include "panes/selection.h"
#include "parts/level.h"
#include "parts/part_property_dialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

struct WallValues {
    int kind = 0;
    float width = 0, height = 0, start = 0, sill = 0;
    int section = 0, inner = 0;
    friend bool operator==(const WallValues &, const WallValues &) = default;
};

class WallFitSession : public RunningSession {
protected:
    /// A room under the root whose group holds a wall 3600 long and 2400
    /// high along x with a door opening of its own, and in the room a window
    /// (900 x 200 x 1200 around its origin) at `at`. The room is the level.
    void buildRoom(Vector3 at)
    {
        room = Qvi_CreateChildParts(0);
        walls = Qvi_CreateModel();
        Qvi_AddModel(room, walls);
        wall = Qvi_CreateShape(walls, 9);
        Vector3 centre{0, 0, 1200}, none{}, size{3600, 120, 2400};
        Qvi_SetShapeOffset(walls, wall, centre, none, size);
        float w = 0.1f, h = 0.5f, s = 0.1f, t = 0;
        Qvi_SetWallParameter(walls, wall, 1, w, h, s, t, 1, 0);
        original = wallValues();

        windowPart = Qvi_CreateChildParts(room);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(windowPart, model);
        const int cube = Qvi_CreateShape(model, 2);
        Vector3 origin{}, glass{900, 200, 1200}, one{1, 1, 1};
        Qvi_SetShapeOffset(model, cube, origin, none, glass);
        Qvi_SetPartsOffset(windowPart, at, none, one);
        session->drawingArea().level().Mai_DispSelectLevel(room, false);
        session->drawingArea().selection().selectPart(windowPart, true);
    }

    WallValues wallValues() const
    {
        WallValues v;
        Qvi_GetWallParameter(walls, wall, v.kind, v.width, v.height, v.start, v.sill, v.section, v.inner);
        return v;
    }

    Vector3 windowRotation() const
    {
        Vector3 at, rotation, size;
        Qvi_GetPartsOffset(windowPart, at, rotation, size);
        return rotation;
    }

    sora::Command &mode() { return *window().commands().find(QStringLiteral("OpenWindowMode")); }

    /// The pane that looks along y (the front view).
    static int frontPane()
    {
        for (int pane = 0; pane < 3; ++pane) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            Vector3 a{0, 0, 0}, b{0, 1000, 0};
            Qvi_GetPosInWindow(pane, a, x0, y0);
            Qvi_GetPosInWindow(pane, b, x1, y1);
            if (x0 == x1 && y0 == y1)
                return pane;
        }
        return -1;
    }

    int room = -1, walls = -1, wall = -1, windowPart = -1;
    WallValues original;
};

TEST_F(WallFitSession, TheMenuSwitchesTheModeAndOffPutsTheDefaultPointerBack)
{
    ASSERT_TRUE(start());
    buildRoom({0, 2000, 1200});
    ASSERT_TRUE(window().commands().run(QStringLiteral("OpenWindowMode")));
    EXPECT_TRUE(mode().isChecked());
    EXPECT_EQ(context->g_ProgramState, 2) << "the selection mode, with the window selected";
    EXPECT_EQ(session->drawingArea().mouse().state().g_DrawAreaCursorKey, QStringLiteral("-1"))
        << "the next mouse move sets the pointer";

    window().setCursor(Qt::CrossCursor);
    ASSERT_TRUE(window().commands().run(QStringLiteral("OpenWindowMode")));
    EXPECT_FALSE(mode().isChecked());
    EXPECT_EQ(window().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WallFitSession, AWindowDraggedAlongTheWallTakesItsOpeningWithItAndUndoPutsTheWallBack)
{
    ASSERT_TRUE(start());
    buildRoom({0, 0, 1200});
    ASSERT_TRUE(window().commands().run(QStringLiteral("OpenWindowMode")));
    Qvi_SetGridMode(0); // no snapping: the window keeps its height
    const int pane = frontPane();
    ASSERT_GE(pane, 0);
    int x = 0, y = 0, wallEndX = 0;
    Vector3 centre{0, 0, 1200}, wallEnd{1800, 0, 1200};
    ASSERT_EQ(Qvi_GetPosInWindow(pane, centre, x, y), 0);
    ASSERT_EQ(Qvi_GetPosInWindow(pane, wallEnd, wallEndX, y), 0);
    drag(pane, QPointF(x, y), QPointF(x + (wallEndX - x) / 3, y)); // a third of the way to the wall's end

    Vector3 at, rotation, size;
    Qvi_GetPartsOffset(windowPart, at, rotation, size);
    ASSERT_GT(at.x, 0.0f) << "the drag moved the window along the wall";
    const WallValues cut = wallValues();
    EXPECT_EQ(cut.kind, 2);
    EXPECT_NEAR(cut.width, 0.25f, 1e-4f);
    EXPECT_NEAR(cut.height, 0.5f, 1e-4f);
    EXPECT_NEAR(cut.start, 0.375f + at.x / 3600, 1e-3f) << "the opening follows the window";
    EXPECT_NEAR(cut.sill, 0.25f, 1e-4f);
    EXPECT_EQ(cut.section, original.section);

    ASSERT_TRUE(window().commands().run(QStringLiteral("UndoMenu")));
    EXPECT_EQ(wallValues(), original);
    Qvi_GetPartsOffset(windowPart, at, rotation, size);
    EXPECT_EQ(at, (Vector3{0, 0, 1200}));
}

TEST_F(WallFitSession, CancelInThePropertyDialogGivesTheWallTheOpeningItHadBeforePreview)
{
    ASSERT_TRUE(start());
    // The window stands away from the wall when the dialog opens: nothing is
    // collected then, and the wall its Preview cuts is recorded by the fit.
    buildRoom({0, 2000, 1200});
    ASSERT_TRUE(window().commands().run(QStringLiteral("OpenWindowMode")));
    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    sora::PartPropertyDialog *dialog = session->drawingArea().partDialogs().partPropertyDialog();
    ASSERT_NE(dialog, nullptr);

    dialog->positionBox(1).setText(QStringLiteral("0"));
    dialog->rotationBox(2).setText(QStringLiteral("175"));
    dialog->buttons().previewButton()->click();
    EXPECT_EQ(wallValues().kind, 2) << "Preview cut the opening";
    EXPECT_NEAR(windowRotation().z, 180, 1e-3f) << "and turned the window along the wall";

    dialog->buttons().cancelButton()->click();
    EXPECT_EQ(wallValues(), original);
    Vector3 at, rotation, size;
    Qvi_GetPartsOffset(windowPart, at, rotation, size);
    EXPECT_EQ(at, (Vector3{0, 2000, 1200}));
    EXPECT_EQ(rotation.z, 0);
}

} // namespace

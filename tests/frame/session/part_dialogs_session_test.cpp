// The part property dialog in the running program: opened by the Edit
// menu's "プロパティ(&E)..." for the selected part, following a drag of that
// part in a pane, and giving it back on Cancel.

#include "running_session.h"

#include "core/basics/number_format.h"
#include "frame/menus/command_registry.h"
#include "frame/session/part_dialogs_session.h"
#include "panes/pane_surface.h"
#include "panes/selection.h"
#include "modal_dialog_answer.h"
#include "parts/part_property_dialog.h"
#include "core/dialogs/edit_dialog_buttons.h"

#include "parts/new_part_dialog.h"
#include "parts/level.h"
#include "parts/rename_dialog.h"
#include "parts/tree_key.h"
#include "parts/tree_service.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"
#include "parts/tree_window_menus.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Drives the part property dialog, the two naming forms and the tree window of a started session,
// then reads the parts back through the engine's Qvi_ calls. Each test calls start() first, makes
// its parts and selects one or sets the current level, because the menu commands take their target
// from that shared state. The dialog is left open between steps, so a test can drag or change the
// selection before pressing a button. The naming forms are instead answered by a callback set up
// before the command that shows them.
class PartDialogsSession : public RunningSession {
protected:
    // Asks the session again on each call, so it gives nullptr once the dialog has closed. A
    // pointer kept from an earlier call must not be used after OK or Cancel.
    sora::PartPropertyDialog *dialog() { return session->drawingArea().partDialogs().partPropertyDialog(); }
};

TEST_F(PartDialogsSession, ThePropertyCommandEditsTheSelectedPartAndCancelGivesADragBack)
{
    ASSERT_TRUE(start());
    const int part = cubePart();
    session->drawingArea().selection().selectPart(part, true);
    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    sora::PartPropertyDialog *d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->part(), part);
    EXPECT_EQ(context->g_ProgramState, 3);
    EXPECT_EQ(d->positionBox(0).text(), QStringLiteral("0.0"));

    int x = 0, y = 0;
    Vector3 centre{0, 0, 0};
    // Turns the origin, where the cube stands, into a position in pane 2, so that the drag starts
    // on the part.
    ASSERT_EQ(Qvi_GetPosInWindow(2, centre, x, y), 0);
    drag(2, QPointF(x, y), QPointF(x + 150, y)); // far enough for the grid snap to keep a move
    Vector3 moved, rotation, size;
    Qvi_GetPartsOffset(part, moved, rotation, size);
    ASSERT_GT(moved.x, 0.0f) << "the drag moved the part";
    EXPECT_EQ(d->positionBox(0).text(), sora::FormatNumber(moved.x, context->environment.g_LengthFormat))
        << "the open dialog shows where the drag left the part";

    // Cancel takes back the move made in the pane as well, not just typed values: the offset
    // returns to the zero it had when the dialog opened.
    d->buttons().cancelButton()->click();
    Qvi_GetPartsOffset(part, moved, rotation, size);
    EXPECT_EQ(moved, (Vector3{0, 0, 0}));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(session->drawingArea().partDialogs().placementEditorOpen());
}

TEST_F(PartDialogsSession, OkWritesThePartItWasOpenedForAfterTheSelectionMoved)
{
    ASSERT_TRUE(start());
    const int part = cubePart();
    const int other = cubePart();
    session->drawingArea().selection().selectPart(part, true);
    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    ASSERT_NE(dialog(), nullptr);
    dialog()->nameBox().setText(QStringLiteral("食器棚"));
    // The selection moves on while the dialog stays open for the first part, so the two now
    // differ.
    session->drawingArea().selection().selectPart(other, true);
    EXPECT_EQ(session->drawingArea().partDialogs().placementEditorForSelection(), 0)
        << "a drag of the other part is not the dialog's to show";

    // OK must go by the part the dialog was opened for. Going by the current selection would put
    // the new name on the other part.
    dialog()->buttons().okButton()->click();
    QString name, otherName;
    Qvi_GetPartsName(part, name);
    Qvi_GetPartsName(other, otherName);
    EXPECT_EQ(name, QStringLiteral("食器棚"));
    EXPECT_NE(otherName, QStringLiteral("食器棚"));
    EXPECT_EQ(context->state.g_DocumentModified, 1);
}

TEST_F(PartDialogsSession, AWidthTypedAndKeptByOkIsTakenBackByUndo)
{
    ASSERT_TRUE(start());
    const int part = cubePart();
    session->drawingArea().selection().selectPart(part, true);
    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    ASSERT_NE(dialog(), nullptr);
    // The box shows 1000 times the kept size: 1200 typed is stored as 1.2, and one undo brings
    // back 1.0.
    dialog()->sizeBox(0).setText(QStringLiteral("1200"));
    dialog()->buttons().okButton()->click();
    Vector3 at, rotation, size;
    Qvi_GetPartsOffset(part, at, rotation, size);
    ASSERT_FLOAT_EQ(size.x, 1.2f);

    ASSERT_TRUE(window().commands().run(QStringLiteral("UndoMenu")));
    Qvi_GetPartsOffset(part, at, rotation, size);
    EXPECT_FLOAT_EQ(size.x, 1.0f);
}


TEST_F(PartDialogsSession, ANewChildPartIsMadeUnderTheLevelAndRenamedInTheTree)
{
    ASSERT_TRUE(start());
    const int floor = Qvi_CreateChildParts(0);
    QString floorName = QStringLiteral("1階");
    Qvi_SetPartsName(floor, floorName);
    // The new child goes under the current level, so the floor has to be made current before the
    // command runs.
    session->drawingArea().level().Mai_DispSelectLevel(floor, false);
    // Cleared after the setup, so the 1 expected below comes from the create command.
    context->state.g_DocumentModified = 0;

    // Set up before the command, since the form is modal and run() would otherwise wait for an
    // answer.
    answerNextDialog<sora::Prt_NameForm>([](sora::Prt_NameForm &d) {
        d.NewNameText().setText(QStringLiteral("寝室"));
        d.accept();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("CreateChildPartsMenu")));
    ASSERT_EQ(Qvi_GetChildPartsNum(floor), 1);
    const int room = Qvi_GetChildPartsIndex(floor, 0);
    QString name;
    Qvi_GetPartsName(room, name);
    EXPECT_EQ(name, QStringLiteral("寝室"));
    EXPECT_EQ(context->state.g_CurrentLevel, room);
    EXPECT_EQ(context->state.g_DocumentModified, 1);

    // The hierarchy window renames it.
    sora::PartsTreeService &tree = session->drawingArea().tree();
    tree.open();
    ASSERT_NE(tree.window(), nullptr);
    QTreeWidgetItem *node = tree.window()->TV().node(sora::PartsTreeKey::part(room));
    ASSERT_NE(node, nullptr);
    // Makes the room the tree's current node; both the rename and the create command below work on
    // it.
    tree.window()->TV_NodeClick(node);
    answerNextDialog<sora::Lev_NameEditForm>([](sora::Lev_NameEditForm &d) {
        EXPECT_EQ(d.NameText().text(), QStringLiteral("寝室"));
        d.NameText().setText(QStringLiteral("子供部屋"));
        d.accept();
    });
    tree.window()->menus().NameEdit->trigger();
    Qvi_GetPartsName(room, name);
    EXPECT_EQ(name, QStringLiteral("子供部屋"));
    // Reads the item found before the rename, so the tree has to update it in place and not
    // rebuild it.
    EXPECT_EQ(node->text(0), QStringLiteral("子供部屋"));

    // And the tree's own command makes a child of the selected part.
    answerNextDialog<sora::Prt_NameForm>([](sora::Prt_NameForm &d) { d.accept(); });
    // The room is still the tree's current node, so the child lands under it and not under the
    // floor.
    tree.window()->menus().CreateChildPartsMenu->trigger();
    ASSERT_EQ(Qvi_GetChildPartsNum(room), 1);
    const int child = Qvi_GetChildPartsIndex(room, 0);
    EXPECT_NE(tree.window()->TV().node(sora::PartsTreeKey::part(child)), nullptr) << "the tree shows it at once";
    tree.close();
}

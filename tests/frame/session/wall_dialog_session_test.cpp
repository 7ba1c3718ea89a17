// The wall dialog in the running program: a wall selected in the panes
// opens it from the Edit menu's property command, Preview gives the wall the
// window typed, and an opening as large as the wall is refused with the
// program's title over the message.

#include "running_session.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/shape_dialogs_session.h"
#include "panes/selection.h"
#include "shapes/wall_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Works the wall dialog as a user would and compares its effect on the wall's record in the
// engine. selectNewWall() builds a wall without an opening and selects it, the AllocateMenu
// command opens the dialog for that selection, and the helpers type into it before a button is
// clicked. The program must therefore be started first, then the wall selected, then the command
// run. The record keeps the opening as fractions of the wall's size, while the boxes take
// millimetres.
class WallDialogSession : public RunningSession {
protected:
    /// A wall 4000 long, 100 thick and 2500 high without an opening, in the
    /// root's own group, selected as a pick selects it.
    void selectNewWall()
    {
        group = Qvi_GetPartsModelIndex(0);
        // The root may have no group yet; one is made only then, so an existing group is kept.
        if (group == -1) {
            group = Qvi_CreateModel();
            Qvi_AddModel(0, group);
        }
        wall = Qvi_CreateShape(group, 9);
        // The position is the wall's centre: 1250 is half of the height 2500, so the wall stands
        // on z 0.
        Vector3 at{0, 0, 1250}, rotation{}, size{4000, 100, 2500};
        Qvi_SetShapeOffset(group, wall, at, rotation, size);
        float none = 0;
        Qvi_SetWallParameter(group, wall, 0, none, none, none, none, 1, 0);
        session->drawingArea().selection().selectShape(group, wall, -1, true);
    }
    sora::WallDialog *dialog()
    {
        // The result is null both when no dialog is open and when the open one is of another kind.
        return dynamic_cast<sora::WallDialog *>(session->drawingArea().shapeDialogs().opener().openDialog());
    }
    sora::WallParameters record() const
    {
        sora::WallParameters p;
        Qvi_GetWallParameter(group, wall, p.openingType, p.width, p.height, p.left, p.sill, p.section, p.offset);
        return p;
    }
    static void typeInto(QLineEdit &box, const QString &text)
    {
        box.setText(text);
        // setText() does not emit textEdited, which Qt keeps for the user's own typing, so it is
        // sent by hand.
        emit box.textEdited(text);
    }
    static void chooseWindow(sora::WallDialog &d)
    {
        d.typeCombo().setCurrentIndex(sora::WindowOpening);
        // Likewise activated is emitted only for a user's choice, not by setCurrentIndex().
        emit d.typeCombo().activated(sora::WindowOpening);
    }

    int group = -1, wall = -1;
};

TEST_F(WallDialogSession, ThePropertyCommandOpensItAndPreviewGivesTheWallItsWindow)
{
    ASSERT_TRUE(start());
    selectNewWall();
    ASSERT_EQ(context->g_ProgramState, 4);
    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    sora::WallDialog *d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(context->g_ProgramState, 5);
    EXPECT_EQ(context->state.g_OpenShapeDialogType, 9);

    chooseWindow(*d);
    typeInto(d->openingBox(0), QStringLiteral("1000"));
    typeInto(d->openingBox(2), QStringLiteral("500"));
    d->buttons().previewButton()->click();
    const sora::WallParameters p = record();
    EXPECT_EQ(p.openingType, sora::WindowOpening);
    // 1000 of the length 4000 is 0.25, and 500 of it is 0.125. Height and sill were not typed: 0.5
    // and 0.25 are the dialog's own 1250 and 625 of the height 2500.
    EXPECT_FLOAT_EQ(p.width, 0.25f);
    EXPECT_FLOAT_EQ(p.left, 0.125f);
    EXPECT_FLOAT_EQ(p.height, 0.5f);
    EXPECT_FLOAT_EQ(p.sill, 0.25f);
    EXPECT_EQ(dialog(), d) << "Preview leaves it open";

    d->buttons().cancelButton()->click();
    EXPECT_EQ(record().openingType, sora::NoOpening) << "Cancel gives the wall its record back";
    EXPECT_EQ(context->g_ProgramState, 4);
    EXPECT_EQ(context->state.g_OpenShapeDialogType, -1);
}

TEST_F(WallDialogSession, AnOpeningAsLargeAsTheWallIsRefusedUnderTheProgramsTitle)
{
    ASSERT_TRUE(start());
    selectNewWall();
    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    sora::WallDialog *d = dialog();
    ASSERT_NE(d, nullptr);
    chooseWindow(*d);
    // Both sizes equal the wall's, the limit case: the opening would leave nothing of the wall.
    typeInto(d->openingBox(0), QStringLiteral("4000"));
    typeInto(d->openingBox(1), QStringLiteral("2500"));
    // Earlier messages are dropped so that the count below is of those from OK alone.
    messages.shown.clear();
    d->buttons().okButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, context->start.g_ProductTitle);
    EXPECT_EQ(messages.shown[0].text, sora::WallDialog::openingFillsWallText());
    EXPECT_EQ(messages.shown[0].icon, sora::MessagePresenter::Icon::None);
    EXPECT_EQ(dialog(), d) << "the dialog stays for the user to correct it";
    EXPECT_EQ(record().openingType, sora::NoOpening);
    // The refusal left the dialog open, so the test closes it itself.
    d->close();
}

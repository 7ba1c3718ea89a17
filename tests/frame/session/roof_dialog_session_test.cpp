// The roof dialog in the running program: a roof made with the engine's
// calls and selected as a pick selects it opens "屋根プロパティ" from the
// property command, shows the roof's form, and OK leaves the roof the form
// typed.

#include "running_session.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/shape_dialogs_session.h"
#include "panes/selection.h"
#include "shapes/roof_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Opens the roof dialog on a roof built directly with engine calls and checks the way from stored
// parameters to text boxes and back. The roof is selected first, because the property command
// picks the dialog from the selected shape. While the dialog is open the program state is 5 and
// the open dialog type is the roof's; OK returns them to 4 and -1.
class RoofDialogSession : public RunningSession {};

TEST_F(RoofDialogSession, ThePropertyCommandOpensTheRoofDialogOfASelectedRoof)
{
    ASSERT_TRUE(start());
    int group = Qvi_GetPartsModelIndex(0);
    // Part 0 may have no model yet, shown by -1; one is then made and attached so the roof has a
    // group to go in.
    if (group == -1) {
        group = Qvi_CreateModel();
        Qvi_AddModel(0, group);
    }
    const int roof = Qvi_CreateShape(group, sora::RoofDialog::kShapeType);
    ASSERT_NE(roof, -1);
    Vector3 at{0, 0, 3000}, rotation{}, size{6000, 4000, 2000};
    Qvi_SetShapeOffset(group, roof, at, rotation, size);
    // Parameters are stored as fractions of the size but shown as lengths: 0.5 of the 6000 width
    // reads 3000.0, and 0.1 of it reads 600.0.
    float x = 0.5f, y = 0, third = 0.1f;
    ASSERT_EQ(Qvi_SetRoofParameter(group, roof, sora::GableRoof, x, y, third, 1), 0);
    session->drawingArea().selection().selectShape(group, roof, -1, true);

    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    // The cast gives nullptr both when no dialog is open and when it is one for another shape.
    auto *d = dynamic_cast<sora::RoofDialog *>(session->drawingArea().shapeDialogs().opener().openDialog());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(context->g_ProgramState, 5);
    EXPECT_EQ(context->state.g_OpenShapeDialogType, sora::RoofDialog::kShapeType);
    EXPECT_EQ(d->typeCombo().currentText(), QStringLiteral("切り妻"));
    EXPECT_EQ(d->parameterBox(0).text(), QStringLiteral("3000.0"));
    EXPECT_EQ(d->parameterBox(2).text(), QStringLiteral("600.0"));

    // 1200 divided by the width of 6000 gives the 0.2 expected after OK.
    d->parameterBox(0).setText(QStringLiteral("1200"));
    d->buttons().okButton()->click();
    int type = -1, direction = -1;
    Qvi_GetRoofParameter(group, roof, type, x, y, third, direction);
    EXPECT_EQ(type, sora::GableRoof);
    EXPECT_FLOAT_EQ(x, 0.2f);
    EXPECT_EQ(direction, 1);
    EXPECT_EQ(session->drawingArea().shapeDialogs().opener().openDialog(), nullptr);
    EXPECT_EQ(context->g_ProgramState, 4);
    EXPECT_EQ(context->state.g_OpenShapeDialogType, -1);
}

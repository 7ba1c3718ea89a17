// The sensor and route dialogs in the running program on the walk-through
// sample: the Edit menu's センサー設定 lists the hall sensor of the editing
// level and its 動作伝播ルート設定 lists the garage door on the gate's route;
// the hierarchy window opens no editor while the sensor dialog is open.

#include "running_session.h"

#include "actions/route_form.h"
#include "actions/sensor_define_controls.h"
#include "actions/sensor_define_form.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/action_dialogs_session.h"
#include "frame/session/tree_commands_session.h"
#include "materials/texture_query_dialog.h"
#include "panes/selection.h"
#include "parts/level.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class ActionDialogsSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        // The sample's pictures lie in the build's share folder, which this
        // sandbox does not search: the question about them is answered by
        // dropping them (the test reads sensors and routes only).
        answerWhenShown<sora::Tex_QueryForm>([](sora::Tex_QueryForm &form) { form.DiscardAllCmd()->click(); });
        // Opened where the build put it; nothing writes it.
        ASSERT_TRUE(start({QStringLiteral(SORA_TEST_SHARE_DIR "/sample/walk_house.qrm")}));
    }

    /// The part named `name` below `parent`, -1 when none.
    static int child(int parent, const QString &name)
    {
        for (int part = 1; part <= Qvi_GetLastPartsIndex(); ++part) {
            QString n;
            if (Qvi_GetParentPartsIndex(part) == parent && Qvi_GetPartsName(part, n) == 0 && n == name)
                return part;
        }
        return -1;
    }
    bool run(const char *command)
    {
        const sora::Command *item = window().commands().find(QString::fromLatin1(command));
        EXPECT_TRUE(item && item->isVisible() && item->isEnabled()) << command << " is offered";
        return window().commands().run(QString::fromLatin1(command));
    }
    sora::ActionDialogsSession &dialogs() { return session->drawingArea().actionDialogs(); }
};

TEST_F(ActionDialogsSession, TheSensorCommandListsTheHallSensorOfTheEditingLevel)
{
    // The sample's hall sensor: held by the ground floor or, the table naming
    // no holder, by the scene.
    const int ground = child(0, QStringLiteral("１階"));
    ASSERT_GT(ground, 0);
    const int holder = Qvi_GetSensorNum(ground) > 0 ? ground : 0;
    ASSERT_GT(Qvi_GetSensorNum(holder), 0) << "the sample's hall sensor";
    session->drawingArea().level().Mai_DispSelectLevel(holder, true);
    ASSERT_EQ(context->state.g_CurrentLevel, holder);
    context->state.g_DocumentModified = 0;

    EXPECT_TRUE(run("SensorMenu"));
    sora::SensorDefineForm *form = dialogs().sensorForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(context->g_ProgramState, 13);
    EXPECT_EQ(form->level(), holder);
    QString hall;
    Vector3 centre, size;
    int event = 0, target = 0;
    ASSERT_EQ(Qvi_GetSensor(holder, 0, hall, centre, size, event, target), 0);
    ASSERT_EQ(form->controls().SensorList->count(), Qvi_GetSensorNum(holder));
    EXPECT_EQ(form->controls().SensorList->item(0)->text(), QStringLiteral("ホール"));
    EXPECT_EQ(hall, QStringLiteral("ホール"));
    EXPECT_FALSE(session->drawingArea().treeCommands().Lev_NoEditorOpen()) << "the hierarchy window opens no editor meanwhile";

    // Shift+Right in a pane nudges the selected sensor a tenth of the grid.
    form->Sen_SelectList(0);
    float grid = 0;
    Qvi_GetGridInterval(grid);
    emit window().drawAreaPicture(0)->keyPressed(0, 39, 1);
    QString name;
    Vector3 moved, movedSize;
    ASSERT_EQ(Qvi_GetSensor(holder, 0, name, moved, movedSize, event, target), 0);
    EXPECT_NEAR(moved.x - centre.x, grid / 10, 1e-3);
    EXPECT_FLOAT_EQ(moved.z, centre.z);
    EXPECT_EQ(movedSize, size);

    form->controls().CancelCommand->click();
    Vector3 back;
    ASSERT_EQ(Qvi_GetSensor(holder, 0, name, back, movedSize, event, target), 0);
    EXPECT_EQ(back, centre) << "Cancel puts the sensor back";
    EXPECT_FALSE(dialogs().sensorDialogOpen());
    EXPECT_TRUE(session->drawingArea().treeCommands().Lev_NoEditorOpen());
    EXPECT_EQ(context->g_ProgramState, 1);
    EXPECT_EQ(context->state.g_DocumentModified, 0);
}

TEST_F(ActionDialogsSession, TheRouteCommandListsTheGarageDoorOnTheGatesRoute)
{
    const int wall = child(0, QStringLiteral("塀"));
    ASSERT_GT(wall, 0);
    const int gate = child(wall, QStringLiteral("門扉"));
    const int garage = child(0, QStringLiteral("車庫扉"));
    ASSERT_GT(gate, 0);
    ASSERT_GT(garage, 0);
    ASSERT_EQ(Qvi_GetActionRouteNum(gate), 1);
    EXPECT_EQ(Qvi_GetActionRoute(gate, 0), garage);

    session->drawingArea().selection().Prt_Deselect();
    dialogs().RouteMenu_Click(); // nothing selected: nothing opens
    EXPECT_TRUE(dialogs().routeForm() == nullptr || !dialogs().routeForm()->isVisible());

    session->drawingArea().level().Mai_DispSelectLevel(wall, true);
    session->drawingArea().selection().selectPart(gate, true);
    ASSERT_EQ(context->state.g_SelectedParts, gate);
    EXPECT_TRUE(run("RouteMenu"));
    sora::RouteForm *form = dialogs().routeForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(form->RouteList->count(), 1);
    EXPECT_EQ(form->RouteList->item(0)->text(), sora::RouteForm::rowText(garage));
    EXPECT_TRUE(form->RouteList->item(0)->text().endsWith(QStringLiteral(" | 車庫扉")));
    form->CancelCommand->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Qvi_GetActionRouteNum(gate), 1);
}

} // namespace

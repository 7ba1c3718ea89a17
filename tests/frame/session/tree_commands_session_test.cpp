// The hierarchy window's commands in the running program: the editor a
// node's key calls for, the selection from a node, showing and hiding,
// locking, listing on the floor tabs, switching lights, and the colour
// dialog's Cancel that leaves the document as it was. Every command is
// refused while an editing dialog is open.

#include "running_session.h"

#include "modal_dialog_answer.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/light_session.h"
#include "frame/session/part_dialogs_session.h"
#include "frame/session/tree_commands_session.h"
#include "materials/colour_dialog.h"
#include "materials/light_dialog.h"
#include "panes/selection.h"
#include "parts/level.h"
#include "parts/layers.h"
#include "parts/part_property_dialog.h"
#include "parts/tree_icons.h"
#include "parts/tree_item_switches.h"
#include "parts/tree_key.h"
#include "parts/tree_service.h"
#include "parts/tree_state.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"
#include "parts/tree_window_menus.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {

using sora::PartsTreeKey::part;
namespace Icon = sora::TreeIcon;

/// The scene: a floor under the root holding a table (whose group has two
/// cubes), and a chair under the root.
class TreeCommandsSession : public RunningSession {
protected:
    // The order matters: the parts and shapes must exist before the window opens and its nodes are
    // built, because the tests look nodes up by key. The asserts end the set-up early, and the
    // test framework then skips the test body.
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(start());
        floor = Qvi_CreateChildParts(0);
        table = Qvi_CreateChildParts(floor);
        chair = Qvi_CreateChildParts(0);
        group = Qvi_CreateModel();
        Qvi_AddModel(table, group);
        // The cubes are 1000 wide and start 2000 apart, at x 0 and x 2000, so they do not touch.
        // The tests address them as shapes 0 and 1 of the group.
        for (int i = 0; i < 2; ++i) {
            const int shape = Qvi_CreateShape(group, 2);
            Vector3 at{float(i) * 2000, 0, 0}, rot{}, size{1000, 1000, 1000};
            Qvi_SetShapeOffset(group, shape, at, rot, size);
        }
        tree().open();
        ASSERT_NE(tree().window(), nullptr);
        // Every kind of item node is switched on before the rebuild below, so that placement,
        // group and shape nodes can be found by key.
        tree().window()->treeState().g_LevItemVisible = sora::TreeItemSwitches::all();
        tree().Qvb_FormInit();
        // Cleared last, since the building above may have set it. A test that then reads 1 knows
        // that its own command marked the document.
        state().g_DocumentModified = 0;
    }

    sora::PartsTreeService &tree() { return session->drawingArea().tree(); }
    sora::TreeCommandsSession &commands() { return session->drawingArea().treeCommands(); }
    sora::Lev_WindowForm &form() { return *tree().window(); }
    sora::WorkingState &state() { return context->state; }
    QTreeWidgetItem *node(const QString &key) { return form().TV().node(key); }
    // A missing node is a failure of this helper only: the assert returns from here and the
    // calling test runs on, with the earlier node still the current one. The key in the message
    // tells which node was missing.
    void click(const QString &key)
    {
        QTreeWidgetItem *n = node(key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        form().TV_NodeClick(n);
    }
    /// The key of the table's group node.
    QString groupKey()
    {
        // A group may have several nodes, so the first one stands for it. With no node the key is
        // empty, and a click on it then fails with a message.
        const std::vector<QTreeWidgetItem *> nodes = form().TV().groupNodes(group);
        return nodes.empty() ? QString() : sora::PartsTreeView::keyOf(nodes.front());
    }
    /// Clicks the group node (which fills its shapes), then the shape node.
    QString clickShape(int shape)
    {
        // The group comes first because its shape nodes do not exist until it is clicked. The
        // shape's key is built from the group's key, so the same shape under another group node
        // would have another key.
        click(groupKey());
        const QString key = sora::PartsTreeKey::shape(shape, groupKey());
        click(key);
        return key;
    }
    int iconOf(int p) { return sora::PartsTreeView::iconOf(node(part(p))); }
    sora::PartPropertyDialog *partDialog() { return session->drawingArea().partDialogs().partPropertyDialog(); }
    sora::Lit_MainForm *lightDialog() { return session->drawingArea().lights().dialog(); }
    /// Closes what a command opened, so that the next one starts with no editor.
    void closeEditors()
    {
        // Both dialogs are looked up afresh and may be absent, so this can be called whether or
        // not a command opened anything. The shape and view dialog fields of the state are not
        // touched here; a test that sets them must reset them itself.
        if (lightDialog())
            session->drawingArea().lights().Lit_CloseLightDialog();
        if (sora::PartPropertyDialog *d = partDialog())
            d->buttons().cancelButton()->click();
        // Lets events queued by the closing run now, before the caller looks for an editor again.
        QCoreApplication::processEvents();
    }
    /// Runs `command` and answers any modal dialog it opens with a rejection; true when one opened.
    bool opensModal(const std::function<void()> &command)
    {
        bool opened = false;
        // The answer is queued before the command runs, because a modal dialog blocks inside the
        // command until it is closed. The dialog's own event loop then fires the timer and rejects
        // it, which lets the command return.
        QTimer::singleShot(0, [&opened] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = true;
                d->reject();
            }
        });
        command();
        // If no dialog opened, the timer is still waiting. It has to fire here, while the local
        // flag that it holds by reference is still alive.
        QCoreApplication::processEvents();
        return opened;
    }

    int floor = -1, table = -1, chair = -1, group = -1;
};

TEST_F(TreeCommandsSession, TheEditorOfANodeFollowsItsKeyAndTheRootsOpenNothing)
{
    // This light is made after the set-up built the tree, so its node appears only once the form
    // is initialised again below.
    const int light = Qvi_CreateLight();
    ASSERT_GE(light, 0);
    // The roots of the lights, viewpoints and walk paths open nothing.
    for (const QString &key : {sora::PartsTreeKey::lightsRoot(), sora::PartsTreeKey::viewsRoot(),
                               sora::PartsTreeKey::walkPathsRoot()}) {
        SCOPED_TRACE(key.toStdString());
        tree().Qvb_FormInit();
        click(key);
        // Read after the click, so that the comparison covers the double click alone.
        const int programState = context->g_ProgramState;
        EXPECT_FALSE(opensModal([this] { form().TV_DblClick(); }));
        EXPECT_EQ(lightDialog(), nullptr);
        EXPECT_EQ(partDialog(), nullptr);
        EXPECT_EQ(context->g_ProgramState, programState);
        EXPECT_EQ(state().g_OpenViewDialog, 0);
    }

    tree().Qvb_FormInit();
    click(sora::PartsTreeKey::light(light));
    form().TV_DblClick();
    ASSERT_NE(lightDialog(), nullptr);
    // The combo box gives a row, not a light number. The row is translated through the session's
    // row table before it is compared, and a row of -1, meaning no current entry, stops the test
    // first.
    const int row = lightDialog()->LightName()->currentIndex();
    ASSERT_GE(row, 0);
    EXPECT_EQ(session->drawingArea().lights().rows().row(row).light, light) << "the dialog shows the node's light";
    closeEditors();

    // The placement of a part below a child of the level is not offered.
    click(sora::PartsTreeKey::placement(part(table)));
    form().TV_DblClick();
    EXPECT_EQ(partDialog(), nullptr);
    // The chair sits directly under the root, which is the current level, so its placement does
    // open. It is the counterpart of the table, which is one step deeper, under the floor.
    click(sora::PartsTreeKey::placement(part(chair)));
    form().TV_DblClick();
    ASSERT_NE(partDialog(), nullptr);
    EXPECT_EQ(partDialog()->part(), chair);
    EXPECT_EQ(state().g_SelectedParts, chair);
    closeEditors();
}

TEST_F(TreeCommandsSession, AnOpenEditorShutsTheGatedCommands)
{
    const int light = Qvi_CreateLight();
    struct Editor {
        const char *name;
        std::function<void()> open;
    };
    // The first two entries open real dialogs. The last two only write the state field that stands
    // for an open editor, which is enough to close the gate and needs no dialog to be dismissed.
    const Editor editors[] = {
        {"part property dialog", [this] { session->drawingArea().partDialogs().Mai_AllocateObject(chair, -1, -1, -1); }},
        {"light dialog", [this] { session->drawingArea().lights().Lit_OpenLightDialog(0); }},
        {"shape property dialog", [this] { state().g_OpenShapeDialogType = 2; }},
        {"view dialog", [this] { state().g_OpenViewDialog = 2; }},
    };
    for (const Editor &editor : editors) {
        SCOPED_TRACE(editor.name);
        tree().Qvb_FormInit();
        editor.open();
        // Without this check the refusals below could pass for some other reason than the open
        // editor.
        ASSERT_FALSE(commands().Lev_NoEditorOpen());
        // Taken after the editor is open, so one comparison serves every round: null must stay
        // null where no such dialog is open, and an open dialog must stay the same object.
        sora::PartPropertyDialog *openPart = partDialog();
        sora::Lit_MainForm *openLight = lightDialog();

        click(sora::PartsTreeKey::light(light));
        form().TV_DblClick();
        EXPECT_EQ(lightDialog(), openLight);
        click(sora::PartsTreeKey::placement(part(chair)));
        form().TV_DblClick();
        click(part(chair));
        commands().SetPositionMenu_Click();
        EXPECT_EQ(partDialog(), openPart);
        // The colour and texture commands act on a shape, so the current node is moved from the
        // chair to a cube before they are tried.
        clickShape(0);
        EXPECT_FALSE(opensModal([this] { commands().SetColorMenu_Click(); })) << "no colour dialog";
        EXPECT_FALSE(opensModal([this] { commands().SetTextureMenu_Click(); })) << "no texture dialog";

        // Puts back the two fields that the simulated editors wrote, because closing the dialogs
        // would leave them set and the gate would stay shut for the next round.
        state().g_OpenShapeDialogType = -1;
        state().g_OpenViewDialog = 0;
        closeEditors();
        EXPECT_TRUE(commands().Lev_NoEditorOpen());
    }
}

TEST_F(TreeCommandsSession, EditOpensThePropertyDialogOfAnObjectOfTheLevelOnly)
{
    // At the root, the table's shapes belong to a deeper level: nothing opens.
    clickShape(0);
    commands().ShapeEdit_Click();
    // The value -1 means that no shape dialog is open.
    EXPECT_EQ(state().g_OpenShapeDialogType, -1);

    click(part(chair));
    commands().SetPositionMenu_Click();
    ASSERT_NE(partDialog(), nullptr);
    EXPECT_EQ(partDialog()->part(), chair);
    closeEditors();

    // Making the table the current level brings its group's shapes within reach. The tree is then
    // built again before the shape is clicked.
    session->drawingArea().level().Mai_DispSelectLevel(table, true);
    tree().Qvb_FormInit();
    clickShape(1);
    commands().ShapeEdit_Click();
    // The expected value is read from the shape itself, so the test checks that the dialog type
    // follows the shape type.
    EXPECT_EQ(state().g_OpenShapeDialogType, Qvi_GetShapeType(group, 1)) << "the cube's dialog is open";
    EXPECT_EQ(state().g_SelectedModel, group);
    EXPECT_EQ(state().g_SelectedShape, 1);
}

TEST_F(TreeCommandsSession, SelectFromAShapeOrADeeperPartSelectsWhatTheLevelHolds)
{
    clickShape(1);
    commands().PartsSelect_Click();
    EXPECT_EQ(state().g_SelectedModel, group);
    EXPECT_EQ(state().g_SelectedShape, 1);
    // A selected shape puts the program in state 4, a selected part in state 2, as the second half
    // of this test shows.
    EXPECT_EQ(context->g_ProgramState, 4);

    // At the root, the table is reached through the floor that holds it.
    click(part(table));
    commands().PartsSelect_Click();
    EXPECT_EQ(state().g_SelectedParts, floor);
    EXPECT_EQ(state().g_SelectedShape, -1);
    EXPECT_EQ(context->g_ProgramState, 2);
    EXPECT_EQ(iconOf(floor), Icon::SelectedWithChildren);

    // The floor is still selected from the step before. Selecting from the root node must leave
    // that as it is, so this step depends on the one above.
    click(part(0));
    commands().PartsSelect_Click();
    EXPECT_EQ(state().g_SelectedParts, floor) << "the scene is never the selection";
}

TEST_F(TreeCommandsSession, HidingAndShowingChangeTheIconAndMarkTheDocument)
{
    // No item nodes: the chair is a leaf of the tree.
    form().treeState().g_LevItemVisible = sora::TreeItemSwitches{};
    tree().Qvb_FormInit();
    ASSERT_EQ(iconOf(chair), Icon::Part);
    click(part(chair));
    commands().SetDispMenu_Click();
    // Starts at the opposite of the expected value, so a query that writes nothing cannot pass.
    int displayed = 1;
    Qvi_GetPartsDisp(chair, displayed);
    EXPECT_EQ(displayed, 0);
    EXPECT_EQ(iconOf(chair), Icon::HiddenPart);
    EXPECT_EQ(state().g_DocumentModified, 1);
    EXPECT_FALSE(form().menus().SetDispMenu->isChecked());

    // Cleared again so that showing the part has to mark the document by itself.
    state().g_DocumentModified = 0;
    commands().SetDispMenu_Click();
    Qvi_GetPartsDisp(chair, displayed);
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(iconOf(chair), Icon::Part);
    EXPECT_EQ(state().g_DocumentModified, 1);
    EXPECT_TRUE(form().menus().SetDispMenu->isChecked());

    // A selected leaf shown again carries the selected icon; the floor, with
    // the table below it, its icon with children.
    session->drawingArea().selection().selectPart(chair, true);
    click(part(chair));
    commands().SetDispMenu_Click();
    EXPECT_EQ(iconOf(chair), Icon::HiddenPart);
    commands().SetDispMenu_Click();
    EXPECT_EQ(iconOf(chair), Icon::SelectedPart);
    // The floor is not selected, the chair is, so showing the floor again must give the plain icon
    // with children and not the selected one.
    click(part(floor));
    commands().SetDispMenu_Click();
    EXPECT_EQ(iconOf(floor), Icon::HiddenPart);
    commands().SetDispMenu_Click();
    EXPECT_EQ(iconOf(floor), Icon::PartWithChildren);
}

TEST_F(TreeCommandsSession, LockingSetsTheLiveHandlesOnlyForTheSelectedChildOfTheLevel)
{
    // The -1 start values match neither the locked 0 nor the free 7, so a query that fills in
    // nothing is noticed.
    auto liveHandles = [] {
        int m = -1, r = -1, s = -1;
        Qvi_GetHandleControlSW(m, r, s);
        return std::array{m, r, s};
    };
    auto partSwitches = [](int p) {
        int m = -1, r = -1, s = -1;
        Qvi_GetPartsHandleControlSW(p, m, r, s);
        return std::array{m, r, s};
    };
    session->drawingArea().selection().selectPart(chair, true);
    const std::array<int, 3> free = liveHandles();
    // If the handles were already all 0, neither the unchanged check for the table nor the locked
    // check for the chair would prove anything.
    ASSERT_NE(free, (std::array{0, 0, 0}));

    // The table lies below the floor: its switches change, the handles do not.
    click(part(table));
    // Locking turns all three switches to 0 and a second call, made for the chair below, turns
    // them back to 7. The menu mark follows the node that was clicked, even when the live handles
    // stay as they were.
    commands().LockMenu_Click();
    EXPECT_EQ(partSwitches(table), (std::array{0, 0, 0}));
    EXPECT_EQ(liveHandles(), free);
    EXPECT_TRUE(form().menus().LockMenu->isChecked());
    EXPECT_EQ(state().g_DocumentModified, 1);

    click(part(chair));
    commands().LockMenu_Click();
    EXPECT_EQ(partSwitches(chair), (std::array{0, 0, 0}));
    EXPECT_EQ(liveHandles(), (std::array{0, 0, 0}));
    commands().LockMenu_Click();
    EXPECT_EQ(partSwitches(chair), (std::array{7, 7, 7}));
    EXPECT_FALSE(form().menus().LockMenu->isChecked());

    // For a shape the switches are kept per group and shape, so they are read with another query
    // than those of a part.
    const QString key = clickShape(1);
    commands().LockMenu_Click();
    int m = -1, r = -1, s = -1;
    Qvi_GetShapeHandleControlSW(group, 1, m, r, s);
    EXPECT_EQ((std::array{m, r, s}), (std::array{0, 0, 0}));
    EXPECT_TRUE(form().menus().LockMenu->isChecked()) << key.toStdString();
}

TEST_F(TreeCommandsSession, ListingAPartPutsItOnTheFloorTabsAndTakesItOff)
{
    const sora::PartsLayers &layers = session->drawingArea().layers().partsLayers();
    click(part(chair));
    // The starting state is read, not assumed, and the expectations are derived from it. If the
    // part is unlisted at first, the switch goes 0, 1, 0; if listed, it goes 1, 0, 1.
    const bool listedBefore = form().menus().AddPartsToListMenu->isChecked();
    commands().AddPartsToListMenu_Click();
    int listed = -1;
    Qvi_GetPartsLayerDispSW(chair, listed);
    EXPECT_EQ(listed, listedBefore ? 0 : 1);
    EXPECT_EQ(form().menus().AddPartsToListMenu->isChecked(), !listedBefore);
    // The part's own switch, the menu mark and the entry in the layer list must agree; an entry of
    // -1 means that the part is not in the list.
    EXPECT_EQ(layers.partsLayerList().entryOf(chair) != -1, !listedBefore);
    commands().AddPartsToListMenu_Click();
    Qvi_GetPartsLayerDispSW(chair, listed);
    EXPECT_EQ(listed, listedBefore ? 1 : 0);
    EXPECT_EQ(layers.partsLayerList().entryOf(chair) != -1, listedBefore);
}

TEST_F(TreeCommandsSession, TheLightSwitchShowsInTheNodeText)
{
    const int light = Qvi_CreateLight();
    QString name = QStringLiteral("電球");
    qv::LightRecord record;
    QString old;
    // The record is read first and written back with the new name, so that the light's other
    // values stay as they were.
    Qvi_GetLight(light, record, old);
    Qvi_SetLight(light, record, name);
    // The light starts switched off, so the first command must switch it on. The tree is built
    // after this, when name and switch are settled.
    Qvi_OffLight(light);
    tree().Qvb_FormInit();
    const QString key = sora::PartsTreeKey::light(light);
    click(key);
    commands().LightOnOffMenu_Click();
    EXPECT_EQ(Qvi_GetLightSwitch(light), 1);
    EXPECT_EQ(node(key)->text(0), QStringLiteral("電球(ON)"));
    commands().LightOnOffMenu_Click();
    EXPECT_NE(Qvi_GetLightSwitch(light), 1);
    EXPECT_EQ(node(key)->text(0), QStringLiteral("電球(OFF)"));
}

TEST_F(TreeCommandsSession, TheColourDialogMarksTheDocumentOnlyAfterOk)
{
    // Starts at -2 and is compared with a second reading, so the test needs no knowledge of which
    // colour a new cube has.
    int before = -2;
    Qvi_GetShapeColor(group, 0, before);
    clickShape(0);
    bool asked = false;
    // The answer is registered before the command, which does not return until the dialog has been
    // closed.
    answerWhenShown<sora::Col_MainForm>([&asked](sora::Col_MainForm &d) {
        asked = true;
        d.CancelCmd_Click();
    });
    commands().SetColorMenu_Click();
    // Without this the unchanged colour below would also pass if no dialog had ever appeared.
    ASSERT_TRUE(asked);
    int now = -2;
    Qvi_GetShapeColor(group, 0, now);
    EXPECT_EQ(now, before) << "Cancel leaves the shape's colour as it was";
    EXPECT_EQ(state().g_DocumentModified, 0);

    asked = false;
    answerWhenShown<sora::Col_MainForm>([&asked](sora::Col_MainForm &d) {
        asked = true;
        d.ColorNameText()->setText(QStringLiteral("赤"));
        d.valueSlider(0)->setValue(200);
        d.buttons().okButton()->click();
        if (d.isVisible())
            d.CancelCmd_Click(); // OK refused: the test fails below instead of waiting
    });
    // The cube clicked before the first dialog is still the current node, so no new click is
    // needed.
    commands().SetColorMenu_Click();
    ASSERT_TRUE(asked);
    Qvi_GetShapeColor(group, 0, now);
    EXPECT_GE(now, 0) << "the shape has the colour the dialog edited";
    EXPECT_EQ(state().g_DocumentModified, 1);
}

} // namespace

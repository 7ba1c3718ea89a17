// The schedule editor in the running program: opened by the Edit menu's
// 動作設定 on the selected part, its keys written by OK, Cancel and the close
// box, and a drag of the part in a pane that writes the key at the editor's
// time cursor.

#include "running_session.h"

#include "actions/part_action_editor.h"
#include "actions/schedule_form.h"
#include "actions/schedule_form_controls.h"
#include "actions/sound_form.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/schedule_editor_session.h"
#include "frame/session/tree_commands_session.h"
#include "parts/tree_item_switches.h"
#include "parts/tree_key.h"
#include "parts/tree_service.h"
#include "parts/tree_state.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"
#include "panes/selection.h"
#include "modal_dialog_answer.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Starts the whole program for each test, puts one cube part, the door, under the root, and works
// the schedule editor on it the way a user would. Most tests open the editor with openFromMenu,
// place the time cursor with clickColumn, work the form's controls and end with OK, Cancel or the
// close box. The outcome is then read back from the engine through key, not from the form. The
// door and its group are shared by the helpers, and giveAction has to run before the editor opens
// when a test needs existing keys.
class ScheduleEditorSession : public RunningSession {
protected:
    void SetUp() override
    {
        // Has to come before start(), because the base class writes the user settings the program
        // starts with.
        RunningSession::SetUp();
        // A failure here leaves SetUp and skips the test body, while TearDown still runs and copes
        // with an empty session.
        ASSERT_TRUE(start());
        door = cubePart();
        QString name = QStringLiteral("扉");
        Qvi_SetPartsName(door, name);
        // cubePart returns only the part, so its group is looked up here; actions and sounds
        // belong to the group, not the part.
        model = Qvi_GetPartsModelIndex(door);
        // Building the door must not count as a change: the tests read this flag to tell whether
        // the editor itself modified the document.
        context->state.g_DocumentModified = 0;
    }

    /// The door's group gets an action with a key at 1 s turned 45 degrees about Z.
    void giveAction()
    {
        Qvi_CreateNewAction(model);
        // Two keys, of which only index 1 is filled in below; index 0 stays as the engine made it.
        Qvi_SetActionNum(model, 2);
        Vector3 none{}, turned{0, 0, 45}, one{1, 1, 1};
        // At 4 frames per second the key at 1.0 s sits in column 4, which is why the tests click
        // that column to reach it.
        Qvi_SetActionOffset(model, 1, 1.0f, none, turned, one);
    }

    sora::ScheduleEditorSession &editors() { return session->drawingArea().scheduleEditor(); }
    // Asked anew on each call, since every opening makes a fresh window and a kept pointer would
    // go stale.
    sora::ScheduleForm *form() { return editors().form(); }

    /// 動作設定 from the Edit menu on the selected door.
    sora::ScheduleForm &openFromMenu()
    {
        // The selection comes first because the menu command works on the selected part.
        session->drawingArea().selection().selectPart(door, true);
        const sora::Command *item = window().commands().find(QStringLiteral("ModelActionMenu"));
        // EXPECT instead of ASSERT, since ASSERT needs a function returning void and this one
        // returns a reference.
        EXPECT_TRUE(item && item->isEnabled() && item->isVisible()) << "the command is offered for a selected part";
        EXPECT_TRUE(window().commands().run(QStringLiteral("ModelActionMenu")));
        EXPECT_NE(form(), nullptr);
        return *form();
    }

    // Turns a time column into a pixel: with cells 10 wide and the view scrolled by 2, column 6
    // gives x = (6 - 2) * 10 + 1 = 41, just inside the cell. A column left of the scroll position
    // gives a negative x, so it must be in view.
    void clickColumn(sora::ScheduleForm &f, int column)
    {
        const int w = f.editor().CellWidth();
        QTest::mouseClick(f.controls().ActionPicture, Qt::LeftButton, Qt::NoModifier,
                          QPoint((column - f.editor().ActionScrollX()) * w + 1, f.editor().RowHeight() / 2));
    }

    /// The key at `index` of the door's action as the engine holds it.
    struct Key {
        float time = 0;
        Vector3 location, rotation, size;
    };
    Key key(int index)
    {
        Key k;
        Qvi_GetActionOffset(model, index, k.time, k.location, k.rotation, k.size);
        return k;
    }

    int door = -1;
    int model = -1;
};

TEST_F(ScheduleEditorSession, TheEditMenusCommandOpensTheActionPageAndOkStoresATurnedKey)
{
    sora::ScheduleForm &f = openFromMenu();
    EXPECT_EQ(f.editedPart(), door);
    EXPECT_EQ(f.controls().ScheduleTab->currentWidget(), f.controls().actionPage);
    // 3 holds while the editor is open; OK takes it to 2 below.
    EXPECT_EQ(context->g_ProgramState, 3);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(session->drawingArea().treeCommands().Lev_NoEditorOpen()) << "the hierarchy window opens no editor meanwhile";

    clickColumn(f, 6); // 1.5 s at 4 frames per second
    f.controls().AddMenu->trigger();
    f.controls().RotateText[2]->setText(QStringLiteral("60"));
    // setText does not emit editingFinished, so the signal is sent by hand, as leaving the field
    // would.
    emit f.controls().RotateText[2]->editingFinished();
    f.controls().OKCmd->click();

    // The door had no action before, yet one added key makes two: the added one is index 1.
    ASSERT_EQ(Qvi_GetActionNum(model), 2);
    EXPECT_FLOAT_EQ(key(1).time, 1.5f);
    EXPECT_FLOAT_EQ(key(1).rotation.z, 60.0f);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    EXPECT_EQ(context->g_ProgramState, 2);
    EXPECT_FALSE(editors().scheduleEditorOpen());
    // A QPointer turns null when its object is deleted, so the check below accepts a form already
    // gone as well as one merely unloaded.
    const QPointer<sora::ScheduleForm> closed(&f);

    sora::ScheduleForm &again = openFromMenu();
    EXPECT_TRUE(again.isLoaded());
    EXPECT_TRUE(!closed || (closed.data() != &again && !closed->isLoaded())) << "the next opening makes a fresh window";
    EXPECT_EQ(again.editor().KeyCount(), 2);
    again.controls().CancelCmd->click();
}

TEST_F(ScheduleEditorSession, CancelAfterEditsPutsTheActionBackAsItWasAtTheOpening)
{
    giveAction();
    sora::ScheduleForm &f = openFromMenu();
    clickColumn(f, 4);
    f.controls().DeleteMenu->trigger();
    // Column 8 is 2 s, away from the deleted key at 1 s.
    clickColumn(f, 8);
    f.controls().AddMenu->trigger();
    f.controls().CancelCmd->click();

    // One key deleted and one added also leaves two, so the time and rotation below are what prove
    // the restoration.
    ASSERT_EQ(Qvi_GetActionNum(model), 2);
    EXPECT_FLOAT_EQ(key(1).time, 1.0f);
    EXPECT_FLOAT_EQ(key(1).rotation.z, 45.0f);
    EXPECT_EQ(context->state.g_DocumentModified, 0);
}

TEST_F(ScheduleEditorSession, TheCloseBoxAfterAnEditAsksBeforeAnythingIsKept)
{
    giveAction();
    sora::ScheduleForm &f = openFromMenu();
    clickColumn(f, 4);
    f.controls().LocateText[2]->setText(QStringLiteral("700"));
    emit f.controls().LocateText[2]->editingFinished();
    messages.shown.clear();
    // Queued before close(), because the question is asked and answered inside that call.
    messages.answers.push_back(sora::MessagePresenter::Answer::Yes);
    f.close();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("設定保存確認"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("設定は変更されています。設定を保存しますか？"));
    EXPECT_FLOAT_EQ(key(1).location.z, 700.0f);
    EXPECT_EQ(context->state.g_DocumentModified, 1) << "what the close box kept marks the document modified";
    EXPECT_FALSE(editors().scheduleEditorOpen());
}

TEST_F(ScheduleEditorSession, ADragOfThePartWithTheCursorOnAKeyWritesThatKey)
{
    giveAction();
    sora::ScheduleForm &f = openFromMenu();
    clickColumn(f, 4); // the key at 1 s
    // The drag is written to the key under the cursor, so the test means nothing unless the cursor
    // is on key 1.
    ASSERT_EQ(f.editor().CurrentKey(), 1);

    int x = 0, y = 0;
    Vector3 centre{0, 0, 0};
    // Finds the pixel of the world origin, where the door's cube stands, so that the press lands
    // on it.
    ASSERT_EQ(Qvi_GetPosInWindow(2, centre, x, y), 0);
    drag(2, QPointF(x, y), QPointF(x + 150, y)); // far enough for the grid snap to keep a move
    Vector3 moved, rotation, size;
    // Read before OK: until then the part's own offset carries the move, afterwards only the key
    // does.
    Qvi_GetPartsOffset(door, moved, rotation, size);
    ASSERT_GT(moved.x, 0.0f) << "the drag moved the part";
    f.controls().OKCmd->click();

    EXPECT_FLOAT_EQ(key(1).location.x, moved.x) << "the key holds the move, relative to the part's own offset";
    Vector3 rest;
    Qvi_GetPartsOffset(door, rest, rotation, size);
    EXPECT_EQ(rest, (Vector3{0, 0, 0})) << "the part itself rests where it was";
}

TEST_F(ScheduleEditorSession, TheHierarchyWindowOpensTheEditorOnThePartItNames)
{
    sora::TreeEditorHooks &hooks = session->drawingArea().treeCommands().editorHooks();
    ASSERT_TRUE(hooks.ActionSet);
    // The hook takes no argument and finds its part through this field, so it is set first.
    context->state.g_SelectedParts = door;
    hooks.ActionSet();
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->editedPart(), door);
    EXPECT_TRUE(hooks.scheduleEditorOpen());
    form()->controls().CancelCmd->click();
    EXPECT_FALSE(hooks.scheduleEditorOpen());
}

TEST_F(ScheduleEditorSession, TheHierarchyWindowShowsTheActionAndItsItemOpensTheEditor)
{
    sora::PartsTreeService &tree = session->drawingArea().tree();
    tree.open();
    ASSERT_NE(tree.window(), nullptr);
    sora::Lev_WindowForm &window = *tree.window();
    // Switches every kind of item on, so that a missing action item cannot be due to a display
    // setting.
    window.treeState().g_LevItemVisible = sora::TreeItemSwitches::all();
    // Rebuilds the tree before each lookup, since giveAction changes the engine without telling
    // the window. Items found before a rebuild should not be used after it.
    const auto actionItem = [&]() -> QTreeWidgetItem * {
        tree.Qvb_FormInit();
        const std::vector<QTreeWidgetItem *> groups = window.TV().groupNodes(model);
        return groups.empty() ? nullptr
                              : window.TV().node(sora::PartsTreeKey::actions(sora::PartsTreeView::keyOf(groups.front())));
    };
    EXPECT_EQ(actionItem(), nullptr) << "a group without an action shows none";

    giveAction();
    QTreeWidgetItem *item = actionItem();
    ASSERT_NE(item, nullptr) << "the door's group shows its action";
    EXPECT_EQ(item->text(0), QStringLiteral("動作(2)")) << "with its keys counted";
    // The double click carries no item, so the click before it names the one meant.
    window.TV_NodeClick(item);
    window.TV_DblClick();
    ASSERT_NE(form(), nullptr) << "the item opens the editor";
    EXPECT_EQ(form()->editedPart(), door);
    form()->controls().CancelCmd->click();
}

TEST_F(ScheduleEditorSession, TheSoundSettingsCommandOpensTheSoundDialogInPlaceOfTheEditor)
{
    giveAction();
    // A sound set beforehand at moment 1 shows later that choosing one for moment 2 leaves it
    // alone.
    Qvi_SetSound(model, 1, -1, QStringLiteral("end.wav"));
    QTemporaryDir folder;
    const QString chime = folder.filePath(QStringLiteral("チャイム.wav"));
    QFile file(chime);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    sora::ScheduleForm &f = openFromMenu();
    f.controls().SoundMenu->trigger();
    ASSERT_TRUE(f.controls().SoundSetMenu->isEnabled()) << "offered once the sounds are switched on";

    // Starts as true so that the check at the end fails if the dialog's answer never runs.
    bool editorShown = true;
    // Set up before the trigger below, which does not return until the dialog has closed. The file
    // chooser inside is handled the same way, ahead of the button that opens it.
    answerNextDialog<sora::SoundForm>([&](sora::SoundForm &d) {
        editorShown = f.isVisible();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("効果音の設定"));
        EXPECT_EQ(d.FileNameText(1).text(), QStringLiteral("end.wav"));
        EXPECT_TRUE(d.FileNameText(3).isEnabled()) << "an action of two keys has all four moments";
        answerNextDialog<QFileDialog>([&](QFileDialog &chooser) {
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("効果音ファイル選択"));
            EXPECT_EQ(chooser.parentWidget(), &d);
            chooser.selectFile(chime);
            // accept is protected in QFileDialog but public in QDialog; the call through the base
            // is virtual and still reaches the override.
            static_cast<QDialog &>(chooser).accept(); // QFileDialog::accept, as 開く does
        });
        d.RefButton(2).click();
        EXPECT_EQ(d.FileNameText(2).text(), chime);
        d.OKCmd().click();
    });
    f.controls().SoundSetMenu->trigger();

    EXPECT_FALSE(editorShown) << "the editor steps aside while the dialog is open";
    EXPECT_TRUE(f.isVisible());
    int param = 0;
    QString name;
    Qvi_GetSound(model, 2, param, name);
    EXPECT_EQ(name, chime);
    Qvi_GetSound(model, 1, param, name);
    EXPECT_EQ(name, QStringLiteral("end.wav"));
    EXPECT_EQ(context->state.g_SoundFileFolder, folder.path());
}

} // namespace

// The schedule editor's window on the action of one part, with the real
// engine: the opening, keys made through the track, the fields and the Edit
// menu, and what OK, キャンセル, 設定終了 and the close box leave in the
// engine and the program; 編集 on the walk-path page.

#include "actions/part_action_editor.h"
#include "actions/path_page.h"
#include "actions/path_track.h"
#include "actions/schedule_form.h"
#include "actions/schedule_form_controls.h"
#include "recording_presenter.h"
#include "recording_program_requests.h"

#include "engine.h"
#include "qvi.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace sora {
namespace {

// askedToSave() compares both strings exactly. The question about a changed walk path has another
// title and text, so it does not count there.
const QString kSaveQuestion = QStringLiteral("設定は変更されています。設定を保存しますか？");
const QString kSaveTitle = QStringLiteral("設定保存確認");

// The members are public because the edit rows further down are lambdas outside the class that
// drive the window through a reference to this fixture.
class ScheduleFormTest : public testing::Test {
public:
    void SetUp() override
    {
        // The tests share one engine, so the parts and actions of the test before must go before
        // the door is made.
        qv::engine().reset();
        door = Qvi_CreateChildParts(0);
        QString name = QStringLiteral("扉");
        Qvi_SetPartsName(door, name);
        // The offset is not zero on purpose: key positions are stored relative to it, and a part
        // left in an edited pose can be told from one put back at x 500.
        Vector3 at{500, 0, 0}, rotation{}, size{1, 1, 1};
        Qvi_SetPartsOffset(door, at, rotation, size);
        state.g_SelectedParts = door;
        // The editor puts its own state in place of this 2 while it is open; the test of OK
        // expects the 2 back afterwards.
        program.state = 2;
    }
    void TearDown() override
    {
        // The form works on services built from this fixture's members, so it is deleted here,
        // before they are destroyed. The QPointer does not own it, and is null if a test has
        // already deleted the form or never opened one.
        delete form.data();
        // A test's clock may read a variable of its own body, so it must not stay installed for
        // the next test.
        qv::setClock({});
    }

    /// The door gets a group holding a cube.
    int giveModel()
    {
        const int model = Qvi_CreateModel();
        Qvi_AddModel(door, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 origin{}, none{}, cube{1000, 1000, 1000};
        Qvi_SetShapeOffset(model, shape, origin, none, cube);
        return model;
    }
    /// The door's group gets an action: key 0 and a key at `seconds` turned 45 degrees about Z, type `type`.
    int giveAction(float seconds, int type)
    {
        // The order matters: the group must hang on the part before it gets an action, and the
        // action must have two keys before key 1 is written. The last argument of
        // Qvi_SetActionType is the loop count, here one run.
        const int model = giveModel();
        Qvi_CreateNewAction(model);
        Qvi_SetActionNum(model, 2);
        Vector3 none{}, turned{0, 0, 45}, one{1, 1, 1};
        Qvi_SetActionOffset(model, 1, seconds, none, turned, one);
        Qvi_SetActionType(model, type, 1);
        return model;
    }

    ScheduleForm &open()
    {
        ScheduleEditorServices services(program, state, environment, messages);
        // Copied at the opening, so a test that wants to see the sound dialog called has to set
        // soundSet before open().
        services.SoundSet = soundSet;
        form = new ScheduleForm(std::move(services));
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do. A failed opening is reported and the test goes on.
        EXPECT_TRUE(form->ActionSet());
        return *form;
    }
    // Valid once a test has made the form. Closing the window does not delete it, so the controls
    // and isLoaded() can still be read afterwards.
    ScheduleFormControls &ui() { return form->controls(); }
    PartActionEditor &editor() { return form->editor(); }

    /// A click on the track's column `column` (counted from time 0).
    void clickColumn(int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The column counts from time 0, so the columns scrolled away are taken off first: with
        // 120 scrolled away, column 121 is clicked one pixel inside the second cell shown. The
        // extra pixel keeps the click off the cell's edge.
        const int w = editor().CellWidth();
        const QPoint at((column - editor().ActionScrollX()) * w + 1, editor().RowHeight() / 2);
        QTest::mouseClick(ui().ActionPicture, Qt::LeftButton, modifiers, at);
    }
    /// Types `text` into a field and leaves it as Enter does.
    static void type(QLineEdit &box, const QString &text)
    {
        // setText() alone does not emit editingFinished, which Qt sends on Enter or when the field
        // loses the focus. Without the emit the text would stand in the box and the signal's
        // handler would never run.
        box.setText(text);
        emit box.editingFinished();
    }
    /// A key added at `column` with its RZ field typed as `rz`.
    void addTurnedKey(int column, const QString &rz)
    {
        // The click puts the cursor on an empty column, which is what enables the add entry; the
        // new key is then the one the rotation field writes to. The column must therefore hold no
        // key yet. If the entry is disabled, ASSERT leaves this helper only, and the test itself
        // carries on.
        clickColumn(column);
        ASSERT_TRUE(ui().AddMenu->isEnabled());
        ui().AddMenu->trigger();
        type(*ui().RotateText[2], rz);
    }
    // Asked of the engine each time, because the opening can give the door a group and cancelling
    // can take it away again. A negative result means the door has none.
    int model() const { return Qvi_GetPartsModelIndex(door); }
    bool askedToSave() const
    {
        // Searches all messages shown so far, so other messages before or after the question do
        // not matter.
        for (const RecordingPresenter::Shown &s : messages.shown)
            if (s.title == kSaveTitle && s.text == kSaveQuestion)
                return true;
        return false;
    }

    int door = -1;
    test::RecordingProgramRequests program;
    WorkingState state;
    EnvironmentValues environment;
    RecordingPresenter messages;
    QPointer<ScheduleForm> form;
    /// ScheduleEditorServices::SoundSet for the next opening.
    std::function<void(int model, int keyCount)> soundSet;
};

TEST_F(ScheduleFormTest, OpensOnTheActionPageAloneWithTheKeyCommandsOff)
{
    // The door has neither group nor action here, so this opening has to make both; the last two
    // checks look for them.
    ScheduleForm &f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("軌跡・動作設定"));
    ASSERT_EQ(ui().ScheduleTab->count(), 1);
    EXPECT_EQ(ui().ScheduleTab->tabText(0), QStringLiteral("動作設定"));
    // With a single page there is nothing to switch to. The bar is enabled again when a walk path
    // brings the second page.
    EXPECT_FALSE(ui().ScheduleTab->tabBar()->isEnabled());
    EXPECT_EQ(ui().DeleteAll->text(), QStringLiteral("動作削除"));
    EXPECT_FALSE(ui().ViewEditMenu->isVisible());
    EXPECT_FALSE(ui().RouteDisplayMenu->isVisible());
    EXPECT_TRUE(ui().SyncMenu->isChecked());
    EXPECT_TRUE(ui().FPSMenu[0]->isChecked());
    // No column has been clicked yet, so there is no cell or key for these entries to work on.
    for (QAction *item : {ui().AddMenu, ui().CutMenu, ui().CopyMenu, ui().PasteMenu, ui().DeleteMenu, ui().ShiftMenu})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    // The caption of the fresh window only: once a preview has been stopped, the button carries
    // the half-width spelling instead.
    EXPECT_EQ(ui().PreviewCmd->text(), QStringLiteral("プレビュー(&P)"));
    EXPECT_TRUE(ui().PartsNameText->text().contains(QStringLiteral("扉")));
    // 3 is the program state on the action page; on the walk-path page it is 14.
    EXPECT_EQ(program.state, 3);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.isPlacing());
    ASSERT_GE(model(), 0) << "the part was given a group";
    // Qvi_CheckAction answers 0 when the group has an action and 1 when it has none.
    EXPECT_EQ(Qvi_CheckAction(model()), 0) << "and the group an action";
}

TEST_F(ScheduleFormTest, AKeyAddedAtOneAndAHalfSecondsWithThePartTurnedIsStoredByOk)
{
    open();
    addTurnedKey(6, QStringLiteral("90")); // 1.5 s at 4 frames per second
    ui().OKCmd->click();

    // Key 0, which the action made by the opening starts with, and the added one, which is
    // therefore key 1.
    ASSERT_EQ(Qvi_GetActionNum(model()), 2);
    float time = 0;
    Vector3 location, rotation, size;
    ASSERT_EQ(Qvi_GetActionOffset(model(), 1, time, location, rotation, size), 0);
    EXPECT_FLOAT_EQ(time, 1.5f);
    EXPECT_FLOAT_EQ(rotation.z, 90.0f);
    EXPECT_GE(program.modified, 1) << "OK marks the document modified";
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(program.state, 2) << "back to the selected part";
    // While the key was edited the part stood in the key's pose. OK must store that pose in the
    // action only and leave the part's own offset alone.
    Vector3 at, turned, scale;
    Qvi_GetPartsOffset(door, at, turned, scale);
    EXPECT_EQ(at, (Vector3{500, 0, 0})) << "the part rests at its own offset again";
}

struct CancelRow {
    const char *name;
    // An action needs a group, and giveAction() makes one itself, so `action` true implies `model`
    // true.
    bool model, action;
};

void PrintTo(const CancelRow &row, std::ostream *os) { *os << row.name; }

class ScheduleFormCancelTest : public ScheduleFormTest, public testing::WithParamInterface<CancelRow> {};

TEST_P(ScheduleFormCancelTest, CancelLeavesTheEngineAsItWasBeforeTheOpening)
{
    const CancelRow &r = GetParam();
    if (r.action)
        giveAction(2.0f, 2);
    else if (r.model)
        giveModel();
    open();
    // Column 6 is 1.5 s, between the keys at 0 and 2 s of the row that has an action. Key 1 read
    // back at 2 s and 45 degrees thus shows that the added key left no trace.
    addTurnedKey(6, QStringLiteral("90"));
    ui().ActionTypeCombo->setCurrentIndex(2);
    // Qt emits activated only when the user picks an entry, not for setCurrentIndex(), so the test
    // sends it itself.
    emit ui().ActionTypeCombo->activated(2);
    ui().CancelCmd->click();

    EXPECT_FALSE(form->isLoaded());
    // What the opening had to make decides what is left to look at. Without a group of its own the
    // door loses the new one, and there is no action to read.
    if (!r.model) {
        EXPECT_LT(model(), 0) << "the group the opening made is gone";
        return;
    }
    if (!r.action) {
        // The group was there before, so it stays and only the action goes.
        EXPECT_EQ(Qvi_CheckAction(model()), 1) << "the action the opening made is gone";
        return;
    }
    EXPECT_EQ(Qvi_GetActionNum(model()), 2);
    float time = 0;
    Vector3 location, rotation, size;
    Qvi_GetActionOffset(model(), 1, time, location, rotation, size);
    EXPECT_FLOAT_EQ(time, 2.0f);
    EXPECT_FLOAT_EQ(rotation.z, 45.0f);
    int type = 0, loops = 0;
    Qvi_GetActionType(model(), type, loops);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(program.modified, 0);
}

INSTANTIATE_TEST_SUITE_P(Openings, ScheduleFormCancelTest,
                         testing::Values(CancelRow{"ActionExisted", true, true},
                                         CancelRow{"ActionMadeByTheOpening", true, false},
                                         CancelRow{"GroupMadeByTheOpening", false, false}),
                         [](const testing::TestParamInfo<CancelRow> &info) { return std::string(info.param.name); });

struct CloseRow {
    const char *name;
    MessagePresenter::Answer answer;
    // Zero can stand for "gone" because an action keeps at least its key 0. The 2 of the Yes row
    // is key 0 and the key added at column 6.
    int keysLeft; ///< 0: what the opening made is gone
};

void PrintTo(const CloseRow &row, std::ostream *os) { *os << row.name; }

class ScheduleFormCloseBoxTest : public ScheduleFormTest, public testing::WithParamInterface<CloseRow> {};

TEST_P(ScheduleFormCloseBoxTest, TheCloseBoxAfterAnEditAsksAndEndsAsTheAnswerSays)
{
    const CloseRow &r = GetParam();
    open();
    addTurnedKey(6, QStringLiteral("30"));
    // Queued beforehand, because the question is asked and answered inside close().
    messages.answers.push_back(r.answer);
    form->close();

    EXPECT_TRUE(askedToSave());
    EXPECT_FALSE(form->isLoaded());
    if (r.keysLeft == 0) {
        EXPECT_LT(model(), 0) << "the group and action the opening made are gone";
        EXPECT_EQ(program.modified, 0);
    } else {
        EXPECT_EQ(Qvi_GetActionNum(model()), r.keysLeft);
        EXPECT_GE(program.modified, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ScheduleFormCloseBoxTest,
                         testing::Values(CloseRow{"YesKeeps", MessagePresenter::Answer::Yes, 2},
                                         CloseRow{"NoDiscards", MessagePresenter::Answer::No, 0}),
                         [](const testing::TestParamInfo<CloseRow> &info) { return std::string(info.param.name); });

TEST_F(ScheduleFormTest, TheCloseBoxWithoutAnEditClosesWithoutAsking)
{
    // The part has an action already, so the window closes without a question when neither the
    // opening nor the user has changed it.
    giveAction(1.0f, 1);
    open();
    form->close();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(Qvi_GetActionNum(model()), 2);
}

struct EditRow {
    const char *name;
    // Gets the fixture, so a row can use its helpers. It runs after the opening on an action with
    // keys at 0 and 1 s, that is, in columns 0 and 4.
    std::function<void(ScheduleFormTest &)> edit;
};

void PrintTo(const EditRow &row, std::ostream *os) { *os << row.name; }

class ScheduleFormEditTest : public ScheduleFormTest, public testing::WithParamInterface<EditRow> {};

TEST_P(ScheduleFormEditTest, EveryEditMakesClosingAsk)
{
    giveAction(1.0f, 1);
    open();
    GetParam().edit(*this);
    // No is the answer that also proves the way back: cutting or deleting leaves one key, and the
    // count must be 2 again after the window has closed.
    messages.answers.push_back(MessagePresenter::Answer::No);
    ui().ClosePanel->trigger();
    EXPECT_TRUE(askedToSave());
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(Qvi_GetActionNum(model()), 2) << "No puts the action back";
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ScheduleFormEditTest,
    testing::Values(
        EditRow{"KeyField",
                [](ScheduleFormTest &t) {
                    // The fields write to the key under the cursor, so the key at 1 s has to be
                    // chosen before anything is typed.
                    t.clickColumn(4);
                    ScheduleFormTest::type(*t.ui().LocateText[0],
                                           QStringLiteral("250"));
                }},
        EditRow{"ActionType",
                [](ScheduleFormTest &t) {
                    QComboBox *combo = t.ui().ActionTypeCombo;
                    combo->setCurrentIndex(1);
                    // Sent by hand, since setCurrentIndex() does not count as a choice by the
                    // user.
                    emit combo->activated(1);
                }},
        EditRow{"SoundSwitch", [](ScheduleFormTest &t) { t.ui().SoundMenu->trigger(); }},
        EditRow{"Cut",
                [](ScheduleFormTest &t) {
                    ScheduleFormTest &e = t;
                    e.clickColumn(4);
                    e.ui().CutMenu->trigger();
                }},
        EditRow{"Delete",
                [](ScheduleFormTest &t) {
                    ScheduleFormTest &e = t;
                    e.clickColumn(4);
                    e.ui().DeleteMenu->trigger();
                }},
        EditRow{"Drag",
                [](ScheduleFormTest &t) {
                    ScheduleFormTest &e = t;
                    const int w = e.form->editor().CellWidth();
                    const int y = e.form->editor().RowHeight() / 2;
                    QWidget *track = e.ui().ActionPicture;
                    // Drags the key from column 4 to column 7, from 1 s to 1.75 s. The move
                    // between press and release is what makes it a drag. The positions leave out
                    // the scroll offset, which holds because the track has just been opened and
                    // starts at time 0.
                    QTest::mousePress(track, Qt::LeftButton, Qt::NoModifier, QPoint(4 * w + 1, y));
                    QTest::mouseMove(track, QPoint(7 * w + 1, y));
                    QTest::mouseRelease(track, Qt::LeftButton, Qt::NoModifier, QPoint(7 * w + 1, y));
                }}),
    [](const testing::TestParamInfo<EditRow> &info) { return std::string(info.param.name); });

TEST_F(ScheduleFormTest, ClosingWhileTheSimpleViewDialogIsOpenIsRefusedBeforeAnythingHides)
{
    open();
    addTurnedKey(6, QStringLiteral("30"));
    // Any of the four ways to close must now do nothing. The edit made before matters: if the
    // refusal came after the save question, a message would have been shown.
    state.g_OpenViewDialog = 2;
    ui().ClosePanel->trigger();
    form->close();
    ui().OKCmd->click();
    ui().CancelCmd->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(form->isLoaded());
    EXPECT_TRUE(form->isVisible());

    state.g_OpenViewDialog = 0;
    // The same button works once the value is 0, so it was the open dialog that held the window,
    // not the edit.
    ui().CancelCmd->click();
    EXPECT_FALSE(form->isLoaded());
}

struct PathModeRow {
    const char *name;
    std::function<void(ScheduleForm &)> close;
};

void PrintTo(const PathModeRow &row, std::ostream *os) { *os << row.name; }

class ScheduleFormPathModeTest : public ScheduleFormTest, public testing::WithParamInterface<PathModeRow> {};

TEST_P(ScheduleFormPathModeTest, ClosingLowersThePathEditingModeOnlyByWhatTheOpeningRaised)
{
    state.g_PathEditMode = 4; // the walk-path removal dialog's mode
    open();
    addTurnedKey(6, QStringLiteral("30"));
    // For the close panel and the close box, which ask after an edit.
    messages.answers.push_back(MessagePresenter::Answer::Yes);
    GetParam().close(*form);
    EXPECT_FALSE(form->isLoaded());
    // The opening raises the mode from 4, and each way of closing has to take back just that.
    // Setting it to 0 would end the mode of the other dialog as well.
    EXPECT_EQ(state.g_PathEditMode, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, ScheduleFormPathModeTest,
    testing::Values(PathModeRow{"Ok", [](ScheduleForm &f) { f.controls().OKCmd->click(); }},
                    PathModeRow{"Cancel", [](ScheduleForm &f) { f.controls().CancelCmd->click(); }},
                    PathModeRow{"ClosePanel", [](ScheduleForm &f) { f.controls().ClosePanel->trigger(); }},
                    PathModeRow{"CloseBox", [](ScheduleForm &f) { f.close(); }}),
    [](const testing::TestParamInfo<PathModeRow> &info) { return std::string(info.param.name); });

TEST_F(ScheduleFormTest, TheDeleteKeyDeletesOnlyWhatTheDeleteEntryWouldDelete)
{
    giveAction(1.0f, 1);
    open();
    clickColumn(0); // key 0 can never be deleted
    ASSERT_FALSE(ui().DeleteMenu->isEnabled());
    // The key press does not go through the menu, so the rule that disables the entry has to hold
    // for it too.
    QTest::keyClick(ui().ActionPicture, Qt::Key_Delete);
    EXPECT_EQ(editor().KeyCount(), 2);

    clickColumn(4); // the key at 1 s
    ASSERT_TRUE(ui().DeleteMenu->isEnabled());
    QTest::keyClick(ui().ActionPicture, Qt::Key_Delete);
    EXPECT_EQ(editor().KeyCount(), 1);
}

TEST_F(ScheduleFormTest, ThePreviewPlaysOnTheEngineClockAndStopsWhereTheUserStopsIt)
{
    giveAction(2.0f, 2);
    double now = 100;
    // The clock reads the local by reference, so adding to `now` moves the engine's time without
    // waiting.
    qv::setClock([&now] { return now; });
    open();
    ui().PreviewCmd->click();
    ASSERT_TRUE(form->previewing());
    EXPECT_EQ(ui().PreviewCmd->text(), QStringLiteral("ｽﾄｯﾌﾟ"));

    now += 0.75;
    // Calls the timer's handler directly, so the step happens at exactly 0.75 s and does not
    // depend on when the real timer fires.
    form->PlayTimer_Timer();
    ASSERT_TRUE(form->previewing()) << "the round trip takes 4 s";
    const int w = editor().CellWidth();
    // 0.75 s at 4 columns a second is column 3; the band is given in pixels, hence the factor w.
    EXPECT_EQ(ui().ActionPicture->picture().playBandX, 3 * w) << "the band on the column of 0.75 s";

    ui().PreviewCmd->click();
    EXPECT_FALSE(form->previewing());
    EXPECT_EQ(ui().PreviewCmd->text(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
    EXPECT_EQ(editor().ActionCursorX(), 3 * w);
    // A negative position means that no band is painted.
    EXPECT_LT(ui().ActionPicture->picture().playBandX, 0);
    Vector3 at, rotation, size;
    Qvi_GetPartsOffset(door, at, rotation, size);
    // The pose lies on the straight line between key 0 at 0 degrees and key 1 at 45 degrees after
    // 2 s: 45 * 0.75 / 2 = 16.875. The door's own rotation is zero, so nothing is added to it.
    EXPECT_NEAR(rotation.z, 45.0f * 0.75f / 2.0f, 1e-3) << "the part rests in the pose of the stop time";
}

TEST_F(ScheduleFormTest, APreviewThatRunsOutStopsByItself)
{
    giveAction(1.0f, 1);
    double now = 10;
    qv::setClock([&now] { return now; });
    open();
    ui().PreviewCmd->click();
    // Five seconds are well past the single run of this 1 s action, so the next tick has to end
    // the preview by itself.
    now += 5;
    form->PlayTimer_Timer();
    EXPECT_FALSE(form->previewing());
    EXPECT_FALSE(form->PlayTimer().isActive());
    EXPECT_EQ(ui().PreviewCmd->text(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
}

TEST_F(ScheduleFormTest, TheScrollBarReachesTheLastKeyFromTheStart)
{
    giveAction(30.0f, 1);
    open();
    EXPECT_GE(ui().ActionHScroll->maximum(), 30 * 4) << "the column of the key at 30 s";
    // The bar counts columns, not pixels: 30 s * 4 is column 120, which then becomes the first one
    // shown. Key 0 is scrolled out, so the last key is the only one left, at pixel 0.
    ui().ActionHScroll->setValue(30 * 4);
    EXPECT_EQ(editor().ActionScrollX(), 120);
    EXPECT_EQ(ui().ActionPicture->picture().keyX, std::vector<int>{0}) << "the last key in the first column shown";
}

TEST_F(ScheduleFormTest, ChoosingAnotherPartAfterEditsAsksWhatBecomesOfThem)
{
    // The handle is kept because the editor moves on to the lamp. The local hides the fixture's
    // model() in this test.
    const int model = giveAction(1.0f, 1);
    const int lamp = Qvi_CreateChildParts(0);
    ScheduleEditorServices services(program, state, environment, messages);
    // Takes the place of the dialog in which the user picks a part, and answers with the lamp at
    // once. open() does not set this service, so the form is made here.
    services.selectPartsIndexWithoutRoot = [lamp](QWidget *) { return lamp; };
    form = new ScheduleForm(std::move(services));
    ASSERT_TRUE(form->ActionSet());
    addTurnedKey(6, QStringLiteral("30"));
    messages.answers.push_back(MessagePresenter::Answer::No);
    ui().PartsRefCmd->click();

    EXPECT_TRUE(askedToSave());
    EXPECT_EQ(form->editedPart(), lamp);
    EXPECT_EQ(state.g_SelectedParts, lamp);
    EXPECT_EQ(Qvi_GetActionNum(model), 2) << "No put the door's action back";
    // The lamp had no group before; editing it makes one, just as an opening does.
    EXPECT_GE(Qvi_GetPartsModelIndex(lamp), 0) << "the lamp's action is edited now";
}

TEST_F(ScheduleFormTest, APartMovedInAPaneWritesTheKeyAtTheCursor)
{
    giveAction(1.0f, 1);
    open();
    // The pane's data goes to the key under the cursor, so the key at 1 s is chosen first.
    clickColumn(4);
    OffsetTriple moved;
    moved.location = Vector3{800, 0, 0};
    moved.rotation = Vector3{0, 0, 10};
    // The pane reports where the part stands, while the key stores the way from the part's base:
    // 800 - 500 = 300. The base has no rotation, so the 10 degrees are stored as they are.
    form->Prt_SetData(moved);
    ui().OKCmd->click();
    float time = 0;
    Vector3 location, rotation, size;
    Qvi_GetActionOffset(model(), 1, time, location, rotation, size);
    EXPECT_FLOAT_EQ(location.x, 300.0f) << "relative to the part's base at x 500";
    EXPECT_FLOAT_EQ(rotation.z, 10.0f);
}

// ---------------------------------------------------------------- 編集 on the walk-path page

class ScheduleFormViewEditTest : public ScheduleFormTest {
public:
    /// The editor on a path of two keys (0 s and 2 s) with a path action of the door at 1 s.
    ScheduleForm &openPath()
    {
        giveAction(1.0f, 1);
        lead = Qvi_CreateLead();
        // Each key stores the interval up to the next one. The 2.0 of key 0 puts key 1 at 2 s; the
        // 1.0 of the last key places no further key.
        for (double interval : {2.0, 1.0}) {
            const int key = Qvi_CreateView(lead);
            Vector3 eye{0, 0, 1500}, dir{0, 1, 0};
            float angle = 60, tilt = 0, distance = 1000;
            QString name = QStringLiteral("散歩");
            Qvi_SetViewWithTime(lead, key, eye, dir, angle, tilt, distance, name, interval);
        }
        Qvi_SetPathAction(lead, Qvi_CreatePathAction(lead), door, 1.0);
        ScheduleEditorServices services(program, state, environment, messages);
        // Takes the place of the simple view dialog: it notes the path and key asked for and
        // answers whether it opened. dialogOpens is read at the call, so a test can still set it
        // after the opening.
        services.ShowForm = [this](int path, int key) {
            shownFor = {path, key};
            return dialogOpens;
        };
        form = new ScheduleForm(std::move(services));
        EXPECT_TRUE(form->editPath(lead));
        return *form;
    }
    /// A click on column `column` of the key row (`row` -1) or of a path-action row.
    void clickPath(int column, int row = -1)
    {
        PathPage &page = form->pathPage();
        const TimelineGrid &g = page.editor().grid();
        PathTrack *track = row < 0 ? page.keyRow : page.actionRows;
        // One pixel inside the cell. The key row is a track of its own, so its y is always 1; a
        // part row starts at row * RowHeight. The scroll offset is not taken off, so this works
        // only while the page shows time 0 at its left edge.
        QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(column * g.CellWidth + 1, std::max(row, 0) * g.RowHeight + 1));
    }

    int lead = -1;
    bool dialogOpens = true;
    // -9 stands for "never called"; it differs from the -1 used for a missing handle.
    std::pair<int, int> shownFor{-9, -9};
};

/// Whether the simple view dialog opens when 編集 asks for it.
class ScheduleFormViewEditKeyTest : public ScheduleFormViewEditTest, public testing::WithParamInterface<bool> {};

TEST_P(ScheduleFormViewEditKeyTest, OnAKeyTheWindowGivesWayToTheSimpleViewDialogUntilItCloses)
{
    const bool opens = GetParam();
    dialogOpens = opens;
    openPath();
    form->show();
    // The second key is at 2 s, so its column is twice the columns of one second. It is key 1 of
    // the path.
    clickPath(2 * form->pathPage().editor().grid().Fps);
    ASSERT_TRUE(ui().ViewEditMenu->isEnabled());
    ui().ViewEditMenu->trigger();
    EXPECT_EQ(shownFor, std::make_pair(lead, 1));
    // Refused, the window comes straight back; opened, it waits for the dialog.
    EXPECT_EQ(form->isVisible(), !opens);
    EXPECT_EQ(ui().OKCmd->isEnabled(), !opens);
    EXPECT_EQ(ui().CancelCmd->isEnabled(), !opens);
    EXPECT_EQ(ui().DeleteAll->isEnabled(), !opens);
    // The test reports the dialog as closed. In the refused case the window is back already, and
    // the call must leave it visible and its buttons enabled.
    form->returnFromViewDialog(false);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(ui().OKCmd->isEnabled());
    EXPECT_TRUE(ui().CancelCmd->isEnabled());
    EXPECT_TRUE(ui().DeleteAll->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Dialog, ScheduleFormViewEditKeyTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Opens" : "Refused"; });

TEST_F(ScheduleFormViewEditTest, OnAPathActionTheActionPageEditsItsPart)
{
    openPath();
    form->show();
    ASSERT_EQ(form->pathPage().editor().PartRowCount(), 1);
    // One second is Fps columns, and the door has the first and only part row.
    clickPath(form->pathPage().editor().grid().Fps, 0); // the door's path action at 1 s
    ASSERT_EQ(form->pathPage().editor().CurrentItem(), 0);
    ui().ViewEditMenu->trigger();
    EXPECT_EQ(shownFor.first, -9) << "no view dialog";
    EXPECT_FALSE(form->onPathPage());
    EXPECT_EQ(ui().ScheduleTab->currentWidget(), ui().actionPage);
    EXPECT_EQ(editor().PartIndex(), door);
}

TEST_F(ScheduleFormTest, SoundSettingsStopThePreviewAndOpenTheDialogWhileTheEditorIsHidden)
{
    const int action = giveAction(2.0f, 2);
    // The clock stands still, so the preview cannot run out by itself before the sound dialog is
    // asked for.
    qv::setClock([] { return 5.0; });
    struct Call {
        int model, keyCount;
        bool editorVisible, previewing;
    };
    std::vector<Call> calls;
    // Notes the window's state at the moment of the call; looking afterwards would miss that it
    // was hidden. It is set before open(), which copies it.
    soundSet = [&](int m, int keys) { calls.push_back({m, keys, form->isVisible(), form->previewing()}); };
    open();
    ui().SoundMenu->trigger();
    ui().PreviewCmd->click();
    ASSERT_TRUE(form->previewing());
    ui().SoundSetMenu->trigger();
    // Fatal, because the lines below read the first entry.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].model, action);
    EXPECT_EQ(calls[0].keyCount, 2);
    EXPECT_FALSE(calls[0].editorVisible);
    EXPECT_FALSE(calls[0].previewing);
    EXPECT_TRUE(form->isVisible()) << "shown again when the dialog returns";
}

// ---------------------------------------------------------------- choosing another walk path

/// Two walk paths, "散歩" (keys at 0 and 2 s) and "帰り道" (0 and 3 s, a path
/// action of the door), and the editor on the first.
class ScheduleFormPathChoiceTest : public ScheduleFormTest,
                                   public testing::WithParamInterface<MessagePresenter::Answer> {
public:
    int makePath(const QString &name, double second)
    {
        const int path = Qvi_CreateLead();
        // `second` is the interval from key 0 to key 1 and so the time of key 1. The 1.0 of the
        // last key leads to no other key.
        for (double interval : {second, 1.0}) {
            const int key = Qvi_CreateView(path);
            Vector3 eye{0, 0, 1500}, dir{0, 1, 0};
            float angle = 60, tilt = 0, distance = 1000;
            QString keyName = name;
            Qvi_SetViewWithTime(path, key, eye, dir, angle, tilt, distance, keyName, interval);
        }
        return path;
    }
    void openFirst()
    {
        giveAction(1.0f, 1);
        first = makePath(QStringLiteral("散歩"), 2.0);
        second = makePath(QStringLiteral("帰り道"), 3.0);
        // Only the second path moves a part. The first has no part rows, so going from one to the
        // other also tests that the action page appears.
        Qvi_SetPathAction(second, Qvi_CreatePathAction(second), door, 1.0);
        ScheduleEditorServices services(program, state, environment, messages);
        form = new ScheduleForm(std::move(services));
        // A fatal failure here leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well. The same goes for the two helpers
        // below.
        ASSERT_TRUE(form->editPath(first));
    }
    PathPage &page() { return form->pathPage(); }
    /// A key added on the first path at 1 s (column Fps of the key row).
    void addKeyAtOneSecond()
    {
        const TimelineGrid &g = page().editor().grid();
        QTest::mouseClick(page().keyRow, Qt::LeftButton, {}, QPoint(g.Fps * g.CellWidth + 1, 1));
        ASSERT_TRUE(ui().AddMenu->isEnabled());
        ui().AddMenu->trigger();
        // The key is in the engine at once, before any OK. That is why a No to the question has to
        // take it out again.
        ASSERT_EQ(Qvi_GetLeadPointNum(first), 3);
    }
    /// The second path chosen in the combo as the user does.
    void chooseSecond()
    {
        // The entries carry the path's handle as their data, so the path is found whatever its
        // place in the list.
        const int entry = page().WalkNameCombo->findData(second);
        ASSERT_GE(entry, 0);
        page().WalkNameCombo->setCurrentIndex(entry);
        emit page().WalkNameCombo->activated(entry);
    }

    int first = -1;
    int second = -1;
};

TEST_P(ScheduleFormPathChoiceTest, AnotherPathAfterAnEditAsksWhetherToKeepIt)
{
    const MessagePresenter::Answer answer = GetParam();
    ASSERT_NO_FATAL_FAILURE(openFirst());
    form->show();
    ASSERT_LT(ui().ScheduleTab->indexOf(ui().actionPage), 0) << "the first path has no part rows";
    ASSERT_NO_FATAL_FAILURE(addKeyAtOneSecond());

    // Starts as true so that the check below also fails if the callback never runs.
    bool shownWhileAsked = true;
    messages.answers.push_back(answer);
    messages.onShow = [&] { shownWhileAsked = form->isVisible(); };
    ASSERT_NO_FATAL_FAILURE(chooseSecond());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("保存確認"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("軌跡は変更されています。変更を保存しますか？"));
    EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::YesNoCancel);
    EXPECT_FALSE(shownWhileAsked) << "the editor is hidden while it asks";
    EXPECT_TRUE(form->isVisible());

    if (answer == MessagePresenter::Answer::Cancel) {
        // Nothing changes: the first path with its edit, its entry shown.
        EXPECT_EQ(page().editor().LeadHandle(), first);
        EXPECT_EQ(Qvi_GetLeadPointNum(first), 3);
        // The combo already stood on the second path when the question came, so Cancel has to set
        // it back.
        EXPECT_EQ(page().WalkNameCombo->currentData().toInt(), first);
        EXPECT_TRUE(page().editor().Modified());
        return;
    }
    // Yes keeps the edit, No puts the first path back as it was chosen.
    EXPECT_EQ(Qvi_GetLeadPointNum(first), answer == MessagePresenter::Answer::Yes ? 3 : 2);
    EXPECT_EQ(page().editor().LeadHandle(), second);
    // The flag belongs to the path now shown, which nobody has changed yet, whatever became of the
    // first.
    EXPECT_FALSE(page().editor().Modified());
    // The second path has a part row: the action tab comes with it and edits the door.
    ASSERT_GE(ui().ScheduleTab->indexOf(ui().actionPage), 0);
    EXPECT_TRUE(ui().ScheduleTab->tabBar()->isEnabled());
    ui().ScheduleTab->setCurrentWidget(ui().actionPage);
    EXPECT_EQ(editor().PartIndex(), door);
    EXPECT_EQ(editor().KeyCount(), 2);
    EXPECT_EQ(ui().PartsNameText->text(), QStringLiteral("(%1)扉").arg(door));
    // Both entries belong to the walk-path page and hide on the action page. Turning the page also
    // changes the program state, from 3 here to 14 on the path page.
    EXPECT_FALSE(ui().RouteDisplayMenu->isVisible());
    EXPECT_FALSE(ui().ViewEditMenu->isVisible());
    EXPECT_EQ(program.state, 3);
    ui().ScheduleTab->setCurrentWidget(ui().pathPage);
    EXPECT_TRUE(ui().RouteDisplayMenu->isVisible());
    EXPECT_EQ(program.state, 14);
}

INSTANTIATE_TEST_SUITE_P(Answer, ScheduleFormPathChoiceTest,
                         testing::Values(MessagePresenter::Answer::Yes, MessagePresenter::Answer::No,
                                         MessagePresenter::Answer::Cancel),
                         [](const testing::TestParamInfo<MessagePresenter::Answer> &info) {
                             // The text ends the test's name, where googletest allows only
                             // letters, digits and underscores.
                             return info.param == MessagePresenter::Answer::Yes  ? "Yes"
                                    : info.param == MessagePresenter::Answer::No ? "No"
                                                                                  : "Cancel";
                         });

TEST_F(ScheduleFormPathChoiceTest, WithoutAnEditAnotherPathIsChosenWithoutAQuestion)
{
    // A TEST_F on this fixture runs once and has no parameter, so neither it nor the helpers it
    // uses may call GetParam().
    ASSERT_NO_FATAL_FAILURE(openFirst());
    form->show();
    ASSERT_NO_FATAL_FAILURE(chooseSecond());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(page().editor().LeadHandle(), second);
}

TEST_F(ScheduleFormPathChoiceTest, DeletingARowsActionKeepsThePathEditorOpenOnItsPathPage)
{
    ASSERT_NO_FATAL_FAILURE(openFirst());
    form->show();
    ASSERT_NO_FATAL_FAILURE(chooseSecond());
    // The delete entry works on the page in front: here it removes the part's action, on the path
    // page it would be the whole path. Its caption changes with the page.
    ui().ScheduleTab->setCurrentWidget(ui().actionPage);
    ASSERT_EQ(editor().PartIndex(), door);
    EXPECT_EQ(ui().DeleteAll->text(), QStringLiteral("動作削除"));
    messages.answers.push_back(MessagePresenter::Answer::Yes);
    ui().DeleteAll->trigger();
    // Fatal, because back() must not be called on an empty list.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("動作を削除します。よろしいですか？"));
    EXPECT_TRUE(form->isLoaded());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->onPathPage());
    EXPECT_EQ(ui().ScheduleTab->currentWidget(), ui().pathPage);
    EXPECT_EQ(ui().DeleteAll->text(), QStringLiteral("軌跡削除"));
    EXPECT_EQ(Qvi_CheckAction(model()), 1) << "the door's action is gone";
    // Only the motion itself is deleted. The path still names the door at 1 s, so the row stays.
    EXPECT_EQ(page().editor().PartRowCount(), 1) << "its row and path action stay";
    EXPECT_EQ(Qvi_GetPathActionNum(second), 1);
}

// ---------------------------------------------------------------- the window

TEST_F(ScheduleFormPathChoiceTest, TheWindowOpensWhollyOnTheScreenAndKeepsWhereItWasPut)
{
    ASSERT_NO_FATAL_FAILURE(openFirst());
    form->hide();
    // Takes the first editor away without closing it; the QPointer turns null and the path stays
    // in the engine for the second one.
    delete form.data();
    // Left by an earlier editor partly below and right of the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ScheduleEditorServices services(program, state, environment, messages);
    form = new ScheduleForm(std::move(services));
    // At 640 by 360 this would reach 539 pixels past the right edge and 309 below the bottom. The
    // window has to be moved, not shrunk: its size is checked as well.
    form->setPlacement(QRect(screen.right() - 100, screen.bottom() - 50, 640, 360));
    ASSERT_TRUE(form->editPath(first));
    EXPECT_TRUE(screen.contains(form->frameGeometry())) << "on the screen, frame included";
    EXPECT_EQ(form->size(), QSize(640, 360));

    // Where the user puts it, it comes back after it gave way to a dialog.
    const QRect put(screen.left() + 40, screen.top() + 60, 660, 380);
    // This place lies inside the screen, so showing the window again must not shift it, neither by
    // the correction nor by the width of its frame.
    form->setGeometry(put);
    form->hide();
    form->show();
    EXPECT_EQ(form->geometry(), put);
    EXPECT_EQ(form->placement(), put);
}

TEST_F(ScheduleFormPathChoiceTest, TheSecondsRulerFollowsTheWindowsWidth)
{
    ASSERT_NO_FATAL_FAILURE(openFirst());
    form->resize(500, 300);
    form->show();
    const TimelineGrid &g = page().editor().grid();
    // The last mark must lie at least two cells before the right edge, and the mark one second
    // later must not. With cells of 8, 4 a second and a width of 500, the limit is 484: 480 fits
    // and 512 does not.
    const auto lastSecondFits = [&] {
        const auto &marks = page().ruler->marks();
        const int width = page().keyRow->width();
        // The ruler labels every whole second the key row shows, and no more.
        return !marks.empty() && marks.back().x <= width - 2 * g.CellWidth
               && marks.back().x + g.CellWidth * g.Fps > width - 2 * g.CellWidth;
    };
    // Layout and resize events are handled in the event loop, so the widths are not final right
    // after show() or resize(). qWaitFor() runs the loop until the condition holds or its time is
    // up.
    ASSERT_TRUE(QTest::qWaitFor(lastSecondFits));
    const size_t narrow = page().ruler->marks().size();
    const int narrowWidth = page().keyRow->width();
    form->resize(1000, 300);
    // Waits for the row to take most of the 500 extra pixels first; otherwise the next check could
    // pass on the old, narrow layout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().keyRow->width() > narrowWidth + 300; }));
    EXPECT_TRUE(QTest::qWaitFor(lastSecondFits));
    EXPECT_GT(page().ruler->marks().size(), narrow);
}

} // namespace
} // namespace sora

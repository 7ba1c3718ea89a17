// Loading, storing, restoring and cancelling a part's action; the current
// key and the fields; the offsets of a key on a turned base; the close
// question after every kind of edit.

#include "actions_fixture.h"

#include <functional>

namespace sora::test {
namespace {

// ---------------------------------------------------------------- load and cancel

enum class Start { NoModel, ModelWithoutAction, WithAction };

// One way a part can stand before it is loaded, with the CreationState expected after it: 2 when
// the load had to make a model, 1 when only an action was made in an existing model, 0 when the
// action was already there.
struct LoadCase {
    const char *name;
    Start start;
    int creationState;
};

class LoadAndCancel : public ActionEditorTest, public testing::WithParamInterface<LoadCase> {};

// Cancel has to undo exactly what the load made and no more, so the test pushes edits into the
// engine first and then checks a different end state for each start.
TEST_P(LoadAndCancel, CancelLeavesTheEngineAsBeforeTheLoad)
{
    const LoadCase &c = GetParam();
    int edited = part;
    // A fresh part under the root has no model, so this case edits it instead of the fixture's
    // part, whose model already exists.
    if (c.start == Start::NoModel)
        edited = Qvi_CreateChildParts(0);
    if (c.start == Start::WithAction)
        giveAction({0, 1, 2}, 2, 4, 1);

    ASSERT_TRUE(editor->LoadPartAction(edited));
    EXPECT_EQ(editor->CreationState(), c.creationState);
    // Kept from before the cancel: once a made model is removed the part no longer leads to it,
    // and its old index is needed to check that it is gone.
    const int editedModel = editor->ActionModel();
    ASSERT_GE(editedModel, 0);
    EXPECT_EQ(Qvi_GetPartsModelIndex(edited), editedModel);
    EXPECT_EQ(Qvi_CheckAction(editedModel), 0) << "the loaded part has an action";
    // An action made by the load starts with one key, the start key; an existing one brings its
    // own three.
    EXPECT_EQ(editor->KeyCount(), c.start == Start::WithAction ? 3 : 1);
    EXPECT_FALSE(editor->Modified());

    // Edits that reach the engine before the cancel.
    pressColumn(12);
    // Column 12 is 3 s at four columns a second, right of the keys at 0, 1 and 2 s, so there is
    // room for a new key. StorePartAction then writes the edits to the engine, which leaves the
    // cancel something real to take back.
    editor->AddMenu_Click(pose({5, 5, 5}));
    editor->ActionTypeCombo_Click(2);
    editor->StorePartAction();
    editor->cancelEdits();

    switch (c.start) {
    case Start::NoModel:
        EXPECT_EQ(Qvi_GetPartsModelIndex(edited), -1) << "the made model is gone";
        // Qvi_CheckAction tells three states apart in these checks: -1 for no such model, 1 for a
        // model without an action, 0 for a model with one.
        EXPECT_EQ(Qvi_CheckAction(editedModel), -1);
        break;
    case Start::ModelWithoutAction:
        EXPECT_EQ(Qvi_GetPartsModelIndex(edited), model);
        EXPECT_EQ(Qvi_CheckAction(model), 1) << "the made action is gone";
        break;
    case Start::WithAction: {
        // The values given before the load must be back: no key at 3 s, type 2 and not the 3 that
        // combo entry 2 stands for, and 4 repeats, although the stop-at-end type had forced them
        // to 1.
        EXPECT_EQ(engineTimes(), (std::vector<float>{0, 1, 2}));
        int type = 0, loops = 0;
        Qvi_GetActionType(model, type, loops);
        EXPECT_EQ(type, 2);
        EXPECT_EQ(loops, 4);
        EXPECT_EQ(Qvi_GetSoundSwitch(model), 1);
        break;
    }
    }
}

// The lambda turns each case's name into the test's suffix, so names must be unique within the
// suite and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Actions, LoadAndCancel,
                         testing::Values(LoadCase{"PartWithoutModel", Start::NoModel, 2},
                                         LoadCase{"ModelWithoutAction", Start::ModelWithoutAction, 1},
                                         LoadCase{"ExistingAction", Start::WithAction, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ActionEditorTest, AnUnknownPartLoadsNothing)
{
    // A failed load returns false and leaves the editor without a part, which PartIndex shows as
    // -1.
    EXPECT_FALSE(editor->LoadPartAction(999));
    EXPECT_EQ(editor->PartIndex(), -1);
}

TEST_F(ActionEditorTest, AStoredActionLoadsBackTheSame)
{
    QString name = QStringLiteral("扉");
    Qvi_SetPartsName(part, name);
    load({0, 0.5f, 1.25f});
    EXPECT_EQ(editor->PartLabel(), QStringLiteral("(%1)扉").arg(part));
    // Key 2 has to be current first, because ApplyKeyFields writes the pose to the current key.
    // Loop entry 1 is the one with a free number, and the 7 passed along with the pose becomes the
    // repeat count.
    editor->SelectActionKey(2);
    editor->LoopCombo_Click(1);
    editor->ApplyKeyFields(pose({10, 20, 30}, {0, 0, 90}, {1, 2, 3}), 7);
    editor->ActionTypeCombo_Click(1);
    editor->SoundMenu_Click();
    editor->StorePartAction();

    // A second editor shares no working action with the first, so whatever it reads must have come
    // through the engine. Its CreationState is 0 because the stored action now exists.
    PartActionEditor again(PartActionEditorHooks(program), messages);
    ASSERT_TRUE(again.LoadPartAction(part));
    EXPECT_EQ(again.CreationState(), 0);
    const PartActionData &read = again.workingAction();
    ASSERT_EQ(read.keys.size(), 3u);
    EXPECT_EQ(read.keys[2].time, 1.25f);
    expectPose(read.keys[2].pose, pose({10, 20, 30}, {0, 0, 90}, {1, 2, 3}));
    expectPose(read.keys[1].pose, keyPose(1));
    // The combo counts from 0 and the action type from 1, so entry 1 is read back as type 2.
    EXPECT_EQ(read.actionType, 2);
    EXPECT_EQ(read.loopCount, 7);
    EXPECT_EQ(read.soundSwitch, 1);
}

// ---------------------------------------------------------------- current key and fields

struct SelectCase {
    const char *name;
    int keys;
    // The index asked for may lie outside the keys on either side; `current` is where it must end
    // up. With three keys, -4 gives 0 while 3 and 99 both give 2.
    int asked;
    int current;
    // False whenever the selection ends on key 0, since the start key's pose is fixed. That
    // includes an action with one key, where asking for 5 falls back to 0.
    bool editable;
};

class SelectKey : public ActionEditorTest, public testing::WithParamInterface<SelectCase> {};

TEST_P(SelectKey, ClampsIntoTheKeysAndLocksTheStartKey)
{
    const SelectCase &c = GetParam();
    std::vector<float> t;
    for (int i = 0; i < c.keys; ++i)
        t.push_back(0.5f * float(i));
    load(t);
    editor->SelectActionKey(c.asked);
    EXPECT_EQ(editor->CurrentKey(), c.current);
    const ActionKeyFields f = editor->KeyFields();
    EXPECT_EQ(f.editable, c.editable);
    expectPose(f.pose, keyPose(c.current));
    // A lone start key has no movement to repeat, so type and loop open up only from the second
    // key on.
    EXPECT_EQ(f.typeAndLoopEnabled, c.keys > 1);
}

INSTANTIATE_TEST_SUITE_P(Actions, SelectKey,
                         testing::Values(SelectCase{"Negative", 3, -4, 0, false},
                                         SelectCase{"StartKey", 3, 0, 0, false}, SelectCase{"Middle", 3, 1, 1, true},
                                         SelectCase{"AtKeyCount", 3, 3, 2, true},
                                         SelectCase{"FarBeyond", 3, 99, 2, true},
                                         SelectCase{"OneKeyOnly", 1, 5, 0, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// Follows the repeat count through a change of type: entry 2 gives 0, stop-at-end replaces that
// with 1 and ignores further loop clicks, and returning to type entry 0 makes the full loop choice
// available again, where entry 1 gives 2.
TEST_F(ActionEditorTest, StopAtTheEndLeavesOneRepeatAndOnlyOnce)
{
    load({0, 1});
    editor->LoopCombo_Click(2);
    EXPECT_EQ(editor->LoopCount(), 0);
    EXPECT_EQ(editor->KeyFields().loopItem, 2);
    editor->ActionTypeCombo_Click(2);
    EXPECT_EQ(editor->ActionType(), ActionTypeStopAtEnd);
    EXPECT_EQ(editor->LoopCount(), 1);
    EXPECT_FALSE(editor->KeyFields().loopComboFull);
    editor->LoopCombo_Click(2);
    EXPECT_EQ(editor->LoopCount(), 1) << "type 3 plays once";
    editor->ActionTypeCombo_Click(0);
    EXPECT_TRUE(editor->KeyFields().loopComboFull);
    editor->LoopCombo_Click(1);
    EXPECT_EQ(editor->LoopCount(), 2);
    EXPECT_TRUE(editor->KeyFields().loopNumberEnabled);
}

TEST_F(ActionEditorTest, TheStartKeyKeepsItsPoseWhateverTheFieldsSay)
{
    load({0, 1});
    editor->SelectActionKey(0);
    editor->ApplyKeyFields(pose({7, 7, 7}), 1);
    expectPose(editor->Keys()[0].pose, keyPose(0));
    // The refused pose must not count as an edit either, or closing would ask about a change that
    // never happened.
    EXPECT_FALSE(editor->Modified());
}

// ---------------------------------------------------------------- offsets on the base

TEST_F(ActionEditorTest, AKeyPoseAndThePartOffsetItGivesRoundTripOnATurnedBase)
{
    // Turned about all three axes and sized unevenly, so a conversion that mixes up axes or skips
    // a step cannot pass by chance.
    Vector3 at{300, -200, 50}, turn{30, 45, 60}, size{2, 0.5f, 1.5f};
    Qvi_SetPartsOffset(part, at, turn, size);
    load({0, 1});
    for (const OffsetTriple &key : {pose({100, 0, 0}), pose({0, 250, -40}, {10, 0, 5}, {1, 3, 0.5f})}) {
        // KeyToPartOffset changes its argument in place, so it works on a copy and `key` stays
        // intact for the comparison.
        OffsetTriple placed = key;
        editor->KeyToPartOffset(placed);
        expectPose(editor->ShowPartOffsetAsKey(placed), key);
    }
    // The key's location offset turns with the part: 100 along the part's X.
    OffsetTriple placed = pose({100, 0, 0});
    editor->KeyToPartOffset(placed);
    // The expected place is the base plus the turned 100. The base's size of 2 along X must not
    // stretch it to 200.
    Vector3 alongX{100, 0, 0};
    Qvi_GetRotatedVector(turn, alongX);
    expectVec(placed.location, at + alongX);
}

TEST_F(ActionEditorTest, APartMovedWithTheCursorRightOfAllKeysAndAddOffTouchesNoKey)
{
    // Column 8 is the key at 2 s. Deleting it leaves keys at 0 and 1 s with the cursor still at 2
    // s, where the current key could point past the end of the list; the checks below hold it
    // inside.
    load({0, 1, 2});
    editor->setSync(false);
    pressColumn(8);
    editor->DeleteMenu_Click(); // the cursor now lies right of every key, Add stays off
    ASSERT_FALSE(editor->Menus().AddMenu);
    editor->Prt_SetData(pose({9, 9, 9}));
    EXPECT_EQ(editor->KeyCount(), 2);
    EXPECT_LT(editor->CurrentKey(), editor->KeyCount());
    expectPose(editor->Keys()[1].pose, keyPose(1));
}

TEST_F(ActionEditorTest, APartMovedOnAnEmptyColumnAddsAKeyWithItsPose)
{
    load({0, 1});
    editor->setSync(false);
    pressColumn(10);
    editor->Prt_SetData(pose({1500, 2000, 0}));
    ASSERT_EQ(editor->KeyCount(), 3);
    // Column 10 at four columns a second is 2.5 s. The part's base is at (1000, 2000, 0), so a
    // part at X 1500 gives a key offset of 500.
    EXPECT_EQ(editor->Keys()[2].time, 2.5f);
    expectVec(editor->Keys()[2].pose.location, {500, 0, 0});
    // The new key is in the engine already, without a call to StorePartAction.
    EXPECT_EQ(engineTimes(), (std::vector<float>{0, 1, 2.5f}));
}

TEST_F(ActionEditorTest, APartMovedOnAKeyGivesThatKeyItsPose)
{
    load({0, 1, 2});
    pressColumn(4);
    Vector3 moved{1000, 2600, 0}, rot{0, 0, 45}, one{1, 1, 1};
    // The part is moved in the engine first and its offset read back from there. Y 2600 less the
    // base's 2000 gives the 600 expected in key 1.
    Qvi_SetPartsOffset(part, moved, rot, one);
    editor->Prt_SetData(partOffset());
    EXPECT_EQ(editor->KeyCount(), 3);
    expectPose(editor->Keys()[1].pose, pose({0, 600, 0}, {0, 0, 45}));
    expectPose(editor->Keys()[2].pose, keyPose(2));
    EXPECT_TRUE(editor->Modified());
}

TEST_F(ActionEditorTest, APartMovedWithTheCursorOnTheStartKeyEditsNothing)
{
    load({0, 1});
    pressColumn(0);
    // Taken as an offset from the base this would be (-1000, -2000, 0), so a start key that
    // accepted it would show at once.
    editor->Prt_SetData(pose({0, 0, 0}));
    expectPose(editor->Keys()[0].pose, keyPose(0));
    EXPECT_EQ(editor->KeyCount(), 2);
}

// ---------------------------------------------------------------- the part follows the cursor

TEST_F(ActionEditorTest, AFieldCommitWithoutACursorLeavesThePartWhereItIs)
{
    load({0, 1});
    const OffsetTriple before = partOffset();
    // Selecting a key makes it current but sets no time cursor, so the edited pose goes into the
    // action while the part itself stays put.
    editor->SelectActionKey(1);
    editor->ApplyKeyFields(pose({400, 0, 0}), 1);
    expectPose(partOffset(), before);
    EXPECT_TRUE(program.changes.empty());
    EXPECT_EQ(engineTimes(), (std::vector<float>{0, 1})) << "the action is stored all the same";
}

TEST_F(ActionEditorTest, WithSyncAPressShowsThePoseAtTheCursor)
{
    load({0, 1});
    pressColumn(2); // 0.5 s: half way from key 0 to key 1 (location 100 along X, 1 degree)
    // Half of key 1's 100 is added to the base's X of 1000. Putting the part back at its base
    // below removes that 50 again.
    expectVec(partOffset().location, {1050, 2000, 0});
    expectVec(partOffset().rotation, {0, 0, 0.5f});
    EXPECT_EQ(program.changes, std::vector<int>{5});
    editor->putPartAtBase();
    expectVec(partOffset().location, {1000, 2000, 0});
}

// ---------------------------------------------------------------- every edit asks before closing

struct EditCase {
    const char *name;
    // Takes the editor as an argument because the cases are built before any fixture, and so any
    // editor, exists.
    std::function<void(PartActionEditor &)> edit;
};

class EditsAskBeforeClosing : public ActionEditorTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditsAskBeforeClosing, TheCloseQuestionComesAndYesStores)
{
    load({0, 1, 2, 3});
    editor->setSync(false);
    pressColumn(4); // key 1 current
    // Loading and pressing a column are not edits; without this check the later Modified could
    // stem from them and not from the case.
    ASSERT_FALSE(editor->Modified());
    GetParam().edit(*editor);
    EXPECT_TRUE(editor->Modified());
    // Queued beforehand, because ClosePanel_Click asks and returns its choice within one call.
    messages.answers.push_back(MessagePresenter::Answer::Yes);
    EXPECT_EQ(editor->ClosePanel_Click(), CloseChoice::Store);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("設定保存確認"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("設定は変更されています。設定を保存しますか？"));
    EXPECT_EQ(hidden, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, EditsAskBeforeClosing,
    testing::Values(EditCase{"Cut", [](PartActionEditor &e) { e.CutMenu_Click(); }},
                    EditCase{"Delete", [](PartActionEditor &e) { e.DeleteMenu_Click(); }},
                    EditCase{"Drag",
                             [](PartActionEditor &e) {
                                 // Moves key 1 from column 4 to column 5, that is from 1 s to 1.25
                                 // s, still short of key 2 at 2 s.
                                 e.drag(5 * kCell, false);
                                 e.release(5 * kCell, false);
                             }},
                    EditCase{"KeyField", [](PartActionEditor &e) { e.ApplyKeyFields(pose({1, 2, 3}), 1); }},
                    EditCase{"Sound", [](PartActionEditor &e) { e.SoundMenu_Click(); }},
                    EditCase{"ActionType", [](PartActionEditor &e) { e.ActionTypeCombo_Click(1); }},
                    EditCase{"Repeats", [](PartActionEditor &e) { e.LoopCombo_Click(2); }},
                    EditCase{"Paste",
                             [](PartActionEditor &e) {
                                 // Copies key 1, then moves the cursor to column 9, 2.25 s, a free
                                 // place between the keys at 2 and 3 s, before pasting.
                                 e.CopyMenu_Click();
                                 e.press(9 * kCell, false);
                                 e.PasteMenu_Click();
                             }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ActionEditorTest, ClosingUnchangedAsksNothingAndNoDiscards)
{
    load({0, 1});
    EXPECT_EQ(editor->ClosePanel_Click(), CloseChoice::Discard);
    EXPECT_TRUE(messages.shown.empty());
    editor->SoundMenu_Click();
    messages.answers.push_back(MessagePresenter::Answer::No);
    // Discard has two sources: nothing changed, where no question appears, and a change answered
    // with No.
    EXPECT_EQ(editor->ClosePanel_Click(), CloseChoice::Discard);
}

// ---------------------------------------------------------------- delete all

TEST_F(ActionEditorTest, DeleteAllAloneOnTheActionRemovesMadeModelAndStoresNothing)
{
    // A part without a model, so the load makes one and deleting the action must remove that model
    // too.
    const int bare = Qvi_CreateChildParts(0);
    ASSERT_TRUE(editor->LoadPartAction(bare));
    const int made = editor->ActionModel();
    messages.answers.push_back(MessagePresenter::Answer::Yes);
    EXPECT_EQ(editor->DeleteAll_Click(true), DeleteAllResult::CloseEditor);
    EXPECT_EQ(messages.shown.at(0).text, QStringLiteral("動作を削除して編集作業を終わります。よろしいですか？"));
    EXPECT_EQ(Qvi_GetPartsModelIndex(bare), -1);
    EXPECT_EQ(Qvi_CheckAction(made), -1);
    // The editor still gets its OK call after the deletion; it must not bring the model or the
    // action back.
    editor->storeOnOk();
    EXPECT_EQ(Qvi_GetPartsModelIndex(bare), -1);
    editor->setActionScrollX(5);
    EXPECT_EQ(editor->fittedScrollMaximum(0), 15) << "no key: the last key's time counts as 0";
}

TEST_F(ActionEditorTest, DeleteAllDeclinedChangesNothing)
{
    load({0, 1});
    // No answer is queued here, and the call must come back as Declined with the action and its
    // keys untouched.
    EXPECT_EQ(editor->DeleteAll_Click(true), DeleteAllResult::Declined);
    EXPECT_EQ(Qvi_CheckAction(model), 0);
    EXPECT_EQ(editor->KeyCount(), 2);
    // Each hiding must be matched by a showing, so that the editor is visible again after a
    // declined question.
    EXPECT_EQ(hidden, shown);
}

} // namespace
} // namespace sora::test

namespace sora::test {
namespace {

// `child` lies two levels below the root, so it counts for `part` but not for 0. A level that does
// not exist has no children.
TEST_F(ActionEditorTest, OnlyDirectChildrenOfTheLevelCount)
{
    const int child = Qvi_CreateChildParts(part);
    EXPECT_TRUE(PartActionEditor::IsChildOfCurrentLevel(part, 0));
    EXPECT_FALSE(PartActionEditor::IsChildOfCurrentLevel(child, 0));
    EXPECT_TRUE(PartActionEditor::IsChildOfCurrentLevel(child, part));
    EXPECT_FALSE(PartActionEditor::IsChildOfCurrentLevel(part, 999));
}

} // namespace
} // namespace sora::test

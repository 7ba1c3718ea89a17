// Add, cut, copy, delete and paste of action keys.

#include "actions_fixture.h"

namespace sora::test {
namespace {

// Base for the key commands: a test puts the cursor or a range on the timeline, runs a menu
// command and checks times, poses and the copy buffer. Because pose x is 100 times the key's index
// at loading, poseXs() tells which original key ended up where, even after inserts and cuts have
// shifted the indices.
class KeyCommands : public ActionEditorTest {
protected:
    void SetUp() override
    {
        ActionEditorTest::SetUp();
        editor->setSync(false);
    }
    /// The x positions of the keys' poses (keyPose(i) has 100 i).
    std::vector<float> poseXs() const
    {
        std::vector<float> xs;
        for (const ActionKey &k : editor->Keys())
            xs.push_back(k.pose.location.x);
        return xs;
    }
};

// ---------------------------------------------------------------- add

struct AddCase {
    const char *name;
    int column;
    std::vector<float> times;
    std::vector<float> poseXs; ///< -1 stands for the fields' pose (x 777)
    // The index that must be current afterwards: the new key, or the key already standing in the
    // column.
    int current;
};

class AddKey : public KeyCommands, public testing::WithParamInterface<AddCase> {};

// Keys at 0, 1 and 2 s (columns 0, 4, 8).
TEST_P(AddKey, AnEmptyColumnGetsAKeyWithTheFieldsPose)
{
    load({0, 1, 2});
    pressColumn(GetParam().column);
    editor->AddMenu_Click(pose({777, 0, 0}));
    EXPECT_EQ(times(), GetParam().times);
    // The parameter is constant, so the marker -1 is replaced in a copy.
    std::vector<float> expected = GetParam().poseXs;
    for (float &x : expected)
        if (x < 0)
            x = 777;
    EXPECT_EQ(poseXs(), expected);
    EXPECT_EQ(editor->CurrentKey(), GetParam().current);
    EXPECT_EQ(engineTimes(), times()) << "the added key is stored";
}

// Column 10 is 2.5 s and appends; column 2 is 0.5 s and goes in at index 1, pushing the later keys
// up by one. In an occupied column the command leaves both the times and the poses as they were,
// so the 777 pose appears nowhere.
INSTANTIATE_TEST_SUITE_P(Actions, AddKey,
                         testing::Values(AddCase{"AfterTheLast", 10, {0, 1, 2, 2.5f}, {0, 100, 200, -1}, 3},
                                         AddCase{"BetweenTwo", 2, {0, 0.5f, 1, 2}, {0, -1, 100, 200}, 1},
                                         AddCase{"OnAKeyAddsNone", 4, {0, 1, 2}, {0, 100, 200}, 1},
                                         AddCase{"OnTheStartKeyAddsNone", 0, {0, 1, 2}, {0, 100, 200}, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeyCommands, ADoubleClickOnAnEmptyColumnAdds)
{
    load({0, 1});
    pressColumn(6);
    EXPECT_TRUE(editor->doubleClick(pose({1, 1, 1})));
    // The cursor's column now holds a key, so adding is off and deleting is on without another
    // press.
    EXPECT_FALSE(editor->Menus().AddMenu);
    EXPECT_TRUE(editor->Menus().DeleteMenu);
    pressColumn(6);
    EXPECT_FALSE(editor->doubleClick(pose({1, 1, 1}))) << "the column holds the new key";
    EXPECT_EQ(editor->KeyCount(), 3);
}

// ---------------------------------------------------------------- delete and cut

TEST_F(KeyCommands, DeletingTheMiddleOfFiveKeysKeepsTheOthersTimes)
{
    load({0, 1, 2, 3, 4});
    pressColumn(8);
    editor->deleteKeyPressed();
    EXPECT_EQ(times(), (std::vector<float>{0, 1, 3, 4}));
    // The cursor stays in column 8, which is now empty, while index 2 has passed to the key at 3
    // s. That is why Delete is off although there is a current key.
    EXPECT_EQ(editor->CurrentKey(), 2) << "the key that followed";
    EXPECT_FALSE(editor->Menus().DeleteMenu);
    // The edit is stored explicitly before the engine's copy is compared.
    editor->StorePartAction();
    EXPECT_EQ(engineTimes(), times());
}

TEST_F(KeyCommands, TheStartKeyIsNeverDeleted)
{
    load({0, 1});
    pressColumn(0);
    EXPECT_FALSE(editor->Menus().DeleteMenu);
    // The commands are called directly although the menu is off: they must refuse the start key
    // themselves and not rely on the menu state.
    editor->DeleteMenu_Click();
    editor->CutMenu_Click();
    EXPECT_EQ(times(), (std::vector<float>{0, 1}));
    // Count 0 is what a single-key copy leaves: the pose sits in entries without a time. Only a
    // range copy sets Count to its number of keys.
    EXPECT_EQ(editor->copyBuffer().actionKeys.Count, 0) << "cut copies the start key all the same";
}

TEST_F(KeyCommands, DeletingTheLastKeyKeepsTheCurrentKeyWithinTheKeys)
{
    load({0, 1, 2});
    pressColumn(8);
    editor->DeleteMenu_Click();
    // Index 2 no longer exists, so the current key falls back to the new last one, and the fields
    // must show that key's pose.
    EXPECT_EQ(editor->CurrentKey(), 1);
    expectPose(editor->KeyFields().pose, keyPose(1));
}

TEST_F(KeyCommands, CuttingARangeFillsTheBufferWithTimesFromTheRangeStart)
{
    load({0, 0.5f, 1, 1.5f, 3});
    pressColumn(1);
    pressColumn(7, true); // columns 1 .. 6: keys at 0.5, 1 and 1.5 s
    ASSERT_EQ(editor->SelectedKeys(), (std::vector<int>{1, 2, 3}));
    editor->CutMenu_Click();
    EXPECT_EQ(times(), (std::vector<float>{0, 3}));
    const CopyBufferKind<OffsetTriple> &clip = editor->copyBuffer().actionKeys;
    EXPECT_EQ(clip.Count, 3);
    // Times count from the range's first column, 0.25 s, and not from the first key, so the gap
    // before the key at 0.5 s is kept and a paste reproduces it.
    EXPECT_EQ(clip.times, (std::vector<double>{0.25, 0.75, 1.25}));
    EXPECT_FLOAT_EQ(clip.entries[2].location.x, 300);
    EXPECT_TRUE(editor->PastePossible());
    EXPECT_TRUE(editor->Menus().PasteMenu);
    // The buffer holds one kind of content at a time; a cut of action keys leaves the path kinds
    // empty.
    EXPECT_TRUE(editor->copyBuffer().pathKeys.isEmpty());
    EXPECT_TRUE(editor->copyBuffer().pathActions.isEmpty());
}

TEST_F(KeyCommands, ARangeWithoutKeysLeavesTheBufferAsItWas)
{
    load({0, 1, 3});
    pressColumn(4);
    editor->CopyMenu_Click();
    pressColumn(5);
    // Columns 5 up to 9 lie between the keys at columns 4 and 12. Copying such a range must not
    // wipe the single key copied before.
    pressColumn(9, true);
    editor->CopyMenu_Click();
    EXPECT_EQ(editor->copyBuffer().actionKeys.Count, 0);
    EXPECT_FLOAT_EQ(editor->copyBuffer().actionKeys.entries.at(0).location.x, 100);
}

TEST_F(KeyCommands, NothingIsCopiedAtTheStartOfAnEditor)
{
    load({0, 1});
    EXPECT_FALSE(editor->PastePossible());
    pressColumn(4);
    EXPECT_FALSE(editor->Menus().PasteMenu);
}

// ---------------------------------------------------------------- paste

TEST_F(KeyCommands, ASingleKeyPastedOnAnEmptyColumnGoesBetweenItsNeighbours)
{
    load({0, 1, 2});
    pressColumn(8);
    editor->CopyMenu_Click();
    pressColumn(6);
    EXPECT_TRUE(editor->Menus().PasteMenu);
    editor->PasteMenu_Click();
    EXPECT_EQ(times(), (std::vector<float>{0, 1, 1.5f, 2}));
    // The copied key 2 keeps x 200 and its copy has the same, so both show up, in time order.
    EXPECT_EQ(poseXs(), (std::vector<float>{0, 100, 200, 200}));
    EXPECT_EQ(editor->CurrentKey(), 2);
}

TEST_F(KeyCommands, PastedKeysOverwriteOnlyTheKeyAtTheirOwnTime)
{
    // Keys at 0, 2 and 2.5 s; two keys copied from a range starting at
    // 0.5 s (0.5 and 1 s: relative 0 and 0.5) are pasted at 1.5 s: 1.5 s is
    // new and goes before 2 s, then 2 s is overwritten, which after the
    // insert is key 2, not key 1.
    load({0, 0.5f, 1, 2, 2.5f});
    // The range runs from column 2 up to column 5 and takes the keys at columns 2 and 4.
    pressColumn(2);
    pressColumn(5, true);
    editor->CutMenu_Click();
    ASSERT_EQ(times(), (std::vector<float>{0, 2, 2.5f}));
    pressColumn(6);
    editor->PasteMenu_Click();
    EXPECT_EQ(times(), (std::vector<float>{0, 1.5f, 2, 2.5f}));
    // The old key at 2 s had x 300; it now has the 200 of the pasted key, while the key at 2.5 s
    // keeps its 400.
    EXPECT_EQ(poseXs(), (std::vector<float>{0, 100, 200, 400}));
    // Index 2 is the key at 2 s, the last of the pasted ones.
    EXPECT_EQ(editor->CurrentKey(), 2);
}

TEST_F(KeyCommands, AKeySharingThePastedColumnStaysAfterTheNewKey)
{
    load({0, 0.5f, 1.6f});
    pressColumn(2);
    editor->CopyMenu_Click();
    pressColumn(6); // 1.5 s; the key at 1.6 s stands in this column too
    // Overwriting goes by time, not by column: 1.6 s is also column 6, yet that key survives and
    // the new one is inserted before it.
    editor->PasteMenu_Click();
    EXPECT_EQ(times(), (std::vector<float>{0, 0.5f, 1.5f, 1.6f}));
}

TEST_F(KeyCommands, PastingAtTimeZeroNeverTouchesTheStartKey)
{
    load({0, 0.25f, 1});
    pressColumn(0);
    pressColumn(2, true); // keys 0 and 1, relative 0 and 0.25
    editor->CopyMenu_Click();
    pressColumn(0); // inside the range: the cursor stays at 0
    // Relative time 0 falls on the start key and is skipped; relative 0.25 falls on the key at
    // 0.25 s and overwrites it with its own pose, so neither the count nor the poses change.
    editor->PasteMenu_Click();
    expectPose(editor->Keys()[0].pose, keyPose(0));
    EXPECT_EQ(times(), (std::vector<float>{0, 0.25f, 1}));
    EXPECT_EQ(poseXs(), (std::vector<float>{0, 100, 200}));
}

TEST_F(KeyCommands, TheLatestCopyDecidesWhatIsPasted)
{
    load({0, 0.5f, 1, 3});
    pressColumn(2);
    pressColumn(5, true);
    editor->CopyMenu_Click(); // two keys with their times
    pressColumn(12);
    editor->CopyMenu_Click(); // one key, no time
    pressColumn(20);
    // Column 20 is 5 s. One key with x 300 must appear; if the earlier range were still in force,
    // two keys would be pasted.
    editor->PasteMenu_Click();
    EXPECT_EQ(times(), (std::vector<float>{0, 0.5f, 1, 3, 5}));
    EXPECT_EQ(poseXs().back(), 300);
}

TEST_F(KeyCommands, WithSyncASinglePasteShowsThePastedPose)
{
    load({0, 1, 3});
    editor->setSync(true);
    pressColumn(4);
    editor->CopyMenu_Click();
    pressColumn(8); // 2 s: half way from key 1 to key 2
    // Key 1 has x 100 at 1 s and key 2 has x 200 at 3 s, so 2 s gives 150, on top of the part's
    // own 1000. After the paste the cursor stands on a key with x 100, hence 1100.
    expectVec(partOffset().location, {1150, 2000, 0});
    editor->PasteMenu_Click();
    expectVec(partOffset().location, {1100, 2000, 0});
}

TEST_F(KeyCommands, PasteWithoutACursorOrBufferChangesNothing)
{
    load({0, 1});
    // The first paste has neither cursor nor buffer, the second has a cursor on an empty column
    // but still no buffer. Neither may mark the editor as modified.
    editor->PasteMenu_Click();
    pressColumn(8);
    editor->PasteMenu_Click();
    EXPECT_EQ(times(), (std::vector<float>{0, 1}));
    EXPECT_FALSE(editor->Modified());
}

} // namespace
} // namespace sora::test

// Uses of a scene colour counted by holder: the scene, the object buffer,
// the deleted objects an undo brings back, and the backups of the colour
// and move commands.

#include "engine/api/clipboard_fixture.h"

namespace {

// The holders are flags that can be joined with |, and the count then covers all the holders
// named.
constexpr int kScene = QviHolderScene, kBuffer = QviHolderBuffer, kDeleted = QviHolderDeleted,
              kBackup = QviHolderBackup;

// The uses of one colour by each holder. Comparing all four at once also shows a use that was
// counted under the wrong holder.
struct Uses {
    int scene, buffer, deleted, backup;
    friend bool operator==(const Uses &, const Uses &) = default;
};

// GoogleTest finds this by the type of its argument, so it must stay in the same namespace as
// Uses. A failed comparison then prints the counts by name.
void PrintTo(const Uses &u, std::ostream *os)
{
    *os << "{scene " << u.scene << ", buffer " << u.buffer << ", deleted " << u.deleted << ", backup "
        << u.backup << "}";
}

Uses usesOf(int colour)
{
    return {Qvi_GetColorUsedNumEx(colour, kScene), Qvi_GetColorUsedNumEx(colour, kBuffer),
            Qvi_GetColorUsedNumEx(colour, kDeleted), Qvi_GetColorUsedNumEx(colour, kBackup)};
}

using ColourUsesTest = SceneObjectsTest;

TEST_F(ColourUsesTest, TheSceneCountsPartsAndTheShapesOfEachGroupOnce)
{
    const Chair c = makeChair(0);
    // The seat group is drawn by two parts; its shape is one use.
    EXPECT_EQ(usesOf(c.red), (Uses{1, 0, 0, 0}));
    EXPECT_EQ(usesOf(c.blue), (Uses{1, 0, 0, 0}));
    // The part already uses red, and a red face on the shape adds one more use: 1 + 1 = 2. The
    // other holders are empty, so the count over all four is 2 as well.
    scn().editShape(c.seatGroup, 0)->faces = {{c.red, -1}};
    EXPECT_EQ(usesOf(c.red), (Uses{2, 0, 0, 0}));
    EXPECT_EQ(Qvi_GetColorUsedNum(c.red), 2);
    EXPECT_EQ(Qvi_GetColorUsedNumEx(c.red, kScene | kBuffer | kDeleted | kBackup), 2);
}

TEST_F(ColourUsesTest, ACutPartIsHeldByTheBufferAloneAndAPasteAddsTheSceneAgain)
{
    const Chair c = makeChair(0);
    ASSERT_EQ(Qvi_CutPartsToBuffer(c.part), 0);
    EXPECT_EQ(usesOf(c.red), (Uses{0, 1, 0, 0}));
    EXPECT_EQ(usesOf(c.blue), (Uses{0, 1, 0, 0}));
    // The delete check of the colour list adds the buffer while it holds
    // the kind last cut: the cut colour cannot go.
    EXPECT_EQ(Qvi_GetColorUsedNumEx(c.red, kScene | kBuffer), 1);
    // The count without a holder is not limited to the scene: it gives 1 although only the buffer
    // holds the colour.
    EXPECT_EQ(Qvi_GetColorUsedNum(c.red), 1);

    ASSERT_GE(Qvi_PastePartsFromBuffer(0), 0);
    EXPECT_EQ(usesOf(c.red), (Uses{1, 1, 0, 0})) << "the paste reuses the scene's own colour";
}

TEST_F(ColourUsesTest, TheBufferHoldsAColourOnlyWhileItIsTheColourItCopied)
{
    const Chair c = makeChair(0);
    // Only the shape is copied, so blue gains a use in the buffer while red, the colour of the
    // part, does not.
    ASSERT_EQ(Qvi_CopyShapeToBuffer(c.seatGroup, 0), 0);
    EXPECT_EQ(usesOf(c.blue), (Uses{1, 1, 0, 0}));
    EXPECT_EQ(usesOf(c.red), (Uses{1, 0, 0, 0}));

    // Edited since: a paste would bring its own copy of the old colour.
    qv::ColourRecord r;
    QString name;
    Qvi_GetColor(c.blue, r, name);
    r.colour = {0.2f, 0.2f, 0.2f};
    // Only the colour changes; the name goes back as it was read. The index stays the same too,
    // yet the buffer's use ends because the colour is no longer the one it copied.
    Qvi_SetColor(c.blue, r, name);
    EXPECT_EQ(usesOf(c.blue), (Uses{1, 0, 0, 0}));
}

TEST_F(ColourUsesTest, DeletedPartsAndShapesHoldTheirColoursUntilTheyComeBack)
{
    const Chair c = makeChair(0);
    ASSERT_EQ(Qvi_HideParts(c.part), 0);
    EXPECT_EQ(usesOf(c.red), (Uses{0, 0, 1, 0}));
    EXPECT_EQ(usesOf(c.blue), (Uses{0, 0, 1, 0}));
    EXPECT_EQ(Qvi_GetColorUsedNum(c.blue), 1);
    // Brings the hidden part back under its old index, and its colours move from the deleted
    // objects to the scene again.
    ASSERT_EQ(Qvi_ShowParts(1), c.part);
    EXPECT_EQ(usesOf(c.blue), (Uses{1, 0, 0, 0}));

    ASSERT_EQ(Qvi_HideShape(c.seatGroup, 0), 0);
    EXPECT_EQ(usesOf(c.blue), (Uses{0, 0, 1, 0}));
    // Filled by Qvi_ShowShape; the shape's own index is the return value.
    int group = -1;
    ASSERT_EQ(Qvi_ShowShape(1, group), 0);
    EXPECT_EQ(usesOf(c.blue), (Uses{1, 0, 0, 0}));
}

TEST_F(ColourUsesTest, TheBackupOfAColourChangeHoldsTheOldColourUntilItIsRestored)
{
    const Chair c = makeChair(0);
    // The backup must come before the change, since it is what keeps red in use once the part has
    // turned blue.
    ASSERT_EQ(Qvi_BackupParts(c.part), 0);
    Qvi_SetPartsColor(c.part, c.blue);
    EXPECT_EQ(usesOf(c.red), (Uses{0, 0, 0, 1}));
    EXPECT_EQ(Qvi_GetColorUsedNum(c.red), 1);
    // Restoring uses the backup up: red returns to the scene, and the backup's count falls to 0.
    ASSERT_EQ(Qvi_RestoreParts(1), 0);
    EXPECT_EQ(usesOf(c.red), (Uses{1, 0, 0, 0}));

    ASSERT_EQ(Qvi_BackupShape(c.seatGroup, 0), 0);
    Qvi_SetShapeColor(c.seatGroup, 0, c.red);
    EXPECT_EQ(usesOf(c.blue), (Uses{0, 0, 0, 1}));
}

TEST_F(ColourUsesTest, AColourThatIsNotThereHasNoCount)
{
    const int colour = makeColour("灰", {});
    // An existing colour that nothing uses counts 0, while one that was deleted or never existed
    // gives -1, so callers must not take every result below 1 as "free".
    EXPECT_EQ(Qvi_GetColorUsedNum(colour), 0);
    Qvi_DelColor(colour);
    EXPECT_EQ(Qvi_GetColorUsedNum(colour), -1);
    EXPECT_EQ(Qvi_GetColorUsedNumEx(-1, kScene), -1);
}

TEST_F(ColourUsesTest, TheMaximumColourNumberIsOnePastTheHighestIndex)
{
    EXPECT_EQ(Qvi_GetMaxColorNum(), 0);
    const int a = makeColour("a", {});
    const int b = makeColour("b", {});
    const int last = makeColour("c", {});
    EXPECT_EQ(Qvi_GetMaxColorNum(), last + 1);
    // Deleting in the middle leaves a gap but not a lower maximum. With indices 0, 1 and 2 it
    // stays 3 after 1 is deleted, then falls to 1 when 2 goes, because the gap at 1 is passed over
    // too.
    Qvi_DelColor(b);
    EXPECT_EQ(Qvi_GetMaxColorNum(), last + 1);
    Qvi_DelColor(last);
    EXPECT_EQ(Qvi_GetMaxColorNum(), a + 1);
}

} // namespace

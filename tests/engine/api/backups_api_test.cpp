// One-step backups of offsets and materials, and the revisions the object
// buffer, the deleted objects and the backups move.

#include "clipboard_fixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using BackupsApi = SceneObjectsTest;

/// Moves and repaints the chair and every shape of its seat group.
void disturb(const Chair &c, int otherColour)
{
    // These values need to differ from those makeChair gives, since the tests compare descriptions
    // before and after.
    Vector3 loc{9, 9, 9}, rot{1, 2, 3}, size{2, 2, 2};
    Qvi_SetPartsOffset(c.part, loc, rot, size);
    Qvi_SetPartsColor(c.part, otherColour);
    Qvi_RemovePartsTexture(c.part);
    // Both shapes of the seat group are changed, not just one, so a test can tell a restore of one
    // shape from a restore of the whole group.
    for (int s = 0; s < Qvi_GetShapeNum(c.seatGroup); ++s) {
        Vector3 sl{5, 5, 5}, sr{0, 90, 0}, ss{10, 20, 30};
        Qvi_SetShapeOffset(c.seatGroup, s, sl, sr, ss);
        Qvi_SetShapeColor(c.seatGroup, s, otherColour);
        Qvi_SetShapeTexture(c.seatGroup, s, c.wood);
        Qvi_RemovePrimitiveTexture(c.seatGroup, s, 0);
    }
}

TEST_F(BackupsApi, APartBackupGivesBackTheOffsetsAndMaterialsOfThePartAndItsShapes)
{
    const Chair c = makeChair(0);
    const std::string before = describe(c.part);
    const int green = makeColour("緑", {});
    ASSERT_EQ(Qvi_BackupParts(c.part), 0);
    disturb(c, green);
    // Guards the test itself: if disturb changed nothing that describe reports, the comparison
    // after the restore would pass without proving anything.
    ASSERT_NE(describe(c.part), before);

    // The argument 1 puts the backup back and 0 throws it away. Either way the backup is used up,
    // so a second restore answers -1.
    ASSERT_EQ(Qvi_RestoreParts(1), 0);
    EXPECT_EQ(describe(c.part), before);
    EXPECT_EQ(Qvi_RestoreParts(1), -1) << "the backup is forgotten";
}

TEST_F(BackupsApi, AShapeBackupGivesBackOneShape)
{
    const Chair c = makeChair(0);
    const std::string seat = describeShape(c.seatGroup, 0);
    const std::string frame = describeShape(c.seatGroup, 1);
    // This backup is given back by Qvi_RestoreShape, just like one from Qvi_BackupShape. Part
    // backups are kept apart, so Qvi_RestoreParts finds nothing below.
    ASSERT_EQ(Qvi_BackupShapeTexture(c.seatGroup, 0), 0);
    disturb(c, c.red);

    ASSERT_EQ(Qvi_RestoreShape(1), 0);
    EXPECT_EQ(describeShape(c.seatGroup, 0), seat);
    EXPECT_NE(describeShape(c.seatGroup, 1), frame) << "only the backed-up shape";
    EXPECT_EQ(Qvi_RestoreShape(1), -1);
    EXPECT_EQ(Qvi_RestoreParts(1), -1) << "one backup of each kind";
}

TEST_F(BackupsApi, EachKindKeepsOneBackupReplacedByTheNext)
{
    const Chair c = makeChair(0);
    ASSERT_EQ(Qvi_BackupShape(c.seatGroup, 1), 0);
    // Takes the place of the backup of the seat group's shape, though it comes from another group.
    // The single restore below therefore brings back the leg, while the frame keeps its new
    // offset.
    ASSERT_EQ(Qvi_BackupShape(c.legGroup, 0), 0);
    const std::string leg = describeShape(c.legGroup, 0);
    const std::string frame = describeShape(c.seatGroup, 1);
    Vector3 l{1, 1, 1}, r{}, s{7, 7, 7};
    Qvi_SetShapeOffset(c.seatGroup, 1, l, r, s);
    Qvi_SetShapeOffset(c.legGroup, 0, l, r, s);
    ASSERT_EQ(Qvi_RestoreShape(1), 0);
    EXPECT_EQ(describeShape(c.legGroup, 0), leg);
    EXPECT_NE(describeShape(c.seatGroup, 1), frame);
}

TEST_F(BackupsApi, AGroupWhoseShapesChangedGetsBackWhatStillMatchesByIndex)
{
    const Chair c = makeChair(0);
    const std::string seat = describeShape(c.seatGroup, 0);
    ASSERT_EQ(Qvi_BackupParts(c.part), 0);
    disturb(c, c.blue);
    // The backup holds shapes 0 and 1. Deleting 1 and adding two leaves the new shapes at 1 and 2,
    // so index 0 still matches and index 2 has no counterpart in the backup and must stay as it
    // is.
    Qvi_DeleteShape(c.seatGroup, 1);
    namedShape(c.seatGroup, 4, "新");
    namedShape(c.seatGroup, 4, "新 2");
    const std::string added = describeShape(c.seatGroup, 2);

    ASSERT_EQ(Qvi_RestoreParts(1), 0);
    EXPECT_EQ(describeShape(c.seatGroup, 0), seat);
    EXPECT_EQ(describeShape(c.seatGroup, 2), added) << "beyond the backup";
}

TEST_F(BackupsApi, RestoreFailsWhileTheObjectIsGoneAndWorksWhenItComesBack)
{
    const Chair c = makeChair(0);
    const std::string before = describe(c.part);
    ASSERT_EQ(Qvi_BackupParts(c.part), 0);
    disturb(c, c.blue);
    const std::string disturbed = describe(c.part);
    ASSERT_EQ(Qvi_HideParts(c.part), 0);
    // A restore that fails because the part is hidden must neither use up the backup nor write to
    // the part. The part comes back in its disturbed state, and the same backup still works
    // afterwards.
    EXPECT_EQ(Qvi_RestoreParts(1), -1);
    ASSERT_EQ(Qvi_ShowParts(1, 0), c.part);
    EXPECT_EQ(describe(c.part), disturbed);
    ASSERT_EQ(Qvi_RestoreParts(1), 0);
    EXPECT_EQ(describe(c.part), before);
}

// One way for the backed-up leg and its shape to disappear. After each of them both backups must
// be refused.
struct LostObjectCase {
    const char *name;
    std::function<void(const Chair &)> lose;
};

// Without this, GoogleTest would print the parameter as raw bytes, since a struct holding a
// std::function has no output operator.
void PrintTo(const LostObjectCase &c, std::ostream *os) { *os << c.name; }

class BackupOfALostObject : public SceneObjectsTest, public testing::WithParamInterface<LostObjectCase> {};

TEST_P(BackupOfALostObject, IsNeverGivenToAnotherObject)
{
    const Chair c = makeChair(0);
    ASSERT_EQ(Qvi_BackupParts(c.leg), 0);
    ASSERT_EQ(Qvi_BackupShape(c.legGroup, 0), 0);
    GetParam().lose(c);
    EXPECT_EQ(Qvi_RestoreParts(1), -1);
    EXPECT_EQ(Qvi_RestoreShape(1), -1);
}

// The three cases rule out simpler checks step by step: that the index is empty, that some object
// has the index, and that an equal chair stands in a new scene.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupOfALostObject,
    testing::Values(LostObjectCase{"Deleted", [](const auto &c) { Qvi_DeleteParts(c.leg); }},
                    LostObjectCase{"IndexesTakenByOthers",
                                   [](const auto &c) {
                                       Qvi_DeleteParts(c.leg);
                                       const int part = Qvi_CreateChildParts(0);
                                       const int group = Qvi_CreateModel();
                                       Qvi_AddModel(part, group);
                                       Qvi_CreateShape(group, 2);
                                       // Makes sure the case is a real one: the new part and group
                                       // did take over the old indexes. A backup that knew its
                                       // object by index alone would now be written to them.
                                       ASSERT_EQ(part, c.leg);
                                       ASSERT_EQ(group, c.legGroup);
                                   }},
                    LostObjectCase{"SceneReplaced",
                                   [](const auto &) {
                                       Qvi_Initialize();
                                       // Builds the same chair again, so the new scene again has a
                                       // leg and a leg shape. They are still other objects than
                                       // those backed up.
                                       makeChair(0);
                                   }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackupsApi, RestoreZeroForgetsTheBackupUnused)
{
    const Chair c = makeChair(0);
    ASSERT_EQ(Qvi_BackupParts(c.part), 0);
    ASSERT_EQ(Qvi_BackupShape(c.seatGroup, 0), 0);
    disturb(c, c.blue);
    const std::string disturbed = describe(c.part);
    // Answers 0 because there was a backup to drop. The same call answers -1 at the end of the
    // test, when none is left.
    EXPECT_EQ(Qvi_RestoreParts(0), 0);
    EXPECT_EQ(Qvi_RestoreShape(0), 0);
    EXPECT_EQ(describe(c.part), disturbed);
    EXPECT_EQ(Qvi_RestoreParts(1), -1);
    EXPECT_EQ(Qvi_RestoreShape(1), -1);
    EXPECT_EQ(Qvi_RestoreParts(0), -1) << "nothing to forget";
}

TEST_F(BackupsApi, BadArgumentsAnswerMinusOne)
{
    const Chair c = makeChair(0);
    EXPECT_EQ(Qvi_BackupParts(99), -1);
    EXPECT_EQ(Qvi_BackupParts(-1), -1);
    // The seat group has shapes 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(Qvi_BackupShape(c.seatGroup, 2), -1);
    EXPECT_EQ(Qvi_BackupShape(99, 0), -1);
    EXPECT_EQ(Qvi_BackupShapeTexture(c.legGroup, -1), -1);
    EXPECT_EQ(Qvi_RestoreParts(1), -1) << "no backup";
    EXPECT_EQ(Qvi_RestoreShape(1), -1);
    EXPECT_EQ(Qvi_UndoMaterial(), -1) << "nothing to undo";
}

struct EditCase {
    const char *name;
    /// Prepares, then runs the edit; answers whether it succeeded.
    std::function<bool(const Chair &)> edit;
};

void PrintTo(const EditCase &c, std::ostream *os) { *os << c.name; }

class EditRevision : public SceneObjectsTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditRevision, MovesTheSceneAndGroupRevisions)
{
    const Chair c = makeChair(0);
    // The geometry is requested before the revisions are read, so anything that building it does
    // to them comes before the edit and is not taken for its effect.
    scn().model(c.seatGroup)->geometry();
    const std::uint64_t scene = scn().revision();
    const std::uint64_t seat = scn().model(c.seatGroup)->revision();
    ASSERT_TRUE(GetParam().edit(c));
    EXPECT_NE(scn().revision(), scene);
    // Edits that change the seat group's shapes must show in its revision.
    const std::string name = GetParam().name;
    // The case name decides what is checked: a name containing Shape demands that the seat group's
    // revision moves too. A new case that changes the seat group's shapes needs that word in its
    // name, or this check is skipped for it.
    if (name.find("Shape") != std::string::npos) {
        EXPECT_NE(scn().model(c.seatGroup)->revision(), seat);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditRevision,
    testing::Values(
        EditCase{"PasteParts", [](const auto &c) {
                     return Qvi_CopyPartsToBuffer(c.leg, 0) == 0 && Qvi_PastePartsFromBuffer(0) > 0;
                 }},
        EditCase{"CutParts", [](const auto &c) { return Qvi_CutPartsToBuffer(c.leg) == 0; }},
        EditCase{"HideParts", [](const auto &c) { return Qvi_HideParts(c.leg) == 0; }},
        EditCase{"ShowParts",
                 [](const auto &c) {
                     Qvi_HideParts(c.leg);
                     scn().touch();
                     return Qvi_ShowParts(1, 0) == c.leg;
                 }},
        EditCase{"PasteShape", [](const auto &c) {
                     // The shape comes from the leg group but goes into the seat group, whose
                     // revision is the one watched. It lands at index 2, after shapes 0 and 1.
                     return Qvi_CopyShapeToBuffer(c.legGroup, 0) == 0 && Qvi_PasteShapeFromBuffer(c.seatGroup) == 2;
                 }},
        EditCase{"CutShape", [](const auto &c) { return Qvi_CutShapeToBuffer(c.seatGroup, 1) == 0; }},
        EditCase{"HideShape", [](const auto &c) { return Qvi_HideShape(c.seatGroup, 0) == 0; }},
        EditCase{"RestoreShape",
                 [](const auto &c) {
                     // Nothing is changed between backup and restore. The restore still has to
                     // move the revisions, even though it writes back equal values.
                     Qvi_BackupShape(c.seatGroup, 0);
                     return Qvi_RestoreShape(1) == 0;
                 }},
        EditCase{"RestorePartsShape",
                 [](const auto &c) {
                     // Restoring a part also writes to the shapes of its group, so the seat
                     // group's revision has to move as well.
                     Qvi_BackupParts(c.part);
                     return Qvi_RestoreParts(1) == 0;
                 }},
        EditCase{"RemovePrimitiveTextureShape",
                 [](const auto &c) { return Qvi_RemovePrimitiveTexture(c.seatGroup, 0, 0) == 0; }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackupsApi, AShownShapeMovesItsGroupsRevision)
{
    const Chair c = makeChair(0);
    ASSERT_EQ(Qvi_HideShape(c.seatGroup, 0), 0);
    // Read after the hide, which moves the revision as well, so the difference below comes from
    // showing the shape again.
    const std::uint64_t seat = scn().model(c.seatGroup)->revision();
    int model = -1;
    ASSERT_EQ(Qvi_ShowShape(1, model), 0);
    EXPECT_NE(scn().model(c.seatGroup)->revision(), seat);
}

} // namespace

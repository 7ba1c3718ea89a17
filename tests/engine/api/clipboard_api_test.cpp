// The object buffer: copy, linked copy, cut, paste and the restore of a cut.

#include "clipboard_fixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ClipboardApi = SceneObjectsTest;

// With 0 as the copy's second argument the paste builds groups of its own. `describe` compares
// names and values without indexes, so the indexes and the mesh address are compared separately to
// show what is new and what is shared.
TEST_F(ClipboardApi, PlainPasteHasGroupsOfItsOwnThatShareTheMeshes)
{
    const Chair c = makeChair(0);
    ASSERT_EQ(Qvi_CopyPartsToBuffer(c.part, 0), 0);
    EXPECT_EQ(Qvi_CheckPartsBuffer(), 1);
    EXPECT_EQ(Qvi_CheckShapeBuffer(), 0);
    const int copy = Qvi_PastePartsFromBuffer(0);
    ASSERT_GT(copy, 0);

    EXPECT_EQ(childrenOf(0), (std::vector<int>{c.part, copy})) << "last under the parent";
    EXPECT_EQ(describe(copy), describe(c.part));
    Vector3 loc, rot, size, l2, r2, s2;
    Qvi_GetPartsOffset(c.part, loc, rot, size);
    Qvi_GetPartsOffset(copy, l2, r2, s2);
    expectVec(l2, loc);
    expectVec(r2, rot);
    expectVec(s2, size);

    const int seat = Qvi_GetPartsModelIndex(copy);
    // `makeChair` adds the leg first and the back second, so child 1 is the back, which draws the
    // same group as the chair itself.
    const int back = Qvi_GetChildPartsIndex(copy, 1);
    EXPECT_NE(seat, c.seatGroup);
    EXPECT_EQ(Qvi_GetPartsModelIndex(back), seat) << "parts that shared a group share its copy";
    // Comparing addresses instead of contents shows that both shapes refer to one mesh object; an
    // equal duplicate would fail here.
    EXPECT_EQ(&shapeOf(seat, 0).unitMesh(), &shapeOf(c.seatGroup, 0).unitMesh())
        << "the polyhedron's triangles are not duplicated";

    // The added cuboid gives the copy's group a third shape, while the original must stay at the
    // two that `makeChair` put there.
    Qvi_CreateShape(seat, 2);
    EXPECT_EQ(Qvi_GetShapeNum(c.seatGroup), 2) << "the copy's group is its own";
}

TEST_F(ClipboardApi, LinkedPasteDrawsTheCopiedGroups)
{
    const Chair c = makeChair(0);
    ASSERT_EQ(Qvi_CopyPartsToBuffer(c.part, 1), 0);
    const int copy = Qvi_PastePartsFromBuffer(0);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(describe(copy), describe(c.part));
    EXPECT_EQ(Qvi_GetPartsModelIndex(copy), c.seatGroup);
    EXPECT_EQ(Qvi_GetPartsModelIndex(Qvi_GetChildPartsIndex(copy, 0)), c.legGroup);
    // The seat group is drawn by the chair and its back, once in the original and once in the
    // copy: 2 + 2 = 4 parts.
    EXPECT_EQ(Qvi_GetParentPartsNum(c.seatGroup), 4);
    // The new shape has to turn up in both descriptions, since `describe` reaches it through the
    // same group index for each part.
    Qvi_CreateShape(c.seatGroup, 2);
    EXPECT_EQ(describe(copy), describe(c.part)) << "an edit of the group shows in both";
}

struct LinkedFallbackCase {
    const char *name;
    std::function<void(const Chair &)> between; ///< between the copy and the paste
    // True when the seat group outlives `between`: the pasted chair and back then join the two
    // originals, so 4 parts draw it. False when the document is replaced, which leaves the 2
    // pasted parts alone on their group.
    bool seatStillShared;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it the struct would be shown as raw bytes.
void PrintTo(const LinkedFallbackCase &c, std::ostream *os) { *os << c.name; }

class LinkedPasteFallback : public SceneObjectsTest, public testing::WithParamInterface<LinkedFallbackCase> {};

TEST_P(LinkedPasteFallback, APasteDrawsTheBuffersOwnCopyOfAGroupThatIsGone)
{
    const Chair c = makeChair(0);
    // The text has to be taken before `between` runs, because each case removes the leg's group
    // and the original could not be described in full afterwards.
    const std::string legBefore = describe(c.leg);
    ASSERT_EQ(Qvi_CopyPartsToBuffer(c.part, 1), 0);
    GetParam().between(c);
    const int copy = Qvi_PastePartsFromBuffer(0);
    ASSERT_GT(copy, 0);
    const int leg = Qvi_GetChildPartsIndex(copy, 0);
    EXPECT_EQ(describe(leg), legBefore);
    // A single parent shows that the leg's group was made for this paste. Where another group took
    // the old index, linking to it by number would already fail the description above, as that
    // group is empty.
    EXPECT_EQ(Qvi_GetParentPartsNum(Qvi_GetPartsModelIndex(leg)), 1);
    EXPECT_EQ(Qvi_GetParentPartsNum(Qvi_GetPartsModelIndex(copy)), GetParam().seatStillShared ? 4 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkedPasteFallback,
    testing::Values(
        LinkedFallbackCase{"GroupDeleted", [](const auto &c) { Qvi_DeleteModel(c.legGroup); }, true},
        LinkedFallbackCase{"IndexTakenByAnotherGroup",
                           [](const auto &c) {
                               Qvi_DeleteModel(c.legGroup);
                               // The case depends on the freed index being handed out again, so it
                               // checks that. A failure here leaves just the lambda; the test body
                               // goes on with the failure recorded.
                               ASSERT_EQ(Qvi_CreateModel(), c.legGroup);
                           },
                           true},
        LinkedFallbackCase{"AnotherDocument", [](const auto &) { Qvi_Initialize(); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClipboardApi, PasteIntoAnotherDocumentBringsItsColoursAndTextures)
{
    const Chair c = makeChair(0);
    // `Qvi_Initialize` removes the original, so its description is kept for the comparison after
    // the paste.
    const std::string before = describe(c.part);
    ASSERT_EQ(Qvi_CopyPartsToBuffer(c.part, 0), 0);
    Qvi_Initialize();
    EXPECT_EQ(Qvi_CheckPartsBuffer(), 1) << "the buffer outlives the document";
    const int copy = Qvi_PastePartsFromBuffer(0);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(describe(copy), before) << "names of the colours and textures included";
    EXPECT_EQ(scn().colours().count(), 2);
    EXPECT_EQ(scn().textures().count(), 1) << "the part and the face use one texture";
    // Descriptions hold the names of colours but not their values, so the record itself is read
    // back through the pasted part.
    int colour = -1;
    Qvi_GetPartsColor(copy, colour);
    qv::ColourRecord record;
    QString name;
    ASSERT_EQ(Qvi_GetColor(colour, record, name), 0);
    EXPECT_EQ(record, redRecord());
}

struct MaterialReuseCase {
    const char *name;
    /// Changes the scene after the copy; the colours the paste is to add.
    std::function<int(const Chair &)> between;
};

void PrintTo(const MaterialReuseCase &c, std::ostream *os) { *os << c.name; }

class MaterialReuse : public SceneObjectsTest, public testing::WithParamInterface<MaterialReuseCase> {};

TEST_P(MaterialReuse, PastesUseAnEqualEntryOfTheSceneBeforeAddingOne)
{
    const Chair c = makeChair(0);
    ASSERT_EQ(Qvi_CopyPartsToBuffer(c.part, 0), 0);
    // The counts are taken after `between` has changed the scene and before the first paste, so
    // the differences below come from the pastes alone.
    const int added = GetParam().between(c);
    const int colours = scn().colours().count();
    const int textures = scn().textures().count();
    const int first = Qvi_PastePartsFromBuffer(0);
    ASSERT_GT(first, 0);
    EXPECT_EQ(scn().colours().count(), colours + added);
    ASSERT_GT(Qvi_PastePartsFromBuffer(0), 0);
    ASSERT_GT(Qvi_PastePartsFromBuffer(0), 0);
    EXPECT_EQ(scn().colours().count(), colours + added) << "later pastes add nothing";
    // Where the document stays, the wood texture is still there and the count remains 1. After
    // `Qvi_Initialize` it starts at 0 and the first paste brings it to 1.
    EXPECT_EQ(scn().textures().count(), std::max(textures, 1));
    EXPECT_EQ(describe(first), describe(Qvi_GetChildPartsIndex(0, Qvi_GetChildPartsNum(0) - 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialReuse,
    testing::Values(MaterialReuseCase{"Untouched", [](const auto &) { return 0; }},
                    MaterialReuseCase{"CopiedColourChanged",
                                      [](const auto &c) {
                                          // The name stays but green goes from 0.1 to 0.5, so the
                                          // entry no longer equals the copied one. The paste adds
                                          // the old red again and reuses the blue, hence 1.
                                          qv::ColourRecord other = redRecord();
                                          other.colour.g = 0.5f;
                                          QString name = QStringLiteral("赤");
                                          Qvi_SetColor(c.red, other, name);
                                          return 1;
                                      }},
                    MaterialReuseCase{"EqualColourElsewhere",
                                      [](const auto &c) {
                                          // The equal colour is made while the old one still
                                          // exists, which forces a different index. Once the old
                                          // one is deleted, the paste can find its match only by
                                          // content.
                                          const int again = makeColour("赤", redRecord());
                                          Qvi_DelColor(c.red);
                                          EXPECT_NE(again, c.red);
                                          return 0;
                                      }},
                    MaterialReuseCase{"AnotherDocumentHoldingOneOfThem",
                                      [](const auto &) {
                                          Qvi_Initialize();
                                          // With an unrelated colour created first, the red one
                                          // does not have the place in the order it had in the
                                          // copied document, so a match must rest on what the
                                          // entry holds.
                                          makeColour("他", {});
                                          makeColour("赤", redRecord());
                                          return 1; // the blue one
                                      }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClipboardApi, CutAndRestorePutThePartBackInItsPlace)
{
    const int room = namedPart(0, "部屋");
    const int before = namedPart(room, "前");
    const Chair c = makeChair(room);
    const int after = namedPart(room, "後");
    const std::string chair = describe(c.part);

    ASSERT_EQ(Qvi_CutPartsToBuffer(c.part), 0);
    EXPECT_EQ(childrenOf(room), (std::vector<int>{before, after}));
    EXPECT_EQ(Qvi_GetPartsModelIndex(c.part), -1) << "the part is gone";
    EXPECT_EQ(Qvi_GetShapeNum(c.seatGroup), 0) << "and so are the groups only it used";
    // The room and its two remaining children make 3, and part 0 is counted too. The cut took the
    // chair, its leg and its back.
    EXPECT_EQ(Qvi_GetPartsNum(), 4);

    // Target 0 is passed, yet the part must return between its old neighbours in the room. The
    // target matters when that place cannot be used, which `RestoreTarget` covers.
    const int back = Qvi_RestorePartsFromBuffer(0);
    ASSERT_GT(back, 0);
    EXPECT_EQ(childrenOf(room), (std::vector<int>{before, back, after}));
    EXPECT_EQ(describe(back), chair);
    EXPECT_EQ(Qvi_CheckPartsBuffer(), 1) << "the buffer keeps its content";
    EXPECT_GT(Qvi_PastePartsFromBuffer(after), 0);
}

TEST_F(ClipboardApi, RestoringACutPartDrawsItsGroupsThatAreStillThere)
{
    const Chair c = makeChair(0);
    // The chair draws the seat group as well, so cutting the back leaves the group in use, and the
    // restored part links to it instead of getting a copy.
    ASSERT_EQ(Qvi_CutPartsToBuffer(c.back), 0);
    const int back = Qvi_RestorePartsFromBuffer(0);
    EXPECT_EQ(Qvi_GetPartsModelIndex(back), c.seatGroup);
    EXPECT_EQ(childrenOf(c.part), (std::vector<int>{c.leg, back}));
}

struct RestoreTargetCase {
    const char *name;
    bool cut;
    std::function<void(int room)> between; ///< between the cut (copy) and the restore
};

void PrintTo(const RestoreTargetCase &c, std::ostream *os) { *os << c.name; }

class RestoreTarget : public SceneObjectsTest, public testing::WithParamInterface<RestoreTargetCase> {};

TEST_P(RestoreTarget, ThePartGoesLastUnderTheTarget)
{
    const int room = namedPart(0, "部屋");
    const Chair c = makeChair(room);
    namedPart(room, "後");
    const std::string chair = describe(c.part);
    ASSERT_EQ(GetParam().cut ? Qvi_CutPartsToBuffer(c.part) : Qvi_CopyPartsToBuffer(c.part, 0), 0);
    GetParam().between(room);
    // The target is made after `between`, because a case that starts a new document would wipe out
    // an earlier one.
    const int target = namedPart(0, "移し先");
    // With a child already under the target, being last differs from being first.
    namedPart(target, "先客");
    const int back = Qvi_RestorePartsFromBuffer(target);
    ASSERT_GT(back, 0);
    EXPECT_EQ(childrenOf(target).back(), back);
    EXPECT_EQ(describe(back), chair);
}

// Four cases make the old place unusable: the parent is deleted, replaced by another part with its
// index, hidden, or gone with its document. In the fifth the part was copied, so there is no place
// to put it back to.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreTarget,
    testing::Values(RestoreTargetCase{"ParentDeleted", true, [](int room) { Qvi_DeleteParts(room); }},
                    RestoreTargetCase{"ParentIndexTakenByAnotherPart", true,
                                      [](int room) {
                                          Qvi_DeleteParts(room);
                                          ASSERT_EQ(Qvi_CreateChildParts(0), room);
                                      }},
                    RestoreTargetCase{"ParentHidden", true, [](int room) { Qvi_HideParts(room); }},
                    RestoreTargetCase{"AnotherDocument", true, [](int) { Qvi_Initialize(); }},
                    RestoreTargetCase{"CopiedNotCut", false, [](int) {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClipboardApi, ShapesAreCopiedCutAndPastedWithinAndAcrossGroups)
{
    const Chair c = makeChair(0);
    const int other = Qvi_CreateModel();
    Qvi_CreateShape(other, 1);

    ASSERT_EQ(Qvi_CopyShapeToBuffer(c.seatGroup, 0), 0);
    EXPECT_EQ(Qvi_CheckShapeBuffer(), 1);
    EXPECT_EQ(Qvi_CheckPartsBuffer(), 0);
    // The paste answers the index of the new shape: `other` had one shape, at 0, so the pasted one
    // is 1.
    ASSERT_EQ(Qvi_PasteShapeFromBuffer(other), 1);
    EXPECT_EQ(describeShape(other, 1), describeShape(c.seatGroup, 0));
    EXPECT_EQ(&shapeOf(other, 1).unitMesh(), &shapeOf(c.seatGroup, 0).unitMesh());

    const std::string cut = describeShape(c.seatGroup, 0);
    ASSERT_EQ(Qvi_CutShapeToBuffer(c.seatGroup, 0), 0);
    EXPECT_EQ(Qvi_GetShapeNum(c.seatGroup), 1);
    EXPECT_EQ(Qvi_GetShapeType(c.seatGroup, 0), 2) << "the cuboid moved down";
    // A pasted shape goes to the end of the group, not to where it was cut from. The cuboid now
    // holds 0, so the polyhedron comes back as 1.
    ASSERT_EQ(Qvi_PasteShapeFromBuffer(c.seatGroup), 1);
    EXPECT_EQ(describeShape(c.seatGroup, 1), cut);
    EXPECT_EQ(scn().colours().count(), 2) << "no duplicate of the shape's colour";
}

TEST_F(ClipboardApi, BadArgumentsAnswerTheFailureValuesAndKeepTheBuffer)
{
    const Chair c = makeChair(0);
    // These three checks need an empty buffer, so they come before the first copy of the test.
    EXPECT_EQ(Qvi_PastePartsFromBuffer(0), -1) << "empty buffer";
    EXPECT_EQ(Qvi_PasteShapeFromBuffer(c.seatGroup), -1);
    EXPECT_EQ(Qvi_RestorePartsFromBuffer(0), -1);

    // The calls are only stored here and run once the buffer holds a part, which the shape paste
    // among them needs in order to fail for the intended reason. The seat group has shapes 0 and
    // 1, so shape 2 is one past the end.
    const std::vector<std::pair<const char *, std::function<int()>>> calls = {
        {"copy part 0", [] { return Qvi_CopyPartsToBuffer(0, 0); }},
        {"copy a bad part", [] { return Qvi_CopyPartsToBuffer(99, 1); }},
        {"copy a negative part", [] { return Qvi_CopyPartsToBuffer(-1, 0); }},
        {"cut part 0", [] { return Qvi_CutPartsToBuffer(0); }},
        {"cut a bad part", [] { return Qvi_CutPartsToBuffer(99); }},
        {"copy a bad shape", [&] { return Qvi_CopyShapeToBuffer(c.seatGroup, 2); }},
        {"copy from a bad group", [] { return Qvi_CopyShapeToBuffer(99, 0); }},
        {"cut a bad shape", [&] { return Qvi_CutShapeToBuffer(c.seatGroup, -1); }},
        {"paste a shape from a part buffer", [&] { return Qvi_PasteShapeFromBuffer(c.seatGroup); }},
        {"paste under a bad parent", [] { return Qvi_PastePartsFromBuffer(99); }},
        {"restore under a bad target", [] { return Qvi_RestorePartsFromBuffer(-5); }},
    };
    ASSERT_EQ(Qvi_CopyPartsToBuffer(c.leg, 0), 0);
    const int parts = Qvi_GetPartsNum();
    for (const auto &[name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_EQ(call(), -1);
        EXPECT_EQ(Qvi_GetPartsNum(), parts);
        EXPECT_EQ(Qvi_CheckPartsBuffer(), 1);
    }
    const int leg = Qvi_PastePartsFromBuffer(0);
    EXPECT_EQ(describe(leg), describe(c.leg)) << "the buffer still holds the leg";

    // Copying a shape replaces the leg in the buffer, so pasting or restoring a part must now fail
    // although the target is valid.
    ASSERT_EQ(Qvi_CopyShapeToBuffer(c.seatGroup, 0), 0);
    EXPECT_EQ(Qvi_PastePartsFromBuffer(0), -1) << "a shape is no part";
    EXPECT_EQ(Qvi_PasteShapeFromBuffer(99), -1);
    EXPECT_EQ(Qvi_RestorePartsFromBuffer(0), -1);
}

} // namespace

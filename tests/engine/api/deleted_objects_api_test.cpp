// The list of deleted objects: hide, show, and what must never see a hidden object.

#include "clipboard_fixture.h"
#include "file_bytes.h"

#include "io/scene_file.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using DeletedObjectsApi = SceneObjectsTest;

// Asks for the last deleted part and answers its index, or -1 when nothing comes back. The
// fallback is the parent to use when the part's own parent has gone; it defaults to the root, part
// 0.
int showParts(int fallback = 0) { return Qvi_ShowParts(1, fallback); }

// The model argument works both ways: it carries in the fallback group and comes back holding the
// group that received the shape. The return value is the shape's index inside that group, or -1.
int showShape(int &model) { return Qvi_ShowShape(1, model); }

TEST_F(DeletedObjectsApi, AHiddenPartComesBackWithItsIndexAndPlace)
{
    // The chair stands between two named siblings, so that coming back to the end of the room's
    // children would show up as a wrong order.
    const int room = namedPart(0, "部屋");
    const int before = namedPart(room, "前");
    const Chair c = makeChair(room);
    const int after = namedPart(room, "後");
    // A text form of the whole chair taken while it is live; comparing it after the round trip
    // covers more than the index checks do.
    const std::string chair = describe(c.part);
    const int parts = Qvi_GetPartsNum();

    ASSERT_EQ(Qvi_HideParts(c.part), 0);
    EXPECT_EQ(Qvi_GetHiddenNum(), 1);
    EXPECT_EQ(childrenOf(room), (std::vector<int>{before, after}));
    // Three parts leave with one call: the chair itself, its leg and its back. The hidden count
    // above still rises by only one.
    EXPECT_EQ(Qvi_GetPartsNum(), parts - 3);
    QString name;
    EXPECT_EQ(Qvi_GetPartsName(c.leg, name), -1);
    EXPECT_EQ(Qvi_GetShapeNum(c.seatGroup), 0) << "its groups are out of the scene too";

    // New objects do not take the hidden ones' indexes.
    const int newcomer = Qvi_CreateChildParts(room);
    EXPECT_GT(newcomer, c.back);
    // Both of the chair's groups are out of the scene, so both of their indexes have to stay
    // reserved while the chair can still come back.
    EXPECT_NE(Qvi_CreateModel(), c.seatGroup);
    EXPECT_NE(Qvi_CreateModel(), c.legGroup);

    EXPECT_EQ(showParts(), c.part);
    EXPECT_EQ(Qvi_GetHiddenNum(), 0);
    // The chair returns to second place, between its old siblings, and the newcomer made in the
    // meantime stays last.
    EXPECT_EQ(childrenOf(room), (std::vector<int>{before, c.part, after, newcomer}));
    EXPECT_EQ(describe(c.part), chair);
    EXPECT_EQ(Qvi_GetPartsModelIndex(c.leg), c.legGroup);
    // All three chair parts count again, and the newcomer adds one to the earlier total.
    EXPECT_EQ(Qvi_GetPartsNum(), parts + 1);
}

// The list works as a stack shared by parts and shapes. A request for the kind that is not on top
// answers -1 and leaves the list alone; it does not search further down.
TEST_F(DeletedObjectsApi, ShowingTakesTheLastDeletedObjectFirst)
{
    const int a = namedPart(0, "a");
    const int b = namedPart(0, "b");
    const int group = namedGroup(a, "組");
    namedShape(group, 2, "形");
    // The order matters: the shape goes in first, then a, then b, so they must come out as b, a,
    // shape.
    ASSERT_EQ(Qvi_HideShape(group, 0), 0);
    ASSERT_EQ(Qvi_HideParts(a), 0);
    ASSERT_EQ(Qvi_HideParts(b), 0);
    EXPECT_EQ(Qvi_GetHiddenNum(), 3);
    int model = -1;
    EXPECT_EQ(showShape(model), -1) << "the last one is a part";
    EXPECT_EQ(showParts(), b);
    EXPECT_EQ(showParts(), a);
    EXPECT_EQ(showParts(), -1) << "the last one is a shape";
    // Part a came back just before, and its group with it, so the shape finds its own group
    // although the model went in as -1.
    EXPECT_EQ(showShape(model), 0);
    EXPECT_EQ(model, group);
    EXPECT_EQ(showShape(model), -1) << "nothing left";
    EXPECT_EQ(showParts(), -1);
}

TEST_F(DeletedObjectsApi, APartWhoseParentIsGoneGoesUnderTheFallback)
{
    const int room = namedPart(0, "部屋");
    const Chair c = makeChair(room);
    const int target = namedPart(0, "移し先");
    namedPart(target, "先客");
    ASSERT_EQ(Qvi_HideParts(c.part), 0);
    // Deleting the room frees its index, and the next line makes a new part take it. The index
    // alone then no longer tells whether the hidden chair's parent still exists.
    Qvi_DeleteParts(room);
    ASSERT_EQ(Qvi_CreateChildParts(0), room) << "another part takes the parent's index";

    EXPECT_EQ(showParts(-1), -1) << "no fallback: nothing changes";
    // An index that names no part is as useless as -1 for a fallback, and the entry stays in the
    // list for a later try.
    EXPECT_EQ(showParts(99), -1);
    EXPECT_EQ(Qvi_GetHiddenNum(), 1);
    EXPECT_EQ(showParts(target), c.part);
    // Under a fallback there is no old place to return to, so the chair goes after the child that
    // is already there.
    EXPECT_EQ(childrenOf(target).back(), c.part);
    EXPECT_EQ(Qvi_GetParentPartsIndex(c.part), target);
    // This index now belongs to the replacement part, which must not receive the chair by mistake.
    EXPECT_TRUE(childrenOf(room).empty());
}

TEST_F(DeletedObjectsApi, AGroupSharedWithALivePartStaysAndWaitsForTheHiddenOne)
{
    const Chair c = makeChair(0);
    // The back and the chair draw the same group, so hiding the back alone must not take the group
    // out of the scene.
    ASSERT_EQ(Qvi_HideParts(c.back), 0);
    EXPECT_EQ(Qvi_GetShapeNum(c.seatGroup), 2) << "the chair still draws it";
    // Only live users are counted: the hidden back still refers to the group but is no longer
    // listed as a parent.
    EXPECT_EQ(Qvi_GetParentPartsNum(c.seatGroup), 1);
    EXPECT_EQ(Qvi_GetModelParentPartsIndex(c.seatGroup, 0), c.part);

    // The last live user goes; the hidden one keeps the group from going with it.
    ASSERT_EQ(Qvi_DeleteParts(c.part), 0);
    // With no live user left the group reads as empty from outside, yet its index is still held,
    // as the next check shows.
    EXPECT_EQ(Qvi_GetShapeNum(c.seatGroup), 0);
    EXPECT_NE(Qvi_CreateModel(), c.seatGroup);
    EXPECT_EQ(showParts(), c.back);
    // The back was a child of the chair, so with the chair deleted it lands under the default
    // fallback, the root.
    EXPECT_EQ(Qvi_GetParentPartsIndex(c.back), 0) << "its parent was deleted";
    EXPECT_EQ(Qvi_GetPartsModelIndex(c.back), c.seatGroup);
    EXPECT_EQ(Qvi_GetShapeNum(c.seatGroup), 2);
}

TEST_F(DeletedObjectsApi, AHiddenShapeGoesBackToItsIndexInItsGroup)
{
    const int part = namedPart(0, "棚");
    const int group = namedGroup(part, "棚");
    for (const char *name : {"上", "中", "下"})
        namedShape(group, 2, name);
    // Taken before hiding, so the shape that comes back can be compared in full and not just by
    // its index.
    const std::string middle = describeShape(group, 1);
    ASSERT_EQ(Qvi_HideShape(group, 1), 0);
    EXPECT_EQ(Qvi_GetShapeNum(group), 2);
    QString name;
    Qvi_GetShapeName(group, 1, name);
    EXPECT_EQ(name, QStringLiteral("下")) << "later shapes move down";

    // A perfectly usable fallback is offered on purpose; it must stay empty as long as the shape's
    // own group exists.
    const int fallback = Qvi_CreateModel();
    int model = fallback;
    EXPECT_EQ(showShape(model), 1);
    EXPECT_EQ(model, group) << "its own group, though a fallback was given";
    EXPECT_EQ(describeShape(group, 1), middle);
    EXPECT_EQ(Qvi_GetShapeNum(fallback), 0);

    // Its old index is past the end now: it goes last.
    ASSERT_EQ(Qvi_HideShape(group, 2), 0);
    // The shape was hidden from index 2. Deleting index 0 twice removes both remaining shapes,
    // because the second moves down after the first deletion. The group is empty, so the shape
    // comes back at 0.
    Qvi_DeleteShape(group, 0);
    Qvi_DeleteShape(group, 0);
    EXPECT_EQ(showShape(model), 0);
}

struct LostGroupCase {
    const char *name;
    // Makes the group that the hidden shape came from disappear; it runs after the shape is hidden
    // and before a fallback is created.
    std::function<void(int group)> lose;
    // Chooses between passing a real fallback group and passing -1, and with it which set of
    // expectations applies.
    bool withFallback;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const LostGroupCase &c, std::ostream *os) { *os << c.name; }

class HiddenShapeFallback : public SceneObjectsTest, public testing::WithParamInterface<LostGroupCase> {};

TEST_P(HiddenShapeFallback, GoesToTheFallbackGroupOnlyWhenItsOwnIsGone)
{
    const int part = namedPart(0, "棚");
    const int group = namedGroup(part, "棚");
    namedShape(group, 2, "板");
    const std::string board = describeShape(group, 0);
    ASSERT_EQ(Qvi_HideShape(group, 0), 0);
    GetParam().lose(group);
    // In the cases that only delete, this group takes the deleted one's index, since the third
    // case asserts just that for the same steps. Even then the shape may enter it only when it is
    // passed as the fallback.
    const int fallback = Qvi_CreateModel();
    namedShape(fallback, 3, "先客");

    int model = GetParam().withFallback ? fallback : -1;
    const int shape = showShape(model);
    if (!GetParam().withFallback) {
        // Without a fallback the call must refuse, leave the model at -1 and keep the entry, so
        // that a later call can still bring the shape back.
        EXPECT_EQ(shape, -1);
        EXPECT_EQ(model, -1);
        EXPECT_EQ(Qvi_GetHiddenNum(), 1) << "nothing changes";
        return;
    }
    // The fallback already holds one shape at index 0, so the returning one is appended at 1.
    EXPECT_EQ(shape, 1);
    EXPECT_EQ(model, fallback);
    EXPECT_EQ(describeShape(fallback, 1), board);
    EXPECT_EQ(Qvi_GetHiddenNum(), 0);
}

// The last argument builds the test name suffix from the case name. GoogleTest requires these to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenShapeFallback,
    testing::Values(LostGroupCase{"GroupDeleted", [](int g) { Qvi_DeleteModel(g); }, true},
                    LostGroupCase{"GroupDeletedNoFallback", [](int g) { Qvi_DeleteModel(g); }, false},
                    LostGroupCase{"IndexTakenByAnotherGroup",
                                  [](int g) {
                                      Qvi_DeleteModel(g);
                                      // Proves the premise of the case: another group really sits
                                      // at the old index. An ASSERT here leaves only the lambda,
                                      // not the test that called it.
                                      ASSERT_EQ(Qvi_CreateModel(), g);
                                  },
                                  true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DeletedObjectsApi, HiddenObjectsAreNotListedPickedOrCounted)
{
    QTemporaryDir dir;
    const QString listing = dir.filePath(QStringLiteral("PLEVEL.DAT"));
    // This box stands 5000 further along the Y axis than the chair, directly behind it for the ray
    // used below.
    const int kept = addCuboidPart(0, {0, 5000, 0});
    const Chair c = makeChair(0);
    const int hidden = addCuboidPart(c.part, {0, 0, 0});
    QString name = QStringLiteral("隠す箱");
    Qvi_SetPartsName(hidden, name);
    const int box = Qvi_GetPartsModelIndex(hidden);

    // Shoots a ray along +Y from y = -10000 and answers the part it picks. The part starts at -1
    // and the other results are ignored.
    auto pick = [] {
        Vector3 origin{0, -10000, 0}, direction{0, 1, 0};
        int part = -1, model, shape, primitive, r1, r2;
        float distance;
        Qvi_Select(0, origin, direction, 0, part, model, shape, primitive, r1, r2, distance);
        return part;
    };
    const std::vector<int> chairParts{c.part, c.leg, c.back, hidden};
    // Checked before hiding, as otherwise the later pick could succeed without the chair ever
    // having been in the way. Any of the chair's parts may be the one in front.
    ASSERT_NE(std::find(chairParts.begin(), chairParts.end(), pick()), chairParts.end());
    ASSERT_EQ(Qvi_HideParts(c.part), 0);

    EXPECT_EQ(pick(), kept);
    ASSERT_EQ(Qvi_PartsDirInfFileOut(0, listing), 0);
    const QByteArray text = readAll(listing);
    for (const char *gone : {"椅子", "脚", "座", "隠す箱"})
        EXPECT_FALSE(text.contains(gone)) << gone;
    // The root and the kept box are the two parts left.
    EXPECT_EQ(Qvi_GetPartsNum(), 2);
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    EXPECT_EQ(Qvi_GetTopPartsIndex(), kept);
    EXPECT_EQ(Qvi_GetNextPartsIndex(), -1);
    // The group index was noted while the box was live; asked directly, the group shows neither a
    // user nor a shape.
    EXPECT_EQ(Qvi_GetParentPartsNum(box), 0);
    EXPECT_EQ(Qvi_GetShapeNum(box), 0);
}

/// Saves the whole document, reads it back and lists every part, group and shape name in it.
std::vector<std::string> namesAfterSaveAndReload(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("家.qrm"));
    QString comment;
    // The checks here are EXPECT and not ASSERT, because GoogleTest allows ASSERT only in
    // functions returning void.
    EXPECT_EQ(Qvi_SaveFile(0, path, comment, 0, 0), 0);
    int flags = 0;
    // Loading with -1 replaces the document, so the names collected below come from the file and
    // not from what was in memory.
    EXPECT_EQ(Qvi_LoadFile(-1, path, comment, 0, flags), 0);
    std::vector<std::string> names;
    const qv::Scene &s = scn();
    // All parts are listed first, then each group directly followed by its own shapes. Expected
    // lists have to follow this order.
    for (int p = s.firstPart(); p >= 0; p = s.nextPart(p))
        names.push_back(s.part(p)->name.toStdString());
    for (int m = s.firstModel(); m >= 0; m = s.nextModel(m)) {
        names.push_back(s.model(m)->name.toStdString());
        for (const qv::Shape &shape : s.model(m)->shapes)
            names.push_back(shape.name.toStdString());
    }
    return names;
}

TEST_F(DeletedObjectsApi, ASavedDocumentHasNoTraceOfHiddenObjectsAndTheListIsPurged)
{
    QTemporaryDir dir;
    const Chair c = makeChair(0);
    const int shelf = namedPart(0, "棚");
    const int shelfGroup = namedGroup(shelf, "棚組");
    namedShape(shelfGroup, 2, "棚板");
    namedShape(shelfGroup, 2, "隠す板");
    ASSERT_EQ(Qvi_HideParts(c.part), 0);
    ASSERT_EQ(Qvi_HideShape(shelfGroup, 1), 0);

    const std::vector<std::string> names = namesAfterSaveAndReload(dir);
    // The chair's groups must be missing as well as its parts, and the shelf group keeps only the
    // shape that was not hidden.
    EXPECT_EQ(names, (std::vector<std::string>{"ルート", "棚", "棚組", "棚板"}));
    EXPECT_EQ(Qvi_GetHiddenNum(), 0);
}

TEST_F(DeletedObjectsApi, SavingTheWholeDocumentPurgesTheList)
{
    QTemporaryDir dir;
    const Chair c = makeChair(0);
    ASSERT_EQ(Qvi_HideParts(c.back), 0);
    ASSERT_EQ(Qvi_HideParts(c.leg), 0);
    QString comment;
    // Part 0 stands for the whole document here. No reload follows, so the empty list below is the
    // work of saving alone.
    ASSERT_EQ(Qvi_SaveFile(0, dir.filePath(QStringLiteral("a.qrm")), comment, 0, 0), 0);
    EXPECT_EQ(Qvi_GetHiddenNum(), 0);
    EXPECT_EQ(showParts(), -1);
    // Their indexes are free again.
    EXPECT_EQ(Qvi_CreateChildParts(0), std::min(c.leg, c.back));
}

TEST_F(DeletedObjectsApi, SavingAPartFileKeepsTheListAndLeavesTheHiddenOut)
{
    QTemporaryDir dir;
    const Chair c = makeChair(0);
    ASSERT_EQ(Qvi_HideParts(c.leg), 0);
    const QString path = dir.filePath(QStringLiteral("椅子.v3i"));
    QString comment;
    // Saving a part other than the root is an export, so the hidden leg must remain recoverable
    // afterwards.
    ASSERT_EQ(Qvi_SaveFile(c.part, path, comment, 0, 0), 0);
    EXPECT_EQ(Qvi_GetHiddenNum(), 1);
    EXPECT_EQ(Qvi_SaveFile(c.leg, path, comment, 0, 0), -1) << "a hidden part cannot be saved";

    int flags = 0;
    // Loading with 0 adds the file's part below the root and answers its index; the document and
    // its list of deleted objects stay.
    const int read = Qvi_LoadFile(0, path, comment, 0, flags);
    ASSERT_GT(read, 0);
    EXPECT_EQ(childrenOf(read).size(), 1u) << "only the back came along";
    EXPECT_EQ(showParts(), c.leg);
}

struct ReplaceCase {
    const char *name;
    // Swaps the current document for another by one particular route; the folder is for routes
    // that need a file.
    std::function<void(const QTemporaryDir &)> replace;
};

void PrintTo(const ReplaceCase &c, std::ostream *os) { *os << c.name; }

class ReplacedScene : public SceneObjectsTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplacedScene, ForgetsTheDeletedObjects)
{
    QTemporaryDir dir;
    const Chair c = makeChair(0);
    // One part and one shape are hidden, so that both kinds of entry have to be forgotten.
    ASSERT_EQ(Qvi_HideParts(c.leg), 0);
    ASSERT_EQ(Qvi_HideShape(c.seatGroup, 1), 0);
    GetParam().replace(dir);
    EXPECT_EQ(Qvi_GetHiddenNum(), 0);
    // Gives the next call a fallback group to use, so that its -1 speaks for the empty list and
    // not for a missing target.
    int model = Qvi_CreateModel();
    EXPECT_EQ(showShape(model), -1);
    EXPECT_EQ(showParts(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacedScene,
    testing::Values(ReplaceCase{"NewDocument", [](const QTemporaryDir &) { Qvi_Initialize(); }},
                    ReplaceCase{"Terminate", [](const QTemporaryDir &) { Qvi_Terminate(); }},
                    ReplaceCase{"DocumentRead",
                                [](const QTemporaryDir &dir) {
                                    const QString path = dir.filePath(QStringLiteral("空.qrm"));
                                    // A separate scene is written straight to a file, leaving the
                                    // engine's document and its list untouched until the load.
                                    qv::Scene empty;
                                    QString error;
                                    ASSERT_TRUE(qv::saveSceneFile(path, {}, empty, 0, {}, 0, &error));
                                    int size = 0, w, h, bits;
                                    // Runs before the load because it fills in the size that the
                                    // load is given.
                                    Qvi_GetBmpSize(path, w, h, bits, size);
                                    QString comment;
                                    int flags = 0;
                                    ASSERT_EQ(Qvi_LoadFile(-1, path, comment, size, flags), 0);
                                }},
                    ReplaceCase{"ScriptReplacingTheDocument",
                                [](const QTemporaryDir &dir) {
                                    const QString path = dir.filePath(QStringLiteral("a.qrs"));
                                    QFile f(path);
                                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                    f.write("qrs 1\npart \"箱\"\nshape cuboid \"箱\"\n");
                                    // Closing flushes the buffered text, so the script is complete
                                    // on disk before it is read.
                                    f.close();
                                    ASSERT_EQ(Qvi_LoadScript(-1, path, 0), 0);
                                }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DeletedObjectsApi, MaterialsDeletedMeanwhileAreNotReferredToWhenObjectsComeBack)
{
    const Chair c = makeChair(0);
    // The shape goes first and the chair second, which leaves two separate entries referring to
    // the colours and the texture deleted below.
    ASSERT_EQ(Qvi_HideShape(c.seatGroup, 0), 0);
    ASSERT_EQ(Qvi_HideParts(c.part), 0);
    Qvi_DelColor(c.red);
    Qvi_DelColor(c.blue);
    Qvi_DeleteTexture(c.wood);
    // New entries take the freed indexes; the objects must not pick them up.
    makeColour("別 1", {});
    makeColour("別 2", {});
    scn().editTextures().add(qv::Texture{QStringLiteral("別.png")});

    ASSERT_EQ(showParts(), c.part);
    int model = -1;
    ASSERT_EQ(showShape(model), 0);
    const std::string chair = describe(c.part);
    // Every new entry has this character in its name, so finding it would mean that a restored
    // object points at a reused index.
    EXPECT_EQ(chair.find("別"), std::string::npos) << chair;
    EXPECT_EQ(describeShape(c.seatGroup, 0).find("別"), std::string::npos);
}

TEST_F(DeletedObjectsApi, BadArgumentsAnswerMinusOneAndChangeNothing)
{
    const Chair c = makeChair(0);
    // Each call must fail without side effects. The seat group has two shapes, so index 2 is the
    // first one past its end.
    const std::vector<std::pair<const char *, std::function<int()>>> calls = {
        {"hide part 0", [] { return Qvi_HideParts(0); }},
        {"hide a bad part", [] { return Qvi_HideParts(99); }},
        {"hide a negative part", [] { return Qvi_HideParts(-1); }},
        {"hide a bad shape", [&] { return Qvi_HideShape(c.seatGroup, 2); }},
        {"hide from a bad group", [] { return Qvi_HideShape(-1, 0); }},
        {"show with nothing deleted", [] { return showParts(); }},
        {"show a shape with nothing deleted", [] {
             int model = 0;
             return showShape(model);
         }},
    };
    const int parts = Qvi_GetPartsNum();
    for (const auto &[name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_EQ(call(), -1);
        EXPECT_EQ(Qvi_GetPartsNum(), parts);
        EXPECT_EQ(Qvi_GetHiddenNum(), 0);
    }
    ASSERT_EQ(Qvi_HideParts(c.leg), 0);
    EXPECT_EQ(Qvi_HideParts(c.leg), -1) << "already hidden";
    // The same request with 1 as the first argument is what showParts sends; with 0 it is refused
    // even though an entry is waiting.
    EXPECT_EQ(Qvi_ShowParts(0, 0), -1) << "only the last one comes back";
    EXPECT_EQ(Qvi_GetHiddenNum(), 1);
}

TEST_F(DeletedObjectsApi, TheSelectionLetsGoOfWhatLeaves)
{
    const Chair c = makeChair(0);
    // The leg is selected and made current, but its parent is what gets hidden, so letting go has
    // to reach down to descendants.
    Qvi_SelectParts(c.leg);
    Qvi_SetCurrentParts(c.leg);
    ASSERT_EQ(Qvi_HideParts(c.part), 0);
    int part, model, shape;
    Qvi_GetSelection(part, model, shape);
    EXPECT_EQ(part, -1);
    // The current part falls back to the root and not to -1, unlike the selection.
    EXPECT_EQ(Qvi_GetCurrentParts(), 0);
}

} // namespace

// Keeping the tree current: the level and selection icons, the shape nodes
// of a group with their textures and colours, the owner of a node, and the
// nodes after parts and shapes are added, renamed and deleted.

#include "tree_fixture.h"

#include "core/basics/path_helpers.h"
#include "parts/tree_icons.h"
#include "parts/tree_listing.h"
#include "parts/tree_node_readers.h"

#include <QFile>
#include <QImage>
#include <QListWidget>

using namespace sora;

namespace {

// ---------------------------------------------------------------- icons

/// Parts 1 to 9 under the scene; part 4 has a child, part 9 a grandchild.
class IconTest : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        // The later tests name nodes by literal keys such as "P3" and pass the same numbers to
        // Lev_RefreshPartsIcons, so the numbering is pinned here. If the engine numbered the parts
        // differently, the set-up would stop instead of the icon checks failing later with a
        // misleading message.
        for (int i = 1; i <= 9; ++i)
            ASSERT_EQ(addPart(0, QStringLiteral("p%1").arg(i)), i);
        // Gives part 4 a child, so that one part besides the scene takes the with-children icons.
        // The parts added in the loop that the tests compare with it, such as 3 and 7, stay
        // childless.
        ASSERT_EQ(addPart(4, QStringLiteral("child")), 10);
        window->treeState().g_LevItemVisible = {};
        // The tree is built after the parts exist and the switches are reset, so the nodes the
        // tests look up come from this build.
        window->Qvb_FormInit();
    }
};

// Lev_RefreshPartsIcons takes the level first and the selection second. The two are treated
// differently when they move: the old level node gets its plain icon back at once, the old
// selection does not.
TEST_F(IconTest, LevelAndSelectionIconsMoveAndTheOldSelectionKeepsItsIcon)
{
    tree().Lev_RefreshPartsIcons(3, 7);
    EXPECT_EQ(icon("P3"), TreeIcon::LevelPart);
    EXPECT_EQ(icon("P7"), TreeIcon::SelectedPart);
    // The scene was the level until this call. Its plain icon is the one for a part with children,
    // because parts 1 to 9 hang under it.
    EXPECT_EQ(icon("P0"), TreeIcon::PartWithChildren) << "the scene lost the level icon";

    tree().Lev_RefreshPartsIcons(3, 9);
    EXPECT_EQ(icon("P3"), TreeIcon::LevelPart);
    EXPECT_EQ(icon("P9"), TreeIcon::SelectedPart);
    EXPECT_EQ(icon("P7"), TreeIcon::SelectedPart) << "kept until the selection ends";

    // Lev_ClearHighlight takes no argument and works from the selected part in the state. The last
    // refresh drew part 9 as selected, so the state has to name 7 for P7 to return to its plain
    // icon.
    state.g_SelectedParts = 7;
    tree().Lev_ClearHighlight();
    EXPECT_EQ(icon("P7"), TreeIcon::Part);
}

TEST_F(IconTest, PartsWithChildrenAndTheSceneGetTheirOwnHighlights)
{
    // Level and selection are the same part here. A node shows one icon, so this settles which of
    // the two highlights is drawn.
    tree().Lev_RefreshPartsIcons(4, 4);
    EXPECT_EQ(icon("P4"), TreeIcon::SelectedWithChildren) << "the selected-part icon wins";
    tree().Lev_RefreshPartsIcons(0, 4);
    EXPECT_EQ(icon("P0"), TreeIcon::LevelWithChildren);
    EXPECT_EQ(icon("P4"), TreeIcon::SelectedWithChildren);
    // The level moves to part 2 and the scene becomes the selection. P0 thus goes from the level
    // icon straight to the selected one, and P4 is no longer named by either argument.
    tree().Lev_RefreshPartsIcons(2, 0);
    EXPECT_EQ(icon("P0"), TreeIcon::SelectedWithChildren);
    EXPECT_EQ(icon("P4"), TreeIcon::SelectedWithChildren) << "an old selection keeps its icon";
}

TEST_F(IconTest, AHiddenPartShowsHiddenAsLevelSelectionAndWhenPutBack)
{
    // The parts are hidden after the tree was built, and nothing rebuilds it. The hidden icon can
    // therefore come only from the refresh asking for the display state again.
    Qvi_SetPartsDisp(5, 0);
    Qvi_SetPartsDisp(6, 0);
    tree().Lev_RefreshPartsIcons(5, 6);
    EXPECT_EQ(icon("P5"), TreeIcon::HiddenPart);
    EXPECT_EQ(icon("P6"), TreeIcon::HiddenPart);
    // -1 stands for no selection. Part 5 stops being the level, and putting its plain icon back
    // must again take the hidden state into account instead of falling back to TreeIcon::Part.
    tree().Lev_RefreshPartsIcons(1, -1);
    EXPECT_EQ(icon("P5"), TreeIcon::HiddenPart) << "its plain icon";
    EXPECT_EQ(icon("P1"), TreeIcon::LevelPart);
}

TEST_F(IconTest, ForgettingBothLeavesNoHighlightBehind)
{
    tree().Lev_RefreshPartsIcons(4, 3);
    // With -1 for both, the level node gets its plain icon back and the two remembered node keys
    // are emptied. A key left behind would make a later refresh work on a node that is no longer
    // highlighted.
    tree().Lev_RefreshPartsIcons(-1, -1);
    EXPECT_EQ(icon("P4"), TreeIcon::PartWithChildren);
    EXPECT_TRUE(window->treeState().g_LevelIconNode.isEmpty());
    EXPECT_TRUE(window->treeState().g_SelectedIconNode.isEmpty());
}

// ---------------------------------------------------------------- shape nodes

/// A part holding a group of three cuboids, textures made from small images
/// in the temp folder, and the tree built with every item switch on.
class ShapeNodeTest : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        part = addPart(0, QStringLiteral("棚"));
        // The three cuboids get the shape indexes 0, 1 and 2, which the tests use directly in
        // shapeKey.
        group = addGroup(part, QStringLiteral("棚板"), 3);
        window->Qvb_FormInit();
        // A group key holds a second number besides the group. This is the sole group node of the
        // tree and its number is 0; the ASSERT stops the set-up if the build made another key,
        // since the other keys of the fixture are derived from this one.
        groupKey = PartsTreeKey::group(group, 0);
        ASSERT_NE(node(groupKey), nullptr);
    }

    // Writes a 4 by 4 grey PNG into the temp folder and returns the engine's texture index for it.
    // The check on saving is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value; callers that need the texture check for an index of at least 0.
    int texture(const QString &fileName)
    {
        const QString path = dir.filePath(fileName);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::gray);
        EXPECT_TRUE(image.save(path, "PNG"));
        return Qvi_CreateTexture(path);
    }
    // Writes the texture into the shape's face materials directly in the engine's scene. The tree
    // does not notice, so the group has to be filled afterwards for the node to appear.
    void setFaceTexture(int shape, int face, int tex)
    {
        std::vector<qv::FaceMaterial> &faces = qv::engine().scene().editShape(group, shape)->faces;
        // The list grows to reach the face but never shrinks, so materials already set are kept.
        // For face 2 on an empty list the size becomes max(0, 2 + 1) = 3, which makes index 2
        // valid.
        faces.resize(std::max<std::size_t>(faces.size(), std::size_t(face) + 1));
        faces[std::size_t(face)].texture = tex;
    }
    /// Selects the node and fills the shapes of the group it belongs to.
    void fillFrom(const QString &key)
    {
        // Lev_RefreshShapeNodes takes no key and finds the group from the tree's selected node, so
        // the selection has to be made first.
        tv().selectNode(node(key));
        tree().Lev_RefreshShapeNodes();
    }
    QString shapeKey(int shape) const { return PartsTreeKey::shape(shape, groupKey); }

    int part = -1, group = -1;
    QString groupKey;
};

TEST_F(ShapeNodeTest, FillingAGroupReplacesItsPlaceholderWithItsShapes)
{
    fillFrom(groupKey);
    // An unfilled group has one placeholder node below it. Comparing the whole list of children
    // shows both that the placeholder is gone and that the shapes stand in index order.
    EXPECT_EQ(childKeys(groupKey), (QStringList{shapeKey(0), shapeKey(1), shapeKey(2)}));
    // The text is the shape's name followed by its index in brackets.
    EXPECT_EQ(text(shapeKey(1)), QStringLiteral("形状1(1)"));
    // The icon is a base plus a number that goes with the kind of shape: 2 for these cuboids, and
    // 1 for the shapes that ShapeEditTest makes with Qvi_CreateShape(group, 1).
    EXPECT_EQ(icon(shapeKey(1)), TreeIcon::Shape + 2);
    EXPECT_EQ(program.paletteRequests.colourListFills, 1) << "the colour list is rebuilt first";
}

TEST_F(ShapeNodeTest, TheSelectedShapeShowsHighlighted)
{
    // A shape index means something only together with its group, so both are set. They are set
    // before the fill because the icon is chosen while the nodes are made.
    state.g_SelectedModel = group;
    state.g_SelectedShape = 2;
    fillFrom(groupKey);
    EXPECT_EQ(icon(shapeKey(2)), TreeIcon::HighlightedShape + 2);
    EXPECT_EQ(icon(shapeKey(0)), TreeIcon::Shape + 2);
    // Clearing swaps the highlighted base for the plain one and keeps the offset, so the node
    // still shows a cuboid.
    tree().Lev_ClearHighlight();
    EXPECT_EQ(icon(shapeKey(2)), TreeIcon::Shape + 2);
}

TEST_F(ShapeNodeTest, ShapeAndFaceTexturesHangUnderTheShape)
{
    const QString boards = dir.filePath(QStringLiteral("板目テクスチャ.png"));
    const int shapeTexture = texture(QStringLiteral("板目テクスチャ.png"));
    const int faceTexture = texture(QStringLiteral("face.png"));
    ASSERT_GE(shapeTexture, 0);
    ASSERT_GE(faceTexture, 0);
    Qvi_SetShapeTexture(group, 0, shapeTexture);
    // Shape 0 carries a texture of its own and one on a face, shape 1 one on a face alone, and
    // shape 2 none. Together they cover the forms the texture nodes can take here.
    setFaceTexture(0, 2, faceTexture);
    setFaceTexture(1, 2, faceTexture); // shape 1: only a face carries a texture
    fillFrom(groupKey);

    const QString st0 = PartsTreeKey::shapeTexture(shapeKey(0));
    const QString face2 = PartsTreeKey::faceTexture(2, shapeKey(0));
    // The number after ST is 0 for the shape's own texture and the face index plus 1 for a face,
    // so face 2 gives ST3. Without the added 1, face 0 would get the same key as the shape's own
    // texture.
    EXPECT_EQ(st0, QStringLiteral("ST0") + shapeKey(0));
    EXPECT_EQ(face2, QStringLiteral("ST3") + shapeKey(0));
    EXPECT_EQ(childKeys(shapeKey(0)), QStringList{st0});
    // The face's node hangs under the shape's texture node, not directly under the shape.
    EXPECT_EQ(childKeys(st0), QStringList{face2});
    // The temp folder's path differs between machines, so the expected text is made with the same
    // helper and length instead of being written out.
    const QString shortened = ShortenPath(boards, 18);
    EXPECT_LT(shortened.size(), boards.size()) << "a long path is shown shortened";
    EXPECT_EQ(text(st0), QStringLiteral("ﾃｸｽﾁｬ - ") + shortened);
    // The label counts faces from 1, so face 2 is shown as 3, in step with the number in its key.
    EXPECT_EQ(text(face2), QStringLiteral("ﾃｸｽﾁｬ[面3]-") + ShortenPath(dir.filePath(QStringLiteral("face.png")), 18));
    EXPECT_EQ(icon(face2), TreeIcon::Texture);

    // The shape has no texture of its own, yet the ST0 node is still made so that the face's node
    // has a parent. Its label is then the bare word, without a path.
    const QString onlyFace = PartsTreeKey::shapeTexture(shapeKey(1));
    EXPECT_EQ(text(onlyFace), QStringLiteral("ﾃｸｽﾁｬ"));
    EXPECT_EQ(childKeys(onlyFace), QStringList{PartsTreeKey::faceTexture(2, shapeKey(1))});
    EXPECT_TRUE(childKeys(shapeKey(2)).isEmpty());
}

TEST_F(ShapeNodeTest, TheColourNodeNamesTheColourByItsIndex)
{
    // Colour 0 goes, so the indexes of the others no longer match their rows.
    const int gone = Qvi_CreateColor();
    // With the colours at indexes 0, 1 and 2, deleting the first leaves green (index 1) in row 0
    // and red (index 2) in row 1. Using an index as a row would name shape 1's colour red and look
    // past the end for shape 0.
    const int green = Qvi_CreateColor();
    const int red = Qvi_CreateColor();
    qv::ColourRecord record;
    QString name = QStringLiteral("緑");
    Qvi_SetColor(green, record, name);
    name = QStringLiteral("赤");
    Qvi_SetColor(red, record, name);
    Qvi_DelColor(gone);
    // The assignment comes after the deletion and uses the indexes returned at creation, which
    // stay valid for the remaining colours.
    Qvi_SetShapeColor(group, 0, red);
    Qvi_SetShapeColor(group, 1, green);
    fillFrom(groupKey);
    EXPECT_EQ(text(PartsTreeKey::shapeColour(shapeKey(0))), QStringLiteral("色 - 赤"));
    EXPECT_EQ(text(PartsTreeKey::shapeColour(shapeKey(1))), QStringLiteral("色 - 緑"));
    EXPECT_EQ(icon(PartsTreeKey::shapeColour(shapeKey(0))), TreeIcon::Colour);
    // Shape 2 was given no colour, and it gets no colour node at all instead of one with an empty
    // name.
    EXPECT_EQ(node(PartsTreeKey::shapeColour(shapeKey(2))), nullptr) << "no colour of its own";
}

TEST_F(ShapeNodeTest, AnAnchorOrInlineNodeRefillsTheGroupAboveItsShape)
{
    // The anchor and inline facts are keyed by group and shape index: shape 0 has an anchor, shape
    // 1 an inline.
    facts.shapeAnchors.insert(qMakePair(group, 0), QStringLiteral("http://example.jp/"));
    facts.shapeInlines.insert(qMakePair(group, 1), QStringLiteral("lamp.wrl"));
    fillFrom(groupKey);
    const QString anchor = PartsTreeKey::shapeAnchor(0, groupKey);
    const QString inlined = PartsTreeKey::shapeInline(1, groupKey);
    ASSERT_NE(node(anchor), nullptr);
    EXPECT_EQ(text(anchor), QStringLiteral("ｱﾝｶｰ(http://example.jp/)"));
    EXPECT_EQ(text(inlined), QStringLiteral("ｲﾝﾗｲﾝ(lamp.wrl)"));

    // Both kinds of node sit below a shape, so finding the group means climbing past that shape.
    // The nodes are looked up by key in each round, because the refill replaces the node objects.
    for (const QString &selected : {anchor, inlined}) {
        SCOPED_TRACE(selected.toStdString());
        QString renamed = QStringLiteral("新しい名前");
        // The engine is changed before each fill, so that nodes left from the previous fill would
        // show up as wrong.
        Qvi_SetShapeName(group, 1, renamed);
        Qvi_CreateShape(group, 1);
        fillFrom(selected);
        // Each round adds a shape, so the count is read from the engine: 4 in the first round and
        // 5 in the second.
        const int shapes = Qvi_GetShapeNum(group);
        QStringList expected;
        for (int i = 0; i < shapes; ++i)
            expected << shapeKey(i);
        EXPECT_EQ(childKeys(groupKey), expected) << "the group's shapes, made anew";
        EXPECT_EQ(text(shapeKey(1)), QStringLiteral("新しい名前(1)"));
        // Had the fill stopped at the shape instead of climbing to the group, the shape nodes
        // would have landed here beside the anchor.
        EXPECT_EQ(childKeys(shapeKey(0)), QStringList{anchor}) << "no shapes under a shape";
    }
}

TEST_F(ShapeNodeTest, TextureAndColourNodesOnlyClearTheShapeList)
{
    Qvi_SetShapeColor(group, 0, Qvi_CreateColor());
    fillFrom(groupKey);
    auto *shapeList = window->findChild<QListWidget *>(QStringLiteral("List1"));
    ASSERT_NE(shapeList, nullptr);
    // A dummy row, so that the later count of 0 proves the list was cleared and was not simply
    // empty from the start.
    shapeList->addItem(QStringLiteral("x"));
    // The node pointers are kept, not the keys. A refill that made the same keys again with new
    // nodes would otherwise go unnoticed.
    const std::vector<QTreeWidgetItem *> before = tv().nodesInIndexOrder();
    // Gives the engine a shape that the tree does not show yet. A refill of the group would add a
    // node for it and break the comparison below.
    Qvi_CreateShape(group, 1);
    fillFrom(PartsTreeKey::shapeColour(shapeKey(0)));
    EXPECT_EQ(shapeList->count(), 0);
    EXPECT_EQ(tv().nodesInIndexOrder(), before) << "no node changed";
}

TEST_F(ShapeNodeTest, ALinkedCopyShowsNoShapes)
{
    const int copy = addPart(0, QStringLiteral("棚2"));
    // The same group is attached to a second part, so both parts share its shapes.
    Qvi_AddModel(copy, group);
    window->Qvb_FormInit();
    // A linked copy's key starts with & and is followed by the group and a second number, which is
    // 1 for this second node of the group.
    const QString linked = QStringLiteral("&%1_1").arg(group);
    ASSERT_NE(node(linked), nullptr);
    fillFrom(linked);
    EXPECT_TRUE(childKeys(linked).isEmpty());
    // The rebuild left the shared group unfilled, with its placeholder. Still finding it there
    // shows that selecting the copy did not fill the original by way of the shared group number.
    EXPECT_EQ(childKeys(groupKey), QStringList{PartsTreeKey::placeholder(group)}) << "nor does the shared group change";
}

struct OwnerRow {
    const char *name;
    const char *key; // %1 the part, %2 the group key, %3 the child part
    bool ownPart;    // answers the part itself (else 0)
};

class NodeOwner : public ShapeNodeTest, public testing::WithParamInterface<OwnerRow> {};

TEST_P(NodeOwner, ClimbsToThePartThatHoldsTheNode)
{
    const OwnerRow &row = GetParam();
    const int child = addPart(part, QStringLiteral("子"));
    const int light = Qvi_CreateLight();
    // The table of cases uses the literal key LT0, so the light has to get index 0.
    ASSERT_EQ(light, 0);
    Qvi_SetShapeTexture(group, 0, texture(QStringLiteral("a.png")));
    setFaceTexture(0, 2, texture(QStringLiteral("b.png")));
    Qvi_SetShapeColor(group, 0, Qvi_CreateColor());
    facts.shapeAnchors.insert(qMakePair(group, 0), QStringLiteral("x"));
    facts.attributes.insert(group, 0);
    // The child part, the light and the group attribute get their nodes from the build, and the
    // nodes below the group from the fill after it. Both must follow the changes above, and the
    // fill must follow the build, which makes the tree anew.
    window->Qvb_FormInit();
    fillFrom(groupKey);

    const QString key = fill(row.key, {QString::number(part), groupKey, QString::number(child)});
    ASSERT_NE(node(key), nullptr) << key.toStdString();
    tv().selectNode(node(key));
    // The owner is read from the tree's selected node. The answer 0 is the scene, and it also
    // serves for nodes that belong to no part, such as lights and views.
    EXPECT_EQ(Lev_OwnerPartsIndex(tv()), row.ownPart ? part : 0);
}

// A part's own node answers with its parent: P%1 gives 0 and P%3 gives the part above the child.
// Items that belong to a part, such as its placement DP%1, answer with that part itself. A row's
// key is a pattern filled in during the test, as the numbers are not known here.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, NodeOwner,
    testing::Values(OwnerRow{"Scene", "P0", false},
                    OwnerRow{"TopPartGivesTheScene", "P%1", false},
                    OwnerRow{"ChildPart", "P%3", true},
                    OwnerRow{"Group", "%2", true},
                    OwnerRow{"Placement", "DP%1", true},
                    OwnerRow{"GroupAttribute", "T%2", true},
                    OwnerRow{"Shape", "SH0_%2", true},
                    OwnerRow{"ShapeAnchor", "SA0_%2", true},
                    OwnerRow{"ShapeTexture", "ST0SH0_%2", true},
                    OwnerRow{"FaceTexture", "ST3SH0_%2", true},
                    OwnerRow{"ShapeColour", "SCSH0_%2", true},
                    OwnerRow{"Light", "LT0", false},
                    OwnerRow{"CurrentView", "LP-1", false}),
    [](const testing::TestParamInfo<OwnerRow> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- parts added, renamed and deleted

class PartEditTest : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        floor = addPart(0, QStringLiteral("1階"));
        desk = addPart(floor, QStringLiteral("机"));
        // The one group of the starting tree. The tests count on it: groupNodeCount is 1 before
        // anything is added.
        addGroup(floor, QStringLiteral("床"), 1);
        window->treeState().g_LevItemVisible = {};
        window->Qvb_FormInit();
    }
    int groupNodeCount()
    {
        int n = 0;
        // Goes by the key: a node counts when a group number can be read from it, whatever its
        // text or icon.
        for (const QTreeWidgetItem *item : tv().nodesInIndexOrder())
            n += PartsTreeKey::groupNumber(PartsTreeView::keyOf(item)).has_value() ? 1 : 0;
        return n;
    }

    int floor = -1, desk = -1;
};

TEST_F(PartEditTest, AnAddedPartHangsUnderTheLevelWithItsSubtree)
{
    // These parts are made after the tree was built, so the refresh alone has to bring their
    // nodes. Selecting the shelf tells it which part to add; the board and the group must come
    // along as its subtree.
    const int shelf = addPart(0, QStringLiteral("棚"));
    const int board = addPart(shelf, QStringLiteral("板"));
    const int group = addGroup(shelf, QStringLiteral("棚板"), 2);
    state.g_SelectedParts = shelf;
    tree().Lev_RefreshTree();

    const QString shelfKey = PartsTreeKey::part(shelf);
    EXPECT_EQ(node(shelfKey)->parent(), node("P0"));
    // The group's key ends in 1 here, as the floor's group already has a node in the tree. The
    // group comes before the child part.
    EXPECT_EQ(childKeys(shelfKey), (QStringList{PartsTreeKey::group(group, 1), PartsTreeKey::part(board)}));
    // A group node shows the name with the group number in square brackets.
    EXPECT_EQ(text(PartsTreeKey::group(group, 1)), QStringLiteral("棚板[%1]").arg(group));
    EXPECT_EQ(icon("P0"), TreeIcon::LevelWithChildren);
    EXPECT_EQ(icon(shelfKey), TreeIcon::SelectedWithChildren);

    tree().Lev_RefreshTree();
    EXPECT_EQ(childKeys("P0").count(shelfKey), 1) << "refreshing again makes no second node";
    // One node for the floor's group and one for the shelf's; the second refresh added no further
    // one.
    EXPECT_EQ(groupNodeCount(), 2);
}

TEST_F(PartEditTest, RebuildingAtALevelHangsThePartThereAndKeepsTheLevel)
{
    const int chair = addPart(floor, QStringLiteral("椅子"));
    state.g_SelectedParts = chair;
    // The level is passed in and differs from the current level, which is 0. The new node must go
    // under the level passed, and the state must come out unchanged.
    tree().Lev_RebuildTreeAtLevel(floor);
    EXPECT_EQ(node(PartsTreeKey::part(chair))->parent(), node(PartsTreeKey::part(floor)));
    EXPECT_EQ(state.g_CurrentLevel, 0);
    EXPECT_EQ(icon(PartsTreeKey::part(chair)), TreeIcon::Part) << "no icon refresh";
}

TEST_F(PartEditTest, RefreshingWithoutASelectedPartAddsNothing)
{
    const int nodes = tv().nodeCount();
    state.g_SelectedParts = -1;
    tree().Lev_RefreshTree(); // the listing of the full build must not be read again
    EXPECT_EQ(tv().nodeCount(), nodes);
    // The group counted is the floor's from the set-up. A second one would mean that old listing
    // entries had been added again.
    EXPECT_EQ(groupNodeCount(), 1);
}

TEST_F(PartEditTest, ARenamedPartShowsItsNewName)
{
    QString name = QStringLiteral("書斎机");
    // The engine holds the new name first; renaming the node then copies it from there for the
    // selected part.
    Qvi_SetPartsName(desk, name);
    state.g_SelectedParts = desk;
    tree().Lev_RenamePartsNode();
    EXPECT_EQ(text(PartsTreeKey::part(desk)), name);
    state.g_SelectedParts = -1;
    tree().Lev_RenamePartsNode(); // nothing selected: nothing happens
    EXPECT_EQ(text(PartsTreeKey::part(desk)), name);
}

TEST_F(PartEditTest, RemovingTheLastChildTurnsTheParentIntoAPlainPart)
{
    const int lamp = addPart(desk, QStringLiteral("電気スタンド"));
    state.g_SelectedParts = lamp;
    // The lamp gets its node without an icon refresh, so the desk shows the plain with-children
    // icon that the next check relies on.
    tree().Lev_RebuildTreeAtLevel(desk);
    ASSERT_EQ(icon(PartsTreeKey::part(desk)), TreeIcon::PartWithChildren);
    // Makes the desk the level, so that its key is the remembered level node. The removal then has
    // to forget that key as well as correct the icon.
    tree().Lev_RefreshPartsIcons(desk, lamp);

    // The part leaves the engine before its node leaves the tree, so the node is found through
    // g_SelectedParts, which still holds the lamp's number.
    Qvi_DeleteParts(lamp);
    menuStates.clear();
    tree().Lev_RemovePartsNode();
    EXPECT_EQ(node(PartsTreeKey::part(lamp)), nullptr);
    EXPECT_EQ(icon(PartsTreeKey::part(desk)), TreeIcon::Part);
    EXPECT_TRUE(window->treeState().g_LevelIconNode.isEmpty());
    // The removal runs one pass of the menu state, recorded with flag 0. The list was cleared
    // above, so the entry from the build does not count.
    EXPECT_EQ(menuStates, std::vector<int>{0});
}

TEST_F(PartEditTest, RemovingAChildOfTheSceneLeavesTheRootsIcon)
{
    // The part is not deleted in the engine here; the removal works on the tree's nodes alone and
    // takes the whole subtree.
    state.g_SelectedParts = floor;
    tree().Lev_RemovePartsNode();
    EXPECT_EQ(node(PartsTreeKey::part(floor)), nullptr);
    EXPECT_EQ(node(PartsTreeKey::part(desk)), nullptr) << "with everything under it";
    // Compare the desk in the test above, which became a plain part on losing its last child. The
    // root keeps the with-children icon although nothing is left under it.
    EXPECT_EQ(icon("P0"), TreeIcon::PartWithChildren) << "only the level icon went: the root is no plain part";
    EXPECT_TRUE(childKeys("P0").isEmpty());
}

TEST_F(PartEditTest, RemovingAPartWithoutNodeDoesNothing)
{
    const int nodes = tv().nodeCount();
    // A number that no part has, so the lookup of the node fails. The step must then end before it
    // touches the tree or runs a menu pass.
    state.g_SelectedParts = 77;
    tree().Lev_RemovePartsNode();
    EXPECT_EQ(tv().nodeCount(), nodes);
    EXPECT_EQ(menuStates, std::vector<int>{0}) << "only the build's";
}

TEST_F(PartEditTest, ANewChildPartGetsItsNode)
{
    const int child = addPart(desk, QStringLiteral("引出し"));
    // Parent, child and name are passed in, so the state's selected part plays no role. The desk
    // was childless, so its icon has to change along with the new node.
    tree().Lev_AddChildPartsNode(desk, child, QStringLiteral("引出し"));
    EXPECT_EQ(node(PartsTreeKey::part(child))->parent(), node(PartsTreeKey::part(desk)));
    EXPECT_EQ(icon(PartsTreeKey::part(child)), TreeIcon::Part);
    EXPECT_EQ(icon(PartsTreeKey::part(desk)), TreeIcon::PartWithChildren);
}

TEST_F(PartEditTest, LightViewAndWalkNodesAreRemovedByTheirIndex)
{
    const int light = Qvi_CreateLight();
    Vector3 eye{}, direction{1, 0, 0};
    QString name = QStringLiteral("v");
    const int view = Qvi_CreateView(eye, direction, 45, 0, 1000, name);
    window->Qvb_FormInit();
    ASSERT_NE(node(PartsTreeKey::light(light)), nullptr);
    ASSERT_NE(node(PartsTreeKey::view(view)), nullptr);
    // The walk path's node is put in by hand, without a path in the engine. That is enough,
    // because the removal finds the node by the index in its key.
    tv().addNode(node("WP"), PartsTreeKey::walkPath(3), QStringLiteral("散歩"), TreeIcon::WalkPath);

    menuStates.clear();
    tree().Lev_RemoveLightNode(light);
    tree().Lev_RemoveViewNode(view);
    tree().Lev_RemoveWalkNode(3);
    EXPECT_EQ(node(PartsTreeKey::light(light)), nullptr);
    EXPECT_EQ(node(PartsTreeKey::view(view)), nullptr);
    EXPECT_EQ(node(PartsTreeKey::walkPath(3)), nullptr);
    // One menu pass for each of the three removals.
    EXPECT_EQ(menuStates, (std::vector<int>{0, 0, 0}));
    EXPECT_NE(node("LP-1"), nullptr) << "the current view stays";

    // The view's node is already gone, so this call must return before the menu pass.
    tree().Lev_RemoveViewNode(view);
    EXPECT_EQ(menuStates.size(), 3u) << "nothing to remove, nothing done";
}

// The result is 0 for the same part, -1 when the second is a direct child of the first, and 1
// otherwise. A grandchild and a parent both give 1, so the value cannot be used as a depth or to
// sort by.
TEST_F(PartEditTest, ChildOrder)
{
    const int grandchild = addPart(desk, QStringLiteral("孫"));
    EXPECT_EQ(Lev_ChildOrder(floor, floor), 0);
    EXPECT_EQ(Lev_ChildOrder(floor, desk), -1);
    EXPECT_EQ(Lev_ChildOrder(floor, grandchild), 1);
    EXPECT_EQ(Lev_ChildOrder(desk, floor), 1);
}

// ---------------------------------------------------------------- shapes added, edited and deleted

class ShapeEditTest : public PartEditTest {
protected:
    void SetUp() override
    {
        PartEditTest::SetUp();
        state.g_CurrentLevel = desk;
        // Draws the desk as the level with nothing selected, so the level icon is in place before
        // a test adds shapes.
        tree().Lev_RefreshPartsIcons(desk, -1);
    }
    /// What the creation command does: the level gets a group when it has
    /// none (g_ModelAdded 0) and a new shape in it, which becomes selected.
    int createShape(const QString &name)
    {
        // A negative index means that the level has no group yet. In that case one is made and
        // attached, and the flag set to 1 just below goes back to 0.
        int group = Qvi_GetPartsModelIndex(desk);
        state.g_ModelAdded = 1;
        if (group < 0) {
            group = Qvi_CreateModel();
            QString groupName = QStringLiteral("机の形状");
            Qvi_SetModelName(group, groupName);
            Qvi_AddModel(desk, group);
            state.g_ModelAdded = 0;
        }
        const int shape = Qvi_CreateShape(group, 1);
        QString n = name;
        Qvi_SetShapeName(group, shape, n);
        // The update of the tree reads the group and shape from these two values, so they are set
        // last, once the new shape has its index.
        state.g_SelectedModel = group;
        state.g_SelectedShape = shape;
        return shape;
    }
    std::vector<QTreeWidgetItem *> groupNodesUnderDesk(int group)
    {
        std::vector<QTreeWidgetItem *> nodes;
        // A group can have nodes under several parts, so the nodes are narrowed down to those
        // directly under the desk.
        for (QTreeWidgetItem *n : tv().groupNodes(group))
            if (n->parent() == node(PartsTreeKey::part(desk)))
                nodes.push_back(n);
        return nodes;
    }
};

TEST_F(ShapeEditTest, TheFirstShapeOfALevelBringsItsGroupNode)
{
    const int shape = createShape(QStringLiteral("球"));
    const int group = state.g_SelectedModel;
    tree().Lev_AfterShapeEdit();

    const std::vector<QTreeWidgetItem *> groups = groupNodesUnderDesk(group);
    ASSERT_EQ(groups.size(), 1u);
    const QString groupKey = PartsTreeView::keyOf(groups.front());
    // A group node made by the full listing also shows its number in square brackets; the one
    // added here does not.
    EXPECT_EQ(groups.front()->text(0), QStringLiteral("机の形状")) << "the group's engine name alone";
    EXPECT_EQ(icon(groupKey), TreeIcon::Group);
    EXPECT_EQ(childKeys(groupKey), QStringList{PartsTreeKey::shape(shape, groupKey)});
    EXPECT_EQ(text(PartsTreeKey::shape(shape, groupKey)), QStringLiteral("球(0)"));
    // The shape is the selected one in the state, and still this path draws it plain.
    // Lev_RefreshCurrentModelNodes, tested further down, highlights it.
    EXPECT_EQ(icon(PartsTreeKey::shape(shape, groupKey)), TreeIcon::Shape + 1) << "not highlighted";
    EXPECT_EQ(icon(PartsTreeKey::part(desk)), TreeIcon::LevelWithChildren);
    EXPECT_EQ(state.g_ModelAdded, 0);
}

TEST_F(ShapeEditTest, EditingAShapeRefreshesItsNodeInsteadOfAddingOne)
{
    const int shape = createShape(QStringLiteral("球"));
    const int group = state.g_SelectedModel;
    tree().Lev_AfterShapeEdit();
    // The flag is 0 here just as it is after a new group was made, so it cannot tell the two cases
    // apart. The update has to look for an existing group node before adding one.
    ASSERT_EQ(state.g_ModelAdded, 0);

    // The shape dialog's OK for the same shape, the flag at rest.
    QString renamed = QStringLiteral("大きな球");
    Qvi_SetShapeName(group, shape, renamed);
    tree().Lev_AfterShapeEdit();
    const std::vector<QTreeWidgetItem *> groups = groupNodesUnderDesk(group);
    ASSERT_EQ(groups.size(), 1u) << "no second group node";
    const QString groupKey = PartsTreeView::keyOf(groups.front());
    EXPECT_EQ(childKeys(groupKey), QStringList{PartsTreeKey::shape(shape, groupKey)}) << "no second shape node";
    EXPECT_EQ(text(PartsTreeKey::shape(shape, groupKey)), QStringLiteral("大きな球(0)"));
}

TEST_F(ShapeEditTest, AShapeAddedToTheSelectedGroupShowsWithTheOthers)
{
    createShape(QStringLiteral("球"));
    const int group = state.g_SelectedModel;
    tree().Lev_AfterShapeEdit();
    const QString groupKey = PartsTreeView::keyOf(groupNodesUnderDesk(group).front());
    // The refresh below works on the group selected in the tree, so its node is selected first.
    tv().selectNode(node(groupKey));

    const int second = createShape(QStringLiteral("箱"));
    // The desk had a group already, so createShape left the flag at 1: a shape was added to an
    // existing group.
    ASSERT_EQ(state.g_ModelAdded, 1);
    tree().Lev_RefreshCurrentModelNodes();
    EXPECT_EQ(childKeys(groupKey), (QStringList{PartsTreeKey::shape(0, groupKey), PartsTreeKey::shape(second, groupKey)}));
    EXPECT_EQ(icon(PartsTreeKey::shape(second, groupKey)), TreeIcon::HighlightedShape + 1) << "it is the selected shape";
}

TEST_F(ShapeEditTest, ADeletedShapeLeavesTheSelectedGroupsNodes)
{
    createShape(QStringLiteral("球"));
    const int group = state.g_SelectedModel;
    tree().Lev_AfterShapeEdit();
    createShape(QStringLiteral("箱"));
    const QString groupKey = PartsTreeView::keyOf(groupNodesUnderDesk(group).front());
    tv().selectNode(node(groupKey));
    tree().Lev_RefreshCurrentModelNodes();
    ASSERT_EQ(childKeys(groupKey).size(), 2);

    // Shapes 0 and 1 exist, and removing 0 makes the box the new shape 0. Its key and the number
    // in its text both have to change, so taking out the deleted node alone would not do.
    Qvi_DeleteShape(group, 0);
    // The selected index was 1, which no shape has after the deletion.
    state.g_SelectedShape = -1;
    tree().Lev_RefreshSelectedGroupShapes();
    EXPECT_EQ(childKeys(groupKey), QStringList{PartsTreeKey::shape(0, groupKey)});
    EXPECT_EQ(text(PartsTreeKey::shape(0, groupKey)), QStringLiteral("箱(0)")) << "the shapes after it moved down";
}

TEST_F(ShapeEditTest, NothingSelectedNothingRefreshed)
{
    // With -1 for both there is no group to look up, and the update must return without adding a
    // node.
    state.g_SelectedModel = state.g_SelectedShape = -1;
    const int nodes = tv().nodeCount();
    tree().Lev_AfterShapeEdit();
    EXPECT_EQ(tv().nodeCount(), nodes);
}

} // namespace

// Copy, cut, paste and delete in the hierarchy window, on the real engine,
// and the undo of each: the main window's Undo calls the cut or the paste
// again (g_TreeUndoActive 1) or Lev_UndoDelete.

#include "tree_command_fixture.h"

#include "parts/tree_delete.h"
#include "parts/tree_icons.h"
#include "parts/tree_service.h"

#include <QImage>

using namespace sora;

namespace {

class ClipboardTest : public TreeCommandTest {
protected:
    void SetUp() override
    {
        TreeCommandTest::SetUp();
        // The switches are cleared before the build, so the child keys compared in these tests are
        // parts, groups and shapes without item nodes between them.
        window->treeState().g_LevItemVisible = {};
        window->Qvb_FormInit();
    }

    /// What the main window's Undo does for undo kinds 4 and 5.
    void undoCutOrPaste()
    {
        // The kind is copied first because the cut or paste below overwrites g_PendingUndoKind.
        // Kind 4 means a paste is pending and is undone by a cut; kind 5 means a cut and is undone
        // by a paste.
        const int kind = state.g_PendingUndoKind;
        // A failed ASSERT leaves this helper but not the test that called it, so the later
        // expectations still run and fail as well.
        ASSERT_TRUE(kind == 4 || kind == 5) << kind;
        // The flag makes Qvb_Cut and Qvb_Paste work on the remembered node instead of the
        // selection. It is lowered again right after the call, because a later cut or paste by the
        // user must follow the selection.
        state.g_TreeUndoActive = 1;
        if (kind == 4)
            window->Qvb_Cut();
        else
            window->Qvb_Paste();
        state.g_TreeUndoActive = 0;
    }
    // Names in index order, so the lists compared with it also show where a shape was put back.
    QStringList shapeNames(int model)
    {
        QStringList names;
        for (int i = 0; i < Qvi_GetShapeNum(model); ++i)
            names << shapeName(model, i);
        return names;
    }
    Vector3 partLocation(int part)
    {
        Vector3 location{}, rotation{}, size{};
        Qvi_GetPartsOffset(part, location, rotation, size);
        return location;
    }
};

// ---------------------------------------------------------------- parts

TEST_F(ClipboardTest, CuttingAPartAndUndoingItPutsItBackAtItsPlace)
{
    // The table is the floor's first child and the chair its second, which is why the undo has to
    // restore the place among the siblings and not just the parent.
    click(PartsTreeKey::part(table));
    window->PartsCut_Click();
    EXPECT_EQ(node(PartsTreeKey::part(table)), nullptr);
    EXPECT_EQ(childNames(floor), QStringList{QStringLiteral("椅子")});
    EXPECT_EQ(Qvi_CheckPartsBuffer(), 1);
    EXPECT_EQ(state.g_PendingUndoKind, 5);
    EXPECT_EQ(state.g_TreeUndoNode, PartsTreeKey::part(floor)) << "remembered by its key";
    EXPECT_EQ(state.g_ClipObjectKind, 2);
    // The cut leaves this at 2 and the next paste brings it back to 0. While it is set the paste
    // applies no shift, so undoing a cut does not move the part.
    EXPECT_EQ(state.g_PasteInPlacePending, 2);
    EXPECT_EQ(state.g_DocumentModified, 1);
    EXPECT_EQ(tv().selectedNode(), node(PartsTreeKey::part(floor))) << "the parent takes the selection";
    // Each entry is part, group, shape, with -1 where one does not apply. A cut shape gives {-1,
    // group, index} instead.
    EXPECT_EQ(shiftReferences, (std::vector<std::array<int, 3>>{{table, -1, -1}}));

    click(PartsTreeKey::part(upstairs)); // the user looks elsewhere before Undo
    undoCutOrPaste();
    EXPECT_EQ(childNames(floor), (QStringList{QStringLiteral("テーブル"), QStringLiteral("椅子")}))
        << "first among its siblings again";
    // The pasted part is looked up by its position. Its old index in table is not used, since the
    // paste may give it another one.
    const int back = Qvi_GetChildPartsIndex(floor, 0);
    EXPECT_EQ(Qvi_GetShapeNum(Qvi_GetPartsModelIndex(back)), 3) << "with its group";
    ASSERT_NE(node(PartsTreeKey::part(back)), nullptr);
    EXPECT_EQ(node(PartsTreeKey::part(back))->parent(), node(PartsTreeKey::part(floor)));
    EXPECT_EQ(icon(PartsTreeKey::part(back)), sora::TreeIcon::Part) << "a part without child parts";
    EXPECT_EQ(shiftsApplied, 0) << "the first paste after a cut keeps the place";
    EXPECT_EQ(state.g_PasteInPlacePending, 0);
    EXPECT_EQ(state.g_PendingUndoKind, 4);
    // The node to undo is now the pasted part itself, where after the cut it was the parent. Each
    // operation leaves the key that its opposite needs.
    EXPECT_EQ(state.g_TreeUndoNode, PartsTreeKey::part(back));

    // Undo once more: the pasted part is cut again.
    undoCutOrPaste();
    EXPECT_EQ(childNames(floor), QStringList{QStringLiteral("椅子")});
    // Two cuts have run by now but the count is 1: the one that takes back a paste prepares the
    // shift, the user's own cut does not.
    EXPECT_EQ(cutPastesPrepared, 1) << "the paste shift steps back";
    EXPECT_EQ(state.g_PendingUndoKind, 5);
}

TEST_F(ClipboardTest, ACopyAfterACutForgetsTheUndoOfTheCut)
{
    click(PartsTreeKey::part(table));
    window->PartsCut_Click();
    ASSERT_EQ(state.g_PendingUndoKind, 5);
    // The copy replaces what the cut left in the buffer. Were kind 5 kept, Undo would paste the
    // chair where the table had been.
    click(PartsTreeKey::part(chair));
    window->Copy_Click();
    EXPECT_EQ(state.g_PendingUndoKind, 0) << "the buffer no longer holds the cut part";
}

TEST_F(ClipboardTest, PastesAfterACopyAreShiftedAndLandUnderTheSelectedPart)
{
    click(PartsTreeKey::part(chair));
    window->Copy_Click();
    EXPECT_EQ(state.g_PasteInPlacePending, 0);
    EXPECT_EQ(state.g_ClipObjectKind, 2);
    EXPECT_EQ(state.g_PendingUndoKind, 0) << "a copy changes nothing to undo";
    EXPECT_EQ(childNames(floor).size(), 2) << "the copy leaves the part";

    click(PartsTreeKey::part(upstairs));
    window->Paste_Click();
    // The second paste is made without another click. Both chairs end up under the same part, so
    // the first paste must leave that part as the place to paste.
    window->Paste_Click();
    EXPECT_EQ(childNames(upstairs), (QStringList{QStringLiteral("椅子"), QStringLiteral("椅子")}));
    // Each paste after a copy is shifted, the first one included, unlike the first paste after a
    // cut.
    EXPECT_EQ(shiftsApplied, 2);
    EXPECT_EQ(childKeys(PartsTreeKey::part(upstairs)).size(), 2) << "with their nodes";
    EXPECT_EQ(icon(PartsTreeKey::part(upstairs)), TreeIcon::PartWithChildren);
    EXPECT_EQ(state.g_DocumentModified, 1);
}

TEST_F(ClipboardTest, APartPastedUnderTheLevelStaysSelected)
{
    state.g_SelectedParts = chair;
    click(PartsTreeKey::part(chair));
    window->Qvb_copy(0);

    click(PartsTreeKey::part(upstairs)); // not the level: nothing stays selected
    window->Qvb_Paste();
    EXPECT_EQ(state.g_SelectedParts, -1);
    EXPECT_TRUE(program.statesSet.empty());

    click(PartsTreeKey::part(0)); // the level
    window->Qvb_Paste();
    // A pasted part is added as the last child, so the highest child index finds it.
    const int pasted = Qvi_GetChildPartsIndex(0, Qvi_GetChildPartsNum(0) - 1);
    EXPECT_EQ(state.g_SelectedParts, pasted);
    // Program state 2 goes with a selected part; restoring a deleted shape sets 4 instead.
    EXPECT_EQ(program.statesSet, std::vector<int>{2});
    EXPECT_EQ(handleParts, std::vector<int>{pasted});
    EXPECT_EQ(icon(PartsTreeKey::part(pasted)), TreeIcon::SelectedPart);
}

TEST_F(ClipboardTest, CuttingTheLevelOrAPartAboveItMovesTheLevelUp)
{
    addPart(table, QStringLiteral("引出し"));
    // The drawer was added to the engine alone, so the tree has to be built again before it has a
    // node.
    window->Qvb_FormInit();
    state.g_CurrentLevel = table;
    // The level is kept both in the state and in the engine. They are set together here, and the
    // cut has to move both.
    Qvi_SetCurrentParts(table);
    click(PartsTreeKey::part(table));
    window->Qvb_Cut();
    EXPECT_EQ(state.g_CurrentLevel, floor);
    EXPECT_EQ(Qvi_GetCurrentParts(), floor);
    EXPECT_EQ(tv().selectedNode(), node(PartsTreeKey::part(floor)));
    EXPECT_GT(moveUpEnabled, 0);

    undoCutOrPaste();
    const int back = Qvi_GetChildPartsIndex(floor, 0);
    ASSERT_EQ(partName(back), QStringLiteral("テーブル"));
    // The table came back with its drawer, but the old indexes are not reused; both parts are
    // found again from the floor downwards.
    const int backDrawer = Qvi_GetChildPartsIndex(back, 0);
    ASSERT_NE(backDrawer, -1);
    moveLevel(backDrawer);
    // Cleared so that the list holds just the move caused by the cut.
    levelMoves.clear();
    click(PartsTreeKey::part(back));
    window->Qvb_Cut();
    // The level was the drawer, inside the part being cut. It goes straight to the floor, the cut
    // part's parent, because the drawer's own parent is disappearing too.
    EXPECT_EQ(levelMoves, std::vector<int>{floor}) << "through the main window's level switch";
    EXPECT_EQ(state.g_CurrentLevel, floor);
}

TEST_F(ClipboardTest, TheSceneIsNeitherCutNorDeleted)
{
    const int parts = Qvi_GetPartsNum();
    click(PartsTreeKey::part(0));
    window->Qvb_Cut();
    window->DeleteMenu_Click();
    EXPECT_EQ(Qvi_GetPartsNum(), parts);
    EXPECT_NE(node("P0"), nullptr);
    EXPECT_EQ(state.g_PendingUndoKind, 0);
}

// ---------------------------------------------------------------- shapes

TEST_F(ClipboardTest, UndoingAShapeCutPutsTheShapeBackIntoItsGroup)
{
    clickShape(1);
    window->PartsCut_Click();
    EXPECT_EQ(shapeNames(group), (QStringList{QStringLiteral("形状0"), QStringLiteral("形状2")}));
    // With shape 1 gone the former shape 2 becomes index 1, and its key and the number in its text
    // follow. That is why the text below reads 形状2(1): the name stays, the index changes.
    EXPECT_EQ(childKeys(groupKey()), (QStringList{shapeKey(0), shapeKey(1)})) << "renumbered";
    EXPECT_EQ(text(shapeKey(1)), QStringLiteral("形状2(1)"));
    EXPECT_EQ(state.g_PendingUndoKind, 5);
    EXPECT_EQ(state.g_TreeUndoNode, groupKey());
    EXPECT_EQ(state.g_ClipObjectKind, 1);
    EXPECT_EQ(state.g_SelectedShape, -1);
    EXPECT_EQ(tv().selectedNode(), node(groupKey()));
    EXPECT_EQ(shiftReferences, (std::vector<std::array<int, 3>>{{-1, group, 1}}));

    click(PartsTreeKey::part(upstairs));
    undoCutOrPaste();
    // The shape is appended, so the order is now 0, 2, 1 and its index is 2. This differs from a
    // part, which returns to its old place among its siblings.
    EXPECT_EQ(shapeNames(group), (QStringList{QStringLiteral("形状0"), QStringLiteral("形状2"), QStringLiteral("形状1")}))
        << "back in its own group";
    EXPECT_EQ(Qvi_GetPartsModelIndex(upstairs), -1) << "not where the user happened to look";
    EXPECT_EQ(shiftsApplied, 0) << "at its place";
    EXPECT_EQ(text(shapeKey(2)), QStringLiteral("形状1(2)"));
    EXPECT_EQ(state.g_PendingUndoKind, 4);
    EXPECT_EQ(state.g_TreeUndoNode, shapeKey(2));
    EXPECT_EQ(state.g_TreeUndoShape, 2);
    EXPECT_EQ(state.g_SelectedModel, -1) << "the pasted shape is not left selected";

    undoCutOrPaste();
    EXPECT_EQ(shapeNames(group), (QStringList{QStringLiteral("形状0"), QStringLiteral("形状2")}));
    // Undo ends here with nothing pending, whereas cutting a pasted part again leaves kind 5 and
    // can be undone once more.
    EXPECT_EQ(state.g_PendingUndoKind, 0);
    EXPECT_EQ(cutPastesPrepared, 1);
}

TEST_F(ClipboardTest, PastingAShapeOntoAPartWithoutAGroupMakesTheGroup)
{
    clickShape(0);
    window->Copy_Click();
    EXPECT_EQ(state.g_ClipObjectKind, 1);
    EXPECT_EQ(shiftReferences, (std::vector<std::array<int, 3>>{{-1, group, 0}}));

    click(PartsTreeKey::part(upstairs));
    window->Paste_Click();
    const int made = Qvi_GetPartsModelIndex(upstairs);
    ASSERT_NE(made, -1);
    EXPECT_EQ(shapeNames(made), QStringList{QStringLiteral("形状0")});
    // The new group's counter is not known in advance, so its node is found by group number and
    // the shape's key is built from the key of that node.
    const std::vector<QTreeWidgetItem *> groupNodes = tv().groupNodes(made);
    ASSERT_EQ(groupNodes.size(), 1u);
    EXPECT_EQ(groupNodes.front()->parent(), node(PartsTreeKey::part(upstairs)));
    EXPECT_NE(tv().node(PartsTreeKey::shape(0, PartsTreeView::keyOf(groupNodes.front()))), nullptr);
    EXPECT_EQ(shiftsApplied, 1);
    EXPECT_EQ(state.g_ModelAdded, 0);

    // A shape node takes the paste into its own part.
    click(shapeKey(0));
    window->Paste_Click();
    // The group had three shapes and the paste makes four. The group made above keeps its one
    // shape, so the target follows the newly clicked node.
    EXPECT_EQ(Qvi_GetShapeNum(group), 4);
    EXPECT_EQ(Qvi_GetShapeNum(made), 1);
}

// ---------------------------------------------------------------- delete and its undo

TEST_F(ClipboardTest, UndoingAPartDeleteBringsItBackWhereItWas)
{
    const int drawer = addPart(table, QStringLiteral("引出し"));
    window->Qvb_FormInit();
    // The level is put inside the part about to be deleted, so that both the move out and the
    // return can be checked.
    moveLevel(drawer);
    levelMoves.clear();
    click(PartsTreeKey::part(table));
    window->DeleteMenu_Click();
    EXPECT_EQ(childNames(floor), QStringList{QStringLiteral("椅子")});
    EXPECT_EQ(node(PartsTreeKey::part(table)), nullptr);
    EXPECT_EQ(state.g_PendingUndoKind, 15);
    EXPECT_EQ(state.g_ClipObjectKind, 2);
    // The owner is the part to hang the deleted one under again, and the level is the one to go
    // back to. The latter is reset to -1 once the undo has used it.
    EXPECT_EQ(state.g_UndoDeleteOwner, floor);
    EXPECT_EQ(state.g_UndoDeleteLevel, drawer);
    EXPECT_EQ(levelMoves, std::vector<int>{floor}) << "the level left the deleted part";
    EXPECT_EQ(Qvi_CheckPartsBuffer(), 0) << "a delete is no cut";

    levelMoves.clear();
    window->Lev_UndoDelete();
    EXPECT_EQ(childNames(floor), (QStringList{QStringLiteral("テーブル"), QStringLiteral("椅子")}));
    // Unlike a cut followed by a paste, the undo of a delete brings parts back under their old
    // indexes, so table and drawer are still valid here.
    ASSERT_NE(node(PartsTreeKey::part(table)), nullptr);
    EXPECT_EQ(node(PartsTreeKey::part(table))->parent(), node(PartsTreeKey::part(floor)));
    EXPECT_NE(node(PartsTreeKey::part(drawer)), nullptr);
    EXPECT_EQ(levelMoves, std::vector<int>{drawer});
    EXPECT_EQ(state.g_CurrentLevel, drawer);
    EXPECT_EQ(state.g_UndoDeleteLevel, -1);
    EXPECT_EQ(state.g_SelectedParts, table) << "still selected";
    EXPECT_EQ(program.statesSet.back(), 2);
}

TEST_F(ClipboardTest, DeletingTheLevelItselfMovesTheLevelToItsParent)
{
    moveLevel(table);
    click(PartsTreeKey::part(table));
    window->Qvb_Delete();
    EXPECT_EQ(state.g_CurrentLevel, floor);
    EXPECT_EQ(Qvi_GetCurrentParts(), floor);
    EXPECT_EQ(state.g_UndoDeleteLevel, table);
    EXPECT_EQ(tv().selectedNode(), node(PartsTreeKey::part(floor)));
    EXPECT_EQ(state.g_DocumentModified, 1);

    window->Lev_UndoDelete();
    EXPECT_EQ(state.g_CurrentLevel, table);
    EXPECT_NE(node(PartsTreeKey::part(table)), nullptr);
}

TEST_F(ClipboardTest, UndoingAShapeDeleteBringsItBackAtItsIndex)
{
    clickShape(0);
    // The selection in the panes differs from the clicked node on purpose: shape 0 is deleted
    // while shape 2 is selected. Indexes above the deleted one drop by one, so the selection has
    // to become 1 to stay on the same shape.
    state.g_SelectedModel = group; // the panes have shape 2 selected
    state.g_SelectedShape = 2;
    window->DeleteMenu_Click();
    EXPECT_EQ(shapeNames(group), (QStringList{QStringLiteral("形状1"), QStringLiteral("形状2")}));
    EXPECT_EQ(state.g_SelectedShape, 1) << "the selection follows its shape down";
    EXPECT_EQ(state.g_PendingUndoKind, 15);
    EXPECT_EQ(state.g_ClipObjectKind, 1);
    EXPECT_EQ(state.g_DocumentModified, 1);
    EXPECT_EQ(state.g_UndoDeleteOwner, table);
    EXPECT_EQ(childKeys(groupKey()), (QStringList{shapeKey(0), shapeKey(1)}));
    EXPECT_EQ(tv().selectedNode(), node(groupKey()));

    window->Lev_UndoDelete();
    EXPECT_EQ(shapeNames(group), (QStringList{QStringLiteral("形状0"), QStringLiteral("形状1"), QStringLiteral("形状2")}));
    EXPECT_EQ(state.g_SelectedModel, group);
    // The undo selects the restored shape, index 0, and not the one that was selected before the
    // delete. Its type 2 is added to the base icon below to give the highlighted picture.
    EXPECT_EQ(state.g_SelectedShape, 0);
    EXPECT_EQ(state.g_SelectedShapeType, 2);
    EXPECT_EQ(text(shapeKey(0)), QStringLiteral("形状0(0)"));
    EXPECT_EQ(icon(shapeKey(0)), TreeIcon::HighlightedShape + 2);
    EXPECT_EQ(text(shapeKey(2)), QStringLiteral("形状2(2)"));
    EXPECT_EQ(program.statesSet.back(), 4);
    EXPECT_EQ(Qvi_GetPartsModelIndex(0), -1) << "no group was made for it";
}

TEST_F(ClipboardTest, DeletingTheFirstHolderOfASharedGroupHandsItsNodeOver)
{
    Qvi_AddModel(chair, group);
    // After the rebuild the table, as first holder, has the full node and the chair has a linked
    // copy as its last child.
    window->Qvb_FormInit();
    const QTreeWidgetItem *chairNode = node(PartsTreeKey::part(chair));
    ASSERT_TRUE(PartsTreeView::keyOf(chairNode->child(chairNode->childCount() - 1)).startsWith(u'&'));
    ASSERT_EQ(Qvi_GetModelParentPartsIndex(group, 0), table);

    click(PartsTreeKey::part(table));
    window->Qvb_Delete();
    // chairNode is used again after the delete, so the chair's own node has to survive it. Just
    // the linked child is turned into a full one; without that no node would show the shapes of a
    // group that still exists.
    QTreeWidgetItem *handedOver = node(PartsTreeKey::part(chair))->child(chairNode->childCount() - 1);
    EXPECT_EQ(handedOver->text(0), QStringLiteral("天板[%1]").arg(group));
    EXPECT_TRUE(PartsTreeView::keyOf(handedOver).startsWith(u'M'));
    click(PartsTreeView::keyOf(handedOver));
    EXPECT_EQ(childKeys(PartsTreeView::keyOf(handedOver)).size(), 3) << "it shows the group's shapes now";
}

TEST_F(ClipboardTest, AWalkPathIsDeletedOnlyAfterOk)
{
    // The node is put in by hand, and the deletion itself is observed through deletedPaths.
    tv().addNode(node("WP"), PartsTreeKey::walkPath(12), QStringLiteral("散歩"), TreeIcon::WalkPath);
    QStringList asked;
    bool answer = false;
    // The lambda captures answer by reference, so the same question can be refused first and
    // accepted later in the test.
    window->setQuestion([&](const QString &question) {
        asked << question;
        return answer;
    });
    click(PartsTreeKey::walkPath(12));
    window->DeleteMenu_Click();
    EXPECT_EQ(asked, QStringList{TreeDelete::walkPathQuestion()});
    EXPECT_TRUE(deletedPaths.empty());
    EXPECT_NE(node(PartsTreeKey::walkPath(12)), nullptr);
    EXPECT_EQ(state.g_DocumentModified, 0);

    answer = true;
    window->DeleteMenu_Click();
    EXPECT_EQ(deletedPaths, std::vector<int>{12});
    EXPECT_EQ(node(PartsTreeKey::walkPath(12)), nullptr);
    EXPECT_EQ(state.g_DocumentModified, 1);
    EXPECT_EQ(tv().selectedNode(), node("WP"));
    EXPECT_FALSE(item("DeleteMenu")->isEnabled()) << "the menus follow the branch";
}

// ---------------------------------------------------------------- two-digit shapes and faces

/// A group of twelve shapes whose last is a twelve-sided prism with a
/// texture on the whole shape and on faces 0 and 11.
class TwoDigitTest : public ClipboardTest {
protected:
    void SetUp() override
    {
        ClipboardTest::SetUp();
        window->treeState().g_LevItemVisible = TreeItemSwitches::all();
        // Eleven shapes take the indexes 0 to 10, so the prism made next gets 11, the first index
        // whose two digits differ from a shape that reading a single digit would find.
        wide = addGroup(upstairs, QStringLiteral("棚"), 11);
        prism = Qvi_CreateShape(wide, 4);
        ASSERT_EQ(prism, 11);
        float top = 1;
        Qvi_SetPoleParameter(wide, prism, top, 12, 0);
        // The sides must be set before this check: face 11 exists only if the prism has more than
        // eleven faces. A fatal failure in SetUp keeps the test body from running on missing
        // faces.
        ASSERT_GT(Qvi_GetPrimitiveListNum(wide, prism), 11);
        Qvi_SetShapeTexture(wide, prism, texture(QStringLiteral("whole.png")));
        setFaceTexture(0, texture(QStringLiteral("face0.png")));
        setFaceTexture(11, texture(QStringLiteral("face11.png")));
        window->Qvb_FormInit();
        wideKey = PartsTreeView::keyOf(tv().groupNodes(wide).front());
        // The group's shapes are filled in by the click, so the nodes for the prism and its
        // textures do not exist before it.
        click(wideKey);
        prismKey = PartsTreeKey::shape(prism, wideKey);
    }
    int texture(const QString &fileName)
    {
        const QString path = dir.filePath(fileName);
        // Qt leaves the pixels of a new image uninitialised, so it is filled before being saved.
        // The file is real because the texture is created from its path.
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::gray);
        EXPECT_TRUE(image.save(path, "PNG"));
        return Qvi_CreateTexture(path);
    }
    void setFaceTexture(int face, int tex)
    {
        std::vector<qv::FaceMaterial> &faces = qv::engine().scene().editShape(wide, prism)->faces;
        // The list grows to reach the face but is never shortened: face 11 needs 12 entries, and
        // setting face 0 afterwards would still leave 12.
        faces.resize(std::max<std::size_t>(faces.size(), std::size_t(face) + 1));
        faces[std::size_t(face)].texture = tex;
    }
    // Answers -1 for a face without a texture, which is also the starting value should the call
    // write nothing.
    int faceTexture(int face)
    {
        int t = -1;
        Qvi_GetPrimitiveTexture(wide, prism, face, t);
        return t;
    }

    int wide = -1, prism = -1;
    QString wideKey, prismKey;
};

TEST_F(TwoDigitTest, AFaceTextureFromTenOnIsRemovedFromThatFace)
{
    const QString face11 = PartsTreeKey::faceTexture(11, prismKey);
    // The key counts faces from one, so face 11 is ST12 and face 0 is ST1. Reading a single digit
    // of ST12 would hit face 0, whose texture is checked below for that reason.
    ASSERT_EQ(face11, QStringLiteral("ST12") + prismKey);
    ASSERT_NE(node(face11), nullptr);
    click(face11);
    window->DeleteMenu_Click();
    EXPECT_EQ(faceTexture(11), -1);
    EXPECT_GE(faceTexture(0), 0) << "face 0 keeps its texture";
    int whole = -1;
    Qvi_GetShapeTexture(wide, prism, whole);
    EXPECT_GE(whole, 0);
    EXPECT_EQ(node(face11), nullptr);
    EXPECT_NE(node(PartsTreeKey::faceTexture(0, prismKey)), nullptr);
    EXPECT_EQ(state.g_DocumentModified, 1);
    EXPECT_EQ(tv().selectedNode(), node(prismKey));
}

TEST_F(TwoDigitTest, TheWholeShapesTextureGoesWithItsNodes)
{
    const QString whole = PartsTreeKey::shapeTexture(prismKey);
    // The nodes of faces 0 and 11 hang under the whole shape's texture, so deleting that one node
    // has to clear three textures in the engine.
    ASSERT_EQ(childKeys(whole).size(), 2);
    click(whole);
    window->DeleteMenu_Click();
    int texture = -1;
    Qvi_GetShapeTexture(wide, prism, texture);
    EXPECT_EQ(texture, -1);
    EXPECT_EQ(faceTexture(11), -1) << "the faces' textures go with the shape's";
    EXPECT_EQ(node(whole), nullptr) << "the shape's nodes are made anew";
    EXPECT_EQ(tv().selectedNode(), node(prismKey));
    EXPECT_EQ(state.g_DocumentModified, 1);
}

TEST_F(TwoDigitTest, ShapesFromTenOnAreCutCopiedAndDeletedByTheirWholeNumber)
{
    click(prismKey);
    window->Copy_Click();
    EXPECT_EQ(shiftReferences.back(), (std::array<int, 3>{-1, wide, 11}));

    window->DeleteMenu_Click();
    EXPECT_EQ(Qvi_GetShapeNum(wide), 11);
    // The prism is of type 4 and the others of type 2. Had shape 1 been removed, the prism would
    // now be at index 10 and index 1 would carry the name of shape 2.
    EXPECT_EQ(Qvi_GetShapeType(wide, 10), 2) << "shape 11 went, not shape 1";
    EXPECT_EQ(shapeName(wide, 1), QStringLiteral("形状1"));

    window->Lev_UndoDelete();
    ASSERT_EQ(Qvi_GetShapeNum(wide), 12);
    EXPECT_EQ(Qvi_GetShapeType(wide, 11), 4);
    click(PartsTreeKey::shape(10, wideKey));
    window->Qvb_Cut();
    EXPECT_EQ(Qvi_GetShapeNum(wide), 11);
    // With shape 10 cut, the restored prism moves down from 11 to 10.
    EXPECT_EQ(Qvi_GetShapeType(wide, 10), 4);
}

// ---------------------------------------------------------------- through the service

TEST(TreeServiceUndo, ADeleteIsUndoneEvenAfterTheWindowWasClosed)
{
    qv::engine().reset();
    QTemporaryDir temp;
    WorkingState state;
    // The folder object is declared before the state and the service, so the directory outlives
    // both of them.
    state.g_TempFolder = temp.path();
    const int part = Qvi_CreateChildParts(0);
    sora::test::RecordingProgramRequests program;
    PartsTreeService service(state, program, nullptr);
    PartsTreeHooks hooks(program);
    service.setHooks(hooks);

    // Closed: the cut and the paste have no node to act on.
    state.g_TreeUndoActive = 1;
    state.g_PendingUndoKind = 4;
    // The undo flag is up, but with no window there is no tree to find the node in. Both calls
    // have to return without touching the engine, so the child count stays 1.
    service.Qvb_Cut();
    service.Qvb_Paste();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);

    // Hiding the part does the engine's half of a delete without a tree. Lev_UndoDelete then works
    // from the state and the engine alone: kind 2 says a part is to come back, and it returns
    // under the same index.
    Qvi_HideParts(part);
    state.g_ClipObjectKind = 2;
    service.Lev_UndoDelete();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    EXPECT_EQ(state.g_SelectedParts, part);
    EXPECT_EQ(program.statesSet.size(), 1u);
}

} // namespace

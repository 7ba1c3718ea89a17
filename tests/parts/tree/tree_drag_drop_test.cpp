// Drops on the hierarchy window's tree, on the real engine: nodes dragged
// onto part and group nodes (moves, copies, shares and the refusals), and a
// palette texture dropped on a node.

#include "tree_command_fixture.h"

#include "parts/tree_drag_drop.h"
#include "parts/tree_icons.h"
#include "panes/drop_payload.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>

using namespace sora;

namespace {

// The scene with a second group, one shape on the chair, so group and shape drops have another
// group to land on. Questions and messages are recorded instead of shown, and `answer` decides how
// every question is answered.
class TreeDropTest : public TreeCommandTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it creates the window and the chair, whose index addGroup
        // needs on the next line.
        TreeCommandTest::SetUp();
        chairGroup = addGroup(chair, QStringLiteral("座面"), 1);
        window->treeState().g_LevItemVisible = {};
        // The lambda reads `answer` when the question is asked, so a test can change it after
        // SetUp and still get the new reply.
        window->setQuestion([this](const QString &text) {
            questions << text;
            return answer;
        });
        window->setMessage([this](const QString &text) { messages << text; });
        window->Qvb_FormInit();
        // Cleared last, so that building the scene does not count as a change and the tests can
        // expect exactly 0 or 1 after a drop.
        state.g_DocumentModified = 0;
    }

    /// The key of the first node of `model`, its shapes filled.
    QString groupNodeOf(int model)
    {
        // Works by clicking the node, which is what fills its shapes, so the call also moves the
        // tree's selection to that node. A group without a node gives an empty key and nothing is
        // clicked.
        const std::vector<QTreeWidgetItem *> nodes = tv().groupNodes(model);
        if (nodes.empty())
            return {};
        const QString key = PartsTreeView::keyOf(nodes.front());
        click(key);
        return key;
    }
    // Calls the drop handling directly, without mouse or drag events. Both nodes are looked up by
    // key at the time of the call, so keys taken earlier work as long as their nodes still exist.
    bool drop(const QString &dragged, const QString &target, bool copy = false)
    {
        return window->dragDrop().dropNode(node(dragged), node(target), copy);
    }
    static QString P(int part) { return PartsTreeKey::part(part); }

    int chairGroup = -1;
    bool answer = true;
    QStringList questions, messages;
};

// ---------------------------------------------------------------- what may be dragged and where

TEST_F(TreeDropTest, OnlyPartsGroupsAndShapesCanBeDragged)
{
    // The keys are plain text and need no node in the tree, since canDrag is given nothing but the
    // key. P0 is the root and is refused where P3 is taken. A shape is draggable below a group
    // node (SH1_M5_2), but not in the form SH0_5 or with a further prefix such as ST1.
    const struct {
        const char *key;
        bool draggable;
    } cases[] = {
        {"P0", false},       {"P3", true},          {"M5_2", true},       {"&5_3", false},
        {"SH1_M5_2", true},  {"SH0_5", false},      {"ST1SH1_M5_2", false}, {"SCSH1_M5_2", false},
        {"SASH1_M5_2", false}, {"DPP3", false},     {"TM5_2", false},     {"LT", false},
        {"LT2", false},      {"LP", false},         {"WP1", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TreeDragDrop::canDrag(QString::fromLatin1(c.key)), c.draggable) << c.key;
}

TEST_F(TreeDropTest, TheRootCannotBeDraggedEvenPastTheDragDistance)
{
    bool started = false;
    // Stands in for the real drag, so the test only notes that one was begun and nothing is
    // dropped.
    window->setDragRunner([&](QDrag &) {
        started = true;
        return Qt::IgnoreAction;
    });
    // With a distance of 4 on each axis, the 20 pixel move from the root is far enough, so only
    // the root itself can be what holds the drag back.
    window->DragThresholdX = window->DragThresholdY = 4;
    window->show();
    const QPoint root = tv().visualItemRect(node(P(0))).center();
    window->TV_MouseDown(Qt::LeftButton, root);
    window->TV_MouseMove(Qt::LeftButton, root + QPoint(20, 20));
    EXPECT_FALSE(started);

    const QPoint floorAt = tv().visualItemRect(node(P(floor))).center();
    // A new press sets a new starting point; `started` is still false here, so a later true can
    // come only from the floor's drag.
    window->TV_MouseDown(Qt::LeftButton, floorAt);
    // Each axis is compared by itself and must exceed 4: a move of (4, 4) starts nothing although
    // the sum is 8, while (5, 0) starts the drag on one axis alone.
    window->TV_MouseMove(Qt::LeftButton, floorAt + QPoint(4, 4));
    EXPECT_FALSE(started) << "not beyond the drag distance yet";
    window->TV_MouseMove(Qt::LeftButton, floorAt + QPoint(5, 0));
    EXPECT_TRUE(started);
}

TEST_F(TreeDropTest, ANodeDragNearAnEdgeScrollsThatWay)
{
    // With a margin of 33 in a width of 200, x = 32 scrolls left and 33 does not; on the other
    // side 200 - 33 = 167 is still quiet and 168 scrolls right. The axes are independent, so a
    // corner gives both directions.
    const QSize size(200, 300);
    const struct {
        QPoint pos, directions;
    } cases[] = {
        {{100, 150}, {0, 0}}, {{33, 150}, {0, 0}},  {{32, 150}, {-1, 0}}, {{167, 150}, {0, 0}},
        {{168, 150}, {1, 0}}, {{100, 10}, {0, -1}}, {{100, 290}, {0, 1}}, {{5, 5}, {-1, -1}},
        {{195, 5}, {1, -1}},  {{5, 295}, {-1, 1}},  {{195, 295}, {1, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TreeDragDrop::scrollDirections(c.pos, size, 33), c.directions) << c.pos.x() << ',' << c.pos.y();
}

// ---------------------------------------------------------------- refusals and cancels

TEST_F(TreeDropTest, RefusedDropsChangeNothingAndLeaveTheDocumentUnmodified)
{
    const QString tableGroup = groupNodeOf(group);
    const QString chairGroupKey = groupNodeOf(chairGroup);
    const QString shape = PartsTreeKey::shape(1, tableGroup);
    // A null message marks the drop that is ignored silently. The group dropped on its own part is
    // refused like any part that already has a group, and the floor cannot go onto the table
    // because the table is its child.
    const struct {
        QString dragged, target;
        bool copy;
        const char *message;
    } cases[] = {
        {tableGroup, chairGroupKey, false, "インスタンスグループをインスタンスグループには移動できません"},
        {tableGroup, chairGroupKey, true, "インスタンスグループをインスタンスグループにはコピーできません"},
        {P(table), chairGroupKey, false, "パーツをインスタンスグループには移動できません"},
        {P(table), chairGroupKey, true, "パーツをインスタンスグループにはコピーできません"},
        {shape, P(chair), false, "形状をパーツには移動できません"},
        {shape, P(chair), true, "形状をパーツにはコピーできません"},
        {tableGroup, P(chair), false, "移動先パーツに既にインスタンスグループがあるため移動できません"},
        {tableGroup, P(chair), true, "コピー先パーツに既にインスタンスグループがあるためコピーできません"},
        {tableGroup, P(table), false, "移動先パーツに既にインスタンスグループがあるため移動できません"},
        {P(floor), P(floor), false, nullptr}, // on itself: nothing at all
        {P(floor), P(table), false, "自分の下に移動/コピーはできません"},
        {P(floor), P(table), true, "自分の下に移動/コピーはできません"},
    };
    // The cases share one scene that is not rebuilt: each refusal must leave it intact for the
    // next. Only the messages are cleared, so a modified flag set by one case would show up in
    // those after it.
    for (const auto &c : cases) {
        messages.clear();
        const QString what = c.dragged + u'>' + c.target + (c.copy ? u'+' : u' ');
        EXPECT_FALSE(drop(c.dragged, c.target, c.copy)) << what.toStdString();
        EXPECT_EQ(messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList())
            << what.toStdString();
        EXPECT_EQ(state.g_DocumentModified, 0) << what.toStdString();
        if (c.message) {
            EXPECT_EQ(tv().selectedNode(), node(c.dragged)) << "the dragged node is selected again";
        }
    }
    // Compared with the scene as SetUp built it, after all the refusals have run.
    EXPECT_EQ(childNames(floor), (QStringList{QStringLiteral("テーブル"), QStringLiteral("椅子")}));
    EXPECT_EQ(Qvi_GetPartsModelIndex(table), group);
    EXPECT_EQ(Qvi_GetPartsModelIndex(chair), chairGroup);
    EXPECT_EQ(Qvi_GetShapeNum(group), 3);
    EXPECT_EQ(program.refreshPanes, 0);
}

TEST_F(TreeDropTest, ACancelledQuestionChangesNothing)
{
    answer = false;
    EXPECT_FALSE(drop(P(table), P(upstairs)));
    EXPECT_EQ(questions, QStringList{QStringLiteral("選択パーツを移動してもよろしいですか？")});
    EXPECT_EQ(Qvi_GetParentPartsIndex(table), floor);
    EXPECT_EQ(node(P(table))->parent(), node(P(floor)));
    // Differs from a refused drop, which selects the dragged node again.
    EXPECT_EQ(tv().selectedNode(), node(P(upstairs))) << "the target stays selected";
    EXPECT_EQ(state.g_DocumentModified, 0);
    EXPECT_EQ(program.refreshPanes, 0);
}

// ---------------------------------------------------------------- parts

TEST_F(TreeDropTest, APartMovesUnderAnotherPartWithItsNodes)
{
    // Clicked before the drop so that the shape nodes exist; otherwise there would be none for the
    // move to bring along.
    const QString groupKey = groupNodeOf(group); // its shapes shown
    ASSERT_TRUE(drop(P(table), P(upstairs)));
    EXPECT_EQ(questions, QStringList{QStringLiteral("選択パーツを移動してもよろしいですか？")});
    EXPECT_EQ(Qvi_GetParentPartsIndex(table), upstairs);
    EXPECT_EQ(Qvi_GetPartsModelIndex(table), group) << "with its group";
    ASSERT_NE(node(P(table)), nullptr);
    EXPECT_EQ(node(P(table))->parent(), node(P(upstairs)));
    EXPECT_EQ(tv().groupNodes(group).size(), 1u) << "its group node came along";
    // The group node keeps its key when its part moves, so a shape key built before the drop still
    // finds its node. Moving the group itself gives it another key.
    ASSERT_NE(node(PartsTreeKey::shape(2, groupKey)), nullptr) << "with the shapes it showed";
    // Two steps up: from the shape to its group node, then to the table.
    EXPECT_EQ(node(PartsTreeKey::shape(2, groupKey))->parent()->parent(), node(P(table)));
    EXPECT_EQ(icon(P(upstairs)), TreeIcon::PartWithChildren);
    EXPECT_EQ(childNames(floor), QStringList{QStringLiteral("椅子")});
    EXPECT_EQ(state.g_DocumentModified, 1);
    EXPECT_GE(program.refreshPanes, 1);
    EXPECT_GE(layerRefreshes, 1);
}

TEST_F(TreeDropTest, ShiftCopiesAPartUnderTheTarget)
{
    ASSERT_TRUE(drop(P(chair), P(upstairs), true));
    EXPECT_EQ(questions, QStringList{QStringLiteral("選択パーツをコピーしてもよろしいですか？")});
    EXPECT_EQ(childNames(floor), (QStringList{QStringLiteral("テーブル"), QStringLiteral("椅子")}));
    ASSERT_EQ(childNames(upstairs), QStringList{QStringLiteral("椅子")});
    // The copy is a new part with an index of its own, so it is reached as the first child of the
    // target, which had none before.
    const int copy = Qvi_GetChildPartsIndex(upstairs, 0);
    EXPECT_NE(node(P(copy)), nullptr);
    EXPECT_EQ(state.g_PendingUndoKind, 4) << "the tree's paste can be undone";
    EXPECT_EQ(state.g_DocumentModified, 1);
}

// ---------------------------------------------------------------- groups

TEST_F(TreeDropTest, AGroupMovesToAPartWithout)
{
    const QString key = groupNodeOf(group);
    ASSERT_TRUE(drop(key, P(upstairs)));
    EXPECT_EQ(questions, QStringList{QStringLiteral("選択したインスタンスグループを移動してもよろしいですか？")});
    EXPECT_EQ(Qvi_GetPartsModelIndex(upstairs), group);
    // -1 means the part has no group. The group keeps its index and its shapes; only the part that
    // holds it changes.
    EXPECT_EQ(Qvi_GetPartsModelIndex(table), -1);
    EXPECT_EQ(Qvi_GetShapeNum(group), 3);
    // The old key no longer finds a node, so the group's new node is looked up by the group's
    // index instead.
    EXPECT_EQ(node(key), nullptr);
    const std::vector<QTreeWidgetItem *> nodes = tv().groupNodes(group);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes.front()->parent(), node(P(upstairs)));
    // A group counts as a child for the icon: the part that receives it changes to the icon with
    // children, and the table, left with nothing below it, goes back to the plain one.
    EXPECT_EQ(icon(P(upstairs)), TreeIcon::PartWithChildren);
    EXPECT_EQ(icon(P(table)), TreeIcon::Part);
    EXPECT_EQ(state.g_DocumentModified, 1);
}

TEST_F(TreeDropTest, AGroupCopiedIsSharedByBothParts)
{
    // Copying a group makes no second group: both parts answer with the same index, and the tree
    // shows one node for each part that uses it.
    const QString key = groupNodeOf(group);
    ASSERT_TRUE(drop(key, P(upstairs), true));
    EXPECT_EQ(Qvi_GetPartsModelIndex(upstairs), group);
    EXPECT_EQ(Qvi_GetPartsModelIndex(table), group);
    EXPECT_EQ(tv().groupNodes(group).size(), 2u);
}

// ---------------------------------------------------------------- shapes

TEST_F(TreeDropTest, AShapeMovesOrIsCopiedIntoAnotherGroup)
{
    for (const bool copy : {false, true}) {
        // Builds the scene anew for each pass. The move takes a shape out of the table's group,
        // and the copy pass counts on all three being there.
        SetUp();
        // The panes had the dragged group's last shape selected.
        state.g_SelectedModel = group;
        state.g_SelectedShape = 2;
        const QString from = groupNodeOf(group);
        const QString to = groupNodeOf(chairGroup);
        ASSERT_TRUE(drop(PartsTreeKey::shape(1, from), to, copy));
        EXPECT_EQ(questions.last(), copy ? QStringLiteral("選択した形状をコピーしてもよろしいですか？")
                                         : QStringLiteral("選択した形状を移動してもよろしいですか？"));
        // The dragged shape is the middle one of 0, 1 and 2: a move leaves two in the source, a
        // copy leaves all three.
        EXPECT_EQ(Qvi_GetShapeNum(group), copy ? 3 : 2);
        // The chair's group held only shape 0, so the arriving shape is added behind it as index
        // 1.
        ASSERT_EQ(Qvi_GetShapeNum(chairGroup), 2);
        EXPECT_EQ(shapeName(chairGroup, 1), QStringLiteral("形状1"));
        EXPECT_NE(node(PartsTreeKey::shape(1, to)), nullptr) << "the new shape shows under the target";
        // After a move the remaining shapes are numbered 0 and 1, so the key for shape 2 must be
        // gone; after a copy it must still be there.
        EXPECT_EQ(node(PartsTreeKey::shape(2, from)) != nullptr, copy) << "the source's nodes follow";
        if (!copy) {
            // Index 2 was selected before the move, but the group now ends at 1, so the selection
            // has to be dropped.
            EXPECT_EQ(state.g_SelectedShape, -1) << "the renumbered group keeps no stale selection";
        }
        EXPECT_EQ(state.g_DocumentModified, 1);
        // SetUp does not empty this list, so it is cleared here between the passes.
        questions.clear();
    }
}

// ---------------------------------------------------------------- palette textures

class TreeTextureDropTest : public TreeDropTest {
protected:
    void SetUp() override
    {
        TreeDropTest::SetUp();
        // Read at the time of the drop, so a test chooses the level by setting the member.
        hooks.textureDropLevel = [this] { return level; };
        // Records what the drop resolved to in place of applying a texture, and reports success.
        hooks.applyTextureDrop = [this](int kind, int part, int model, int shape, int face, const QString &path) {
            applied.push_back({kind, part, model, shape, face});
            appliedPath = path;
            return true;
        };
    }
    /// A palette texture item dropped on the tree at the middle of `key`'s row.
    bool dropPaletteTexture(const QString &key)
    {
        // Sends the tree real drag events. The row must be laid out and scrolled into view first,
        // because the drop finds its node from the point; visualItemRect gives that point in the
        // viewport's coordinates, and the events go to the viewport as well.
        window->show();
        QCoreApplication::processEvents();
        tv().doItemsLayout();
        tv().scrollToItem(node(key));
        const QPoint at = tv().visualItemRect(node(key)).center();
        QMimeData data;
        data.setData(QString::fromLatin1(kPaletteItemMimeType), "kind=texture\npath=/lib/TEXTURE/brick.bmp\n");
        // The enter event precedes the drop, as in a real drag. Both events hold only a pointer to
        // `data`, which therefore has to outlive them.
        QDragEnterEvent over(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(tv().viewport(), &over);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(tv().viewport(), &event);
        return event.isAccepted();
    }

    int level = 2;
    std::vector<std::array<int, 5>> applied;
    QString appliedPath;
};

TEST_F(TreeTextureDropTest, ATextureGoesToTheNodeUnderTheDropPointAtTheChosenLevel)
{
    const QString from = groupNodeOf(group);
    const QString shape = PartsTreeKey::shape(2, from);
    QTreeWidgetItem *shapeNode = node(shape);
    ASSERT_NE(shapeNode, nullptr);
    // The shape's texture item and that of its face 12.
    tv().addNode(shapeNode, PartsTreeKey::shapeTexture(shape), QStringLiteral("テクスチャ"), TreeIcon::Texture);
    // The parent is the texture item added just before, found by its key, so the two must be added
    // in this order. Face indexes start at 0 and the label at 1, hence 12 and 面13.
    tv().addNode(node(PartsTreeKey::shapeTexture(shape)), PartsTreeKey::faceTexture(12, shape),
                 QStringLiteral("面13"), TreeIcon::Texture);
    // The face item lies several levels deep; its row has a place to drop on only when everything
    // above it is open.
    tv().expandAll();

    // The level picks how much of the node is used. A shape at level 2 gives itself, at level 0
    // the part that owns it, and at level 3 nothing, as it names no face. A face item at level 2
    // still passes its face index along. The kind is not always the level: the chair at level 1
    // gives kind 0.
    const struct {
        QString key;
        int level;
        std::array<int, 5> target; ///< kind, part, group, shape, face; kind -1: nothing applied
    } cases[] = {
        {shape, 2, {2, -1, group, 2, -1}},
        {shape, 0, {0, table, -1, -1, -1}},
        {shape, 3, {-1, 0, 0, 0, 0}},
        {PartsTreeKey::faceTexture(12, shape), 3, {3, -1, group, 2, 12}},
        {PartsTreeKey::faceTexture(12, shape), 2, {2, -1, group, 2, 12}},
        {PartsTreeKey::shapeTexture(shape), 3, {-1, 0, 0, 0, 0}},
        {P(chair), 1, {0, chair, -1, -1, -1}},
        {P(chair), 2, {-1, 0, 0, 0, 0}},
        {from, 0, {-1, 0, 0, 0, 0}}, // a group node names no target
    };
    for (const auto &c : cases) {
        applied.clear();
        // Reset for each case, so that the flag tells about this drop alone.
        state.g_DocumentModified = 0;
        // The node pressed last is another one: the drop point decides.
        click(P(upstairs));
        level = c.level;
        const bool taken = dropPaletteTexture(c.key);
        const std::string what = c.key.toStdString() + " level " + std::to_string(c.level);
        // Only the -1 is looked at in these rows; their other numbers are fillers and are not
        // compared.
        if (c.target[0] < 0) {
            EXPECT_FALSE(taken) << what;
            EXPECT_TRUE(applied.empty()) << what;
            EXPECT_EQ(state.g_DocumentModified, 0) << what;
            continue;
        }
        EXPECT_TRUE(taken) << what;
        // Exactly one apply for each drop, and a stop here keeps front() from being called on an
        // empty list.
        ASSERT_EQ(applied.size(), 1u) << what;
        EXPECT_EQ(applied.front(), c.target) << what;
        EXPECT_EQ(appliedPath, QStringLiteral("/lib/TEXTURE/brick.bmp"));
        EXPECT_EQ(state.g_DocumentModified, 1) << what;
    }
}

TEST_F(TreeTextureDropTest, OnlyTexturesAreTakenAndAFailedApplyChangesNothing)
{
    hooks.applyTextureDrop = [](int, int, int, int, int, const QString &) { return false; };
    // The count is taken before the drop and compared afterwards, so refreshes made during set-up
    // do not matter.
    const int refreshesBefore = program.refreshPanes;
    EXPECT_FALSE(dropPaletteTexture(P(chair)));
    EXPECT_EQ(state.g_DocumentModified, 0);
    EXPECT_EQ(program.refreshPanes, refreshesBefore);
}

} // namespace

// Building the parts tree from the engine's listing: the full build of the
// hierarchy window, linked copies, item nodes by their switches, the light,
// viewpoint and walk-path branches, and the merge.

#include "tree_fixture.h"

#include "parts/tree_icons.h"
#include "parts/tree_listing.h"

#include <QRegularExpression>

using namespace sora;

namespace {

TEST_F(TreeTest, AnEmptySceneGivesTheRootAndTheThreeBranches)
{
    window->Qvb_FormInit();
    // An empty key asks for the top-level nodes. The three branches are siblings of the root part,
    // not children of it.
    EXPECT_EQ(childKeys(""), (QStringList{"P0", "LT", "LP", "WP"}));
    EXPECT_EQ(text("P0"), QStringLiteral("ルート"));
    EXPECT_EQ(text("LT"), QStringLiteral("光源"));
    EXPECT_EQ(text("LP"), QStringLiteral("視点"));
    EXPECT_EQ(text("WP"), QStringLiteral("軌跡"));
    EXPECT_EQ(childKeys("LP"), QStringList{"LP-1"}) << "the current view comes first";
    EXPECT_EQ(text("LP-1"), QStringLiteral("現在の視点"));
    EXPECT_EQ(icon("LT"), TreeIcon::Light);
    EXPECT_EQ(icon("LP-1"), TreeIcon::Viewpoint);
    EXPECT_EQ(icon("WP"), TreeIcon::WalkPath);
    EXPECT_EQ(tv().selectedNode(), node("P0")) << "the root ends selected";
    EXPECT_EQ(icon("P0"), TreeIcon::LevelWithChildren) << "the scene is the current level";
    // Exactly one menu update is expected for the whole build, with state 0.
    EXPECT_EQ(menuStates, std::vector<int>{0});
}

TEST_F(TreeTest, PartsHangUnderTheirParentsWithTheirGroups)
{
    const int floor = addPart(0, QStringLiteral("1階"));
    const int table = addPart(floor, QStringLiteral("テーブル"));
    const int group = addGroup(table, QStringLiteral("天板"), 2);
    const int empty = addGroup(floor, QStringLiteral("空"), 0);
    // The table's group was created before the floor's, but numbers are given out in the order the
    // build meets the groups. A part's own groups come before its child parts, so the floor's
    // group gets 0 and the table's gets 1.
    window->Qvb_FormInit();

    const QString floorKey = PartsTreeKey::part(floor), tableKey = PartsTreeKey::part(table);
    const QString groupKey = PartsTreeKey::group(group, 1); // the floor's group took counter 0
    EXPECT_EQ(childKeys("P0"), QStringList{floorKey});
    // The order below a part is its item nodes, then its groups, then its child parts.
    EXPECT_EQ(childKeys(floorKey), (QStringList{PartsTreeKey::placement(floorKey), PartsTreeKey::group(empty, 0), tableKey}));
    EXPECT_EQ(childKeys(tableKey), (QStringList{PartsTreeKey::placement(tableKey), groupKey}));
    EXPECT_EQ(icon(floorKey), TreeIcon::PartWithChildren);
    EXPECT_EQ(icon(tableKey), TreeIcon::Part);
    EXPECT_EQ(text(groupKey), QStringLiteral("天板[%1]").arg(group));
    EXPECT_EQ(icon(groupKey), TreeIcon::Group);
    // The placeholder is a child whose purpose is to give the closed group an expand button. It is
    // made for a group that has shapes, so the empty group above it has no child at all.
    EXPECT_EQ(childKeys(groupKey), QStringList{PartsTreeKey::placeholder(group)}) << "shapes not filled in yet";
    EXPECT_TRUE(childKeys(PartsTreeKey::group(empty, 0)).isEmpty()) << "no shapes, no expand button";
    EXPECT_EQ(text(PartsTreeKey::placement(floorKey)), QStringLiteral("配置位置"));

    EXPECT_TRUE(node(floorKey)->isExpanded()) << "parts with child parts are open";
    EXPECT_FALSE(node(groupKey)->isExpanded()) << "groups stay closed";
}

TEST_F(TreeTest, TheSecondPartSharingAGroupShowsALinkedCopy)
{
    const int first = addPart(0, QStringLiteral("椅子1"));
    const int second = addPart(0, QStringLiteral("椅子2"));
    const int group = addGroup(first, QStringLiteral("椅子"), 1);
    // Both parts now hold the same group. The first one visited gets the full node with counter 0.
    // The second gets a node whose key starts with & and carries the next counter, 1, so the two
    // keys cannot collide.
    Qvi_AddModel(second, group);
    // The group's attribute number is 0 here, and the attribute node asserted below shows that 0
    // counts as a real attribute and not as none.
    facts.attributes.insert(group, 0);
    facts.attributeTexts.insert(0, QStringLiteral("メーカー"));
    window->Qvb_FormInit();

    const QString full = PartsTreeKey::group(group, 0);
    const QString linked = QStringLiteral("&%1_1").arg(group);
    EXPECT_EQ(text(full), QStringLiteral("椅子[%1]").arg(group));
    EXPECT_EQ(childKeys(full), (QStringList{PartsTreeKey::attribute(full)})) << "items, so no placeholder";
    ASSERT_NE(node(linked), nullptr);
    EXPECT_EQ(node(linked)->parent(), node(PartsTreeKey::part(second)));
    EXPECT_EQ(text(linked), QStringLiteral("リンク[%1]").arg(group));
    EXPECT_EQ(icon(linked), TreeIcon::Group);
    EXPECT_TRUE(childKeys(linked).isEmpty()) << "a linked copy gets no items and no placeholder";
}

// One row for each kind of item: the switch to turn on and the node that must then appear. The
// strings are UTF-8, and the name becomes the suffix of the test's name.
struct BuiltItemRow {
    const char *name;
    TreeItemKind kind;
    const char *key;  // with %1 the part, %2 the group key
    const char *text;
    int icon;
};

class TreeItems : public TreeTest, public testing::WithParamInterface<BuiltItemRow> {};

TEST_P(TreeItems, AnItemNodeIsMadeOnlyWhileItsSwitchIsOn)
{
    const BuiltItemRow &row = GetParam();
    const int part = addPart(0, QStringLiteral("棚"));
    const int group = addGroup(part, QStringLiteral("棚板"), 1);
    // Facts for all kinds are supplied in every run, so a missing node can be put down to its
    // switch and not to missing data.
    facts.sensors.insert(part, 2);
    facts.routes.insert(part, 3);
    facts.attributes.insert(group, 4);
    // Only the first 48 characters show, without the blanks around them.
    facts.attributeTexts.insert(4, QStringLiteral("  ") + QString(50, QChar(u'属')) + QStringLiteral("  "));
    facts.actions.insert(group, 5);
    facts.partAnchors.insert(part, QStringLiteral("http://example.jp/"));
    facts.partInlines.insert(part, QStringLiteral("inline.wrl"));
    // Link files are looked up by attribute number, not by group: the group has attribute 4, and
    // attribute 4 has 6 files.
    facts.linkFiles.insert(4, 6);
    const QString groupKey = PartsTreeKey::group(group, 0);
    const QString key = fill(row.key, {QString::number(part), groupKey});

    TreeItemSwitches switches;
    switches.set(row.kind, true);
    // The build reads the switches from the tree state, so they have to be in place before
    // Qvb_FormInit. Switching the kind off further down takes a second build before the node is
    // gone.
    window->treeState().g_LevItemVisible = switches;
    window->Qvb_FormInit();
    ASSERT_NE(node(key), nullptr) << key.toStdString();
    EXPECT_EQ(text(key), QString::fromUtf8(row.text));
    EXPECT_EQ(icon(key), row.icon);
    // Item keys are recognised by their first letter. Part, group and branch keys begin with P, M,
    // L or W and are passed over, so items holds just the nodes that the switches govern.
    const QRegularExpression itemKey(QStringLiteral("^[DFRTCAIO]"));
    QStringList items;
    for (const QTreeWidgetItem *n : tv().nodesInIndexOrder())
        if (itemKey.match(PartsTreeView::keyOf(n)).hasMatch())
            items << PartsTreeView::keyOf(n);
    EXPECT_EQ(items, QStringList{key}) << "no other kind of item";

    switches.set(row.kind, false);
    window->treeState().g_LevItemVisible = switches;
    window->Qvb_FormInit();
    EXPECT_EQ(node(key), nullptr);
    EXPECT_EQ(childKeys(groupKey), QStringList{PartsTreeKey::placeholder(group)})
        << "with every switch off a group with shapes still gets its placeholder";
}

// The keys show where an item hangs: placement, sensors and routes use the part's number, the rest
// use the group's key. Anchor and inline are facts of the part and still appear below its group.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, TreeItems,
    testing::Values(BuiltItemRow{"Placement", TreeItemKind::Placement, "DP%1", "配置位置", TreeIcon::Placement},
                    BuiltItemRow{"Sensors", TreeItemKind::Sensors, "FP%1", "ｾﾝｻｰ(2)", TreeIcon::Sensors},
                    BuiltItemRow{"Routes", TreeItemKind::Routes, "RP%1", "ﾙｰﾄ(3)", TreeIcon::Routes},
                    BuiltItemRow{"Attribute", TreeItemKind::Attribute, "T%2",
                            "属性:属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属属", TreeIcon::Attribute},
                    BuiltItemRow{"Actions", TreeItemKind::Actions, "C%2", "動作(5)", TreeIcon::Actions},
                    BuiltItemRow{"Anchor", TreeItemKind::Anchor, "A%2", "ｱﾝｶｰ(http://example.jp/)", TreeIcon::Anchor},
                    BuiltItemRow{"Inline", TreeItemKind::Inline, "I%2", "ｲﾝﾗｲﾝ(inline.wrl)", TreeIcon::Inline},
                    BuiltItemRow{"LinkFiles", TreeItemKind::LinkFiles, "O%2", "リンクファイル(6)", TreeIcon::LinkFiles}),
    [](const testing::TestParamInfo<BuiltItemRow> &info) { return std::string(info.param.name); });

TEST_F(TreeTest, TheSceneShowsItsOwnSensors)
{
    facts.sensors.insert(0, 1);
    window->Qvb_FormInit();
    // The scene gets a sensor node but no placement node, although other parts have one in the
    // default build.
    EXPECT_EQ(childKeys("P0"), QStringList{"FP0"});
    EXPECT_EQ(text("FP0"), QStringLiteral("ｾﾝｻｰ(1)"));
}

TEST_F(TreeTest, LightsShowTheirSwitchAndType)
{
    const int on = Qvi_CreateLight();
    const int off = Qvi_CreateLight();
    qv::LightRecord record;
    QString name;
    Qvi_GetLight(on, record, name);
    name = QStringLiteral("光源1");
    Qvi_SetLight(on, record, name);
    // The record still holds the first light's values and is reused for the second with another
    // type. The type is added to the base icon, so type 2 gives Light + 2, while being off shows
    // in the text alone.
    record.type = 2;
    name = QStringLiteral("スポット");
    Qvi_SetLight(off, record, name);
    Qvi_OffLight(off);
    window->Qvb_FormInit();

    EXPECT_EQ(childKeys("LT"), (QStringList{PartsTreeKey::light(on), PartsTreeKey::light(off)}));
    EXPECT_EQ(text(PartsTreeKey::light(on)), QStringLiteral("光源1(ON)"));
    EXPECT_EQ(text(PartsTreeKey::light(off)), QStringLiteral("スポット(OFF)"));
    EXPECT_EQ(icon(PartsTreeKey::light(on)), TreeIcon::Light);
    EXPECT_EQ(icon(PartsTreeKey::light(off)), TreeIcon::Light + 2);
    EXPECT_FALSE(node("LT")->isExpanded());
}

TEST_F(TreeTest, RegisteredViewsFollowTheCurrentView)
{
    Vector3 eye{0, 0, 0}, direction{1, 0, 0};
    QString name = QStringLiteral("玄関から");
    const int view = Qvi_CreateView(eye, direction, 45, 0, 1000, name);
    window->Qvb_FormInit();
    // The current view has the key LP-1 and stays ahead of the registered ones. A registered view
    // shows its bare name with no number added.
    EXPECT_EQ(childKeys("LP"), (QStringList{"LP-1", PartsTreeKey::view(view)}));
    EXPECT_EQ(text(PartsTreeKey::view(view)), name);
}

TEST_F(TreeTest, TheGroupCounterRestartsAtEveryFullBuild)
{
    const int part = addPart(0, QStringLiteral("a"));
    const int group = addGroup(part, QStringLiteral("g"), 1);
    // Two builds in a row over one group. If the counter ran on, the second build would make the
    // node with counter 1 and leave the counter at 2, and code that expects the first key would
    // find nothing.
    window->Qvb_FormInit();
    window->Qvb_FormInit();
    EXPECT_NE(node(PartsTreeKey::group(group, 0)), nullptr);
    EXPECT_EQ(window->treeState().g_GroupNodeCounter, 1);
}

TEST_F(TreeTest, BadListingLinesAreLeftOut)
{
    // With the item switches off, the children compared below are parts and nothing else.
    window->treeState().g_LevItemVisible = {};
    window->Qvb_FormInit();
    // The listing is replaced by hand after a normal build, so the builder meets lines that the
    // engine would not supply. Each line holds the parent's key, the node's own key, its text and
    // a number, separated by bars.
    window->treeState().List2 = QStringList{
        QStringLiteral("P0|P7|新しい|1"),      // first line: hangs under the current level
        QStringLiteral("P7|P8"),               // no listing line
        QStringLiteral("P99|P9|迷子|0"),       // no such parent node
        QStringLiteral("P7|X3|何か|0"),        // neither part nor group
        QStringLiteral("P7|P10|子|0"),
    };
    tree().builder().Lev_BuildTree(false, 0);
    EXPECT_EQ(childKeys("P0"), QStringList{"P7"});
    // P10 comes after three lines that were dropped, so a bad line is skipped and does not end the
    // build.
    EXPECT_EQ(childKeys("P7"), QStringList{"P10"});
    EXPECT_EQ(node("P9"), nullptr);
    // The full build gives the root the level's icon; here the first line's parent is given the
    // ordinary icon of a part with children.
    EXPECT_EQ(icon("P0"), TreeIcon::PartWithChildren) << "the first line's parent";
}

TEST_F(TreeTest, AMergeOfNodesThatExistAddsNothing)
{
    const int floor = addPart(0, QStringLiteral("1階"));
    addPart(floor, QStringLiteral("机"));
    addGroup(floor, QStringLiteral("床"), 1);
    window->Qvb_FormInit();
    const int before = tv().nodeCount();
    // The selection is moved off the root first, so finding the root selected afterwards is the
    // merge's doing.
    tv().selectNode(node("LP"));

    window->Qvb_AddDir2(0);
    EXPECT_EQ(tv().nodeCount(), before);
    EXPECT_EQ(tv().selectedNode(), node("P0")) << "the merge selects the first node";
    for (QTreeWidgetItem *n : tv().nodesInIndexOrder()) {
        // The root and the floor are exempt because a group lies below them. Every other node with
        // children, apart from group nodes, has to be closed after the merge.
        const bool onTheWayToAGroup = n == node("P0") || n == node(PartsTreeKey::part(floor));
        if (!PartsTreeView::keyOf(n).startsWith(u'M') && n->childCount() > 0 && !onTheWayToAGroup) {
            EXPECT_FALSE(n->isExpanded()) << PartsTreeView::keyOf(n).toStdString();
        }
    }
    EXPECT_TRUE(node(PartsTreeKey::part(floor))->isExpanded()) << "the way to its group is open";
}

TEST_F(TreeTest, AMergeAddsOnlyTheMissingLines)
{
    const int floor = addPart(0, QStringLiteral("1階"));
    window->Qvb_FormInit();
    // The desk and its group reach the engine after the build, so the tree does not know them
    // until the merge lists the floor again.
    const int desk = addPart(floor, QStringLiteral("机"));
    const int group = addGroup(desk, QStringLiteral("天板"), 2);

    window->Qvb_AddDir2(floor);
    const QString deskKey = PartsTreeKey::part(desk);
    // The filter keeps part and group keys, so item nodes from the first build do not disturb the
    // comparison.
    EXPECT_EQ(childKeys(PartsTreeKey::part(floor)).filter(QRegularExpression("^[PM]")), QStringList{deskKey});
    EXPECT_EQ(childKeys(deskKey), QStringList{PartsTreeKey::group(group, 0)}) << "no items, no placeholder";
    // A merged group shows its bare name, whereas the full build appends the group number in
    // brackets.
    EXPECT_EQ(text(PartsTreeKey::group(group, 0)), QStringLiteral("天板"));
    EXPECT_EQ(icon(PartsTreeKey::part(floor)), TreeIcon::PartWithChildren);
}

TEST_F(TreeTest, AddDirHangsTheListingUnderTheSelectedNode)
{
    const int floor = addPart(0, QStringLiteral("1階"));
    window->Qvb_FormInit();
    const int desk = addPart(floor, QStringLiteral("机"));
    // Qvb_AddDir takes the selected node as parent, so the selection must be set before the call.
    // The argument says which part to list, not where to hang it.
    tv().selectNode(node(PartsTreeKey::part(floor)));
    window->Qvb_AddDir(desk);
    EXPECT_EQ(node(PartsTreeKey::part(desk))->parent(), node(PartsTreeKey::part(floor)));
}

} // namespace

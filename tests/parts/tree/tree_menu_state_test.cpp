// The hierarchy window's menus: what each kind of node offers, shows and
// checks, what a pass leaves alone, and the items whose commands are not
// connected.

#include "tree_command_fixture.h"

#include "parts/tree_icons.h"

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>

using namespace sora;

namespace {

/// The scene of TreeCommandTest with the first floor as the current level,
/// a group of its own on the floor, the chair sharing the table's group
/// (a linked copy), sensors on the floor and the table, an anchor on the
/// table's first shape, a light, a walk path and a part in the buffer.
class MenuStateTest : public TreeCommandTest {
protected:
    void SetUp() override
    {
        TreeCommandTest::SetUp();
        floorGroup = addGroup(floor, QStringLiteral("床"), 1);
        // Attaching the table's group to the chair as well makes the tree show the chair's node as
        // a linked copy.
        Qvi_AddModel(chair, group);
        facts.sensors.insert(floor, 1);
        facts.sensors.insert(table, 2);
        facts.shapeAnchors.insert(qMakePair(group, 0), QStringLiteral("http://example.jp/"));
        light = Qvi_CreateLight();
        state.g_CurrentLevel = floor;
        Qvi_SetCurrentParts(floor);
        window->Form_Load();
        // The switches are turned on after the form has loaded and before the build, so that
        // placements, sensors and the other optional items get nodes for the table of cases.
        window->treeState().g_LevItemVisible = TreeItemSwitches::all();
        window->Qvb_FormInit();
        // Added after the build, which makes the nodes anew; put in earlier, it would not be there
        // for the tests.
        tv().addNode(node("WP"), PartsTreeKey::walkPath(3), QStringLiteral("散歩"), TreeIcon::WalkPath);
        ASSERT_EQ(Qvi_CopyPartsToBuffer(upstairs, 0), 0);
        // Kind 2 is a part and agrees with the part just copied to the buffer. Paste needs both to
        // match, as PasteFollowsWhatTheBufferHolds shows.
        state.g_ClipObjectKind = 2;
        // Fill both groups, so that their shapes and the anchor have nodes.
        click(groupKey());
        click(floorGroupKey());
    }

    // Reads the key from the tree instead of composing it, so the second number in it need not be
    // known. The group must have a node, since front() on an empty list is undefined.
    QString floorGroupKey() { return PartsTreeView::keyOf(tv().groupNodes(floorGroup).front()); }
    // Finds the first node whose key starts with &, the mark of a linked copy. The result is empty
    // when there is none, and the ASSERT on the node in the test reports that.
    QString linkedCopyKey()
    {
        for (QTreeWidgetItem *n : tv().nodesInIndexOrder())
            if (PartsTreeView::keyOf(n).startsWith(u'&'))
                return PartsTreeView::keyOf(n);
        return {};
    }

    int floorGroup = -1, light = -1;
};

// Names the nodes by their relation to the current level, the floor: the table is its direct
// child, upstairs a part elsewhere. The real keys are worked out later by keyOf.
enum class Node {
    DirectChild, OtherPart, Level, Root, Group, ForeignShape, LevelShape, ShapeAnchor, PlacementOfChild,
    PlacementElsewhere, SensorsOfLevel, SensorsElsewhere, Light, CurrentView, WalkPath, LightsRoot, ViewsRoot,
    WalkPathsRoot, LinkedCopy
};

struct MenuRow {
    const char *name;
    Node node;
    /// Enabled: NameEdit MoveUpMenu PartsSelect PartsAttri PartsAttri2
    /// ShapeEdit SetColorMenu SetPositionMenu PartsCut Copy LInkCopy Paste
    /// DeleteMenu CreateChildPartsMenu PartsWindow; 1 on, 0 off, k kept.
    const char *enabled;
    /// Visible: PartsAttri PartsAttri2 ShapeEdit SetColorMenu SetPositionMenu
    /// SetDispMenu AddPartsToListMenu LockMenu.
    const char *visible;
};

class MenuStateByNode : public MenuStateTest, public testing::WithParamInterface<MenuRow> {
protected:
    // Part numbers and group keys exist only after SetUp, while the table of cases is created
    // before any test runs. The rows therefore hold a Node, and the key is made here during the
    // test.
    QString keyOf(Node n)
    {
        switch (n) {
        case Node::DirectChild: return PartsTreeKey::part(table);
        case Node::OtherPart: return PartsTreeKey::part(upstairs);
        case Node::Level: return PartsTreeKey::part(floor);
        case Node::Root: return PartsTreeKey::part(0);
        case Node::Group: return groupKey();
        case Node::ForeignShape: return shapeKey(1);
        case Node::LevelShape: return PartsTreeKey::shape(0, floorGroupKey());
        case Node::ShapeAnchor: return PartsTreeKey::shapeAnchor(0, groupKey());
        case Node::PlacementOfChild: return PartsTreeKey::placement(PartsTreeKey::part(table));
        case Node::PlacementElsewhere: return PartsTreeKey::placement(PartsTreeKey::part(upstairs));
        case Node::SensorsOfLevel: return PartsTreeKey::sensors(PartsTreeKey::part(floor));
        case Node::SensorsElsewhere: return PartsTreeKey::sensors(PartsTreeKey::part(table));
        case Node::Light: return PartsTreeKey::light(light);
        case Node::CurrentView: return PartsTreeKey::currentView();
        case Node::WalkPath: return PartsTreeKey::walkPath(3);
        case Node::LightsRoot: return PartsTreeKey::lightsRoot();
        case Node::ViewsRoot: return PartsTreeKey::viewsRoot();
        case Node::WalkPathsRoot: return PartsTreeKey::walkPathsRoot();
        case Node::LinkedCopy: return linkedCopyKey();
        }
        return {};
    }

    // The order has to match the letters of MenuRow::enabled position by position. The test checks
    // that the lengths agree, but two swapped entries would just compare the wrong items.
    std::vector<QAction *> enabledItems()
    {
        TreeWindowMenus &m = menus();
        return {m.NameEdit, m.MoveUpMenu, m.PartsSelect, m.PartsAttri, m.PartsAttri2->menuAction(), m.ShapeEdit,
                m.SetColorMenu, m.SetPositionMenu, m.PartsCut, m.Copy, m.LInkCopy, m.Paste, m.DeleteMenu,
                m.CreateChildPartsMenu, m.PartsWindow};
    }
    // Same rule as enabledItems, for the letters of MenuRow::visible.
    std::vector<QAction *> visibleItems()
    {
        TreeWindowMenus &m = menus();
        return {m.PartsAttri, m.PartsAttri2->menuAction(), m.ShapeEdit, m.SetColorMenu, m.SetPositionMenu,
                m.SetDispMenu, m.AddPartsToListMenu, m.LockMenu};
    }
};

TEST_P(MenuStateByNode, OffersShowsAndKeeps)
{
    const MenuRow &row = GetParam();
    const QString key = keyOf(row.node);
    ASSERT_NE(node(key), nullptr) << key.toStdString();
    const std::vector<QAction *> enabled = enabledItems();
    const std::vector<QAction *> visible = visibleItems();
    ASSERT_EQ(std::strlen(row.enabled), enabled.size());
    ASSERT_EQ(std::strlen(row.visible), visible.size());

    // Run once after every item was on and once after every item was off:
    // an item the node's kind does not touch keeps what it had.
    for (const bool before : {true, false}) {
        // Set through the menus object instead of on the action, because it keeps what is offered
        // apart from whether a command is connected. Setting the action directly would leave the
        // old offer in place.
        for (QAction *a : enabled)
            menus().setEnabled(a, before);
        for (QAction *a : visible)
            a->setVisible(before);
        tv().selectNode(node(key));
        // A new flag for each round: a shape node sets it to 1, and a value carried over would
        // apply the shape rules to the next pass.
        int flag = 0;
        window->Lev_UpdateMenuState(flag);
        // Visibility is checked first, because the loop after it shows the items again.
        for (std::size_t i = 0; i < visible.size(); ++i) {
            // For k the expected value is the one set before the pass, so a kept item has to come
            // out on in the first round and off in the second.
            const bool expected = row.visible[i] == 'k' ? before : row.visible[i] == '1';
            EXPECT_EQ(visible[i]->isVisible(), expected)
                << visible[i]->objectName().toStdString() << " visible, items " << (before ? "on" : "off") << " before";
        }
        // A hidden item reads as disabled: show each to see whether it is offered.
        for (QAction *a : enabled)
            a->setVisible(true);
        for (std::size_t i = 0; i < enabled.size(); ++i) {
            const bool expected = row.enabled[i] == 'k' ? before : row.enabled[i] == '1';
            EXPECT_EQ(enabled[i]->isEnabled(), expected)
                << enabled[i]->objectName().toStdString() << " enabled, items " << (before ? "on" : "off") << " before";
        }
    }
}

// Example: the Group row 11000kkk0000000 offers NameEdit and MoveUpMenu, leaves ShapeEdit,
// SetColorMenu and SetPositionMenu as they were and turns the rest off. Its kkkkkkk0 hides
// LockMenu and touches no other visibility. A part elsewhere differs from a direct child of the
// level in PartsSelect and SetPositionMenu, which are off.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, MenuStateByNode,
    testing::Values(
        //                                            NMSA2ECPXCLPDHW     A2ECPDTL
        MenuRow{"DirectChildOfTheLevel", Node::DirectChild, "11111kk11111111", "01001111"},
        MenuRow{"PartElsewhere", Node::OtherPart, "11011kk01111111", "01001111"},
        MenuRow{"TheLevelItself", Node::Level, "11011kk01111110", "01001111"},
        MenuRow{"Root", Node::Root, "11000kk00001011", "01001111"},
        MenuRow{"Group", Node::Group, "11000kkk0000000", "kkkkkkk0"},
        MenuRow{"ShapeOfAnotherPart", Node::ForeignShape, "110k101k1100100", "01110001"},
        MenuRow{"ShapeOfTheLevel", Node::LevelShape, "111k111k1100100", "01110001"},
        MenuRow{"ShapeItem", Node::ShapeAnchor, "0101kkkk0000000", "100kkkkk"},
        MenuRow{"PlacementOfAChildOfTheLevel", Node::PlacementOfChild, "0101kkkk0000000", "10kkkkkk"},
        MenuRow{"PlacementElsewhere", Node::PlacementElsewhere, "0100kkkk0000000", "10kkkkkk"},
        MenuRow{"SensorsOfTheLevel", Node::SensorsOfLevel, "0101kkkk0000000", "10kkkkkk"},
        MenuRow{"SensorsElsewhere", Node::SensorsElsewhere, "0100kkkk0000000", "10kkkkkk"},
        MenuRow{"Light", Node::Light, "0101kkkk0000000", "10kkkkkk"},
        MenuRow{"CurrentView", Node::CurrentView, "0101kkkk0000000", "10kkkkkk"},
        MenuRow{"WalkPath", Node::WalkPath, "1100kkkk0000100", "10kkkkkk"},
        MenuRow{"LightsRoot", Node::LightsRoot, "0100kkkk0000000", "10kkkkkk"},
        MenuRow{"ViewsRoot", Node::ViewsRoot, "0100kkkk0000000", "10kkkkkk"},
        MenuRow{"WalkPathsRoot", Node::WalkPathsRoot, "0100kkkk0000000", "10kkkkkk"},
        MenuRow{"LinkedCopy", Node::LinkedCopy, "0100kkkk0000000", "10kkkkkk"}),
    [](const testing::TestParamInfo<MenuRow> &info) { return std::string(info.param.name); });

TEST_F(MenuStateTest, TheRootNamesItselfAndTheLevelAtTheTopOffersNoMoveUp)
{
    // The set-up made the floor the level. With the scene as level there is nothing above it, so
    // MoveUpMenu goes off, while it is on in each row of the table above.
    state.g_CurrentLevel = 0;
    click(QStringLiteral("P0"));
    EXPECT_EQ(window->nameLabel().text(), text("P0"));
    EXPECT_TRUE(window->groupLabel().text().isEmpty());
    EXPECT_FALSE(item("MoveUpMenu")->isEnabled());
    EXPECT_TRUE(item("CreateChildPartsMenu")->isEnabled());
    EXPECT_FALSE(item("PartsWindow")->isEnabled()) << "the root is the level already";

    // The two labels are updated separately: a group fills its own label, and the part's name
    // stays from the earlier click.
    click(groupKey());
    EXPECT_EQ(window->groupLabel().text(), text(groupKey()));
    EXPECT_EQ(window->nameLabel().text(), text("P0")) << "a group leaves the part's name";
}

TEST_F(MenuStateTest, AnOpenEditorClosesTheEditingItems)
{
    placementEditor = true;
    // The editor's state is read during the menu pass, so a click is needed after each change for
    // it to take effect.
    click(PartsTreeKey::part(table));
    EXPECT_TRUE(item("PartsSelect")->isEnabled());
    EXPECT_FALSE(item("SetPositionMenu")->isEnabled());
    clickShape(0);
    EXPECT_FALSE(item("SetColorMenu")->isEnabled());
    EXPECT_FALSE(item("SetTextureMenu")->isEnabled());

    placementEditor = false;
    // The placement editor is closed again, so the dialog type is the one thing left that can
    // block the items. -1 means that no shape dialog is open.
    state.g_OpenShapeDialogType = 2; // a shape dialog alone is enough
    click(PartsTreeKey::shapeAnchor(0, groupKey()));
    EXPECT_FALSE(item("PartsAttri")->isEnabled());
    state.g_OpenShapeDialogType = -1;
    click(PartsTreeKey::shapeAnchor(0, groupKey()));
    EXPECT_TRUE(item("PartsAttri")->isEnabled());
}

TEST_F(MenuStateTest, PasteFollowsWhatTheBufferHolds)
{
    click(PartsTreeKey::part(table));
    EXPECT_TRUE(item("Paste")->isEnabled());
    // The buffer still holds the part from the set-up, which a part node takes and a shape node
    // refuses.
    clickShape(0);
    EXPECT_FALSE(item("Paste")->isEnabled()) << "a shape node takes only a shape";

    ASSERT_EQ(Qvi_CopyShapeToBuffer(group, 1), 0);
    // Kind 1 is a shape. The kind is kept in the state beside the buffer's own contents, so both
    // are changed together.
    state.g_ClipObjectKind = 1;
    click(shapeKey(0));
    EXPECT_TRUE(item("Paste")->isEnabled());
    click(PartsTreeKey::shapeAnchor(0, groupKey()));
    EXPECT_TRUE(item("Paste")->isEnabled()) << "into the shape's part";
    click(PartsTreeKey::part(upstairs));
    EXPECT_TRUE(item("Paste")->isEnabled());
    // A group node refuses the shape too, although the shapes inside it accept one.
    click(groupKey());
    EXPECT_FALSE(item("Paste")->isEnabled());

    // The kind and the buffer now disagree, and the paste is not offered: going by the state alone
    // would offer to paste a part that is not there.
    state.g_ClipObjectKind = 2; // says a part, while the buffer holds a shape
    click(PartsTreeKey::part(upstairs));
    EXPECT_FALSE(item("Paste")->isEnabled());
}

TEST_F(MenuStateTest, ChecksComeFromTheEngine)
{
    Qvi_SetPartsDisp(table, 0);
    Qvi_SetPartsLayerDispSW(table, 1);
    // Zero for each of the three handle switches counts as locked; one that is not zero is enough
    // to count as unlocked, as the shape below shows with 0, 0, 4.
    Qvi_SetPartsHandleControlSW(table, 0, 0, 0);
    click(PartsTreeKey::part(table));
    EXPECT_FALSE(item("SetDispMenu")->isChecked());
    EXPECT_TRUE(item("AddPartsToListMenu")->isChecked());
    EXPECT_TRUE(item("LockMenu")->isChecked());

    Qvi_SetShapeHandleControlSW(group, 1, 0, 0, 4); // only the height may change: not locked
    clickShape(1);
    EXPECT_FALSE(item("LockMenu")->isChecked());
    Qvi_SetShapeHandleControlSW(group, 2, 0, 0, 0);
    click(shapeKey(2));
    EXPECT_TRUE(item("LockMenu")->isChecked());

    // A part with none of these settings changed, clicked after locked items. The checks must be
    // set afresh from the engine and not stay as the previous node left them.
    click(PartsTreeKey::part(upstairs));
    EXPECT_TRUE(item("SetDispMenu")->isChecked());
    EXPECT_FALSE(item("AddPartsToListMenu")->isChecked());
    EXPECT_FALSE(item("LockMenu")->isChecked());
}

TEST_F(MenuStateTest, TheShapeFlagAppliesTheShapeRulesToAnyNode)
{
    // A plain click on the group gives the normal result, with Copy off, as the baseline for the
    // pass with the flag.
    click(groupKey());
    ASSERT_FALSE(item("Copy")->isEnabled());
    tv().selectNode(node(groupKey()));
    // The flag works in both directions. Passed in as 1 it applies the shape rules to a node that
    // is no shape; passed in as 0 it comes back as 1 when the selected node is a shape.
    int flag = 1;
    window->Lev_UpdateMenuState(flag);
    EXPECT_TRUE(item("Copy")->isEnabled());
    EXPECT_TRUE(item("PartsCut")->isEnabled());
    EXPECT_TRUE(item("DeleteMenu")->isEnabled());
    EXPECT_TRUE(item("PartsAttri")->isVisible());

    int fromShape = 0;
    tv().selectNode(node(shapeKey(0)));
    window->Lev_UpdateMenuState(fromShape);
    EXPECT_EQ(fromShape, 1) << "a shape node sets the caller's flag";
}

TEST_F(MenuStateTest, SelectingAGroupFillsItsShapesAndForgetsTheShapeListRow)
{
    // The set-up already filled this group, so the tree is rebuilt to get the placeholder back and
    // give the click something to fill.
    window->Qvb_FormInit();
    ASSERT_EQ(childKeys(groupKey()), QStringList{PartsTreeKey::placeholder(group)});
    window->shapeList().addItems({QStringLiteral("a"), QStringLiteral("b")});
    // A current row is needed for the reset to -1 to be a real change, which could set off the
    // list's own handler and with it a second menu pass. The recorded passes below rule that out.
    window->shapeList().setCurrentRow(1);
    menuStates.clear();
    click(groupKey());
    EXPECT_EQ(childKeys(groupKey()), (QStringList{shapeKey(0), shapeKey(1), shapeKey(2)}));
    EXPECT_EQ(window->shapeList().currentRow(), -1);
    EXPECT_EQ(menuStates, std::vector<int>{0}) << "no second pass through the shape list";
    EXPECT_FALSE(item("LockMenu")->isVisible());
}

// ---------------------------------------------------------------- the menus themselves

TEST_F(MenuStateTest, TheMenuBarHoldsTheMenusInTheirOrder)
{
    QStringList bar;
    for (QAction *a : menus().menuBar->actions())
        bar << a->text();
    EXPECT_EQ(bar, (QStringList{QStringLiteral("編集(&E)"), QStringLiteral("階層(&L)"), QStringLiteral("表示項目(&D)"),
                                QStringLiteral("最新情報(&R)")}));
    QStringList edit;
    // Separators have no object name to compare, so they are written as a dash; this checks their
    // places along with the order of the items.
    for (QAction *a : menus().menu->actions())
        edit << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(edit, (QStringList{"PartsSelect", "PartsAttri", "PartsAttri2", "PartsCut", "Copy", "LInkCopy", "Paste",
                                 "DeleteMenu", "-", "NameEdit", "-", "PartsEnd"}));
    EXPECT_EQ(menus().PartsAttri2->actions().size(), 14);
    EXPECT_EQ(menus().PartsAttri2->actions().front()->text(), QStringLiteral("編集／配置...(&E)"));
    EXPECT_EQ(menus().PartsAttri2->actions().back()->objectName(), QStringLiteral("LockMenu"));
    QStringList level;
    for (QAction *a : menus().Window->actions())
        level << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(level, (QStringList{"CreateChildPartsMenu", "-", "TopWindow", "MoveUpMenu", "PartsWindow"}));
    // The light menu is a popup of its own and must not appear in the menu bar.
    EXPECT_FALSE(menus().menuBar->actions().contains(menus().LightPopupMenu->menuAction()));
    EXPECT_EQ(item("LightOnOffMenu")->text(), QStringLiteral("光源のOn/Off"));
    EXPECT_FALSE(item("LInkCopy")->isVisible()) << "hidden at load";
}

TEST_F(MenuStateTest, ShortcutsActOnlyInsideTheWindow)
{
    struct Key {
        const char *item;
        QKeySequence keys;
    };
    for (const Key &k : {Key{"PartsSelect", QKeySequence(Qt::Key_F2)}, Key{"PartsCut", QKeySequence(Qt::CTRL | Qt::Key_X)},
                         Key{"Copy", QKeySequence(Qt::CTRL | Qt::Key_C)}, Key{"LInkCopy", QKeySequence(Qt::CTRL | Qt::Key_D)},
                         Key{"Paste", QKeySequence(Qt::CTRL | Qt::Key_V)}}) {
        QAction *a = item(k.item);
        EXPECT_EQ(a->shortcut(), k.keys) << k.item;
        // With this context a shortcut works while the focus is in the widget that holds the
        // action or in one of its children. The action therefore has to be added to the window as
        // well, which the next check covers; being in a menu is not enough for the tree.
        EXPECT_EQ(a->shortcutContext(), Qt::WidgetWithChildrenShortcut) << k.item;
        EXPECT_TRUE(window->actions().contains(a)) << k.item << " is reachable from the tree";
    }
}

TEST_F(MenuStateTest, AnItemWhoseCommandIsMissingStaysDisabled)
{
    hooks.commands.PartsAttri_Click = nullptr;
    hooks.commands.LockMenu_Click = nullptr;
    // The gates are worked out when this is called, so clearing a command has no effect on the
    // items until then.
    window->menus().applyCommandGates();
    click(PartsTreeKey::part(table));
    EXPECT_FALSE(item("LockMenu")->isEnabled());
    // The placement of a direct child of the level is a node for which PartsAttri is offered, so
    // the missing command is the one reason left for it to be disabled.
    click(PartsTreeKey::placement(PartsTreeKey::part(table)));
    EXPECT_FALSE(item("PartsAttri")->isEnabled()) << "offered, but nothing would run";
    // The offer is stored separately from the enabled state, which needs both the offer and a
    // connected command.
    EXPECT_TRUE(menus().offered(item("PartsAttri")));
    EXPECT_FALSE(item("SetAttributeMenu")->isEnabled()) << "no command of this program";

    // Once the command is back, the item is enabled from the stored offer, without another click
    // on the node.
    hooks.commands.PartsAttri_Click = [] {};
    window->menus().applyCommandGates();
    EXPECT_TRUE(item("PartsAttri")->isEnabled()) << "the offer was kept";

    click(PartsTreeKey::part(table));
    // Triggering a disabled QAction does nothing, so no command is recorded. PartsSelect is
    // triggered afterwards to show that the recording itself works.
    item("LockMenu")->trigger();
    EXPECT_TRUE(commandsRun.isEmpty()) << "disabled: its command is missing";
    item("PartsSelect")->trigger();
    EXPECT_EQ(commandsRun, QStringList{"PartsSelect"});
}

} // namespace

// The hierarchy window's tree events: clicks, keys, openings and the
// pop-up menus, the moves of the editing level from the tree, and the
// window's own layout and timer.

#include "tree_command_fixture.h"

#include "parts/tree_icons.h"
#include "parts/tree_popup.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace sora;

namespace {

// The name becomes the suffix of the test's name, so it has to be unique within the table and made
// of letters, digits or underscores.
struct PopupRow {
    const char *name;
    const char *key;
    TreePopup popup;
};

class PopupChoice : public testing::TestWithParam<PopupRow> {};

TEST_P(PopupChoice, ByTheNodesKey)
{
    EXPECT_EQ(treePopupFor(QString::fromUtf8(GetParam().key)), GetParam().popup);
}

// Several rows share a prefix and still differ. P12 has a menu but P0, the scene, has none;
// SH3_M5_2 has one but the placeholder SH0_5 has none; LT2 has one but the bare branch LT has
// none. Looking at the first letters is therefore not enough. The rows with 10 and 12 check
// two-digit numbers.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PopupChoice,
    testing::Values(PopupRow{"Part", "P12", TreePopup::PartsAttri2},
                    PopupRow{"Scene", "P0", TreePopup::None},
                    PopupRow{"Group", "M5_2", TreePopup::None},
                    PopupRow{"LinkedCopy", "&5_3", TreePopup::None},
                    PopupRow{"Shape", "SH3_M5_2", TreePopup::PartsAttri2},
                    PopupRow{"ShapeFromTenOn", "SH12_M5_2", TreePopup::PartsAttri2},
                    PopupRow{"Placeholder", "SH0_5", TreePopup::None},
                    PopupRow{"ShapeTexture", "ST0SH3_M5_2", TreePopup::None},
                    PopupRow{"ShapeColour", "SCSH3_M5_2", TreePopup::None},
                    PopupRow{"ShapeAnchor", "SA3_M5_2", TreePopup::None},
                    PopupRow{"Placement", "DP12", TreePopup::None},
                    PopupRow{"Sensors", "FP12", TreePopup::None},
                    PopupRow{"Light", "LT2", TreePopup::LightPopupMenu},
                    PopupRow{"LightFromTenOn", "LT10", TreePopup::LightPopupMenu},
                    PopupRow{"LightsRoot", "LT", TreePopup::None},
                    PopupRow{"View", "LP4", TreePopup::None},
                    PopupRow{"CurrentView", "LP-1", TreePopup::None},
                    PopupRow{"WalkPath", "WP3", TreePopup::None},
                    PopupRow{"WalkPathsRoot", "WP", TreePopup::None}),
    [](const testing::TestParamInfo<PopupRow> &info) { return std::string(info.param.name); });

/// The window shown, with its tree built and the scene's first floor open.
class TreeEventTest : public TreeCommandTest {
protected:
    // The order counts. The base set-up comes first, as the window is used right after it; the
    // window is exposed before tests ask for pixel positions; and menuStates is emptied last, so
    // that a test can compare the whole list with the updates it caused itself.
    void SetUp() override
    {
        TreeCommandTest::SetUp();
        window->Form_Load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        menuStates.clear();
    }
    // The rectangle is in viewport coordinates, so the mouse events must go to tv().viewport() and
    // not to the tree itself. It is empty for a node inside a closed branch, so the node's parents
    // have to be open.
    QPoint centreOf(const QString &key) { return tv().visualItemRect(node(key)).center(); }
    int childParts(int part) { return Qvi_GetChildPartsNum(part); }
};

TEST_F(TreeEventTest, AClickSelectsTheNodeAndTheMenusFollowWithoutTouchingThePanes)
{
    state.g_SelectedParts = chair;
    QTest::mouseClick(tv().viewport(), Qt::LeftButton, {}, centreOf(PartsTreeKey::part(table)));
    EXPECT_EQ(tv().selectedNode(), node(PartsTreeKey::part(table)));
    EXPECT_EQ(menuStates, std::vector<int>{0});
    EXPECT_EQ(window->nameLabel().text(), QStringLiteral("テーブル"));
    EXPECT_EQ(state.g_SelectedParts, chair) << "the panes keep their selection";
    EXPECT_EQ(deselects, 0);
}

TEST_F(TreeEventTest, ARightPressSelectsTheNodeUnderThePointer)
{
    click(PartsTreeKey::part(table));
    const QString key = PartsTreeKey::part(0); // no pop-up for the scene
    QTest::mousePress(tv().viewport(), Qt::RightButton, {}, centreOf(key));
    EXPECT_EQ(tv().selectedNode(), node(key));
    QTest::mouseRelease(tv().viewport(), Qt::RightButton, {}, centreOf(key));
    EXPECT_EQ(tv().selectedNode(), node(key));
}

TEST_F(TreeEventTest, ADoubleClickOpensTheNodesEditor)
{
    const QPoint at = centreOf(PartsTreeKey::part(chair));
    QTest::mouseClick(tv().viewport(), Qt::LeftButton, {}, at); // the first click of the two
    QTest::mouseDClick(tv().viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(commandsRun, QStringList{"PartsAttri"});
}

TEST_F(TreeEventTest, TheDeleteKeyDeletesOnlyWhileDeleteIsOffered)
{
    click(PartsTreeKey::part(0));
    ASSERT_FALSE(item("DeleteMenu")->isEnabled());
    QTest::keyClick(&tv(), Qt::Key_Delete);
    EXPECT_EQ(childParts(0), 2);

    click(PartsTreeKey::part(upstairs));
    ASSERT_TRUE(item("DeleteMenu")->isEnabled());
    // The node could still be deleted, but the key has to obey the item: the count stays at 2
    // because the item's enabled state decides, not the kind of node.
    item("DeleteMenu")->setEnabled(false); // as when the menu state took it away
    QTest::keyClick(&tv(), Qt::Key_Delete);
    EXPECT_EQ(childParts(0), 2);

    // The node is selected already; this click is here to have the menu state worked out again,
    // which turns the item back on after it was switched off by hand.
    click(PartsTreeKey::part(upstairs));
    QTest::keyClick(&tv(), Qt::Key_Delete);
    EXPECT_EQ(childParts(0), 1);
    EXPECT_EQ(node(PartsTreeKey::part(upstairs)), nullptr);
    EXPECT_EQ(state.g_PendingUndoKind, 15);
}

TEST_F(TreeEventTest, MovingTheSelectionWithTheKeysCountsAsAClick)
{
    click(PartsTreeKey::part(upstairs));
    menuStates.clear();
    QTest::keyClick(&tv(), Qt::Key_Home);
    EXPECT_EQ(tv().selectedNode(), node("P0"));
    EXPECT_EQ(menuStates, std::vector<int>{0});
    EXPECT_FALSE(item("DeleteMenu")->isEnabled()) << "so Delete follows the node it acts on";
}

TEST_F(TreeEventTest, OpeningAGroupByKeySelectsItAndFillsItsShapes)
{
    click(groupKey());
    ASSERT_FALSE(node(groupKey())->isExpanded());
    // The click already filled it; empty it again so that only the opening fills it.
    window->Qvb_FormInit();
    // Selecting through the view stands in for a click, which would fill the group again. The
    // assertion that follows confirms that the placeholder is still the sole child, and that child
    // is what lets the Right key open the node.
    tv().selectNode(node(groupKey()));
    ASSERT_EQ(childKeys(groupKey()), QStringList{PartsTreeKey::placeholder(group)});
    menuStates.clear();
    QTest::keyClick(&tv(), Qt::Key_Right);
    EXPECT_TRUE(node(groupKey())->isExpanded());
    EXPECT_EQ(childKeys(groupKey()), (QStringList{shapeKey(0), shapeKey(1), shapeKey(2)}));
    EXPECT_EQ(tv().selectedNode(), node(groupKey()));
    EXPECT_FALSE(menuStates.empty());
}

TEST_F(TreeEventTest, OpeningAShapeLeavesTheSelectionAndOpeningByTheProgramIsNoEvent)
{
    clickShape(0);
    click(PartsTreeKey::part(table));
    menuStates.clear();
    // The handler is called directly on a shape. It reports flag 1, where a click on a part
    // reports 0, and leaves the table selected.
    window->TV_Expand(node(shapeKey(0)));
    EXPECT_EQ(tv().selectedNode(), node(PartsTreeKey::part(table)));
    EXPECT_EQ(menuStates, std::vector<int>{1});

    // With SelectingNode at -1 the opening of a group is ignored, although the test above shows
    // that it normally selects the group. The value goes back to 0 before the rebuild, so that
    // this guard does not explain what follows.
    window->SelectingNode = -1;
    window->TV_Expand(node(groupKey()));
    EXPECT_EQ(tv().selectedNode(), node(PartsTreeKey::part(table))) << "ignored while the window selects";
    window->SelectingNode = 0;

    // The build opens the way to every part: no node is chosen by that.
    addPart(table, QStringLiteral("引出し"));
    menuStates.clear();
    // The new part puts a child under the table, so the rebuild has a deeper branch to open. The
    // result is one update with flag 0 and the scene selected; an opening counted as an event
    // would have added to the list.
    window->Qvb_FormInit();
    EXPECT_EQ(tv().selectedNode(), node("P0"));
    EXPECT_EQ(menuStates, std::vector<int>{0});
}

TEST_F(TreeEventTest, ShortcutsRunTheirItemOnlyWhileItIsEnabled)
{
    window->activateWindow();
    tv().setFocus();
    // Shortcuts are matched against the active window, so without activation the keys would do
    // nothing and the test would fail because of the platform.
    if (!QTest::qWaitForWindowActive(window.get()))
        GTEST_SKIP() << "the window cannot become active here";
    click(PartsTreeKey::part(0));
    QTest::keyClick(&tv(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(childParts(0), 2);
    click(PartsTreeKey::part(upstairs));
    QTest::keyClick(&tv(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(childParts(0), 1);
    EXPECT_EQ(Qvi_CheckPartsBuffer(), 1);
    click(PartsTreeKey::part(0));
    QTest::keyClick(&tv(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(childParts(0), 2);
}

// ---------------------------------------------------------------- the editing level

TEST_F(TreeEventTest, TheLevelMovesFromTheTree)
{
    click(PartsTreeKey::part(table));
    item("PartsWindow")->trigger();
    EXPECT_EQ(levelMoves, std::vector<int>{table});
    EXPECT_EQ(layers, std::vector<int>{table});
    EXPECT_FALSE(item("PartsWindow")->isEnabled()) << "it is the level now";
    EXPECT_TRUE(item("MoveUpMenu")->isEnabled());

    item("MoveUpMenu")->trigger();
    EXPECT_EQ(state.g_CurrentLevel, floor);
    EXPECT_TRUE(item("MoveUpMenu")->isEnabled());
    EXPECT_TRUE(item("PartsWindow")->isEnabled());
    item("MoveUpMenu")->trigger();
    EXPECT_EQ(state.g_CurrentLevel, 0);
    EXPECT_FALSE(item("MoveUpMenu")->isEnabled()) << "at the top";

    // Back down to the table first, so that TopWindow has two levels to leave in one step. The
    // layers list still holds the earlier moves, so its last entry is checked.
    moveLevel(table);
    click(groupKey());
    item("TopWindow")->trigger();
    EXPECT_EQ(state.g_CurrentLevel, 0);
    EXPECT_EQ(layers.back(), 0);
    EXPECT_FALSE(item("MoveUpMenu")->isEnabled());
    EXPECT_FALSE(item("PartsWindow")->isEnabled()) << "a group is no level";
    EXPECT_FALSE(item("CreateChildPartsMenu")->isEnabled());
}

// ---------------------------------------------------------------- the window

TEST_F(TreeEventTest, TheTreeFillsTheWindowAndKeepsItsSizeWhenTooSmall)
{
    EXPECT_FALSE(item("LInkCopy")->isVisible());
    EXPECT_FALSE(window->Timer1().isActive());
    EXPECT_EQ(window->Timer1().interval(), 100);
    EXPECT_EQ(window->DragThresholdX, QApplication::startDragDistance());
    EXPECT_EQ(window->DragThresholdY, QApplication::startDragDistance());
    EXPECT_GT(window->TreeWidthMargin, 0);

    window->resize(500, 600);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->width() == 500; }));
    EXPECT_EQ(tv().width(), 500 - int(window->TreeWidthMargin));
    EXPECT_EQ(tv().geometry().bottom() + 1, window->height());

    const QSize before = tv().size();
    // At a width of 500 the margin becomes 510 and the tree's width would be -10, so the old width
    // stays.
    window->TreeWidthMargin = float(window->width() + 10);
    window->Form_Resize();
    EXPECT_EQ(tv().width(), before.width()) << "a width below 1 is not taken";
    window->TreeWidthMargin = 0;
    // The margin is back at 0, so the width is acceptable and the height alone is refused: a tree
    // starting 5 pixels below the window's end has -5 left.
    tv().move(tv().x(), window->height() + 5);
    window->Form_Resize();
    EXPECT_EQ(tv().height(), before.height()) << "a height below 1 is not taken";
}

} // namespace

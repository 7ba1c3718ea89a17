// The command registry: one command per id, one handler per command, and the
// marks set on a command shown by every menu and tool bar that carries it.

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace sora;

namespace {

// The default index of -1 marks a single item; 0 and above make the item a member of an array with
// that name.
CommandRegistry::Definition item(const char *name, int index = -1, const char *caption = "x")
{
    CommandRegistry::Definition d;
    d.name = QString::fromUtf8(name);
    d.index = index;
    d.caption = QString::fromUtf8(caption);
    return d;
}

TEST(CommandRegistry, RefusesATakenId)
{
    CommandRegistry registry;
    Command *first = registry.add(item("CutMenu", -1, "切り取り(&X)"));
    ASSERT_NE(first, nullptr);
    // A refused add gives a null pointer and leaves the first command as it was, caption included.
    // For array members the index is part of the id, so the same name and index clash as well.
    EXPECT_EQ(registry.add(item("CutMenu", -1, "other")), nullptr);
    ASSERT_NE(registry.add(item("CopyMenu", 0)), nullptr);
    EXPECT_EQ(registry.add(item("CopyMenu", 0)), nullptr);
    EXPECT_EQ(registry.commands().size(), 2);
    EXPECT_EQ(registry.find(QStringLiteral("CutMenu"))->caption(), QStringLiteral("切り取り(&X)"));
}

TEST(CommandRegistry, RefusesANameUsedBothAsArrayAndAsSingleItem)
{
    CommandRegistry registry;
    // The kind of a name is settled by its first item: an array name cannot take a single item,
    // and a single item's name cannot take an index. An empty name is refused too.
    ASSERT_NE(registry.add(item("WriteMenu", 0)), nullptr);
    EXPECT_EQ(registry.add(item("WriteMenu")), nullptr);
    ASSERT_NE(registry.add(item("QuitMenu")), nullptr);
    EXPECT_EQ(registry.add(item("QuitMenu", 1)), nullptr);
    EXPECT_EQ(registry.add(item("")), nullptr);
}

TEST(CommandRegistry, ArrayMembersAreFoundByNameAndIndex)
{
    CommandRegistry registry;
    // Added in the order 2, 1 so that the members' order below shows sorting by index and not the
    // order of adding.
    registry.add(item("BothViewChange", 2));
    registry.add(item("BothViewChange", 1));
    const Command *one = registry.find(QStringLiteral("BothViewChange"), 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->id(), QStringLiteral("BothViewChange(1)"));
    EXPECT_EQ(registry.find(QStringLiteral("BothViewChange(1)")), one);
    // An array may have gaps, and asking for a missing index finds nothing rather than a
    // neighbour.
    EXPECT_EQ(registry.find(QStringLiteral("BothViewChange"), 0), nullptr);
    const QList<Command *> members = registry.members(QStringLiteral("BothViewChange"));
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members[0]->index(), 1);
    EXPECT_EQ(members[1]->index(), 2);
}

TEST(CommandRegistry, ArrayHandlerReceivesTheIndexOfTheMemberClicked)
{
    CommandRegistry registry;
    for (int i = 0; i < 4; ++i)
        registry.add(item("ImageWriteMenu", i));
    std::vector<int> clicked;
    ASSERT_TRUE(registry.setArrayHandler(QStringLiteral("ImageWriteMenu"),
                                         [&](int index) { clicked.push_back(index); }));
    // Clicked in the order 2, 0, so neither a counter nor the order of adding could give the
    // expected indices.
    registry.find(QStringLiteral("ImageWriteMenu"), 2)->action()->trigger();
    registry.find(QStringLiteral("ImageWriteMenu"), 0)->action()->trigger();
    EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
}

TEST(CommandRegistry, TheCommandFrameRunsAroundEveryHandler)
{
    CommandRegistry registry;
    registry.add(item("UndoMenu"));
    registry.add(item("ImageWriteMenu", 3));
    std::vector<std::string> steps;
    registry.setHandler(QStringLiteral("UndoMenu"), [&] { steps.push_back("undo"); });
    registry.setArrayHandler(QStringLiteral("ImageWriteMenu"),
                             [&](int index) { steps.push_back("image " + std::to_string(index)); });
    // The frame is set after the handlers and still wraps them, so it is looked up when a command
    // runs and not when it is connected. The frame calls the handler itself; a frame that did not
    // would suppress the command.
    registry.setCommandFrame([&](const std::function<void()> &handler) {
        steps.push_back("begin");
        handler();
        steps.push_back("end");
    });
    registry.find(QStringLiteral("UndoMenu"))->action()->trigger();
    // run() must pass through the same frame as a click on the action.
    ASSERT_TRUE(registry.run(QStringLiteral("ImageWriteMenu(3)")));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "undo", "end", "begin", "image 3", "end"}));
}

TEST(CommandRegistry, OneHandlerPerCommand)
{
    CommandRegistry registry;
    registry.add(item("UndoMenu"));
    registry.add(item("CopyMenu", 0));
    int first = 0, second = 0;
    EXPECT_TRUE(registry.setHandler(QStringLiteral("UndoMenu"), [&] { ++first; }));
    // A second handler is refused and does not replace the first, so the click below raises only
    // the first counter.
    EXPECT_FALSE(registry.setHandler(QStringLiteral("UndoMenu"), [&] { ++second; }));
    registry.find(QStringLiteral("UndoMenu"))->action()->trigger();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Arrays and single items are connected each their own way; unknown names fail.
    EXPECT_FALSE(registry.setHandler(QStringLiteral("CopyMenu"), [] {}));
    EXPECT_FALSE(registry.setArrayHandler(QStringLiteral("UndoMenu"), [](int) {}));
    EXPECT_FALSE(registry.setHandler(QStringLiteral("NoSuchMenu"), [] {}));

    // Removing the handler is what frees the command for another one. The first counter is not
    // touched again.
    registry.removeHandler(QStringLiteral("UndoMenu"));
    EXPECT_TRUE(registry.setHandler(QStringLiteral("UndoMenu"), [&] { ++second; }));
    registry.find(QStringLiteral("UndoMenu"))->action()->trigger();
    EXPECT_EQ(second, 1);
}

TEST(CommandRegistry, ClickingAnItemLeavesItsCheckMarkAsTheProgramSetIt)
{
    CommandRegistry registry;
    Command *grid = registry.add(item("GridModeMenu"));
    Command *gravity = registry.add(item("GravityMenu"));
    grid->setChecked(true);
    int runs = 0;
    registry.setHandler(QStringLiteral("GridModeMenu"), [&] { ++runs; });
    registry.setHandler(QStringLiteral("GravityMenu"), [&] { ++runs; });

    // Qt flips a checkable action when it is triggered, so the mark has to be put back to what the
    // program set. Both the command and its action are checked, as they could drift apart.
    grid->action()->trigger();
    gravity->action()->trigger();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(grid->isChecked());
    EXPECT_TRUE(grid->action()->isChecked());
    EXPECT_FALSE(gravity->isChecked());
    EXPECT_FALSE(gravity->action()->isChecked());
    // An unchecked item shows no check box at all.
    EXPECT_FALSE(gravity->action()->isCheckable());
}

TEST(CommandRegistry, RunCallsTheHandlerWhateverTheMarks)
{
    CommandRegistry registry;
    Command *view = registry.add(item("RegisterView"));
    view->setEnabled(false);
    view->setVisible(false);
    // False means that nothing ran, either because the command has no handler or because there is
    // no such command. Being disabled or hidden does not stop run().
    EXPECT_FALSE(registry.run(QStringLiteral("RegisterView"))); // no handler yet
    int runs = 0;
    registry.setHandler(QStringLiteral("RegisterView"), [&] { ++runs; });
    EXPECT_TRUE(registry.run(QStringLiteral("RegisterView")));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(registry.run(QStringLiteral("NoSuchMenu")));
}

TEST(CommandRegistry, ChangesShowInEveryMenuAndToolBarThatCarryTheCommand)
{
    CommandRegistry registry;
    Command *undo = registry.add(item("UndoMenu", -1, "元に戻す(&U)"));
    QMenu editMenu;
    QMenu popup;
    QToolBar bar;
    editMenu.addAction(undo->action());
    popup.addAction(undo->action());
    bar.addAction(undo->action());
    // The tool bar makes its own button for the action. Looking it up lets the test check what is
    // drawn there and not just the shared action.
    auto *button = qobject_cast<QToolButton *>(bar.widgetForAction(undo->action()));
    ASSERT_NE(button, nullptr);

    undo->setEnabled(false);
    undo->setChecked(true);
    for (QMenu *menu : {&editMenu, &popup}) {
        // Each menu still holds a single action, so a change updates the item in place and does
        // not add another.
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_FALSE(menu->actions()[0]->isEnabled());
        EXPECT_TRUE(menu->actions()[0]->isChecked());
    }
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->isChecked());

    undo->setEnabled(true);
    undo->setChecked(false);
    undo->setCaption(QStringLiteral("元に戻す：移動(&U)"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(popup.actions()[0]->text(), QStringLiteral("元に戻す：移動(&U)"));
    // Qt takes a tool button's text from the action with the mnemonic mark stripped, so only the
    // start of the caption is compared, while the menu item keeps the full text.
    EXPECT_TRUE(button->text().startsWith(QStringLiteral("元に戻す：移動")))
        << button->text().toStdString();
}

TEST(CommandRegistry, EnabledMarkSetWhileHiddenShowsOnceTheItemIsShown)
{
    CommandRegistry registry;
    CommandRegistry::Definition d = item("TouchDownMenu");
    d.visible = false;
    d.enabled = false;
    Command *touchDown = registry.add(d);
    // Showing an item must not enable it: the disabled mark given in the definition still holds.
    touchDown->setVisible(true);
    EXPECT_FALSE(touchDown->action()->isEnabled());

    touchDown->setVisible(false);
    touchDown->setEnabled(true);
    // Qt may report a hidden action as disabled, so while the item is hidden only the command's
    // own mark is checked. The action has to match it once the item is visible again.
    EXPECT_TRUE(touchDown->isEnabled());
    touchDown->setVisible(true);
    EXPECT_TRUE(touchDown->action()->isEnabled());
}

TEST(CommandRegistry, ACaptionOfADashMakesASeparator)
{
    CommandRegistry registry;
    Command *sep = registry.add(item("sepf0", -1, "-"));
    // Only a caption that is exactly a dash counts; "*-" is an ordinary item until its caption
    // changes, when the question is decided anew.
    Command *star = registry.add(item("separator27", -1, "*-"));
    EXPECT_TRUE(sep->isSeparator());
    EXPECT_FALSE(star->isSeparator());
    star->setCaption(QStringLiteral("-"));
    EXPECT_TRUE(star->isSeparator());
}

TEST(CommandRegistry, ReachableOnlyThroughEnabledAndVisibleMenus)
{
    CommandRegistry registry;
    Command *edit = registry.add(item("EditMenu"));
    CommandRegistry::Definition d = item("AlignModelMenu");
    d.parent = edit;
    Command *align = registry.add(d);
    // Assigning a fresh definition also clears the parent left from the previous item, so it is
    // set again on the next line. The chain is EditMenu, AlignModelMenu, AlignModelToMenu(0).
    d = item("AlignModelToMenu", 0);
    d.parent = align;
    Command *toBack = registry.add(d);

    EXPECT_TRUE(toBack->isReachable());
    // Switching off the topmost menu, two levels up, is enough to make the item unreachable, so
    // the whole chain of parents counts. Each mark is restored before the next one is tried, so
    // that one cause is tested at a time.
    edit->setEnabled(false);
    EXPECT_FALSE(toBack->isReachable());
    edit->setEnabled(true);
    align->setVisible(false);
    EXPECT_FALSE(toBack->isReachable());
    align->setVisible(true);
    toBack->setEnabled(false);
    EXPECT_FALSE(toBack->isReachable());
}

TEST(CommandRegistry, RemoveTakesTheItemOutOfItsMenusButKeepsParentsWithItems)
{
    CommandRegistry registry;
    Command *menuCommand = registry.add(item("DemandMenu"));
    CommandRegistry::Definition d = item("DemandMenuEntry", 3);
    d.parent = menuCommand;
    Command *entry = registry.add(d);
    QMenu menu;
    menu.addAction(entry->action());

    // DemandMenu is the parent of an entry that still exists, so removing it is refused.
    EXPECT_FALSE(registry.remove(QStringLiteral("DemandMenu")));
    EXPECT_TRUE(registry.remove(QStringLiteral("DemandMenuEntry(3)")));
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_EQ(registry.find(QStringLiteral("DemandMenuEntry(3)")), nullptr);
    // The name stops being an array when its last member goes.
    EXPECT_FALSE(registry.isArray(QStringLiteral("DemandMenuEntry")));
    EXPECT_FALSE(registry.remove(QStringLiteral("DemandMenuEntry(3)")));
}

} // namespace

// The layout menu's check marks, help keys and entry-to-layout mapping.

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/main_window.h"
#include "frame/layout/pane_layout_menu.h"

#include <gtest/gtest.h>

#include <string>

using namespace sora;

namespace {

struct MenuRow {
    const char *name;
    int layout;
    // Menu name and index together identify an entry; the same index occurs in both menus.
    const char *menu;
    int index;
    // The captions are UTF-8 text and need fromUtf8 for the comparison, unlike the plain ASCII
    // names.
    const char *caption;
    const char *helpKey;
};

// Layouts 0 to 3 sit at the SplitBMenu indexes 2, 3, 1, 0, and layouts 4 and 5 at the SplitAMenu
// indexes 1, 0. Menu order and layout number differ, so each pair has to be listed.
const MenuRow MenuRows[] = {
    {"FrontOnly", 0, "SplitBMenu", 2, "正面図のみ(&F)", "FrontView"},
    {"SideOnly", 1, "SplitBMenu", 3, "側面図のみ(&S)", "SideView"},
    {"TopOnly", 2, "SplitBMenu", 1, "上面図のみ(&T)", "TopView"},
    {"PerspectiveOnly", 3, "SplitBMenu", 0, "パース図のみ(&P)", "PersView"},
    {"FourPanes", 4, "SplitAMenu", 1, "四面図(&Q)", "AllView"},
    {"TopAndPerspective", 5, "SplitAMenu", 0, "上面図＋パース図(&D)", "TwoSideView"},
};

class PaneLayoutMenu : public ::testing::TestWithParam<MenuRow> {};

TEST_P(PaneLayoutMenu, ChecksOnlyTheLayoutsEntry)
{
    const MenuRow &row = GetParam();
    MainWindow window;
    // Start from another layout's mark so the old one must be cleared.
    CheckPaneLayoutMenu(window.commands(), row.layout == 4 ? 5 : 4);
    CheckPaneLayoutMenu(window.commands(), row.layout);
    Command *entry = window.commands().find(QLatin1String(row.menu), row.index);
    // Stops here if the entry is missing, since the next lines use the pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->caption(), QString::fromUtf8(row.caption));
    EXPECT_TRUE(entry->isChecked());
    // Counts over all six entries in both menus, so a mark left behind in the other menu is found
    // too.
    int checked = 0;
    for (const MenuRow &other : MenuRows)
        if (Command *c = window.commands().find(QLatin1String(other.menu), other.index); c && c->isChecked())
            ++checked;
    EXPECT_EQ(checked, 1);
}

// Checks the mapping both ways: layout 4 gives SplitAMenu with index 1, and choosing index 1 there
// must give 4 again.
TEST_P(PaneLayoutMenu, EntryAndHelpKey)
{
    const MenuRow &row = GetParam();
    const PaneLayoutMenuEntry entry = PaneLayoutMenuEntryOf(row.layout);
    EXPECT_STREQ(entry.name, row.menu);
    EXPECT_EQ(entry.index, row.index);
    EXPECT_STREQ(entry.helpKey, row.helpKey);
    // Wrapping the names in QLatin1String compares their text; comparing the bare pointers would
    // not.
    const int chosen = QLatin1String(row.menu) == QLatin1String("SplitAMenu") ? PaneLayoutOfSplitAMenu(row.index)
                                                                             : PaneLayoutOfSplitBMenu(row.index);
    EXPECT_EQ(chosen, row.layout);
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, PaneLayoutMenu, ::testing::ValuesIn(MenuRows),
                         [](const ::testing::TestParamInfo<MenuRow> &info) { return std::string(info.param.name); });

// Tries the indexes just outside each menu: SplitAMenu has 0 and 1, SplitBMenu has 0 to 3. The
// answer -1 is no layout number, so it cannot be mistaken for a choice.
TEST(PaneLayoutMenuIndex, OtherEntriesChooseNothing)
{
    EXPECT_EQ(PaneLayoutOfSplitAMenu(2), -1);
    EXPECT_EQ(PaneLayoutOfSplitAMenu(-1), -1);
    EXPECT_EQ(PaneLayoutOfSplitBMenu(4), -1);
    EXPECT_EQ(PaneLayoutOfSplitBMenu(-1), -1);
}

} // namespace

// The list of the navigation panel: what each slot shows as groups open and
// items are chosen, the answers of a click, the search button's place and the
// list sounds.
#include "palette/navigator_list.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

namespace {

using sora::NavigatorGroup;
using sora::NavigatorItem;
using sora::NavigatorList;

// Drives a NavigatorList by slot clicks and reads back the pictures, answers and sounds. Closed,
// the list gives each group one slot; an open group puts its items right below its button and
// pushes the later groups down by their number, so what a slot means depends on the group that is
// open. Groups, items and slots count from 0, while item codes and picture numbers count from 1,
// with picture 0 for the group's own button. The groups built here carry captions in lower case
// and items not kept as default.
NavigatorGroup group(const char *id, int items, int defaultItem = 0)
{
    NavigatorGroup g;
    g.GroupId = S(id);
    g.GroupCaption = S(id).toLower();
    g.DefaultItem = defaultItem;
    for (int k = 1; k <= items; ++k)
        g.Items.append(NavigatorItem{S(id) + QStringLiteral("_%1").arg(k), QStringLiteral("text %1").arg(k),
                                     QStringLiteral("cap %1").arg(k), 0});
    return g;
}

/// Seven groups as the shipped file has them: 1 starts with the exterior
/// style packs, 6 is the walk group.
class NavigatorListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.playSound = [this](const QString &sound) { sounds << sound; };
        // WALK gets default item 1, so that a test can tell its forced first item from its
        // default.
        list.setGroups({group("CHCK", 2), group("EXMT", 3), group("INMT", 3), group("PRTS", 2), group("EXTR", 3),
                        group("IMAG", 3), group("WALK", 2, 1)});
    }

    /// The picture names of slots 0..11 without "bitmap/nv" and ".bmp"; "-" when cleared.
    QStringList shown() const
    {
        QStringList names;
        for (int i = 0; i < sora::kNavigatorSlotCount; ++i) {
            QString p = list.slot(i).picture;
            // "bitmap/nv" has 9 characters and ".bmp" 4, so 13 go in all: "bitmap/nvEXMTs0.bmp" is
            // 19 long and leaves the 6 of "EXMTs0". The letter is the state: d normal, s open or
            // chosen, r under the pointer, c pressed.
            names << (p.isEmpty() ? S("-") : p.mid(9, p.size() - 13));
        }
        return names;
    }

    struct Answer {
        bool chooseNext;
        QString code, text;
        int next;
    };
    // Clicks a slot and gathers the return value and the three outputs; silent unless sound is
    // asked for.
    Answer click(int slot, bool sound = false)
    {
        // Filled with values no group has, so a test can tell an output that was cleared from one
        // left untouched.
        Answer a{false, S("old"), S("old"), -7};
        a.chooseNext = list.ClickNavigatorSlot(slot, a.code, a.text, a.next, sound);
        return a;
    }

    NavigatorList list;
    QStringList sounds;
};

TEST_F(NavigatorListTest, ClosedListShowsEveryGroupAndTheSearchButtonBelowTheLast)
{
    EXPECT_EQ(shown(), QStringList({"CHCKd0", "EXMTd0", "INMTd0", "PRTSd0", "EXTRd0", "IMAGd0", "WALKd0", "-", "-",
                                    "-", "-", "-"}));
    EXPECT_EQ(list.lastSlotInUse(), 6);
    EXPECT_TRUE(list.slot(6).enabled);
    EXPECT_FALSE(list.slot(7).enabled);
    EXPECT_EQ(list.slot(1).caption, S("exmt"));
    EXPECT_EQ(list.g_NavigatorExpandedGroup(), -1);
}

TEST_F(NavigatorListTest, OpeningAGroupAnswersItsIdAndTheDefaultItemsSlot)
{
    const Answer a = click(1, true);
    EXPECT_TRUE(a.chooseNext);
    EXPECT_EQ(a.code, S("EXMT"));
    EXPECT_EQ(a.text, S("exmt"));
    // Group number plus default item, 1 + 0. The item's own slot is one further down, hence the
    // clicks on next + 1.
    EXPECT_EQ(a.next, 1);
    EXPECT_EQ(shown(), QStringList({"CHCKd0", "EXMTs0", "EXMTd1", "EXMTd2", "EXMTd3", "INMTd0", "PRTSd0", "EXTRd0",
                                    "IMAGd0", "WALKd0", "-", "-"}));
    // The closed list ends at slot 6, and three items push the last group to 9.
    EXPECT_EQ(list.lastSlotInUse(), 9);
    EXPECT_EQ(list.slot(2).caption, S("cap 1"));
    EXPECT_EQ(sounds, QStringList({"sound/se_navi_main.wav"}));

    const Answer item = click(a.next + 1, true);
    EXPECT_FALSE(item.chooseNext);
    EXPECT_EQ(item.code, S("EXMT_1"));
    EXPECT_EQ(item.text, S("text 1"));
    // The item's index within its group, not its slot, which is 2.
    EXPECT_EQ(list.g_NavigatorSelectedItem(), 0);
    EXPECT_EQ(shown().mid(1, 4), QStringList({"EXMTs0", "EXMTs1", "EXMTd2", "EXMTd3"}));
    EXPECT_EQ(sounds.last(), S("sound/se_navi_sub.wav"));
}

TEST_F(NavigatorListTest, WithGroupTwoOpenSlotSixOpensGroupThree)
{
    click(2);
    // The three items of group 2 fill slots 3 to 5, so slot 6 is group 6 - 3 = 3. Opening it
    // closes group 2, and its button moves up to slot 3.
    const Answer a = click(6);
    EXPECT_EQ(a.code, S("PRTS"));
    EXPECT_EQ(list.g_NavigatorExpandedGroup(), 3);
    EXPECT_EQ(shown(), QStringList({"CHCKd0", "EXMTd0", "INMTd0", "PRTSs0", "PRTSd1", "PRTSd2", "EXTRd0", "IMAGd0",
                                    "WALKd0", "-", "-", "-"}));
}

TEST_F(NavigatorListTest, TheOpenGroupsOwnButtonAnswersNothing)
{
    click(1);
    const Answer a = click(1, true);
    EXPECT_FALSE(a.chooseNext);
    EXPECT_TRUE(a.code.isEmpty());
    EXPECT_TRUE(a.text.isEmpty());
    EXPECT_EQ(list.slot(1).picture, S("bitmap/nvEXMTs0.bmp"));
    // The first click was silent, so this one sound belongs to the click on the open group's
    // button, which is heard although it answers nothing.
    EXPECT_EQ(sounds, QStringList({"sound/se_navi_main.wav"}));
}

TEST_F(NavigatorListTest, KeepAsDefaultMakesTheItemTheGroupsChoiceNextTime)
{
    list.setGroups({group("A", 3), group("B", 2)});
    // Only the third item of A is kept as the default.
    QList<NavigatorGroup> groups = list.groups();
    groups[0].Items[2].KeepAsDefault = 1;
    // The groups were changed in a copy, so they have to be handed back to the list.
    list.setGroups(groups);

    click(0);
    click(2); // item 2 of A, not kept
    // Closes the group; while it is open its own button would answer nothing.
    list.ShowNavigatorGroups();
    EXPECT_EQ(click(0).next, 0);
    click(3); // item 3, kept
    list.ShowNavigatorGroups();
    // Item 3 has index 2 and became the default when it was chosen: 0 + 2.
    EXPECT_EQ(click(0).next, 2);
}

TEST_F(NavigatorListTest, TheWalkGroupChoosesItsFirstItemWhateverItsDefault)
{
    const Answer a = click(6);
    EXPECT_TRUE(a.chooseNext);
    // Following the default would give 6 + 1 = 7 and lead to slot 8.
    EXPECT_EQ(a.next, 6) << "its DefaultItem is 1, the walk group still picks slot 7";
    EXPECT_EQ(click(a.next + 1).code, S("WALK_1"));
}

TEST_F(NavigatorListTest, TheMouseOverPictureLeavesTheOpenGroupAndTheChosenItem)
{
    click(1);
    click(2);
    // Slot 1 is the open group's button and slot 2 the chosen item, so both keep their s picture.
    // Slot 3 is a free item and slot 6 is group 6 - 3 = 3, so these two change; slot 11 is empty
    // and stays cleared.
    list.LoadNavigatorPictures(1, NavigatorList::UnderPointer);
    list.LoadNavigatorPictures(2, NavigatorList::Pressed);
    list.LoadNavigatorPictures(3, NavigatorList::UnderPointer);
    list.LoadNavigatorPictures(6, NavigatorList::Pressed);
    list.LoadNavigatorPictures(11, NavigatorList::UnderPointer);
    EXPECT_EQ(shown(), QStringList({"CHCKd0", "EXMTs0", "EXMTs1", "EXMTr2", "EXMTd3", "INMTd0", "PRTSc0", "EXTRd0",
                                    "IMAGd0", "WALKd0", "-", "-"}));
}

TEST_F(NavigatorListTest, ASlotWithNothingAnswersEmptyAndAGroupWithoutItemsClosesTheOpenOne)
{
    click(1);
    // The text was "old" before the click, so an empty slot clears it.
    EXPECT_TRUE(click(11).code.isEmpty());

    list.setGroups({group("A", 2), group("EMPTY", 0), group("C", 1)});
    click(0);
    const Answer a = click(3); // slot 3 shows group 3 - 2 = 1, which has no items
    EXPECT_EQ(a.code, S("EMPTY"));
    // There is no item to choose next, but the group still counts as open and shows its s picture.
    EXPECT_FALSE(a.chooseNext);
    EXPECT_EQ(shown().mid(0, 4), QStringList({"Ad0", "EMPTYs0", "Cd0", "-"}));
    EXPECT_EQ(list.lastSlotInUse(), 2);
}

TEST_F(NavigatorListTest, WithoutGroupsClosingChangesNoSlot)
{
    list.setGroups({});
    // Six is the value left from the seven groups of SetUp.
    EXPECT_EQ(list.lastSlotInUse(), 6) << "the search button stays where it was";
    // No group stands behind slot 0 any more, so the click answers empty.
    EXPECT_TRUE(click(0).code.isEmpty());
}

} // namespace

// The step file reader: the fields as they stand, and damaged files, whose
// bad groups are dropped with a line for the log while the rest are kept.
#include "palette/navigator_data.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

namespace {

using sora::NavigatorGroup;
using sora::ReadNavigatorData;

// Feeds step file texts to ReadNavigatorData and compares the group ids that survive and the lines
// added to the problem list. The reader looks for the #NAVINUM= count first, then takes that many
// #NAVI= groups, each followed by the number of item lines its third field gives. A group that
// breaks a rule is dropped whole with one problem line, and reading goes on at the next group.
// Groups and items have to fit a panel of twelve slots, which limits both the number of groups and
// the length of each.
QStringList ids(const QList<NavigatorGroup> &groups)
{
    QStringList list;
    for (const NavigatorGroup &g : groups)
        list << g.GroupId;
    return list;
}

TEST(StripQuotes, OneQuoteOffEachEndAtMost)
{
    EXPECT_EQ(sora::StripQuotes(S("\"外装\"")), S("外装"));
    EXPECT_EQ(sora::StripQuotes(S("\"\"外装\"\"")), S("\"外装\""));
    EXPECT_EQ(sora::StripQuotes(S("外装")), S("外装"));
    // The two ends are treated separately, so a quote without a partner is removed too.
    EXPECT_EQ(sora::StripQuotes(S("\"外装")), S("外装"));
    // A lone quote is both first and last character; it is removed once and leaves an empty
    // string.
    EXPECT_EQ(sora::StripQuotes(S("\"")), QString());
}

TEST(ReadNavigatorData, FieldsAreTakenAsTheyStand)
{
    // Covers what the reader passes over: a group line ahead of the count, text around the count
    // on its own line, and a stray line before the first group. Line ends of both kinds are mixed
    // on purpose.
    const QString text = S("/ #NAVI=SKIP,\"comment\",0,0\r\n"
                           "text before #NAVINUM=2 and after\r\n"
                           "a line between count and groups\r\n"
                           "#NAVI=EXMT,\"外装\",2,1\r\n"
                           "EXMT_ALLC, \"まとめて\",0\r\n"
                           "EXMT_EXTR,\"外壁を選びます\",外壁,1\r\n"
                           "#NAVI=WALK,ウォーク,1,0\n"
                           "WALK_WALK,歩く,x,1\n"
                           "#NAVI=LATE,\"after the last counted\",0,0\n");
    QStringList problems;
    const QList<NavigatorGroup> groups = ReadNavigatorData(text, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    // LATE is a well-formed group, but the count is 2, so it is left out without a problem line.
    ASSERT_EQ(ids(groups), QStringList({S("EXMT"), S("WALK")}));
    const NavigatorGroup &exmt = groups[0];
    EXPECT_EQ(exmt.GroupCaption, S("外装"));
    EXPECT_EQ(exmt.DefaultItem, 1);
    ASSERT_EQ(exmt.ItemCount(), 2);
    EXPECT_EQ(exmt.Items[0].StepCode, S("EXMT_ALLC"));
    // The blank comes first in the field, so the opening quote is not at its end and stays; only
    // the closing one is removed.
    EXPECT_EQ(exmt.Items[0].ItemText, S(" \"まとめて")) << "a blank after a comma belongs to the field";
    EXPECT_EQ(exmt.Items[0].KeepAsDefault, 0);
    // With three fields the last is the keep flag and the item text doubles as picture caption.
    // With four, the third is the caption and the fourth the flag.
    EXPECT_EQ(exmt.Items[0].PictureCaption, exmt.Items[0].ItemText);
    EXPECT_EQ(exmt.Items[1].ItemText, S("外壁を選びます"));
    EXPECT_EQ(exmt.Items[1].PictureCaption, S("外壁"));
    EXPECT_EQ(exmt.Items[1].KeepAsDefault, 1);
    EXPECT_EQ(groups[1].GroupCaption, S("ウォーク"));
    EXPECT_EQ(groups[1].Items[0].KeepAsDefault, 1) << "x,1: the fourth field counts";
}

struct DamagedFile {
    const char *name;
    const char *text;
    QStringList kept;
    // Number of log lines expected; one for a dropped group, however many of its item lines go
    // with it.
    int problems;
};

// gtest finds this by argument type and prints the row's name when it fails.
void PrintTo(const DamagedFile &row, std::ostream *os) { *os << row.name; }

class DamagedNavigatorFile : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedNavigatorFile, BadGroupsAreDroppedAndLoggedTheRestKept)
{
    const DamagedFile &row = GetParam();
    QStringList problems;
    const QList<NavigatorGroup> groups = ReadNavigatorData(QString::fromUtf8(row.text), problems);
    EXPECT_EQ(ids(groups), row.kept);
    EXPECT_EQ(problems.size(), row.problems) << problems.join(QLatin1Char('\n')).toStdString();
    // Default items count from 0 and must point at an item; a group without items may only have 0.
    for (const NavigatorGroup &g : groups)
        EXPECT_LT(g.DefaultItem, std::max(g.ItemCount(), 1));
}

// A complete group of one item, placed after another group to show that reading gets that far.
const QString kGood = QStringLiteral("#NAVI=B,b,1,0\nB_1,b1,0\n");

// Without a count line nothing is read, so even a sound group is lost; a count that is not a
// number still lets the groups through. One item with default 1 fails because only 0 exists. Where
// A announces two items but has one, B's group line must not be taken as the second, or B would be
// lost too. Eleven items beside two groups need 13 slots, so A goes. Of thirteen groups the first
// twelve stay.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedNavigatorFile,
    ::testing::Values(
        DamagedFile{"Empty", "", {}, 1},
        DamagedFile{"NoCountLine", "#NAVI=A,a,1,0\nA_1,a1,0\n", {}, 1},
        DamagedFile{"CountNotANumber", "#NAVINUM=x\n#NAVI=A,a,1,0\nA_1,a1,0\n", {"A"}, 1},
        DamagedFile{"FewerGroupsThanCounted", "#NAVINUM=3\n#NAVI=A,a,1,0\nA_1,a1,0\n", {"A"}, 1},
        DamagedFile{"ItemCountNotANumber", "#NAVINUM=2\n#NAVI=A,a,x,0\nA_1,a1,0\n#NAVI=B,b,1,0\nB_1,b1,0\n", {"B"}, 1},
        DamagedFile{"DefaultItemPastTheCount", "#NAVINUM=2\n#NAVI=A,a,1,1\nA_1,a1,0\n#NAVI=B,b,1,0\nB_1,b1,0\n",
                    {"B"}, 1},
        DamagedFile{"GroupLineShort", "#NAVINUM=2\n#NAVI=A,a,1\nA_1,a1,0\n#NAVI=B,b,1,0\nB_1,b1,0\n", {"B"}, 1},
        DamagedFile{"ItemsPastTheEndOfFile", "#NAVINUM=2\n#NAVI=B,b,1,0\nB_1,b1,0\n#NAVI=A,a,3,0\nA_1,a1,0\n",
                    {"B"}, 1},
        DamagedFile{"NextGroupBeforeTheItemsEnd", "#NAVINUM=2\n#NAVI=A,a,2,0\nA_1,a1,0\n#NAVI=B,b,1,0\nB_1,b1,0\n",
                    {"B"}, 1},
        DamagedFile{"ItemLineWithoutKeepField", "#NAVINUM=2\n#NAVI=A,a,2,0\nA_1\nA_2,a2,0\n#NAVI=B,b,1,0\nB_1,b1,0\n",
                    {"B"}, 1},
        DamagedFile{"KeepNotANumber", "#NAVINUM=2\n#NAVI=A,a,1,0\nA_1,a1,yes\n#NAVI=B,b,1,0\nB_1,b1,0\n", {"B"}, 1},
        DamagedFile{"GroupTooLongForTheSlots",
                    "#NAVINUM=2\n#NAVI=A,a,11,0\nA,a,0\nA,a,0\nA,a,0\nA,a,0\nA,a,0\nA,a,0\nA,a,0\nA,a,0\nA,a,0\n"
                    "A,a,0\nA,a,0\n#NAVI=B,b,1,0\nB_1,b1,0\n",
                    {"B"}, 1},
        DamagedFile{"ThirteenGroups",
                    "#NAVINUM=13\n#NAVI=A,a,0,0\n#NAVI=B,b,0,0\n#NAVI=C,c,0,0\n#NAVI=D,d,0,0\n#NAVI=E,e,0,0\n"
                    "#NAVI=F,f,0,0\n#NAVI=G,g,0,0\n#NAVI=H,h,0,0\n#NAVI=I,i,0,0\n#NAVI=J,j,0,0\n#NAVI=K,k,0,0\n"
                    "#NAVI=L,l,0,0\n#NAVI=M,m,0,0\n",
                    {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}, 1}),
    [](const ::testing::TestParamInfo<DamagedFile> &info) { return std::string(info.param.name); });

// An open group shows its items along with all the group buttons: 2 groups and 10 items make 12.
// One item more is the GroupTooLongForTheSlots row above.
TEST(ReadNavigatorData, GroupsAndTheLongestGroupsItemsMayFillTheTwelveSlotsExactly)
{
    QStringList problems;
    const QList<NavigatorGroup> groups =
        ReadNavigatorData(S("#NAVINUM=2\n#NAVI=A,a,10,0\n") + S("A,a,0\n").repeated(10) + kGood, problems);
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(ids(groups), QStringList({S("A"), S("B")}));
}

} // namespace

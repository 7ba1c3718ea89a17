// The hierarchy listing: splitting a line into its fields, and reading what
// the engine writes for a scene (keys, order, names that hold the separator).

#include "engine.h"
#include "parts/tree_listing.h"
#include "qvi.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sora::LevelListingLine;
namespace Listing = sora::LevelListing;

namespace {

struct ParseRow {
    const char *name;
    const char *line;
    bool isLine;
    const char *parentKey;
    const char *key;
    const char *text;
    int flag;
};

class ListingLines : public testing::TestWithParam<ParseRow> {};

TEST_P(ListingLines, SplitIntoFields)
{
    const ParseRow &row = GetParam();
    const std::optional<LevelListingLine> line = Listing::parse(QString::fromUtf8(row.line));
    // A row that is no line stops after this check; its field columns are fillers and are not
    // compared.
    ASSERT_EQ(line.has_value(), row.isLine);
    if (!line)
        return;
    EXPECT_EQ(line->parentKey, QString::fromUtf8(row.parentKey));
    EXPECT_EQ(line->key, QString::fromUtf8(row.key));
    EXPECT_EQ(line->text, QString::fromUtf8(row.text));
    EXPECT_EQ(line->childFlag, row.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListingLines,
    testing::Values(ParseRow{"Part", "P0|P3|椅子|1", true, "P0", "P3", "椅子", 1},
                    ParseRow{"Group", "P3|M5|脚|0", true, "P3", "M5", "脚", 0},
                    ParseRow{"SpacesAroundFields", "  P0 | P3 |  椅子  | 1", true, "P0", "P3", "椅子", 1},
                    ParseRow{"EscapedBar", R"(P0|P3|天板\|脚|0)", true, "P0", "P3", "天板|脚", 0},
                    ParseRow{"EscapedBackslashBeforeSeparator", R"(P0|P3|a\\|1)", true, "P0", "P3", R"(a\)", 1},
                    ParseRow{"EscapedLineBreaks", R"(P0|P3|一\n二\r|0)", true, "P0", "P3", "一\n二\r", 0},
                    ParseRow{"EmptyName", "P0|P3||0", true, "P0", "P3", "", 0},
                    ParseRow{"FlagStopsAtOtherText", "P0|P3|a|12abc", true, "P0", "P3", "a", 12},
                    ParseRow{"FurtherBarIgnored", "P0|P3|a|1|zzz", true, "P0", "P3", "a", 1},
                    ParseRow{"UnreadableFlag", "P0|P3|a|x", true, "P0", "P3", "a", 0},
                    ParseRow{"MissingFlag", "P0|P3|a|", true, "P0", "P3", "a", 0},
                    ParseRow{"TwoBarsOnly", "P0|P3|a", false, "", "", "", 0},
                    ParseRow{"EscapedBarsDoNotCount", R"(P0|P3\|a\|b)", false, "", "", "", 0},
                    ParseRow{"EmptyLine", "", false, "", "", "", 0}),
    [](const testing::TestParamInfo<ParseRow> &info) { return std::string(info.param.name); });

class ListingFromEngine : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        ASSERT_TRUE(dir.isValid());
        path = Listing::path(dir.path());
    }

    static int addPart(int parent, const QString &name)
    {
        const int part = Qvi_CreateChildParts(parent);
        QString n = name;
        Qvi_SetPartsName(part, n);
        return part;
    }

    /// The listing of `part` split into lines of fields.
    std::vector<LevelListingLine> listing(int part)
    {
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return the lines. A failed request is reported and the reading goes on.
        EXPECT_TRUE(Listing::request(part, path));
        std::vector<LevelListingLine> lines;
        for (const QString &text : Listing::read(path)) {
            const std::optional<LevelListingLine> line = Listing::parse(text);
            EXPECT_TRUE(line.has_value()) << text.toStdString();
            if (line)
                lines.push_back(*line);
        }
        return lines;
    }

    QTemporaryDir dir;
    QString path;
};

QStringList keysOf(const std::vector<LevelListingLine> &lines)
{
    // An entry reads parent>child, P0>P3 for instance, so one joined string shows both the links
    // and the order.
    QStringList keys;
    for (const LevelListingLine &l : lines)
        keys << l.parentKey + QLatin1Char('>') + l.key;
    return keys;
}

TEST_F(ListingFromEngine, ParentsComeBeforeTheirChildrenAndGroupsFollowTheirPart)
{
    const int floor = addPart(0, QStringLiteral("1階"));
    const int table = addPart(floor, QStringLiteral("テーブル"));
    const int roof = addPart(0, QStringLiteral("屋根"));
    const int group = Qvi_CreateModel();
    Qvi_AddModel(table, group);
    const int chair = addPart(table, QStringLiteral("椅子"));

    const std::vector<LevelListingLine> lines = listing(0);
    // The chair is made after the roof and after the group, yet the listing goes branch by branch:
    // the table, its group, then its child part, and the roof at the end. The scene comes first,
    // with P-1 as its parent.
    const QString expected = QStringLiteral("P-1>P0,P0>P%1,P%1>P%2,P%2>M%3,P%2>P%4,P0>P%5")
                                 .arg(floor).arg(table).arg(group).arg(chair).arg(roof);
    EXPECT_EQ(keysOf(lines).join(u','), expected);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].childFlag, 1) << "a part with child parts";
    EXPECT_EQ(lines[5].childFlag, 0);
    EXPECT_EQ(lines[5].text, QStringLiteral("屋根"));
}

TEST_F(ListingFromEngine, ASubtreeStartsWithThePartAskedFor)
{
    const int floor = addPart(0, QStringLiteral("1階"));
    const int table = addPart(floor, QStringLiteral("テーブル"));
    addPart(0, QStringLiteral("屋根"));
    // The floor still names its parent P0, although the scene has no line of its own here. The
    // roof, outside the branch, is absent.
    const std::vector<LevelListingLine> lines = listing(floor);
    EXPECT_EQ(keysOf(lines).join(u','), QStringLiteral("P0>P%1,P%1>P%2").arg(floor).arg(table));
}

TEST_F(ListingFromEngine, NamesHoldingTheSeparatorSurvive)
{
    // The names hold a bar within and alone, backslashes before ordinary characters, before a bar
    // and at the end, and a line break. The ending backslash is the hard one: written as it is, it
    // would escape the separator after it.
    const QStringList names{QStringLiteral("天板|脚"), QStringLiteral(R"(C:\家具\椅子)"), QStringLiteral("二行\n目"),
                            QStringLiteral("|"), QStringLiteral(R"(\|)"), QStringLiteral(R"(末尾\)")};
    for (const QString &name : names)
        addPart(0, name);
    const int group = Qvi_CreateModel();
    QString groupName = QStringLiteral("棚|引出し");
    Qvi_SetModelName(group, groupName);
    Qvi_AddModel(Qvi_GetChildPartsIndex(0, 0), group);

    const std::vector<LevelListingLine> lines = listing(0);
    QStringList read;
    for (const LevelListingLine &l : lines)
        read << l.text;
    // mid(1) leaves out the scene's own line, and the group's name follows names[0] because the
    // group was added to the first child part. The raw listing has 8 lines: the scene, six parts
    // and one group.
    EXPECT_EQ(read.mid(1), (QStringList{names[0], groupName, names[1], names[2], names[3], names[4], names[5]}));
    EXPECT_EQ(Listing::read(path).size(), 8) << "a line break in a name does not split its line";
}

TEST_F(ListingFromEngine, ARefusedRequestLeavesNoListingToRead)
{
    addPart(0, QStringLiteral("a"));
    // A good request comes first so that a file exists; the refused one then has to remove it, or
    // a caller could take the old listing for the new one. Reading a file that does not exist
    // gives an empty list.
    ASSERT_TRUE(Listing::request(0, path));
    ASSERT_FALSE(Listing::read(path).isEmpty());
    EXPECT_FALSE(Listing::request(99, path)) << "no such part";
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(Listing::read(path).isEmpty());
}

} // namespace

// The parts list counted from the engine's listing: the listing's records
// read back, equal texts counted as one entry, and the text and CSV files as
// golden bytes; the CSV also read by Python's csv module.

#include "csv_reader.h"

#include "output/attribute_tally.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace sora {
// Found by argument-dependent lookup from the failure messages.
[[maybe_unused]] static void PrintTo(const TallyList::Entry &e, std::ostream *os)
{
    *os << "{" << e.slot.trimmed().toStdString() << " x" << e.count << "}";
}
} // namespace sora

namespace {

using sora::TallyList;

/// An attribute text of the four fields, each padded to its width.
QString attribute(const QString &name, const QString &number = {}, const QString &price = {},
                  const QString &remark = {})
{
    // leftJustified pads but never cuts, so each field must fit its width or the ones after it
    // shift. With the widths kept, the name starts at 0, the number at 48, the price at 96 and the
    // remark at 112, 256 characters in all. A field left out becomes blanks.
    return name.leftJustified(48) + number.leftJustified(48) + price.leftJustified(16) + remark.leftJustified(144);
}

// The entry text expected for a record: cut to the slot length first, then padded, so that short
// and overlong records alike come out at exactly kSlotLength. Leading blanks stay.
QString slot(const QString &text) { return text.left(TallyList::kSlotLength).leftJustified(TallyList::kSlotLength); }

// ---- the listing read back

struct ListingCase {
    const char *name;
    QByteArray listing;
    QStringList records;
};

// Runs once for each ListingCase; GetParam gives the case in hand.
class ListingRecords : public testing::TestWithParam<ListingCase> {};

TEST_P(ListingRecords, AreTheTextsTheEngineWrote)
{
    // Whole lists are compared, so the order, the number of records and every blank inside them
    // count.
    EXPECT_EQ(sora::readAttributeListing(GetParam().listing), GetParam().records);
}

// A comma ends a record just as a line end does, so 棚,椅子 gives two records and not one row of two.
// Blanks are kept inside quotes but dropped before an unquoted text: the quoted "  椅子  " stays as
// it is while the bare "  机" is read as 机. The lambda makes the case name the end of the test's
// name, which GoogleTest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Listings, ListingRecords,
    testing::Values(ListingCase{"Empty", "", {}},
                    ListingCase{"QuotedKeepTheirPadding", "\"  椅子  \"\n\"机\"\n",
                                {QStringLiteral("  椅子  "), QStringLiteral("机")}},
                    ListingCase{"DoubledQuotesAreUndone", "\"食卓 \"\"木目\"\"\"\n", {QStringLiteral("食卓 \"木目\"")}},
                    ListingCase{"CommasAndLineEndsInsideQuotes", "\"a,b\r\nc\"\n\"d\"\n",
                                {QStringLiteral("a,b\r\nc"), QStringLiteral("d")}},
                    ListingCase{"UnquotedRunToACommaOrLineEnd", "棚,椅子\r\n  机\n",
                                {QStringLiteral("棚"), QStringLiteral("椅子"), QStringLiteral("机")}},
                    ListingCase{"AnUnclosedQuoteRunsToTheEnd", "\"a\"\n\"b", {QStringLiteral("a"), QStringLiteral("b")}}),
    [](const testing::TestParamInfo<ListingCase> &info) { return std::string(info.param.name); });

// ---- counting

struct CountCase {
    const char *name;
    QStringList records;
    // The entries in the order their first records come, each with its slot text and its count.
    std::vector<TallyList::Entry> entries;
};

class Counting : public testing::TestWithParam<CountCase> {};

TEST_P(Counting, GroupsEqualTextsInTheOrderTheyCome)
{
    // Compares slots, counts and order together; a mismatch is printed through PrintTo above.
    EXPECT_EQ(TallyList::of(GetParam().records).entries(), GetParam().entries);
}

const QString kChair = attribute(QStringLiteral("椅子"), QStringLiteral("DC-1"), QStringLiteral("12,000"));
const QString kTable = attribute(QStringLiteral("食卓"), QStringLiteral("DT-9"), QStringLiteral("48000"));

// The remark begins at character 112, so 赤, 青 and 白 differ only there and still make three
// entries. Replacing the character at index 255, or running on past it with yz, makes none: the
// three records count as one entry of 3. Where records differ only in their padding, the first one
// gives the slot, so "  棚" keeps its two leading blanks.
INSTANTIATE_TEST_SUITE_P(
    Records, Counting,
    testing::Values(
        CountCase{"None", {}, {}},
        CountCase{"EqualTextsCountOnce", {kChair, kTable, kChair}, {{slot(kChair), 2}, {slot(kTable), 1}}},
        CountCase{"DifferentRemarksAreDifferentEntries",
                  {attribute(QStringLiteral("椅子"), {}, {}, QStringLiteral("赤")),
                   attribute(QStringLiteral("椅子"), {}, {}, QStringLiteral("青")),
                   attribute(QStringLiteral("椅子"), {}, {}, QStringLiteral("白"))},
                  {{slot(attribute(QStringLiteral("椅子"), {}, {}, QStringLiteral("赤"))), 1},
                   {slot(attribute(QStringLiteral("椅子"), {}, {}, QStringLiteral("青"))), 1},
                   {slot(attribute(QStringLiteral("椅子"), {}, {}, QStringLiteral("白"))), 1}}},
        CountCase{"LetterCaseCounts",
                  {attribute(QStringLiteral("Sofa")), attribute(QStringLiteral("sofa"))},
                  {{slot(attribute(QStringLiteral("Sofa"))), 1}, {slot(attribute(QStringLiteral("sofa"))), 1}}},
        CountCase{"TheLastRemarkCharacterPlaysNoPart",
                  {kTable, kTable.left(255) + u'x', kTable.left(255) + QStringLiteral("yz")},
                  {{slot(kTable), 3}}},
        CountCase{"PaddingAtEitherEndPlaysNoPart",
                  {QStringLiteral("  棚"), QStringLiteral("棚"), attribute(QStringLiteral("棚"))},
                  {{slot(QStringLiteral("  棚")), 3}}}),
    [](const testing::TestParamInfo<CountCase> &info) { return std::string(info.param.name); });

TEST(CountingLarge, CountsGoBeyondSixteenBits)
{
    // 40000 is more than 32767, the highest number a signed sixteen-bit count can hold.
    const TallyList list = TallyList::of(QStringList(40000, kChair));
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(list.entryCount(), 1);
    EXPECT_EQ(list.entries().front().count, 40000);
}

// ---- the files

/// A list with a comma, quotes, a line end and Japanese text in its fields.
TallyList awkwardList()
{
    // The first and third records are equal, so the list holds two entries: the sofa with 2 and
    // the shelf with 1. The price has blanks and a comma so that the two file formats can be seen
    // to treat it differently.
    return TallyList::of({attribute(QStringLiteral("ソファ, 2人掛け"), QStringLiteral("SF-\"2\""), QStringLiteral(" 1,234 "),
                                    QStringLiteral("革")),
                          attribute(QStringLiteral("棚\r\n上段"), QStringLiteral("R-1"), QStringLiteral("9800")),
                          attribute(QStringLiteral("ソファ, 2人掛け"), QStringLiteral("SF-\"2\""),
                                    QStringLiteral(" 1,234 "), QStringLiteral("革"))});
}

TEST(TallyFiles, TheTextFileHasFixedColumnsAndTheCountAfterTheSlot)
{
    const QString heading = QStringLiteral("名称").leftJustified(48) + QStringLiteral("品番").leftJustified(48)
                            + QStringLiteral("金額").leftJustified(16) + QStringLiteral("備考").leftJustified(144)
                            + QStringLiteral("数量");
    // The four padded headings take 256 characters and the unpadded 数量 two more.
    ASSERT_EQ(heading.size(), 258);
    const QString sofa = slot(attribute(QStringLiteral("ソファ, 2人掛け"), QStringLiteral("SF-\"2\""),
                                        QStringLiteral(" 1,234 "), QStringLiteral("革")));
    // The carriage return and the line feed each become one blank, hence two blanks here; the name
    // stays five characters long and the columns after it stay in place.
    const QString shelf = slot(attribute(QStringLiteral("棚  上段"), QStringLiteral("R-1"), QStringLiteral("9800")));
    const QString expected = heading + QStringLiteral("\r\n") + sofa + QStringLiteral("2\r\n") + shelf
                             + QStringLiteral("1\r\n");
    EXPECT_EQ(QString::fromUtf8(awkwardList().text()), expected) << "a line end in a field becomes spaces";
    // The text file starts without the byte order mark that the CSV file has.
    EXPECT_FALSE(awkwardList().text().startsWith("\xEF\xBB\xBF"));
}

TEST(TallyFiles, TheCsvFileQuotesWhatNeedsIt)
{
    // The CSV has no remark column. Names and numbers keep their padding, while the price is
    // stripped of blanks and commas, " 1,234 " becoming 1234. SF-"2" has 6 characters and 42
    // blanks after it; with its quotes doubled it has 8, so it is padded to 50 here to keep those
    // 42.
    const QByteArray expected = "\xEF\xBB\xBF"
                                + (QStringLiteral("名称").leftJustified(48) + u',' + QStringLiteral("品番").leftJustified(48)
                                   + u',' + QStringLiteral("金額").leftJustified(16) + QStringLiteral(",数量\r\n")
                                   + u'"' + QStringLiteral("ソファ, 2人掛け").leftJustified(48) + QStringLiteral("\",\"")
                                   + QStringLiteral("SF-\"\"2\"\"").leftJustified(50) + QStringLiteral("\",1234,2\r\n")
                                   + u'"' + QStringLiteral("棚\r\n上段").leftJustified(48) + QStringLiteral("\",")
                                   + QStringLiteral("R-1").leftJustified(48) + QStringLiteral(",9800,1\r\n"))
                                      .toUtf8();
    EXPECT_EQ(awkwardList().csv(), expected);
}

TEST(TallyFiles, ASpreadsheetReaderSeesTheFieldsAsTheyWere)
{
    if (!csvReaderAvailable())
        GTEST_SKIP() << "python3 is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("一覧.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(awkwardList().csv());
    // Closing writes out what is still buffered, before another process opens the file.
    file.close();
    QString error;
    const std::optional<CsvRows> rows = readCsvFile(path, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    // What the reader should hand back: no byte order mark in the first heading, quotes single
    // again, the line end still inside the shelf's name, and numbers as text.
    const CsvRows expected{
        {QStringLiteral("名称").leftJustified(48), QStringLiteral("品番").leftJustified(48),
         QStringLiteral("金額").leftJustified(16), QStringLiteral("数量")},
        {QStringLiteral("ソファ, 2人掛け").leftJustified(48), QStringLiteral("SF-\"2\"").leftJustified(48),
         QStringLiteral("1234"), QStringLiteral("2")},
        {QStringLiteral("棚\r\n上段").leftJustified(48), QStringLiteral("R-1").leftJustified(48), QStringLiteral("9800"),
         QStringLiteral("1")}};
    EXPECT_EQ(*rows, expected);
}

} // namespace

// Filling a copy of a workbook template: cell references, the worksheet XML
// with values written in (exact texts, the rest of the sheet unchanged), and
// whole packages (the generated default template with shared strings, one
// with inline strings, one without the sheet, a legacy .xls, damaged zips),
// the filled copies read back by openpyxl.

#include "../zip_package.h"
#include "xlsx_reader.h"

#include "output/xlsx/cell_reference.h"
#include "output/xlsx/sheet_values.h"
#include "output/xlsx/xlsx_package.h"
#include "output/xlsx/xlsx_sheet_fill.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using sora::CellPosition;
using sora::SheetValue;

// ---- cell references

struct ReferenceCase {
    const char *name;
    const char *text;
    // Without a value the text must be refused. The row comes first and the column second, both
    // counted from 1, so C12 is {12, 3}.
    std::optional<CellPosition> at;
};

class CellReferences : public testing::TestWithParam<ReferenceCase> {};

TEST_P(CellReferences, ReadAsTheWorkbookWritesThem)
{
    const ReferenceCase &c = GetParam();
    EXPECT_EQ(sora::ParseCellReference(QString::fromLatin1(c.text)), c.at);
    // Only accepted texts have a position to write back; for them reading and writing must be
    // exact inverses.
    if (c.at) {
        EXPECT_EQ(sora::CellReference(*c.at), QString::fromLatin1(c.text)) << "and written back the same";
    }
}

// Letters count in base 26 with A as 1: AA is 26 + 1 = 27, and XFD is 24*676 + 6*26 + 4 = 16384,
// the last column, so XFE is one too many. The same goes for row 1048576 and the one after it.
// Spellings that would not come back the same, such as A01, c12 or $C$12, are refused and not
// normalised.
INSTANTIATE_TEST_SUITE_P(
    Table, CellReferences,
    testing::Values(ReferenceCase{"FirstCell", "A1", CellPosition{1, 1}},
                    ReferenceCase{"TwoDigitRow", "C12", CellPosition{12, 3}},
                    ReferenceCase{"LastSingleLetter", "Z9", CellPosition{9, 26}},
                    ReferenceCase{"FirstDoubleLetter", "AA10", CellPosition{10, 27}},
                    ReferenceCase{"LastCell", "XFD1048576", CellPosition{1048576, 16384}},
                    ReferenceCase{"ColumnBeyondTheSheet", "XFE1", std::nullopt},
                    ReferenceCase{"RowBeyondTheSheet", "A1048577", std::nullopt},
                    ReferenceCase{"RowZero", "A0", std::nullopt},
                    ReferenceCase{"LeadingZero", "A01", std::nullopt},
                    ReferenceCase{"LowerCase", "c12", std::nullopt},
                    ReferenceCase{"Absolute", "$C$12", std::nullopt},
                    ReferenceCase{"Range", "A1:B2", std::nullopt},
                    ReferenceCase{"NoRow", "AB", std::nullopt},
                    ReferenceCase{"NoColumn", "12", std::nullopt},
                    ReferenceCase{"FourLetters", "AAAA1", std::nullopt},
                    ReferenceCase{"Empty", "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// A plain TEST can share the name of the fixture above, since the parameterised tests are
// registered under Table/CellReferences.
TEST(CellReferences, ColumnLettersRunOnPastZ)
{
    // There is no digit for zero, so the last letter is Z and not a carry: 52 is 1*26 + 26, AZ,
    // and 53 is 2*26 + 1, BA. In the same way 702 is ZZ and 703 takes a third letter. Column 0
    // does not exist and gives an empty text.
    EXPECT_EQ(sora::ColumnLetters(52), QStringLiteral("AZ"));
    EXPECT_EQ(sora::ColumnLetters(53), QStringLiteral("BA"));
    EXPECT_EQ(sora::ColumnLetters(702), QStringLiteral("ZZ"));
    EXPECT_EQ(sora::ColumnLetters(703), QStringLiteral("AAA"));
    EXPECT_EQ(sora::ColumnLetters(0), QString());
}

// ---- values written into a worksheet's XML

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                         "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"x14ac\">";
// The single quotes matter: XML written anew from a parsed tree would usually come out with double
// ones, so finding them unchanged shows that the bytes around the values are carried over.
const QByteArray kTail = "<pageMargins left='0.7' right='0.7'/></worksheet>";

struct SheetCase {
    const char *name;
    // Only what stands between kHead and kTail; the test puts both around the body and around the
    // expected text.
    QByteArray body;
    std::vector<SheetValue> values;
    QByteArray expected; ///< empty: refused
};

class SheetXml : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetXml, TakesTheValuesAndKeepsEverythingElse)
{
    const SheetCase &c = GetParam();
    // The values go in as the case lists them, which need not be cell order: one case gives F1
    // before A1.
    const std::optional<QByteArray> written = sora::WriteSheetValues(kHead + c.body + kTail, c.values);
    // A refusal is an empty optional, never a sheet written in part.
    if (c.expected.isEmpty()) {
        EXPECT_FALSE(written.has_value());
        return;
    }
    ASSERT_TRUE(written.has_value());
    // The whole sheet is compared, so a change anywhere outside the written cells fails too.
    EXPECT_EQ(QString::fromUtf8(*written), QString::fromUtf8(kHead + c.expected + kTail));
}

// The reference must be one the parser accepts, such as B10, because the result is dereferenced
// without a check. The value is read as UTF-8, the reference as Latin-1.
SheetValue text(const char *ref, const char *value)
{
    return SheetValue::ofText(*sora::ParseCellReference(QString::fromLatin1(ref)), QString::fromUtf8(value));
}
// The same precondition holds for the reference here.
SheetValue number(const char *ref, double value)
{
    return SheetValue::ofNumber(*sora::ParseCellReference(QString::fromLatin1(ref)), value);
}

// A row that takes a value loses its spans, which might no longer fit. A dimension of A1 over an
// empty sheet is replaced, giving B2:C5, while B2:F39 grows to B2:G41 for a value in G41. Cells
// without references count on from the one before, so the second cell of the first row is B1. A
// row's style applies only with customFormat: A1 takes 7 from its row, but B2 takes 4 from its
// column, as row 2 lacks the mark, and D3 lies outside columns 2 to 3 and gets none.
INSTANTIATE_TEST_SUITE_P(
    Table, SheetXml,
    testing::Values(
        SheetCase{"ASharedStringCellBecomesAnInlineStringKeepingItsStyle",
                  "<sheetData><row r=\"2\" spans=\"2:3\"><c r=\"B2\" s=\"3\" t=\"s\"><v>0</v></c></row></sheetData>",
                  {text("B2", "椅子")},
                  "<sheetData><row r=\"2\"><c r=\"B2\" s=\"3\" t=\"inlineStr\"><is><t>椅子</t></is></c></row></sheetData>"},
        SheetCase{"AnEmptyStyledCellTakesANumber",
                  "<sheetData><row r=\"7\"><c r=\"C7\" s=\"2\" t=\"s\"><v>1</v></c><c r=\"D7\" s=\"3\"/></row></sheetData>",
                  {number("D7", 60000)},
                  "<sheetData><row r=\"7\"><c r=\"C7\" s=\"2\" t=\"s\"><v>1</v></c><c r=\"D7\" s=\"3\"><v>60000</v></c>"
                  "</row></sheetData>"},
        SheetCase{"NewCellsGoBetweenAndAfterInColumnOrder",
                  "<sheetData><row r=\"1\"><c r=\"B1\"><v>1</v></c><c r=\"E1\"><v>2</v></c></row></sheetData>",
                  {number("F1", 6), number("A1", 0.5), number("C1", 3), number("D1", 4)},
                  "<sheetData><row r=\"1\"><c r=\"A1\"><v>0.5</v></c><c r=\"B1\"><v>1</v></c><c r=\"C1\"><v>3</v></c>"
                  "<c r=\"D1\"><v>4</v></c><c r=\"E1\"><v>2</v></c><c r=\"F1\"><v>6</v></c></row></sheetData>"},
        SheetCase{"NewRowsGoBeforeBetweenAndAfterInRowOrder",
                  "<sheetData>\n  <row r=\"3\"><c r=\"A3\"><v>3</v></c></row>\n  <row r=\"9\"/>\n</sheetData>",
                  {number("A12", 12), number("A1", 1), number("A5", 5), number("A6", 6)},
                  "<sheetData>\n  <row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"3\"><c r=\"A3\"><v>3</v></c></row>\n"
                  "  <row r=\"5\"><c r=\"A5\"><v>5</v></c></row><row r=\"6\"><c r=\"A6\"><v>6</v></c></row><row r=\"9\"/>\n"
                  "<row r=\"12\"><c r=\"A12\"><v>12</v></c></row></sheetData>"},
        SheetCase{"AnEmptyRowOpensForItsCells",
                  "<sheetData><row r=\"4\" spans=\"1:2\" ht=\"20\" customHeight=\"1\" /></sheetData>",
                  {number("B4", 2)},
                  "<sheetData><row r=\"4\" ht=\"20\" customHeight=\"1\"><c r=\"B4\"><v>2</v></c></row></sheetData>"},
        SheetCase{"AnEmptySheetOpensForItsRows",
                  "<dimension ref=\"A1\"/><sheetData/>",
                  {number("C2", 1), text("B5", "x")},
                  "<dimension ref=\"B2:C5\"/><sheetData><row r=\"2\"><c r=\"C2\"><v>1</v></c></row>"
                  "<row r=\"5\"><c r=\"B5\" t=\"inlineStr\"><is><t>x</t></is></c></row></sheetData>"},
        SheetCase{"TheDimensionGrowsToTheNewCells",
                  "<dimension ref=\"B2:F39\"/><sheetData><row r=\"2\"><c r=\"B2\"/></row></sheetData>",
                  {number("G41", 1)},
                  "<dimension ref=\"B2:G41\"/><sheetData><row r=\"2\"><c r=\"B2\"/></row>"
                  "<row r=\"41\"><c r=\"G41\"><v>1</v></c></row></sheetData>"},
        SheetCase{"RowsAndCellsWithoutReferencesCountOnFromTheOneBefore",
                  "<sheetData><row><c><v>1</v></c><c><v>2</v></c></row><row><c/></row></sheetData>",
                  {number("B2", 9), number("B1", 8)},
                  "<sheetData><row><c><v>1</v></c><c r=\"B1\"><v>8</v></c></row><row><c/><c r=\"B2\"><v>9</v></c>"
                  "</row></sheetData>"},
        SheetCase{"MarkupInATextIsEscapedAndItsBlanksKept",
                  "<sheetData/>",
                  {text("A1", " <\"椅子\" & 机> ")},
                  "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> &lt;\"椅子\" &amp; "
                  "机&gt; </t></is></c></row></sheetData>"},
        SheetCase{"NumbersHaveFifteenDigitsAndExponentsFromTenToTheFifteenth",
                  "<sheetData/>",
                  {number("A1", 0.1 + 0.2), number("B1", 1e15), number("C1", 123456789012345.0)},
                  "<sheetData><row r=\"1\"><c r=\"A1\"><v>0.3</v></c><c r=\"B1\"><v>1e+15</v></c>"
                  "<c r=\"C1\"><v>123456789012345</v></c></row></sheetData>"},
        SheetCase{"TheLaterValueForACellWins",
                  "<sheetData/>",
                  {number("A1", 1), number("A1", 2)},
                  "<sheetData><row r=\"1\"><c r=\"A1\"><v>2</v></c></row></sheetData>"},
        SheetCase{"APrefixedSheetGetsPrefixedCells",
                  "<x:sheetData xmlns:x=\"urn:m\"><x:row r=\"1\"/></x:sheetData>",
                  {text("A1", "a"), number("A2", 2)},
                  "<x:sheetData xmlns:x=\"urn:m\"><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>a</x:t></x:is>"
                  "</x:c></x:row><x:row r=\"2\"><x:c r=\"A2\"><x:v>2</x:v></x:c></x:row></x:sheetData>"},
        SheetCase{"NewCellsTakeTheirRowsOwnStyleElseTheirColumns",
                  "<cols><col min=\"2\" max=\"3\" width=\"9\" style=\"4\"/></cols><sheetData>"
                  "<row r=\"1\" s=\"7\" customFormat=\"1\"/><row r=\"2\" s=\"8\"><c r=\"A2\"/></row></sheetData>",
                  {number("A1", 1), number("B2", 2), number("C3", 3), number("D3", 4)},
                  "<cols><col min=\"2\" max=\"3\" width=\"9\" style=\"4\"/></cols><sheetData>"
                  "<row r=\"1\" s=\"7\" customFormat=\"1\"><c r=\"A1\" s=\"7\"><v>1</v></c></row>"
                  "<row r=\"2\" s=\"8\"><c r=\"A2\"/><c r=\"B2\" s=\"4\"><v>2</v></c></row>"
                  "<row r=\"3\"><c r=\"C3\" s=\"4\"><v>3</v></c><c r=\"D3\"><v>4</v></c></row></sheetData>"},
        SheetCase{"TwoSheetDataAreRefused", "<sheetData/><sheetData/>", {number("A1", 1)}, {}},
        SheetCase{"NoSheetDataIsRefused", "<sheetViews/>", {number("A1", 1)}, {}},
        SheetCase{"RowsOutOfOrderAreRefused", "<sheetData><row r=\"3\"/><row r=\"2\"/></sheetData>", {number("A1", 1)}, {}},
        SheetCase{"ACellOfAnotherRowIsRefused", "<sheetData><row r=\"3\"><c r=\"A4\"/></row></sheetData>",
                  {number("A1", 1)}, {}},
        SheetCase{"BrokenMarkupIsRefused", "<sheetData><row r=\"1\"></sheetData>", {number("A1", 1)}, {}},
        SheetCase{"BytesThatAreNoUtf8AreRefused", "<sheetData>\xff</sheetData>", {number("A1", 1)}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SheetXmlOfAnotherKind, IsRefused)
{
    // The root element decides: a chartsheet is refused although it holds a sheetData.
    EXPECT_FALSE(sora::WriteSheetValues("<chartsheet><sheetData/></chartsheet>", {number("A1", 1)}).has_value());
    // The row would come only from expanding the entity, so its place could not be found in the
    // bytes as they stand.
    EXPECT_FALSE(sora::WriteSheetValues("<!DOCTYPE worksheet [<!ENTITY r \"<row r='1'/>\">]>"
                                        "<worksheet><sheetData>&r;</sheetData></worksheet>",
                                        {number("A1", 1)})
                     .has_value())
        << "a document type with its entities";
    // The A1 inside col is left alone and a new row with its own A1 is added after it. The
    // value_or text makes a refusal show up as a plain mismatch, without dereferencing an empty
    // optional.
    EXPECT_EQ(sora::WriteSheetValues("<worksheet><sheetData><col><c r=\"A1\"/></col></sheetData></worksheet>",
                                     {number("A1", 1)})
                  .value_or("<refused>"),
              QByteArray("<worksheet><sheetData><col><c r=\"A1\"/></col><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                         "</sheetData></worksheet>"))
        << "a cell outside a row is no cell of the sheet";
}

// ---- package names

TEST(PackageTargets, ResolveAgainstTheSourcesFolder)
{
    // Relative targets start at the folder of the part that names them: xl/workbook.xml lies in
    // xl, so worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml.
    EXPECT_EQ(sora::ResolvePartTarget(QStringLiteral("xl/workbook.xml"), QStringLiteral("worksheets/sheet1.xml")),
              QStringLiteral("xl/worksheets/sheet1.xml"));
    // A leading slash starts at the root of the package; the resolved name has no slash in front,
    // as part names in the zip have none.
    EXPECT_EQ(sora::ResolvePartTarget(QStringLiteral("xl/workbook.xml"), QStringLiteral("/xl/ws/a.xml")),
              QStringLiteral("xl/ws/a.xml"));
    // The two dots leave xl for the root and the single dot is dropped.
    EXPECT_EQ(sora::ResolvePartTarget(QStringLiteral("xl/workbook.xml"), QStringLiteral("../other/./b.xml")),
              QStringLiteral("other/b.xml"));
    // The first step up reaches the root and the second would leave the package, so there is no
    // name to give.
    EXPECT_FALSE(sora::ResolvePartTarget(QStringLiteral("xl/workbook.xml"), QStringLiteral("../../b.xml")));
}

struct SheetNameCase {
    const char *name;
    std::vector<const char *> sheets; ///< the workbook's sheets, in order (parts sheet1.xml, sheet2.xml ...)
    // The sheet name asked for, which may differ in letter case from the workbook's.
    const char *wanted;
    const char *part; ///< nullptr: none found
};

class SheetNames : public testing::TestWithParam<SheetNameCase> {};

TEST_P(SheetNames, LeadToTheSheetsPart)
{
    const SheetNameCase &c = GetParam();
    // WorkbookParts numbers its sheets in the order of their names; the map keeps that order too.
    std::map<QString, QByteArray> sheets;
    // The map sorts the names, so a case must list its sheets in that order for the part numbers
    // to fit: SHEET1 comes before Sheet1 because H sorts before h, and 表紙 before 集計. A name given
    // twice would make only one sheet.
    for (const char *sheet : c.sheets)
        sheets[QString::fromUtf8(sheet)] = soratest::WorksheetXml("<sheetData/>");
    const soratest::PackageParts parts = soratest::WorkbookParts(sheets);
    // Stands in for a zip on disk: a part is looked up by name, and one that is not there gives an
    // empty optional. It refers to parts, which has to outlive it.
    const sora::PackagePartReader read = [&](const QString &part) -> std::optional<QByteArray> {
        const auto found = parts.find(part);
        return found == parts.end() ? std::nullopt : std::optional<QByteArray>(found->second);
    };
    const std::optional<QString> part = sora::WorksheetPart(read, QString::fromUtf8(c.wanted));
    if (!c.part) {
        EXPECT_FALSE(part.has_value());
        return;
    }
    EXPECT_EQ(part.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.part));
}

// An exact name wins wherever it stands: with SHEET1 first and Sheet1 second, Sheet1 leads to
// sheet2.xml. Another letter case is accepted only when no name is exact.
INSTANTIATE_TEST_SUITE_P(
    Table, SheetNames,
    testing::Values(SheetNameCase{"TheOnlySheet", {"Sheet1"}, "Sheet1", "xl/worksheets/sheet1.xml"},
                    SheetNameCase{"TheSecondOfTwo", {"Sheet1", "Sheet2"}, "Sheet2", "xl/worksheets/sheet2.xml"},
                    SheetNameCase{"ExactBeforeAnotherCase", {"SHEET1", "Sheet1"}, "Sheet1", "xl/worksheets/sheet2.xml"},
                    SheetNameCase{"AnotherCaseWhenNoneIsExact", {"Other", "sheet1"}, "Sheet1", "xl/worksheets/sheet2.xml"},
                    SheetNameCase{"JapaneseName", {"表紙", "集計"}, "集計", "xl/worksheets/sheet2.xml"},
                    SheetNameCase{"Missing", {"Other"}, "Sheet1", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- whole packages

const QString kSheet = QStringLiteral("Sheet1");

// The macro has to be a string literal, since it is joined to the rest of the path when compiling.
QString defaultTemplate() { return QStringLiteral(SORA_TEST_SHARE_DIR "/sample/集計表.xlsx"); }

// A file that cannot be opened gives empty bytes, the same as an empty file, so a test relying on
// the content has to check for that first.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a folder of its own, removed with everything in it when the fixture is destroyed,
// so no copy is left for the next test to run into.
class FilledCopy : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Uses EXPECT because an ASSERT can only stand in a function returning void. The file is
    // closed when it goes out of scope, so its bytes are written out before the caller gets the
    // path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Only names the path. The fill has to find nothing there, as it refuses to write over a file.
    QString copyPath() const { return dir.filePath(QStringLiteral("copy.xlsx")); }

    QTemporaryDir dir;
};

TEST_F(FilledCopy, OfTheDefaultTemplateReadsBackWithItsHeadingsAndTheValues)
{
    if (!xlsxReaderAvailable())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    // Kept to compare with the template after the fill.
    const QByteArray before = readAll(defaultTemplate());
    ASSERT_FALSE(before.isEmpty()) << "the build makes " << defaultTemplate().toStdString();
    // The values cover cells inside the template's table, D7 beside the 合計 heading and H50 far
    // off; they include a comma, quotes and Japanese text.
    ASSERT_EQ(sora::FillSheetCopy(defaultTemplate(), copyPath(), kSheet,
                                  {text("B10", "椅子, 木製"), text("C10", "DC-\"1\""), number("D10", 12000),
                                   number("E10", 2), number("F10", 24000), number("F12", 24000), number("D7", 24000),
                                   text("H50", "外")}),
              sora::SheetFillResult::Filled);
    EXPECT_EQ(readAll(defaultTemplate()), before) << "the template itself is only read";

    QString error;
    const std::optional<QJsonObject> book = readXlsxFile(copyPath(), &error);
    ASSERT_TRUE(book) << error.toStdString();
    // A sheet or cell that is missing reads as an empty object, an empty text or 0, so the checks
    // below fail without crashing.
    const QJsonObject cells = (*book)[kSheet].toObject();
    // The template's own texts: they read back only if the references to its shared strings still
    // hold after the fill.
    EXPECT_EQ(cells[QStringLiteral("B2")].toString(), QStringLiteral("パーツリスト"));
    EXPECT_EQ(cells[QStringLiteral("B9")].toString(), QStringLiteral("名称"));
    EXPECT_EQ(cells[QStringLiteral("F9")].toString(), QStringLiteral("金額"));
    EXPECT_EQ(cells[QStringLiteral("C7")].toString(), QStringLiteral("合計"));
    EXPECT_EQ(cells[QStringLiteral("B10")].toString(), QStringLiteral("椅子, 木製"));
    EXPECT_EQ(cells[QStringLiteral("C10")].toString(), QStringLiteral("DC-\"1\""));
    EXPECT_EQ(cells[QStringLiteral("D10")].toDouble(), 12000);
    EXPECT_EQ(cells[QStringLiteral("E10")].toDouble(), 2);
    EXPECT_EQ(cells[QStringLiteral("F12")].toDouble(), 24000);
    EXPECT_EQ(cells[QStringLiteral("D7")].toDouble(), 24000);
    EXPECT_EQ(cells[QStringLiteral("H50")].toString(), QStringLiteral("外"));
    // Catches stray cells that the checks by name would miss, such as a value also written
    // somewhere else.
    EXPECT_EQ(cells.size(), 7 + 8) << "the template's seven texts and the eight values, nothing else";

    // Every part but the sheet is carried over as it was.
    const std::optional<soratest::PackageParts> original = soratest::PartsOf(defaultTemplate());
    const std::optional<soratest::PackageParts> filled = soratest::PartsOf(copyPath());
    ASSERT_TRUE(original && filled);
    // With equal sizes and each original name found in the copy, the two packages hold the same
    // parts. The at() below throws if a name is missing.
    ASSERT_EQ(original->size(), filled->size());
    for (const auto &[name, bytes] : *original) {
        // This is the part of Sheet1, the one part allowed to differ.
        if (name != QStringLiteral("xl/worksheets/sheet1.xml")) {
            EXPECT_EQ(filled->at(name), bytes) << name.toStdString();
        }
    }
}

TEST_F(FilledCopy, TakesTheModeOfANewFileOfTheUsersWhateverTheTemplatesMode)
{
    const QString readOnly = dir.filePath(QStringLiteral("template.xlsx"));
    ASSERT_TRUE(QFile::copy(defaultTemplate(), readOnly));
    // Read-only for everyone, so a mode taken over from the template would show as 0444 in the
    // copy.
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    // The umask belongs to the whole process. The result is therefore kept and checked only after
    // the old mask is back, because a failing ASSERT would return early and leave 027 in force for
    // later tests.
    const mode_t saved = ::umask(027);
    const sora::SheetFillResult result = sora::FillSheetCopy(readOnly, copyPath(), kSheet, {number("D10", 1)});
    ::umask(saved);
    ASSERT_EQ(result, sora::SheetFillResult::Filled);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copyPath()).constData(), &st), 0);
    // The mask drops the file type bits of st_mode. A new file asks for 0666, and 0666 without the
    // bits of 027 is 0640.
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
}

TEST_F(FilledCopy, OfAWorkbookWithInlineStringsAndTwoSheetsWritesTheNamedOne)
{
    if (!xlsxReaderAvailable())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    // Sheets are numbered by sorted name, and Sheet1 sorts before 表紙 whatever the order written
    // here. The heading is an inline string, so this workbook gets by without shared strings.
    const std::optional<QByteArray> zip = soratest::ZipOf(soratest::WorkbookParts(
        {{QStringLiteral("表紙"), soratest::WorksheetXml("<sheetData/>")},
         {kSheet, soratest::WorksheetXml("<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>見出し</t></is></c>"
                                         "</row></sheetData>")}}));
    ASSERT_TRUE(zip);
    const QString source = write(QStringLiteral("two.xlsx"), *zip);
    ASSERT_EQ(sora::FillSheetCopy(source, copyPath(), kSheet, {number("B1", 3)}), sora::SheetFillResult::Filled);
    QString error;
    const std::optional<QJsonObject> book = readXlsxFile(copyPath(), &error);
    ASSERT_TRUE(book) << error.toStdString();
    // A value written to the wrong sheet would turn up here.
    EXPECT_EQ((*book)[QStringLiteral("表紙")].toObject().size(), 0);
    EXPECT_EQ((*book)[kSheet].toObject()[QStringLiteral("A1")].toString(), QStringLiteral("見出し"));
    EXPECT_EQ((*book)[kSheet].toObject()[QStringLiteral("B1")].toDouble(), 3);
}

struct RefusedCase {
    const char *name;
    // A function and not the bytes themselves, so that a package is built, or the template read,
    // only when its test runs.
    QByteArray (*bytes)();
    sora::SheetFillResult result;
};

// FilledCopy is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RefusedTemplate : public FilledCopy, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTemplate, LeavesNoCopyAndTheTemplateAsItWas)
{
    const QByteArray bytes = GetParam().bytes();
    const QString source = write(QStringLiteral("template.xlsx"), bytes);
    EXPECT_EQ(sora::FillSheetCopy(source, copyPath(), kSheet, {number("A1", 1)}), GetParam().result);
    // A refusal must not leave an empty or half-written file behind.
    EXPECT_FALSE(QFile::exists(copyPath()));
    EXPECT_EQ(readAll(source), bytes);
    // Planning works on the bytes alone, with no file to write, and has to come to the same result
    // as the full fill.
    EXPECT_EQ(sora::PlanSheetFill(bytes, kSheet, {number("A1", 1)}).result, GetParam().result)
        << "the plan in memory says the same";
}

QByteArray withoutSheet1()
{
    return *soratest::ZipOf(soratest::WorkbookParts({{QStringLiteral("Other"), soratest::WorksheetXml("<sheetData/>")}}));
}
// The sheet is listed and its part exists, but its elements are never closed. It is passed without
// WorksheetXml so that the broken markup stays as it is.
QByteArray brokenSheet()
{
    return *soratest::ZipOf(soratest::WorkbookParts({{QStringLiteral("Sheet1"), "<worksheet><sheetData>"}}));
}
QByteArray legacy() { return QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'); }
// A zip keeps its directory at the end, so cutting the end off loses it. The template has to be
// longer than 3000 bytes for this to cut anything.
QByteArray truncated() { return readAll(defaultTemplate()).left(3000); }
QByteArray plainText() { return "名称,型番\r\n"; }
// A sound zip that has none of a workbook's parts.
QByteArray noWorkbook() { return *soratest::ZipOf({{QStringLiteral("readme.txt"), "x"}}); }
/// A small package whose sheet unpacks to more blanks than a parts list can need.
QByteArray blanksBeyondTheCap()
{
    // The blanks alone come to the cap, and the markup around them takes the sheet past it. They
    // pack down to very little, so only the unpacked size gives the sheet away.
    return *soratest::ZipOf(soratest::WorkbookParts(
        {{QStringLiteral("Sheet1"),
          soratest::WorksheetXml("<sheetData/>" + QByteArray(int(sora::kMaxTemplateSheetSize), ' '))}}));
}

// Damaged, unzipped and workbook-less files share the result NotAWorkbook, while a legacy
// workbook, a missing sheet, an unreadable sheet and one that is too large each have their own.
INSTANTIATE_TEST_SUITE_P(Table, RefusedTemplate,
                         testing::Values(RefusedCase{"WithoutTheSheet", withoutSheet1, sora::SheetFillResult::NoSuchSheet},
                                         RefusedCase{"WithABrokenSheet", brokenSheet,
                                                     sora::SheetFillResult::SheetUnreadable},
                                         RefusedCase{"LegacyXls", legacy, sora::SheetFillResult::LegacyWorkbook},
                                         RefusedCase{"DamagedZip", truncated, sora::SheetFillResult::NotAWorkbook},
                                         RefusedCase{"NoZipAtAll", plainText, sora::SheetFillResult::NotAWorkbook},
                                         RefusedCase{"ZipWithoutWorkbook", noWorkbook,
                                                     sora::SheetFillResult::NotAWorkbook},
                                         RefusedCase{"SheetBeyondTheCap", blanksBeyondTheCap,
                                                     sora::SheetFillResult::SheetTooLarge}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FilledCopy, AStoppedFillLeavesNoCopyAndAFollowedOneReachesItsEnd)
{
    // A sheet of many rows, so that the fill is followed in several steps.
    QByteArray rows;
    // Every row carries its own reference and one cell in column A, so the value for B2 goes into
    // a row that is already there.
    for (int r = 1; r <= 60000; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    const QString source = write(QStringLiteral("large.xlsx"),
                                 *soratest::ZipOf(soratest::WorkbookParts(
                                     {{QStringLiteral("Sheet1"), soratest::WorksheetXml("<sheetData>" + rows + "</sheetData>")}})));
    int calls = 0;
    // The callback returns true on calls 1 and 2 and false on call 3, which stops the fill.
    EXPECT_EQ(sora::FillSheetCopy(source, copyPath(), kSheet, {number("B2", 1)},
                                  [&](qint64, qint64) { return ++calls < 3; }),
              sora::SheetFillResult::Stopped);
    // Exactly three: the fill is not to ask again once it has been told to stop.
    EXPECT_EQ(calls, 3);
    // The second fill below writes to the same path, so a copy left here would make it fail as
    // well.
    EXPECT_FALSE(QFile::exists(copyPath()));

    // Starts at -1 so that a first report of 0 counts as a step forward.
    qint64 last = -1, whole = 0;
    bool forward = true;
    EXPECT_EQ(sora::FillSheetCopy(source, copyPath(), kSheet, {number("B2", 1)},
                                  [&](qint64 done, qint64 total) {
                                      // Once false it stays false: one report that goes back, or
                                      // that passes its total, is enough to fail the check after
                                      // the fill.
                                      forward = forward && done >= last && done <= total;
                                      last = done;
                                      whole = total;
                                      return true;
                                  }),
              sora::SheetFillResult::Filled);
    EXPECT_TRUE(forward);
    // The last report has to lie past half of the total.
    EXPECT_GT(last, whole / 2) << "the reading of the sheet is followed too";
}

TEST_F(FilledCopy, ACopyAlreadyThereIsNeverOverwritten)
{
    const QByteArray mine = "mine";
    write(QStringLiteral("copy.xlsx"), mine);
    // The template and the value are good, so the file already at the path is the only reason for
    // the refusal.
    EXPECT_EQ(sora::FillSheetCopy(defaultTemplate(), copyPath(), kSheet, {number("A1", 1)}),
              sora::SheetFillResult::CopyNotWritten);
    // The result alone would not show a file that was emptied before the fill gave up.
    EXPECT_EQ(readAll(copyPath()), mine);
}

} // namespace

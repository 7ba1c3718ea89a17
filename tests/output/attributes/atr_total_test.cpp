// The parts list dialog over the real engine: its load, the CSV of a
// furnished room read back by Python's csv module, the text file, and what
// it says and keeps open when there is no name, no counted part, a file
// already there or a file that cannot be written; the spreadsheet output
// filling a copy of the default template (read back by openpyxl) and what it
// says of templates it cannot use.

#include "csv_reader.h"
#include "recording_presenter.h"
#include "xlsx_reader.h"

#include "core/settings/registry_key.h"
#include "store/settings_store.h"

#include "engine.h"
#include "output/atr_total.h"
#include "qvi.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The text of a record with an empty remark: 48 + 48 + 16 + 144 = 256 characters, the price at 96.
// The text and CSV tests compare against these widths.
QString attributeOf(const QString &name, const QString &number, const QString &price)
{
    return name.leftJustified(48) + number.leftJustified(48) + price.leftJustified(16) + QString(144, u' ');
}

class PartsListDialog : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qv::engine().reset();
        // The spreadsheet output's settings go to a store of the test's own.
        qv::SettingsStore::setFolders(dir.filePath(QStringLiteral("machine")), dir.filePath(QStringLiteral("user")));
        Qvi_RegSetProductCode(9646);
        // A room: two linked chairs and a table counted, a shelf not.
        room = Qvi_CreateChildParts(0);
        // The comma and the quotes in name and number make the CSV writer quote its fields, and
        // the comma in the price has to be gone from the number that is written.
        chair = furnish(room, attributeOf(QStringLiteral("椅子, 木製"), QStringLiteral("DC-\"1\""), QStringLiteral("12,000")), 1);
        const int second = Qvi_CreateChildParts(room);
        // The second chair gets the first one's group instead of its own, so both share one
        // record: they are listed as one entry with a count of 2, and a change to the record
        // changes both.
        Qvi_AddModel(second, Qvi_GetPartsModelIndex(chair));
        table = furnish(room, attributeOf(QStringLiteral("食卓"), QStringLiteral("DT-9"), QStringLiteral("48000")), 1);
        // Hangs on 0 rather than on the room, and its tally of 0 keeps it out of the count even
        // when the whole house is listed.
        shelf = furnish(0, attributeOf(QStringLiteral("棚"), QStringLiteral("R-1"), QStringLiteral("9800")), 0);
    }

    // The folders are static state and would outlive the test, still naming a temporary directory
    // that is removed with the fixture.
    void TearDown() override { qv::SettingsStore::setFolders(QString(), QString()); }

    /// A new part under `parent` whose own group has the attribute `text`.
    static int furnish(int parent, const QString &text, int tally)
    {
        // Returns the part, not the record; tests reach the record through the part's group. Each
        // call makes a group of its own, so sharing one has to be set up by hand as in SetUp.
        const int part = Qvi_CreateChildParts(parent);
        const int group = Qvi_CreateModel();
        Qvi_AddModel(part, group);
        const int record = Qvi_CreateAttribute();
        Qvi_AddAttribute(group, record);
        Qvi_SetAttribute(record, text, tally);
        return part;
    }

    // Opens on a level with a selected part; the defaults stand for the whole house with nothing
    // selected. The lambdas read the fixture's members when they are called, so a test may set
    // `chosen` even after the dialog is open. A second call destroys the first dialog.
    sora::ATR_TOTAL &open(int level = 0, int selected = -1)
    {
        sora::ATR_TOTAL::Services s{messages, {}, dir.path(), QStringLiteral("ソラベルタ"), {}, {}, {},
                                    QStringLiteral(SORA_TEST_SHARE_DIR "/"), dir.filePath(QStringLiteral("集計表"))};
        s.selectTextSaveFile = [this](QString &path) {
            // The save dialog adds 1 and the template dialog 10, so one number tells which was
            // asked and how often. An empty `chosen` plays the user who cancels.
            ++browsed;
            path = chosen;
            return !chosen.isEmpty();
        };
        s.selectSheetMasterFile = [this](QString &path) {
            browsed += 10;
            path = chosen;
            return !chosen.isEmpty();
        };
        s.findSpreadsheetProgram = [this] { return sheetProgram; };
        s.openSpreadsheet = [this](const QString &file) {
            opened << file;
            return openAnswer;
        };
        s.showStatus = [this](const QString &text) { statusTexts << text; };
        form = std::make_unique<sora::ATR_TOTAL>(std::move(s));
        form->load(level, selected);
        // Shown because several tests check with isVisible that a refusal leaves the dialog open.
        form->show();
        return *form;
    }

    /// Chooses the output, types `path` and presses OK.
    void run(int output, const QString &path)
    {
        // The output is chosen before the path is typed, since choosing an output empties or
        // replaces the path.
        form->OutOption(output)->click();
        form->PathText()->setText(path);
        form->OKCmd()->click();
    }

    QByteArray contents(const QString &path) const
    {
        // The marker keeps a file that cannot be opened apart from one that is there but empty.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Declared first and so destroyed last, after the dialog, which was given paths inside it.
    QTemporaryDir dir;
    RecordingPresenter messages;
    std::unique_ptr<sora::ATR_TOTAL> form;
    QString chosen;
    int browsed = 0;
    QString sheetProgram; ///< the desktop's spreadsheet program; none unless a test says
    QStringList opened;   ///< workbooks handed to it
    QStringList statusTexts; ///< what the status bar was told
    bool openAnswer = true;
    int room = -1, chair = -1, table = -1, shelf = -1;
};

TEST_F(PartsListDialog, OpensOnTheWholeHouseWithCsvOutput)
{
    sora::ATR_TOTAL &dialog = open(0, -1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("パーツリスト出力"));
    EXPECT_TRUE(dialog.PartsOption(0)->isChecked());
    // The three choices are the whole house, the level shown and the selected part. With level 0
    // the second would repeat the first, and with no selection the third has nothing to list.
    EXPECT_FALSE(dialog.PartsOption(1)->isEnabled()) << "the level shown is the whole house";
    EXPECT_FALSE(dialog.PartsOption(2)->isEnabled()) << "no part selected";
    EXPECT_TRUE(dialog.OutOption(0)->isEnabled()) << "the program fills the workbook itself";
    EXPECT_TRUE(dialog.OutOption(1)->isChecked()) << "without a spreadsheet program CSV comes first";
    EXPECT_EQ(dialog.Label1()->text(), QStringLiteral("出力ﾌｧｲﾙ"));
    EXPECT_EQ(dialog.RefaCmd()->text(), QStringLiteral("設定"));
    EXPECT_FALSE(dialog.Frame1()->isEnabled());

    // Inside a room and with a part selected, both narrower choices open up.
    open(room, chair);
    EXPECT_TRUE(form->PartsOption(1)->isEnabled());
    EXPECT_TRUE(form->PartsOption(2)->isEnabled());
}

TEST_F(PartsListDialog, SettingTheFileAsksTheSaveDialogAndChoosingAnOutputEmptiesThePath)
{
    sora::ATR_TOTAL &dialog = open();
    chosen = dir.filePath(QStringLiteral("一覧.csv"));
    dialog.RefaCmd()->click();
    EXPECT_EQ(browsed, 1);
    EXPECT_EQ(dialog.PathText()->text(), chosen);
    // A path chosen for CSV is not carried over to the text output.
    dialog.OutOption(2)->click();
    EXPECT_EQ(dialog.PathText()->text(), QString());
}

TEST_F(PartsListDialog, TheCsvOfTheHouseCountsTheLinkedChairsTwice)
{
    if (!csvReaderAvailable())
        GTEST_SKIP() << "python3 is not installed";
    open();
    const QString path = dir.filePath(QStringLiteral("一覧.csv"));
    // The spaces around the path must be dropped: the file is looked for below under the bare
    // path.
    run(sora::ATR_TOTAL::Csv, QStringLiteral("  ") + path + QStringLiteral(" "));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(QFile::exists(form->ListingPath())) << "the listing goes once the list is written";
    // The 2 counts entries, chair and table, not the three pieces of furniture.
    EXPECT_EQ(statusTexts, QStringList{sora::ATR_TOTAL::writtenStatusText(path, 2)});
    QString error;
    const std::optional<CsvRows> rows = readCsvFile(path, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    ASSERT_EQ(rows->size(), 3u);
    // Row 0 is the heading. Name and number keep their padding to 48, while the price 12,000 is
    // written as 12000 and the count is 2 for the linked pair.
    EXPECT_EQ((*rows)[1], (QStringList{QStringLiteral("椅子, 木製").leftJustified(48),
                                       QStringLiteral("DC-\"1\"").leftJustified(48), QStringLiteral("12000"),
                                       QStringLiteral("2")}));
    EXPECT_EQ((*rows)[2], (QStringList{QStringLiteral("食卓").leftJustified(48), QStringLiteral("DT-9").leftJustified(48),
                                       QStringLiteral("48000"), QStringLiteral("1")}));
}

TEST_F(PartsListDialog, TheTextFileOfTheSelectedPartHoldsItsSlotAndCount)
{
    open(room, chair);
    form->PartsOption(2)->click();
    const QString path = dir.filePath(QStringLiteral("一覧.txt"));
    run(sora::ATR_TOTAL::Text, path);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const QStringList lines = QString::fromUtf8(contents(path)).split(QStringLiteral("\r\n"));
    // Splitting at each line end leaves an empty third piece after the last one, so 3 means two
    // written lines.
    ASSERT_EQ(lines.size(), 3) << "the heading, one entry and the last line end";
    // The entry is the first 255 of the 256 characters with the count straight after them, so the
    // count takes the place of the last padding space. It is 1 because the selected chair alone is
    // listed, without its twin.
    EXPECT_EQ(lines[1], attributeOf(QStringLiteral("椅子, 木製"), QStringLiteral("DC-\"1\""), QStringLiteral("12,000")).left(255)
                            + u'1');
}

// A path that amounts to no name; `name` becomes the end of the test's name.
struct MissingNameCase {
    const char *name;
    QString path;
};

// Adds the parameter to the fixture, which derives from the plain test class and has none of its
// own.
class PartsListWithoutAName : public PartsListDialog, public testing::WithParamInterface<MissingNameCase> {};

TEST_P(PartsListWithoutAName, IsAskedForAndTheDialogStaysOpen)
{
    open();
    run(sora::ATR_TOTAL::Csv, GetParam().path);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ファイル名チェック"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ファイル名を入力してください"));
    EXPECT_EQ(messages.shown[0].icon, sora::MessagePresenter::Icon::Warning);
    EXPECT_TRUE(form->isVisible());
    // Lists the files directly in the directory; the settings folders below it do not count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Paths, PartsListWithoutAName,
                         testing::Values(MissingNameCase{"Empty", QString()},
                                         MissingNameCase{"SpacesOnly", QStringLiteral("   ")}),
                         [](const testing::TestParamInfo<MissingNameCase> &info) { return std::string(info.param.name); });

TEST_F(PartsListDialog, NothingCountedIsSaidAndTheDialogCloses)
{
    // The chairs share this record, so one change takes both out of the count and leaves the table
    // as the one counted part.
    Qvi_SetAttribute(Qvi_GetAttributeIndex(Qvi_GetPartsModelIndex(chair)), QStringLiteral("椅子"), 0);
    const QString path = dir.filePath(QStringLiteral("一覧.csv"));
    // The selected shelf has a tally of 0, so its list is empty although the table in the room is
    // still counted. The message therefore speaks of the chosen level.
    open(room, shelf);
    form->PartsOption(2)->click();
    run(sora::ATR_TOTAL::Csv, path);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("指定した階層には集計可能なパーツがありません。"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ"));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(path));

    // With the table out as well nothing in the house is counted, and the message no longer
    // mentions a level. The recorder keeps the first message, hence the 2 below.
    Qvi_SetAttribute(Qvi_GetAttributeIndex(Qvi_GetPartsModelIndex(table)), QString(), 0);
    open();
    run(sora::ATR_TOTAL::Csv, path);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("集計可能なパーツがありません。"));
}

TEST_F(PartsListDialog, AFileThereIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString path = dir.filePath(QStringLiteral("一覧.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The file needs some content, because an empty one is replaced without a question.
    old.write("old");
    old.close();
    open();
    messages.answers = {sora::MessagePresenter::Answer::Cancel};
    run(sora::ATR_TOTAL::Csv, path);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ファイルが存在します。\n上書きしてもよろしいですか"));
    EXPECT_EQ(messages.shown[0].buttons, sora::MessagePresenter::Buttons::OkCancel);
    EXPECT_EQ(contents(path), QByteArray("old"));
    EXPECT_TRUE(form->isVisible());

    messages.answers = {sora::MessagePresenter::Answer::Ok};
    // The dialog is still open with its path, so OK alone repeats the attempt, this time with
    // consent. The new file starts with the UTF-8 byte order mark, which also shows that the old
    // text is gone.
    form->OKCmd()->click();
    EXPECT_TRUE(contents(path).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(PartsListDialog, AnEmptyFileThereIsReplacedWithoutAQuestion)
{
    const QString path = dir.filePath(QStringLiteral("一覧.txt"));
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    // Opening for writing and closing again leaves a file of 0 bytes on disk.
    empty.close();
    open();
    run(sora::ATR_TOTAL::Text, path);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(QString::fromUtf8(contents(path)).startsWith(QStringLiteral("名称")));
}

TEST_F(PartsListDialog, AFileThatCannotBeWrittenIsSaidAndTheDialogStaysOpen)
{
    // The folder in this path is never made, so the file cannot be created.
    const QString path = dir.filePath(QStringLiteral("無い/一覧.csv"));
    open();
    run(sora::ATR_TOTAL::Csv, path);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, sora::ATR_TOTAL::writeFailedText(path));
    EXPECT_TRUE(form->isVisible());
    // The listing is removed after a failure too, not just after a written list.
    EXPECT_FALSE(QFile::exists(form->ListingPath()));
}

// ---- the spreadsheet output

class PartsListSpreadsheet : public PartsListDialog {
protected:
    // The base goes first to build the room and the settings store. Naming a spreadsheet program
    // then makes the dialog open on the spreadsheet output instead of CSV.
    void SetUp() override
    {
        PartsListDialog::SetUp();
        sheetProgram = QStringLiteral("calc.desktop");
    }
    static QString defaultTemplate() { return QStringLiteral(SORA_TEST_SHARE_DIR "/sample/集計表.xlsx"); }

    // The file is closed when the function returns, so its bytes are on disk before the dialog
    // reads it.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(PartsListSpreadsheet, OpensOnTheInstallsTemplateAndShowsItAgainAfterCsv)
{
    sora::ATR_TOTAL &dialog = open();
    EXPECT_TRUE(dialog.OutOption(0)->isChecked());
    EXPECT_EQ(dialog.OutOption(0)->text(), QStringLiteral("表計算ソフト起動"));
    EXPECT_EQ(dialog.Label1()->text(), QStringLiteral("帳票ﾏｽﾀｰ"));
    EXPECT_EQ(dialog.RefaCmd()->text(), QStringLiteral("参照"));
    EXPECT_TRUE(dialog.Frame1()->isEnabled());
    EXPECT_EQ(dialog.PathText()->text(), defaultTemplate());
    const QStringList numbers{dialog.RowCol(0)->text(), dialog.RowCol(1)->text(), dialog.RowCol(2)->text(),
                              dialog.RowCol(3)->text()};
    // Row and column of the first entry, then row and column of the total amount: 10 and 2 are
    // cell B10, 7 and 4 are cell D7, the cells the filling test reads back.
    EXPECT_EQ(numbers, (QStringList{"10", "2", "7", "4"}));

    dialog.OutOption(1)->click();
    EXPECT_EQ(dialog.PathText()->text(), QString());
    chosen = dir.filePath(QStringLiteral("別.xlsx"));
    dialog.OutOption(0)->click();
    dialog.RefaCmd()->click();
    EXPECT_EQ(browsed, 10) << "参照 asks for a template";
    EXPECT_EQ(dialog.PathText()->text(), chosen);
    dialog.OutOption(1)->click();
    dialog.OutOption(0)->click();
    // OK was never pressed, so the browsed template was not stored, and coming back to this output
    // shows the stored or default one again.
    EXPECT_EQ(dialog.PathText()->text(), defaultTemplate()) << "the remembered template, not the one browsed since";
}

TEST_F(PartsListSpreadsheet, StoredSettingsAreShown)
{
    sora::TallySheetLink link{QStringLiteral("/srv/帳票.xlsx"), 20, 3, 5, 6};
    // Saved before the dialog opens, because the boxes are filled while it loads. The four numbers
    // are in the order of the boxes: 20 goes to the first and 6 to the last.
    link.save();
    sora::ATR_TOTAL &dialog = open();
    EXPECT_EQ(dialog.PathText()->text(), link.file);
    EXPECT_EQ(dialog.RowCol(0)->text(), QStringLiteral("20"));
    EXPECT_EQ(dialog.RowCol(3)->text(), QStringLiteral("6"));
}

TEST_F(PartsListSpreadsheet, FillsACopyOfTheTemplateAndHandsItToTheSpreadsheetProgram)
{
    if (!xlsxReaderAvailable())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    // The table's price is written in a currency: its cell keeps the text, its amount is 0.
    Qvi_SetAttribute(Qvi_GetAttributeIndex(Qvi_GetPartsModelIndex(table)),
                     attributeOf(QStringLiteral("食卓"), QStringLiteral("DT-9"), QStringLiteral("¥48,000")), 1);
    open();
    // No path is typed: the dialog already shows the default template. It is a copy of it that is
    // filled and opened, under the folder given to the dialog.
    form->OKCmd()->click();
    EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text.toStdString());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], form->filledWorkbook());
    EXPECT_TRUE(opened[0].startsWith(dir.filePath(QStringLiteral("集計表/集計表_"))));
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".xlsx")));
    EXPECT_FALSE(QFile::exists(form->ListingPath()));
    EXPECT_EQ(sora::TallySheetLink::load({})->file, defaultTemplate()) << "the settings are kept";

    QString error;
    const std::optional<QJsonObject> book = readXlsxFile(opened[0], &error);
    ASSERT_TRUE(book) << error.toStdString();
    const QJsonObject cells = (*book)[QStringLiteral("Sheet1")].toObject();
    // Goes through a variant so that the same helper reads text and number cells.
    const auto cell = [&](const char *ref) { return cells[QLatin1String(ref)].toVariant(); };
    EXPECT_EQ(cell("B9").toString(), QStringLiteral("名称")) << "the template's heading";
    EXPECT_EQ(cell("B10").toString(), QStringLiteral("椅子, 木製"));
    EXPECT_EQ(cell("C10").toString(), QStringLiteral("DC-\"1\""));
    EXPECT_EQ(cell("D10").toDouble(), 12000);
    EXPECT_EQ(cell("E10").toDouble(), 2);
    // Price times count: 12000 x 2 = 24000.
    EXPECT_EQ(cell("F10").toDouble(), 24000);
    EXPECT_EQ(cell("B11").toString(), QStringLiteral("食卓"));
    // The comma is dropped as in a plain price, but the currency sign keeps it from being a
    // number, so it stays text and the row's amount is 0.
    EXPECT_EQ(cell("D11").toString(), QStringLiteral("¥48000"));
    EXPECT_EQ(cell("E11").toDouble(), 1);
    EXPECT_EQ(cell("F11").toDouble(), 0);
    EXPECT_FALSE(cells.contains(QStringLiteral("F12"))) << "one empty row before the total";
    // The entries fill rows 10 and 11, row 12 stays empty and the total follows in row 13: 24000 +
    // 0. The same sum goes to D7, the cell named by the last two boxes.
    EXPECT_EQ(cell("F13").toDouble(), 24000);
    EXPECT_EQ(cell("D7").toDouble(), 24000);
}

TEST_F(PartsListDialog, WithoutASpreadsheetProgramTheWorkbookIsFilledAndItsPlaceSaid)
{
    if (!xlsxReaderAvailable())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    open();
    // Uses the plain fixture, where no spreadsheet program is found and CSV is preselected, so
    // this output has to be clicked first.
    form->OutOption(sora::ATR_TOTAL::Spreadsheet)->click();
    EXPECT_EQ(form->PathText()->text(), QStringLiteral(SORA_TEST_SHARE_DIR "/sample/集計表.xlsx"));
    form->OKCmd()->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const QString filled = form->filledWorkbook();
    ASSERT_EQ(messages.shown.size(), 1u);
    // The workbook was not handed on, so the message has to carry its path for the user to find
    // it.
    EXPECT_EQ(messages.shown[0].text, sora::ATR_TOTAL::filledNotOpenedText(filled));
    EXPECT_TRUE(messages.shown[0].text.contains(filled));
    EXPECT_TRUE(opened.isEmpty()) << "nothing to hand it to";
    EXPECT_EQ(statusTexts, QStringList{sora::ATR_TOTAL::writtenStatusText(filled, 2)});
    QString error;
    const std::optional<QJsonObject> book = readXlsxFile(filled, &error);
    ASSERT_TRUE(book) << error.toStdString();
    const QJsonObject cells = (*book)[QStringLiteral("Sheet1")].toObject();
    EXPECT_EQ(cells[QStringLiteral("B10")].toString(), QStringLiteral("椅子, 木製"));
    EXPECT_EQ(cells[QStringLiteral("E10")].toDouble(), 2);
}

TEST_F(PartsListSpreadsheet, AProgramThatDoesNotStartIsSaidAndTheCopyStays)
{
    // The program is found but opening the workbook fails, which has its own message, different
    // from the one for no program at all.
    openAnswer = false;
    open();
    form->OKCmd()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, sora::ATR_TOTAL::notOpenedText(form->filledWorkbook()));
    EXPECT_TRUE(QFile::exists(form->filledWorkbook()));
}

// The expected message is a function of the path because the temporary directory is not known yet
// when the cases are listed. Lambdas without captures convert to the plain pointer.
struct UnusableTemplateCase {
    const char *name;
    QByteArray bytes; ///< written as "帳票.xls"; empty: the file is not there
    int startColumn;
    QString (*text)(const QString &path);
};

// Derives from the spreadsheet fixture so that this output is preselected and its template and
// number boxes are in use.
class PartsListWithAnUnusableTemplate : public PartsListSpreadsheet,
                                        public testing::WithParamInterface<UnusableTemplateCase> {};

TEST_P(PartsListWithAnUnusableTemplate, IsSaidAndTheDialogStaysOpen)
{
    const UnusableTemplateCase &c = GetParam();
    const QString path = dir.filePath(QStringLiteral("帳票.xls"));
    if (!c.bytes.isEmpty())
        writeFile(QStringLiteral("帳票.xls"), c.bytes);
    open();
    // The bytes "default" are a marker, not content: that case uses the installed template and
    // drops the file just written. Path and column are set after opening, since loading fills both
    // boxes.
    form->PathText()->setText(c.bytes == "default" ? defaultTemplate() : path);
    if (c.bytes == "default")
        QFile::remove(path);
    form->RowCol(1)->setText(QString::number(c.startColumn));
    form->OKCmd()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.text(path));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(opened.isEmpty());
    // No half-filled copy may stay behind; a folder that was never made gives an empty list as
    // well.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("集計表"))).entryList(QDir::Files), QStringList{});
}

// The legacy case is 8 + 504 = 512 bytes long. An entry takes five columns, B to F in the default
// layout, so a start at 16381 would end at 16385, one past the last column of an xlsx sheet,
// 16384.
INSTANTIATE_TEST_SUITE_P(
    Table, PartsListWithAnUnusableTemplate,
    testing::Values(
        UnusableTemplateCase{"Missing", {}, 2, [](const QString &) { return sora::ATR_TOTAL::noTemplateText(); }},
        UnusableTemplateCase{"LegacyXls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'), 2,
                             [](const QString &path) {
                                 return sora::ATR_TOTAL::sheetFillText(sora::SheetFillResult::LegacyWorkbook, path);
                             }},
        UnusableTemplateCase{"NotAWorkbook", "名称,型番\r\n", 2,
                             [](const QString &path) {
                                 return sora::ATR_TOTAL::sheetFillText(sora::SheetFillResult::NotAWorkbook, path);
                             }},
        UnusableTemplateCase{"CellsBeyondTheLastColumn", "default", 16381,
                             [](const QString &) { return sora::ATR_TOTAL::cellsOutsideText(); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

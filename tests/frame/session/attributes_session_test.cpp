// Part attributes in the running program: the Edit menu's パーツ属性設定 on a
// part of the sample house, the attribute shown in the hierarchy window, and
// the Tool menu's パーツリスト出力 writing the CSV of the whole house and
// filling a copy of the spreadsheet template, which goes to the desktop's
// spreadsheet program (stand-ins of xdg-mime and xdg-open on PATH).

#include "running_session.h"
#include "shell_program.h"
#include "output/attributes/xlsx_reader.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/status/status_bar.h"
#include "output/atr_set_form.h"
#include "output/atr_total.h"
#include "panes/selection.h"
#include "parts/tree_item_switches.h"
#include "parts/tree_key.h"
#include "parts/tree_service.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Opens a private copy of the sample house in the running program and picks one part that draws a
// group. The attributes belong to the group, not to the part, so the tests keep both numbers.
class AttributesInTheRunningProgram : public RunningSession {
protected:
    // Works on a copy, because the tests change the document and must leave the shared sample
    // alone.
    void SetUp() override
    {
        RunningSession::SetUp();
        const QString share = QStringLiteral(SORA_TEST_SHARE_DIR "/");
        const QString pictures = QStringLiteral("sample/house/");
        const QString document = folder() + QStringLiteral("/house.qrm");
        ASSERT_TRUE(QFile::copy(share + QStringLiteral("sample/house.qrm"), document));
        // The pictures keep their path relative to the document, sample/house/, so the copied
        // document finds them as the original does.
        ASSERT_TRUE(QDir(folder()).mkpath(pictures));
        for (const QString &picture : QDir(share + pictures).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(share + pictures + picture, folder() + u'/' + pictures + picture));
        ASSERT_TRUE(start({document}));
        // Needs the loaded document, so it comes after start. Part 0 is the root from which the
        // search goes down.
        part = firstPartWithAGroup(0);
        ASSERT_GT(part, 0) << "the sample house has parts that draw something";
        group = Qvi_GetPartsModelIndex(part);
    }

    /// The first part below `parent`, depth first, that draws a group; -1 none.
    static int firstPartWithAGroup(int parent)
    {
        // Each child is tested before its own children, so a part is preferred to anything below
        // it.
        for (int i = 0; i < Qvi_GetChildPartsNum(parent); ++i) {
            const int child = Qvi_GetChildPartsIndex(parent, i);
            // Group numbers start at 0, so 0 counts as a group; a negative number means the part
            // draws none.
            if (Qvi_GetPartsModelIndex(child) >= 0)
                return child;
            // Part 0 is the root and cannot be a result, so anything above 0 is a find and -1 lets
            // the loop go on to the next child.
            if (const int below = firstPartWithAGroup(child); below > 0)
                return below;
        }
        return -1;
    }

    /// The group's attribute record, made when it has none; -1 when none can be made.
    int attributeRecordOfTheGroup() const
    {
        // An existing record is reused, since the sample's group may already carry one.
        if (const int record = Qvi_GetAttributeIndex(group); record >= 0)
            return record;
        // A new record belongs to nothing until it is added to the group, so both calls must
        // succeed for it to be of use.
        const int record = Qvi_CreateAttribute();
        return record >= 0 && Qvi_AddAttribute(group, record) == 0 ? record : -1;
    }

    // Both stay -1 until SetUp has found a part.
    int part = -1, group = -1;
};

// Follows one attribute all the way: typed into the dialog, stored in the group's record, shown in
// the hierarchy window and written to the CSV file.
TEST_F(AttributesInTheRunningProgram, AnAttributeSetOnAPartOfTheHouseIsShownAndCounted)
{
    session->drawingArea().selection().selectPart(part, true);
    const sora::Command *item = window().commands().find(QStringLiteral("SetAttributeMenu"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled()) << "offered for a selected part";
    // Reset here so that a flag set by the loading cannot pass for one set by the dialog.
    context->state.g_DocumentModified = 0;

    bool shown = false;
    // Registered before the command runs, since the dialog has to be answered while it is open.
    // The name and the price contain commas on purpose, as the CSV file must cope with both.
    answerWhenShown<sora::Atr_SetForm>([&](sora::Atr_SetForm &dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("パーツ属性設定"));
        dialog.AtrNameText()->setText(QStringLiteral("椅子, 木製"));
        dialog.AtrNoText()->setText(QStringLiteral("DC-1"));
        dialog.AtrMnyText()->setText(QStringLiteral("12,000"));
        dialog.AtrSw()->setChecked(true);
        dialog.OKCmd()->click();
    });
    EXPECT_TRUE(window().commands().run(QStringLiteral("SetAttributeMenu")));
    ASSERT_TRUE(shown);
    const int record = Qvi_GetAttributeIndex(group);
    ASSERT_GE(record, 0);
    QString text;
    int tally = 0;
    ASSERT_EQ(Qvi_GetAttribute(record, text, tally), 0);
    // A record is one string of fixed columns filled up with spaces: 48 for the name, 48 for the
    // number and 16 for the price, 112 together.
    EXPECT_EQ(text.left(112), QStringLiteral("椅子, 木製").leftJustified(48) + QStringLiteral("DC-1").leftJustified(48)
                                  + QStringLiteral("12,000").leftJustified(16));
    // The tally comes from the AtrSw box ticked above; it makes the parts list count this group.
    EXPECT_EQ(tally, 1);
    EXPECT_NE(context->state.g_DocumentModified, 0);

    // The hierarchy window shows the attribute under the group, once its item kind is switched on.
    sora::TreeItemSwitches items;
    // The switch is written before the window opens, so that the tree is built with attribute
    // nodes in it.
    items.set(sora::TreeItemKind::Attribute, true);
    sora::TreeItemSettings::write(items);
    sora::PartsTreeService &tree = session->drawingArea().tree();
    tree.open();
    ASSERT_NE(tree.window(), nullptr);
    // A group can have several nodes, one for each place it is used. The first is enough here, and
    // its key leads to the attribute node below it.
    const std::vector<QTreeWidgetItem *> groupNodes = tree.window()->TV().groupNodes(group);
    ASSERT_FALSE(groupNodes.empty());
    const QTreeWidgetItem *attributeNode =
        tree.window()->TV().node(sora::PartsTreeKey::attribute(sora::PartsTreeView::keyOf(groupNodes.front())));
    ASSERT_NE(attributeNode, nullptr);
    EXPECT_EQ(attributeNode->text(0), QStringLiteral("属性:椅子, 木製"));
    tree.close();

    const QString csv = folder() + QStringLiteral("/パーツリスト.csv");
    answerWhenShown<sora::ATR_TOTAL>([&](sora::ATR_TOTAL &dialog) {
        EXPECT_TRUE(dialog.PartsOption(0)->isChecked());
        dialog.OutOption(1)->click(); // CSV, whether or not the desktop has a spreadsheet program
        dialog.PathText()->setText(csv);
        dialog.OKCmd()->click();
    });
    EXPECT_TRUE(window().commands().run(QStringLiteral("AttrSumMenu")));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The rows of the file end in CR LF, so splitting at LF alone would leave a CR on each line
    // and no row would match.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // The name stands in quotes because of its comma and, like the number, keeps its filling
    // spaces. The price loses its comma, 12,000 becoming 12000. The last field is how many parts
    // use the group.
    const QString expected = u'"' + QStringLiteral("椅子, 木製").leftJustified(48) + QStringLiteral("\",")
                             + QStringLiteral("DC-1").leftJustified(48) + QStringLiteral(",12000,")
                             + QString::number(Qvi_GetParentPartsNum(group));
    // Looks for the row anywhere in the file, so headings and other rows do not matter.
    EXPECT_TRUE(lines.contains(expected)) << lines.join(u'\n').toStdString();
}

TEST_F(AttributesInTheRunningProgram, ThePartsListFillsACopyOfTheTemplateForTheSpreadsheetProgram)
{
    // The finished workbook is read back with this Python package; without it there is nothing to
    // check the cells with.
    if (!xlsxReaderAvailable())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    const int record = attributeRecordOfTheGroup();
    ASSERT_GE(record, 0);
    // Writes the record directly, in the same 48, 48 and 16 columns the dialog produces, with the
    // tally on.
    ASSERT_EQ(Qvi_SetAttribute(record,
                               QStringLiteral("椅子").leftJustified(48) + QStringLiteral("DC-1").leftJustified(48)
                                   + QStringLiteral("12,000").leftJustified(16),
                               1),
              0);

    // The desktop: a spreadsheet program for .xlsx, and an opener that writes down what it was given.
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    // The opener writes the path it was given into this file; its appearance is the sign that the
    // opener has run.
    const QString record_ = QDir(programs.path()).filePath(QStringLiteral("opened"));
    const auto writeProgram = [&](const QString &name, const QString &body) {
        ASSERT_TRUE(WriteShellProgram(QDir(programs.path()).filePath(name), body.toUtf8()));
    };
    // Answers for the .xlsx type only, which arrives as the third argument; for any other type it
    // prints nothing and fails.
    writeProgram(QStringLiteral("xdg-mime"),
                 QStringLiteral("[ \"$3\" = application/vnd.openxmlformats-officedocument.spreadsheetml.sheet ] "
                                "&& echo calc.desktop\n"));
    // Writes under another name and then renames, so the wait below cannot see the file before its
    // content is complete.
    writeProgram(QStringLiteral("xdg-open"), QStringLiteral("printf '%s' \"$1\" > '%1.part'\nmv '%1.part' '%1'\n").arg(record_));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(programs.path()) + ':' + path);

    const QString sheetTemplate = QStringLiteral(SORA_TEST_SHARE_DIR "/sample/集計表.xlsx");
    bool shown = false;
    answerWhenShown<sora::ATR_TOTAL>([&](sora::ATR_TOTAL &dialog) {
        shown = true;
        EXPECT_TRUE(dialog.OutOption(0)->isChecked()) << "the desktop has a spreadsheet program";
        EXPECT_TRUE(dialog.PathText()->text().endsWith(QStringLiteral("/sample/集計表.xlsx")));
        dialog.PathText()->setText(sheetTemplate);
        dialog.OKCmd()->click();
    });
    EXPECT_TRUE(window().commands().run(QStringLiteral("AttrSumMenu")));
    // The opener may still be running when the command returns, so its file is waited for, up to
    // 30 seconds.
    const bool opened = waitFor([&] { return QFile::exists(record_); }, 30000);
    // Restored before the assertions, as a failing ASSERT leaves the test at once and would pass
    // the changed PATH on to later tests.
    qputenv("PATH", path);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(messages.shown.empty());

    QFile given(record_);
    ASSERT_TRUE(given.open(QIODevice::ReadOnly));
    const QString copy = QString::fromUtf8(given.readAll());
    // The opener must get a filled copy in the user's data folder and not the template itself.
    EXPECT_TRUE(copy.startsWith(folder() + QStringLiteral("/data/soraberuta/集計表/集計表_"))) << copy.toStdString();
    QString error;
    const std::optional<QJsonObject> book = readXlsxFile(copy, &error);
    ASSERT_TRUE(book) << error.toStdString();
    const QJsonObject cells = (*book)[QStringLiteral("Sheet1")].toObject();
    const double count = Qvi_GetParentPartsNum(group);
    EXPECT_EQ(cells[QStringLiteral("B10")].toString(), QStringLiteral("椅子"));
    EXPECT_EQ(cells[QStringLiteral("C10")].toString(), QStringLiteral("DC-1"));
    // Read as a number: the price typed as 12,000 has to reach the cell as 12000 and not as text,
    // or the sheet could not calculate with it.
    EXPECT_EQ(cells[QStringLiteral("D10")].toDouble(), 12000);
    EXPECT_EQ(cells[QStringLiteral("E10")].toDouble(), count);
    // Price times count: a group used by 3 parts would give 36000.
    EXPECT_EQ(cells[QStringLiteral("F10")].toDouble(), 12000 * count);
    EXPECT_EQ(cells[QStringLiteral("D7")].toDouble(), 12000 * count) << "the total, as only this part is counted";
    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("Message")),
              sora::ATR_TOTAL::writtenStatusText(copy, 1));
}

// The workbook must be filled all the same, with a message naming it in place of opening it.
TEST_F(AttributesInTheRunningProgram, WithoutADesktopSpreadsheetProgramThePartsListSaysWhereTheWorkbookIs)
{
    if (!xlsxReaderAvailable())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    const int record = attributeRecordOfTheGroup();
    ASSERT_GE(record, 0);
    ASSERT_EQ(Qvi_SetAttribute(record, QStringLiteral("棚").leftJustified(48) + QStringLiteral("SH-2").leftJustified(48)
                                           + QStringLiteral("5000").leftJustified(16),
                               1),
              0);
    // A desktop that knows no program for .xlsx.
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    // Succeeds but prints nothing, which is how the desktop says that no program is set for the
    // type.
    ASSERT_TRUE(WriteShellProgram(QDir(programs.path()).filePath(QStringLiteral("xdg-mime")), "exit 0\n"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(programs.path()) + ':' + path);

    bool shown = false;
    answerWhenShown<sora::ATR_TOTAL>([&](sora::ATR_TOTAL &dialog) {
        shown = true;
        EXPECT_TRUE(dialog.OutOption(0)->isEnabled()) << "offered although nothing opens workbooks";
        dialog.OutOption(0)->click();
        dialog.PathText()->setText(QStringLiteral(SORA_TEST_SHARE_DIR "/sample/集計表.xlsx"));
        dialog.OKCmd()->click();
    });
    EXPECT_TRUE(window().commands().run(QStringLiteral("AttrSumMenu")));
    // Put back before the first assertion that could end the test.
    qputenv("PATH", path);
    ASSERT_TRUE(shown);
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString where = messages.shown[0].text;
    // The message carries the path on its second line; section counts from 0, so 1 to 1 picks just
    // that line.
    const QString copy = where.section(u'\n', 1, 1);
    // Builds the whole message again from the path taken out of it, so the wording around the path
    // is checked as well.
    EXPECT_EQ(where, sora::ATR_TOTAL::filledNotOpenedText(copy));
    EXPECT_TRUE(copy.startsWith(folder() + QStringLiteral("/data/soraberuta/集計表/集計表_"))) << copy.toStdString();
    // The status line reports the written list just as it does when the workbook could be opened.
    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("Message")), sora::ATR_TOTAL::writtenStatusText(copy, 1));
    QString error;
    const std::optional<QJsonObject> book = readXlsxFile(copy, &error);
    ASSERT_TRUE(book) << error.toStdString();
    const QJsonObject cells = (*book)[QStringLiteral("Sheet1")].toObject();
    EXPECT_EQ(cells[QStringLiteral("B10")].toString(), QStringLiteral("棚"));
    EXPECT_EQ(cells[QStringLiteral("D10")].toDouble(), 5000);
}

} // namespace

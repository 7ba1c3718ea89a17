// The part-file property dialog: what it shows of a part file, a DXF file, a
// missing and a damaged file, its product-page button, and that measuring
// leaves the open document alone.

#include "dialog_services.h"
#include "file_property_files.h"

#include "library/pro_parts_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace file_properties_test;
using sora::Pro_PartsDialog;

namespace {

// Each test writes its files into a temporary folder, fills the dialog through InitDialog and
// reads the boxes back. The dialog is never shown unless a test needs a window, so most checks are
// on widget contents alone. Where a test opens a document first, it compares scene snapshots to
// prove that reading a file left that document as it was.
class PartsDialog : public testing::Test {
protected:
    void TearDown() override
    {
        // Unit and engine live outside the fixture, so a unit set by one test, such as the 2 of
        // SizesFollowTheLengthFormat, would otherwise change the size texts of the next one.
        Qvi_SetUnit(0);
        qv::engine().reset();
    }
    // With the trailing "/". SizesFollowTheLengthFormat passes the path without it, so InitDialog
    // has to cope with both forms.
    QString folder() const { return m_dir.path() + u'/'; }
    QString file(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    QStringList sizes() const
    {
        return {m_dialog.sizeBox(0).text(), m_dialog.sizeBox(1).text(), m_dialog.sizeBox(2).text()};
    }
    // In box order: maker, product name, number, then the two remaining attribute fields. Setting
    // boxes 0 to 2 by hand, as the button tests do, relies on the same order.
    QStringList makerTexts() const
    {
        QStringList texts;
        for (int i = 0; i < 5; ++i)
            texts << m_dialog.makerBox(i).text();
        return texts;
    }

    QTemporaryDir m_dir;
    DialogServices m_services;
    // Declared last because its initialiser uses m_services; it is also destroyed first, while the
    // services still exist.
    Pro_PartsDialog m_dialog{m_services.services()};
};

TEST_F(PartsDialog, ShowsThePartFileWithoutPuttingItIntoTheDocument)
{
    writePartFile(file("chair.v3i"),
                  {.maker = QStringLiteral(" ACME "),
                   .attribute = attributeText(QStringLiteral("  Chair"), QStringLiteral("X-1"),
                                              QStringLiteral("12000"), QStringLiteral("oak  "))});
    // Taken before InitDialog and compared only after the button click, so it covers both the
    // measuring and the opening of the page.
    const SceneSnapshot before = openDocument(m_dir.path());
    m_dialog.InitDialog(2, 5, folder(), QStringLiteral("chair.v3i"));

    EXPECT_EQ(m_dialog.fileNameBox().text(), QStringLiteral("chair.v3i"));
    // A picture of 96 x 64 is below 98 on both sides and keeps its size; (98 - 64) / 2 = 17 moves
    // it down from the origin 8.
    EXPECT_EQ(m_dialog.pictureRect(), QRect(8, 8 + 17, 96, 64));
    EXPECT_FALSE(m_dialog.pictureLabel().pixmap().isNull());
    EXPECT_EQ(sizes(), (QStringList{"200.0", "50.0", "80.0"}));
    EXPECT_TRUE(m_dialog.sizeNote().isHidden());
    // The maker as stored, the fields of the attribute text trimmed.
    EXPECT_EQ(makerTexts(), (QStringList{" ACME ", "Chair", "X-1", "12000", "oak"}));
    EXPECT_TRUE(m_dialog.productPageButton().isEnabled());
    m_dialog.productPageButton().click();
    // The maker goes into the address with its spaces, each encoded as %20, because the box holds
    // it untrimmed.
    EXPECT_EQ(m_services.openedPages(), QStringList{kProductPage + "?maker=%20ACME%20&number=X-1"});
    EXPECT_EQ(SceneSnapshot::take(), before);
    // Neither InitDialog nor the page button shows the dialog; that is left to the caller.
    EXPECT_FALSE(m_dialog.isVisible());
}

TEST_F(PartsDialog, SizesFollowTheLengthFormat)
{
    writePartFile(file("chair.v3i"));
    m_services.environment.g_LengthFormat = QStringLiteral("0.000");
    Qvi_SetUnit(2);
    m_dialog.InitDialog(0, 0, m_dir.path(), QStringLiteral("chair.v3i")); // no "/" at the end
    // Unit 2 is metres, so the 200, 50 and 80 mm of the file become 0.2, 0.05 and 0.08, and the
    // format pads them to three decimals.
    EXPECT_EQ(sizes(), (QStringList{"0.200", "0.050", "0.080"}));
}

struct ButtonRow {
    const char *name;
    QString maker, productName, number;
    bool enabled;
    QString query; ///< after the page address; empty: nothing opened
};

// PartsDialog is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PartsDialogButton : public PartsDialog, public testing::WithParamInterface<ButtonRow> {};

TEST_P(PartsDialogButton, FollowsMakerOrNameAndOpensTheirPage)
{
    // Without attributes the boxes start empty and the button off, so what the row types is the
    // only thing that can switch it on.
    writePartFile(file("chair.v3i"), {.withAttribute = false, .attribute = QString()});
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("chair.v3i"));
    ASSERT_FALSE(m_dialog.productPageButton().isEnabled());
    const ButtonRow &row = GetParam();
    m_dialog.makerBox(0).setText(row.maker);
    m_dialog.makerBox(1).setText(row.productName);
    m_dialog.makerBox(2).setText(row.number);
    EXPECT_EQ(m_dialog.productPageButton().isEnabled(), row.enabled);
    // Called directly because a click on a disabled button does nothing; this way the rows with
    // the button off also check that the handler itself opens no page.
    m_dialog.GoCGICmd_Click();
    if (row.query.isEmpty())
        EXPECT_TRUE(m_services.program.webPages.isEmpty());
    else
        EXPECT_EQ(m_services.openedPages(), QStringList{kProductPage + row.query});
}

// The product name takes the maker's place only when the maker is empty, and an empty number is
// left out of the query: "", "Chair", "" gives "?maker=Chair". A number alone opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PartsDialogButton,
    testing::Values(ButtonRow{"MakerAndNumber", "ACME", "Chair", "X-1", true, "?maker=ACME&number=X-1"},
                    ButtonRow{"NameStandsForAMissingMaker", "", "Chair", "", true, "?maker=Chair"},
                    ButtonRow{"NumberAloneIsNotEnough", "", "", "X-1", false, ""},
                    ButtonRow{"Nothing", "", "", "", false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PartsDialog, PageAddressOfAShareFolderWithoutProductKeepsTheButtonOff)
{
    writePartFile(file("chair.v3i"), {.attribute = attributeText("Chair", "", "", "")});
    // The name Chair alone would switch the button on, as the row NameStandsForAMissingMaker
    // shows, so the removed file is what keeps it off here. It has to go before InitDialog fills
    // the boxes.
    QFile::remove(m_services.share.filePath(QStringLiteral("Product")));
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("chair.v3i"));
    EXPECT_FALSE(m_dialog.productPageButton().isEnabled());
    m_dialog.GoCGICmd_Click();
    EXPECT_TRUE(m_services.program.webPages.isEmpty());
}

TEST_F(PartsDialog, GroupWithoutAttributesShowsSizeAndEmptyMakerBoxes)
{
    writePartFile(file("plain.v3i"), {.withAttribute = false, .attribute = QString()});
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("plain.v3i"));
    EXPECT_EQ(makerTexts(), (QStringList{"", "", "", "", ""}));
    EXPECT_FALSE(m_dialog.productPageButton().isEnabled());
    // The size comes from the shape and not from the attributes, so it is the same as that of the
    // chair file.
    EXPECT_EQ(sizes(), (QStringList{"200.0", "50.0", "80.0"}));
}

TEST_F(PartsDialog, DxfFileIsMeasuredWithEveryKindInMillimetres)
{
    // The copy gets an upper-case extension, so the file type has to be recognised whatever the
    // case.
    QFile::copy(dxfFixture("mixed.dxf"), file("mixed.DXF"));
    const SceneSnapshot before = openDocument(m_dir.path());
    Qvi_SetUnit(1);
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("mixed.DXF"));
    EXPECT_EQ(m_dialog.fileNameBox().text(), QStringLiteral("mixed.DXF"));
    EXPECT_TRUE(m_dialog.pictureLabel().pixmap().isNull());
    // Unit 1 shows centimetres: 1.0, 1.0 and 6.0 stand for 10, 10 and 60 mm.
    EXPECT_EQ(sizes(), (QStringList{"1.0", "1.0", "6.0"}));
    EXPECT_EQ(makerTexts(), (QStringList{"", "", "", "", ""}));
    EXPECT_FALSE(m_dialog.productPageButton().isEnabled());
    EXPECT_EQ(SceneSnapshot::take(), before);
}

TEST_F(PartsDialog, MissingFileShowsOnlyItsNameAndNothingOfTheFileBefore)
{
    writePartFile(file("chair.v3i"), {.attribute = attributeText("Chair", "X-1", "", "")});
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("chair.v3i"));
    // Proves that the first file did fill the boxes; otherwise finding them empty below would say
    // nothing about clearing.
    ASSERT_EQ(m_dialog.makerBox(1).text(), QStringLiteral("Chair"));
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("gone.v3i"));
    EXPECT_EQ(m_dialog.fileNameBox().text(), QStringLiteral("gone.v3i"));
    EXPECT_TRUE(m_dialog.pictureLabel().pixmap().isNull());
    EXPECT_EQ(sizes(), (QStringList{"", "", ""}));
    EXPECT_EQ(makerTexts(), (QStringList{"", "", "", "", ""}));
    // The note is for a file that is there but cannot be read; a missing one leaves the size boxes
    // empty without it.
    EXPECT_TRUE(m_dialog.sizeNote().isHidden());
    EXPECT_FALSE(m_dialog.productPageButton().isEnabled());
}

struct UnreadableRow {
    const char *name;
    QByteArray bytes; ///< empty: a part file cut in its data
};

class PartsDialogUnreadable : public PartsDialog, public testing::WithParamInterface<UnreadableRow> {};

TEST_P(PartsDialogUnreadable, SaysTheSizeCannotBeReadInsteadOfShowingOne)
{
    // The sound file carries a product name, so a dialog that kept attributes from a file it could
    // not read to the end would show "Chair" below.
    const QString sound = writePartFile(file("sound.v3i"), {.attribute = attributeText("Chair", "", "", "")});
    QString name = QStringLiteral("broken.v3i");
    // An empty byte array selects the part file, made by dropping the last 40 bytes of the sound
    // one; any other row is written as it stands under a .dxf name.
    if (GetParam().bytes.isEmpty())
        writeEdited(file("broken.v3i"), sound, [](QByteArray &b) { b.chop(40); });
    else {
        name = QStringLiteral("broken.dxf");
        browser_test::writeBytes(file("broken.dxf"), GetParam().bytes);
    }
    const SceneSnapshot before = openDocument(m_dir.path());
    m_dialog.InitDialog(0, 0, folder(), name);
    EXPECT_EQ(sizes(), (QStringList{"", "", ""}));
    // isHidden asks for the widget's own flag and so works although the dialog is never shown;
    // isVisible would be false in either case.
    EXPECT_FALSE(m_dialog.sizeNote().isHidden());
    EXPECT_EQ(m_dialog.sizeNote().text(), QStringLiteral("サイズを読み取れません"));
    EXPECT_EQ(makerTexts(), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(SceneSnapshot::take(), before);
}

// The DXF row stops right after the name of its first entity, with neither coordinates nor an end
// of section or file.
INSTANTIATE_TEST_SUITE_P(Files, PartsDialogUnreadable,
                         testing::Values(UnreadableRow{"PartFileCutShort", {}},
                                         UnreadableRow{"DxfWithoutEnd", "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST_F(PartsDialog, EnterInABoxPressesOk)
{
    writePartFile(file("chair.v3i"));
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("chair.v3i"));
    m_dialog.show();
    // Focus and key events need a window on the screen, so the test stops here if none appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    m_dialog.makerBox(2).setFocus();
    QTest::keyClick(&m_dialog.makerBox(2), Qt::Key_Return);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    // Return in a line edit presses a button of the dialog; this checks that it was OK and not the
    // product-page button.
    EXPECT_TRUE(m_services.program.webPages.isEmpty());
}

} // namespace

// The texture-file property dialog: a texture bank's paste method and
// attributes, a plain picture, a missing file, and the current palette
// texture it leaves behind.

#include "dialog_services.h"
#include "file_property_files.h"

#include "library/current_palette_texture.h"
#include "library/pro_tex_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace file_properties_test;
using sora::Pro_TexDialog;
using Attributes = std::map<QString, qv::TextureBankAttribute>;

namespace {

// Works like the fixture of the part-file dialog, with one more piece of shared state: the current
// palette texture, which InitDialog changes when it can read a file and leaves alone when the file
// is missing. Tests therefore look at both the boxes and m_current.
class TexDialog : public testing::Test {
protected:
    // The unit outlives the fixture and would otherwise show up in the paste-method text of the
    // next test.
    void TearDown() override { Qvi_SetUnit(0); }
    QString folder() const { return m_dir.path() + u'/'; }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QStringList makerTexts() const
    {
        QStringList texts;
        for (int i = 0; i < 5; ++i)
            texts << m_dialog.makerBox(i).text();
        return texts;
    }

    QTemporaryDir m_dir;
    DialogServices m_services;
    // The dialog works on this very object, which is how a test can read from it what InitDialog
    // loaded. It is declared before the dialog so that it is destroyed after it.
    sora::CurrentPaletteTexture m_current;
    Pro_TexDialog m_dialog{m_services.services(), m_current};
};

TEST_F(TexDialog, BankShowsItsSizeAttributesAndBecomesCurrent)
{
    // The price is stored as a number and the other four fields as text. The last three arguments
    // are the size mode, the width and the height.
    const QString path = browser_test::writeBank(file("tile.mtb"),
                                                 {{QStringLiteral("メーカー名"), QStringLiteral("ACME")},
                                                  {QStringLiteral("名称"), QStringLiteral(" Tile ")},
                                                  {QStringLiteral("型番"), QStringLiteral("T-9")},
                                                  {QStringLiteral("金額"), std::int32_t(0)},
                                                  {QStringLiteral("備考"), QStringLiteral("matt")}},
                                                 1, 900, 1800);
    Qvi_SetUnit(1);
    m_dialog.InitDialog(1, 3, folder(), QStringLiteral("tile.mtb"));
    EXPECT_EQ(m_dialog.fileNameBox().text(), QStringLiteral("tile.mtb"));
    // Width and height appear with the numbers given to the bank; the unit set above only chooses
    // the suffix, here cm.
    EXPECT_EQ(m_dialog.pasteMethodBox().text(), QStringLiteral("サイズ 900×1800cm"));
    // Shown as read: no trimming; the price of 0 as "0".
    EXPECT_EQ(makerTexts(), (QStringList{"ACME", " Tile ", "T-9", "0", "matt"}));
    EXPECT_FALSE(m_dialog.pictureLabel().pixmap().isNull());
    // The 64 x 64 picture fits into the box, so it keeps its size and moves (98 - 64) / 2 = 17 to
    // the right. A square one is centred across and stays at the top.
    EXPECT_EQ(m_dialog.pictureRect(), QRect(18, 11, 64, 64).translated(17, 0));
    EXPECT_TRUE(m_current.Loaded);
    EXPECT_TRUE(m_current.IsBank);
    EXPECT_EQ(m_current.Path, path);
    m_dialog.productPageButton().click();
    EXPECT_EQ(m_services.openedPages(), QStringList{kProductPage + "?maker=ACME&number=T-9"});
}

struct PasteRow {
    const char *name;
    // 0 gives repeat counts, 1 gives a size; the mode picks the Japanese word in front of the
    // numbers.
    int sizeMode;
    double width, height;
    int unit;
    QString expected;
};

class TexDialogPaste : public TexDialog, public testing::WithParamInterface<PasteRow> {};

TEST_P(TexDialogPaste, TellsRepeatCountsOrSizeInTheDisplayUnit)
{
    const PasteRow &row = GetParam();
    // No attributes are needed, as only the paste-method box is checked.
    browser_test::writeBank(file("bank.mtb"), {}, row.sizeMode, row.width, row.height);
    Qvi_SetUnit(row.unit);
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("bank.mtb"));
    EXPECT_EQ(m_dialog.pasteMethodBox().text(), row.expected);
}

// The numbers are written as short as they go: 1.5 and 0.25 get no padding zeros, 12 and 24 no
// decimal point.
INSTANTIATE_TEST_SUITE_P(
    Banks, TexDialogPaste,
    testing::Values(PasteRow{"RepeatCounts", 0, 2, 3, 0, "反復回数 2×3mm"},
                    PasteRow{"SizeInMetres", 1, 1.5, 0.25, 2, "サイズ 1.5×0.25m"},
                    PasteRow{"SizeInInches", 1, 12, 24, 3, "サイズ 12×24inch"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TexDialog, BankWithANameButNoMakerOpensThePageOfTheName)
{
    browser_test::writeBank(file("named.mtb"), {{QStringLiteral("名称"), QStringLiteral("Tile")}}, 0, 1, 1);
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("named.mtb"));
    EXPECT_EQ(makerTexts(), (QStringList{"", "Tile", "", "", ""}));
    // A click on a disabled button does nothing, so without this the failure would appear only as
    // a missing page.
    ASSERT_TRUE(m_dialog.productPageButton().isEnabled());
    m_dialog.productPageButton().click();
    // The name is sent as the maker, and with no number stored the query ends there.
    EXPECT_EQ(m_services.openedPages(), QStringList{kProductPage + "?maker=Tile"});
}

TEST_F(TexDialog, PlainPictureHasNoPasteMethodNorAttributes)
{
    // A bank read before must not lend its record to the picture.
    browser_test::writeBank(file("tile.mtb"), {{QStringLiteral("名称"), QStringLiteral("Tile")}}, 1, 900, 1800);
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("tile.mtb"));
    // Makes sure the bank did leave a text in the box, so that the empty box below proves it was
    // cleared.
    ASSERT_FALSE(m_dialog.pasteMethodBox().text().isEmpty());

    // Twice as wide as high and larger than the box: the width shrinks to 98 and the height to 49,
    // and the 49 left over halve to 24 in whole numbers, which moves the picture down.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file(QStringLiteral("brick.png"))));
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("brick.png"));
    EXPECT_TRUE(m_dialog.pasteMethodBox().text().isEmpty());
    EXPECT_EQ(makerTexts(), (QStringList{"", "", "", "", ""}));
    EXPECT_FALSE(m_dialog.productPageButton().isEnabled());
    EXPECT_EQ(m_dialog.pictureRect(), QRect(18, 11 + 24, 98, 49));
    EXPECT_TRUE(m_dialog.pictureStretched());
    EXPECT_EQ(m_current.Path, file(QStringLiteral("brick.png")));
    EXPECT_EQ(m_current.Ext, QStringLiteral("png"));
    // The flag was true after the bank, so it has to be set back together with path and extension.
    EXPECT_FALSE(m_current.IsBank);
}

TEST_F(TexDialog, MissingFileShowsOnlyItsNameAndLeavesTheCurrentTexture)
{
    const QString bank =
        browser_test::writeBank(file("tile.mtb"), {{QStringLiteral("名称"), QStringLiteral("Tile")}}, 1, 900, 1800);
    // Loads the bank first, so there is a current texture that the missing file could wrongly
    // replace.
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("tile.mtb"));
    m_dialog.InitDialog(0, 0, folder(), QStringLiteral("gone.mtb"));
    EXPECT_EQ(m_dialog.fileNameBox().text(), QStringLiteral("gone.mtb"));
    EXPECT_TRUE(m_dialog.pasteMethodBox().text().isEmpty());
    EXPECT_TRUE(m_dialog.pictureLabel().pixmap().isNull());
    EXPECT_EQ(makerTexts(), (QStringList{"", "", "", "", ""}));
    EXPECT_FALSE(m_dialog.productPageButton().isEnabled());
    // The boxes are emptied for the missing file, but the texture read last remains the current
    // one.
    EXPECT_EQ(m_current.Path, bank);
}

} // namespace

// Printing on its own, into PDF files through a scripted print dialog: the
// orthographic panes captured in print colours and the user's colours back
// afterwards, the status texts of a print, a cancel and a failure, the
// perspective pane drawn anew only at another size or resolution (and the
// screen picture when that fails), and the engine drawing the top pane on
// white with the print colours; the print dialog's size and resolution page.

#include "output_fakes.h"

#include "engine.h"
#include "output/pane_printing.h"
#include "output/print_colours.h"
#include "output/print_dialog.h"
#include "output/qt_print_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>

namespace output_test {
namespace {

/// Prints into a PDF file at `path` with the size and resolution given, or cancels.
class PdfPrintDialog : public sora::PrintDialog {
public:
    // The request is recorded before the cancel check, so a cancelled print still leaves its entry
    // in `requests` while the printer stays untouched.
    std::optional<sora::PrintDialogChoice> Qvi_ShowPrintDialog(const sora::PrintDialogRequest &request,
                                                                QPrinter &printer) override
    {
        requests.push_back(request);
        if (!choice)
            return std::nullopt;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        sora::PrintDialogChoice c = *choice;
        // A default `QSize` counts as empty, so a test can leave the size as `{}` and get the
        // pane's, here 120 x 80.
        if (c.size.isEmpty())
            c.size = request.paneSize;
        return c;
    }
    QString path;
    std::optional<sora::PrintDialogChoice> choice = sora::PrintDialogChoice{};
    std::vector<sora::PrintDialogRequest> requests;
};

class PanePrintingTest : public OutputFixture {
protected:
    // The base set-up runs first. The engine is reset because its colours live outside the fixture
    // and would otherwise carry over from an earlier test.
    void SetUp() override
    {
        OutputFixture::SetUp();
        qv::engine().reset();
        dialog.path = file(QStringLiteral("印刷.pdf"));
        // Each call is noted before `renderWorks` is looked at, so a failed drawing counts in
        // `renders` too. The null image is how failure is signalled to the printing code.
        printing.setPerspectiveRender([this](int level, QSize snapshotSize, QSize imageSize) {
            renders.push_back({level, snapshotSize, imageSize});
            if (!renderWorks)
                return QImage();
            QImage image(imageSize, QImage::Format_RGB32);
            image.fill(Qt::blue);
            return image;
        });
    }

    // Checks the file's first five bytes rather than its mere existence; a missing file fails at
    // `open` and gives false without a read.
    bool pdfWritten() const
    {
        QFile f(dialog.path);
        return f.open(QIODevice::ReadOnly) && f.read(5) == QByteArray("%PDF-");
    }

    struct Render {
        int level;
        QSize snapshot, image;
    };
    // Declared ahead of `printing`, which is constructed with it. Tests change `path` and `choice`
    // afterwards and expect the next print to follow them.
    PdfPrintDialog dialog;
    sora::PanePrinting printing{environment(), dialog};
    std::vector<Render> renders;
    bool renderWorks = true;
};

// Follows one successful print from menu to file. The fakes record what held at the moment of
// capture, which is compared with what holds once the print is over.
TEST_F(PanePrintingTest, TheTopPaneIsCapturedInPrintColoursAndPrinted)
{
    // Any colour other than white will do: it has to differ from the print background for the
    // restore to be noticeable.
    const int userBack = 0x203040;
    ASSERT_EQ(Qvi_SetBackColor(4, userBack), 0);
    program.state = 5;
    printing.PrintOrthoMenu_Click(0);
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].paneSize, QSize(120, 80));
    EXPECT_EQ(dialog.requests[0].modeFlag, 1);
    // Menu index 0 is expected to print pane 2, whose fill is qRgb(100, 140, 90): 20 + 40 * 2, 200
    // - 30 * 2 and 90. Pixel (3, 3) lies below the row that the fake paints red for a caption.
    EXPECT_EQ(dialog.requests[0].image.pixel(3, 3), FakePanes::colourOf(2));
    EXPECT_EQ(panes.backAtCapture, std::vector<int>{0xFFFFFF});
    // The fake reads `g_ShowAxes` through a reference, so 0 here means the caption was off during
    // the capture; the fixture's 1 must be back by the check further down.
    EXPECT_EQ(panes.axesAtCapture, std::vector<int>{0});
    int back = 0;
    Qvi_GetBackColor(4, back);
    EXPECT_EQ(back, userBack);
    EXPECT_TRUE(pdfWritten());
    EXPECT_EQ(program.statusMessages,
              (QStringList{QStringLiteral("画面イメージを取得中．．．しばらくお待ちください"),
                           QStringLiteral("印刷ダイアログを開いています"), QStringLiteral("印刷を終了しました")}));
    EXPECT_EQ(program.statesSet, std::vector<int>{1});
    EXPECT_EQ(program.deselected, 1);
    EXPECT_EQ(state.g_ShowAxes, 1);
    EXPECT_EQ(program.paletteRequests.tileSliderEnabled, std::vector<bool>{false});
    EXPECT_TRUE(renders.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PanePrintingTest, TheUsersColoursComeBackAfterThePrintColours)
{
    int before[4] = {}, after[4] = {};
    Qvi_GetBackColor(4, before[0]);
    Qvi_GetAxisColor(before[1]);
    Qvi_GetGridColor(before[2]);
    Qvi_GetOrthoForeColor(before[3]);
    {
        // The colours are held for the life of this object, so the inner block matters: its
        // closing brace ends the hold before the second reading.
        sora::PrintColoursHold hold;
        int c = 0;
        Qvi_GetGridColor(c);
        EXPECT_EQ(c, 0xFFFFC0);
        Qvi_GetAxisColor(c);
        EXPECT_EQ(c, 0xFFFF80);
        Qvi_GetOrthoForeColor(c);
        EXPECT_EQ(c, 0);
    }
    Qvi_GetBackColor(4, after[0]);
    Qvi_GetAxisColor(after[1]);
    Qvi_GetGridColor(after[2]);
    Qvi_GetOrthoForeColor(after[3]);
    EXPECT_TRUE(std::equal(before, before + 4, after));
}

TEST_F(PanePrintingTest, ACancelPrintsNothing)
{
    // An empty `choice` makes the scripted dialog return nullopt, and the output file name is
    // never set.
    dialog.choice.reset();
    printing.PrintOrthoMenu_Click(1);
    EXPECT_FALSE(QFile::exists(dialog.path));
    EXPECT_EQ(program.statusMessages.last(), QStringLiteral("印刷をキャンセルしました"));
    EXPECT_EQ(state.g_ShowAxes, 1);
}

TEST_F(PanePrintingTest, AFailedPrintIsReportedNotFinished)
{
    // The subfolder is never created, so the PDF cannot be opened for writing although the dialog
    // itself succeeds.
    dialog.path = file(QStringLiteral("無い/印刷.pdf"));
    printing.PrintOrthoMenu_Click(2);
    EXPECT_EQ(program.statusMessages.last(), QStringLiteral("印刷に失敗しました"));
    EXPECT_FALSE(program.statusMessages.contains(QStringLiteral("印刷を終了しました")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("印刷に失敗しました。"));
}

struct PerspectiveCase {
    const char *name;
    QSize size; ///< empty: the pane's
    int dpi;
    bool drawn;
};

class PerspectivePrint : public PanePrintingTest, public ::testing::WithParamInterface<PerspectiveCase> {};

// Only the pane's own size at 72 dpi can reuse the screen picture. An empty size at 300 dpi
// differs in resolution and 240 x 160 at 72 dpi in size, so both call the render callback once.
TEST_P(PerspectivePrint, IsDrawnAnewOnlyAtAnotherSizeOrResolution)
{
    const PerspectiveCase &c = GetParam();
    state.g_CurrentLevel = 4;
    dialog.choice = sora::PrintDialogChoice{c.size, c.dpi};
    printing.PrintPersMenu_Click();
    ASSERT_EQ(renders.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
        EXPECT_EQ(renders[0].level, 4);
        EXPECT_EQ(renders[0].snapshot, QSize(120, 80));
        EXPECT_EQ(renders[0].image, c.size.isEmpty() ? QSize(120, 80) : c.size);
        EXPECT_TRUE(program.statusMessages.contains(QStringLiteral("レンダリングを実行中．．．しばらくお待ちください")));
    }
    // The emptiness test comes first because a print that captures no pane leaves nothing at index
    // 0.
    EXPECT_TRUE(panes.backAtCapture.empty() || panes.backAtCapture[0] != 0xFFFFFF) << "print colours are for the orthographic panes";
    EXPECT_TRUE(pdfWritten());
    EXPECT_EQ(program.statusMessages.last(), QStringLiteral("印刷を終了しました"));
}

INSTANTIATE_TEST_SUITE_P(Choices, PerspectivePrint,
                         ::testing::Values(PerspectiveCase{"pane_size_72", {}, 72, false},
                                           PerspectiveCase{"pane_size_300", {}, 300, true},
                                           PerspectiveCase{"larger_72", {240, 160}, 72, true}),
                         [](const ::testing::TestParamInfo<PerspectiveCase> &i) { return std::string(i.param.name); });

TEST_F(PanePrintingTest, AFailedDrawingPrintsTheScreenPicture)
{
    renderWorks = false;
    // Differs from the pane in size and resolution, so a drawing is attempted; the null image it
    // returns must lead to a finished print, not to the failure text.
    dialog.choice = sora::PrintDialogChoice{{240, 160}, 150};
    printing.PrintPersMenu_Click();
    EXPECT_EQ(renders.size(), 1u);
    EXPECT_TRUE(pdfWritten());
    EXPECT_EQ(program.statusMessages.last(), QStringLiteral("印刷を終了しました"));
}

TEST_F(PanePrintingTest, TheEngineDrawsTheTopPaneOnWhiteInPrintColours)
{
    // A null picture is taken as having no usable OpenGL context, and the test is skipped rather
    // than failed.
    const QImage user = Qvi_RenderPaneImage(2, 160, 120);
    if (user.isNull())
        GTEST_SKIP() << "no OpenGL 3.3 context";
    // The mask drops the alpha byte, so 0xFFF0F0F0 compares as 0xF0F0F0.
    EXPECT_EQ(QColor(user.pixel(2, 2)).rgb() & 0xffffff, 0xF0F0F0u);
    QImage printed;
    {
        sora::PrintColoursHold hold;
        printed = Qvi_RenderPaneImage(2, 160, 120);
    }
    ASSERT_FALSE(printed.isNull());
    EXPECT_EQ(printed.pixel(2, 2) & 0xffffff, 0xFFFFFFu);
    // Drawn a third time with the hold gone, to show that the engine's own drawing, not just its
    // stored colours, is back to the user's background.
    EXPECT_EQ(Qvi_RenderPaneImage(2, 160, 120).pixel(2, 2) & 0xffffff, 0xF0F0F0u);
}

} // namespace
} // namespace output_test

namespace output_test {
namespace {

TEST(PrintSizePanel, StartsAtThePanesSizeAndKeepsTheChoiceInRange)
{
    RecordingPresenter messages;
    sora::PrintSizePanel panel(QSize(412, 300), messages);
    sora::PrintDialogChoice c = panel.choice();
    EXPECT_EQ(c.size, QSize(412, 300));
    EXPECT_EQ(c.dotsPerInch, 72);
    auto *resolution = panel.findChild<QComboBox *>(QStringLiteral("PrintResolution"));
    ASSERT_NE(resolution, nullptr);
    QList<int> offered;
    for (int i = 0; i < resolution->count(); ++i)
        offered << resolution->itemData(i).toInt();
    EXPECT_EQ(offered, (QList<int>{72, 150, 300, 600}));
    // Index 2 is the third entry offered, 300 dpi.
    resolution->setCurrentIndex(2);
    panel.findChild<QLineEdit *>(QStringLiteral("PrintWidth"))->setText(QStringLiteral("12000"));
    c = panel.choice();
    // The typed 12000 is cut to 10000 while the untouched height stays 300, and the correction is
    // expected to raise exactly one message.
    EXPECT_EQ(c.size, QSize(10000, 300));
    EXPECT_EQ(c.dotsPerInch, 300);
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
} // namespace output_test

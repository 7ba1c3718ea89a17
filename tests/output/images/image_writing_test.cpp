// Image writing on its own: the writer a name gets, a failed write that
// keeps the file that was there, and the image save dialog loop against a
// scripted pane and scripted answers (cancel, a read-only target, the
// overwrite question, the perspective pane at another size, an orthographic
// pane whose size cannot change), with no temporary file left behind.

#include "output_fakes.h"

#include "output/image_save_file_dialog.h"
#include "output/image_writing.h"
#include "output/output_file.h"

#include <QFile>
#include <QImageReader>

namespace output_test {
namespace {

using Answer = sora::MessagePresenter::Answer;
using sora::ImageFileKind;

// A file name, the writer it must select and the format that must really be in the file.
struct SuffixCase {
    const char *name;
    ImageFileKind kind;
    const char *format; ///< what QImageReader finds in the written file
};

// OutputFixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SuffixTable : public OutputFixture, public ::testing::WithParamInterface<SuffixCase> {};

TEST_P(SuffixTable, TheNameChoosesTheWriter)
{
    const SuffixCase &c = GetParam();
    EXPECT_EQ(sora::imageFileKindForName(QString::fromUtf8(c.name)), c.kind);
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = file(QString::fromUtf8(c.name));
    ASSERT_TRUE(sora::writeImageFile(image, path));
    QImageReader reader(path);
    // Without this the reader could go by the suffix, and BMP data under the name 家.gif would not
    // be recognised for what it is.
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray(c.format));
    EXPECT_EQ(reader.size(), QSize(20, 10));
}

// Case does not matter, and a suffix with no writer of its own, or none at all, falls back to BMP:
// 家.gif holds BMP data. The tests are named by index because the file names hold characters a test
// name may not have.
INSTANTIATE_TEST_SUITE_P(Names, SuffixTable,
                         ::testing::Values(SuffixCase{"家.jpg", ImageFileKind::Jpeg, "jpeg"},
                                           SuffixCase{"家.JPG", ImageFileKind::Jpeg, "jpeg"},
                                           SuffixCase{"家.jpeg", ImageFileKind::Jpeg, "jpeg"},
                                           SuffixCase{"家.Png", ImageFileKind::Png, "png"},
                                           SuffixCase{"家.bmp", ImageFileKind::Bmp, "bmp"},
                                           SuffixCase{"家.gif", ImageFileKind::Bmp, "bmp"},
                                           SuffixCase{"家", ImageFileKind::Bmp, "bmp"}),
                         [](const ::testing::TestParamInfo<SuffixCase> &i) { return std::to_string(i.index); });

TEST_F(OutputFixture, AFailedWriteKeepsTheFileThatWasThere)
{
    const QString path = file(QStringLiteral("大きすぎ.jpg"));
    {
        // The inner scope closes the file, so the old content is on disk before the failing write
        // begins.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    // JPEG cannot hold a picture this wide: the writer fails after the file was opened.
    QImage tooWide(70000, 1, QImage::Format_RGB32);
    tooWide.fill(Qt::white);
    QString error;
    EXPECT_FALSE(sora::writeImageFile(tooWide, path, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old picture"));
    // A partial file left next to the old one would make this two.
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files).size(), 1);
}

// The menu command runs with everything around it scripted: choose() queues what the user enters,
// messages answers the questions, and the perspective drawing is replaced by one that records its
// arguments and returns a plain blue picture. Tests then read the written file and the recordings.
class ImageWritingTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        writing.setPerspectiveRender([this](int level, QSize snapshotSize, QSize imageSize) {
            renders.push_back({level, snapshotSize, imageSize});
            busyAtRender = externalBusy;
            // A null image is how a drawing reports failure; the call has already been recorded by
            // then.
            if (!renderWorks)
                return QImage();
            QImage image(imageSize, QImage::Format_RGB32);
            image.fill(Qt::blue);
            return image;
        });
    }

    // Queues one confirmed dialog. Once the queue is empty the next dialog counts as cancelled,
    // which is how the tests end a loop that keeps asking.
    void choose(const QString &name, int w, int h)
    {
        dialogs.imageAnswers.push_back(sora::ImageSaveDialogChoice{file(name), w, h});
    }

    void TearDown() override
    {
        // Every outcome: the pane's axes back, nothing left in the temp folder, auto-save free again.
        EXPECT_EQ(state.g_ShowAxes, 1);
        EXPECT_TRUE(tempEntries().isEmpty()) << tempEntries().join(u' ').toStdString();
        EXPECT_EQ(externalBusy, 0);
    }

    struct Render {
        int level;
        QSize snapshot, image;
    };
    // These three depend on each other in this order: the dialog is built on the scripted answers
    // and the command on the dialog. Members are built in declaration order, so they must not be
    // rearranged.
    ScriptedImageDialogs dialogs;
    sora::ImageSaveFileDialog dialog{dialogs, state};
    sora::ImageWriting writing{environment(), dialog};
    std::vector<Render> renders;
    bool renderWorks = true;
    // Stays -1 when no drawing was asked for, which tells that apart from a drawing made with the
    // counter at 0.
    qint16 busyAtRender = -1;
};

TEST_F(ImageWritingTest, ThePaneIsWrittenWithoutCaptionAtItsSize)
{
    choose(QStringLiteral("上.png"), 120, 80);
    // The menu index is not the pane index. Across these tests 0 reaches pane 3 (the perspective),
    // 1 reaches pane 2, 2 reaches pane 0 and 3 reaches pane 1.
    writing.ImageWriteMenu_Click(1);
    ASSERT_EQ(dialogs.imageRequests.size(), 1u);
    const sora::ImageSaveDialogRequest &r = dialogs.imageRequests[0];
    EXPECT_EQ(r.title, QStringLiteral("イメージ保存"));
    EXPECT_EQ(r.folder, files.path());
    EXPECT_EQ(QSize(r.width, r.height), QSize(120, 80));
    // Noted while the dialog was open, since the temporary folder must be empty again by the end.
    EXPECT_TRUE(dialogs.previewReadable[0]);
    const QImage written(file(QStringLiteral("上.png")));
    ASSERT_EQ(written.size(), QSize(120, 80));
    EXPECT_EQ(written.pixel(5, 0), FakePanes::colourOf(2)) << "the caption row was written";
    // One capture, made with the axes switched off; TearDown checks that they are on again.
    EXPECT_EQ(panes.axesAtCapture, std::vector<int>{0});
    EXPECT_EQ(program.commandHelp, QStringList{QStringLiteral("ImageWrite")});
    EXPECT_EQ(program.paletteRequests.tileSliderEnabled, std::vector<bool>{false});
    EXPECT_EQ(program.deselected, 1);
    EXPECT_TRUE(messages.shown.empty());
    // The next dialog starts in the folder written to.
    EXPECT_EQ(dialog.folder(), files.path());
}

TEST_F(ImageWritingTest, CancelWritesNothing)
{
    // No answer is queued, so the dialog is cancelled.
    writing.ImageWriteMenu_Click(2);
    EXPECT_EQ(dialogs.imageRequests.size(), 1u);
    EXPECT_TRUE(QDir(files.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ImageWritingTest, APaneNotShownIsRefusedBeforeAnything)
{
    // Pane 0 is the front view, which menu index 2 saves.
    panes.drawable[0] = false;
    writing.ImageWriteMenu_Click(2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("確認"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("正面図が表示されていないので保存できません。"));
    EXPECT_EQ(messages.shown[0].icon, sora::MessagePresenter::Icon::Critical);
    EXPECT_TRUE(dialogs.imageRequests.empty());
    EXPECT_TRUE(panes.axesAtCapture.empty());
    // The refusal comes before the selection is dropped, so a refused command leaves the user's
    // selection alone.
    EXPECT_EQ(program.deselected, 0);
}

TEST_F(ImageWritingTest, AReadOnlyTargetIsReportedAndTheDialogComesBack)
{
    const QString path = file(QStringLiteral("固定.bmp"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    // A user such as root may write in spite of the permission bits; the case cannot be set up
    // then, so the test is skipped.
    if (sora::outputTargetState(path) != sora::OutputTarget::ReadOnly)
        GTEST_SKIP() << "the file system does not keep the file read-only";
    choose(QStringLiteral("固定.bmp"), 120, 80);
    writing.ImageWriteMenu_Click(3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ2004"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("「固定.bmp」は、\n読み取り専用ファイルのため保存ができません。"));
    // The first dialog names the read-only file; the second comes back after the message and is
    // cancelled because no answer is left.
    EXPECT_EQ(dialogs.imageRequests.size(), 2u);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kept"));
}

TEST_F(ImageWritingTest, OverwriteNoAsksAgainWithTheChosenSizeAndYesReplaces)
{
    const QString path = file(QStringLiteral("前.jpg"));
    // The old picture is 10 x 10, so the size read back at the end tells whether it was replaced.
    QImage old(10, 10, QImage::Format_RGB32);
    old.fill(Qt::black);
    ASSERT_TRUE(old.save(path, "JPEG"));
    choose(QStringLiteral("前.jpg"), 300, 200);
    choose(QStringLiteral("前.jpg"), 300, 200);
    // No sends the user back to the dialog; Yes on the second pass lets the write go ahead.
    messages.answers = {Answer::No, Answer::Yes};
    writing.ImageWriteMenu_Click(0);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("確認"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("同名ファイルが存在します。上書きしますか？"));
    EXPECT_EQ(messages.shown[0].buttons, sora::MessagePresenter::Buttons::YesNoDefaultNo);
    ASSERT_EQ(dialogs.imageRequests.size(), 2u);
    // The second dialog offers the size just entered, not the pane's own 120 x 80.
    EXPECT_EQ(QSize(dialogs.imageRequests[1].width, dialogs.imageRequests[1].height), QSize(300, 200));
    EXPECT_EQ(QImage(path).size(), QSize(300, 200));
    // Drawn once for the size; the second pass keeps that drawing.
    ASSERT_EQ(renders.size(), 1u);
}

TEST_F(ImageWritingTest, ThePerspectivePaneAtAnotherSizeIsDrawnThroughTheSnapshotAtTheCurrentLevel)
{
    // A level other than the usual start value shows that the drawing gets the current one.
    state.g_CurrentLevel = 7;
    choose(QStringLiteral("パース.jpg"), 120, 90); // only the height changed
    writing.ImageWriteMenu_Click(0);
    ASSERT_EQ(renders.size(), 1u);
    EXPECT_EQ(renders[0].level, 7);
    EXPECT_EQ(renders[0].image, QSize(120, 90));
    // The counter is raised during the drawing, and TearDown checks that it is back at 0.
    EXPECT_EQ(busyAtRender, 1);
    const QImage written(file(QStringLiteral("パース.jpg")));
    EXPECT_EQ(written.size(), QSize(120, 90));
}

TEST_F(ImageWritingTest, AFailedDrawingWritesTheScreenPicture)
{
    renderWorks = false;
    choose(QStringLiteral("パース.png"), 400, 300);
    writing.ImageWriteMenu_Click(0);
    EXPECT_EQ(renders.size(), 1u);
    const QImage written(file(QStringLiteral("パース.png")));
    // The file has the pane's 120 x 80, not the 400 x 300 asked for, because the picture captured
    // from the screen is written unscaled.
    ASSERT_EQ(written.size(), QSize(120, 80));
    // The pane's own colour, not the blue of the replaced drawing. PNG loses nothing, so the exact
    // value can be compared, which JPEG would not allow.
    EXPECT_EQ(written.pixel(60, 40), FakePanes::colourOf(3));
}

TEST_F(ImageWritingTest, KeepingThePerspectivePanesSizeWritesTheScreenPicture)
{
    choose(QStringLiteral("パース.png"), 120, 80);
    writing.ImageWriteMenu_Click(0);
    // At an unchanged size the captured picture is already right, so no drawing is made.
    EXPECT_TRUE(renders.empty());
    EXPECT_EQ(QImage(file(QStringLiteral("パース.png"))).size(), QSize(120, 80));
}

TEST_F(ImageWritingTest, AnOrthographicPaneIgnoresAChangedSize)
{
    choose(QStringLiteral("側.bmp"), 500, 500);
    writing.ImageWriteMenu_Click(3);
    // Only the perspective pane can be drawn at another size; here the 500 x 500 is dropped
    // without a message and the capture is written.
    EXPECT_TRUE(renders.empty());
    const QImage written(file(QStringLiteral("側.bmp")));
    ASSERT_EQ(written.size(), QSize(120, 80));
    EXPECT_EQ(written.pixel(1, 1), FakePanes::colourOf(1));
}

TEST_F(ImageWritingTest, AFailedWriteIsReportedAndTheDialogOffersAnotherPlace)
{
    // The folder 無い does not exist, so the file cannot be created and the write fails.
    dialogs.imageAnswers.push_back(sora::ImageSaveDialogChoice{file(QStringLiteral("無い/上.png")), 120, 80});
    dialogs.imageAnswers.push_back(sora::ImageSaveDialogChoice{file(QStringLiteral("上.png")), 120, 80});
    writing.ImageWriteMenu_Click(1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ2004"));
    // The message gives the file name without its folder.
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("「上.png」を保存できませんでした。")));
    // The loop opens the dialog a second time after the failure, and the second answer, in an
    // existing folder, succeeds.
    EXPECT_EQ(dialogs.imageRequests.size(), 2u);
    EXPECT_EQ(QImage(file(QStringLiteral("上.png"))).size(), QSize(120, 80));
}

} // namespace
} // namespace output_test

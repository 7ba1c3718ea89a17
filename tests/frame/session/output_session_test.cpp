// Pictures out of the running program: イメージ保存 of the top pane to PNG
// and of the perspective pane at 300 x 200 to JPEG through the program's own
// image save dialog, the clipboard copy, and 印刷 of the top pane into a PDF
// file, read back with pdftoppm: one page, mostly white (print colours), and
// the user's colours on the panes again afterwards; ホームページ用画像作成 on
// the sample house, one picture of each of its views and the listing;
// AVIファイル出力 of the walk sample's path through the program's own
// settings dialog, read back by ffprobe, with the gate's path action firing
// in the frames of its time, and the walk palette's video button;
// メール送信 with LHA packing through the mail dialog, with a stand-in
// xdg-email first on PATH that records its arguments.

#include "running_session.h"
#include "shell_program.h"

#include "modal_dialog_answer.h"
#include "movie_probe.h"
#include "part_named.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/output_session.h"
#include "frame/status/status_bar.h"
#include "output/home_page_images.h"
#include "output/vrml_output_support.h"
#include "output/movie_recording.h"
#include "output/print_dialog.h"
#include "output/send_mail_form.h"
#include "panes/redraw.h"

#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

/// Prints into a PDF file at the pane's size and 72 dpi.
class PdfPrint : public sora::PrintDialog {
public:
    explicit PdfPrint(QString path) : m_path(std::move(path)) {}
    // Stands in for a user at the dialog: it sets up the printer and returns a choice at once, so
    // no window opens and the print goes ahead with the request's pane size unchanged at 72 dpi.
    std::optional<sora::PrintDialogChoice> Qvi_ShowPrintDialog(const sora::PrintDialogRequest &request,
                                                                QPrinter &printer) override
    {
        // The format is set explicitly, so that a PDF comes out whatever suffix the path carries.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        return sora::PrintDialogChoice{request.paneSize, 72};
    }

private:
    QString m_path;
};

// A running program holding one cube, with the top pane laid out. The tests give commands by name
// and index, while the drawing area counts panes: index 1 of ImageWriteMenu and CopyClipboard and
// index 0 of PrintOrthoMenu mean pane 2 (top), and index 0 of ImageWriteMenu means pane 3
// (perspective).
class OutputSessionTest : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(start());
        // The panes get their real size only once the window has been laid out. Sizes read earlier
        // would not match those the output commands work with.
        ASSERT_TRUE(waitFor([this] { return window().drawAreaPicture(2)->width() > 100; }));
        ASSERT_TRUE(out.isValid());
        // The cube comes before the refresh, so that the panes are drawn with it; the perspective
        // test looks for it in the middle of the picture.
        cubePart();
        session->services().RefreshPanes();
    }

    // Gives a command as the menu would. The name is read as Latin-1, so it must be an ASCII
    // identifier, and index -1 is used for commands that are not one of a numbered group. A
    // command that opens a dialog returns only after the dialog has been answered, so the answer
    // must be arranged before this call.
    bool run(const char *name, int index = -1)
    {
        return window().commands().run(sora::commandId(QString::fromLatin1(name), index));
    }

    // Measured on a fresh capture rather than on the widget, so it is the size of the picture an
    // output is compared with.
    QSize paneSize(int pane) { return session->drawingArea().redraw().CapturePictureImage(pane).size(); }

    /// Answers the image save dialog with `path` and, when given, a size;
    /// `offered` takes the size the dialog started with (the pane's).
    void answerImageDialog(const QString &path, QSize size = {})
    {
        // The answer runs later, inside the command, when this helper has already returned. `path`
        // and `size` are therefore captured by value; references to them would dangle.
        answerNextDialog<QFileDialog>([this, path, size](QFileDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("イメージ保存"));
            auto *w = dialog.findChild<QLineEdit *>(QStringLiteral("ImageWidth"));
            auto *h = dialog.findChild<QLineEdit *>(QStringLiteral("ImageHeight"));
            EXPECT_TRUE(w && h);
            // Read before the fields are overwritten below, or the test would see its own size
            // instead of the one offered. Without the fields `offered` keeps its earlier value.
            if (w && h)
                offered = QSize(w->text().toInt(), h->text().toInt());
            // A default QSize is -1 x -1 and counts as empty, so leaving the argument out keeps
            // the dialog's own size, while {300, 200} is typed in.
            if (!size.isEmpty()) {
                if (w && h) {
                    w->setText(QString::number(size.width()));
                    h->setText(QString::number(size.height()));
                }
            }
            dialog.selectFile(path);
            // QFileDialog declares accept() protected, but it is public in QDialog. The call
            // through the base is virtual and still runs the file dialog's own acceptance.
            static_cast<QDialog &>(dialog).accept();
        });
    }

    QTemporaryDir out;
    // Filled while the dialog is open, so it is meaningful only after the command has returned.
    QSize offered;
};

TEST_F(OutputSessionTest, TheTopPaneIsWrittenAsPngAtItsSize)
{
    const QString path = out.filePath(QStringLiteral("上面図.png"));
    answerImageDialog(path);
    ASSERT_TRUE(run("ImageWriteMenu", 1));
    QImageReader reader(path);
    // The format is judged by the file's bytes, so a file of another format under a .png name
    // would be noticed.
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_EQ(reader.size(), offered);
    // The two differences are added, allowing a pixel on each side: 401 x 301 against 400 x 300
    // gives 2 and passes, while 3 pixels on one side alone fail.
    EXPECT_LE(std::abs(offered.width() - paneSize(2).width()) + std::abs(offered.height() - paneSize(2).height()), 2);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(context->state.g_ShowAxes, 1);
    EXPECT_EQ(context->startEnvironment.g_ExternalBusy, 0);
}

TEST_F(OutputSessionTest, ThePerspectivePaneIsWrittenAsJpegAtTheChosenSize)
{
    // The suffix is in capitals on purpose: it must select JPEG as the small letters do.
    const QString path = out.filePath(QStringLiteral("パース図.JPG"));
    answerImageDialog(path, {300, 200});
    ASSERT_TRUE(run("ImageWriteMenu", 0));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), QSize(300, 200));
    // Guards the check above: had the pane been 300 x 200 already, the written size would not
    // prove that the typed fields were used.
    EXPECT_NE(offered, QSize(300, 200));
    // Drawn from the snapshot: the cube in the middle of the picture, as on the screen.
    const QImage written(path);
    const QImage shown = session->drawingArea().redraw().CapturePictureImage(3);
    // (150, 100) is the middle of the 300 x 200 picture and is compared with the middle of the
    // pane. The margin of 24 grey levels out of 255 leaves room for JPEG loss and for edges drawn
    // at another scale.
    EXPECT_LT(std::abs(qGray(written.pixel(150, 100)) - qGray(shown.pixel(shown.width() / 2, shown.height() / 2))), 24);
    // For looking at the result by eye: the variable names the file to keep the picture in, since
    // `out` is deleted with the fixture. Unset, nothing is saved.
    if (qEnvironmentVariableIsSet("OUTPUT_TEST_KEEP"))
        written.save(qEnvironmentVariable("OUTPUT_TEST_KEEP"));
    // The save must clear away its working files. AllEntries lists folders as well as files, so a
    // leftover folder of either name pattern fails the test too.
    EXPECT_TRUE(QDir(context->state.g_TempFolder)
                    .entryList({QStringLiteral("image-*"), QStringLiteral("render-*")}, QDir::AllEntries)
                    .isEmpty());
}

TEST_F(OutputSessionTest, APaneGoesToTheClipboard)
{
    // Emptied first, so that a picture left by an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(run("CopyClipboard", 1));
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), paneSize(2));
}

TEST_F(OutputSessionTest, TheTopPanePrintsIntoAPdfInPrintColours)
{
    // The colours are noted before printing, because printing changes them for its length and must
    // put these same values back.
    int back = 0, grid = 0, axis = 0;
    Qvi_GetBackColor(4, back);
    Qvi_GetGridColor(grid);
    Qvi_GetAxisColor(axis);
    const QString pdf = out.filePath(QStringLiteral("印刷.pdf"));
    PdfPrint dialog(pdf);
    // The session is given the address of a local object, so it is taken out again once the print
    // has run; a later print must not reach a dialog that is gone.
    session->output().setPrintDialog(&dialog);
    ASSERT_TRUE(run("PrintOrthoMenu", 0));
    session->output().setPrintDialog(nullptr);
    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("Message")), QStringLiteral("印刷を終了しました"));
    EXPECT_EQ(context->g_ProgramState, 1);
    ASSERT_TRUE(QFile::exists(pdf));

    // The user's colours are the panes' again.
    int c = 0;
    Qvi_GetBackColor(4, c);
    EXPECT_EQ(c, back);
    Qvi_GetGridColor(c);
    EXPECT_EQ(c, grid);
    Qvi_GetAxisColor(c);
    EXPECT_EQ(c, axis);
    const QImage shown = paneSize(2).isEmpty() ? QImage() : session->drawingArea().redraw().CapturePictureImage(2);
    ASSERT_FALSE(shown.isNull());
    // Alpha is masked off and only the exact grey counts. More than half the pane must have it: of
    // 400 x 300 = 120000 pixels, over 60000. A pane still in the white print background would have
    // next to none.
    qint64 grey = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            grey += (shown.pixel(x, y) & 0xffffff) == 0xF0F0F0;
    EXPECT_GT(grey, qint64(shown.width()) * shown.height() / 2) << "the panes' own grey is back";

    // Skipping comes only here, so the message, the state, the PDF's existence and the restored
    // colours are checked even on a machine without the reader.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QProcess reader;
    reader.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf,
                                              out.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // pdftoppm adds the page number to the given prefix, so the picture is found by pattern. The
    // count of files found is the count of pages.
    const QStringList pages = QDir(out.path()).entryList({QStringLiteral("page*.png")}, QDir::Files);
    ASSERT_EQ(pages.size(), 1) << pages.join(u' ').toStdString();
    const QImage page(out.filePath(pages.first()));
    ASSERT_FALSE(page.isNull());
    if (qEnvironmentVariableIsSet("OUTPUT_TEST_KEEP"))
        page.save(qEnvironmentVariable("OUTPUT_TEST_KEEP"));
    qint64 white = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & 0xffffff) == 0xffffff)
                ++white;
    // The picture covers about a third of the page: on the panes' grey the
    // page would be two thirds white.
    EXPECT_GT(double(white) / (qint64(page.width()) * page.height()), 0.8);
    // The picture itself is on the page: not everything is white.
    EXPECT_LT(white, qint64(page.width()) * page.height());
}

TEST_F(OutputSessionTest, MailWithLhaHandsXdgEmailAnArchiveTheLhaCommandAccepts)
{
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    const QString record = QDir(programs.path()).filePath(QStringLiteral("record"));
    // An ASSERT inside the lambda leaves only the lambda, not the test, and needs it to return
    // void. A program that could not be written is reported here while the test runs on.
    const auto writeProgram = [&](const QString &name, const QString &body) {
        ASSERT_TRUE(WriteShellProgram(QDir(programs.path()).filePath(name), body.toUtf8()));
    };
    // Each argument is written with a NUL after it, so spaces and line breaks inside one survive.
    // The list is written under another name and then moved, so that the wait below, which looks
    // only for the file's existence, never finds it half written. arg() replaces all three %1
    // marks and leaves %s alone.
    writeProgram(QStringLiteral("xdg-email"),
                 QStringLiteral("for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part'\nmv '%1.part' '%1'\n")
                     .arg(record));
    // Gives the same answer to whatever it is asked, so the test does not depend on the machine's
    // default mail program.
    writeProgram(QStringLiteral("xdg-mime"), QStringLiteral("echo thunderbird.desktop\n"));
    const QByteArray path = qgetenv("PATH");
    // Put in front, the folder wins over installed programs of the same name. The old path stays
    // behind it, because the scripts themselves need mv, and lha must still be found.
    qputenv("PATH", QFile::encodeName(programs.path()) + ':' + path);

    answerNextDialog<sora::SendMailForm>([](sora::SendMailForm &form) {
        EXPECT_EQ(form.FileNameText()->text(), QStringLiteral("名称未設定.v3i"));
        form.CompressOption(1)->setChecked(true);
        form.OKButton()->click();
    });
    // Messages are counted against this number at the end, so that only those caused by the mail
    // would fail the test.
    const size_t shownBefore = messages.shown.size();
    EXPECT_TRUE(run("SendMailMenu"));
    const bool recorded = waitFor([&] { return QFile::exists(record); }, 30000);
    // Restored before the result is asserted, so that a mail that never arrived does not leave the
    // changed path to later tests.
    qputenv("PATH", path);
    ASSERT_TRUE(recorded);

    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList arguments;
    for (const QByteArray &field : file.readAll().split('\0'))
        arguments << QString::fromUtf8(field);
    // The last argument also ends in a NUL, so the split yields one empty field too many: six
    // arguments give seven fields.
    arguments.removeLast();
    const QString archive = QDir(context->state.g_TempFolder).filePath(QStringLiteral("名称未設定.lzh"));
    EXPECT_EQ(arguments, (QStringList{QStringLiteral("--subject"), QStringLiteral("ソラベルタファイル添付"),
                                      QStringLiteral("--body"), QStringLiteral("ソラベルタファイルを添付いたします。"),
                                      QStringLiteral("--attach"), archive}));
    const QString lha = QStandardPaths::findExecutable(QStringLiteral("lha"));
    ASSERT_FALSE(lha.isEmpty()) << "the lha command (Debian package lhasa) is not installed";
    QProcess test;
    test.setProcessChannelMode(QProcess::MergedChannels);
    // The t command makes lha test the archive without unpacking it, so the archive is judged by a
    // separate program and not by the one that packed it.
    test.start(lha, {QStringLiteral("t"), archive});
    ASSERT_TRUE(test.waitForFinished(60000));
    EXPECT_EQ(test.exitCode(), 0) << test.readAll().toStdString();
    EXPECT_EQ(messages.shown.size(), shownBefore);
}

TEST_F(OutputSessionTest, TheProgramsPrintDialogCarriesTheSizePageAndCancelPrintsNothing)
{
    QSize offeredSize;
    bool sizePage = false;
    // The locals may be captured by reference because the dialog is answered within run() below. A
    // missing field leaves its side of `offeredSize` at -1, which the isEmpty() check then
    // reports.
    answerNextDialog<QPrintDialog>([&](QPrintDialog &dialog) {
        sizePage = dialog.findChild<QWidget *>(QStringLiteral("PrintSizePanel")) != nullptr;
        if (auto *w = dialog.findChild<QLineEdit *>(QStringLiteral("PrintWidth")))
            offeredSize.setWidth(w->text().toInt());
        if (auto *h = dialog.findChild<QLineEdit *>(QStringLiteral("PrintHeight")))
            offeredSize.setHeight(h->text().toInt());
        dialog.reject();
    });
    // Cancelling is not a failure of the command: it still answers true, and only the status text
    // tells that nothing was printed.
    ASSERT_TRUE(run("PrintOrthoMenu", 1));
    EXPECT_TRUE(sizePage);
    EXPECT_FALSE(offeredSize.isEmpty());
    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("Message")), QStringLiteral("印刷をキャンセルしました"));
    EXPECT_EQ(context->state.g_ShowAxes, 1);
}

class HomePageSessionTest : public RunningSession {
protected:
    void SetUp() override
    {
        // The program's share folder as the build tree has it, and installed
        // there: the sample's pictures are found.
        RunningSession::SetUp();
        ASSERT_TRUE(startShippedSample("sample/house.qrm"));
    }
    void TearDown() override
    {
        RunningSession::TearDown();
        // An environment variable outlives the fixture and would reach the next tests in this
        // process. It goes after the base teardown, which still runs with the folder set.
        qunsetenv("SORABERUTA_SHARE_DIR");
    }
};

TEST_F(HomePageSessionTest, TheFileMenuWritesOnePictureOfEachViewOfTheSample)
{
    const sora::Command *item = window().commands().find(QStringLiteral("HomePageImageMenu"));
    ASSERT_TRUE(item && item->isVisible() && item->isEnabled());
    const QString set = folder() + QStringLiteral("/data/soraberuta/house/webdata/3d");
    ASSERT_EQ(session->output().homePageImages().folder(), set);
    // Taken before the command, as the expected height of the pictures is worked out from the
    // pane's shape.
    const QSize pane = window().drawAreaPicture(3)->size();

    ASSERT_TRUE(window().commands().run(sora::commandId(QStringLiteral("HomePageImageMenu"), -1)));

    EXPECT_TRUE(messages.shown.empty());
    // The whole folder is compared, so a missing picture and a leftover working file both fail.
    EXPECT_EQ(QDir(set).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("0.jpg"), QStringLiteral("1.jpg"), QStringLiteral("2.jpg"),
                           QStringLiteral("3.jpg"), QStringLiteral("output.txt")}));
    QFile listing(set + QStringLiteral("/output.txt"));
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
    // Compared byte by byte on a file opened without text translation, so the CRLF line ends and
    // the encoding of the view names count too. Entries 0 to 3 name the views of 0.jpg to 3.jpg.
    EXPECT_EQ(listing.readAll(),
              QByteArray("[output]\r\nname=house\r\ncount=4\r\n0=現在の視点\r\n1=正面\r\n2=庭\r\n3=リビング\r\n"));
    // The width is fixed at 280 while the height follows the pane, so the test holds for whatever
    // window size the platform gives.
    const QSize size(280, sora::HomePageImages::imageHeight(pane));
    for (int n = 0; n < 4; ++n) {
        QImageReader reader(set + QStringLiteral("/%1.jpg").arg(n));
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray("jpeg")) << n;
        EXPECT_EQ(reader.size(), size) << n;
    }
    // The front from the street and the garden are not the same picture.
    EXPECT_NE(QImage(set + QStringLiteral("/1.jpg")), QImage(set + QStringLiteral("/2.jpg")));
    if (qEnvironmentVariableIsSet("OUTPUT_TEST_KEEP"))
        QImage(set + QStringLiteral("/2.jpg")).save(qEnvironmentVariable("OUTPUT_TEST_KEEP"));
    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("Message")),
              QStringLiteral("ホームページ用画像を作成しました: ") + set);
    EXPECT_EQ(context->startEnvironment.g_ExternalBusy, 0);
}

class MovieSessionTest : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(startShippedSample("sample/walk_house.qrm"));
        ASSERT_TRUE(out.isValid());
    }
    void TearDown() override
    {
        RunningSession::TearDown();
        qunsetenv("SORABERUTA_SHARE_DIR");
    }


    QTemporaryDir out;
};

TEST_F(MovieSessionTest, ThePathBecomesAMovieWithTheGateAndGarageDoorMovingAtTheirTime)
{
    const sora::Command *item = window().commands().find(QStringLiteral("AVIOutputMenu"));
    ASSERT_TRUE(item && item->isEnabled());
    // The part is looked up by name, as its number depends on the sample; anything not above 0 is
    // taken as not found.
    const int garage = test::PartNamed(QStringLiteral("車庫扉"));
    ASSERT_GT(garage, 0);
    Vector3 eye{}, direction{};
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    ASSERT_EQ(Qvi_GetView(0, 0, eye, direction, angle, tilt, distance, name), 0);
    const int state = context->g_ProgramState;

    // Out of the front door, the gate's path action (27.2 s) starts the
    // gate and, along its route, the garage door.
    const QString path = out.filePath(QStringLiteral("玄関から庭へ.avi"));
    QString offeredPath;
    double offeredEnd = 0;
    int offeredRate = 0;
    answerNextDialog<QFileDialog>([&](QFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("AVIファイル出力"));
        auto *paths = dialog.findChild<QComboBox *>(QStringLiteral("MoviePath"));
        auto *start = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("MovieStart"));
        auto *end = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("MovieEnd"));
        auto *rate = dialog.findChild<QSpinBox *>(QStringLiteral("MovieFrameRate"));
        auto *w = dialog.findChild<QLineEdit *>(QStringLiteral("MovieWidth"));
        auto *h = dialog.findChild<QLineEdit *>(QStringLiteral("MovieHeight"));
        EXPECT_TRUE(paths && start && end && rate && w && h);
        if (paths && start && end && rate && w && h) {
            offeredPath = paths->currentText();
            offeredEnd = end->value();
            offeredRate = rate->value();
            // The second from 27.0 to 28.0 encloses the gate's action at 27.2. At 15 frames a
            // second that is frame 3 (27.0 + 3/15), so the movie holds frames from before and
            // after it.
            start->setValue(27.0);
            end->setValue(28.0);
            w->setText(QStringLiteral("320"));
            h->setText(QStringLiteral("240"));
        }
        dialog.selectFile(path);
        static_cast<QDialog &>(dialog).accept();
    });
    std::vector<int> garageStatus;
    // Notes the door's status as each frame is handed over, which gives one entry per frame. The
    // movie alone would not show whether the action had started.
    session->output().movieRecording().setFrameObserver(
        [&](int, double, const QImage &) { garageStatus.push_back(Qvi_GetActionStatus(garage)); });
    ASSERT_TRUE(window().commands().run(QStringLiteral("AVIOutputMenu")));
    // The observer refers to locals of this test, so it is removed as soon as the recording is
    // over.
    session->output().movieRecording().setFrameObserver({});

    EXPECT_EQ(offeredPath, QStringLiteral("玄関から庭へ"));
    EXPECT_NEAR(offeredEnd, 33.3, 1e-6);
    EXPECT_EQ(offeredRate, 15);
    // 1 s at 15 frames a second: frames 0 to 15.
    const QJsonObject stream = test::ProbeMovie(path);
    ASSERT_FALSE(stream.isEmpty()) << "ffprobe cannot read the movie";
    EXPECT_EQ(stream["codec_name"].toString(), "mjpeg");
    EXPECT_EQ(stream["width"].toInt(), 320);
    EXPECT_EQ(stream["height"].toInt(), 240);
    // Both ends count: 1 s x 15 + 1 = 16. ffprobe writes this number as a JSON string, hence
    // toString() where width and height use toInt().
    EXPECT_EQ(stream["nb_read_frames"].toString(), "16");
    ASSERT_EQ(garageStatus.size(), 16u);
    EXPECT_EQ(garageStatus[0], 0);  // 27.0 s: at rest
    EXPECT_EQ(garageStatus[15], 1); // 28.0 s: sliding up
    // The door starts somewhere after the gate, so the exact frame is left open. Sorted means that
    // it starts once and does not stop again: 0, 0, 1, 1 passes, 0, 1, 0 fails.
    EXPECT_TRUE(std::is_sorted(garageStatus.begin(), garageStatus.end()));

    // The program as it was: the view, the state, nothing playing.
    Vector3 eyeAfter{}, directionAfter{};
    float angleAfter = 0;
    // `tilt`, `distance` and `name` only receive values here and lose the earlier ones; the eye
    // and the angle are what is compared.
    ASSERT_EQ(Qvi_GetView(0, 0, eyeAfter, directionAfter, angleAfter, tilt, distance, name), 0);
    EXPECT_NEAR(eyeAfter.x, eye.x, 1e-3);
    EXPECT_NEAR(eyeAfter.y, eye.y, 1e-3);
    EXPECT_NEAR(eyeAfter.z, eye.z, 1e-3);
    EXPECT_NEAR(angleAfter, angle, 1e-4);
    // The last frame had the door moving, so 0 here shows that the recording also ended the
    // actions it had started.
    EXPECT_EQ(Qvi_GetActionStatus(garage), 0);
    EXPECT_EQ(context->g_ProgramState, state);
    EXPECT_EQ(context->startEnvironment.g_ExternalBusy, 0);
    // Has to stop the test when it fails, because back() on an empty list is undefined.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("ビデオ出力が終了しました。"));
    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("Message")), QStringLiteral("ビデオ出力が終了しました。"));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("玄関から庭へ.avi")});
}

TEST_F(MovieSessionTest, TheVideoButtonShowsItsPressedFaceAndRunsTheCommandOnRelease)
{
    auto *button = window().findChild<QLabel *>(QStringLiteral("AVCmd"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    const int state = context->g_ProgramState;
    const QPointF inside(5, 5);
    // The left button is given both as the one that changed and as held down. sendEvent delivers
    // at once, so the face can be checked on the next line.
    QMouseEvent press(QEvent::MouseButtonPress, inside, button->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    EXPECT_FALSE(button->pixmap().isNull()) << "the pressed face";

    bool asked = false;
    // Arranged before the release, because the command and its dialog run inside the sending of
    // that event; afterwards it would be too late to answer.
    answerNextDialog<QFileDialog>([&](QFileDialog &dialog) {
        asked = dialog.windowTitle() == QStringLiteral("AVIファイル出力");
        static_cast<QDialog &>(dialog).reject();
    });
    // Let go outside the button: the command runs all the same.
    const QPointF outside(-40, -40);
    // No button is held any more at a release, so the second button argument is empty. The
    // negative position lies above and to the left of the label.
    QMouseEvent release(QEvent::MouseButtonRelease, outside, button->mapToGlobal(outside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(button->pixmap().isNull()) << "the board's own face again";
    EXPECT_EQ(context->g_ProgramState, state);
}

} // namespace

namespace {

// The main window's operations that serve a VRML output: the background
// picture copied into a texture folder in the format the settings ask for,
// and the VRML output option.
class VrmlSupportSession : public RunningSession {
protected:
    // Only the files are prepared here. The program is left for each test to start, so that a test
    // can store a setting first.
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(out.isValid());
        picture = out.filePath(QStringLiteral("pictures/空.bmp"));
        QDir().mkpath(out.filePath(QStringLiteral("pictures")));
        QDir().mkpath(out.filePath(QStringLiteral("Tex")));
        QImage sky(40, 30, QImage::Format_RGB32);
        sky.fill(QColor(10, 120, 230));
        ASSERT_TRUE(sky.save(picture, "BMP"));
    }
    QString tex(const QString &name) { return out.filePath(QStringLiteral("Tex/") + name); }

    QTemporaryDir out;
    QString picture;
};

} // namespace

// The folder without a trailing "/", AscOption 1, a BMP background and the
// texture format 3 give Tex/qrtex_bk.png, which an independent reader reads.
TEST_F(VrmlSupportSession, TheBackgroundPictureGoesIntoTheTextureFolderInTheChosenFormat)
{
    // Stored before the start, so the running program finds it in its settings. The call below
    // passes no format, so the .png name shows that this value was used.
    setUserInt("Environment", "VRMLTextureFormat", 3);
    ASSERT_TRUE(start());
    ASSERT_EQ(Qvi_SetBackInfo(1, 2, picture), 0);
    EXPECT_EQ(session->output().Mai_CopyBackImage(out.filePath(QStringLiteral("Tex")), 1), tex(QStringLiteral("qrtex_bk.png")));
    if (test::FfprobeProgram().isEmpty())
        GTEST_SKIP() << "ffprobe is not installed";
    const QJsonObject probed = test::ProbeMovie(tex(QStringLiteral("qrtex_bk.png")));
    EXPECT_EQ(probed["codec_name"].toString(), QStringLiteral("png"));
    EXPECT_EQ(probed["width"].toInt(), 40);
    EXPECT_EQ(probed["height"].toInt(), 30);
}

TEST_F(VrmlSupportSession, EachFormatWritesItsFileAndTheOthersNothing)
{
    ASSERT_TRUE(start());
    struct Case {
        int format, asc;
        const char *folder, *written, *codec;
    };
    // `asc` 0 keeps the picture's own name and 1 gives qrtex_bk, in both cases with the format's
    // suffix; formats 2 and -1 write nothing. The folder comes with and without its slash to show
    // that both give the same path. ffprobe calls a JPEG picture mjpeg.
    const Case cases[] = {
        {0, 0, "Tex/", "Tex/空.jpg", "mjpeg"},
        {1, 0, "Tex", "Tex/空.bmp", "bmp"},
        {3, 0, "Tex", "Tex/空.png", "png"},
        {1, 1, "Tex/", "Tex/qrtex_bk.bmp", "bmp"},
        {2, 1, "Tex", nullptr, nullptr},
        {-1, 0, "Tex", nullptr, nullptr},
    };
    // Found through the search folders, as the engine finds it.
    ASSERT_EQ(Qvi_SetSearchPath(1, -1, out.filePath(QStringLiteral("pictures"))), 0);
    ASSERT_EQ(Qvi_SetBackInfo(1, 2, QStringLiteral("空.bmp")), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        const QString written = sora::Mai_CopyBackImage(out.filePath(QString::fromUtf8(c.folder)), c.asc, c.format);
        // A null `written` marks a format that must answer an empty string, so there is no file to
        // probe.
        if (!c.written) {
            EXPECT_TRUE(written.isEmpty());
            continue;
        }
        EXPECT_EQ(written, out.filePath(QString::fromUtf8(c.written)));
        if (!test::FfprobeProgram().isEmpty()) {
            EXPECT_EQ(test::ProbeMovie(written)["codec_name"].toString(), QString::fromLatin1(c.codec));
        }
    }
    // Four of the six cases write, each under a name of its own, so four files also prove that the
    // two others left nothing behind.
    EXPECT_EQ(QDir(out.filePath(QStringLiteral("Tex"))).entryList(QDir::Files).size(), 4);
    QFile copied(tex(QStringLiteral("空.bmp")));
    QFile original(picture);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), original.readAll()) << "a BMP goes as it is";

    // A plain-colour background and a picture the engine cannot find copy nothing.
    ASSERT_EQ(Qvi_SetBackInfo(0, 2, QStringLiteral("空.bmp")), 0);
    // Format 3 with `asc` 1 would otherwise write a PNG, so the empty answer comes from the
    // background and not from the format.
    EXPECT_TRUE(sora::Mai_CopyBackImage(out.filePath(QStringLiteral("Tex")), 1, 3).isEmpty());
    ASSERT_EQ(Qvi_SetBackInfo(1, 2, QStringLiteral("無い.bmp")), 0);
    EXPECT_TRUE(sora::Mai_CopyBackImage(out.filePath(QStringLiteral("Tex")), 1, 3).isEmpty());
}

// Without "VRMLOutput" the engine's default is answered and nothing is
// written; a stored value is answered as it is.
TEST_F(VrmlSupportSession, TheVrmlOptionIsTheStoredOneOrTheEnginesDefault)
{
    ASSERT_TRUE(start());
    int engineDefault = -1;
    ASSERT_EQ(Qvi_GetVRMLOption(1, engineDefault), 0);
    const QVariant answer = session->output().Mai_GetVRMLOption();
    EXPECT_EQ(answer.typeId(), QMetaType::Int);
    EXPECT_EQ(answer.toInt(), engineDefault);
    EXPECT_EQ(userInt("Environment", "VRMLOutput"), std::nullopt) << "the default is not written";
    // Stored while the program is running: the next call has to read the setting afresh and not
    // repeat its earlier answer.
    setUserInt("Environment", "VRMLOutput", 7);
    EXPECT_EQ(session->output().Mai_GetVRMLOption().toInt(), 7);
}

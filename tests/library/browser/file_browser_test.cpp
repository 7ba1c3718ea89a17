// The browser through its host's entries, as the commands call them: the
// folder it starts in, what the entries give back, the texture checks, the
// error picture, the folder retry, and the drag hand-over.

#include "browser_files.h"
#include "core/message_capture.h"
#include "modal_dialog_answer.h"
#include "recording_program_requests.h"

#include "core/basics/message_presenter.h"
#include "core/services/asset_locator.h"
#include "core/settings/qv_regist_class.h"
#include "core/settings/registry_key.h"

#include <QTreeView>

#include <QTest>

#include <QFileSystemModel>
#include "core/start/environment_values.h"
#include "core/start/working_state.h"
#include "library/file_browser_host.h"
#include "library/file_select_form.h"
#include "panes/drop_payload.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace sora;
using namespace browser_test;

namespace {

// Runs the file browser through FileBrowserHost with its surroundings replaced by recorders. The
// fixture hands the host a message presenter that stores and answers messages, and services that
// note reads and edit-mode calls. For a modal entry, a test first registers a function with
// answerNextDialog, then calls the entry; the function works the form and closes it, and the entry
// returns its result through reference arguments. The drag tests get the call back while the
// window is still open and work on the host's form directly. Folders, remembered paths and
// settings are prepared before the entry is called, because they decide where the browser starts.
class ScriptedMessages : public MessagePresenter {
public:
    struct Shown {
        QString title, text;
        Icon icon;
        Buttons buttons;
    };
    // Chooses the answer to each message; while it is unset, messages are answered with Ok.
    std::function<Answer(const Shown &)> answer;
    std::vector<Shown> shown;
    Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons) override
    {
        // The message is stored before the answer is worked out, so an answer function that looks
        // at the number of messages counts the current one too.
        shown.push_back({title, text, icon, buttons});
        return answer ? answer(shown.back()) : Answer::Ok;
    }
};

class FileBrowserTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The engine is shared by the whole process, so the scene left by an earlier test is
        // cleared first.
        qv::engine().reset();
        state.g_PersonalFolder = m_dir.path();
        environment.g_PaneLayout = 4;
        FileBrowserServices services(program);
        services.EditModeMenu_Click = [this] { ++editModeCalls; };
        // Each read is kept as one string, folder and name, then "@" and the offset, so a test can
        // compare all three at once.
        services.Mai_ReadQrFile = [this](const QString &folder, const QString &name, int offset) {
            readFiles.push_back(folder + name + u'@' + QString::number(offset));
        };
        // Stands in for the colour dialog: it always accepts and always gives the same colour,
        // which the background test expects back.
        services.chooseColour = [](QWidget *, int, int &colour) {
            colour = 0x00102030;
            return true;
        };
        // The host is made last, when the folders, environment and services it is given are filled
        // in.
        host = std::make_unique<FileBrowserHost>(nullptr, state, environment, regist, messages, assets, services);
    }
    void TearDown() override
    {
        // The recorder of program requests is declared after the host and would be destroyed
        // before it, so the host is ended here while everything it was given still exists.
        host.reset();
        // Runs the deletions that Qt has put off with deleteLater, so that no window of this test
        // lives on into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Makes the folder with any missing parents and returns its path with a trailing slash, so
    // tests can append a file name directly.
    QString sub(const QString &name)
    {
        QDir(m_dir.path()).mkpath(name);
        return m_dir.path() + u'/' + name + u'/';
    }

    /// The cell of the file `name` on the shown page; -1 when it is not there.
    static int cellOf(FileSelectForm &form, const QString &name)
    {
        // Walks the cells of the current page only: a file that the search found but that lies on
        // another page gives -1. Empty cells give a negative file number and are passed over.
        for (int cell = 0; cell < form.paging().grid.cells(); ++cell) {
            const int f = form.paging().fileOfCell(cell);
            if (f >= 0 && form.files()[std::size_t(f)].name == name)
                return cell;
        }
        return -1;
    }

    static QString lastQrmPath()
    {
        RegistryKey key(QStringLiteral("Directories"));
        return key.readString(QStringLiteral("LastQrmPath")).value_or(QString());
    }

    QTemporaryDir m_dir;
    WorkingState state;
    EnvironmentValues environment;
    QvRegistClass regist;
    ScriptedMessages messages;
    AssetLocator assets;
    std::unique_ptr<FileBrowserHost> host;
    test::RecordingProgramRequests program;
    // A reference to the recorder's own list, so it shows states set later as well. It must come
    // after the recorder it refers to.
    const std::vector<int> &programStates = program.statesSet;
    int editModeCalls = 0;
    QStringList readFiles;
};

TEST_F(FileBrowserTest, ACancelledModelChoiceStillGivesTheFolderSearched)
{
    const QString folder = sub(QStringLiteral("models"));
    writePart(folder + QStringLiteral("a.qrm"), QString());
    state.g_LastModelFolder = folder;
    // The name and the size start with odd values so the test can tell "left alone" from "set to
    // empty or zero".
    QString fpath, name = QStringLiteral("unchanged");
    int size = -5;
    // The answer has to be registered before the call: the entry does not return until the dialog
    // is closed.
    answerNextDialog<FileSelectForm>([](FileSelectForm &form) { form.CancelCommand->click(); });
    EXPECT_EQ(host->QrmFileSelect(fpath, name, size, 0, 0), 0);
    // Cancelling still writes the folder argument, and the same folder goes to the settings; only
    // name and size stay as they were.
    EXPECT_EQ(fpath, folder);
    EXPECT_EQ(name, QStringLiteral("unchanged"));
    EXPECT_EQ(size, -5);
    EXPECT_EQ(lastQrmPath(), folder);
    EXPECT_FALSE(host->isOpen());
    EXPECT_EQ(editModeCalls, 1);
}

TEST_F(FileBrowserTest, ARememberedFolderThatHasGoneStartsInTheNearestFolderAboveIt)
{
    const QString folder = sub(QStringLiteral("models"));
    // Two missing levels here and one below: the search for an existing folder must climb as often
    // as needed, and both end at the same folder.
    state.g_LastModelFolder = folder + QStringLiteral("消えた/もっと下/");
    state.g_LastImageFolder = folder + QStringLiteral("gone/");
    QString started, fpath, name, image;
    int size = 0, w = 0, h = 0, offset = 0, kind = 0;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        started = form.treeFolder();
        form.CancelCommand->click();
    });
    host->QrmFileSelect(fpath, name, size, 0, 0);
    EXPECT_EQ(started, folder);
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        started = form.treeFolder();
        form.CancelCommand->click();
    });
    // The image argument is empty, so the start folder comes from the remembered image folder.
    host->ImgFileSelect(image, w, h, offset, kind, 0, 0, 1);
    EXPECT_EQ(started, folder);
    EXPECT_TRUE(messages.shown.empty()) << "no drive message for a folder that is simply gone";
}

TEST_F(FileBrowserTest, AChosenModelGivesItsNameAndWhereItsDataBegins)
{
    const QString folder = sub(QStringLiteral("models"));
    writePart(folder + QStringLiteral("a.qrm"), QStringLiteral("一階"));
    writePart(folder + QStringLiteral("b.v3i"), QStringLiteral("二階"), QSize(50, 40));
    state.g_LastModelFolder = folder;
    QString fpath, name, comment;
    int size = 0;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        // The large grid; the "all data" entry lists .v3i before .qrm.
        EXPECT_EQ(form.paging().grid.columns, 3);
        const int cell = cellOf(form, QStringLiteral("b.v3i"));
        ASSERT_EQ(cell, 0);
        // Pressing a cell selects its file and fills in the comment, so the comment is read after
        // the press and before OK closes the form.
        form.Img_MouseDown(cell);
        comment = form.FileComment->toPlainText();
        form.OKCommand->click();
    });
    EXPECT_EQ(host->QrmFileSelect(fpath, name, size, 0, 0), 1);
    EXPECT_EQ(comment, QStringLiteral("二階"));
    EXPECT_EQ(name, QStringLiteral("b.v3i"));
    int w = 0, h = 0, bits = 0, length = 0;
    ASSERT_EQ(Qvi_GetBmpSize(folder + name, w, h, bits, length), 0);
    // The size given back is the length of the preview picture at the head of the file, which is
    // where the model data begins.
    EXPECT_EQ(size, length);
    EXPECT_EQ(state.g_LastModelFolder, folder);
}

TEST_F(FileBrowserTest, TheImageBrowserStartsInTheGivenFilesFolderThenWhereItEnded)
{
    const QString first = sub(QStringLiteral("first"));
    const QString second = sub(QStringLiteral("second"));
    const QString other = sub(QStringLiteral("other"));
    writeBmp(first + QStringLiteral("a.bmp"), 16, 16);
    writeBmp(second + QStringLiteral("b.bmp"), 16, 16);
    // This file does not exist; only the folder part of its name matters for the start.
    QString fname = first + QStringLiteral("old.bmp");
    int w = 0, h = 0, offset = 0, ftype = 0;
    QString started;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        started = form.treeFolder();
        form.SetBrowseFolder(second); // the user goes elsewhere and picks a file there
        form.Img_MouseDown(cellOf(form, QStringLiteral("b.bmp")));
        form.OKCommand->click();
    });
    ASSERT_EQ(host->ImgFileSelect(fname, w, h, offset, ftype, 0, 0, 1), 1);
    EXPECT_EQ(started, first);
    EXPECT_EQ(fname, second + QStringLiteral("b.bmp"));
    EXPECT_EQ(QSize(w, h), QSize(16, 16));
    // Bitmaps are reported as type 2; the bank test gets 3 from the same argument.
    EXPECT_EQ(ftype, 2);
    EXPECT_GT(offset, 0);

    // The second call names a file in a third folder, yet must start where the first call ended:
    // once an image folder is remembered, it goes before the folder of the given name.
    QString again = other + QStringLiteral("c.bmp");
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        started = form.treeFolder();
        form.CancelCommand->click();
    });
    EXPECT_EQ(host->ImgFileSelect(again, w, h, offset, ftype, 0, 0, 1), 0);
    EXPECT_EQ(started, second);
}

TEST_F(FileBrowserTest, AnImageNameWithoutAFolderStartsInTheTextureLibrary)
{
    const QString library = sub(QStringLiteral("TEXTURE"));
    // The texture library's place is taken from the settings, so it must be written before the
    // browser opens.
    RegistryKey(QStringLiteral("Directories")).writeString(QStringLiteral("TextureLibDir0"), library);
    QString name = QStringLiteral("missing_brick.bmp"), started;
    int w = 0, h = 0, offset = 0, ftype = 0;
    QString treeCurrent;
    bool treeShowsIt = false;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        started = form.treeFolder();
        // The tree's file system model reads folders in the background; the wait lets it finish
        // and the tree settle before the view is examined.
        QTest::qWait(300);
        const QModelIndex current = form.Dir1->currentIndex();
        treeCurrent = static_cast<QFileSystemModel *>(form.Dir1->model())->filePath(current);
        // Being current is not enough: the row must also lie inside the visible part of the tree.
        treeShowsIt = form.Dir1->viewport()->rect().intersects(form.Dir1->visualRect(current));
        form.CancelCommand->click();
    });
    EXPECT_EQ(host->ImgFileSelect(name, w, h, offset, ftype, 0, 0, 1), 0);
    EXPECT_EQ(started, library);
    // The model gives folder paths without a trailing slash, while the browser's own folders end
    // with one.
    EXPECT_EQ(treeCurrent + u'/', library);
    EXPECT_TRUE(treeShowsIt);
    EXPECT_TRUE(messages.shown.empty()) << "no drive message for a bare name";
}

TEST_F(FileBrowserTest, TheFolderTreeShowsADeepFolderScrolledToTheLeft)
{
    // Folders deep enough that the tree's column is wider than the tree.
    QString deep = QStringLiteral("work");
    // Each of the eight levels adds indentation, and the long names add width, so the column
    // outgrows the tree and a sideways scroll becomes possible.
    for (int level = 0; level < 8; ++level)
        deep += QStringLiteral("/folder_with_a_long_name_%1").arg(level);
    const QString folder = sub(deep);
    writeBmp(folder + QStringLiteral("a.bmp"), 16, 16);
    state.g_LastImageFolder = folder;
    QString name = QStringLiteral("a.bmp");
    int w = 0, h = 0, offset = 0, ftype = 0;
    bool shown = false;
    int sideways = -1, sidewaysMinimum = 0;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        QTreeView &tree = *form.Dir1;
        const auto model = static_cast<QFileSystemModel *>(tree.model());
        // The model reads the folders in the background: wait until the
        // folder is current, in view, and its name makes the column wide.
        const QDeadlineTimer limit(30000);
        while (!limit.hasExpired()) {
            const QModelIndex current = tree.currentIndex();
            const QRect row = tree.visualRect(current);
            // Four conditions together: the right folder is current, the column is already too
            // wide for the tree, and the row's top and bottom both lie within the view. Without
            // the second one, the sideways position would be at its minimum whatever the browser
            // did.
            shown = current.isValid() && model->filePath(current) + u'/' == folder
                    && tree.horizontalScrollBar()->maximum() > 0 && row.top() >= 0
                    && row.bottom() < tree.viewport()->height();
            if (shown)
                break;
            // The model's results arrive as events, so the loop has to process them; a plain sleep
            // would never let the tree fill.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // Browsing to the folder again, with the column as wide as it is now.
        form.SetBrowseFolder(folder);
        // Lets any scrolling that was put off to the event loop take place before the position is
        // read.
        QCoreApplication::processEvents();
        sideways = tree.horizontalScrollBar()->value();
        sidewaysMinimum = tree.horizontalScrollBar()->minimum();
        form.CancelCommand->click();
    });
    host->ImgFileSelect(name, w, h, offset, ftype, 0, 0, 1);
    // Checked first, because the sideways position means nothing if the folder was never in view.
    ASSERT_TRUE(shown) << "the deep folder never came into view";
    EXPECT_EQ(sideways, sidewaysMinimum) << "the names keep their beginnings";
}

TEST_F(FileBrowserTest, TextureChecksRefuseWithTheirMessageAndOnlyAnAcceptedFileMarksSuccess)
{
    const QString folder = sub(QStringLiteral("textures"));
    writeBmp(folder + QStringLiteral("bw.bmp"), 64, 64, true);
    writeBmp(folder + QStringLiteral("odd.bmp"), 256, 100);
    writeBmp(folder + QStringLiteral("one.bmp"), 1, 1);
    writeBmp(folder + QStringLiteral("wide.bmp"), 512, 256);
    state.g_LastImageFolder = folder;
    struct Row {
        QString file;
        int result;
        QString message;
    };
    const Row rows[] = {
        {QStringLiteral("bw.bmp"), 0, QStringLiteral("このイメージは、白黒です。\nテクスチャはカラーでないと利用できません。")},
        {QStringLiteral("odd.bmp"), 0,
         QStringLiteral("このイメージのサイズは、256×100です。\nテクスチャは縦及び横のサイズがそれぞれ\n"
                        "２のべき乗のイメージでないと利用できません。")},
        {QStringLiteral("one.bmp"), 1, QString()},
        {QStringLiteral("wide.bmp"), 1, QString()},
    };
    for (const Row &row : rows) {
        // The messages are cleared for each row, so the count of one below belongs to this file
        // alone.
        messages.shown.clear();
        QString fname;
        int w = 0, h = 0, offset = 0, ftype = 0;
        int resultAfterOk = -1;
        answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
            form.Img_MouseDown(cellOf(form, row.file));
            form.OKCommand->click();
            // Read straight after OK, before a refused browser is cancelled, so it shows what OK
            // itself decided.
            resultAfterOk = form.BrowseResult;
            // A refused file leaves the dialog open, and without this click the modal call would
            // never return. An accepted one has closed it already.
            if (form.isVisible()) // refused: the browser stays for another choice
                form.CancelCommand->click();
        });
        EXPECT_EQ(host->ImgFileSelect(fname, w, h, offset, ftype, 0, 0, 1), row.result) << row.file.toStdString();
        EXPECT_EQ(resultAfterOk, row.result) << row.file.toStdString();
        if (row.message.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty()) << row.file.toStdString();
            EXPECT_EQ(fname, folder + row.file);
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << row.file.toStdString();
            EXPECT_EQ(messages.shown[0].text, row.message);
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ2004"));
            EXPECT_EQ(messages.shown[0].icon, MessagePresenter::Icon::Warning);
        }
    }
}

TEST_F(FileBrowserTest, OkWithNothingSelectedKeepsTheBrowserOpenInEditMode)
{
    const QString folder = sub(QStringLiteral("t"));
    writeBmp(folder + QStringLiteral("a.bmp"), 8, 8);
    state.g_LastImageFolder = folder;
    QString fname;
    int w = 0, h = 0, offset = 0, ftype = 0;
    bool stayed = false;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        EXPECT_FALSE(form.OKCommand->isEnabled());
        // The handler is called directly because clicking a disabled button does nothing. It must
        // refuse by itself, even when the button's state does not stop the call.
        form.OKCommand_Click();
        stayed = form.isVisible() && form.BrowseResult == 0;
        form.CancelCommand->click();
    });
    host->ImgFileSelect(fname, w, h, offset, ftype, 0, 0, 1);
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(programStates.empty());
    // A modal browser sets program state 1 first; the drag tests below see 11 instead.
    EXPECT_EQ(programStates.front(), 1);
}

TEST_F(FileBrowserTest, FilesThatCannotBeShownGetTheErrorPictureAndTheProgramGoesOn)
{
    const QString folder = sub(QStringLiteral("broken"));
    const QString good = writePart(folder + QStringLiteral("a.qrm"), QString());
    // Cut in half, this file has no usable picture from the start: the search already finds no
    // facts for it, unlike c.qrm, which is damaged only later.
    writeTruncated(folder + QStringLiteral("b.qrm"), good); // damaged: the preview is cut short
    // A file whose picture was measured by the search and spoilt before it
    // is drawn again.
    QFile::copy(good, folder + QStringLiteral("c.qrm"));
    state.g_LastModelFolder = folder;
    const QImage errImg = AssetLocator().image(QStringLiteral("bitmap/ErrImg.bmp"));
    // Capturing starts before the dialog opens so that the message logged while drawing is not
    // missed.
    sora::test::MessageCapture log;
    QString fpath, name;
    int size = 0;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        // Proves that c.qrm was drawn properly once, so the error picture seen later comes from
        // the damage and not from the copy.
        EXPECT_NE(form.Picture1->cells()[std::size_t(cellOf(form, QStringLiteral("c.qrm")))].picture, errImg);
        writeTruncated(folder + QStringLiteral("c.qrm"), good);
        // Draws the page again without a new search, so the facts measured for c.qrm are still the
        // old ones and the failure has to be caught while decoding.
        form.DispImage();
        const auto &cells = form.Picture1->cells();
        // Broken files keep their cells; the page still holds all three files.
        ASSERT_EQ(cells.size(), 3u);
        EXPECT_NE(cells[std::size_t(cellOf(form, QStringLiteral("a.qrm")))].picture, errImg);
        EXPECT_EQ(cells[std::size_t(cellOf(form, QStringLiteral("b.qrm")))].picture, errImg);
        EXPECT_EQ(cells[std::size_t(cellOf(form, QStringLiteral("c.qrm")))].picture, errImg);
        // No picture: a press selects nothing.
        form.Img_MouseDown(cellOf(form, QStringLiteral("b.qrm")));
        EXPECT_EQ(form.SelectedIndex(), -1);
        form.CancelCommand->click();
    });
    EXPECT_EQ(host->QrmFileSelect(fpath, name, size, 0, 0), 0);
    bool logged = false;
    for (const auto &m : log.inCategory(QStringLiteral("soraberuta.browser")))
        logged = logged || m.text.contains(QStringLiteral("c.qrm"));
    EXPECT_TRUE(logged);
}

TEST_F(FileBrowserTest, OnlyThePageShownIsDecodedAndPagingBackDecodesNothing)
{
    const QString folder = sub(QStringLiteral("many"));
    // The two-digit numbers make name order equal to number order, so the first page holds p00
    // onwards.
    for (int i = 0; i < 40; ++i)
        writeBmp(folder + QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0')), 16, 16);
    state.g_LastImageFolder = folder;
    QString fname;
    int w = 0, h = 0, offset = 0, ftype = 0;
    int shown = 0, large = 0, second = 0, back = 0;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        shown = host->thumbnails().decodeCount(); // the medium grid's first page
        // The large grid needs thumbnails of another size, so its first six files are decoded
        // again although the medium grid has already shown them.
        form.chooseGrid(2);
        large = host->thumbnails().decodeCount();
        form.VScroll1->setValue(1);
        second = host->thumbnails().decodeCount();
        form.VScroll1->setValue(0);
        back = host->thumbnails().decodeCount();
        form.CancelCommand->click();
    });
    host->ImgFileSelect(fname, w, h, offset, ftype, 0, 0, 0);
    // The medium page decodes 24 of the 40 files. The large grid adds six for its first page and
    // six for its second, 36 in all; going back to the first page finds its thumbnails kept and
    // the count stays at 36.
    EXPECT_EQ(shown, 24);
    EXPECT_EQ(large - shown, 6);
    EXPECT_EQ(second - large, 6);
    EXPECT_EQ(back, second);
}

TEST_F(FileBrowserTest, TheWheelOverTheThumbnailsScrollsThem)
{
    const QString folder = sub(QStringLiteral("wheel"));
    for (int i = 0; i < 40; ++i)
        writeBmp(folder + QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0')), 16, 16);
    state.g_LastImageFolder = folder;
    QString fname;
    int w = 0, h = 0, offset = 0, ftype = 0;
    int down = -1, upAgain = -1;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        // Forty files on pages of 24 leave a second page; without one, the wheel would have
        // nothing to scroll.
        ASSERT_GT(form.VScroll1->maximum(), 0);
        const QPointF at(form.Picture1->width() / 2.0, form.Picture1->height() / 2.0);
        const auto turn = [&](int degrees) {
            // Wheel events count in eighths of a degree, so 15 degrees become 120, one notch of a
            // usual mouse. A negative value turns towards the user.
            QWheelEvent wheel(at, form.Picture1->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(form.Picture1, &wheel);
        };
        turn(-15); // one notch towards the user: further down the files
        down = form.VScroll1->value();
        turn(15);
        upAgain = form.VScroll1->value();
        form.CancelCommand->click();
    });
    host->ImgFileSelect(fname, w, h, offset, ftype, 0, 0, 0);
    EXPECT_GT(down, 0);
    EXPECT_EQ(upAgain, 0);
}

TEST_F(FileBrowserTest, TheSamplesAreOneChoiceAwayAmongThePlaces)
{
    const QString samples = sub(QStringLiteral("samples"));
    writePart(samples + QStringLiteral("house.qrm"), QString());
    RegistryKey(QStringLiteral("Directories")).writeString(QStringLiteral("SampleDir"), samples);
    // The browser starts in another folder, so the samples can only be reached through the list of
    // places.
    state.g_LastModelFolder = sub(QStringLiteral("elsewhere"));
    QString fpath, name;
    int size = 0;
    QStringList places;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        for (int i = 0; i < form.Places->count(); ++i)
            places << form.Places->itemText(i);
        const int at = form.Places->findText(QStringLiteral("サンプル"));
        ASSERT_GE(at, 0);
        // Changing the index from code does not emit "activated", which Qt keeps for choices made
        // by the user, so the signal is sent by hand.
        emit form.Places->activated(at);
        EXPECT_EQ(form.treeFolder(), samples);
        const int cell = cellOf(form, QStringLiteral("house.qrm"));
        ASSERT_GE(cell, 0);
        form.Img_MouseDown(cell);
        form.OKCommand->click();
    });
    EXPECT_EQ(host->QrmFileSelect(fpath, name, size, 0, 0), 1);
    // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(places.value(0), QStringLiteral("サンプル"));
    EXPECT_TRUE(places.contains(QStringLiteral("ホーム")));
    EXPECT_EQ(fpath, samples);
    EXPECT_EQ(name, QStringLiteral("house.qrm"));
    RegistryKey(QStringLiteral("Directories")).writeString(QStringLiteral("SampleDir"), QString());
}

TEST_F(FileBrowserTest, ABankShowsItsAttributesAndSizeLine)
{
    const QString folder = sub(QStringLiteral("banks"));
    writeBank(folder + QStringLiteral("t.mtb"),
              {{QStringLiteral("メーカー名"), QStringLiteral("大和")}, {QStringLiteral("型番"), QStringLiteral("W-300")}},
              0, 2, 3);
    writeBmp(folder + QStringLiteral("a.bmp"), 8, 8);
    state.g_LastImageFolder = folder;
    // The bitmap's text starts as "x", so the empty result further down proves that it was really
    // read.
    QString fname, bankText, bmpText = QStringLiteral("x");
    int w = 0, h = 0, offset = 0, ftype = 0;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        form.Img_MouseDown(cellOf(form, QStringLiteral("t.mtb")));
        bankText = form.FileComment->toPlainText();
        // Selecting a file without a comment must clear the bank's text, not leave it standing.
        form.Img_MouseDown(cellOf(form, QStringLiteral("a.bmp")));
        bmpText = form.FileComment->toPlainText();
        // The bank is selected again so that OK returns it and the type can be checked.
        form.Img_MouseDown(cellOf(form, QStringLiteral("t.mtb")));
        form.OKCommand->click();
    });
    EXPECT_EQ(host->ImgFileSelect(fname, w, h, offset, ftype, 0, 0, 0), 1);
    // The comment is built with a carriage return and line feed, but the text box gives back a
    // single line feed.
    EXPECT_EQ(bankText, QStringLiteral("大和\u3000W-300\n反復回数（2×3）"));
    EXPECT_EQ(bmpText, QString());
    EXPECT_EQ(ftype, 3);
}

TEST_F(FileBrowserTest, AFolderThatCannotBeOpenedIsRetriedUntilTheUserGivesUp)
{
    const QString good = sub(QStringLiteral("good"));
    const QString missing = m_dir.path() + QStringLiteral("/later/");
    host->setCaption(QStringLiteral("開く"));
    // The form is used without a modal dialog here, so no answer is registered and the calls run
    // straight through.
    FileSelectForm &form = *host->form();
    // Opening an existing folder first gives the browser a last good folder to return to.
    form.SetBrowseFolder(good);
    // Retry twice, then Cancel: the tree goes back to the last good folder.
    messages.answer = [&](const ScriptedMessages::Shown &) {
        // The count includes the message being answered: the first and second get Retry, the third
        // gets Cancel.
        return messages.shown.size() < 3 ? MessagePresenter::Answer::Retry : MessagePresenter::Answer::Cancel;
    };
    form.SetBrowseFolder(missing);
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ドライブアクセスエラー"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ドライブの準備が出来ていません。"));
    EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::RetryCancel);
    EXPECT_EQ(form.treeFolder(), good);
    // The folder appears while the message is up: Retry opens it.
    messages.shown.clear();
    messages.answer = [&](const ScriptedMessages::Shown &) {
        // Makes the folder while the message is still up, so the very next attempt succeeds and no
        // second message appears.
        QDir().mkpath(missing);
        return MessagePresenter::Answer::Retry;
    };
    form.SetBrowseFolder(missing);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(form.treeFolder(), missing);
    // The last good folder moves on only when a folder has opened; after the cancelled attempts
    // above, the tree was still at the earlier one.
    EXPECT_EQ(form.LastGoodFolder, missing);
}

TEST_F(FileBrowserTest, TheBackgroundWithTheImageOptionAndNoThumbnailGivesAnEmptyName)
{
    int type = -1, colour = 0;
    QString image = QStringLiteral("x");
    bool fit = true;
    bool okWithColour = false;
    answerNextDialog<FileSelectForm>([&](FileSelectForm &form) {
        // The first option is the plain colour. It is chosen at the start and enables OK with no
        // thumbnail selected.
        okWithColour = form.BackImageOption[0]->isChecked() && form.OKCommand->isEnabled();
        form.ColRefCmd_Click();
        form.BackImageOption[1]->click();
        EXPECT_FALSE(form.OKCommand->isEnabled());
        // Switching to the image option disables OK, so the handler is called directly. In this
        // mode it closes the browser with success even without a selection.
        form.OKCommand_Click();
    });
    EXPECT_EQ(host->BackImageSelect(type, colour, image, fit), 1);
    EXPECT_TRUE(okWithColour);
    EXPECT_EQ(type, 1);
    // The name passed in is replaced by an empty one, and the chosen colour is returned as well
    // although the image option is set.
    EXPECT_EQ(image, QString());
    EXPECT_EQ(colour, 0x00102030);
}

// ---------------------------------------------------------------- drag mode

class DragModeTest : public FileBrowserTest {
protected:
    FileSelectForm &openDragBrowser()
    {
        folder = sub(QStringLiteral("parts"));
        writePart(folder + QStringLiteral("chair.v3i"), QString());
        state.g_LastModelFolder = folder;
        QString fpath, name;
        int size = 0;
        // Opened for dragging, the entry returns 2 at once and leaves the window open, so name and
        // size are of no use to the caller and are dropped. The form belongs to the host.
        EXPECT_EQ(host->QrmFileSelect(fpath, name, size, 1, 1), 2);
        FileSelectForm &form = *host->form();
        EXPECT_TRUE(form.isVisible());
        return form;
    }
    QString folder;
};

TEST_F(DragModeTest, ADragWithoutDropBringsTheHiddenBrowserBack)
{
    FileSelectForm &form = openDragBrowser();
    EXPECT_EQ(programStates, (std::vector<int>{11}));
    form.Img_MouseDown(0);
    std::optional<DroppedItem> carried;
    bool hiddenDuringDrag = false;
    // Replaces Qt's blocking drag loop: the function plays the part of the user and its return
    // value is the outcome of the drag.
    form.runDrag = [&](QDrag &drag) {
        carried = ParsePaletteItem(drag.mimeData()->data(QString::fromLatin1(kPaletteItemMimeType)));
        host->Dragstart(); // the drag enters a pane
        hiddenDuringDrag = !form.isVisible();
        // Qt reports a drag that ended without a drop as IgnoreAction, which is the browser's
        // signal to show itself again.
        return Qt::IgnoreAction;
    };
    form.startDrag(0);
    ASSERT_TRUE(carried.has_value());
    EXPECT_EQ(carried->source, DragSourceKind::FileBrowser);
    EXPECT_EQ(carried->path(), folder + QStringLiteral("chair.v3i"));
    EXPECT_TRUE(hiddenDuringDrag);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(host->isOpen());
    // State 11 on opening, 1 when the drag enters a pane and the browser hides, and 11 again when
    // it comes back.
    EXPECT_EQ(programStates, (std::vector<int>{11, 1, 11}));
}

TEST_F(DragModeTest, ADropUnloadsTheBrowser)
{
    FileSelectForm &form = openDragBrowser();
    form.Img_MouseDown(0);
    form.runDrag = [&](QDrag &) {
        host->Dragstart();
        return Qt::CopyAction;
    };
    form.startDrag(0);
    // After a drop the host has let go of the form, so the reference taken above must not be used
    // from here on; only the host and the remembered folder are checked.
    EXPECT_EQ(host->form(), nullptr);
    EXPECT_FALSE(host->isOpen());
    EXPECT_EQ(state.g_LastModelFolder, folder);
}

TEST_F(DragModeTest, DragstartWithoutTheHideFlagLeavesTheBrowserAsItIs)
{
    FileSelectForm &form = openDragBrowser();
    // With the flag at 0, the drag's entry into a pane must neither hide the window nor change the
    // program state, so the list keeps its single 11.
    form.HideOnDrag = 0;
    host->Dragstart();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(programStates, (std::vector<int>{11}));
}

TEST_F(DragModeTest, OkReadsTheFileIntoTheLevelAndCloses)
{
    FileSelectForm &form = openDragBrowser();
    form.Img_MouseDown(0);
    // Copied before the click, because OK unloads the form together with its list of files.
    const int length = form.files()[0].length;
    form.OKCommand->click();
    // The offset passed to the reader is the length of the preview picture, so reading starts at
    // the model data behind it.
    EXPECT_EQ(readFiles, QStringList{folder + QStringLiteral("chair.v3i@") + QString::number(length)});
    EXPECT_EQ(host->form(), nullptr);
}

} // namespace

// The thumbnail file browser in the assembled window: the open, read-parts
// and background commands open it, its choices reach the document, and a
// thumbnail dragged from it into a pane is read in there.

#include "start_fixture.h"

#include "assembled_window.h"

#include "modal_dialog_answer.h"

#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/library_session.h"
#include "frame/session/main_window_services.h"
#include "frame/session/main_window_session.h"
#include "frame/toolbars/tool_bars.h"
#include "frame/layout/pane_splitter.h"
#include "library/file_select_form.h"
#include "core/basics/path_helpers.h"
#include "library/file_browser_host.h"
#include "panes/drop_payload.h"
#include "panes/drops.h"

#include "engine.h"
#include "io/scene_file.h"

#include <QDir>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLayout>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the thumbnail browser through the window's commands, with part files and pictures really
// written to disk. writePartFile makes a file, cellOf finds the grid cell that shows it, and a
// click on that cell and on OK sends the choice to the document. The open and background commands
// are answered while run() is still going, so answerNextDialog has to come before it; the
// read-parts command returns with the browser open, and the tests go on with its form. Results are
// read from the engine and from the context's state.
class LibrarySession : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        session = MakeAssembledWindow(*context, messages);
        // The slash at the end matters: file names are appended to this path as they are.
        parts = folder() + QStringLiteral("/parts/");
        QDir().mkpath(parts);
        // The open and read-parts tests never choose a folder in the browser, so this is how it
        // comes to show the files written here.
        context->state.g_LastModelFolder = parts;
    }

    /// A part file holding one part with a 1 m cuboid, written with its preview picture.
    QString writePartFile(const QString &name)
    {
        // The part is built in the engine's live scene, because that is the scene saveSceneFile is
        // given below.
        const int part = Qvi_CreateChildParts(0);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        Vector3 centre{}, turned{}, size{1000, 1000, 1000};
        Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), centre, turned, size);
        QImage preview(64, 48, QImage::Format_RGB32);
        preview.fill(QColor(160, 120, 80));
        const QString path = parts + name;
        QString error;
        // EXPECT, because googletest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(qv::saveSceneFile(path, preview, qv::engine().scene(), 0, QStringLiteral("箱"), 0, &error))
            << error.toStdString();
        // A part left in the scene would be counted beside the one a test reads in from the file.
        Qvi_DeleteParts(part);
        return path;
    }

    sora::FileBrowserHost &browser() { return session->drawingArea().library().browser(); }
    void run(const char *command) { session->window().commands().run(QString::fromLatin1(command)); }

    static int cellOf(sora::FileSelectForm &form, const QString &name)
    {
        // Cells and files are numbered apart, and fileOfCell leads from one to the other. A
        // negative file index is skipped before it is cast to size_t. A name that no cell shows
        // gives -1.
        for (int cell = 0; cell < form.paging().grid.cells(); ++cell) {
            const int f = form.paging().fileOfCell(cell);
            if (f >= 0 && form.files()[std::size_t(f)].name == name)
                return cell;
        }
        return -1;
    }

    std::unique_ptr<sora::MainWindowSession> session;
    QString parts;
};

TEST_F(LibrarySession, TheOpenCommandOpensTheDocumentChosenInTheBrowser)
{
    const QString path = writePartFile(QStringLiteral("家.v3i"));
    // Shows that writePartFile left nothing behind, so the one part counted at the end comes from
    // the opened file.
    ASSERT_EQ(Qvi_GetChildPartsNum(0), 0);
    QString caption;
    answerNextDialog<sora::FileSelectForm>([&](sora::FileSelectForm &form) {
        caption = form.windowTitle();
        form.Img_MouseDown(cellOf(form, QStringLiteral("家.v3i")));
        form.OKCommand->click();
    });
    run("OpenMenu");
    EXPECT_EQ(caption, QStringLiteral("開く"));
    EXPECT_EQ(context->state.g_CurrentFilePath, path);
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    EXPECT_FALSE(browser().isOpen());
}

TEST_F(LibrarySession, TheReadPartsCommandKeepsTheBrowserOpenUntilItsOkReadsThePart)
{
    writePartFile(QStringLiteral("椅子.v3i"));
    run("ReadQrMenu");
    ASSERT_TRUE(browser().isOpen());
    sora::FileSelectForm *form = browser().form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("V3Iパーツを読み込む"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(context->g_ProgramState, 11);

    form->Img_MouseDown(cellOf(*form, QStringLiteral("椅子.v3i")));
    // The form is not used after this click, since OK closes the browser.
    form->OKCommand->click();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    EXPECT_FALSE(browser().isOpen());
    // Only leaving state 11 is required; which state follows is left open.
    EXPECT_NE(context->g_ProgramState, 11);
}

TEST_F(LibrarySession, AThumbnailDraggedIntoAPaneHidesTheBrowserAndIsReadInThere)
{
    const QString path = writePartFile(QStringLiteral("机.v3i"));
    run("ReadQrMenu");
    ASSERT_TRUE(browser().isOpen());

    sora::DroppedItem item;
    item.source = sora::DragSourceKind::FileBrowser;
    item.fileType = sora::DropFileType::PartFile;
    sora::SplitPath(path, item.folder, item.name);
    QMimeData data;
    data.setData(QString::fromLatin1(sora::kPaletteItemMimeType), sora::PaletteItemPayload(item));
    sora::PaneDrops &drops = session->drawingArea().drops();
    // Enter comes before drop, as Qt delivers them. The browser has to be hidden by the enter
    // already, since it could otherwise lie over the pane being aimed at.
    EXPECT_NE(drops.dragEnter(2, data, Qt::CopyAction), Qt::IgnoreAction);
    EXPECT_FALSE(browser().form()->isVisible()) << "the browser steps aside for the drop";
    EXPECT_TRUE(drops.drop(2, QPointF(100, 100), data));
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
}

TEST_F(LibrarySession, TheBackgroundCommandOpensTheBrowserInBackgroundMode)
{
    bool frameShown = false;
    QString caption;
    answerNextDialog<sora::FileSelectForm>([&](sora::FileSelectForm &form) {
        caption = form.windowTitle();
        // Read while the dialog is up: a child widget of a hidden window reports false, so after
        // run() this would tell nothing.
        frameShown = form.BackImageFrame->isVisible();
        form.CancelCommand->click();
    });
    run("BackImageMenu");
    EXPECT_EQ(caption, QStringLiteral("背景設定"));
    EXPECT_TRUE(frameShown);
    EXPECT_FALSE(browser().isOpen());
}

TEST_F(LibrarySession, TheBackgroundChosenInTheBrowserShowsBehindTheFittedPerspectivePane)
{
    const QString backs = folder() + QStringLiteral("/back/");
    QDir().mkpath(backs);
    QImage sky(240, 150, QImage::Format_RGB32);
    sky.fill(QColor(90, 160, 240));
    ASSERT_TRUE(sky.save(backs + QStringLiteral("青空.bmp")));
    session->services().applyPaneLayout(4);
    sora::PaneSplitter &splitter = session->window().paneSplitter();
    // With the cross in the middle of 800 x 600 the perspective pane is about 400 x 300, well away
    // from the picture's 240 x 150, so the size check at the end can only pass if the pane was
    // fitted.
    splitter.resize(800, 600);
    splitter.centerCross();
    // Cleared after the layout changes, so the 1 at the end comes from the background choice.
    context->state.g_DocumentModified = 0;

    answerNextDialog<sora::FileSelectForm>([&](sora::FileSelectForm &form) {
        form.BackImageOption[1]->click();
        form.SetBrowseFolder(backs);
        const int cell = cellOf(form, QStringLiteral("青空.bmp"));
        // An ASSERT would only leave this lambda, with the dialog still open. A missing picture is
        // passed over instead, and the dialog is cancelled below.
        if (cell >= 0) {
            form.Img_MouseDown(cell);
            form.BackImageFitCheck->setChecked(true);
            form.OKCommand->click();
        }
        if (form.isVisible())
            form.CancelCommand->click(); // never left open: the checks below then fail
    });
    run("BackImageMenu");

    int useImage = 0, fitMode = 0;
    QString name;
    Qvi_GetBackInfo(useImage, fitMode, name);
    EXPECT_EQ(useImage, 1);
    // Mode 2 is what the ticked fit check box leaves in the engine.
    EXPECT_EQ(fitMode, 2);
    EXPECT_EQ(name, backs + QStringLiteral("青空.bmp"));
    EXPECT_EQ(splitter.pane(3)->geometry().size(), QSize(240, 150)) << "the perspective pane takes the picture's size";
    EXPECT_EQ(context->state.g_DocumentModified, 1) << "the document keeps its background";
}

} // namespace


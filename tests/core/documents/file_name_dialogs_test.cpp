/*
 * Checks how the file choosers are set up and what their answers leave behind, at three levels.
 * Functions that derive a folder, a file name, a filter list or a preview size run over small
 * tables of inputs. The choosers of FileNameDialogs run against recording dialogs: a test queues
 * an answer, calls the chooser, then reads back the last request and the folder kept in the
 * working state. Last, the real Qt dialogs are built without being shown, and their panels are
 * read and changed through their widgets.
 */
#include "document_fixture.h"

#include "core/documents/dialog_paths.h"
#include "core/documents/dxf_options_panel.h"
#include "core/documents/file_dialog_panel.h"
#include "core/documents/image_size_panel.h"
#include "core/documents/preview_image.h"
#include "core/documents/qt_file_dialogs.h"
#include "core/documents/save_model_panel.h"
#include "core/services/asset_locator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// One row of the table: name becomes the suffix of the test's name, so it must be unique and hold
// only letters, digits and underscores. The other two are UTF-8, because a folder may hold
// Japanese characters.
struct PathCase {
    const char *name;
    const char *path;
    const char *folder;
};

class InitialFolder : public testing::TestWithParam<PathCase> {};

TEST_P(InitialFolder, IsThePartBeforeTheLastSeparator)
{
    EXPECT_EQ(sora::Etc_InitialFolderOf(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().folder));
}

// The root keeps its separator, so "/a.v3i" gives "/" and not an empty folder, while a bare name
// has no folder and gives an empty string. Backslashes count as separators and come back as
// forward slashes: "C:\data\a.v3i" gives "C:/data".
INSTANTIATE_TEST_SUITE_P(Paths, InitialFolder,
                         testing::Values(PathCase{"nested", "/home/u/家/a.v3i", "/home/u/家"},
                                         PathCase{"in_the_root", "/a.v3i", "/"},
                                         PathCase{"bare_name", "a.v3i", ""},
                                         PathCase{"backslashes", "C:\\data\\a.v3i", "C:/data"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DefaultNewFileName, ThePathItselfElseNewFileInTheModelOrDocumentsFolder)
{
    sora::WorkingState state;
    state.g_PersonalFolder = QStringLiteral("/home/u/文書");
    // A path that is already set wins over both folders and comes back unchanged.
    EXPECT_EQ(sora::Etc_DefaultNewFileName(QStringLiteral("/x/y.v3i"), QStringLiteral("v3i"), state),
              QStringLiteral("/x/y.v3i"));
    // With no path and no model folder yet, the name is built from the personal folder, a
    // separator, "NewFile" and the given extension.
    EXPECT_EQ(sora::Etc_DefaultNewFileName(QString(), QStringLiteral("v3i"), state),
              QStringLiteral("/home/u/文書/NewFile.v3i"));
    // The model folder takes precedence over the personal folder, which is still set here. It ends
    // with a slash, unlike the personal folder above, so this also shows that the separator is not
    // doubled.
    state.g_LastModelFolder = QStringLiteral("/srv/models/");
    EXPECT_EQ(sora::Etc_DefaultNewFileName(QString(), QStringLiteral("qrb"), state),
              QStringLiteral("/srv/models/NewFile.qrb"));
}

// The expectation is a list, because one filter string can hold several pairs of description and
// pattern separated by bars.
struct FilterCase {
    const char *name;
    const char *filter;
    std::vector<const char *> expected;
};

class NameFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(NameFilter, BecomesQtFiltersWithBlankSeparatedPatterns)
{
    QStringList expected;
    for (const char *e : GetParam().expected)
        expected << QString::fromUtf8(e);
    EXPECT_EQ(sora::NameFilters(QString::fromUtf8(GetParam().filter)), expected);
}

// Qt separates patterns with blanks, so "*.v3i;*.qrm" must become "*.v3i *.qrm". A description
// without parentheses gets its pattern appended, as "B | *.b" becomes "B (*.b)". A last
// description with no pattern after it is dropped, and the pairs before it are kept.
INSTANTIATE_TEST_SUITE_P(
    Filters, NameFilter,
    testing::Values(FilterCase{"script", "スクリプトファイル(*.qrs) | *.qrs", {"スクリプトファイル(*.qrs)"}},
                    FilterCase{"two_patterns", "3Dファイル(*.v3i;*.qrm) | *.v3i;*.qrm", {"3Dファイル(*.v3i *.qrm)"}},
                    FilterCase{"no_parentheses", "実行ファイル | *", {"実行ファイル (*)"}},
                    FilterCase{"two_pairs", "A(*.a) | *.a | B | *.b", {"A(*.a)", "B (*.b)"}},
                    FilterCase{"dangling_description", "A(*.a) | *.a | B", {"A(*.a)"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct FactorCase {
    const char *name;
    int width, height, factor;
};

class ThinningFactor : public testing::TestWithParam<FactorCase> {};

TEST_P(ThinningFactor, IsTheLargerSideOverAHundredRoundedHalfToEven)
{
    EXPECT_EQ(sora::PreviewThinningFactor(GetParam().width, GetParam().height), GetParam().factor);
}

// The rows sit on both sides of the rounding points: 149 gives 1.49 and so 1, 150 gives 1.5 and so
// 2, but 250 gives 2.5 and also 2, since a half goes to the even neighbour. In that row the height
// is the larger side. A 5 by 5 image gives 0, so a caller must not divide by the factor unchecked.
INSTANTIATE_TEST_SUITE_P(Sizes, ThinningFactor,
                         testing::Values(FactorCase{"small", 149, 100, 1}, FactorCase{"half_up_to_even", 150, 90, 2},
                                         FactorCase{"below_half", 249, 10, 2}, FactorCase{"half_down_to_even", 100, 250, 2},
                                         FactorCase{"wide", 640, 480, 6}, FactorCase{"tiny", 5, 5, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ThinPreview, ReducesALargePaneToASideOfAboutAHundredAndKeepsASmallOne)
{
    // The factor for 640 by 480 is 6, and both sides are divided by it with the fraction cut off:
    // 640 / 6 gives 106 and 480 / 6 gives 80. The next image has factor 1 and keeps its size.
    EXPECT_EQ(sora::ThinPreview(QImage(640, 480, QImage::Format_RGB32)).size(), QSize(106, 80));
    EXPECT_EQ(sora::ThinPreview(QImage(140, 90, QImage::Format_RGB32)).size(), QSize(140, 90));
    EXPECT_EQ(sora::PreviewRenderSize(QSize(0, 0)), QSize(320, 240)) << "a hidden pane still gives a preview";
}

class FileNameDialogsTest : public DocumentTest {};

TEST_F(FileNameDialogsTest, PlainDialogsStartInTheDocumentsFolderAndRememberTheChoice)
{
    sora::FileNameDialogs &d = commands->fileNameDialogs();
    // The three choosers differ in the method called, the remembered folder and the title. Holding
    // the method as a callable and the folder as a pointer to member lets one loop put them all
    // through the same steps.
    struct Row {
        const char *name;
        std::function<bool(QString &)> select;
        QString sora::WorkingState::*folder;
        const char *title;
    } rows[] = {
        {"program", [&](QString &p) { return d.Etc_SelectProgramFile(p); }, &sora::WorkingState::g_ProgramFileFolder,
         "ファイル選択"},
        {"any", [&](QString &p) { return d.Etc_SelectAnyFile(p); }, &sora::WorkingState::g_OtherFileFolder,
         "ファイル選択"},
        {"script", [&](QString &p) { return d.Etc_SelectScriptFile(p); }, &sora::WorkingState::g_ScriptFolder,
         "スクリプトを開く"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // An empty remembered folder is what makes the chooser fall back to the documents folder,
        // so it is cleared before the first call.
        context->state.*row.folder = QString();
        QString path = QStringLiteral("unchanged");
        // No answer is queued, so the dialog behaves as cancelled. The caller's path must then
        // keep its old value, which the marker text makes visible.
        EXPECT_FALSE(row.select(path));
        EXPECT_EQ(path, QStringLiteral("unchanged"));
        EXPECT_EQ(dialogs.openRequests.back().folder, documentsFolder);
        EXPECT_EQ(dialogs.openRequests.back().title, QString::fromUtf8(row.title));
        dialogs.openAnswers.push_back(QStringLiteral("/srv/files/x.dat"));
        EXPECT_TRUE(row.select(path));
        EXPECT_EQ(path, QStringLiteral("/srv/files/x.dat"));
        // The folder is remembered without the file name and without a trailing slash.
        EXPECT_EQ(context->state.*row.folder, QStringLiteral("/srv/files"));
    }
}

TEST_F(FileNameDialogsTest, TheSoundChooserStartsInTheShippedSoundsThenWhereTheLastChoiceWas)
{
    QTemporaryDir share;
    ASSERT_TRUE(QDir().mkpath(share.filePath(QStringLiteral("sound"))));
    qputenv("SORABERUTA_SHARE_DIR", QFile::encodeName(share.path()));
    // The variable belongs to the whole process, so it is unset however the test ends. The guard
    // is declared after the temporary folder and therefore runs before that folder is removed;
    // otherwise the variable would for a moment name a folder that is gone.
    const auto unsetShare = qScopeGuard([] { qunsetenv("SORABERUTA_SHARE_DIR"); });
    sora::FileNameDialogs &d = commands->fileNameDialogs();
    QWidget owner;

    // This chooser reports a cancelled dialog as an empty optional, where the ones above return
    // false and leave a reference parameter alone.
    EXPECT_EQ(d.Etc_SelectSoundFile(&owner), std::nullopt);
    // This reference points into the list of requests, so it is read only before the next chooser
    // call appends to that list.
    const sora::FileDialogRequest &first = dialogs.openRequests.back();
    EXPECT_EQ(first.title, QStringLiteral("効果音ファイル選択"));
    EXPECT_EQ(first.filter, QStringLiteral("Wavファイル(*.wav) | *.wav"));
    EXPECT_EQ(first.fileName, QStringLiteral("*.wav"));
    EXPECT_EQ(first.folder, share.filePath(QStringLiteral("sound")));
    EXPECT_EQ(first.owner, &owner);

    dialogs.openAnswers.push_back(QStringLiteral("/srv/音/chime.wav"));
    EXPECT_EQ(d.Etc_SelectSoundFile(&owner), QStringLiteral("/srv/音/chime.wav"));
    // The queued answer was used up by the call before, so this one counts as cancelled. It is
    // made for the sake of its request, which must start in the folder of the last choice and
    // carry no owner.
    EXPECT_EQ(d.Etc_SelectSoundFile(nullptr), std::nullopt);
    EXPECT_EQ(dialogs.openRequests.back().folder, QStringLiteral("/srv/音")) << "the folder of the last choice";
    EXPECT_EQ(dialogs.openRequests.back().owner, nullptr);
}

TEST_F(FileNameDialogsTest, WithoutShippedSoundsTheSoundChooserStartsInTheDocumentsFolder)
{
    QTemporaryDir share;
    qputenv("SORABERUTA_SHARE_DIR", QFile::encodeName(share.path()));
    const auto unsetShare = qScopeGuard([] { qunsetenv("SORABERUTA_SHARE_DIR"); });
    // The other share folders (beside the program, the data folders) must have none either.
    if (!sora::AssetLocator().soundFolder().isEmpty())
        GTEST_SKIP() << "this machine has shipped sounds installed";
    // The result does not matter here; the call only has to leave a request whose folder can be
    // checked.
    commands->fileNameDialogs().Etc_SelectSoundFile(nullptr);
    EXPECT_EQ(dialogs.openRequests.back().folder, documentsFolder);
}

TEST_F(FileNameDialogsTest, TheTextSaveDialogStartsWithTheGivenNameAndAddsTxt)
{
    // The path works both ways: it goes in as the suggested name and comes back as the chosen
    // file.
    QString path = QStringLiteral("集計.txt");
    dialogs.saveAnswers.push_back(QStringLiteral("/srv/out/集計.txt"));
    EXPECT_TRUE(commands->fileNameDialogs().Etc_SelectTextSaveFile(path));
    EXPECT_EQ(dialogs.saveRequests.back().fileName, QStringLiteral("集計.txt"));
    EXPECT_EQ(dialogs.saveRequests.back().defaultSuffix, QStringLiteral("txt"));
    // Text files share their remembered folder with Etc_SelectAnyFile, so a choice in one moves
    // the start of the other.
    EXPECT_EQ(context->state.g_OtherFileFolder, QStringLiteral("/srv/out"));
}

TEST_F(FileNameDialogsTest, TheSheetMasterDialogStartsInTheInstallsSampleFolder)
{
    QString path;
    commands->fileNameDialogs().Etc_SelectSheetMasterFile(path);
    EXPECT_EQ(dialogs.openRequests.back().folder, context->g_RegistClass.InstallDir() + QStringLiteral("sample"));
    EXPECT_EQ(dialogs.openRequests.back().title, QStringLiteral("帳票マスター選択"));
}

// ---- the dialogs themselves (built, never shown)

TEST(FileDialogPanels, TheSaveDialogShowsThePreviewAndTheComment)
{
    QImage preview(100, 50, QImage::Format_RGB32);
    preview.fill(Qt::blue);
    // Starts as null so that the assertion below proves the factory filled it in. The panel lives
    // inside the dialog and must not be used after the dialog is gone.
    sora::SaveModelPanel *panel = nullptr;
    auto dialog = sora::QtFileDialogs::createSaveModelDialog(
        {QStringLiteral("名前をつけて保存"), QDir::tempPath(), QStringLiteral("NewFile.v3i"), QStringLiteral("メモ"),
         preview},
        nullptr, &panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget() != nullptr && dialog->isAncestorOf(panel), true);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("名前をつけて保存"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite)) << "the save asks itself";
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("v3i"));
    EXPECT_EQ(panel->comment(), QStringLiteral("メモ"));
    // comment() has to follow the edit box and not return the text the dialog was opened with.
    panel->commentEdit()->setPlainText(QStringLiteral("新しいメモ"));
    EXPECT_EQ(panel->comment(), QStringLiteral("新しいメモ"));
    const auto *picture = panel->findChild<QLabel *>(QStringLiteral("PreviewPicture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), QSize(100, 50));
}

TEST(FileDialogPanels, TheDxfDialogCarriesTheSwitchesAndTheUnit)
{
    sora::DxfOptionsPanel *panel = nullptr;
    // Face and mesh stay at their defaults, which the panel must show as 1. Only the polyline
    // switch and the unit are changed, so a panel that ignored its initial options would fail.
    sora::DxfImportOptions initial;
    initial.poly = 0;
    initial.unit = 2;
    auto dialog = sora::QtFileDialogs::createDxfOpenDialog(QStringLiteral("3次元DXFを読み込む"), QDir::tempPath(),
                                                           initial, nullptr, &panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(dialog->isAncestorOf(panel));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("DXFファイル(*.dxf)")});
    sora::DxfImportOptions shown = panel->options();
    EXPECT_EQ(shown.face, 1);
    EXPECT_EQ(shown.poly, 0);
    EXPECT_EQ(shown.mesh, 1);
    EXPECT_EQ(shown.unit, 2);
    panel->findChild<QCheckBox *>(QStringLiteral("DxfMesh"))->setChecked(false);
    panel->findChild<QComboBox *>(QStringLiteral("DxfUnit"))->setCurrentIndex(0);
    // options() gives a copy of the widgets' state at the time of the call, so it has to be called
    // again after a change.
    shown = panel->options();
    EXPECT_EQ(shown.mesh, 0);
    EXPECT_EQ(shown.unit, 0);
}

TEST(FileDialogPanels, TheImageDialogOffersTheWritersAndKeepsTheSizeInRange)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("見本.png"));
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(Qt::green);
    // The picture must exist on disk before the dialog is built, because the request carries its
    // path and not the image.
    ASSERT_TRUE(image.save(picture));
    RecordingPresenter messages;
    sora::ImageSizePanel *panel = nullptr;
    sora::ImageSaveDialogRequest request;
    request.title = QStringLiteral("イメージ保存");
    request.folder = dir.path();
    request.imagePath = picture;
    request.width = 640;
    request.height = 480;
    auto dialog = sora::QtFileDialogs::createImageSaveDialog(request, messages, nullptr, &panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(dialog->isAncestorOf(panel));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite)) << "the command asks itself";
    EXPECT_EQ(dialog->nameFilters(),
              (QStringList{QStringLiteral("JPEGファイル(*.jpg *.jpeg)"), QStringLiteral("PNGファイル(*.png)"),
                           QStringLiteral("ビットマップファイル(*.bmp)")}));
    // The 300 by 150 picture is scaled down in proportion: a width of 128 gives a height of 150 *
    // 128 / 300 = 64.
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("PreviewPicture"))->pixmap().size(), QSize(128, 64));
    EXPECT_EQ(panel->imageSize(), QSize(640, 480));
    EXPECT_TRUE(messages.shown.empty());
    // One value lies above the range and one below it. They are brought to the nearest limit,
    // 20000 to 10000 and 3 to 16, with one message for each.
    panel->widthBox()->setText(QStringLiteral("20000"));
    panel->heightBox()->setText(QStringLiteral("3"));
    EXPECT_EQ(panel->imageSize(), QSize(10000, 16));
    EXPECT_EQ(messages.shown.size(), 2u);
    // The corrected value is also written back into the box, so the user sees the size that will
    // be used.
    EXPECT_EQ(panel->widthBox()->text(), QStringLiteral("10000"));
}

} // namespace

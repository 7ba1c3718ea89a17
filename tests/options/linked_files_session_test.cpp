// The linked-files dialog in the running program: the Edit menu's
// リンクファイルの設定 on a part of the sample house, a file added through the
// program's file dialog and stored by OK, then opened by 確認 through a
// desktop that records; the hierarchy window's item on the tree's part, with
// the window stepping back while the dialog is up; the Settings menu's
// ファイルの関連付け listing the desktop's handler of .pdf from the user's own
// .desktop entry and mimeapps.list, and the table's program then opening a
// linked file.

#include "recording_desktop.h"
#include "running_session.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/linked_files_session.h"
#include "frame/session/tree_commands_session.h"
#include "frame/status/status_bar.h"
#include "options/linked_file_runner.h"
#include "options/object_rel_set_form.h"
#include "options/run_apli_rel_set_form.h"
#include "options/run_env_set_form.h"
#include "panes/selection.h"
#include "parts/tree_key.h"
#include "parts/tree_service.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class LinkedFilesSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        // The sample and its pictures, which it names from the share folder
        // ("sample/house/brick.bmp"): the document's folder stands in for it.
        const QString share = QStringLiteral(SORA_TEST_SHARE_DIR "/");
        const QString pictures = QStringLiteral("sample/house/");
        document = folder() + QStringLiteral("/house.qrm");
        ASSERT_TRUE(QFile::copy(share + QStringLiteral("sample/house.qrm"), document));
        ASSERT_TRUE(QDir(folder()).mkpath(pictures));
        for (const QString &picture : QDir(share + pictures).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(share + pictures + picture, folder() + u'/' + pictures + picture));
        linked = folder() + QStringLiteral("/見積書.txt");
        QFile file(linked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("estimate\n");
        file.close();
        ASSERT_TRUE(start({document}));
        ASSERT_EQ(context->state.g_CurrentFilePath, document);
        part = Qvi_GetChildPartsIndex(0, 0);
        ASSERT_GT(part, 0) << "the sample house has parts";
    }

    /// The part's linked files as the engine keeps them.
    QStringList entries() const
    {
        QStringList out;
        const int model = Qvi_GetPartsModelIndex(part);
        const int attribute = model < 0 ? -1 : Qvi_GetAttributeIndex(model);
        for (int i = 0; attribute >= 0 && i < Qvi_GetObjectNum(attribute); ++i) {
            QString text;
            Qvi_GetObject(attribute, i, text);
            out << text;
        }
        return out;
    }

    /// Adds `linked` through 追加 and the program's file dialog, then presses OK.
    void addAndStore(sora::Run_ObjectRelSetForm &dialog)
    {
        answerWhenShown<QFileDialog>([this](QFileDialog &files) {
            EXPECT_EQ(files.windowTitle(), QStringLiteral("ファイル選択"));
            files.selectFile(linked);
            static_cast<QDialog &>(files).accept(); // QFileDialog::accept, as 開く does
        });
        dialog.ADDCmd()->click();
        EXPECT_EQ(dialog.FileList()->count(), 1);
        dialog.OKCmd()->click();
    }

    QString document, linked;
    int part = -1;
};

TEST_F(LinkedFilesSession, TheEditMenuOpensTheDialogOnTheSelectedPartAndOkStoresTheFile)
{
    session->drawingArea().selection().selectPart(part, true);
    const sora::Command *item = window().commands().find(QStringLiteral("SetObjectMenu"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled()) << "offered for a selected part";
    EXPECT_EQ(item->caption(), QStringLiteral("リンクファイルの設定(&K)..."));
    context->state.g_DocumentModified = 0;

    bool shown = false;
    answerWhenShown<sora::Run_ObjectRelSetForm>([&](sora::Run_ObjectRelSetForm &dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("リンクファイルの設定"));
        EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("Message")),
                  QStringLiteral("選択中のオブジェクトの設定を変更します"));
        addAndStore(dialog);
    });
    EXPECT_TRUE(window().commands().run(QStringLiteral("SetObjectMenu")));
    EXPECT_TRUE(shown);
    EXPECT_EQ(entries(), QStringList{linked});
    EXPECT_NE(context->state.g_DocumentModified, 0) << "the document keeps the linked file";
}

TEST_F(LinkedFilesSession, TheHierarchyWindowsItemOpensTheDialogOnTheTreesPartBelowTheDialog)
{
    sora::PartsTreeService &tree = session->drawingArea().tree();
    tree.open();
    ASSERT_NE(tree.window(), nullptr);
    sora::Lev_WindowForm &levels = *tree.window();
    QTreeWidgetItem *node = levels.TV().node(sora::PartsTreeKey::part(part));
    ASSERT_NE(node, nullptr);
    levels.TV_NodeClick(node);
    ASSERT_TRUE(levels.windowFlags() & Qt::WindowStaysOnTopHint);

    bool lowered = false;
    answerWhenShown<sora::Run_ObjectRelSetForm>([&](sora::Run_ObjectRelSetForm &dialog) {
        lowered = !(levels.windowFlags() & Qt::WindowStaysOnTopHint);
        addAndStore(dialog);
    });
    session->drawingArea().treeCommands().SetObjectMenu_Click();
    EXPECT_TRUE(lowered) << "the hierarchy window steps back while the dialog is up";
    EXPECT_TRUE(levels.windowFlags() & Qt::WindowStaysOnTopHint) << "and is kept on top again after it";
    EXPECT_EQ(entries(), QStringList{linked});
}

TEST_F(LinkedFilesSession, ALinkedFileOpensFromThePartsDialogThroughTheDesktop)
{
    auto recording = std::make_unique<RecordingDesktop>();
    RecordingDesktop &desktop = *recording;
    session->linkedFiles().setDesktop(std::move(recording));
    session->drawingArea().selection().selectPart(part, true);
    answerWhenShown<sora::Run_ObjectRelSetForm>([this](sora::Run_ObjectRelSetForm &dialog) { addAndStore(dialog); });
    ASSERT_TRUE(window().commands().run(QStringLiteral("SetObjectMenu")));
    ASSERT_EQ(entries(), QStringList{linked});

    answerWhenShown<sora::Run_ObjectRelSetForm>([](sora::Run_ObjectRelSetForm &dialog) {
        EXPECT_EQ(dialog.lines().size(), 1) << "the stored entry listed again";
        dialog.FileList()->setCurrentRow(0);
        dialog.RunCmd()->click();
        dialog.CancelCmd()->click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("SetObjectMenu")));
    EXPECT_EQ(desktop.opened, QStringList{linked}) << "a text file goes to the desktop's handler";
    EXPECT_TRUE(desktop.started.empty());
    EXPECT_TRUE(desktop.told.isEmpty());
}

TEST_F(LinkedFilesSession, TheAssociationTableListsTheDesktopsHandlerAndItsProgramOpensLinkedFiles)
{
    // The user's own application and choice (the test's XDG folders).
    const QString data = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(config));
    const auto write = [](const QString &path, const QByteArray &text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    write(data + QStringLiteral("/test-reader.desktop"),
          "[Desktop Entry]\nType=Application\nName=Test Reader\nExec=\"/opt/test reader/run\" %f\n"
          "MimeType=application/pdf;\n");
    write(config + QStringLiteral("/mimeapps.list"), "[Default Applications]\napplication/pdf=test-reader.desktop\n");

    const sora::Command *item = window().commands().find(QStringLiteral("ObjectRelEnvMenu"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    bool shown = false;
    answerWhenShown<sora::Run_EnvSetForm>([&](sora::Run_EnvSetForm &dialog) {
        shown = true;
        const std::vector<sora::Association> &rows = dialog.rows();
        EXPECT_NE(std::find(rows.begin(), rows.end(), sora::Association{".pdf", "\"/opt/test reader/run\" %f"}), rows.end());
        // The program of the table for text files, chosen from the desktop's list.
        answerWhenShown<sora::Run_ApliRelSetForm>([](sora::Run_ApliRelSetForm &chooser) {
            chooser.ExtText()->setText(QStringLiteral("txt"));
            for (int row = 0; row < chooser.ApliList()->count(); ++row)
                if (chooser.ApliList()->item(row)->text() == QStringLiteral("Test Reader   (\"/opt/test reader/run\" %f)"))
                    chooser.ApliList()->setCurrentRow(row);
            chooser.OKCmd()->click();
        });
        dialog.ADDCmd()->click();
        dialog.OKCmd()->click();
    });
    EXPECT_TRUE(window().commands().run(QStringLiteral("ObjectRelEnvMenu")));
    ASSERT_TRUE(shown);

    // A linked text file now asks, then starts that program with the file.
    auto recording = std::make_unique<RecordingDesktop>();
    RecordingDesktop &desktop = *recording;
    desktop.answers = {true};
    session->linkedFiles().setDesktop(std::move(recording));
    session->linkedFiles().runner().RunLinkedFile(linked, &window());
    EXPECT_EQ(desktop.questions.size(), 1);
    ASSERT_EQ(desktop.started.size(), 1u);
    EXPECT_EQ(desktop.started[0], (RecordingDesktop::Start{QStringLiteral("/opt/test reader/run"), {linked}}));
}

} // namespace

// The linked-files dialog in the running program: the Edit menu's
// リンクファイルの設定 on a part of the sample house, a file added through the
// program's file dialog and stored by OK; the hierarchy window's item on the
// tree's part, with the window stepping back while the dialog is up.

#include "running_session.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/linked_files_session.h"
#include "frame/session/tree_commands_session.h"
#include "frame/status/status_bar.h"
#include "options/object_rel_set_form.h"
#include "panes/selection.h"
#include "parts/tree_key.h"
#include "parts/tree_service.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"

#include <QFileDialog>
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

} // namespace

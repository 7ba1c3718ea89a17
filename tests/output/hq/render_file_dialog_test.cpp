// The render-file save dialog as the program builds it (never shown): its
// filter, its own question about existing files, and the switch
// "すぐにレンダリングする" in the panel beside the file list.

#include "core/documents/qt_file_dialogs.h"
#include "core/documents/render_file_panel.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>

#include <gtest/gtest.h>

namespace {

// Builds the dialog once for each starting state of the switch, so a panel that ignored the
// request and used a fixed default would fail one of the two rounds.
TEST(RenderFileDialog, OffersSnapshotFilesAndTheRenderNowSwitch)
{
    for (const bool renderNow : {false, true}) {
        sora::RenderFilePanel *panel = nullptr;
        sora::RenderFileDialogRequest request;
        request.title = QStringLiteral("ファイルを保存");
        request.folder = QDir::tempPath();
        request.fileName = QStringLiteral("NewFile.qrb");
        request.renderNow = renderNow;
        auto dialog = sora::QtFileDialogs::createRenderFileDialog(request, nullptr, &panel);
        // Stops the test here if the panel was not handed out, because the checks below
        // dereference it.
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(dialog->isAncestorOf(panel));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ファイルを保存"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // With this option set Qt leaves out its own overwrite question; without it the user would
        // be asked twice about one file.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite)) << "the command asks itself";
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("qrb"));
        ASSERT_EQ(dialog->nameFilters().size(), 1);
        EXPECT_TRUE(dialog->nameFilters()[0].startsWith(QStringLiteral("レンダリングファイル")));
        EXPECT_TRUE(dialog->nameFilters()[0].endsWith(QStringLiteral("(*.qrb)")));
        auto *box = panel->findChild<QCheckBox *>(QStringLiteral("RenderNowCheck"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("すぐにレンダリングする"));
        EXPECT_EQ(panel->renderNow(), renderNow);
        // A click flips the box, so a request of false must now read true. This shows that
        // renderNow() follows the box and does not merely return the value it was built with.
        box->click();
        EXPECT_EQ(panel->renderNow(), !renderNow);
    }
}

} // namespace

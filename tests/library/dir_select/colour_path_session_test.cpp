// The colour dialog's パス button in the assembled main window: it opens the
// program's folder chooser at the colour file's folder, and the folder chosen
// there, in its own case, becomes the save path; Cancel keeps the old one.

#include "start_fixture.h"

#include "assembled_window.h"

#include "modal_dialog_answer.h"

#include "frame/session/colours_session.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/library_session.h"
#include "library/dir_select_form.h"
#include "materials/colour_dialog.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using sora::Col_MainForm;
using sora::DirSelectWindow;

class ColourPathSession : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        session = MakeAssembledWindow(*context, messages);
        ASSERT_TRUE(folders.isValid());
        start = QDir::cleanPath(folders.path()) + QStringLiteral("/Start");
        picked = QDir::cleanPath(folders.path()) + QStringLiteral("/Farben/MixedCase");
        ASSERT_TRUE(QDir().mkpath(start));
        ASSERT_TRUE(QDir().mkpath(picked));
    }
    void TearDown() override
    {
        session.reset();
        StartTest::TearDown();
    }

    /// Presses パス in a new colour file's dialog at `start`; the chooser is
    /// answered by `answer`. The save path afterwards.
    QString pressPath(std::function<void(DirSelectWindow &)> answer)
    {
        QString shownTitle, startedAt, savePath;
        answerNextDialog<Col_MainForm>([&](Col_MainForm &d) {
            answerNextDialog<QDialog>([&](QDialog &chooser) {
                auto *w = qobject_cast<DirSelectWindow *>(&chooser);
                ASSERT_NE(w, nullptr);
                shownTitle = w->windowTitle();
                startedAt = w->currentFolder();
                answer(*w);
            });
            d.PathRefCmd()->click();
            savePath = d.SaveFilePath()->text();
            d.CancelCmd_Click();
        });
        session->drawingArea().colours().OpenFilePalette(0, start, QString());
        EXPECT_EQ(shownTitle, QStringLiteral("フォルダの変更"));
        EXPECT_EQ(startedAt, start);
        return savePath;
    }

    RecordingPresenter messages;
    std::unique_ptr<sora::MainWindowSession> session;
    QTemporaryDir folders;
    QString start, picked;
};

TEST_F(ColourPathSession, TheChosenFolderBecomesTheSavePathInItsOwnCase)
{
    const QString path = pressPath([this](DirSelectWindow &w) {
        ASSERT_TRUE(w.setCurrentFolder(picked));
        w.OKCmd->click();
    });
    EXPECT_EQ(path, picked + QLatin1Char('/'));
}

TEST_F(ColourPathSession, CancelKeepsTheSavePath)
{
    const QString path = pressPath([this](DirSelectWindow &w) {
        ASSERT_TRUE(w.setCurrentFolder(picked));
        w.CancelCmd->click();
    });
    EXPECT_EQ(path, start + QLatin1Char('/'));
}

} // namespace

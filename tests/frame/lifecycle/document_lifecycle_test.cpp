/*
 * Checks what the document lifecycle sets up once loading is over and how it handles a request to
 * close the main window. The fixture builds a real main window and a lifecycle on top of the
 * context, window and messages it inherits, with a quit question that counts its calls and
 * refuses. Each test puts its settings in place before calling afterLoad(), then looks at the main
 * window's commands, the timer or the question count. The close request is answered at once, but
 * its question comes later from the event loop, so that test has to process events before
 * counting.
 */
#include "lifecycle_fixture.h"

#include "core/lifecycle/recent_files.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/lifecycle/document_lifecycle.h"
#include "frame/session/main_window.h"

#include <QApplication>

namespace {

class DocumentLifecycleTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        mainWindow = std::make_unique<sora::MainWindow>();
        sora::QuitCommand::Hooks quit;
        // Refusing keeps the quit sequence from finishing, so the test can go on after the
        // question.
        quit.mayQuit = [this] {
            ++questions;
            return false;
        };
        lifecycle = std::make_unique<sora::DocumentLifecycle>(*context, *mainWindow, window, messages, nullptr, quit);
    }
    void TearDown() override
    {
        // The lifecycle was given references to the main window and the context, so it goes first,
        // then the window, and the base fixture's parts last.
        lifecycle.reset();
        mainWindow.reset();
        LifecycleTest::TearDown();
    }
    // Dereferences the result of the lookup, so the id must exist. A hidden command still counts
    // as existing.
    sora::Command &command(const QString &id) { return *mainWindow->commands().find(id); }

    std::unique_ptr<sora::MainWindow> mainWindow;
    std::unique_ptr<sora::DocumentLifecycle> lifecycle;
    int questions = 0;
};

TEST_F(DocumentLifecycleTest, AfterTheLoadTheFileMenuListsAndOpensTheRecentDocuments)
{
    sora::RecentFiles::AddRecentFile(0, QStringLiteral("/plans/a.qrm"));
    sora::RecentFiles::AddRecentFile(0, QStringLiteral("/plans/b.qrm"));
    setUserString("Files", "AutoSaveDate0", QStringLiteral("2004/05/01"));
    setUserString("Files", "AutoSaveTime0", QStringLiteral("12:00:00"));
    setUserString("Files", "AutoSaveFile0", QStringLiteral("/copies/~qrtmp1"));
    context->startEnvironment.g_PrevAbend = 1;
    lifecycle->afterLoad();

    EXPECT_TRUE(command(QStringLiteral("OpenFileName(0)")).isVisible());
    // The newest file comes first: b was added after a, so it takes index 0 and a moves to index
    // 1.
    EXPECT_EQ(command(QStringLiteral("OpenFileName(0)")).caption(), QStringLiteral("/plans/b.qrm"));
    EXPECT_EQ(command(QStringLiteral("OpenFileName(1)")).caption(), QStringLiteral("/plans/a.qrm"));
    EXPECT_FALSE(command(QStringLiteral("OpenFileName(2)")).isVisible());
    EXPECT_TRUE(command(QStringLiteral("separatorSFile")).isVisible());
    // The caption is put together from the stored date and time; the path of the copy does not
    // appear in it.
    EXPECT_EQ(command(QStringLiteral("AutoSaveFile(0)")).caption(), QStringLiteral("自動保存（2004/05/01 12:00:00）"));
    EXPECT_TRUE(command(QStringLiteral("separatorAFile")).isVisible());

    ASSERT_TRUE(mainWindow->commands().run(QStringLiteral("OpenFileName(1)")));
    ASSERT_TRUE(mainWindow->commands().run(QStringLiteral("AutoSaveFile(0)")));
    // The number after the colon tells the two ways of opening apart: 0 for a recent document, 1
    // for an automatically saved copy.
    EXPECT_EQ(window.opened, (QStringList{QStringLiteral("/plans/a.qrm:0"), QStringLiteral("/copies/~qrtmp1:1")}));
    EXPECT_TRUE(mainWindow->commands().hasHandler(QStringLiteral("QuitMenu")));
    EXPECT_TRUE(mainWindow->commands().hasHandler(QStringLiteral("VersionInfoMenu")));
    EXPECT_TRUE(lifecycle->handoverServer().isListening());
}

TEST_F(DocumentLifecycleTest, TheTimerStartsWithTheStartUpsInterval)
{
    context->startEnvironment.g_AutoSaveInterval = 10;
    context->startEnvironment.mainTimerInterval = sora::MainTimer::IdleInterval;
    lifecycle->afterLoad();
    // The timer takes its interval from mainTimerInterval; the auto-save interval set beside it
    // has no say.
    EXPECT_EQ(lifecycle->mainTimer().interval(), sora::MainTimer::IdleInterval);
}

TEST_F(DocumentLifecycleTest, TheCloseBoxAsksFromTheEventLoopAndIsRefusedQuietlyWithTheFileMenuOff)
{
    lifecycle->afterLoad();
    command(QStringLiteral("FileMenu")).setEnabled(false);
    EXPECT_FALSE(lifecycle->closeRequested());
    // Processing events here proves that no question was merely postponed while the File menu was
    // off.
    QApplication::processEvents();
    EXPECT_EQ(questions, 0);

    command(QStringLiteral("FileMenu")).setEnabled(true);
    EXPECT_FALSE(lifecycle->closeRequested());
    EXPECT_EQ(questions, 0) << "not inside the close event";
    QApplication::processEvents();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(lifecycle->quitSequence().done());
}

} // namespace

/*
 * Tests the passing of a document path from a second start to the running instance, in two halves
 * that do not meet. The channel half sends from a second thread to a server whose callbacks run in
 * this thread's event loop, and compares what the receiver collected. The document half skips the
 * channel, calls receive() directly and checks the outcome, the opened paths, the message shown
 * and the stored InstanceCount.
 */
#include "lifecycle_fixture.h"

#include "core/lifecycle/document_handover.h"
#include "core/lifecycle/instance_handover.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <thread>

using sora::DocumentHandover;
using sora::HandOverToRunningInstance;
using sora::InstanceHandoverServer;

namespace {

/// A server on a channel of this test's own; the client runs on a thread of
/// its own, as the second start is a process of its own, while this thread
/// runs the server's event loop.
class HandoverChannelTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The name is a path inside the test's own directory, so tests running side by side do not
        // meet, and the file at that path can be created or looked for directly.
        name = m_dir.filePath(QStringLiteral("handover"));
    }

    /// Hands `path` over from another thread; true when it was acknowledged.
    /// `received` collects what the server's receiver got meanwhile.
    bool handOver(const QString &path)
    {
        // -1 while the sender is still running, then 0 for refused or 1 for acknowledged; atomic
        // because the sender thread writes it while the timer below reads it.
        std::atomic<int> result{-1};
        std::thread sender([&] { result = HandOverToRunningInstance(path, name, 5000) ? 1 : 0; });
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            // The acknowledgement and the receiver's call may come in either order, so a success
            // waits for both; a failure ends the loop at once, as no path will come. `received` is
            // not cleared here, so a second call in one test would wait for the result alone.
            if (result != -1 && (!received.isEmpty() || result == 0))
                loop.quit();
        });
        poll.start(5);
        // Ends the wait if the receiver is never called; an acknowledged path then still returns
        // true, and the comparison of `received` in the test fails instead.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        // The thread holds references to `result` and `path`, so it has to finish before this
        // function returns.
        sender.join();
        return result == 1;
    }

    QTemporaryDir m_dir;
    QString name;
    QStringList received;
};

TEST_F(HandoverChannelTest, APathReachesTheRunningInstance)
{
    InstanceHandoverServer server([this](const QString &path) { received.append(path); });
    ASSERT_TRUE(server.listen(name)) << server.errorString().toStdString();
    EXPECT_TRUE(handOver(QStringLiteral("/home/u/家の図面 1.qrm")));
    EXPECT_EQ(received, QStringList{QStringLiteral("/home/u/家の図面 1.qrm")});
}

TEST_F(HandoverChannelTest, ARelativePathIsMadeAbsoluteBySender)
{
    InstanceHandoverServer server([this](const QString &path) { received.append(path); });
    ASSERT_TRUE(server.listen(name));
    EXPECT_TRUE(handOver(QStringLiteral("plans/a.qrm")));
    // The sender thread shares this process's working directory: from /work the path arrives as
    // /work/plans/a.qrm.
    EXPECT_EQ(received, QStringList{QDir::current().absoluteFilePath(QStringLiteral("plans/a.qrm"))});
}

TEST_F(HandoverChannelTest, NoPathOnlyBringsTheInstanceForward)
{
    // An empty path still calls the receiver once; the marker text makes that call readable in the
    // comparison.
    InstanceHandoverServer server([this](const QString &path) { received.append(path.isEmpty() ? QStringLiteral("<none>") : path); });
    ASSERT_TRUE(server.listen(name));
    EXPECT_TRUE(handOver(QString()));
    EXPECT_EQ(received, QStringList{QStringLiteral("<none>")});
}

TEST_F(HandoverChannelTest, WithoutAChannelTheSenderGivesUpAfterItsTime)
{
    EXPECT_FALSE(HandOverToRunningInstance(QStringLiteral("/a.qrm"), name, 200));
}

TEST_F(HandoverChannelTest, AChannelOpenedAfterTheSenderKnockedStillGetsThePath)
{
    // The running instance holds the lock before its channel is open: a
    // second start in between keeps knocking instead of losing its document.
    InstanceHandoverServer server([this](const QString &path) { received.append(path); });
    // The timer can fire only inside handOver's event loop, which starts after the sender thread,
    // so listen() comes later than the sender's start.
    QTimer::singleShot(100, &server, [this, &server] { server.listen(name); });
    EXPECT_TRUE(handOver(QStringLiteral("/home/u/後で.qrm")));
    EXPECT_EQ(received, QStringList{QStringLiteral("/home/u/後で.qrm")});
}

TEST_F(HandoverChannelTest, AChannelLeftByAnInstanceThatDiedIsTakenOver)
{
    {
        // A socket file without a listener, as a killed instance leaves it.
        QFile stale(name);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    InstanceHandoverServer server([this](const QString &path) { received.append(path); });
    ASSERT_TRUE(server.listen(name)) << server.errorString().toStdString();
    EXPECT_TRUE(handOver(QStringLiteral("/b.v3i")));
    server.close();
    EXPECT_FALSE(QFileInfo::exists(name)) << "closing removes the channel";
}

class DocumentHandoverTest : public LifecycleTest {
protected:
    DocumentHandover handover(QWidget *window = nullptr)
    {
        // The parameter hides the fixture's `window`: this->window is the object that carries the
        // program state, the parameter the optional widget to bring forward. Opening is replaced
        // by noting the path.
        return DocumentHandover(*context, this->window, messages, [this](const QString &p) { opened.append(p); },
                                window);
    }
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // Starts at 3 so that a reset to 0 can be told from a count left alone.
        setUserInt("Environment", "InstanceCount", 3);
    }
    QStringList opened;
};

struct HandoverRow {
    const char *name;
    QString path;
    int programState;
    qint16 busy;
    DocumentHandover::Outcome outcome;
    QString title, message; ///< empty: no message
};

class DocumentHandoverRowsTest : public DocumentHandoverTest, public testing::WithParamInterface<HandoverRow> {};

TEST_P(DocumentHandoverRowsTest, WhatAHandedOverPathDoes)
{
    const HandoverRow &row = GetParam();
    window.state = row.programState;
    context->startEnvironment.g_ExternalBusy = row.busy;
    auto h = handover();
    EXPECT_EQ(h.receive(row.path), row.outcome);
    EXPECT_EQ(opened, row.outcome == DocumentHandover::Outcome::Opened ? QStringList{row.path} : QStringList());
    if (row.message.isEmpty()) {
        EXPECT_TRUE(messages.shown.empty());
    } else {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, row.title);
        EXPECT_EQ(messages.shown[0].text, row.message);
    }
    // The count goes to 0 in each row, also where the path is refused or the program is busy.
    EXPECT_EQ(userInt("Environment", "InstanceCount"), 0);
}

// The rows fix that the file ending is compared without regard to case (House.QRM opens), and that
// a busy or walk-through state stops a path that would otherwise open.
INSTANTIATE_TEST_SUITE_P(
    Rows, DocumentHandoverRowsTest,
    testing::Values(
        HandoverRow{"DocumentInCapitalsOpens", QStringLiteral("/plans/House.QRM"), 0, 0, DocumentHandover::Outcome::Opened, {}, {}},
        HandoverRow{"PartsFileOpens", QStringLiteral("/plans/desk.v3i"), 2, 0, DocumentHandover::Outcome::Opened, {}, {}},
        HandoverRow{"ScriptIsRefused", QStringLiteral("/plans/house.qrs"), 0, 0, DocumentHandover::Outcome::Refused,
                    QStringLiteral("起動ファイル"), QStringLiteral("不正なファイル名が渡されました /plans/house.qrs")},
        HandoverRow{"NoPath", QString(), 0, 0, DocumentHandover::Outcome::NoPath, {}, {}},
        HandoverRow{"BusyWithAWizard", QStringLiteral("/plans/a.qrm"), 0, 1, DocumentHandover::Outcome::Busy,
                    QStringLiteral("ソラベルタ2004"),
                    QStringLiteral("ウィザードまたは作業メニューを実行中です。処理を完了してください。")},
        HandoverRow{"InTheWalkThrough", QStringLiteral("/plans/a.qrm"), 15, 0, DocumentHandover::Outcome::WalkThrough,
                    QStringLiteral("ソラベルタ2004"), QStringLiteral("ウォークスルー中はファイル操作はできません")}),
    [](const testing::TestParamInfo<HandoverRow> &info) { return std::string(info.param.name); });

TEST_F(DocumentHandoverTest, WhileAModalDialogIsOpenNothingHappens)
{
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    QApplication::processEvents();
    // Guards the precondition: without an active modal widget the call would take the ordinary way
    // and open the path.
    ASSERT_TRUE(QApplication::activeModalWidget());
    auto h = handover();
    EXPECT_EQ(h.receive(QStringLiteral("/plans/a.qrm")), DocumentHandover::Outcome::ModalDialogOpen);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(userInt("Environment", "InstanceCount"), 3) << "left as it was";
}

TEST_F(DocumentHandoverTest, AMinimisedWindowIsRestoredAndShownBeforeTheOpen)
{
    QWidget main;
    main.showMinimized();
    QApplication::processEvents();
    auto h = handover(&main);
    EXPECT_EQ(h.receive(QStringLiteral("/plans/a.qrm")), DocumentHandover::Outcome::Opened);
    EXPECT_FALSE(main.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(main.isVisible());
}

TEST_F(DocumentHandoverTest, BusyLeavesAHiddenWindowHidden)
{
    QWidget main;
    context->startEnvironment.g_ExternalBusy = 1;
    auto h = handover(&main);
    // The widget was never shown; a refusal for being busy must not bring it up, unlike the
    // successful open above.
    h.receive(QStringLiteral("/plans/a.qrm"));
    EXPECT_FALSE(main.isVisible());
}

} // namespace

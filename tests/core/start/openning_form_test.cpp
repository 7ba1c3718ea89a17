/*
 * Drives the opening form, the step ahead of the main window, and checks the returned outcome, the
 * message boxes, the log and the lock file. start() passes an argument list and a colour depth to
 * a new form, and a callback stands in for the main window load: it records the command line and
 * throws on request. The lock path ties the tests together: a test holding it plays the running
 * instance, and one that can take it afterwards shows that the form let go.
 */
#include "start_fixture.h"

#include "core/start/openning_form.h"
#include "core/basics/program_error.h"

#include <memory>

using sora::OpenningForm;
using Answer = sora::MessagePresenter::Answer;

class OpenningFormTest : public StartTest {
protected:
    // The default depth of 24 keeps the colour question out of tests that are not about it. The
    // form is a local, so it is already destroyed when a test looks at the lock.
    OpenningForm::Outcome start(const QStringList &args, int depth = 24)
    {
        OpenningForm form(*context, messages);
        // No instance listens in these tests: a second start gives up soon.
        form.setHandoverLimit(200);
        return form.Form_Load(args, depth, [this](const sora::CommandLine &cl) {
            loaded = true;
            loadedLine = cl;
            // The flag loaded is set before the throw, so it says that the load was reached, not
            // that it succeeded. The number 429 reappears in the log as ENum=429.
            if (failLoad)
                throw sora::ProgramError(429, QStringLiteral("broken"));
        });
    }
    bool loaded = false;
    bool failLoad = false;
    sora::CommandLine loadedLine;
};

TEST_F(OpenningFormTest, WritesTheLogAndHandsTheCommandLineToTheMainWindow)
{
    const auto outcome = start({QStringLiteral("/V"), QStringLiteral("/home/u/家.qrm")});
    EXPECT_TRUE(outcome.run);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loadedLine.option, QStringLiteral("/V"));
    EXPECT_EQ(loadedLine.file, QStringLiteral("/home/u/家.qrm"));
    const QStringList lines = logLines();
    // Fatal, because the fixed indexes below would otherwise read past a short log.
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], QString(47, QLatin1Char('*')));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("動作ログ：")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("カレントパス：")));
    const QStringList expectedInOrder = {
        QStringLiteral("OpeningForm Form_Load"), QStringLiteral("二重起動チェック終了"),
        QStringLiteral("プロダクトコードセット終了"), QStringLiteral("retry_point3"),
        QStringLiteral("ActiveX参照作成終了"), QStringLiteral("アイコン設定終了"),
        QStringLiteral("コマンドラインチェック終了"), QStringLiteral("色数チェック終了"),
        QStringLiteral("ロード開始"), QStringLiteral("OpenningForm Form_Load Exit")};
    // Each search starts where the previous line was found, so the order is checked while other
    // lines may lie in between.
    qsizetype at = 0;
    for (const QString &line : expectedInOrder) {
        at = lines.indexOf(line, at);
        EXPECT_GE(at, 0) << qPrintable(line);
        // Stops at the first miss: indexOf counts a negative start from the end of the list, so
        // going on with -1 would give misleading results for the remaining lines.
        if (at < 0)
            break;
    }
}

class OpenningFormSecondStart : public OpenningFormTest {
protected:
    /// Another instance holds the lock and has written its log; its channel
    /// is not open.
    void SetUp() override
    {
        OpenningFormTest::SetUp();
        QDir().mkpath(lockFolder());
        // Kept in a member so that the lock is held until the fixture is destroyed. A second
        // QLockFile on the same path is refused even within one process.
        running = std::make_unique<QLockFile>(lockPath());
        ASSERT_TRUE(running->tryLock(0));
        QDir().mkpath(QFileInfo(context->log.filePath()).path());
        QFile log(context->log.filePath());
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        // A known line makes a change visible: if the second start truncated or appended to this
        // log, the comparison with this single line would fail.
        log.write("running instance\n");
    }
    std::unique_ptr<QLockFile> running;
};

// With no document to hand over, the second start ends with exit code 0 and no message, although
// the other instance does not answer.
TEST_F(OpenningFormSecondStart, WithoutADocumentEndsWithoutAWordAndLeavesTheRunningLog)
{
    const auto outcome = start({});
    EXPECT_FALSE(outcome.run);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("running instance")});
}

// Nobody takes the document within the limit set in start(), so the user gets a box naming the
// file and the caller gets exit code 1.
TEST_F(OpenningFormSecondStart, ADocumentTheRunningInstanceDidNotTakeIsReportedNotDropped)
{
    const auto outcome = start({QStringLiteral("/tmp/a.qrm")});
    EXPECT_FALSE(outcome.run);
    EXPECT_EQ(outcome.exitCode, 1) << "a failure is not reported as success";
    EXPECT_FALSE(loaded);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ2004"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("起動中のソラベルタ2004にファイルを渡せませんでした。\n/tmp/a.qrm\n"
                                                     "しばらくしてから、もう一度開いてください。"));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("running instance")});
}

TEST_F(OpenningFormTest, RefusedStartFileShowsTheMessageAndGivesTheLockBack)
{
    const auto outcome = start({QStringLiteral("plan.txt")});
    EXPECT_FALSE(outcome.run);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("起動ファイル"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("不正なファイル名が渡されました plan.txt"));
    // A fresh lock object with no waiting time succeeds only if the refused start has given up its
    // own.
    QLockFile next(lockPath());
    EXPECT_TRUE(next.tryLock(0)) << "the lock was released";
}

TEST_F(OpenningFormTest, UpperCaseExtensionIsAccepted)
{
    EXPECT_TRUE(start({QStringLiteral("/data/HOUSE.QRM")}).run);
}

// The field boxes counts the message boxes shown in total, questions and closing advice together.
struct DepthCase {
    const char *name;
    std::vector<Answer> answers;
    bool runs;
    int boxes;
};

class OpenningFormDepth : public OpenningFormTest, public testing::WithParamInterface<DepthCase> {};

// Yes to the first box ends the start after one more box, making two. No leads to a second
// question: Yes there goes on with two boxes shown, No ends the start after a third.
TEST_P(OpenningFormDepth, FewColoursAskBeforeGoingOn)
{
    const DepthCase &c = GetParam();
    messages.answers.assign(c.answers.begin(), c.answers.end());
    const auto outcome = start({}, 8);
    EXPECT_EQ(outcome.run, c.runs);
    EXPECT_EQ(loaded, c.runs);
    EXPECT_EQ(int(messages.shown.size()), c.boxes);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("２５６色モードになっています。")));
}

INSTANTIATE_TEST_SUITE_P(Depths, OpenningFormDepth,
                         testing::Values(DepthCase{"yes_ends_with_advice", {Answer::Yes}, false, 2},
                                         DepthCase{"no_then_yes_goes_on", {Answer::No, Answer::Yes}, true, 2},
                                         DepthCase{"no_then_no_ends", {Answer::No, Answer::No}, false, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

// Together with the depth of 8 above, this puts the limit for the question somewhere above 8 and
// no higher than 16.
TEST_F(OpenningFormTest, EnoughColoursAskNothing)
{
    EXPECT_TRUE(start({}, 16).run);
    EXPECT_TRUE(messages.shown.empty());
}

// The exception must not leave start(): the form turns it into a message, a log line with the
// position and number, and an outcome that does not run.
TEST_F(OpenningFormTest, FailedMainWindowLoadEndsThroughTheErrorExitWithoutBreakingLaterStarts)
{
    failLoad = true;
    const auto outcome = start({});
    EXPECT_FALSE(outcome.run);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("３Ｄ画面を起動できませんでした。\nメインメニューから選び直してください。"));
    EXPECT_TRUE(logLines().contains(QStringLiteral("位置8： ENum=429")));
    // The flag is static and outlasts the form, so a value left by this failure would also govern
    // the next start in the same process.
    EXPECT_EQ(OpenningForm::BridgeFlag(), 0) << "one failed start does not switch the services off for good";
    QLockFile next(lockPath());
    EXPECT_TRUE(next.tryLock(0));
}

TEST_F(OpenningFormTest, BridgeFlagSwitchesTheServicesOff)
{
    // Set before the form exists, through the static setter. The start still runs to the main
    // window; sound and the bridge message are what stay off.
    OpenningForm::setBridgeFlag(-1);
    EXPECT_TRUE(start({}).run);
    EXPECT_FALSE(context->start.g_SoundEnabled);
    EXPECT_FALSE(context->start.g_BridgeMessageActive);
    EXPECT_TRUE(logLines().contains(QStringLiteral("BridgeFlag != 0 : Goto retry_point5")));
}

// No option is stored beforehand, so the start has to write 1 first and then act on it in the same
// run.
TEST_F(OpenningFormTest, SoundOptionIsWrittenWhenMissingAndRead)
{
    EXPECT_TRUE(start({}).run);
    EXPECT_EQ(userInt("ExchangeInfo", "SoundOption"), 1);
    EXPECT_TRUE(context->start.g_SoundEnabled);
    EXPECT_TRUE(context->start.g_BridgeMessageActive);
}

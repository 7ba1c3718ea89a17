/*
 * Checks what a start after a crash does with auto-saved copies: it records its own start time,
 * clears partial copies, and decides whether the newest listed copy is offered for recovery. Most
 * tests let startAfterCrash() store the crashed run's start and call beginSession(), then list a
 * copy with listCopy() and ask candidate(). The outcome rests on comparing the copy's time with
 * the crashed start, so the clock is passed in as a function and the times are fixed.
 */
#include "holding_process.h"
#include "lifecycle_fixture.h"

#include "core/lifecycle/abnormal_end_recovery.h"

#include <QDir>

using sora::AbnormalEndRecovery;

namespace {

// A whole second, since the stored text has no finer part and must read back equal.
const QDateTime kCrashedStart(QDate(2004, 5, 1), QTime(9, 0, 0));

class RecoveryTest : public LifecycleTest {
protected:
    /// The crashed run started at kCrashedStart; this run starts an hour later.
    AbnormalEndRecovery startAfterCrash()
    {
        // Must be stored before beginSession(), which reads it as the previous run's start and
        // then overwrites it with the current one.
        setUserString("Environment", "SystemStartTime", kCrashedStart.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
        AbnormalEndRecovery recovery([] { return kCrashedStart.addSecs(3600); });
        recovery.beginSession();
        return recovery;
    }

    /// A copy listed as the newest, saved at `at` (no date stored when invalid).
    QString listCopy(const QDateTime &at)
    {
        // The file is really created, because a listed copy that does not exist is not offered.
        const QString path = autoSaveFolder() + QStringLiteral("/~qrtmp1");
        writeFile(path);
        setUserString("Files", "AutoSaveFile0", path);
        if (at.isValid()) {
            setUserString("Files", "AutoSaveDate0", at.toString(QStringLiteral("yyyy/MM/dd")));
            setUserString("Files", "AutoSaveTime0", at.toString(QStringLiteral("HH:mm:ss")));
        }
        return path;
    }
};

TEST_F(RecoveryTest, EachRunRecordsItsStartAndKeepsThePreviousOne)
{
    AbnormalEndRecovery recovery = startAfterCrash();
    EXPECT_EQ(recovery.crashedSessionStart(), kCrashedStart);
    // One hour after 09:00:00: the stored value is now this run's, while the object still holds
    // the crashed one.
    EXPECT_EQ(userString("Environment", "SystemStartTime"), QStringLiteral("2004/05/01 10:00:00"));
}

TEST_F(RecoveryTest, StartUpDeletesThePartialCopiesThatKilledSavesLeft)
{
    // Copies killed half-way, one being written by a running instance, a
    // finished copy and a file of another name.
    const QString folder = autoSaveFolder();
    for (const char *name : {"~qrtmp3810843200.saving", "~qrtmp3810843260-1.saving",
                             "emergency-20040501-120000-000.qrm.saving", "~qrtmp3810843300.saving",
                             "~qrtmp3810843200", "notes.saving"})
        writeFile(folder + u'/' + QString::fromLatin1(name), QByteArray(2048, 'x'));
    // The holder must be in place before the start below, as beginSession() does the deleting. Its
    // file has the same kind of name as the deleted ones, so being held is what keeps it.
    sora::test::HoldingProcess running(folder + QStringLiteral("/~qrtmp3810843300.saving"));

    startAfterCrash();
    QStringList left = QDir(folder).entryList(QDir::Files);
    // Fixes the order for the comparison: "n" sorts before "~".
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("notes.saving"), QStringLiteral("~qrtmp3810843200"),
                                 QStringLiteral("~qrtmp3810843300.saving")}));
}

struct OfferRow {
    const char *name;
    int prevAbend;
    // Negative for a copy saved before that start.
    int savedAfterStart; ///< seconds after the crashed start
    bool offered;
};

class RecoveryOfferTest : public RecoveryTest, public testing::WithParamInterface<OfferRow> {};

TEST_P(RecoveryOfferTest, CopyIsOfferedOnlyWhenTheCrashedRunWroteIt)
{
    AbnormalEndRecovery recovery = startAfterCrash();
    const QString copy = listCopy(kCrashedStart.addSecs(GetParam().savedAfterStart));
    // An empty string means that nothing is offered.
    EXPECT_EQ(recovery.candidate(GetParam().prevAbend), GetParam().offered ? copy : QString());
}

// The copy must be strictly later than the crashed start of 09:00:00: 09:00:01 is offered,
// 09:00:00 is not. -86400 gives the day before. The last row has a copy from 09:10:00 that would
// qualify, but prevAbend 0 rules it out.
INSTANTIATE_TEST_SUITE_P(Rows, RecoveryOfferTest,
                         testing::Values(OfferRow{"NewerThanTheCrashedStart", 1, 600, true},
                                         OfferRow{"OneSecondAfterTheStart", 1, 1, true},
                                         OfferRow{"SameSecondAsTheStart", 1, 0, false},
                                         OfferRow{"LeftFromAnOlderRun", 1, -86400, false},
                                         OfferRow{"CleanEnd", 0, 600, false}),
                         [](const testing::TestParamInfo<OfferRow> &info) { return std::string(info.param.name); });

TEST_F(RecoveryTest, WithoutAStoredDateTheFilesOwnTimeDecides)
{
    AbnormalEndRecovery recovery = startAfterCrash();
    const QString copy = listCopy(QDateTime());
    QFile file(copy);
    // setFileTime() needs an open file; ReadWrite keeps the contents.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(kCrashedStart.addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    // The file's time is 08:59:00, before the crashed start. Below it becomes 09:01:00 and the
    // same object offers the copy, so the time must be read afresh on each call.
    EXPECT_TRUE(recovery.candidate(1).isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(kCrashedStart.addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(recovery.candidate(1), copy);
}

TEST_F(RecoveryTest, ACopyThatIsGoneIsNotOffered)
{
    AbnormalEndRecovery recovery = startAfterCrash();
    // The stored time would qualify, so the missing file alone explains the empty result.
    const QString copy = listCopy(kCrashedStart.addSecs(600));
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_TRUE(recovery.candidate(1).isEmpty());
}

TEST_F(RecoveryTest, ARunThatRecordedNoStartDoesNotRuleACopyOut)
{
    // Built directly, since startAfterCrash() would store a start time.
    AbnormalEndRecovery recovery([] { return kCrashedStart; });
    recovery.beginSession();
    EXPECT_FALSE(recovery.crashedSessionStart().isValid());
    // A day before, the same age that is refused when the crashed start is known.
    const QString copy = listCopy(kCrashedStart.addSecs(-86400));
    EXPECT_EQ(recovery.candidate(1), copy);
}

TEST_F(RecoveryTest, TheQuestionIsLoggedJustBeforeItIsShown)
{
    AbnormalEndRecovery recovery = startAfterCrash();
    messages.answers = {sora::MessagePresenter::Answer::Yes};
    EXPECT_TRUE(recovery.ask(messages, &context->log));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("データの復旧"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("前回、システムの異常終了が検出されました。\n自動保存されたファイルである程度、回復が可能です。\n"
                             "今、回復しますか？\n（後から回復することも可能です。その場合は、システムのファイルメニューから実行してください。）"));
    EXPECT_EQ(messages.shown[0].buttons, sora::MessagePresenter::Buttons::YesNo);
    // The confirmation must be the newest log line once ask() has returned, so the answer adds
    // none after it.
    EXPECT_EQ(logLines().last(), QStringLiteral("自動保存ファイル回復確認"));
    messages.answers = {sora::MessagePresenter::Answer::No};
    // The log is optional: with a null pointer the question is still asked, and No gives false.
    EXPECT_FALSE(recovery.ask(messages, nullptr));
}

} // namespace

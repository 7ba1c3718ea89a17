/*
 * Drives the automatic save with a clock that the test sets by hand. Ticks of countTime() turn
 * elapsed time into minutes and raise the due flag in the start environment; AutoSave() acts on
 * that flag, writes a copy into the auto-save folder and records it in the "Files" settings, where
 * entry 0 is the newest of three. The tests check this path from both ends: the counting, the
 * rotation and deletion of copies, the failures, and the menu entries after an abnormal end.
 */
#include "holding_process.h"
#include "lifecycle_fixture.h"

#include "core/lifecycle/auto_save_copies.h"
#include "core/lifecycle/document_auto_save.h"
#include "core/lifecycle/recent_files_menu.h"

using sora::AutoSaveCopies;
using sora::DocumentAutoSave;
using sora::FileListMenu;
using Outcome = sora::DocumentAutoSave::Outcome;

namespace {

class AutoSaveTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        // Must come first, because the context, window, menu and messages used below belong to the
        // base fixture.
        LifecycleTest::SetUp();
        // The clock is set before DocumentAutoSave is built, since counting starts from there: a
        // first tick 600 seconds later already makes a save due. A fixed time also makes file
        // names and status texts exact.
        now = QDateTime(QDate(2004, 5, 1), QTime(12, 0, 0));
        recent = std::make_unique<sora::RecentFilesMenu>(menu, window);
        autoSave = std::make_unique<DocumentAutoSave>(*context, window, messages, recent.get(),
                                                      [this] { return now; });
        // Ten minutes, the same interval as the 600 seconds that pass() hands to countTime(); the
        // two have to agree.
        context->startEnvironment.g_AutoSaveInterval = 10;
        // Gives the scene one part, which a test later finds again in the saved copy.
        Qvi_CreateChildParts(0);
        // AutoSave() does nothing for an unchanged document, so the tests begin with a changed
        // one.
        context->state.g_DocumentModified = 1;
    }

    /// Lets `seconds` pass and runs the idle count with a 10-minute interval.
    void pass(int seconds)
    {
        // The clock moves before the tick, so that the tick sees the whole time that has passed.
        now = now.addSecs(seconds);
        autoSave->countTime(600);
    }

    /// An auto-save that is due now.
    Outcome saveNow()
    {
        // Raises the flag directly, so tests of the saving itself need not let ten minutes pass
        // first.
        context->startEnvironment.g_AutoSaveDue = 1;
        return autoSave->AutoSave();
    }

    // The expected path when the name is free; a name already taken gets a numeric suffix that
    // this does not add.
    QString copyPath(const QDateTime &at) const
    {
        return autoSaveFolder() + u'/' + AutoSaveCopies::fileName(at);
    }

    QDateTime now;
    std::unique_ptr<sora::RecentFilesMenu> recent;
    // Declared after the menu object it holds a pointer to, so it is destroyed before it.
    std::unique_ptr<DocumentAutoSave> autoSave;
};

TEST(AutoSaveCopiesTest, NameIsTheDayNumberAndTheSecondsOfTheDay)
{
    // Days are counted from 1899-12-30, so 2004-05-01 is day 38108, and noon is second 43200; the
    // name is the two numbers written one after the other. Neither is padded with zeros: day 1 and
    // second 5 give "15" in the next check.
    EXPECT_EQ(AutoSaveCopies::fileName(QDateTime(QDate(2004, 5, 1), QTime(12, 0, 0))),
              QStringLiteral("~qrtmp3810843200"));
    EXPECT_EQ(AutoSaveCopies::fileName(QDateTime(QDate(1899, 12, 31), QTime(0, 0, 5))), QStringLiteral("~qrtmp15"));
    EXPECT_EQ(AutoSaveCopies::comment(QStringLiteral("2004/05/01"), QStringLiteral("12:00:00")),
              QStringLiteral("自動保存ファイル  (2004/05/01 12:00:00)"));
}

TEST_F(AutoSaveTest, MinutesAreCountedByTheWallClockNotByTicks)
{
    // However many ticks come, only the clock decides.
    for (int i = 0; i < 50; ++i)
        autoSave->countTime(600);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveMinutes, 0);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 0);

    // 599 seconds are 9 whole minutes, as the part minute is not counted. The one second that
    // follows completes the tenth and makes the save due.
    pass(9 * 60 + 59);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveMinutes, 9);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 0);
    pass(1); // one late tick after a long pause counts the whole time
    EXPECT_EQ(context->startEnvironment.g_AutoSaveMinutes, 10);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 1);
}

TEST_F(AutoSaveTest, AClockSetBackStartsTheIntervalAgain)
{
    pass(5 * 60);
    now = now.addSecs(-3600);
    autoSave->countTime(600);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveMinutes, 0);
    // If the 5 minutes from before the clock change still counted, these 9 would make 14 and the
    // save would be due. It comes due only after 10 full minutes from the new time.
    pass(9 * 60);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 0);
    pass(60);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 1);
}

TEST_F(AutoSaveTest, ASavedCopyRestartsTheCount)
{
    pass(600);
    // Calls AutoSave() directly, because here the flag has to come from the counting and not from
    // the helper.
    ASSERT_EQ(autoSave->AutoSave(), Outcome::Saved);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 0);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveMinutes, 0);
    pass(599);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 0);
    pass(1);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 1);
}

TEST_F(AutoSaveTest, NothingIsWrittenForAnUnchangedDocumentNotDueOrWhileAnotherProgramRuns)
{
    struct Row {
        const char *name;
        qint16 modified, due, busy;
    };
    // Each row lets exactly one condition stand in the way while the other two would allow the
    // save, so every condition is shown to be enough by itself.
    const Row rows[] = {{"unchanged", 0, 1, 0}, {"not due", 1, 0, 0}, {"other program", 1, 1, 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        context->state.g_DocumentModified = row.modified;
        context->startEnvironment.g_AutoSaveDue = row.due;
        context->startEnvironment.g_ExternalBusy = row.busy;
        EXPECT_EQ(autoSave->AutoSave(), Outcome::NotRun);
        EXPECT_FALSE(QFileInfo::exists(copyPath(now)));
        // The settings key must not even be created, as a skipped save leaves no trace in the
        // list.
        EXPECT_FALSE(userKeyExists("Files"));
    }
    EXPECT_TRUE(window.statusTexts.isEmpty());
}

TEST_F(AutoSaveTest, ThreeCopiesRotateAndTheOldestFileGoes)
{
    QList<QDateTime> times;
    for (int i = 0; i < 4; ++i) {
        times.append(now);
        ASSERT_EQ(saveNow(), Outcome::Saved) << i;
        // File names are exact to the second, so the clock must move for the next copy to get a
        // name of its own.
        now = now.addSecs(600);
    }
    EXPECT_FALSE(QFileInfo::exists(copyPath(times[0]))) << "the fourth copy pushes out the first";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Entry 0 is the newest, so the entries run against the order of saving: entry 0 is
        // times[3] at 12:30 and entry 2 is times[1] at 12:10. The copy from 12:00 has dropped out.
        const QDateTime at = times[3 - i];
        EXPECT_TRUE(QFileInfo(copyPath(at)).isFile());
        EXPECT_EQ(filesValue(QStringLiteral("AutoSaveFile%1").arg(i)), copyPath(at));
        EXPECT_EQ(filesValue(QStringLiteral("AutoSaveDate%1").arg(i)), at.toString(QStringLiteral("yyyy/MM/dd")));
        EXPECT_EQ(filesValue(QStringLiteral("AutoSaveTime%1").arg(i)), at.toString(QStringLiteral("HH:mm:ss")));
    }
    EXPECT_EQ(QDir(autoSaveFolder()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no partial file left";
    EXPECT_EQ(window.statusTexts.last(), QStringLiteral("自動保存しました[2004/05/01 12:30:00]"));
    EXPECT_TRUE(window.statusTexts.contains(QStringLiteral("自動保存中．．．しばらくお待ちください。")));
    EXPECT_EQ(window.busyCalls.last(), false);
}

TEST_F(AutoSaveTest, TheCopyHoldsTheSceneAndTheDocumentRecordStaysAsItWas)
{
    ASSERT_EQ(saveNow(), Outcome::Saved);
    // An automatic copy does not count as saving the document: it gets no file path and still
    // reads as changed, so the user's own save remains to be done.
    EXPECT_TRUE(context->state.g_CurrentFilePath.isEmpty());
    EXPECT_EQ(context->state.g_DocumentModified, 1);

    QString comment;
    int flags = 0;
    // Empties the engine before loading, so that the part counted below can only have come from
    // the file.
    qv::engine().reset();
    ASSERT_EQ(Qvi_LoadFile(-1, copyPath(now), comment, 0, flags), 0);
    EXPECT_EQ(comment, QStringLiteral("自動保存ファイル  (2004/05/01 12:00:00)"));
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
}

TEST_F(AutoSaveTest, OnlyTheProgramsOwnCopiesAreEverDeleted)
{
    // A foreign file in the folder, a user's document elsewhere, and a copy
    // of the program's own, each named by the oldest entry in turn.
    const QString foreign = autoSaveFolder() + QStringLiteral("/notes.qrm");
    // This one has the name of a copy but lies in another folder, while the first lies in the
    // right folder under a foreign name. Only the third meets both conditions for deletion.
    const QString document = folder() + QStringLiteral("/docs/~qrtmp100");
    const QString own = autoSaveFolder() + QStringLiteral("/~qrtmp3800000000");
    writeFile(foreign);
    writeFile(document);
    writeFile(own);
    for (const QString &oldest : {foreign, document, own}) {
        SCOPED_TRACE(oldest.toStdString());
        setUserString("Files", "AutoSaveDate2", QStringLiteral("2004/01/01"));
        // Entry 2 is the one the next save pushes out, so each file in turn becomes the candidate
        // for deletion.
        setUserString("Files", "AutoSaveFile2", oldest);
        ASSERT_EQ(saveNow(), Outcome::Saved);
        now = now.addSecs(60);
    }
    EXPECT_TRUE(QFileInfo::exists(foreign));
    EXPECT_TRUE(QFileInfo::exists(document));
    EXPECT_FALSE(QFileInfo::exists(own));
    // The clock moved on once more after the last save, so the last copy is 60 seconds back.
    EXPECT_TRUE(AutoSaveCopies::isOwnCopy(copyPath(now.addSecs(-60))));
    EXPECT_FALSE(AutoSaveCopies::isOwnCopy(autoSaveFolder() + QStringLiteral("/../ZELV2004TEMP/notes.qrm")));
    // The name fits, but a sub-folder is not the auto-save folder itself.
    EXPECT_FALSE(AutoSaveCopies::isOwnCopy(autoSaveFolder() + QStringLiteral("/sub/~qrtmp1")));
}

TEST_F(AutoSaveTest, TheNextCopyDeletesThePartialCopiesThatKilledSavesLeft)
{
    const QString killed = autoSaveFolder() + QStringLiteral("/~qrtmp3800000000.saving");
    const QString running = autoSaveFolder() + QStringLiteral("/~qrtmp3800000060.saving");
    writeFile(killed, QByteArray(2048, 'x'));
    writeFile(running, QByteArray(2048, 'x'));
    // The lock is what tells a save in progress from one that was killed, as the two files are
    // otherwise alike. The holder must live until the checks are done, since its lock ends with
    // it.
    sora::test::HoldingProcess holder(running);
    ASSERT_EQ(saveNow(), Outcome::Saved);
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(running));
    EXPECT_TRUE(QFileInfo::exists(copyPath(now)));
    EXPECT_FALSE(QFileInfo::exists(AutoSaveCopies::partialName(copyPath(now))));
}

TEST_F(AutoSaveTest, AFolderThatCannotBeMadeIsReportedOnceAndTheSaveStaysDue)
{
    writeFile(autoSaveFolder()); // a file where the folder should be
    EXPECT_EQ(saveNow(), Outcome::Failed);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 1) << "tried again at the next call";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("自動保存"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("自動保存ファイルを保存できませんでした。\n保存先：") + autoSaveFolder()
                                          + QStringLiteral("\n作業中のファイルは、ご自分で保存してください。"));
    EXPECT_EQ(window.statusTexts.last(), QStringLiteral("自動保存できませんでした[2004/05/01 12:00:00]"));
    EXPECT_EQ(window.busyCalls.last(), false);
    const QStringList log = logLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const QString &l) { return l.startsWith(QStringLiteral("自動保存失敗：")); }));

    // The failed save left the flag raised, so AutoSave() tries again without help from saveNow().
    EXPECT_EQ(autoSave->AutoSave(), Outcome::Failed);
    EXPECT_EQ(messages.shown.size(), 1u) << "one message per run of failures";
    EXPECT_FALSE(userKeyExists("Files"));

    // Once it works again, a later failure is told again.
    ASSERT_TRUE(QFile::remove(autoSaveFolder()));
    EXPECT_EQ(autoSave->AutoSave(), Outcome::Saved);
    now = now.addSecs(60);
    // A folder takes the copy's own name, and the next two lines take the names ending in -1 and
    // -2. The save must try each and settle on -3, and the list must record that name.
    QDir().mkpath(copyPath(now)); // something in the way of the copy's name
    writeFile(copyPath(now) + QStringLiteral("-1/x"));
    writeFile(copyPath(now) + QStringLiteral("-2/x"));
    EXPECT_EQ(saveNow(), Outcome::Saved) << "a taken name gets a suffix";
    EXPECT_EQ(filesValue(QStringLiteral("AutoSaveFile0")), copyPath(now) + QStringLiteral("-3"));
}

TEST_F(AutoSaveTest, AnEngineFailureIsReportedAndLeavesTheListAsItWas)
{
    // The folder is there but nothing can be written in it (not even by root).
    if (!QFileInfo(QStringLiteral("/proc")).isDir())
        GTEST_SKIP() << "needs /proc";
    QDir().mkpath(QFileInfo(autoSaveFolder()).absolutePath());
    // The link takes the place of the folder, so the folder check passes and the failure comes
    // later, when the copy is written.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc"), autoSaveFolder()));
    setUserString("Files", "AutoSaveDate0", QStringLiteral("2004/01/01"));
    setUserString("Files", "AutoSaveFile0", QStringLiteral("/old"));

    EXPECT_EQ(saveNow(), Outcome::Failed);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 1);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(window.statusTexts.last(), QStringLiteral("自動保存できませんでした[2004/05/01 12:00:00]"));
    // The list moves only after a copy is written. Had it moved too early, "/old" would now be in
    // entry 1, which must still be missing.
    EXPECT_EQ(filesValue(QStringLiteral("AutoSaveFile0")), QStringLiteral("/old"));
    EXPECT_EQ(filesValue(QStringLiteral("AutoSaveFile1")), QStringLiteral("<missing>"));
}

TEST_F(AutoSaveTest, AfterAnAbnormalEndTheListedCopiesMoveDownAndTheNewestIsHidden)
{
    const char *dates[] = {"2004/04/03", "2004/04/02", "2004/04/01"};
    for (int i = 0; i < 3; ++i) {
        setUserString("Files", QStringLiteral("AutoSaveDate%1").arg(i).toUtf8().constData(), QString::fromLatin1(dates[i]));
        setUserString("Files", QStringLiteral("AutoSaveTime%1").arg(i).toUtf8().constData(), QStringLiteral("10:00:00"));
        setUserString("Files", QStringLiteral("AutoSaveFile%1").arg(i).toUtf8().constData(),
                      autoSaveFolder() + QStringLiteral("/~qrtmp%1").arg(i));
        writeFile(autoSaveFolder() + QStringLiteral("/~qrtmp%1").arg(i));
    }
    recent->LoadRecentFilesMenu(1);
    // The new copy takes entry 0 and pushes the others down: the one dated 2004/04/03 goes to
    // entry 1 and 2004/04/02 to entry 2. The one dated 2004/04/01 leaves the list and its file is
    // deleted.
    ASSERT_EQ(saveNow(), Outcome::Saved);
    EXPECT_FALSE(menu.isItemVisible(FileListMenu::autoSaveEntry(0)));
    EXPECT_EQ(menu.itemCaption(FileListMenu::autoSaveEntry(1)), QStringLiteral("自動保存（2004/04/03 10:00:00）"));
    EXPECT_EQ(menu.itemCaption(FileListMenu::autoSaveEntry(2)), QStringLiteral("自動保存（2004/04/02 10:00:00）"));
    EXPECT_TRUE(menu.isItemVisible(FileListMenu::autoSaveEntry(2)));
    EXPECT_TRUE(menu.isItemVisible(FileListMenu::autoSaveSeparator()));
    EXPECT_FALSE(QFileInfo::exists(autoSaveFolder() + QStringLiteral("/~qrtmp2"))) << "the old entry 2's file";
    // The stored list moves in step with the menu, so entry 2 now names the file that entry 1 had.
    EXPECT_EQ(filesValue(QStringLiteral("AutoSaveFile2")), autoSaveFolder() + QStringLiteral("/~qrtmp1"));
}

TEST_F(AutoSaveTest, AnEmergencyCopyIsListedAsTheNewestWhateverTheDocumentsState)
{
    // An unchanged document would make AutoSave() return NotRun. The emergency copy is written all
    // the same, and no save has to be due.
    context->state.g_DocumentModified = 0;
    const QString copy = autoSave->saveEmergencyCopy();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(filesValue(QStringLiteral("AutoSaveFile0")), copy);
    EXPECT_EQ(filesValue(QStringLiteral("AutoSaveDate0")), QStringLiteral("2004/05/01"));
    EXPECT_TRUE(AutoSaveCopies::isOwnCopy(copy));
}

} // namespace

/*
 * Checks how the stored list of recent documents changes as paths are added, and how the File menu
 * shows that list and the auto-saved copies. Tests write through RecentFiles::AddRecentFile or
 * straight into the numbered "Files" values, then read the outcome back through
 * RecentFiles::paths(), the table menu and the documents the window recorded. Slot 0 is the newest
 * entry, so expected lists run newest first while the helpers add oldest first.
 */
#include "lifecycle_fixture.h"

#include "core/basics/path_helpers.h"
#include "core/lifecycle/recent_files.h"
#include "core/lifecycle/recent_files_menu.h"

using sora::FileListMenu;
using sora::RecentFiles;
using sora::RecentFilesMenu;

namespace {

// Numbers from 0: numbered(3) gives plan0, plan1, plan2, and after addAll() plan2 is the newest.
QStringList numbered(int count, const QString &pattern = QStringLiteral("/home/u/plan%1.qrm"))
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths.append(pattern.arg(i));
    return paths;
}

/// Adds the paths oldest first, so the last one ends up at the head.
void addAll(const QStringList &paths)
{
    for (const QString &p : paths)
        RecentFiles::AddRecentFile(0, p);
}

struct AddRow {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold just
    // letters, digits or underscores.
    const char *name;
    QStringList before; ///< added first, oldest first
    QString added;
    QStringList expected; ///< the list afterwards, newest first
};

class RecentFilesAddTest : public LifecycleTest, public testing::WithParamInterface<AddRow> {};

TEST_P(RecentFilesAddTest, ListAfterAdding)
{
    addAll(GetParam().before);
    RecentFiles::AddRecentFile(0, GetParam().added);
    EXPECT_EQ(RecentFiles::paths(), GetParam().expected);
}

// Works on its own copy, so the caller's list keeps its order.
QStringList reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

// The list holds eight entries: adding new.qrm to plan7..plan0 leaves new.qrm and plan7..plan1,
// with plan0 dropped. A path that differs just in outer blanks and slash direction counts as the
// same entry; it moves to the head in the new spelling, trimmed but with its backslashes kept. The
// hand-over model and a path of blanks leave the list untouched.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecentFilesAddTest,
    testing::Values(
        AddRow{"FirstEntry", {}, QStringLiteral("/home/u/a.qrm"), {QStringLiteral("/home/u/a.qrm")}},
        AddRow{"ListedPathMovesToTheHeadOnce", numbered(3), QStringLiteral("/home/u/plan0.qrm"),
               {QStringLiteral("/home/u/plan0.qrm"), QStringLiteral("/home/u/plan2.qrm"),
                QStringLiteral("/home/u/plan1.qrm")}},
        AddRow{"SamePathWithBlanksAndBackslashesIsTheSame", numbered(2), QStringLiteral(" \\home\\u\\plan0.qrm "),
               {QStringLiteral("\\home\\u\\plan0.qrm"), QStringLiteral("/home/u/plan1.qrm")}},
        AddRow{"FullListDropsTheOldest", numbered(8), QStringLiteral("/home/u/new.qrm"),
               QStringList{QStringLiteral("/home/u/new.qrm")} + reversed(numbered(8)).mid(0, 7)},
        AddRow{"HandOverModelIsNeverListed", numbered(2), QStringLiteral("/tmp/~qrpriv.v3i"),
               reversed(numbered(2))},
        AddRow{"EmptyPathIsNeverListed", numbered(1), QStringLiteral("  "), numbered(1)}),
    [](const testing::TestParamInfo<AddRow> &info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, AddingClosesGapsLeftInTheStoredList)
{
    // Slots 1, 2, 4 and 5 stay unset, and /a.qrm is stored twice.
    setUserString("Files", "OpenFile0", QStringLiteral("/a.qrm"));
    setUserString("Files", "OpenFile3", QStringLiteral("/b.qrm"));
    setUserString("Files", "OpenFile6", QStringLiteral("/a.qrm"));
    RecentFiles::AddRecentFile(0, QStringLiteral("/c.qrm"));
    // Adding removes just the entries equal to the added path, so the stored duplicate of /a.qrm
    // survives here.
    EXPECT_EQ(RecentFiles::paths(), (QStringList{QStringLiteral("/c.qrm"), QStringLiteral("/a.qrm"),
                                                 QStringLiteral("/b.qrm"), QStringLiteral("/a.qrm")}));
    // Four entries now fill slots 0 to 3; the value after them must be absent.
    EXPECT_EQ(filesValue(QStringLiteral("OpenFile4")), QStringLiteral("<missing>"));
    // Adding the duplicated path itself takes out both old entries, so four become three.
    RecentFiles::AddRecentFile(0, QStringLiteral("/a.qrm"));
    EXPECT_EQ(RecentFiles::paths(),
              (QStringList{QStringLiteral("/a.qrm"), QStringLiteral("/c.qrm"), QStringLiteral("/b.qrm")}));
}

class RecentFilesMenuTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // Eight documents, one of which has been deleted since it was listed.
        for (int i = 0; i < 8; ++i) {
            const QString path = folder() + QStringLiteral("/docs/plan%1.qrm").arg(i);
            writeFile(path);
            paths.prepend(path);
        }
        // paths is newest first, so it is turned round to add plan0 first and plan7 last; paths[i]
        // then matches menu entry i.
        addAll(reversed(paths));
        // Index 3 of plan7..plan0 is plan4. It is deleted after being listed, so its entry stays
        // in the stored list.
        vanished = paths[3];
        ASSERT_TRUE(QFile::remove(vanished));
    }

    QStringList paths; ///< newest first
    QString vanished;
};

TEST_F(RecentFilesMenuTest, EightEntriesAreListedShortenedAndTheSeparatorShown)
{
    RecentFilesMenu recent(menu, window);
    recent.LoadRecentFilesMenu(0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const QString id = FileListMenu::recentEntry(i);
        EXPECT_TRUE(menu.isItemVisible(id));
        EXPECT_EQ(menu.itemCaption(id), sora::ShortenPath(paths[i], 30));
        EXPECT_LE(menu.itemCaption(id).size(), 30);
    }
    EXPECT_TRUE(menu.isItemVisible(FileListMenu::recentSeparator()));
    EXPECT_FALSE(menu.isItemVisible(FileListMenu::autoSaveSeparator()));
}

TEST_F(RecentFilesMenuTest, AVanishedEntryGoesToTheOpenWhichReportsItAndTheListStays)
{
    RecentFilesMenu recent(menu, window);
    recent.LoadRecentFilesMenu(0);
    const QStringList before = RecentFiles::paths();
    // Entry 3 is the deleted plan4. The click must still reach the window, with kind 0, and must
    // not prune the entry.
    recent.OpenFileName_Click(3);
    EXPECT_EQ(window.opened, QStringList{vanished + QStringLiteral(":0")});
    EXPECT_EQ(RecentFiles::paths(), before);
    EXPECT_TRUE(menu.isItemVisible(FileListMenu::recentEntry(3)));
}

TEST_F(RecentFilesMenuTest, AnAmpersandInAPathIsShownNotTakenAsAnAccessKey)
{
    RecentFiles::AddRecentFile(0, QStringLiteral("/R&D/a.qrm"));
    RecentFilesMenu recent(menu, window);
    recent.LoadRecentFilesMenu(0);
    // A doubled ampersand shows as one in a menu, where a single one would mark the next letter as
    // the access key. The path is well under 30 characters, so shortening plays no part.
    EXPECT_EQ(menu.itemCaption(FileListMenu::recentEntry(0)), QStringLiteral("/R&&D/a.qrm"));
}

TEST_F(LifecycleTest, AutoSavedCopiesAreListedOnlyAfterAnAbnormalEnd)
{
    // The blank after the date is deliberate: the caption checked below has one blank between date
    // and time, so the stored value must be trimmed.
    setUserString("Files", "AutoSaveDate0", QStringLiteral("2004/05/01 "));
    setUserString("Files", "AutoSaveTime0", QStringLiteral("12:00:00"));
    setUserString("Files", "AutoSaveFile0", QStringLiteral("/x/~qrtmp3810843200"));
    // Slot 1 is left out and slot 2 gets no file path. Entry 2 must still be shown under its own
    // number: the date decides, and gaps are not closed as in the recent list.
    setUserString("Files", "AutoSaveDate2", QStringLiteral("2004/04/30"));
    setUserString("Files", "AutoSaveTime2", QStringLiteral("08:15:00"));
    RecentFilesMenu recent(menu, window);

    recent.LoadRecentFilesMenu(0);
    EXPECT_FALSE(menu.isItemVisible(FileListMenu::autoSaveEntry(0)));
    EXPECT_FALSE(menu.isItemVisible(FileListMenu::autoSaveSeparator()));

    // The argument 1 stands for an abnormal end of the previous run; the same stored values stayed
    // hidden with 0.
    recent.LoadRecentFilesMenu(1);
    EXPECT_EQ(menu.itemCaption(FileListMenu::autoSaveEntry(0)), QStringLiteral("自動保存（2004/05/01 12:00:00）"));
    EXPECT_TRUE(menu.isItemVisible(FileListMenu::autoSaveEntry(0)));
    EXPECT_FALSE(menu.isItemVisible(FileListMenu::autoSaveEntry(1))) << "no date: not listed";
    EXPECT_EQ(menu.itemCaption(FileListMenu::autoSaveEntry(2)), QStringLiteral("自動保存（2004/04/30 08:15:00）"));
    EXPECT_TRUE(menu.isItemVisible(FileListMenu::autoSaveSeparator()));

    recent.AutoSaveFile_Click(0);
    EXPECT_EQ(window.opened, QStringList{QStringLiteral("/x/~qrtmp3810843200:1")}) << "opened for recovery";
}

TEST_F(LifecycleTest, WithoutTheFilesKeyTheMenuStaysAsItWas)
{
    // Nothing is stored under "Files" here, so loading must leave this caption alone and the entry
    // hidden, even with 1 passed. Clicking it must then open nothing.
    menu.setItemCaption(FileListMenu::recentEntry(0), QStringLiteral("OFile0"));
    RecentFilesMenu recent(menu, window);
    recent.LoadRecentFilesMenu(1);
    EXPECT_EQ(menu.itemCaption(FileListMenu::recentEntry(0)), QStringLiteral("OFile0"));
    EXPECT_FALSE(menu.isItemVisible(FileListMenu::recentEntry(0)));
    recent.OpenFileName_Click(0);
    EXPECT_TRUE(window.opened.isEmpty());
}

} // namespace

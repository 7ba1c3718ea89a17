// The folder chooser driven as a user drives it: its three entries' texts,
// rows and places, OK against Cancel, Escape and the close box, the folder it
// hands back (in its own case), the current-folder row and the new-folder
// button with the names it refuses.

#include "start_fixture.h"

#include "modal_dialog_answer.h"

#include "library/dir_select_form.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

using sora::DirSelectForm;
using sora::DirSelectWindow;
using Entry = int (DirSelectForm::*)(QString &, int);

/// A folder tree of the test's own, which is also the home folder while the test runs.
class DirSelectTest : public ::testing::Test {
protected:
    // HOME is redirected before the form is made, so anything the form looks up as the home folder
    // is the test's own. The base path is cleaned because the tests compare returned folders with
    // it as plain strings, where a doubled or trailing "/" would count as a difference.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        base = QDir::cleanPath(temp.path());
        oldHome = qgetenv("HOME");
        home = base + QStringLiteral("/Home");
        ASSERT_TRUE(QDir().mkpath(home));
        qputenv("HOME", QFile::encodeName(home));
        form = std::make_unique<DirSelectForm>(messages);
        // Replaces the step that hands the focus back to the owner with a counter, so a test can
        // tell which entries take it and how often.
        form->focusOwnerWindow = [this] { ++focusCalls; };
    }
    void TearDown() override
    {
        // The form goes first, while HOME still names the test's folder; only then does the
        // process get its earlier value back for the tests that follow.
        form.reset();
        qputenv("HOME", oldHome);
    }

    QString makeFolder(const QString &relative)
    {
        const QString path = base + QLatin1Char('/') + relative;
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    /// Opens `entry` at `start`; once it shows, `answer` works the window.
    int run(Entry entry, QString &start, std::function<void(DirSelectWindow &)> answer)
    {
        // The answer is set up before the entry is called, because the entry does not return until
        // its window has closed. For the same reason each `answer` has to end by closing the
        // window, with OK, Cancel or another way out.
        answerNextDialog<QDialog>([this, answer](QDialog &d) {
            auto *w = qobject_cast<DirSelectWindow *>(&d);
            ASSERT_NE(w, nullptr);
            ASSERT_EQ(w, form->window());
            answer(*w);
        });
        // `start` is read as the folder to open at and, after OK, overwritten with the folder
        // chosen; callers that need the old value keep their own copy. The raw pointer is taken
        // because std::unique_ptr has no `->*` operator.
        return (form.get()->*entry)(start, 0);
    }

    QTemporaryDir temp;
    QString base, home;
    QByteArray oldHome;
    RecordingPresenter messages;
    std::unique_ptr<DirSelectForm> form;
    int focusCalls = 0;
};

void pressOk(DirSelectWindow &w) { w.OKCmd->click(); }
void pressCancel(DirSelectWindow &w) { w.CancelCmd->click(); }

// --- the three entries' windows ------------------------------------------------

struct LayoutRow {
    const char *name;
    Entry entry;
    QString caption;
    // Whether Label2 and directoryText are visible. Where they are, what lies below moves down 36
    // pixels: Label1 from 7 to 43 and the buttons from 225 to 261.
    bool currentRow;
    QString label1;
    int label1Top;
    QString okText;
    bool newFolder;
    // Pixels inside the window. At 15 twips to a pixel, 4200 twips are 280 pixels, less 30 for the
    // frame gives the height 250; 4725 give 315 and so 285.
    int okLeft, cancelLeft, buttonTop, height;
};

class DirSelectLayout : public DirSelectTest, public ::testing::WithParamInterface<LayoutRow> {};

TEST_P(DirSelectLayout, ShowsTheEntrysCaptionsRowsAndPlaces)
{
    const LayoutRow &row = GetParam();
    QString path;
    // The checks run while the window is up, since isVisible() is true only for a child of a
    // window on show. The empty path is enough here, as the layout does not depend on the start
    // folder.
    run(row.entry, path, [&row](DirSelectWindow &w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("DirSelectForm"));
        EXPECT_EQ(w.windowTitle(), row.caption);
        for (const char *name : {"Label2", "directoryText", "Label1", "DirView", "NewFolder", "OKCmd", "CancelCmd"})
            EXPECT_NE(w.findChild<QWidget *>(QLatin1String(name)), nullptr) << name;
        EXPECT_EQ(w.Label2->isVisible(), row.currentRow);
        EXPECT_EQ(w.directoryText->isVisible(), row.currentRow);
        EXPECT_EQ(w.Label2->text(), QStringLiteral("現在のフォルダ："));
        EXPECT_EQ(w.Label1->text(), row.label1);
        EXPECT_EQ(w.Label1->pos(), QPoint(7, row.label1Top));
        EXPECT_EQ(w.DirView->geometry(), QRect(8, row.label1Top + 20, 345, 189));
        EXPECT_EQ(w.OKCmd->text(), row.okText);
        EXPECT_EQ(w.OKCmd->geometry(), QRect(row.okLeft, row.buttonTop, 88, 20));
        EXPECT_EQ(w.CancelCmd->text(), QStringLiteral("キャンセル"));
        EXPECT_EQ(w.CancelCmd->geometry(), QRect(row.cancelLeft, row.buttonTop, 88, 20));
        EXPECT_EQ(w.NewFolder->isVisible(), row.newFolder);
        EXPECT_EQ(w.NewFolder->text(), QStringLiteral("フォルダ作成(&M)..."));
        if (row.newFolder) {
            // Only GetSaveDir2 shows this button, so its place is checked there alone. It shares
            // its top with OK and Cancel and ends at 145, left of OK at 160.
            EXPECT_EQ(w.NewFolder->geometry(), QRect(8, row.buttonTop, 137, 20));
        }
        if (row.currentRow) {
            // QRect::bottom() is top + height - 1, the last row of pixels the text covers, so the
            // current folder may reach Label1's first row but not go beyond it.
            EXPECT_LE(w.directoryText->geometry().bottom(), w.Label1->y());
        }
        // Cancel is the default button, so Enter leaves the chooser without taking a folder; the
        // "EnterOnTheTree" row further down relies on this.
        EXPECT_TRUE(w.CancelCmd->isDefault());
        EXPECT_FALSE(w.OKCmd->isDefault());
        EXPECT_EQ(w.size(), QSize(361, row.height));
        // Every control lies inside the window.
        for (QWidget *c : {static_cast<QWidget *>(w.DirView), static_cast<QWidget *>(w.OKCmd),
                           static_cast<QWidget *>(w.CancelCmd)})
            EXPECT_TRUE(w.rect().contains(c->geometry())) << c->objectName().toStdString();
        pressCancel(w);
    });
}

// Window heights 4200 and 4725 twips, less the title bar and borders (30 pixels).
INSTANTIATE_TEST_SUITE_P(
    Entries, DirSelectLayout,
    ::testing::Values(
        LayoutRow{"GetDir", &DirSelectForm::GetDir, QStringLiteral("フォルダの変更"), false,
                  QStringLiteral("追加するフォルダ(&F):"), 7, QStringLiteral("追加(&A)"), false, 76, 196, 225, 250},
        LayoutRow{"GetSaveDir", &DirSelectForm::GetSaveDir, QStringLiteral("フォルダの変更"), true,
                  QStringLiteral("変更後のフォルダ(&F):"), 43, QStringLiteral("変更(&C)"), false, 76, 196, 261, 285},
        LayoutRow{"GetSaveDir2", &DirSelectForm::GetSaveDir2, QStringLiteral("色ファイルの一括作成"), false,
                  QStringLiteral("保存するフォルダ(&F)"), 7, QStringLiteral("OK"), true, 160, 257, 225, 250}),
    [](const auto &info) { return std::string(info.param.name); });

// --- OK, Cancel and the folder handed back -------------------------------------------

TEST_F(DirSelectTest, OkHandsBackTheStartFolderInItsOwnCase)
{
    const QString mixed = makeFolder(QStringLiteral("Library/MixedCase/SubDIR"));
    // A start folder with a closing "/" and one without must give the same answer, which has no
    // "/" at its end. The loop variable is copied to `path` because the call writes into it.
    for (const QString &start : {mixed, mixed + QLatin1Char('/')}) {
        QString path = start;
        EXPECT_EQ(run(&DirSelectForm::GetDir, path, pressOk), 1);
        EXPECT_EQ(path, mixed);
    }
}

TEST_F(DirSelectTest, OkHandsBackTheFolderTheUserPicked)
{
    const QString start = makeFolder(QStringLiteral("Start"));
    const QString picked = makeFolder(QStringLiteral("Other/PickedFolder"));
    QString path = start;
    EXPECT_EQ(run(&DirSelectForm::GetSaveDir, path,
                  [&](DirSelectWindow &w) {
                      // The chooser must already stand on the start folder before the pick;
                      // otherwise the result would not show that the pick moved it from there.
                      EXPECT_EQ(w.currentFolder(), start);
                      ASSERT_TRUE(w.setCurrentFolder(picked));
                      pressOk(w);
                  }),
              1);
    EXPECT_EQ(path, picked);
}

TEST_F(DirSelectTest, TheStartFolderShowsInTheTreeWithTheFoldersAboveItOpen)
{
    const QString deep = makeFolder(QStringLiteral("One/Two/Three"));
    QString path = deep;
    run(&DirSelectForm::GetSaveDir, path, [&](DirSelectWindow &w) {
        const QModelIndex current = w.DirView->currentIndex();
        ASSERT_TRUE(current.isValid());
        // Climbs from the selected folder to the top, where parent() answers an invalid index and
        // ends the loop. For One/Two/Three this checks Two, One and every folder above them, but
        // not Three itself, which need not be open.
        for (QModelIndex above = current.parent(); above.isValid(); above = above.parent())
            EXPECT_TRUE(w.DirView->isExpanded(above)) << above.data().toString().toStdString();
        pressCancel(w);
    });
}

TEST_F(DirSelectTest, ASecondOpeningWhileOneIsInProgressAnswersZeroAtOnce)
{
    const QString first = makeFolder(QStringLiteral("First"));
    const QString second = makeFolder(QStringLiteral("Second"));
    QString path = first;
    // Starts at -1, so that the 0 expected below can only have come from the inner call.
    int inner = -1;
    QString innerPath = second;
    EXPECT_EQ(run(&DirSelectForm::GetDir, path,
                  [&](DirSelectWindow &w) {
                      // The inner call is made from inside the first window's answer, so the same
                      // form is still busy. Nothing is set up to answer a second window, so the
                      // call has to return without opening one. It must also leave its path alone,
                      // keep the first window as the form's window and not hand the focus back,
                      // though GetSaveDir2 otherwise does.
                      inner = form->GetSaveDir2(innerPath);
                      EXPECT_EQ(form->window(), &w);
                      pressOk(w);
                  }),
              1);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(innerPath, second);
    EXPECT_EQ(focusCalls, 0);
    EXPECT_EQ(path, first);
}

struct CloseRow {
    const char *name;
    std::function<void(DirSelectWindow &)> close;
};

class DirSelectClose : public DirSelectTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(DirSelectClose, EndsWithZeroAfterAnEarlierOk)
{
    const QString folder = makeFolder(QStringLiteral("Saved"));
    QString path = folder;
    // The OK comes first on the same form, so an answer of 1 left over from it would show up in
    // the second opening, which has to end with 0.
    ASSERT_EQ(run(&DirSelectForm::GetSaveDir, path, pressOk), 1);
    path = folder;
    EXPECT_EQ(run(&DirSelectForm::GetSaveDir, path, GetParam().close), 0);
    EXPECT_EQ(path, folder);
    // The form lets go of its window once the entry has returned, whichever way it was closed.
    EXPECT_EQ(form->window(), nullptr);
}

// Each way out must count as Cancel: result 0 and the path unchanged. Return pressed in the tree
// belongs here because it reaches the default button, which is Cancel, and does not choose the
// selected folder.
INSTANTIATE_TEST_SUITE_P(
    Ways, DirSelectClose,
    ::testing::Values(CloseRow{"Cancel", pressCancel},
                      CloseRow{"CloseBox", [](DirSelectWindow &w) { w.close(); }},
                      CloseRow{"Escape", [](DirSelectWindow &w) { QTest::keyClick(&w, Qt::Key_Escape); }},
                      CloseRow{"EnterOnTheTree",
                               [](DirSelectWindow &w) { QTest::keyClick(w.DirView, Qt::Key_Return); }}),
    [](const auto &info) { return std::string(info.param.name); });

struct StartRow {
    const char *name;
    QString start; // "@" stands for the test's folder
};

class DirSelectStart : public DirSelectTest, public ::testing::WithParamInterface<StartRow> {};

// OK is pressed without touching the tree, so the folder handed back is the one the tree opened
// on. A start that cannot be used is no failure: the entry still answers 1, and the path is
// replaced by the home folder.
TEST_P(DirSelectStart, AnUnusableStartLeavesTheTreeAtHome)
{
    QFile file(base + QStringLiteral("/plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString path = GetParam().start;
    // Puts the test's folder in for "@", since its name is known only at run time; a start without
    // "@" goes through as it is.
    path.replace(QLatin1Char('@'), base);
    EXPECT_EQ(run(&DirSelectForm::GetDir, path, pressOk), 1);
    EXPECT_EQ(path, home);
}

INSTANTIATE_TEST_SUITE_P(Starts, DirSelectStart,
                         ::testing::Values(StartRow{"Empty", QString()},
                                           StartRow{"Missing", QStringLiteral("@/no/such/folder")},
                                           StartRow{"AFile", QStringLiteral("@/plain.txt")},
                                           StartRow{"Relative", QStringLiteral("Home")}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DirSelectTest, OnlyGetSaveDir2GivesTheFocusBackAfterOkAndCancel)
{
    const struct {
        Entry entry;
        void (*answer)(DirSelectWindow &);
        int focus;
    } rows[] = {
        {&DirSelectForm::GetSaveDir2, pressOk, 1},
        {&DirSelectForm::GetSaveDir2, pressCancel, 1},
        {&DirSelectForm::GetDir, pressOk, 0},
        {&DirSelectForm::GetSaveDir, pressCancel, 0},
    };
    for (const auto &row : rows) {
        // The count is set back for each row because all four rows share one form. GetSaveDir2
        // gives the focus back exactly once, whether it ends with OK or Cancel.
        focusCalls = 0;
        QString path;
        run(row.entry, path, row.answer);
        EXPECT_EQ(focusCalls, row.focus);
    }
}

// --- the current-folder row -------------------------------------------------------

struct ShortenRow {
    const char *name;
    QString path, shown;
};

// Calls the shortening function directly, so it needs no form, window or home folder.
class DirSelectShorten : public ::testing::TestWithParam<ShortenRow> {};

TEST_P(DirSelectShorten, ShowsLongPathsAsRootAndTail)
{
    // Paths of up to 49 characters stay whole. From 50 on, "/..." is followed by the part of the
    // last 17 characters that starts at their first "/". For the 50-character path those 17 are
    // "en/cabinets/abcde", so "/.../cabinets/abcde" is shown. With no "/" among them, only the
    // last character is left, as in "/...x".
    EXPECT_EQ(sora::DirSelectShownPath(GetParam().path), GetParam().shown);
}

// This path and the next differ by one letter and stand on the two sides of the limit: the first
// is the longest shown whole, the second the shortest that is cut.
const QString k49 = QStringLiteral("/home/someone/library/parts/kitchen/cabinets/abcd"); // 49
const QString k50 = QStringLiteral("/home/someone/library/parts/kitchen/cabinets/abcde"); // 50
// 60 characters whose only "/" within the last 17 is the 49th character.
const QString k60 = QStringLiteral("/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/bbbbbbbbbbb");
// 60 characters whose only "/" is the first, far outside the last 17.
const QString kNoSlash = QStringLiteral("/") + QString(59, QLatin1Char('x'));

INSTANTIATE_TEST_SUITE_P(
    Paths, DirSelectShorten,
    ::testing::Values(ShortenRow{"Short", QStringLiteral("/home"), QStringLiteral("/home")},
                      ShortenRow{"FortyNine", k49, k49},
                      ShortenRow{"Fifty", k50, QStringLiteral("/.../cabinets/abcde")},
                      ShortenRow{"SlashAt49Of60", k60, QStringLiteral("/.../bbbbbbbbbbb")},
                      ShortenRow{"NoSlashInTheTail", kNoSlash, QStringLiteral("/...x")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DirSelectTest, TheCurrentFolderRowFollowsTheTreeAt49And50Characters)
{
    // The letters left for a folder name once the base and one "/" are counted. With a base of 20
    // characters, room is 28, and 20 + 1 + 28 = 49.
    const qsizetype room = 49 - base.size() - 1;
    if (room < 2)
        GTEST_SKIP() << "the temporary folder's path is too long";
    const QString path49 = makeFolder(QString(room, QLatin1Char('d')));
    const QString path50 = makeFolder(QString(room + 1, QLatin1Char('e')));
    ASSERT_EQ(path49.size(), 49);
    ASSERT_EQ(path50.size(), 50);
    QString path = path49;
    run(&DirSelectForm::GetSaveDir, path, [&](DirSelectWindow &w) {
        EXPECT_EQ(w.directoryText->text(), path49);
        ASSERT_TRUE(w.setCurrentFolder(path50));
        const QString shown = w.directoryText->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("/..."))) << shown.toStdString();
        // The exact text depends on the temporary folder's name, so only its form is checked:
        // after the four characters "/..." comes an unchanged end of the real path, at most 17
        // characters long.
        EXPECT_TRUE(path50.endsWith(shown.mid(4))) << shown.toStdString();
        EXPECT_LE(shown.size(), 4 + 17);
        pressCancel(w);
    });
}

// --- new folder -------------------------------------------------------------------

struct NewFolderRow {
    const char *name;
    QString answer;
    bool made;    // a folder of that name appears in the folder on show and is selected
    bool refused; // the failure message is shown
};

class DirSelectNewFolder : public DirSelectTest, public ::testing::WithParamInterface<NewFolderRow> {};

TEST_P(DirSelectNewFolder, MakesOneFolderInsideTheFolderOnShow)
{
    const NewFolderRow &row = GetParam();
    const QString inside = makeFolder(QStringLiteral("Colours/Target"));
    makeFolder(QStringLiteral("Colours/Target/old"));
    const QStringList before = QDir(inside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The parent is listed too, because "../x" would put its folder beside Target, where the
    // listing of Target alone would not show it.
    const QStringList beforeParent = QDir(base + QStringLiteral("/Colours")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Stands in for the question to the user, so the button's click gets the row's name at once.
    form->askFolderName = [&row] { return row.answer; };

    QString path = inside;
    QString shownAfter;
    run(&DirSelectForm::GetSaveDir2, path, [&](DirSelectWindow &w) {
        w.NewFolder->click();
        // Read before OK, to show that the click itself selects the new folder, or leaves the
        // selection where it was when nothing was made.
        shownAfter = w.currentFolder();
        EXPECT_TRUE(w.isVisible()); // the dialog stays open
        pressOk(w);
    });

    QStringList expected = before;
    if (row.made)
        expected << row.answer;
    // The new name was put at the end, while the listing below is sorted by name: "old", "abc" has
    // to become "abc", "old".
    expected.sort();
    EXPECT_EQ(QDir(inside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), expected);
    EXPECT_EQ(QDir(base + QStringLiteral("/Colours")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              beforeParent);
    const QString selected = row.made ? inside + QLatin1Char('/') + row.answer : inside;
    EXPECT_EQ(shownAfter, selected);
    EXPECT_EQ(path, selected);
    if (row.refused) {
        // A refused name gives exactly one message, so a second one for the same click would fail
        // here too.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("フォルダの作成"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("フォルダを作成できませんでした。"));
        EXPECT_EQ(messages.shown[0].buttons, sora::MessagePresenter::Buttons::Ok);
    } else {
        EXPECT_TRUE(messages.shown.empty());
    }
}

// An empty answer makes nothing and is passed over in silence. The refused names are those that
// would leave the folder on show, name it or its parent, span two levels or already exist in it;
// "old" is not selected either, though it is there.
INSTANTIATE_TEST_SUITE_P(
    Names, DirSelectNewFolder,
    ::testing::Values(NewFolderRow{"Empty", QString(), false, false},
                      NewFolderRow{"Plain", QStringLiteral("abc"), true, false},
                      NewFolderRow{"MixedCase", QStringLiteral("Neue Farben"), true, false},
                      NewFolderRow{"Dot", QStringLiteral("."), false, true},
                      NewFolderRow{"DotDot", QStringLiteral(".."), false, true},
                      NewFolderRow{"UpAndOver", QStringLiteral("../x"), false, true},
                      NewFolderRow{"TwoLevels", QStringLiteral("a/b"), false, true},
                      NewFolderRow{"Existing", QStringLiteral("old"), false, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

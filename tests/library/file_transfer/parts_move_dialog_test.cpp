// The move/copy dialog of palette files on a small library of real folders:
// which tabs it offers, how it preselects the source, and what its OK does
// to the files and what it reports.
#include "library/parts_move_dialog.h"

#include "library/library_folder_lists.h"

#include "core/services/asset_locator.h"

#include "transfer_fixture.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

using namespace transfer_test;
using sora::PartsMoveDialog;

namespace {

// lib/furniture "家具" with the sub-folders chairs "椅子" and desks "机";
// lib/loose without "tabname.txt"; lib/lights "照明" and lib/garden "外構"
// without sub-folders. The file moved is lib/lights/lamp.qrm.
class MoveLibrary {
public:
    // Builds the tree with real files, since the dialog finds tabs and sub-folders by looking at
    // the disk. lib ends in "/", so the relative paths can simply be appended.
    MoveLibrary()
    {
        EXPECT_TRUE(root.isValid());
        lib = root.path() + QStringLiteral("/lib/");
        writeFile(lib + QStringLiteral("furniture/tabname.txt"), "家具\n");
        writeFile(lib + QStringLiteral("furniture/chairs/tabname.txt"), "椅子\n");
        writeFile(lib + QStringLiteral("furniture/desks/tabname.txt"), "机\n");
        // Created without a tabname.txt, which is what keeps this tab out of the dialog's list.
        QDir().mkpath(lib + QStringLiteral("loose"));
        writeFile(lib + QStringLiteral("lights/tabname.txt"), "照明\n");
        writeFile(lib + QStringLiteral("garden/tabname.txt"), "外構\n");
        writeFile(source(), lampBytes());
    }
    // Differs from the "other" written into files that cause a clash, so contents show which file
    // is which.
    static QByteArray lampBytes() { return partBytes('l'); }
    QString source() const { return lib + QStringLiteral("lights/lamp.qrm"); }
    QString folder(const char *name) const { return lib + QString::fromUtf8(name); }

    /// The palette panel's calls for the lamp.
    void fill(PartsMoveDialog &dialog, int mode) const
    {
        // The order matters: ClearDialog drops the groups of an earlier filling and names the
        // source folder, the tabs are added next, and InitDialog comes last because it selects the
        // source among them. Calling fill twice therefore does not double the list.
        dialog.ClearDialog(lib + QStringLiteral("lights"));
        dialog.addPartsGruop(QStringLiteral("家具"), lib + QStringLiteral("furniture"));
        dialog.addPartsGruop(QStringLiteral("loose"), lib + QStringLiteral("loose"));
        dialog.addPartsGruop(QStringLiteral("照明"), lib + QStringLiteral("lights"));
        dialog.addPartsGruop(QStringLiteral("外構"), lib + QStringLiteral("garden"));
        // The same caption stands for the major and the minor category, as lights has no
        // sub-folders and its own folder is its only minor entry.
        dialog.InitDialog(mode, QStringLiteral("lamp.qrm"), QStringLiteral("照明"), QStringLiteral("照明"));
    }

    // Removes the whole tree when the library goes. A test creates its dialog after the library,
    // so the dialog is gone before the lists, messages and assets it was given.
    QTemporaryDir root;
    QString lib;
    sora::LibraryFolderLists lists;
    RecordingMessages messages;
    sora::AssetLocator assets{QStringList{}};
};

QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

TEST(PartsMoveDialog, OffersOnlyTabsWithCaptionFilesAndPreselectsTheSource)
{
    MoveLibrary library;
    PartsMoveDialog dialog(library.lists, library.messages, library.assets);
    library.fill(dialog, 1);

    EXPECT_EQ(texts(dialog.GroupList[0]), (QStringList{"家具", "照明", "外構"}));
    EXPECT_EQ(dialog.GroupCount(), 4);
    // Counts all four added tabs, including loose, so lights has index 2. The list shows only the
    // tabs on offer, where lights is in row 1; the two numbers must not be mixed up.
    EXPECT_EQ(dialog.SourceGroupIndex(), 2);
    EXPECT_EQ(dialog.GroupList[0]->currentRow(), 1);
    // The source tab has no sub-folders: its folder is the only minor
    // category, and no minor list is shown.
    EXPECT_FALSE(dialog.GroupList[1]->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.SourceMinorIndex(), 0);
    EXPECT_EQ(dialog.minorFolders(), QStringList{library.folder("lights")});
    EXPECT_TRUE(dialog.OKButton->isEnabled());
    // Mode 1 moves a part and mode 4, used further down, copies a texture; the mode decides both
    // the title and the captions of the two boxes.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("パーツを他の分類へ移動"));
    EXPECT_EQ(dialog.MoveBase->title(), QStringLiteral("移動元"));
    EXPECT_EQ(dialog.PartsGroups[2]->text(), QStringLiteral("lamp.qrm"));

    // A tab with sub-folders lists their captions and selects the first.
    dialog.GroupList[0]->setCurrentRow(0);
    EXPECT_TRUE(dialog.GroupList[1]->isVisibleTo(&dialog));
    EXPECT_EQ(texts(dialog.GroupList[1]), (QStringList{"椅子", "机"}));
    EXPECT_EQ(dialog.GroupList[1]->currentRow(), 0);

    // Filled again for a copy, with the garden folder read-only: not offered.
    dialog.transfer().setReadOnlyTest([&](const QString &path) { return path == library.folder("garden"); });
    library.fill(dialog, 4);
    EXPECT_EQ(texts(dialog.GroupList[0]), (QStringList{"家具", "照明"}));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("テクスチャを他の分類へコピー"));
    EXPECT_EQ(dialog.MovePoint->title(), QStringLiteral("コピー先"));
    // The source is preselected anew, although row 0 was current before the second filling.
    EXPECT_EQ(dialog.GroupList[0]->currentRow(), 1);
}

TEST(PartsMoveDialog, SourceTabNotOfferedLeavesOkDisabledUntilAChoice)
{
    MoveLibrary library;
    // The source lies in the folder that has no caption file, so its tab is known as group 1 but
    // has no row that could be preselected.
    writeFile(library.folder("loose/lamp.qrm"), MoveLibrary::lampBytes());
    PartsMoveDialog dialog(library.lists, library.messages, library.assets);
    dialog.ClearDialog(library.folder("loose"));
    dialog.addPartsGruop(QStringLiteral("家具"), library.folder("furniture"));
    dialog.addPartsGruop(QStringLiteral("loose"), library.folder("loose"));
    dialog.InitDialog(1, QStringLiteral("lamp.qrm"), QStringLiteral("loose"), QString());
    EXPECT_EQ(dialog.SourceGroupIndex(), 1);
    // With no row current there is no destination, and OK has to stay off until the user picks
    // one.
    EXPECT_EQ(dialog.GroupList[0]->currentRow(), -1);
    EXPECT_FALSE(dialog.OKButton->isEnabled());
    // furniture has sub-folders and its first one is selected along with the tab, so this single
    // choice completes the destination.
    dialog.GroupList[0]->setCurrentRow(0);
    EXPECT_TRUE(dialog.OKButton->isEnabled());
}

TEST(PartsMoveDialog, AFileBesideATabsSubFoldersIsMovedByClickingTheMinorEntryAlreadyCurrent)
{
    MoveLibrary library;
    writeFile(library.folder("furniture/lamp.qrm"), MoveLibrary::lampBytes());
    PartsMoveDialog dialog(library.lists, library.messages, library.assets);
    dialog.ClearDialog(library.folder("furniture"));
    dialog.addPartsGruop(QStringLiteral("家具"), library.folder("furniture"));
    dialog.InitDialog(1, QStringLiteral("lamp.qrm"), QStringLiteral("家具"), QStringLiteral("家具"));
    // Needed for the mouse click below, which goes by the position of the entry in the laid-out
    // list.
    dialog.show();
    // The tab's own folder is no minor entry: the first one stands current, yet nothing is chosen.
    ASSERT_EQ(dialog.SourceMinorIndex(), -1);
    ASSERT_EQ(dialog.GroupList[1]->currentRow(), 0);
    EXPECT_FALSE(dialog.OKButton->isEnabled());
    QListWidget *minor = dialog.GroupList[1];
    // A real click, because setCurrentRow(0) on a row that is already current reports no change.
    // The dialog must take the click itself as the choice.
    QTest::mouseClick(minor->viewport(), Qt::LeftButton, {}, minor->visualItemRect(minor->item(0)).center());
    EXPECT_TRUE(dialog.OKButton->isEnabled());
    dialog.OKButton->click();
    EXPECT_TRUE(QFileInfo::exists(library.folder("furniture/chairs/lamp.qrm")));
    // The file leaves the tab's own folder for the sub-folder chairs, although both belong to the
    // same tab.
    EXPECT_FALSE(QFileInfo::exists(library.folder("furniture/lamp.qrm")));
}

TEST(PartsMoveDialog, TabFolderGoneMeanwhileLeavesNoDestination)
{
    MoveLibrary library;
    PartsMoveDialog dialog(library.lists, library.messages, library.assets);
    library.fill(dialog, 1);
    dialog.show();
    dialog.GroupList[0]->setCurrentRow(0); // 家具, its first minor entry chosen
    // Deleted only after the dialog was filled, so the tab is still in the list while its folder
    // no longer exists.
    ASSERT_TRUE(QDir(library.folder("garden")).removeRecursively());
    dialog.GroupList[0]->setCurrentRow(2); // 外構, gone
    EXPECT_FALSE(dialog.OKButton->isEnabled());
    EXPECT_TRUE(dialog.minorFolders().isEmpty());
    // OK is disabled and the click does nothing. The checks after it make sure that the lamp stays
    // and does not land in chairs, the destination chosen before.
    dialog.OKButton->click();
    EXPECT_TRUE(QFileInfo::exists(library.source()));
    EXPECT_EQ(entries(library.folder("furniture/chairs")), QStringList{"tabname.txt"});
    EXPECT_TRUE(dialog.isVisible());
}

TEST(PartsMoveDialog, TabWithoutSubFoldersAndNoCaptionStillHasItsMinorEntry)
{
    MoveLibrary library;
    // The caption file exists but its only line is empty. That is enough for the tab to be
    // offered, in row 2 as usual.
    writeFile(library.folder("garden/tabname.txt"), "\n");
    PartsMoveDialog dialog(library.lists, library.messages, library.assets);
    library.fill(dialog, 1);
    dialog.GroupList[0]->setCurrentRow(2);
    // The entry has to exist even without a text, since the selected row of this list is what
    // leads to the destination folder.
    EXPECT_EQ(dialog.GroupList[1]->count(), 1);
    EXPECT_EQ(dialog.GroupList[1]->currentRow(), 0);
    EXPECT_EQ(dialog.minorFolders(), QStringList{library.folder("garden")});
}

struct OkCase {
    const char *name;
    // 1 and 3 move, 2 and 4 copy.
    int mode;
    int major;             // row of the major list: 0 家具, 1 照明 (the source's), 2 外構
    int minor;             // row of the minor list
    // The value is also the number of numbered files: 0 writes only lamp.qrm, so the next file
    // becomes lamp_00.qrm, and 100 uses up every number.
    int gardenTaken;       // -1 none, 0 lamp.qrm there, 100 lamp.qrm and lamp_00 .. lamp_99
    bool copyFails;
    bool sourceReadOnly;
    QString message;       // "%1" stands for the source path; empty: no message
    const char *written;   // the new file, relative to lib/; empty when none
    bool sourceStays;
    // The dialog stays open when nothing was transferred because of an error, so that another
    // category can be chosen. It closes after a move that could only copy, even though that shows
    // a message.
    bool stays;            // the dialog is still open
};

void PrintTo(const OkCase &c, std::ostream *os) { *os << c.name; }

// FailedCopyIsReported aims at chairs, the first sub-folder, while the failed move aims at garden;
// together they check two destinations for leftovers. OwnCategoryChangesNothing selects the
// source's own tab, which ends without a message and closes the dialog.
const OkCase kOkCases[] = {
    {"OwnCategoryChangesNothing", 1, 1, 0, -1, false, false, {}, "", true, false},
    {"MoveIntoTabWithoutSubFolders", 1, 2, 0, -1, false, false, {}, "garden/lamp.qrm", false, false},
    {"MoveIntoSubFolder", 1, 0, 1, -1, false, false, {}, "furniture/desks/lamp.qrm", false, false},
    {"CopyKeepsSource", 2, 2, 0, -1, false, false, {}, "garden/lamp.qrm", true, false},
    {"ClashGetsANumber", 1, 2, 0, 0, false, false, {}, "garden/lamp_00.qrm", false, false},
    {"HundredClashesOnMove", 1, 2, 0, 100, false, false, "同じファイルが大量にあるため、これ以上移動できません", "",
     true, true},
    {"HundredClashesOnCopy", 4, 2, 0, 100, false, false, "同じファイルが大量にあるため、これ以上コピーできません", "",
     true, true},
    {"FailedCopyOfMoveIsReported", 1, 2, 0, -1, true, false, "ファイルをコピーできませんでした。\ndisk full", "",
     true, true},
    {"FailedCopyIsReported", 2, 0, 0, -1, true, false, "ファイルをコピーできませんでした。\ndisk full", "", true,
     true},
    {"ReadOnlySourceMoveCopiesAndKeeps", 3, 2, 0, -1, false, true,
     "「%1」は、\n読み取り専用ファイルのため移動元を削除できません。", "garden/lamp.qrm", true, false},
};

class MoveOkTable : public ::testing::TestWithParam<OkCase> {};

TEST_P(MoveOkTable, EndsWithTheFilesAndMessageExpected)
{
    const OkCase &c = GetParam();
    MoveLibrary library;
    if (c.gardenTaken >= 0)
        writeFile(library.folder("garden/lamp.qrm"), "other");
    for (int n = 0; n < c.gardenTaken; ++n)
        writeFile(library.folder("garden/") + QStringLiteral("lamp_%1.qrm").arg(n, 2, 10, QLatin1Char('0')), "other");
    // Listed after the clashing files are written, so only what the dialog does can change them.
    const QStringList gardenBefore = entries(library.folder("garden"));
    const QStringList desksBefore = entries(library.folder("furniture/desks"));

    PartsMoveDialog dialog(library.lists, library.messages, library.assets);
    if (c.copyFails) {
        // Without this answer a move inside the one temporary directory could succeed without
        // calling the failing copier at all.
        dialog.transfer().setSameFileSystemTest([](const QString &, const QString &) { return false; });
        dialog.transfer().setByteCopier([](const QString &from, const QString &to, QString *reason) {
            QFile out(to);
            if (out.open(QIODevice::WriteOnly))
                out.write(readFile(from).left(1000));
            *reason = QStringLiteral("disk full");
            return false;
        });
    }
    const QString source = library.source();
    // Installed in every row, so the answer depends on the row alone and not on the real
    // permission bits. It is set before fill, which asks it about the tabs' folders.
    dialog.transfer().setReadOnlyTest([&](const QString &path) { return c.sourceReadOnly && path == source; });
    library.fill(dialog, c.mode);
    dialog.show();
    // Major before minor: choosing a tab fills the minor list anew, so a minor row set earlier
    // would be lost.
    dialog.GroupList[0]->setCurrentRow(c.major);
    dialog.GroupList[1]->setCurrentRow(c.minor);
    dialog.OKButton->click();

    if (c.message.isEmpty()) {
        EXPECT_TRUE(library.messages.shown.empty());
    } else {
        // Exactly one message, since a second one for the same failure would also be wrong. The
        // ASSERT protects the access to element 0.
        ASSERT_EQ(library.messages.shown.size(), 1u);
        EXPECT_EQ(library.messages.shown[0].title, QStringLiteral("確認"));
        // Replaced in a copy, because the path lies in a temporary folder and is known only while
        // the test runs.
        EXPECT_EQ(library.messages.shown[0].text, QString(c.message).replace(QStringLiteral("%1"), source));
    }
    EXPECT_EQ(QFileInfo::exists(source), c.sourceStays);
    if (c.sourceStays) {
        EXPECT_EQ(readFile(source), MoveLibrary::lampBytes());
    }
    EXPECT_EQ(dialog.isVisible(), c.stays);

    const QString written = QString::fromUtf8(c.written);
    if (!written.isEmpty()) {
        EXPECT_EQ(readFile(library.lib + written), MoveLibrary::lampBytes());
    }
    // The expected listing is the earlier one plus the new name if the row writes into garden,
    // sorted again because entries come in order. The same is done for desks.
    QStringList gardenAfter = gardenBefore;
    if (written.startsWith(QStringLiteral("garden/"))) {
        gardenAfter << QFileInfo(written).fileName();
        gardenAfter.sort();
    }
    EXPECT_EQ(entries(library.folder("garden")), gardenAfter);
    QStringList desksAfter = desksBefore;
    if (written.startsWith(QStringLiteral("furniture/desks/"))) {
        desksAfter << QFileInfo(written).fileName();
        desksAfter.sort();
    }
    EXPECT_EQ(entries(library.folder("furniture/desks")), desksAfter);
    // No row ends with a file in chairs; the failed copy aimed there must leave only the caption
    // file.
    EXPECT_EQ(entries(library.folder("furniture/chairs")), QStringList{"tabname.txt"})
        << "no partial or temporary file may remain";
}

INSTANTIATE_TEST_SUITE_P(Ok, MoveOkTable, ::testing::ValuesIn(kOkCases),
                         [](const ::testing::TestParamInfo<OkCase> &info) { return info.param.name; });

} // namespace

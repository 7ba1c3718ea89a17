// The linked-files dialog over the real engine: the load (a group made for a
// part without one), adding without duplicates, removing, opening a line,
// and what OK and Cancel leave in the part's attribute record.

#include "recording_desktop.h"
#include "recording_presenter.h"
#include "recording_program_requests.h"
#include "settings_fixture.h"

#include "core/start/working_state.h"
#include "options/linked_file_runner.h"
#include "options/object_rel_set_form.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <deque>

namespace {

// Drives the linked-files dialog over the real engine and reads back what its buttons leave in a
// part's attribute record. SetUp makes an empty part; giveEntries hangs a group and a record on
// it, and must run before open, which builds the dialog and loads the part's entries at once. File
// choices are taken in turn from `chosen`, while opened files, messages and the modified count
// land in the recording members. The parameterised StoreCase rows go the same way and end with OK,
// after which the record is compared through entries and attribute.
class LinkedFilesForm : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        part = Qvi_CreateChildParts(0);
    }

    /// The part's group with a record holding `entries`.
    void giveEntries(const QStringList &entries)
    {
        const int model = Qvi_CreateModel();
        ASSERT_EQ(Qvi_AddModel(part, model), 0);
        const int attribute = Qvi_CreateAttribute();
        ASSERT_EQ(Qvi_AddAttribute(model, attribute), 0);
        for (int i = 0; i < entries.size(); ++i)
            ASSERT_EQ(Qvi_SetObject(attribute, i, entries[i]), 0);
    }

    // Gives -1 for a part without a group, and otherwise the engine's own answer, which is below
    // zero while the group has no record.
    int attribute() const
    {
        const int model = Qvi_GetPartsModelIndex(part);
        return model < 0 ? -1 : Qvi_GetAttributeIndex(model);
    }

    /// The entries of the part's record as the engine holds them.
    QStringList entries() const
    {
        QStringList out;
        const int a = attribute();
        // The test of `a` in the loop condition turns a missing record into an empty list. An
        // empty result therefore does not tell a missing record from one without entries, which is
        // why the store cases check attribute as well.
        for (int i = 0; a >= 0 && i < Qvi_GetObjectNum(a); ++i) {
            QString text;
            Qvi_GetObject(a, i, text);
            out << text;
        }
        return out;
    }

    sora::Run_ObjectRelSetForm &open()
    {
        sora::Run_ObjectRelSetForm::Services s{messages, program, runner, {}, QStringLiteral("soraberuta")};
        // An empty queue answers false and leaves `path` alone, which is how a test has the file
        // dialog cancelled. Otherwise the front choice is handed over and used up, so the next
        // click on the add button takes the one after it.
        s.selectAnyFile = [this](QString &path) {
            if (chosen.empty())
                return false;
            path = chosen.front();
            chosen.pop_front();
            return true;
        };
        form = std::make_unique<sora::Run_ObjectRelSetForm>(std::move(s));
        form->load(part);
        return *form;
    }

    void select(int row)
    {
        form->FileList()->setCurrentRow(row);
    }

    int part = -1;
    std::deque<QString> chosen; ///< the any-file dialog's choices in turn
    RecordingPresenter messages;
    sora::test::RecordingProgramRequests program;
    sora::WorkingState state;
    RecordingDesktop desktop;
    // Bound to `state` and `desktop`, so it has to stand below them: members are initialised in
    // the order of their declaration.
    sora::LinkedFileRunner runner{state, desktop};
    std::unique_ptr<sora::Run_ObjectRelSetForm> form;
};

TEST_F(LinkedFilesForm, CaptionAndControls)
{
    sora::Run_ObjectRelSetForm &f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("リンクファイルの設定"));
    EXPECT_EQ(f.ADDCmd()->text(), QStringLiteral("追加(&A)"));
    EXPECT_EQ(f.DELCmd()->text(), QStringLiteral("削除(&D)"));
    EXPECT_EQ(f.RunCmd()->text(), QStringLiteral("確認"));
    EXPECT_EQ(f.OKCmd()->text(), QStringLiteral("OK"));
    EXPECT_EQ(f.CancelCmd()->text(), QStringLiteral("キャンセル"));
}

TEST_F(LinkedFilesForm, LoadListsThePartsEntriesTrimmed)
{
    giveEntries({QStringLiteral("  /home/u/間取り.pdf  "), QStringLiteral("/home/u/見積.txt")});
    EXPECT_EQ(open().lines(), (QStringList{QStringLiteral("/home/u/間取り.pdf"), QStringLiteral("/home/u/見積.txt")}));
    EXPECT_TRUE(messages.shown.empty());
}

// The load itself makes the missing group and Cancel does not take it away again, while the record
// waits for OK. Opening and cancelling therefore does not count as modifying the document.
TEST_F(LinkedFilesForm, APartWithoutAGroupGetsOneThatStaysWhenCancelled)
{
    ASSERT_LT(Qvi_GetPartsModelIndex(part), 0);
    open().CancelCmd()->click();
    EXPECT_GE(Qvi_GetPartsModelIndex(part), 0);
    EXPECT_EQ(attribute(), -1) << "no record before OK";
    EXPECT_EQ(program.modified, 0);
}

TEST_F(LinkedFilesForm, APartThatDoesNotExistShowsTheMessageAndStoresNothing)
{
    part = 4711;
    sora::Run_ObjectRelSetForm &f = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("モデルインデックスが不正です。"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("soraberuta"));
    EXPECT_EQ(messages.shown[0].icon, sora::MessagePresenter::Icon::None);
    EXPECT_EQ(f.FileList()->count(), 0);
    chosen = {QStringLiteral("/home/u/a.txt")};
    f.ADDCmd()->click();
    f.OKCmd()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(program.modified, 0);
}

// Five picks against one listed path: the same path and the one padded with blanks are refused,
// /home/u/A.txt is taken because case counts, /home/u/b.txt is taken once and refused the second
// time. That leaves three lines, and the sixth click finds the queue empty.
TEST_F(LinkedFilesForm, AddingAListedPathAddsNothing)
{
    giveEntries({QStringLiteral("/home/u/a.txt")});
    sora::Run_ObjectRelSetForm &f = open();
    chosen = {QStringLiteral("/home/u/a.txt"), QStringLiteral(" /home/u/a.txt "), QStringLiteral("/home/u/A.txt"),
              QStringLiteral("/home/u/b.txt"), QStringLiteral("/home/u/b.txt")};
    for (int i = 0; i < 5; ++i)
        f.ADDCmd()->click();
    EXPECT_EQ(f.lines(), (QStringList{QStringLiteral("/home/u/a.txt"), QStringLiteral("/home/u/A.txt"),
                                      QStringLiteral("/home/u/b.txt")}))
        << "the comparison is trimmed and case-sensitive";
    f.ADDCmd()->click(); // the dialog cancelled
    EXPECT_EQ(f.FileList()->count(), 3);
}

TEST_F(LinkedFilesForm, RemovingTakesTheSelectedLineOnly)
{
    giveEntries({QStringLiteral("/a.txt"), QStringLiteral("/b.txt"), QStringLiteral("/c.txt")});
    sora::Run_ObjectRelSetForm &f = open();
    f.DELCmd()->click();
    EXPECT_EQ(f.FileList()->count(), 3) << "nothing selected";
    select(1);
    f.DELCmd()->click();
    EXPECT_EQ(f.lines(), (QStringList{QStringLiteral("/a.txt"), QStringLiteral("/c.txt")}));
}

TEST_F(LinkedFilesForm, ConfirmAndDoubleClickOpenTheSelectedLine)
{
    giveEntries({QStringLiteral("/home/u/plan.pdf"), QStringLiteral("/home/u/note.txt")});
    sora::Run_ObjectRelSetForm &f = open();
    f.RunCmd()->click();
    EXPECT_TRUE(desktop.opened.isEmpty()) << "nothing selected";
    select(0);
    f.RunCmd()->click();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The item's rectangle is asked for once the window is exposed, since the mouse events need
    // viewport coordinates from a finished layout.
    QListWidgetItem *second = f.FileList()->item(1);
    const QRect at = f.FileList()->visualItemRect(second);
    // The view takes a double-click on the item it was pressed on.
    QTest::mouseClick(f.FileList()->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    QTest::mouseDClick(f.FileList()->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    EXPECT_EQ(desktop.opened, (QStringList{QStringLiteral("/home/u/plan.pdf"), QStringLiteral("/home/u/note.txt")}));
}

// `record` and `stored` are separate because a record may stay with no entries: removing both
// lines of {kA, kB} gives an empty `stored` but `record` true. `modified` is false when the list
// ends as it began, whether or not a record existed.
struct StoreCase {
    const char *name;
    QStringList had;     ///< entries before; empty: no record at all
    int removeFromTop;   ///< lines removed before OK
    QStringList added;
    QStringList stored;  ///< entries after OK
    bool record;         ///< the part has a record after OK
    bool modified;
};

class LinkedFilesStore : public LinkedFilesForm, public testing::WithParamInterface<StoreCase> {};

TEST_P(LinkedFilesStore, OkWritesTheListAsTheRecordsEntries)
{
    const StoreCase &c = GetParam();
    if (!c.had.isEmpty())
        giveEntries(c.had);
    sora::Run_ObjectRelSetForm &f = open();
    // Row 0 is chosen afresh each round because the lines below move up: two rounds on {kA, kB,
    // kC} take kA and kB and leave kC.
    for (int i = 0; i < c.removeFromTop; ++i) {
        select(0);
        f.DELCmd()->click();
    }
    chosen.assign(c.added.begin(), c.added.end());
    for (int i = 0; i < c.added.size(); ++i)
        f.ADDCmd()->click();
    f.OKCmd()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(attribute() >= 0, c.record);
    EXPECT_EQ(entries(), c.stored);
    EXPECT_EQ(program.modified, c.modified ? 1 : 0) << "the document keeps the entries";
}

const QString kA = QStringLiteral("/home/u/a.txt");
const QString kB = QStringLiteral("/home/u/b.pdf");
const QString kC = QStringLiteral("/home/u/c.jpg");

const StoreCase kStoreCases[] = {
    {"empty_list_of_a_part_without_entries_writes_nothing", {}, 0, {}, {}, false, false},
    {"first_entries_make_the_record", {}, 0, {kA, kB}, {kA, kB}, true, true},
    {"removing_every_line_removes_every_entry", {kA, kB}, 2, {}, {}, true, true},
    {"fewer_lines_leave_no_old_entry_behind", {kA, kB, kC}, 2, {}, {kC}, true, true},
    {"added_lines_follow_the_kept_ones", {kA}, 0, {kB, kC}, {kA, kB, kC}, true, true},
    {"unchanged_list_is_written_as_it_was", {kA, kB}, 0, {}, {kA, kB}, true, false},
};
INSTANTIATE_TEST_SUITE_P(Lists, LinkedFilesStore, testing::ValuesIn(kStoreCases),
                         [](const auto &info) { return std::string(info.param.name); });

// One removal and one addition are pending in the list when Cancel comes; the engine's record must
// still hold both old entries.
TEST_F(LinkedFilesForm, CancelLeavesTheEntriesAsTheyWere)
{
    giveEntries({kA, kB});
    sora::Run_ObjectRelSetForm &f = open();
    select(0);
    f.DELCmd()->click();
    chosen = {kC};
    f.ADDCmd()->click();
    f.CancelCmd()->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(entries(), (QStringList{kA, kB}));
    EXPECT_EQ(program.modified, 0);
}

} // namespace

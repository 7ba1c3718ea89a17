// The small dialogs of the parts hierarchy over the real engine: the new
// child part, the part list, the rename field and the tree's item kinds.

#include "recording_program_requests.h"
#include "core/start/working_state.h"
#include "panes/clipboard.h"
#include "parts/new_part_dialog.h"
#include "parts/parts_list_dialog.h"
#include "parts/rename_dialog.h"
#include "parts/tree_item_kinds_dialog.h"
#include "engine.h"
#include "qvi.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

namespace sora {
namespace {

// Creates the child first and then names it, since the engine hands out the index that the name
// call needs. Parent 0 is the root part. The index comes back unchecked, so a test that depends on
// it has to assert on it.
int namedPart(int parent, const QString &name)
{
    const int part = Qvi_CreateChildParts(parent);
    QString n = name;
    Qvi_SetPartsName(part, n);
    return part;
}

// Reads the name back from the engine instead of from the tree or a dialog. The result code is
// ignored, so if the call writes nothing the answer is an empty string.
QString partName(int part)
{
    QString name;
    Qvi_GetPartsName(part, name);
    return name;
}

// ---------------------------------------------------------------- new child part

class NewPartTest : public testing::Test {
protected:
    // The engine is one shared object, so it is reset before anything is created. The house then
    // becomes the level both in the state and in the engine, because the dialog has to move the
    // two together. The pending undo starts as a paste, so finding NothingToUndo later proves that
    // the dialog cleared it.
    void SetUp() override
    {
        qv::engine().reset();
        house = namedPart(0, QStringLiteral("家"));
        state.g_CurrentLevel = house;
        state.g_PendingUndoKind = PasteUndo;
        Qvi_SetCurrentParts(house);
        // The lambda reads target when it is called, which lets a test choose the target after
        // SetUp has run.
        program.partRequests.onTargetParts = [this] { return target; };
        // The tree's icons by name only; the other requests with their arguments.
        program.partRequests.onCall = [this](const QString &call) {
            calls << (call.startsWith(QLatin1String("Lev_RefreshPartsIcons")) ? QStringLiteral("Lev_RefreshPartsIcons") : call);
        };
        hooks.SetWindowPos = [this](int z) { calls << QStringLiteral("SetWindowPos(%1)").arg(z); };
        hooks.printGridAndBaseSize = [this] { calls << QStringLiteral("print"); };
        program.viewRequests.onCall = [this](const QString &call) {
            if (call == QLatin1String("resetFixedViewList"))
                calls << call;
        };
    }

    /// Opens the dialog, types the name and presses OK; the new part.
    int create(const QString &name, std::optional<int> parent = std::nullopt)
    {
        // The form is local, so its destructor runs after createdPart() has been read but before
        // the caller compares calls. What the destructor records is therefore part of the expected
        // lists.
        Prt_NameForm form(state, hooks, parent);
        EXPECT_EQ(form.NewNameText().text(), QStringLiteral("新規パーツ"));
        form.NewNameText().setText(name);
        form.accept();
        return form.createdPart();
    }

    // The order of these members matters: program keeps references to calls and treeShown, and
    // hooks is built from program. Members are initialised in declaration order and destroyed in
    // reverse, so the referenced ones must stay above.
    WorkingState state;
    int house = -1, target = -1;
    bool treeShown = false;
    QStringList calls;
    /// The program as the new-part dialog sees it: its requests among the calls.
    class CallRequests : public sora::test::RecordingProgramRequests {
    public:
        // Both arguments are kept by reference. A test can set treeShown after construction and
        // partsWindowShown() answers the new value.
        CallRequests(QStringList &calls, const bool &treeShown) : m_calls(calls), m_treeShown(treeShown) {}
        void RefreshPanes() override { m_calls << QStringLiteral("RefreshPanes"); }
        void SetProgramState(int s) override { m_calls << QStringLiteral("SetProgramState(%1)").arg(s); }
        bool partsWindowShown() const override { return m_treeShown; }

    private:
        QStringList &m_calls;
        const bool &m_treeShown;
    } program{calls, treeShown};
    NewPartHooks hooks{program};
};

TEST_F(NewPartTest, TheNewPartIsTheLevelAtTheViewsCentreAndCannotBeUndone)
{
    target = house;
    // The centre is taken before the dialog runs, so the new part is compared with the view as it
    // was when OK was pressed.
    Vector3 centre{};
    Qvi_GetTheCenter(centre);
    const int part = create(QStringLiteral("寝室"));

    ASSERT_GE(part, 0);
    EXPECT_EQ(Qvi_GetParentPartsIndex(part), house);
    EXPECT_EQ(partName(part), QStringLiteral("寝室"));
    Vector3 at{}, rotation{}, size{};
    ASSERT_EQ(Qvi_GetPartsOffset(part, at, rotation, size), 0);
    EXPECT_NEAR(at.x, centre.x, 1e-3);
    EXPECT_NEAR(at.y, centre.y, 1e-3);
    EXPECT_NEAR(at.z, centre.z, 1e-3);
    EXPECT_EQ(rotation.x + rotation.y + rotation.z, 0.0f);
    EXPECT_EQ(size.x * size.y * size.z, 1.0f);
    EXPECT_EQ(state.g_CurrentLevel, part);
    EXPECT_EQ(Qvi_GetCurrentParts(), part);
    EXPECT_EQ(state.g_PendingUndoKind, NothingToUndo);
    EXPECT_EQ(state.g_AllocateLayer, 0) << "list mode leaves the allocation layer";
    // The whole list is compared, so order counts as well as content. With treeShown false there
    // is no SetWindowPos and no tree node request, and program state 0 is set instead.
    EXPECT_EQ(calls, (QStringList{"RefreshPanes", "SelectPartsLayer(-1)", "print", "SetProgramState(0)",
                                  "resetFixedViewList"}));
}

TEST_F(NewPartTest, WithTheTreeOpenAndInFloorModeTheTreeAndTheLayerFollow)
{
    // This has to be set before create() builds the form, because the constructor already asks
    // whether the tree is shown. The target stays -1, so the part can come under 0 only through
    // the parent passed in.
    treeShown = true;
    state.g_PartsLayerMode = 1;
    const int part = create(QStringLiteral("2階"), 0);

    ASSERT_GE(part, 0);
    EXPECT_EQ(Qvi_GetParentPartsIndex(part), 0) << "the given parent, not the target";
    EXPECT_EQ(state.g_AllocateLayer, part);
    EXPECT_EQ(Qvi_GetAllocateLayer(), part);
    EXPECT_EQ(calls, (QStringList{"SetWindowPos(-2)", "RefreshPanes", QStringLiteral("Lev_AddChildPartsNode(0,%1,2階)").arg(part),
                                  "Lev_RefreshPartsIcons", "SelectPartsLayer(-1)", "print", "resetFixedViewList",
                                  "SetWindowPos(-1)"}))
        << "no state switch while the tree is open; the tree is topmost again afterwards";
}

TEST_F(NewPartTest, WithoutATargetNothingIsMade)
{
    // No parent is passed either, so accept() has nowhere to put the part. The dialog then reports
    // -1 and leaves both the engine's part count and the level alone.
    target = -1;
    const int parts = Qvi_GetPartsNum();
    EXPECT_EQ(create(QStringLiteral("x")), -1);
    EXPECT_EQ(Qvi_GetPartsNum(), parts);
    EXPECT_EQ(state.g_CurrentLevel, house);
}

TEST_F(NewPartTest, CancelMakesNothingAndReturnsToEditing)
{
    target = house;
    const int parts = Qvi_GetPartsNum();
    {
        // The inner block ends the form's life before calls is compared, so anything recorded on
        // closing would show up in the list.
        Prt_NameForm form(state, hooks);
        form.reject();
        EXPECT_EQ(form.createdPart(), -1);
    }
    EXPECT_EQ(Qvi_GetPartsNum(), parts);
    EXPECT_EQ(calls, (QStringList{"SetProgramState(1)", "RefreshPanes"}));
}

TEST_F(NewPartTest, TheTreeWindowIsTopmostAgainWhenTheDialogGoes)
{
    // The form is built and destroyed with neither OK nor Cancel. The two calls thus belong to the
    // constructor and the destructor, and the window order is restored however the dialog ends.
    treeShown = true;
    { Prt_NameForm form(state, hooks); }
    EXPECT_EQ(calls, (QStringList{"SetWindowPos(-2)", "SetWindowPos(-1)"}));
}

// ---------------------------------------------------------------- part list

struct LineCase {
    int part;
    // UTF-8 bytes, decoded with QString::fromUtf8 before the comparison.
    const char *expected;
};

class PartsListLine : public testing::TestWithParam<LineCase> {};

TEST_P(PartsListLine, RightAlignedInFourPlaces)
{
    EXPECT_EQ(partsListLine(GetParam().part, QStringLiteral("居間")), QString::fromUtf8(GetParam().expected));
}

// The index fills exactly four places: 7 gets three leading blanks and 42 gets two. A longer index
// keeps its last four digits, so 12345 is shown as 2345 and the line's text cannot be relied on to
// give the index back.
INSTANTIATE_TEST_SUITE_P(Indexes, PartsListLine,
                         testing::Values(LineCase{0, "   0 | 居間"}, LineCase{7, "   7 | 居間"},
                                         LineCase{42, "  42 | 居間"}, LineCase{9999, "9999 | 居間"},
                                         LineCase{12345, "2345 | 居間"}));

class PartsListTest : public testing::Test {
protected:
    void SetUp() override { qv::engine().reset(); }
};

// The kitchen is created after the sofa and belongs to the first floor, so it follows the whole
// room branch. The second floor is created early but comes last. The flag true drops the root,
// which moves each row up by one: the sofa is at row 2 of the form instead of 3.
TEST_F(PartsListTest, EveryPartRootFirstThenDepthFirst)
{
    const int first = namedPart(0, QStringLiteral("1階"));
    const int second = namedPart(0, QStringLiteral("2階"));
    const int room = namedPart(first, QStringLiteral("居間"));
    const int sofa = namedPart(room, QStringLiteral("ソファ"));
    const int kitchen = namedPart(first, QStringLiteral("台所"));
    EXPECT_EQ(partsInListOrder(false), (std::vector<int>{0, first, room, sofa, kitchen, second}));
    EXPECT_EQ(partsInListOrder(true), (std::vector<int>{first, room, sofa, kitchen, second}));

    PartsListForm form(true);
    ASSERT_EQ(form.PartsList().count(), 5);
    EXPECT_EQ(form.PartsList().item(2)->text(), partsListLine(sofa, QStringLiteral("ソファ")));
}

TEST_F(PartsListTest, OkAnswersTheClickedLineAndEverythingElseAnswersNone)
{
    const int room = namedPart(0, QStringLiteral("居間"));
    {
        PartsListForm form(false);
        EXPECT_FALSE(form.Command(1).isEnabled()) << "OK waits for a line";
        // The form was opened with the root included, so row 0 is the root and row 1 the room.
        form.PartsList().setCurrentRow(1);
        EXPECT_TRUE(form.Command(1).isEnabled());
        form.Command(1).click();
        EXPECT_EQ(form.result(), room);
    }
    {
        PartsListForm form(false);
        form.PartsList().setCurrentRow(1);
        form.Command(0).click();
        EXPECT_EQ(form.result(), -1) << "Cancel";
    }
    {
        PartsListForm form(false);
        // Row 0 is the root, whose index is 0. The -1 expected below can therefore not be mistaken
        // for the answer of the selected line.
        form.PartsList().setCurrentRow(0);
        form.reject(); // the close box or Escape presses no button
        EXPECT_EQ(form.result(), -1);
    }
}

TEST_F(PartsListTest, WithoutTheRootAnEmptySceneListsNothing)
{
    // A reset engine still has its root, so the list is empty because the flag leaves the root
    // out, not because there are no parts.
    PartsListForm form(true);
    EXPECT_EQ(form.PartsList().count(), 0);
    form.reject();
    EXPECT_EQ(form.result(), -1);
}

// ---------------------------------------------------------------- rename field and item kinds

TEST(RenameDialog, TheHiddenLabelTellsOkFromCancel)
{
    Lev_NameEditForm ok(QStringLiteral("居間"));
    EXPECT_EQ(ok.NameText().text(), QStringLiteral("居間"));
    // The label starts at "0" and accept() writes "1". The rejected form below stays unconfirmed
    // although its text was edited, so the text alone does not tell whether to rename.
    EXPECT_EQ(ok.TmpLabel().text(), QStringLiteral("0"));
    ok.accept();
    EXPECT_EQ(ok.TmpLabel().text(), QStringLiteral("1"));
    EXPECT_TRUE(ok.confirmed());

    Lev_NameEditForm cancel(QStringLiteral("居間"));
    cancel.NameText().setText(QStringLiteral("台所"));
    cancel.reject();
    EXPECT_FALSE(cancel.confirmed());
    EXPECT_TRUE(ok.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Gives the rows from top to bottom, so a comparison checks the order too.
QStringList entries(const QListWidget &list)
{
    QStringList out;
    for (int row = 0; row < list.count(); ++row)
        out << list.item(row)->text();
    return out;
}

TEST(ItemKindsDialog, OfferedKindsGoToTheirListAndMove)
{
    TreeItemSwitches switches;
    switches.set(TreeItemKind::Colour, true);
    // Sensors is switched on but shows up in neither list, because the dialog offers just
    // placement, colour and texture. Colour is on and goes to List1; the other two are off and go
    // to List2.
    switches.set(TreeItemKind::Sensors, true);
    Lev_ItemSelectForm form(switches);
    EXPECT_EQ(entries(form.List1()), QStringList{"色"});
    EXPECT_EQ(entries(form.List2()), (QStringList{"配置位置", "ﾃｸｽﾁｬ"}));

    form.List2().item(1)->setSelected(true);
    form.CmdSelect_Click(3); // "<"
    EXPECT_EQ(entries(form.List1()), (QStringList{"色", "ﾃｸｽﾁｬ"}));
    // Entries return to the fixed order of the offered kinds instead of being appended: colour
    // lands between placement and texture in List2.
    form.CmdSelect_Click(1); // ">>"
    EXPECT_EQ(entries(form.List1()), QStringList{});
    EXPECT_EQ(entries(form.List2()), (QStringList{"配置位置", "色", "ﾃｸｽﾁｬ"}));
    form.CmdSelect_Click(2); // "<<"
    EXPECT_EQ(form.List1().count(), 3);
    // After "<<" row 0 of List1 is placement again, so ">" sends that one back and leaves the
    // other two.
    form.List1().item(0)->setSelected(true);
    form.CmdSelect_Click(0); // ">"
    EXPECT_EQ(entries(form.List2()), QStringList{"配置位置"});
}

TEST(ItemKindsDialog, OkTurnsOffEveryKindItDoesNotOfferAndKeepsTheChoice)
{
    const TreeItemSwitches all = TreeItemSwitches::all();
    Lev_ItemSelectForm form(all);
    form.accept();
    EXPECT_TRUE(form.clickOKCmd());
    TreeItemSwitches expected;
    for (TreeItemKind kind : Lev_ItemSelectForm::kOffered)
        expected.set(kind, true);
    // The form starts with every switch on, yet the kinds outside kOffered come out off. accept()
    // also stores the result, which the next line reads back without asking the form.
    EXPECT_EQ(form.chosenSwitches().shown, expected.shown);
    EXPECT_EQ(TreeItemSettings::read().shown, expected.shown);

    Lev_ItemSelectForm cancelled(all);
    cancelled.reject();
    EXPECT_FALSE(cancelled.clickOKCmd());
}

} // namespace
} // namespace sora

// The wall dialog with the real engine: what its buttons leave on a wall
// with no opening, a door or a window, the opening's boxes and their range
// checks, the refusal of an opening as large as the wall, and the drag of
// the opening in the elevation picture.

#include "shape_dialog_fixture.h"

#include "core/basics/number_format.h"
#include "core/dialogs/edit_dialog_buttons.h"
#include "shapes/wall_dialog.h"
#include "shapes/wall_opening_picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace sora {
// Lets GoogleTest print a wall's values by name when a check fails. The definition is in
// wall_opening_geometry_test.cpp, so the two files have to be linked into one test program.
void PrintTo(const WallParameters &p, std::ostream *os); // beside the geometry's tests
} // namespace sora

namespace sora::test {
namespace {

// A wall "壁" 4000 long, 100 thick and 2500 high, in millimetres.
class WallDialogTest : public ShapeDialogFixture {
protected:
    void SetUp() override
    {
        // The base sets up first, since makeShape() works on its group.
        ShapeDialogFixture::SetUp();
        wall = makeShape(9, QStringLiteral("壁"), {0, 0, 0}, {}, {4000, 100, 2500});
        ASSERT_EQ(Qvi_GetShapeType(group, wall), 9);
    }

    // Writes straight to the engine, past the dialog. Tests call it before openWall(), so that the
    // dialog opens on these values. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    void setRecord(WallParameters p)
    {
        ASSERT_EQ(Qvi_SetWallParameter(group, wall, p.openingType, p.width, p.height, p.left, p.sill, p.section,
                                       p.offset),
                  0);
    }
    // What the engine holds now. The dialog's own working values are d.parameters(), and many
    // tests here rest on the two differing until Preview or OK.
    WallParameters record() const
    {
        WallParameters p;
        Qvi_GetWallParameter(group, wall, p.openingType, p.width, p.height, p.left, p.sill, p.section, p.offset);
        return p;
    }
    WallDialog &openWall() { return open<WallDialog>(wall, 9); }

    /// The focus leaves the box for another control of the dialog.
    static void leave(QLineEdit &box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // sendEvent() delivers at once, so the box has handled the loss of focus when this
        // returns. No active window is needed.
        QCoreApplication::sendEvent(&box, &out);
    }

    int wall = -1;
};

// Compares field by field, so a failure names the value that is off. The fractions come from
// divisions such as 1000 / 4000 and are compared with a float tolerance; the whole numbers must
// match exactly.
void ExpectRecord(const WallParameters &actual, const WallParameters &expected)
{
    EXPECT_EQ(actual.openingType, expected.openingType);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
    EXPECT_FLOAT_EQ(actual.left, expected.left);
    EXPECT_FLOAT_EQ(actual.sill, expected.sill);
    EXPECT_EQ(actual.section, expected.section);
    EXPECT_EQ(actual.offset, expected.offset);
}

/// The user picks kind `type` in the list.
void choose(WallDialog &d, int type)
{
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    d.typeCombo().setCurrentIndex(type);
    emit d.typeCombo().activated(type);
}

/// Text typed by the user.
void typeInto(QLineEdit &box, const QString &text)
{
    // setText() does not emit textEdited(), so the signal is sent by hand here too. The focus
    // stays where it is.
    box.setText(text);
    emit box.textEdited(text);
}

// On the 4000 by 2500 wall this is a window 1000 wide and 1000 high, 2000 from the left end and
// 1000 above the floor. The section switch is on and the offset switch off.
const WallParameters kWindow{WindowOpening, 0.25f, 0.4f, 0.5f, 0.4f, 1, 0};

// ---------------------------------------------------------------- outcomes

struct Outcome {
    const char *name;
    bool created;                     ///< the wall was just made and never confirmed
    WallParameters opened;            ///< the wall's record at opening
    // The user's steps, from the choice of a kind to the last button.
    std::function<void(WallDialog &)> act;
    // When false, the shape must be gone and `kept` is not looked at.
    bool wallKept;
    WallParameters kept;              ///< the wall's record afterwards
    // 5 while the dialog stays open after Preview, 4 once OK or Cancel closed it on an existing
    // wall, 1 after Cancel of a wall just made.
    int programState;
};

class WallOutcome : public WallDialogTest, public testing::WithParamInterface<Outcome> {};

TEST_P(WallOutcome, LeavesTheWallsOpeningAsItShould)
{
    const Outcome &o = GetParam();
    // Must come before the dialog opens, because the dialog's values are expected to equal this
    // record right after opening.
    setRecord(o.opened);
    WallDialog &d = openWall();
    // A dialog the creation itself shows on the wall it made.
    if (o.created)
        markCreated(wall);
    ExpectRecord(d.parameters(), o.opened);
    o.act(d);
    EXPECT_EQ(context.g_ProgramState, o.programState);
    // The engine's type tells whether the wall still exists: 9 as long as it does.
    EXPECT_EQ(Qvi_GetShapeType(group, wall) == 9, o.wallKept);
    if (o.wallKept)
        ExpectRecord(record(), o.kept);
    // Every row stays within the ranges, so none may raise a message.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Wall, WallOutcome,
    testing::Values(
        Outcome{"PreviewStoresAWindowTyped", false, {},
                [](WallDialog &d) {
                    // Width and sill are typed: 1000 / 4000 = 0.25 and 500 / 2500 = 0.2. The
                    // height of 0.5 and the left distance of 0.25 are not typed; they are there
                    // once the kind is chosen.
                    choose(d, WindowOpening);
                    typeInto(d.openingBox(0), QStringLiteral("1000"));
                    typeInto(d.openingBox(3), QStringLiteral("500"));
                    d.sectionCheck().click();
                    d.buttons().previewButton()->click();
                },
                true, {WindowOpening, 0.25f, 0.5f, 0.25f, 0.2f, 1, 0}, 5},
        Outcome{"OkStoresADoor", false, {},
                [](WallDialog &d) {
                    // A new door takes half the wall's length, centred at (1 - 0.5) / 2 = 0.25,
                    // and two thirds of its height.
                    choose(d, DoorOpening);
                    d.offsetCheck().click();
                    d.buttons().okButton()->click();
                },
                true, {DoorOpening, 0.5f, 2.0f / 3.0f, 0.25f, 0, 0, 1}, 4},
        Outcome{"NoOpeningKeepsTheFractions", false, kWindow,
                [](WallDialog &d) {
                    // Only the kind changes. The fractions stay in the record although no opening
                    // is left to use them.
                    choose(d, NoOpening);
                    d.buttons().okButton()->click();
                },
                true, {NoOpening, 0.25f, 0.4f, 0.5f, 0.4f, 1, 0}, 4},
        Outcome{"WindowToDoorReachesItsTop", false, kWindow,
                [](WallDialog &d) {
                    // The door reaches from the floor to the window's top, 0.4 + 0.4 = 0.8. The
                    // old sill of 0.4 stays in the record.
                    choose(d, DoorOpening);
                    d.buttons().previewButton()->click();
                },
                true, {DoorOpening, 0.25f, 0.8f, 0.5f, 0.4f, 1, 0}, 5},
        Outcome{"CancelAfterPreviewGivesTheOpeningBack", false, kWindow,
                [](WallDialog &d) {
                    // Preview has already written the wall without its opening, so Cancel must
                    // write the old record back, not just close.
                    choose(d, NoOpening);
                    d.buttons().previewButton()->click();
                    d.buttons().cancelButton()->click();
                },
                true, kWindow, 4},
        Outcome{"RestoreThenOkWritesTheOpeningValues", false, kWindow,
                [](WallDialog &d) {
                    // 2000 wide from 2000 on ends exactly at the wall's end, so it passes without
                    // a message. Restore then resets the controls, and OK writes those over the
                    // previewed 0.5.
                    typeInto(d.openingBox(0), QStringLiteral("2000"));
                    d.buttons().previewButton()->click();
                    d.buttons().restoreButton()->click();
                    d.buttons().okButton()->click();
                },
                true, kWindow, 4},
        Outcome{"CancelOfANewWallDeletesIt", true, {},
                [](WallDialog &d) {
                    choose(d, WindowOpening);
                    d.buttons().cancelButton()->click();
                },
                false, {}, 1}),
    [](const testing::TestParamInfo<Outcome> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the boxes

TEST_F(WallDialogTest, TheBoxesShowTheOpeningsLengthsAndOnlyTheKindsOwnAreUsable)
{
    setRecord(kWindow);
    WallDialog &d = openWall();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("壁プロパティ"));
    EXPECT_EQ(context.state.g_OpenShapeDialogType, 9);
    QStringList kinds;
    for (int i = 0; i < d.typeCombo().count(); ++i)
        kinds << d.typeCombo().itemText(i);
    EXPECT_EQ(kinds, (QStringList{"開口部なし", "ドア開口", "窓開口"}));
    EXPECT_EQ(d.typeCombo().currentIndex(), WindowOpening);
    // Width, height, left distance and sill, the order of the box numbers throughout this file:
    // 0.25 * 4000, 0.4 * 2500, 0.5 * 4000 and 0.4 * 2500.
    const QStringList shown{"1000.0", "1000.0", "2000.0", "1000.0"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.openingBox(i).text(), shown[i]) << i;
        EXPECT_TRUE(d.openingBox(i).isEnabled()) << i;
    }
    EXPECT_TRUE(d.sectionCheck().isChecked());
    EXPECT_FALSE(d.offsetCheck().isChecked());

    choose(d, DoorOpening);
    EXPECT_FALSE(d.openingBox(3).isEnabled()) << "a door has no sill";
    EXPECT_TRUE(d.openingBox(2).isEnabled());
    choose(d, NoOpening);
    // Without an opening the boxes are locked but not emptied.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(d.openingBox(i).isEnabled()) << i;
        EXPECT_FALSE(d.openingBox(i).text().isEmpty()) << "still showing the last lengths";
    }
}

// Shares its name with a struct in type_dialogs_test.cpp. The unnamed namespaces keep the two
// apart when both files are linked together.
struct RangeCase {
    const char *name;
    // 0 width, 1 height, 2 left distance, 3 sill.
    int box;
    QString typed;
    QString message;      ///< empty: none
    QStringList shown;    ///< the four boxes afterwards
    // The wall's record after Preview, which stores the corrected values even when a message was
    // shown.
    WallParameters stored;
};

class WallOpeningRange : public WallDialogTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(WallOpeningRange, ChecksTheBoxAgainstWhatTheWallLeaves)
{
    const RangeCase &c = GetParam();
    setRecord(kWindow);
    WallDialog &d = openWall();
    type(d.openingBox(c.box), c.typed);
    d.buttons().previewButton()->click();
    EXPECT_EQ(messages.texts, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.openingBox(i).text(), c.shown[i]) << i;
    ExpectRecord(record(), c.stored);
}

// Width and height may go up to the wall's own, but a position only to what the size leaves: 4000
// - 1000 = 3000 for the left distance, 2500 - 1000 = 1500 for the sill. A width of 3000 is fine in
// itself; the old left distance of 2000 then exceeds 4000 - 3000 = 1000 and raises the message. A
// width of the whole wall leaves no room at all, and the left distance goes to 0 without a message
// of its own. Text that is no number keeps the old value.
INSTANTIATE_TEST_SUITE_P(
    Wall, WallOpeningRange,
    testing::Values(
        RangeCase{"AWidthWithinTheWall", 0, "1500", "", {"1500.0", "1000.0", "2000.0", "1000.0"},
                  {WindowOpening, 0.375f, 0.4f, 0.5f, 0.4f, 1, 0}},
        RangeCase{"AWidthOfTheWallsLengthTakesTheLeftToZero", 0, "4000", "", {"4000.0", "1000.0", "0.0", "1000.0"},
                  {WindowOpening, 1, 0.4f, 0, 0.4f, 1, 0}},
        RangeCase{"AWidthBeyondTheWall", 0, "5000", "入力値は 0～4000 の範囲で指定してください",
                  {"4000.0", "1000.0", "0.0", "1000.0"}, {WindowOpening, 1, 0.4f, 0, 0.4f, 1, 0}},
        RangeCase{"ALeftDistancePastTheRightEnd", 2, "3500", "入力値は 0～3000 の範囲で指定してください",
                  {"1000.0", "1000.0", "3000.0", "1000.0"}, {WindowOpening, 0.25f, 0.4f, 0.75f, 0.4f, 1, 0}},
        RangeCase{"ASillPastTheTop", 3, "2000", "入力値は 0～1500 の範囲で指定してください",
                  {"1000.0", "1000.0", "2000.0", "1500.0"}, {WindowOpening, 0.25f, 0.4f, 0.5f, 0.6f, 1, 0}},
        RangeCase{"AWiderOpeningPullsTheLeftDistanceIn", 0, "3000", "入力値は 0～1000 の範囲で指定してください",
                  {"3000.0", "1000.0", "1000.0", "1000.0"}, {WindowOpening, 0.75f, 0.4f, 0.25f, 0.4f, 1, 0}},
        RangeCase{"NotANumber", 1, "高い", "入力値は 0～2500 の範囲で指定してください",
                  {"1000.0", "1000.0", "2000.0", "1000.0"}, kWindow}),
    [](const testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the whole wall

struct WholeWallCase {
    const char *name;
    // The way the user confirms. Each has to lead to the same refusal.
    std::function<void(WallDialog &)> confirm;
};

class AnOpeningAsLargeAsTheWall : public WallDialogTest, public testing::WithParamInterface<WholeWallCase> {};

// Each size is allowed by itself; only both together make an opening as large as the wall. The
// check therefore belongs to confirming, not to the single boxes.
TEST_P(AnOpeningAsLargeAsTheWall, IsRefusedWithItsMessageAndTheDialogStays)
{
    setRecord(kWindow);
    WallDialog &d = openWall();
    type(d.openingBox(0), QStringLiteral("4000"));
    type(d.openingBox(1), QStringLiteral("2500"));
    GetParam().confirm(d);
    EXPECT_EQ(messages.texts, QStringList{WallDialog::openingFillsWallText()});
    EXPECT_EQ(WallDialog::openingFillsWallText(), QStringLiteral("穴の大きさは、壁の大きさと同じにはできません。"));
    // The very same dialog is still open, and state 5 goes with that.
    EXPECT_EQ(opener.openDialog(), &d);
    EXPECT_EQ(context.g_ProgramState, 5);
    // The refusal comes before anything is written, so the wall keeps its old window.
    ExpectRecord(record(), kWindow);

    // Made smaller, it goes through.
    messages.texts.clear();
    // 2000 / 2500 = 0.8 no longer fills the wall, though the width is still 1. Left distance and
    // sill stay 0: the full sizes had left them no room, and a smaller height does not bring them
    // back.
    type(d.openingBox(1), QStringLiteral("2000"));
    d.buttons().okButton()->click();
    EXPECT_TRUE(messages.texts.isEmpty());
    ExpectRecord(record(), {WindowOpening, 1, 0.8f, 0, 0, 1, 0});
}

INSTANTIATE_TEST_SUITE_P(
    Wall, AnOpeningAsLargeAsTheWall,
    testing::Values(
        WholeWallCase{"OnPreview", [](WallDialog &d) { d.buttons().previewButton()->click(); }},
        // Enter presses OK without leaving the box: what it holds is read first.
        WholeWallCase{"OnEnterInTheBox", [](WallDialog &d) { QTest::keyClick(&d.openingBox(1), Qt::Key_Return); }}),
    [](const testing::TestParamInfo<WholeWallCase> &info) { return std::string(info.param.name); });

TEST_F(WallDialogTest, AWallWithoutAnOpeningIsNeverRefusedWhateverItsFractions)
{
    setRecord(kWindow);
    WallDialog &d = openWall();
    type(d.openingBox(0), QStringLiteral("4000"));
    type(d.openingBox(1), QStringLiteral("2500"));
    // Leaving the box makes the dialog take the height without a button, so the next line can read
    // it.
    leave(d.openingBox(1));
    // The dialog may hold a window that fills the wall for the time being. No message appears
    // before the user confirms.
    ExpectRecord(d.parameters(), {WindowOpening, 1, 1, 0, 0, 1, 0});
    // The fractions stay 1 and 1, so only the kind keeps the next Preview from being refused.
    choose(d, NoOpening);
    d.buttons().previewButton()->click();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(record().openingType, NoOpening);
    d.buttons().okButton()->click();
    EXPECT_EQ(opener.openDialog(), nullptr);
}

// ---------------------------------------------------------------- size and refresh

TEST_F(WallDialogTest, ANewLengthKeepsTheOpeningsProportions)
{
    setRecord(kWindow);
    WallDialog &d = openWall();
    // The fractions are what is kept, so the lengths double with the wall: 0.25 * 8000 = 2000 and
    // 0.5 * 8000 = 4000.
    type(d.sizeBox(0), QStringLiteral("8000"));
    d.buttons().previewButton()->click();
    EXPECT_EQ(d.openingBox(0).text(), QStringLiteral("2000.0"));
    EXPECT_EQ(d.openingBox(2).text(), QStringLiteral("4000.0"));
    EXPECT_EQ(stateOf(wall).size.x, 8000.0f);
    ExpectRecord(record(), kWindow);
}

TEST_F(WallDialogTest, AnEditInAPaneRescalesTheLengthsButNotTheFractions)
{
    setRecord(kWindow);
    WallDialog &d = openWall();
    // The new size is put in the shared edit record, and Mdl_SetData() then has the dialog show
    // it: 0.25 * 2000 = 500 and 0.4 * 5000 = 2000.
    nameOffset.record().g_EditSize = {2000, 100, 5000};
    opener.Mdl_SetData(QStringLiteral("Mdl_WallForm"));
    EXPECT_EQ(d.openingBox(0).text(), QStringLiteral("500.0"));
    EXPECT_EQ(d.openingBox(1).text(), QStringLiteral("2000.0"));
    ExpectRecord(d.parameters(), kWindow);
}

// ---------------------------------------------------------------- the picture

TEST_F(WallDialogTest, DraggingTheWindowMovesItAndTheBoxesFollowButNotTheWall)
{
    setRecord(kWindow);
    WallDialog &d = openWall();
    WallOpeningPicture &picture = d.picture();
    // A copy from before the drag: the press and the expected distance are worked out from where
    // the opening stood then.
    const WallPictureDrawing drawn = picture.drawing();
    ASSERT_TRUE(drawn.opening);
    const OpeningBox o = *drawn.opening;
    const QPoint inside((o.oL + o.oR) / 2, (o.oT + o.oB) / 2);
    QTest::mousePress(&picture, Qt::LeftButton, {}, inside);
    // Four times 2 means that the whole opening moves, not one of its edges.
    EXPECT_EQ(picture.grab(), (OpeningGrab{{2, 2, 2, 2}}));
    QTest::mouseMove(&picture, inside + QPoint(drawn.wall.DW / 10, 0));
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, inside + QPoint(drawn.wall.DW / 10, 0));
    // The same whole-number division as in the mouse move. The pointer travels whole pixels, so
    // the distance need not be exactly a tenth of the wall.
    const float moved = float(drawn.wall.DW / 10) / float(drawn.wall.DW);
    EXPECT_FLOAT_EQ(d.parameters().left, 0.5f + moved);
    EXPECT_FLOAT_EQ(d.parameters().width, 0.25f);
    EXPECT_EQ(d.openingBox(2).text(), FormatNumber(4000 * (0.5f + moved), QStringLiteral("####0.0")));
    // A drag changes only the dialog's values. The wall waits for Preview or OK.
    ExpectRecord(record(), kWindow);
    d.buttons().okButton()->click();
    // The box shows one decimal. OK must store the dragged fraction itself and not read it back
    // from that text.
    EXPECT_FLOAT_EQ(record().left, 0.5f + moved) << "untouched by its rounded text";
}

TEST_F(WallDialogTest, APressWithoutAnOpeningDoesNothing)
{
    setRecord({NoOpening, 0.25f, 0.4f, 0.5f, 0.4f, 0, 0});
    WallDialog &d = openWall();
    WallOpeningPicture &picture = d.picture();
    // The picture draws no opening here, so the place it would take is worked out from the
    // fractions still in the record. The press lands exactly there.
    const OpeningBox o = OpeningBoxIn(picture.drawing().wall, d.parameters());
    const QPoint inside((o.oL + o.oR) / 2, (o.oT + o.oB) / 2);
    QTest::mousePress(&picture, Qt::LeftButton, {}, inside);
    QTest::mouseMove(&picture, inside + QPoint(20, 5));
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, inside + QPoint(20, 5));
    EXPECT_FALSE(picture.dragging());
    ExpectRecord(d.parameters(), {NoOpening, 0.25f, 0.4f, 0.5f, 0.4f, 0, 0});
}

} // namespace
} // namespace sora::test

// The origin dialog's buttons through the real engine: which of them round
// the part's size and which put it back exactly, the smallest length, and
// the origin choices kept in the settings.

#include "recording_program_requests.h"
#include "panes/origin_dialog.h"

#include "../selection/selection_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "core/settings/registry_key.h"
#include "core/start/environment_values.h"
#include "settings_keys.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace sora;
using sora::test::SelectionFixture;

// Gives each test a part with one cube, known rounding values and no stored origin choices. The
// helpers read back the two things the dialog changes: the part's own offset and the place of its
// first shape inside it.
class OriginDialogTest : public SelectionFixture {
protected:
    void SetUp() override
    {
        SelectionFixture::SetUp();
        // The dialog reads its choices from this key and writes them there, so values left by an
        // earlier test would change what the combos start with.
        RegistryKey::deleteKey(kEnvironment, RegistryKey::User);
        // With one decimal and a smallest length of 0.1, the 1000 unit cube turns size factors
        // into lengths that are easy to follow: 1.00004 is 1000.04, which rounds to 1000.0.
        environment.g_LengthFormat = QStringLiteral("####0.0");
        environment.g_MinLength = 0.1f;
        part = cubePart(room, {300, 400, 500}); // its cube is 1000 on each side
    }
    void TearDown() override { RegistryKey::deleteKey(kEnvironment, RegistryKey::User); }

    void setSize(Vector3 size)
    {
        // The engine call sets location, rotation and size together, so the location from SetUp is
        // repeated here to keep the part in place while only its turn and size change.
        Vector3 at{300, 400, 500}, turn{0, 0, 15};
        Qvi_SetPartsOffset(part, at, turn, size);
    }
    OffsetTriple offset() const
    {
        OffsetTriple o;
        // EXPECT is needed in a function that returns a value; a failed read is reported and the
        // default offset returned.
        EXPECT_TRUE(ReadObjectOffset(part, -1, -1, o));
        return o;
    }
    /// Where the part's first shape lies inside the part.
    Vector3 contentsPlace() const
    {
        // Moving the origin leaves the part's location alone and shifts its contents instead, so
        // this is the value that tells whether a move took place.
        OffsetTriple o;
        EXPECT_TRUE(ReadObjectOffset(-1, Qvi_GetPartsModelIndex(part), 0, o));
        return o.location;
    }
    /// Presses the buttons in order: P Preview, R Restore, O OK, C Cancel.
    void press(PartOriginDialog &dialog, const char *keys)
    {
        // A letter other than P, R or O presses Cancel. QPushButton::click does nothing on a
        // disabled button, so R before a preview is a press without effect, as for a user.
        for (const char *k = keys; *k; ++k) {
            EditDialogButtons &b = dialog.buttons();
            QPushButton *button = *k == 'P' ? b.previewButton()
                                  : *k == 'R' ? b.restoreButton()
                                  : *k == 'O' ? b.okButton()
                                              : b.cancelButton();
            button->click();
        }
    }

    EnvironmentValues environment;
    // A fixture member, so it outlives the dialogs that the tests create as local variables with
    // hooks made from it.
    sora::test::RecordingProgramRequests idle; ///< what the dialogs without hooks of their own ask
    int part = -1;
};

struct ButtonCase {
    const char *name;
    const char *keys;      ///< the buttons pressed
    Vector3 size;          ///< the part's size factors before
    Vector3 expectedSize;  ///< and after the dialog
    bool backWhereItWas;   ///< the part's offset is the one from before the dialog, exactly
};

class OriginDialogButtons : public OriginDialogTest, public testing::WithParamInterface<ButtonCase> {};

// Runs one row of the table: sets the size, presses the buttons and compares the part with its
// state before the dialog. The location must survive in each row; size and contents come back
// exactly or are adjusted, as the row says.
TEST_P(OriginDialogButtons, OnlyAnAdjustmentRoundsTheSize)
{
    const ButtonCase &c = GetParam();
    setSize(c.size);
    const OffsetTriple before = offset();
    const Vector3 contentsBefore = contentsPlace();
    PartOriginDialog dialog(st(), environment, PartOriginHooks(idle), part);
    dialog.openEditing();
    // Set after openEditing, so that the z choice holds whatever the opening puts into the combos.
    // The combo's index is the enum value: 0 centre, 1 plus end, 2 minus end.
    dialog.adjustCombo(2).setCurrentIndex(OriginMinusEnd);
    press(dialog, c.keys);

    const OffsetTriple after = offset();
    EXPECT_FLOAT_EQ(after.size.x, c.expectedSize.x);
    EXPECT_FLOAT_EQ(after.size.y, c.expectedSize.y);
    EXPECT_FLOAT_EQ(after.size.z, c.expectedSize.z);
    EXPECT_EQ(after.location, before.location) << "the part keeps its place";
    if (c.backWhereItWas) {
        // The float comparison above accepts a few units in the last place; this one does not, so
        // a size that was recomputed rather than put back would fail.
        EXPECT_EQ(after.size, before.size) << "put back exactly, not rounded";
        EXPECT_EQ(contentsPlace(), contentsBefore);
    } else {
        // This needs the cube's bottom to lie off the part's origin beforehand; otherwise the
        // minus end on z would leave the contents where they are.
        EXPECT_NE(contentsPlace(), contentsBefore) << "the contents moved: the origin went to the bottom of the box";
    }
}

// On the 1000 unit cube these factors are 1000.04, 2000.04 and 500.04, which round to 1000.0,
// 2000.0 and 500.0 and so give kRounded.
constexpr Vector3 kUneven{1.00004f, 2.00004f, 0.50004f};
constexpr Vector3 kRounded{1.0f, 2.0f, 0.5f};
// Lengths of 0.04 and 0.02 round to 0.0 and are raised to the smallest length 0.1, which is the
// factor 0.0001 expected for x and z; y stays at 1.
constexpr Vector3 kTiny{0.00004f, 1, 0.00002f};

// PPC guards the saved state: a second preview must not take the result of the first as the state
// to return to. O alone shows that OK makes the adjustment itself, and PO must end with the same
// size as O.
INSTANTIATE_TEST_SUITE_P(
    Table, OriginDialogButtons,
    testing::Values(ButtonCase{"PreviewThenCancel", "PC", kUneven, kUneven, true},
                    ButtonCase{"TwoPreviewsThenCancel", "PPC", kUneven, kUneven, true},
                    ButtonCase{"PreviewThenRestoreThenCancel", "PRC", kUneven, kUneven, true},
                    ButtonCase{"CancelAlone", "C", kUneven, kUneven, true},
                    ButtonCase{"RestoreBeforeAnyPreviewDoesNothing", "RC", kUneven, kUneven, true},
                    ButtonCase{"Ok", "O", kUneven, kRounded, false},
                    ButtonCase{"PreviewThenOk", "PO", kUneven, kRounded, false},
                    ButtonCase{"PreviewRestorePreviewOk", "PRPO", kUneven, kRounded, false},
                    ButtonCase{"OkNeverGoesBelowTheSmallestLength", "O", kTiny, Vector3{0.0001f, 1, 0.0001f}, false}),
    [](const testing::TestParamInfo<ButtonCase> &info) { return std::string(info.param.name); });

// Restore is on only while a previewed change stands: off at opening, on after Preview and off
// again once the change is undone.
TEST_F(OriginDialogTest, RestoreIsUsableOnlyAfterAPreview)
{
    PartOriginDialog dialog(st(), environment, PartOriginHooks(idle), part);
    dialog.openEditing();
    EXPECT_FALSE(dialog.buttons().restoreButton()->isEnabled());
    press(dialog, "P");
    EXPECT_TRUE(dialog.buttons().restoreButton()->isEnabled());
    press(dialog, "R");
    EXPECT_FALSE(dialog.buttons().restoreButton()->isEnabled());
}

TEST_F(OriginDialogTest, PreviewMarksTheDocumentAndCallsTheWallFitOnlyInWallOpeningMode)
{
    for (const bool wallMode : {false, true}) {
        // Declared before the recorder whose callback refers to it, so it is destroyed later. Both
        // are new in each pass, so the calls of one mode do not reach the other.
        QStringList calls;
        sora::test::RecordingProgramRequests program;
        program.wallOpening = wallMode;
        // Notes just the three wall calls, in order, and ignores other requests. The collecting
        // call is matched by its beginning, the other two by their whole text.
        program.partRequests.onCall = [&calls](const QString &call) {
            if (call.startsWith(QLatin1String("Prt_CollectWallsAtPart")))
                calls << "collect";
            else if (call == QLatin1String("Prt_FitWalls"))
                calls << "fit";
            else if (call == QLatin1String("Prt_RestoreFittedWalls"))
                calls << "restore";
        };
        // Stands in for the wall fit. It returns false, and the dialog is still expected to take
        // over the rotation it wrote.
        program.partRequests.onFitWalls = [](Vector3 &, Vector3 &rotation, Vector3 &) {
            rotation.z = 90; // the fit turns the part along the wall
            return false;
        };
        // The document state outlasts a pass of the loop, so the mark is cleared to make each mode
        // set it again.
        st().g_DocumentModified = 0;
        PartOriginDialog dialog(st(), environment, PartOriginHooks(program), part);
        dialog.openEditing();
        dialog.adjustCombo(0).setCurrentIndex(OriginPlusEnd);
        press(dialog, "P");
        Vector3 at, rotation, size;
        Qvi_GetPartsOffset(part, at, rotation, size);
        // Read while the preview stands. SetUp gives the part no turn, so 0 means that no fit was
        // applied.
        EXPECT_EQ(rotation.z, wallMode ? 90.0f : 0.0f) << "the part takes the turn of the fit";
        press(dialog, "C");
        // Checked after Cancel: the document remains marked although the part was put back, and in
        // wall mode Cancel also asks for the fitted walls to be restored.
        EXPECT_EQ(st().g_DocumentModified, 1);
        EXPECT_EQ(calls, wallMode ? QStringList({"collect", "fit", "restore"}) : QStringList()) << wallMode;
    }
}

// ---------------------------------------------------------------- the choices in the settings

TEST_F(OriginDialogTest, MissingChoicesAreWrittenAsCentre)
{
    PartOriginDialog dialog(st(), environment, PartOriginHooks(idle), part);
    dialog.openEditing();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(dialog.adjustCombo(axis).currentIndex(), OriginCentre);
    // Read while the dialog is still open and no button was pressed, so the defaults must be
    // written by opening it.
    RegistryKey key(kEnvironment);
    for (const char *name : {"OriginAdjustTypeX", "OriginAdjustTypeY", "OriginAdjustTypeZ"})
        EXPECT_EQ(key.readInt(QLatin1String(name)), 0) << name;
}

struct StoredCase {
    const char *name;
    int stored;
    int read;
};

class StoredChoice : public OriginDialogTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredChoice, IsReadIntoTheCombo)
{
    // Only the y choice is stored, and before the dialog exists. The x combo must still show the
    // centre, so each axis is read on its own.
    RegistryKey(kEnvironment).writeInt(QStringLiteral("OriginAdjustTypeY"), GetParam().stored);
    PartOriginDialog dialog(st(), environment, PartOriginHooks(idle), part);
    dialog.openEditing();
    EXPECT_EQ(dialog.adjustCombo(1).currentIndex(), GetParam().read);
    EXPECT_EQ(dialog.adjustCombo(0).currentIndex(), OriginCentre);
}

// Values outside 0 to 2 fall back to the centre on both sides of the range: 7 and -1 each read as
// 0.
INSTANTIATE_TEST_SUITE_P(Values, StoredChoice,
                         testing::Values(StoredCase{"PlusEnd", 1, 1}, StoredCase{"MinusEnd", 2, 2},
                                         StoredCase{"UnknownIsCentre", 7, 0}, StoredCase{"NegativeIsCentre", -1, 0}),
                         [](const testing::TestParamInfo<StoredCase> &info) { return std::string(info.param.name); });

TEST_F(OriginDialogTest, OnlyOkKeepsTheChoices)
{
    // The order matters: OK leaves its choices in the settings, so a cancelled run after it would
    // find 2, 0, 1 there and not the three zeros expected.
    for (const char *keys : {"PC", "O"}) {
        PartOriginDialog dialog(st(), environment, PartOriginHooks(idle), part);
        dialog.openEditing();
        dialog.adjustCombo(0).setCurrentIndex(OriginMinusEnd);
        dialog.adjustCombo(2).setCurrentIndex(OriginPlusEnd);
        press(dialog, keys);
        EXPECT_EQ(dialog.confirmed(), keys[0] == 'O');
        // The zeros after Cancel are the centres written on opening; 2, 0, 1 are the minus end for
        // x, the untouched centre for y and the plus end for z.
        const OriginChoices expected = keys[0] == 'O' ? OriginChoices{2, 0, 1} : OriginChoices{0, 0, 0};
        EXPECT_EQ(ReadOriginChoices(), expected) << keys;
    }
}

} // namespace

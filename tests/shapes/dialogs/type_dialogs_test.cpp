// The ring, prism and polyhedron dialogs with the real engine: what their
// own controls write to the shape's record at Preview and OK, what Restore
// shows and what Cancel puts back, and the range messages of their boxes.

#include "type_dialog_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "shapes/pole_dialog.h"
#include "shapes/polyhedron_dialog.h"
#include "shapes/ring_dialog.h"
#include "shapes/section_type_frame.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <functional>

namespace sora::test {
namespace {

// One row serves both tests below. The same edit has to give the same record whether it arrives by
// Preview or by OK.
struct EditCase {
    const char *name;
    int shapeType;
    // UTF-8 text compared with the window title. It also shows that the shape's type opened the
    // matching dialog.
    const char *caption;
    /// The user's edits of the type's own controls.
    std::function<void(ShapePropertyDialog &)> edit;
    // Compared as text with recordOf(), so the values stand in that function's order and form: a
    // ratio of 25 percent reads "0.25".
    const char *previewed; ///< the record after Preview
};

class TypeDialogOutcome : public TypeDialogFixture, public testing::WithParamInterface<EditCase> {};

// The steps build on each other: edit, Preview, Restore, Preview again, edit again, Preview,
// Cancel. Each one starts from the controls and the record the one before it left.
TEST_P(TypeDialogOutcome, PreviewWritesTheRecordRestoreShowsTheOpeningAndCancelPutsItBack)
{
    const EditCase &c = GetParam();
    const int shape = shapeOfType(c.shapeType);
    // Taken before the dialog opens, because Preview overwrites the engine's record and nothing
    // else here remembers the old one.
    const QString opening = recordOf(shape);
    const ShapeState before = stateOf(shape);
    ShapePropertyDialog &d = open(shape, c.shapeType);
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(context.state.g_OpenShapeDialogType, c.shapeType);
    type(d.nameBox(), QStringLiteral("改名"));
    c.edit(d);
    EXPECT_EQ(recordOf(shape), opening) << "nothing reaches the shape before Preview";

    d.buttons().previewButton()->click();
    EXPECT_EQ(recordOf(shape), QString::fromUtf8(c.previewed));
    EXPECT_EQ(stateOf(shape).name, QStringLiteral("改名"));

    d.buttons().restoreButton()->click();
    EXPECT_EQ(recordOf(shape), QString::fromUtf8(c.previewed)) << "Restore writes nothing";
    // Restore changed only the controls. A second Preview writes them out, and the record shows
    // what they held.
    d.buttons().previewButton()->click();
    EXPECT_EQ(recordOf(shape), opening) << "the controls showed the opening values";

    // The last Preview put the opening values back, so Cancel would have nothing to undo without a
    // fresh edit. The polyhedron's edit toggles its switches and gives "1 1" only because Restore
    // had returned them to off.
    c.edit(d);
    d.buttons().previewButton()->click();
    d.buttons().cancelButton()->click();
    EXPECT_EQ(recordOf(shape), opening);
    // The whole state is compared, so the new name written by the first Preview must be gone as
    // well.
    EXPECT_EQ(stateOf(shape), before);
    EXPECT_EQ(context.state.g_OpenShapeDialogType, -1);
    EXPECT_EQ(context.g_ProgramState, 4);
}

// There is no Preview here: OK alone has to write the edits, and then close the dialog.
TEST_P(TypeDialogOutcome, OkKeepsWhatWasEdited)
{
    const EditCase &c = GetParam();
    const int shape = shapeOfType(c.shapeType);
    ShapePropertyDialog &d = open(shape, c.shapeType);
    c.edit(d);
    d.buttons().okButton()->click();
    EXPECT_EQ(recordOf(shape), QString::fromUtf8(c.previewed));
    EXPECT_EQ(opener.openDialog(), nullptr);
    EXPECT_EQ(context.g_ProgramState, 4);
}

// The start of the rotation is left alone and must stay 0 in the record. The section runs from
// -200 to 200, a span of 400 degrees, and is taken as typed because each angle is checked on its
// own. The cast holds only for a dialog opened on type 5.
void editRing(ShapePropertyDialog &dialog)
{
    auto &d = static_cast<RingDialog &>(dialog);
    TypeDialogFixture::type(d.ratioBox(), QStringLiteral("25"));
    TypeDialogFixture::type(d.sectionDivisionsBox(), QStringLiteral("12"));
    TypeDialogFixture::type(d.rotationDivisionsBox(), QStringLiteral("24"));
    TypeDialogFixture::type(d.sectionAngleBox(0), QStringLiteral("-200"));
    TypeDialogFixture::type(d.sectionAngleBox(1), QStringLiteral("200"));
    TypeDialogFixture::type(d.rotationAngleBox(1), QStringLiteral("90"));
    d.sectionFrame().option(1).click();
}

// The ratio goes in through the slider, not the box: 35 has to arrive in the record as 0.35.
void editPrism(ShapePropertyDialog &dialog)
{
    auto &d = static_cast<PoleDialog &>(dialog);
    TypeDialogFixture::type(d.cornersBox(), QStringLiteral("3"));
    d.ratioSlider().setValue(35); // the box follows the slider
    d.sectionFrame().option(1).click();
}

// Clicks toggle, so the result depends on the start: both switches are off in the fixture's
// polyhedron, and "0 0" becomes "1 1".
void editPolyhedron(ShapePropertyDialog &dialog)
{
    auto &d = static_cast<PolyhedronDialog &>(dialog);
    d.smoothSwitch().click();
    d.backCullingSwitch().click();
}

// The ring's text reads ratio, section divisions, rotation divisions, section start and end,
// rotation start and end, section type. The prism's reads ratio, corners, section type.
INSTANTIATE_TEST_SUITE_P(
    Types, TypeDialogOutcome,
    testing::Values(EditCase{"Ring", 5, "輪プロパティ", editRing, "0.25 12 24 -200 200 0 90 1"},
                    EditCase{"Prism", 4, "角柱/角錐プロパティ", editPrism, "0.35 3 1"},
                    EditCase{"Polyhedron", 0, "多面体プロパティ", editPolyhedron, "1 1"}),
    [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- range messages

struct RangeCase {
    const char *name;
    int shapeType;
    // Finds the box in the open dialog. The test calls it twice, to type and then to read back.
    std::function<QLineEdit &(ShapePropertyDialog &)> box;
    const char *typed;
    const char *shown;   ///< what the box shows after Preview read it
    const char *message; ///< the range message, empty for none
};

class TypeDialogRange : public TypeDialogFixture, public testing::WithParamInterface<RangeCase> {};

// The typed text is judged when Preview is clicked, and the box is then rewritten with the value
// that was taken.
TEST_P(TypeDialogRange, ShowsTheMessageOnceAndTheBoxTheValueTaken)
{
    const RangeCase &c = GetParam();
    ShapePropertyDialog &d = open(shapeOfType(c.shapeType), c.shapeType);
    type(c.box(d), QString::fromUtf8(c.typed));
    d.buttons().previewButton()->click();
    EXPECT_EQ(c.box(d).text(), QString::fromUtf8(c.shown));
    // An empty message has the terminator as its first character, which gives an empty list: no
    // message may appear.
    const QStringList expected = *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
    // The whole list is compared, so a message shown twice fails too.
    EXPECT_EQ(messages.texts, expected);
}

// These accessors cast without a check, so a row must pair each with its own type: 5 for the
// ring's, 4 for the prism's.
QLineEdit &ringRatio(ShapePropertyDialog &d) { return static_cast<RingDialog &>(d).ratioBox(); }
QLineEdit &sectionDivisions(ShapePropertyDialog &d) { return static_cast<RingDialog &>(d).sectionDivisionsBox(); }
QLineEdit &rotationDivisions(ShapePropertyDialog &d) { return static_cast<RingDialog &>(d).rotationDivisionsBox(); }
QLineEdit &sectionEnd(ShapePropertyDialog &d) { return static_cast<RingDialog &>(d).sectionAngleBox(1); }
QLineEdit &rotationStart(ShapePropertyDialog &d) { return static_cast<RingDialog &>(d).rotationAngleBox(0); }
QLineEdit &corners(ShapePropertyDialog &d) { return static_cast<PoleDialog &>(d).cornersBox(); }
QLineEdit &prismRatio(ShapePropertyDialog &d) { return static_cast<PoleDialog &>(d).ratioBox(); }

// A number outside the range is moved to the nearer end, as 41 to 40 or 2 to 3, and the message
// names the range. A fraction inside the range is rounded without a message: 3.5 corners give 4, a
// ratio of 33.4 gives 33. Angles are shown with two decimals.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TypeDialogRange,
    testing::Values(
        RangeCase{"RingSectionDivisionsBelow", 5, sectionDivisions, "2", "3", "入力値は 3～40 の範囲で指定してください"},
        RangeCase{"RingSectionDivisionsAbove", 5, sectionDivisions, "41", "40",
                  "入力値は 3～40 の範囲で指定してください"},
        RangeCase{"RingRotationDivisionsAbove", 5, rotationDivisions, "81", "80",
                  "入力値は 3～80 の範囲で指定してください"},
        RangeCase{"RingRatioAbove", 5, ringRatio, "150", "100", "入力値は 0～100 の範囲で指定してください"},
        RangeCase{"RingAngleAbove", 5, sectionEnd, "450", "360.00", "入力値は -360～360 の範囲で指定してください"},
        RangeCase{"RingAngleNotANumber", 5, rotationStart, "始角", "0.00",
                  "入力値は -360～360 の範囲で指定してください"},
        RangeCase{"PrismCornersAbove", 4, corners, "250", "100", "入力値は 3～100 の範囲で指定してください"},
        // Halves go to the even neighbour.
        RangeCase{"PrismCornersHalf", 4, corners, "3.5", "4", ""},
        RangeCase{"PrismRatioBelow", 4, prismRatio, "-5", "0", "入力値は 0～100 の範囲で指定してください"},
        RangeCase{"PrismRatioFraction", 4, prismRatio, "33.4", "33", ""}),
    [](const testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST_F(TypeDialogFixture, TheRatioSliderFollowsTheValueTaken)
{
    RingDialog &d = open<RingDialog>(ring, 5);
    // The record holds the fraction 0.5, while box and slider show percent.
    EXPECT_EQ(d.ratioBox().text(), QStringLiteral("50"));
    EXPECT_EQ(d.ratioSlider().value(), 50);
    type(d.ratioBox(), QStringLiteral("150"));
    d.buttons().previewButton()->click();
    // 150 is cut to 100, and the slider has to follow the value taken, not the text typed.
    EXPECT_EQ(d.ratioSlider().value(), 100);
    // The first field of the ring's record is the ratio, and 100 percent is stored as 1.
    EXPECT_EQ(recordOf(ring).section(' ', 0, 0), QStringLiteral("1"));
}

} // namespace
} // namespace sora::test

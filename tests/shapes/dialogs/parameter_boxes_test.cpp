// The type's own boxes of the sphere and cylinder dialogs: their range
// messages, what the pictures draw from what is typed, the drag in the
// horizontal picture, the cylinder's ratio kept exact, and which types the
// opener has a dialog for.

#include "shape_dialog_fixture.h"

#include "core/basics/range_limited_input.h"
#include "core/dialogs/edit_dialog_buttons.h"
#include "shapes/cylinder_dialog.h"
#include "shapes/section_type_frame.h"
#include "shapes/span_picture_box.h"
#include "shapes/sphere_dialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QFocusEvent>
#include <QTest>

#include <functional>

namespace sora::test {
namespace {

struct RangeCase {
    const char *name;
    // 1 opens the sphere's dialog, and the other number used in the table, 3, the cylinder's.
    int shapeType;
    // Receives the common base dialog, so rows for either type can share one table.
    std::function<QLineEdit &(ShapePropertyDialog &)> box;
    const char *typed;
    const char *shown;   ///< what the box shows after Preview read it
    const char *message; ///< the range message, empty for none
};

class RangeMessages : public ShapeDialogFixture, public testing::WithParamInterface<RangeCase> {};

// Preview reads the boxes without closing the dialog, so the corrected text can still be looked at
// afterwards.
TEST_P(RangeMessages, AreShownOnceAndTheBoxShowsTheValueTaken)
{
    const RangeCase &c = GetParam();
    ShapePropertyDialog &d = open(c.shapeType == 1 ? sphere : cylinder, c.shapeType);
    type(c.box(d), QString::fromUtf8(c.typed));
    d.buttons().previewButton()->click();
    EXPECT_EQ(c.box(d).text(), QString::fromUtf8(c.shown));
    // Tests the first character: an empty message text means that no message is expected, not one
    // message without text.
    const QStringList expected =
        *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
    // Compares the whole list, so a second showing of the same message fails as well.
    EXPECT_EQ(messages.texts, expected);
}

// The static_cast checks nothing at run time. A row using a sphere box must have type 1, and one
// using a cylinder box type 3, or the behaviour is undefined.
QLineEdit &vDiv(ShapePropertyDialog &d) { return static_cast<SphereDialog &>(d).verticalDivisionsBox(); }
QLineEdit &hDiv(ShapePropertyDialog &d) { return static_cast<SphereDialog &>(d).horizontalDivisionsBox(); }
QLineEdit &vStart(ShapePropertyDialog &d) { return static_cast<SphereDialog &>(d).verticalAngleBox(0); }
QLineEdit &cylDiv(ShapePropertyDialog &d) { return static_cast<CylinderDialog &>(d).divisionsBox(); }
QLineEdit &ratio(ShapePropertyDialog &d) { return static_cast<CylinderDialog &>(d).ratioBox(); }
// The size and rotation boxes belong to the base dialog, so these need no cast and work with
// either type.
QLineEdit &sizeX(ShapePropertyDialog &d) { return d.sizeBox(0); }
QLineEdit &rotX(ShapePropertyDialog &d) { return d.rotateBox(0); }

INSTANTIATE_TEST_SUITE_P(
    Boxes, RangeMessages,
    testing::Values(RangeCase{"VerticalDivisionsBelow", 1, vDiv, "1", "2", "入力値は 2～50 の範囲で指定してください"},
                    RangeCase{"VerticalDivisionsAbove", 1, vDiv, "51", "50", "入力値は 2～50 の範囲で指定してください"},
                    RangeCase{"HorizontalDivisionsAbove", 1, hDiv, "81", "80", "入力値は 2～80 の範囲で指定してください"},
                    RangeCase{"AngleAbove", 1, vStart, "400", "360.00", "入力値は -360～360 の範囲で指定してください"},
                    RangeCase{"CylinderDivisionsBelow", 3, cylDiv, "2", "3", "入力値は 3～80 の範囲で指定してください"},
                    RangeCase{"RatioAbove", 3, ratio, "150", "100", "入力値は 0～100 の範囲で指定してください"},
                    RangeCase{"RotationNotANumber", 1, rotX, "abc", "0.00", "入力値は -360～360 の範囲で指定してください"},
                    RangeCase{"SizeBelowTheSmallest", 1, sizeX, "0.05", "0.1",
                              "入力値は 0.1～10000000000 の範囲で指定してください"},
                    // A 0 is taken as 1 without a message; the box says so.
                    RangeCase{"SizeZeroIsTakenAsOne", 1, sizeX, "0", "1.0", ""}),
    [](const testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

using ParameterBoxes = ShapeDialogFixture;

// Follows the zero through OK into the shape itself, where the table above looks only at the box.
TEST_F(ParameterBoxes, ASizeOfZeroBecomesOne)
{
    ShapePropertyDialog &d = open(cuboid, 2);
    type(d.sizeBox(2), QStringLiteral("0"));
    d.buttons().okButton()->click();
    EXPECT_EQ(stateOf(cuboid).size.z, 1.0f);
}

TEST_F(ParameterBoxes, TheCylinderKeepsItsRatioWhileTheBoxIsUntouched)
{
    CylinderDialog &d = open<CylinderDialog>(cylinder, 3);
    // The held 0.333 appears as 33.3 in the box and as 33 on the whole-number slider. Taking the
    // slider's position back would turn it into 0.33.
    EXPECT_EQ(d.ratioBox().text(), QStringLiteral("33.3"));
    EXPECT_EQ(d.ratioSlider().value(), 33);
    // Preview and OK each go through the boxes, so the ratio must survive both.
    d.buttons().previewButton()->click();
    d.buttons().okButton()->click();
    float r = 0, start = 0, end = 0;
    int divisions = 0, section = 0;
    Qvi_GetCylinderParameter(group, cylinder, r, divisions, start, end, section);
    // Compared exactly rather than with a tolerance, because even a tiny drift from converting to
    // percent and back counts as a change.
    EXPECT_EQ(r, 0.333f) << "no edit, no change";
}

TEST_F(ParameterBoxes, TheSliderAndTheRatioBoxFollowEachOther)
{
    CylinderDialog &d = open<CylinderDialog>(cylinder, 3);
    // Moving the slider updates the box and the dialog's parameters together: 60 percent is held
    // as 0.6.
    d.ratioSlider().setValue(60);
    EXPECT_EQ(d.ratioBox().text(), QStringLiteral("60"));
    EXPECT_FLOAT_EQ(d.parameters().topRatio, 0.6f);
    type(d.ratioBox(), QStringLiteral("150"));
    d.buttons().okButton()->click();
    EXPECT_EQ(messages.texts.size(), 1);
    // The slider follows the corrected 100, not the typed 150, and the shape receives 1.0.
    EXPECT_EQ(d.ratioSlider().value(), 100);
    float r = 0, start = 0, end = 0;
    int divisions = 0, section = 0;
    Qvi_GetCylinderParameter(group, cylinder, r, divisions, start, end, section);
    EXPECT_EQ(r, 1.0f);
}

// A slider move reads the other boxes too, so the 200 still waiting in the divisions box is
// checked and cut to 80 although that box was never left.
TEST_F(ParameterBoxes, TheSliderReadsTheWholeDialog)
{
    CylinderDialog &d = open<CylinderDialog>(cylinder, 3);
    type(d.divisionsBox(), QStringLiteral("200"));
    d.ratioSlider().setValue(40);
    EXPECT_EQ(messages.texts, (QStringList{QStringLiteral("入力値は 3～80 の範囲で指定してください")}));
    EXPECT_EQ(d.divisionsBox().text(), QStringLiteral("80"));
}

TEST_F(ParameterBoxes, PicturesDrawNoMoreThanTheBoxesAllow)
{
    SphereDialog &d = open<SphereDialog>(sphere, 1);
    // The texts are only set, with no Preview and no box left, so the pictures work from unchecked
    // input. Without a limit, 1e9 divisions would mean that many points to draw.
    d.verticalDivisionsBox().setText(QStringLiteral("1e9"));
    d.horizontalDivisionsBox().setText(QStringLiteral("-5"));
    d.horizontalAngleBox(1).setText(QStringLiteral("1e30"));
    // An arc of n divisions has n + 1 points, as both of its ends count.
    EXPECT_EQ(d.verticalPicture().drawing().arc.size(), SphereDialog::kVerticalDivisionsMax + 1);
    const SpanDrawing h = d.horizontalPicture().drawing();
    EXPECT_EQ(h.arc.size(), SphereDialog::kHorizontalDivisionsMin + 1);
    // The picture goes back to the dialog's held number of divisions, since there is no number to
    // limit.
    d.verticalDivisionsBox().setText(QStringLiteral("分割"));
    EXPECT_EQ(d.verticalPicture().drawing().arc.size(), d.parameters().verticalDivisions + 1)
        << "a text that is no number draws the last value taken";
}

TEST_F(ParameterBoxes, TheCylinderShowsOneRadiusOnAFullTurnWithoutSection)
{
    CylinderDialog &d = open<CylinderDialog>(cylinder, 3);
    // The checks below start from a cylinder without a section, so the test stops if the fixture's
    // shape has one.
    ASSERT_EQ(d.sectionFrame().value(), 0);
    // `opening` is true for the full turn, false once the span ends at 180 degrees, and true again
    // as soon as a section is chosen.
    EXPECT_TRUE(d.picture().drawing().opening);
    d.angleBox(1).setText(QStringLiteral("180.00"));
    EXPECT_FALSE(d.picture().drawing().opening);
    d.sectionFrame().option(1).click();
    EXPECT_TRUE(d.picture().drawing().opening);
}

TEST_F(ParameterBoxes, AHorizontalDragKeepsTheEndItChoseAtThePress)
{
    SphereDialog &d = open<SphereDialog>(sphere, 1);
    // A span from 350 to 30 crosses zero, where the nearer end depends on whether angles are
    // wrapped. Plain differences are used for the choice.
    d.horizontalAngleBox(0).setText(QStringLiteral("350.00"));
    d.horizontalAngleBox(1).setText(QStringLiteral("30.00"));
    SpanPictureBox &picture = d.horizontalPicture();
    // Turns degrees into points of the picture, so the test does not depend on its size in pixels.
    const SpanPictureFrame frame = picture.frame();
    // Pressed at -5 degrees: the end moves (355 against 35).
    QTest::mousePress(&picture, Qt::LeftButton, {}, frame.pointAt(-5));
    EXPECT_EQ(d.horizontalAngleBox(0).text(), QStringLiteral("350.00"));
    EXPECT_EQ(d.horizontalAngleBox(1).text(), QStringLiteral("-5.00"));
    // Dragged on next to the start, the end still moves.
    QMouseEvent move(QEvent::MouseMove, QPointF(frame.pointAt(-10)), picture.mapToGlobal(QPointF(frame.pointAt(-10))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // A move during a drag names no button as changed and the left one as held. If none were held,
    // it would not count as a drag.
    QCoreApplication::sendEvent(&picture, &move);
    EXPECT_EQ(d.horizontalAngleBox(0).text(), QStringLiteral("350.00"));
    // Asks only that the end moved on from -5, not for an exact angle.
    EXPECT_NE(d.horizontalAngleBox(1).text(), QStringLiteral("-5.00"));
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, frame.pointAt(-10));
    EXPECT_TRUE(d.buttons().restoreButton()->isEnabled()) << "a drag is an edit";
}

TEST_F(ParameterBoxes, LeavingAnAngleBoxPutsTheSpanInItsNormalForm)
{
    SphereDialog &d = open<SphereDialog>(sphere, 1);
    // Typed but not left, to show that leaving the angle box reads the other boxes as well.
    type(d.sizeBox(0), QStringLiteral("2000"));
    type(d.verticalAngleBox(0), QStringLiteral("-30"));
    d.verticalAngleBox(1).setText(QStringLiteral("60"));
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&d.verticalAngleBox(0), &leave);
    // The larger angle goes first: -30 and 60 come back as 60 and -30.
    EXPECT_EQ(d.verticalAngleBox(0).text(), QStringLiteral("60.00"));
    EXPECT_EQ(d.verticalAngleBox(1).text(), QStringLiteral("-30.00"));
    EXPECT_EQ(d.sizeBox(0).text(), QStringLiteral("2000.0")) << "every box was read";
    // The shape still has its old size, since the values read stay in the dialog.
    EXPECT_EQ(stateOf(sphere).size.x, 1000.0f) << "leaving a box changes no shape";
    // This reason is given when another window becomes active, as when a message opens. The text
    // staying `10` instead of becoming `10.00` shows that the box was not read.
    QFocusEvent toMessage(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    d.verticalAngleBox(0).setText(QStringLiteral("10"));
    QCoreApplication::sendEvent(&d.verticalAngleBox(0), &toMessage);
    EXPECT_EQ(d.verticalAngleBox(0).text(), QStringLiteral("10")) << "a focus taken by another window reads nothing";
}

// ---------------------------------------------------------------- the opener

struct OpenCase {
    const char *name;
    /// After the cuboid was marked as just made: the working state, the group and another shape of it.
    std::function<void(WorkingState &, int group, int other)> arrange;
};

// However the mark stood before, opening the properties must leave the same state, so the rows
// vary only what comes before the opening.
class NewShapeMark : public ShapeDialogFixture, public testing::WithParamInterface<OpenCase> {};

TEST_P(NewShapeMark, IsClearedByOpeningTheProperties)
{
    // Marks the cuboid first, because the rows then alter that mark or the group behind it.
    markCreated(cuboid);
    GetParam().arrange(context.state, group, cylinder);
    open(cuboid, 2);
    // Its Cancel keeps the shape, however new it is.
    EXPECT_EQ(context.state.g_ShapeIsNew, 0);
    // Compared with a default-constructed mark, so the whole record must be reset and not just its
    // shape.
    EXPECT_EQ(context.state.g_CreatedShape, WorkingState::CreatedShapeMark{});
    EXPECT_EQ(context.state.g_ModelAdded, 1);
}

// One row leaves the mark as it is. The others clear the flag, point the mark at another shape, or
// add a shape to the group after the marking.
INSTANTIATE_TEST_SUITE_P(
    Opening, NewShapeMark,
    testing::Values(OpenCase{"TheShapeJustMade", [](WorkingState &, int, int) {}},
                    OpenCase{"NotMarkedNew", [](WorkingState &st, int, int) { st.g_ShapeIsNew = 0; }},
                    OpenCase{"AnotherShapeWasMade",
                             [](WorkingState &st, int, int other) { st.g_CreatedShape.shape = other; }},
                    OpenCase{"TheGroupChangedSince", [](WorkingState &, int group, int) { Qvi_CreateShape(group, 2); }}),
    [](const testing::TestParamInfo<OpenCase> &info) { return std::string(info.param.name); });

class TypeWithoutDialog : public ShapeDialogFixture, public testing::WithParamInterface<int> {};

// The counterpart of the test above: with no dialog to open, the new-shape mark must survive and
// `g_ModelAdded` must stay 0, whereas a real opening clears the mark and sets 1.
TEST_P(TypeWithoutDialog, OpensNothingAndChangesNothing)
{
    markCreated(cuboid);
    // The cuboid is selected under the type being tested, so selection and opener agree on a type
    // that does not match the shape's own.
    select(cuboid, GetParam());
    opener.open(group, cuboid, GetParam());
    EXPECT_EQ(opener.openDialog(), nullptr);
    EXPECT_EQ(context.g_ProgramState, 4);
    EXPECT_EQ(context.state.g_ShapeIsNew, 1);
    EXPECT_EQ(context.state.g_OpenShapeDialogType, -1);
    EXPECT_EQ(context.state.g_ModelAdded, 0);
    // An empty list shows that the opener returned before making any of the calls the fixture
    // records.
    EXPECT_TRUE(calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Types, TypeWithoutDialog, testing::Values(6, 7, 8, 11));

} // namespace
} // namespace sora::test

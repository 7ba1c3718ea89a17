// The roof dialog with the real engine: what reaches the roof on Preview, OK
// and Cancel for a hip and a gable roof, which boxes each form offers, the
// direction switch's rule for "厚み", "等傾斜にする", a drag in the plan, the
// range of "厚み" and a refresh after a pane edit.

#include "shape_dialog_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "shapes/roof_dialog.h"
#include "shapes/roof_plan_picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace sora {
// Each test opens the dialog on one roof, acts through its widgets and reads the record back from
// the engine, which tells a value held only in the dialog from one that was written. The dialog
// shows lengths while the engine keeps fractions of the plan, so many expected values are a length
// divided by 6000 or 4000. A test that needs another roof calls setRoof before openRoof, because
// the values found at opening are what Restore and Cancel return to. PrintTo lets GoogleTest print
// a record readably.
void PrintTo(const RoofParameters &p, std::ostream *os)
{
    *os << "{type " << p.roofType << ", x " << p.fractionX << ", y " << p.fractionY << ", third " << p.third
        << ", direction " << p.direction << "}";
}
} // namespace sora

namespace sora::test {
namespace {

/// The fixture's group with a roof "屋根" of plan 6000 x 4000, 2000 high: a
/// hip roof whose top is half the plan each way.
class RoofDialogFixture : public ShapeDialogFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, because the roof is added to the group it provides. The
        // fractions of 0.5 then show as 3000.0 and 2000.0 in the first two boxes.
        ShapeDialogFixture::SetUp();
        roof = makeShape(RoofDialog::kShapeType, QStringLiteral("屋根"), {0, 0, 3000}, {}, {6000, 4000, 2000});
        setRoof({HipRoof, 0.5f, 0.5f, 0, 0});
    }

    void setRoof(RoofParameters p)
    {
        ASSERT_EQ(Qvi_SetRoofParameter(group, roof, p.roofType, p.fractionX, p.fractionY, p.third, p.direction), 0);
    }
    RoofParameters roofRecord() const
    {
        // If the call fills nothing, the -1 values remain and match no expected record, so a
        // failed read cannot pass for a result.
        RoofParameters p{-1, -1, -1, -1, -1};
        Qvi_GetRoofParameter(group, roof, p.roofType, p.fractionX, p.fractionY, p.third, p.direction);
        return p;
    }
    RoofDialog &openRoof() { return open<RoofDialog>(roof, RoofDialog::kShapeType); }

    int roof = -1;
};

/// The type chosen from the list as the user chooses it.
void chooseType(RoofDialog &d, int type)
{
    d.typeCombo().setCurrentIndex(type);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand.
    emit d.typeCombo().activated(type);
}

/// Text typed by the user.
void type(QLineEdit &box, const char *text)
{
    box.setText(QString::fromUtf8(text));
    // setText does not emit textEdited either. Without this signal the new text would not look
    // like a user's edit.
    emit box.textEdited(box.text());
}

// Compares field by field, so a failure names the field that differs. The fractions come from
// dividing a length by the plan, hence the comparison that tolerates float rounding.
void expectRecord(const RoofParameters &actual, const RoofParameters &expected)
{
    EXPECT_EQ(actual.roofType, expected.roofType);
    EXPECT_FLOAT_EQ(actual.fractionX, expected.fractionX);
    EXPECT_FLOAT_EQ(actual.fractionY, expected.fractionY);
    EXPECT_FLOAT_EQ(actual.third, expected.third);
    EXPECT_EQ(actual.direction, expected.direction);
}

// ---------------------------------------------------------------- outcomes

struct OutcomeCase {
    const char *name;
    // Runs the whole user action, including the button that ends it, and may close the dialog.
    std::function<void(RoofDialog &)> act;
    RoofParameters engineKeeps;
    bool stillOpen;
};

class RoofOutcome : public RoofDialogFixture, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(RoofOutcome, LeavesTheEngineTheRecordItShould)
{
    const OutcomeCase &c = GetParam();
    RoofDialog &d = openRoof();
    ASSERT_EQ(context.state.g_OpenShapeDialogType, RoofDialog::kShapeType);
    ASSERT_EQ(d.windowTitle(), QStringLiteral("屋根プロパティ"));
    c.act(d);
    // The record comes from the engine and the open state from the opener. The dialog reference is
    // not used after act, since the dialog may have closed by then.
    expectRecord(roofRecord(), c.engineKeeps);
    EXPECT_EQ(opener.openDialog() != nullptr, c.stillOpen);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
}

void preview(RoofDialog &d) { d.buttons().previewButton()->click(); }
void ok(RoofDialog &d) { d.buttons().okButton()->click(); }

INSTANTIATE_TEST_SUITE_P(
    Roofs, RoofOutcome,
    testing::Values(
        OutcomeCase{"PreviewWritesTheTypedTop",
                    [](RoofDialog &d) {
                        // Width is a part of the plan's X and height a part of its Y: 1500 / 6000
                        // = 0.25 and 3000 / 4000 = 0.75.
                        type(d.parameterBox(0), "1500");
                        type(d.parameterBox(1), "3000");
                        preview(d);
                    },
                    {HipRoof, 0.25f, 0.75f, 0, 0}, true},
        OutcomeCase{"GableAlongYWithItsThickness",
                    [](RoofDialog &d) {
                        chooseType(d, GableRoof);
                        // The gable has to be chosen first: the direction switch is disabled for a
                        // hip roof, and click() does nothing on a disabled button.
                        d.directionCheck().click();
                        type(d.parameterBox(0), "2400");
                        // With direction 1 the thickness is measured on X, like the band's width:
                        // 600 / 6000 = 0.1 and 2400 / 6000 = 0.4.
                        type(d.parameterBox(2), "600");
                        ok(d);
                    },
                    {GableRoof, 0.4f, 0.5f, 0.1f, 1}, false},
        OutcomeCase{"GableAlongXMeasuresTheThicknessOnY",
                    [](RoofDialog &d) {
                        chooseType(d, GableRoof);
                        type(d.parameterBox(1), "2000");
                        // With direction 0 it is measured on Y: 500 / 4000 = 0.125. Divided by
                        // 6000 it would be about 0.083, so the row tells the two axes apart.
                        type(d.parameterBox(2), "500");
                        ok(d);
                    },
                    {GableRoof, 0.5f, 0.5f, 0.125f, 0}, false},
        OutcomeCase{"CancelAfterPreviewPutsTheRoofBack",
                    [](RoofDialog &d) {
                        chooseType(d, GableRoof);
                        type(d.parameterBox(1), "1000");
                        // Preview puts the gable into the engine, so the expected hip roof can
                        // only come from Cancel writing the opening record back.
                        preview(d);
                        d.buttons().cancelButton()->click();
                    },
                    {HipRoof, 0.5f, 0.5f, 0, 0}, false},
        OutcomeCase{"RestoreThenOkKeepsTheOpeningValues",
                    [](RoofDialog &d) {
                        type(d.parameterBox(0), "600");
                        d.buttons().restoreButton()->click();
                        // The opening fraction of 0.5 times 6000. The 600 typed before must leave
                        // no trace in the record OK writes.
                        EXPECT_EQ(d.parameterBox(0).text(), QStringLiteral("3000.0"));
                        ok(d);
                    },
                    {HipRoof, 0.5f, 0.5f, 0, 0}, false},
        OutcomeCase{"TheCloseBoxCancels",
                    [](RoofDialog &d) {
                        type(d.parameterBox(0), "600");
                        preview(d);
                        d.close();
                    },
                    {HipRoof, 0.5f, 0.5f, 0, 0}, false},
        OutcomeCase{"EscapeDoesNotCancel",
                    [](RoofDialog &d) {
                        type(d.parameterBox(0), "600");
                        preview(d);
                        // A plain QDialog rejects on Escape. Here the previewed width of 600 /
                        // 6000 = 0.1 has to stay in the engine and the dialog has to stay open.
                        QTest::keyClick(&d.parameterBox(1), Qt::Key_Escape);
                    },
                    {HipRoof, 0.1f, 0.5f, 0, 0}, true},
        OutcomeCase{"EnterPressesOk",
                    [](RoofDialog &d) {
                        type(d.parameterBox(1), "1000");
                        // The key goes to the box just typed in, so OK must read a text whose box
                        // has not been left: 1000 / 4000 = 0.25.
                        QTest::keyClick(&d.parameterBox(1), Qt::Key_Return);
                    },
                    {HipRoof, 0.5f, 0.25f, 0, 0}, false}),
    [](const testing::TestParamInfo<OutcomeCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the forms' boxes

struct FormCase {
    const char *name;
    RoofParameters roof;
    // In the order of parameterBox: width, height, thickness. Each label must be enabled or
    // disabled along with its box.
    std::array<bool, 3> boxesEnabled;
    bool equalSlopes, direction;
    const char *thickness; ///< what "厚み" shows
};

class RoofForm : public RoofDialogFixture, public testing::WithParamInterface<FormCase> {};

TEST_P(RoofForm, OffersTheBoxesOfItsForm)
{
    const FormCase &c = GetParam();
    setRoof(c.roof);
    RoofDialog &d = openRoof();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.parameterBox(i).isEnabled(), c.boxesEnabled[std::size_t(i)]) << "box " << i;
        EXPECT_EQ(d.parameterLabel(i).isEnabled(), c.boxesEnabled[std::size_t(i)]) << "label " << i;
    }
    EXPECT_EQ(d.equalSlopesButton().isEnabled(), c.equalSlopes);
    EXPECT_EQ(d.directionCheck().isEnabled(), c.direction);
    EXPECT_EQ(d.directionCheck().isChecked(), c.roof.direction == 1);
    EXPECT_EQ(d.typeCombo().currentIndex(), c.roof.roofType);
    EXPECT_EQ(d.parameterBox(2).text(), QString::fromUtf8(c.thickness));
    // Filling the boxes at opening must not count as an edit, so there is nothing to restore yet.
    EXPECT_FALSE(d.buttons().restoreButton()->isEnabled());
}

// The same fraction of 0.1 shows as 600.0 only for the gable with direction 1, which measures on
// X. The gable with direction 0 measures on Y and shows 400.0, and so does the hip roof, even
// though its stored direction is 1.
INSTANTIATE_TEST_SUITE_P(
    Forms, RoofForm,
    testing::Values(FormCase{"Hip", {HipRoof, 0.5f, 0.5f, 0.1f, 1}, {true, true, false}, true, false, "400.0"},
                    FormCase{"GableAlongY", {GableRoof, 0.5f, 0.5f, 0.1f, 1}, {true, false, true}, false, true,
                             "600.0"},
                    FormCase{"GableAlongX", {GableRoof, 0.5f, 0.5f, 0.1f, 0}, {false, true, true}, false, true,
                             "400.0"}),
    [](const testing::TestParamInfo<FormCase> &info) { return std::string(info.param.name); });

using RoofDialogTest = RoofDialogFixture;

TEST_F(RoofDialogTest, TurningAGableResetsAThicknessItsBandLeavesNoRoomFor)
{
    // A band of 0.2 across X leaves (1 - 0.2) / 2 = 0.4 on each side, so this thickness just fits.
    // Across Y the band of 0.5 leaves only 0.25, so turning the roof makes 0.4 too large.
    setRoof({GableRoof, 0.2f, 0.5f, 0.4f, 1});
    RoofDialog &d = openRoof();
    EXPECT_FLOAT_EQ(d.parameters().third, 0.4f) << "0.4 fits beside a band of 0.2 across X";
    d.directionCheck().click();
    EXPECT_FLOAT_EQ(d.parameters().third, 0.125f) << "(1 - 0.5) / 4";
    // The reset value is half the room left beside the band, now measured on Y: 0.125 * 4000 =
    // 500.
    EXPECT_EQ(d.parameterBox(2).text(), QStringLiteral("500.0"));
    EXPECT_FALSE(d.parameterBox(0).isEnabled());
    EXPECT_TRUE(d.buttons().restoreButton()->isEnabled());
    chooseType(d, HipRoof);
    EXPECT_FLOAT_EQ(d.parameters().third, 0.125f) << "a hip roof keeps it";
    EXPECT_FALSE(d.parameterBox(2).isEnabled());
}

TEST_F(RoofDialogTest, TheThicknessStaysWithinWhatTheBandLeaves)
{
    setRoof({GableRoof, 0.5f, 0.5f, 0.1f, 1});
    RoofDialog &d = openRoof();
    // The band of 0.5 leaves 0.25 of 6000 on each side, which makes 1500 the upper limit. OK
    // reports the 2000, brings it down to the limit and writes that.
    type(d.parameterBox(2), "2000");
    d.buttons().okButton()->click();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("入力値は 0～1500 の範囲で指定してください")});
    EXPECT_FLOAT_EQ(roofRecord().third, 0.25f) << "1500 of 6000";
}

TEST_F(RoofDialogTest, AnUntouchedThicknessThatNoLongerFitsIsCheckedToo)
{
    setRoof({GableRoof, 0.5f, 0.5f, 0.25f, 1});
    RoofDialog &d = openRoof();
    // 4500 / 6000 = 0.75 leaves 0.125 on each side, or 750. The thickness opened at 0.25, or 1500,
    // which was just allowed beside the old band, so widening the band alone puts it out of range.
    type(d.parameterBox(0), "4500");
    d.buttons().okButton()->click();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("入力値は 0～750 の範囲で指定してください")});
    expectRecord(roofRecord(), {GableRoof, 0.75f, 0.5f, 0.125f, 1});
}

// ---------------------------------------------------------------- 等傾斜にする

struct SlopeCase {
    const char *name;
    const char *sizeX, *sizeY;
    float fractionX, fractionY;
    const char *width, *height;
};

class EqualSlopesButton : public RoofDialogFixture, public testing::WithParamInterface<SlopeCase> {};

TEST_P(EqualSlopesButton, GivesTheHipRoofTheTopOfEqualSlopes)
{
    const SlopeCase &c = GetParam();
    RoofDialog &d = openRoof();
    ASSERT_TRUE(d.equalSlopesButton().isEnabled());
    // The plan is typed before the button is pressed and is not previewed, so the button has to
    // work from the sizes in the boxes and not from those in the engine.
    type(d.sizeBox(0), c.sizeX);
    type(d.sizeBox(1), c.sizeY);
    d.equalSlopesButton().click();
    EXPECT_EQ(d.parameterBox(0).text(), QString::fromUtf8(c.width));
    EXPECT_EQ(d.parameterBox(1).text(), QString::fromUtf8(c.height));
    EXPECT_TRUE(d.buttons().restoreButton()->isEnabled());
    d.buttons().okButton()->click();
    // OK writes fractions of the newly typed plan, not of the 6000 x 4000 one the roof opened
    // with.
    expectRecord(roofRecord(), {HipRoof, c.fractionX, c.fractionY, 0, 0});
}

// Equal slopes run in from all four eaves by half the shorter side. For 6000 x 4000 that is 2000
// from each end, which leaves a ridge of 6000 - 4000 = 2000, or 1/3 of X, with no extent in Y. A
// square plan leaves a point, so both fractions are 0.
INSTANTIATE_TEST_SUITE_P(Plans, EqualSlopesButton,
                         testing::Values(SlopeCase{"SixByFour", "6000", "4000", 1.0f / 3, 0, "2000.0", "0.0"},
                                         SlopeCase{"FourBySix", "4000", "6000", 0, 1.0f / 3, "0.0", "2000.0"},
                                         SlopeCase{"Square", "5000", "5000", 0, 0, "0.0", "0.0"}),
                         [](const testing::TestParamInfo<SlopeCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the plan picture

void sendMouse(QWidget &w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    // A move names no button of its own, while a press and a release name the left one. The
    // buttons argument is the state after the event, so a release passes NoButton.
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

TEST_F(RoofDialogTest, DraggingTheTopsCornerChangesBothFractionsAndTheBoxesFollow)
{
    RoofDialog &d = openRoof();
    RoofPlanPicture &picture = d.picture();
    const RoofPlanDrawing before = picture.drawing();
    const QPoint corner(before.top.rx2, before.top.ry2);
    sendMouse(picture, QEvent::MouseButtonPress, corner, Qt::LeftButton);
    // Pressed at the corner, two edges are held at once, which is why a single drag can change
    // both fractions.
    EXPECT_EQ(picture.grab(), (RoofGrab{false, true, true, false}));
    // Out past the eaves on both axes: the top becomes the whole plan.
    sendMouse(picture, QEvent::MouseMove, corner + QPoint(200, 200), Qt::LeftButton);
    sendMouse(picture, QEvent::MouseButtonRelease, corner + QPoint(200, 200), Qt::NoButton);
    EXPECT_FLOAT_EQ(d.parameters().fractionX, 1);
    EXPECT_FLOAT_EQ(d.parameters().fractionY, 1);
    EXPECT_EQ(d.parameterBox(0).text(), QStringLiteral("6000.0"));
    EXPECT_EQ(d.parameterBox(1).text(), QStringLiteral("4000.0"));
    EXPECT_TRUE(d.buttons().restoreButton()->isEnabled()) << "a drag is an edit";
    // The drag has changed the dialog's parameters and boxes only; the engine keeps the opening
    // roof until Preview.
    expectRecord(roofRecord(), {HipRoof, 0.5f, 0.5f, 0, 0});
    // This event still lists the left button as held, so the picture has to remember the release
    // itself and cannot go by the button state of a move.
    sendMouse(picture, QEvent::MouseMove, corner, Qt::LeftButton);
    EXPECT_FLOAT_EQ(d.parameters().fractionX, 1) << "released, a move drags nothing";
    d.buttons().previewButton()->click();
    expectRecord(roofRecord(), {HipRoof, 1, 1, 0, 0});
}

TEST_F(RoofDialogTest, AGableAlongYDragsOnlyTheWidthOfItsBand)
{
    setRoof({GableRoof, 0.5f, 0.5f, 0.1f, 1});
    RoofDialog &d = openRoof();
    RoofPlanPicture &picture = d.picture();
    const RoofPlanDrawing plan = picture.drawing();
    // A point on the left edge of the band, one pixel inside the plan's upper edge.
    const QPoint leftEnd(plan.top.rx1, plan.plan.T + 1);
    sendMouse(picture, QEvent::MouseButtonPress, leftEnd, Qt::LeftButton);
    // Far past the left eave, so the width stops at the whole plan, a fraction of 1. The 30 pixels
    // downward must leave the Y fraction alone.
    sendMouse(picture, QEvent::MouseMove, leftEnd + QPoint(-500, 30), Qt::LeftButton);
    EXPECT_FLOAT_EQ(d.parameters().fractionX, 1);
    EXPECT_FLOAT_EQ(d.parameters().fractionY, 0.5f);
}

TEST_F(RoofDialogTest, AnEditInAPaneKeepsTheFractionsOfTheNewPlan)
{
    RoofDialog &d = openRoof();
    // The size goes into the edit record before Mdl_SetData makes the open dialog take it up. The
    // fractions stay at 0.5, so the boxes follow the new plan: 3000 * 0.5 = 1500 and 8000 * 0.5 =
    // 4000.
    nameOffset.record().g_EditSize = {3000, 8000, 2000};
    opener.Mdl_SetData(QStringLiteral("Mdl_RoofForm"));
    EXPECT_EQ(d.parameterBox(0).text(), QStringLiteral("1500.0"));
    EXPECT_EQ(d.parameterBox(1).text(), QStringLiteral("4000.0"));
    EXPECT_EQ(d.picture().drawing().plan.DH, d.picture().layout().AH) << "a deep plan fills the height";
}

} // namespace
} // namespace sora::test

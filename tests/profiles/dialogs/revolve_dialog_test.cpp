// The solid of revolution's own controls: the angle boxes' normal form (whole
// degrees, equal angles a full turn from any start, an end within 360 of
// the start), the division box's range, the dial's drag and its drawing
// while a box is being typed in, and Enter in a box.

#include "profile_dialog_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "shapes/span_picture_box.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace sora::test {
namespace {

using RevolveDialogTest = ProfileDialogFixture;

/// The engine's angles of the solid of revolution.
AngleSpan engineAngles(int group, int shape)
{
    int count = 0, divisions = 0, smoothing = 0, section = 0;
    float start = 0, end = 0;
    // Both buffers are sized before the call, and the count is fetched first because the parameter
    // call takes it too. Only the two angles are passed on.
    std::vector<ProfilePoint> points(16);
    std::vector<int> flags(16);
    Qvi_GetRevolvePointNum(group, shape, count);
    Qvi_GetRevolveParameter(group, shape, divisions, start, end, smoothing, section, count, points, flags);
    return {start, end};
}

// Angles are kept as text, so a case checks the two shown decimals as well as the value. The
// warnings are the messages expected from leaving both boxes together.
struct AngleCase {
    const char *name;
    const char *start, *end; ///< typed, the end box left last
    const char *shownStart, *shownEnd;
    int warnings;
};

TEST_F(RevolveDialogTest, TypedAnglesTakeTheirNormalFormAndReachTheEngineAsShown)
{
    // An end too far from the start moves by a full turn: 300 is 600 past -300, and 300 - 360 =
    // -60 is 240 past it. In the other direction -300 + 360 = 60, which is 240 below 300 and may
    // stay below. Halves round to the even degree, so 44.5 gives 44 and 45.5 gives 46.
    const AngleCase cases[] = {
        {"EqualAnglesAreAFullTurn", "0", "0", "0.00", "360.00", 0},
        {"AFullTurnFromAStartAboveZeroIsKept", "10", "10", "10.00", "370.00", 0},
        {"AnEndMoreThanATurnPastTheStartComesBack", "-300", "300", "-300.00", "-60.00", 0},
        {"AnEndMoreThanATurnBelowTheStartComesUp", "300", "-300", "300.00", "60.00", 0},
        {"AnAngleAboveTheRangeIsWarnedAndLimited", "400.7", "90", "0.00", "90.00", 1},
        {"HalvesGoToTheEvenDegreeDown", "44.5", "90", "44.00", "90.00", 0},
        {"HalvesGoToTheEvenDegreeUp", "45.5", "90", "46.00", "90.00", 0},
        {"NegativeAnglesKeepTheirSignInTheModulo", "-10", "-375", "-10.00", "350.00", 1},
    };
    for (const AngleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The presenter is shared by all cases, so it is emptied for the count to belong to this
        // case alone.
        messages.texts.clear();
        auto &d = open<RevolveDialog>(revolve, 6);
        type(d.angleBox(0), QString::fromLatin1(c.start));
        leave(d.angleBox(0));
        // The end is entered after the start because its normal form depends on the start: a typed
        // 10 stays a plain angle after 0 but becomes 370 after 10.
        type(d.angleBox(1), QString::fromLatin1(c.end));
        leave(d.angleBox(1));
        EXPECT_EQ(d.angleBox(0).text(), QString::fromLatin1(c.shownStart));
        EXPECT_EQ(d.angleBox(1).text(), QString::fromLatin1(c.shownEnd));
        EXPECT_EQ(messages.texts.size(), c.warnings) << messages.texts.join(QLatin1Char('\n')).toStdString();

        // Preview reads the boxes again: no further warning, and the engine
        // takes the angles as shown.
        d.buttons().previewButton()->click();
        EXPECT_EQ(messages.texts.size(), c.warnings);
        const AngleSpan stored = engineAngles(group, revolve);
        // The shown text is the reference here. Whole degrees lose nothing in two decimals, so box
        // and engine must agree.
        EXPECT_FLOAT_EQ(stored.start, d.angleBox(0).text().toFloat());
        EXPECT_FLOAT_EQ(stored.end, d.angleBox(1).text().toFloat());
        d.buttons().cancelButton()->click();
    }
}

TEST_F(RevolveDialogTest, ThePreviewOfAnglesTypedWithoutLeavingTheBoxesIsInTheEnginesRange)
{
    auto &d = open<RevolveDialog>(revolve, 6);
    type(d.angleBox(0), QStringLiteral("300"));
    type(d.angleBox(1), QStringLiteral("-300"));
    // Neither box has been left, so Preview has to normalise the angles itself. -300 lies 600
    // below 300; one turn up gives 60, which must appear in the box as well as in the engine.
    d.buttons().previewButton()->click();
    const AngleSpan stored = engineAngles(group, revolve);
    EXPECT_FLOAT_EQ(stored.start, 300);
    EXPECT_FLOAT_EQ(stored.end, 60);
    EXPECT_EQ(d.angleBox(1).text(), QStringLiteral("60.00"));
    d.buttons().cancelButton()->click();
}

TEST_F(RevolveDialogTest, DivisionsAreWholeNumbersFromTwoToEighty)
{
    // Both limits are inclusive: 80 passes silently, while 1 and 100 are moved to the nearest
    // limit with a warning. Rounding 2.6 to 3 is no range error and gives no warning.
    const struct {
        const char *typed;
        const char *shown;
        int warnings;
    } cases[] = {{"1", "2", 1}, {"100", "80", 1}, {"2.6", "3", 0}, {"80", "80", 0}};
    // One dialog serves all rows, so each row starts from the value the previous one left behind.
    auto &d = open<RevolveDialog>(revolve, 6);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        messages.texts.clear();
        type(d.divisionsBox(), QString::fromLatin1(c.typed));
        leave(d.divisionsBox());
        EXPECT_EQ(d.divisionsBox().text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(messages.texts.size(), c.warnings);
        EXPECT_EQ(d.parameters().divisions, QString::fromLatin1(c.shown).toInt());
        // The dial draws that many chords.
        EXPECT_EQ(d.dial().drawing().arc.size(), d.parameters().divisions + 1);
    }
    d.buttons().cancelButton()->click();
}

TEST_F(RevolveDialogTest, EnterInABoxReadsItAndPressesNoButton)
{
    auto &d = open<RevolveDialog>(revolve, 6);
    // The start is 0 on opening, so an end of 0 makes equal angles. The 360.00 below therefore
    // proves that Enter had the box read and normalised.
    type(d.angleBox(1), QStringLiteral("0"));
    QTest::keyClick(&d.angleBox(1), Qt::Key_Return);
    EXPECT_EQ(d.angleBox(1).text(), QStringLiteral("360.00"));
    EXPECT_NE(opener.openDialog(), nullptr) << "Enter did not press OK";
    // A QDialog normally answers an unhandled Enter by clicking its default button. An option
    // button has no text to read, so this checks that the dialog stays open there too.
    QTest::keyClick(&d.smoothingOption(1), Qt::Key_Return);
    EXPECT_NE(opener.openDialog(), nullptr);
    d.buttons().cancelButton()->click();
}

/// A move of the dial with the left button held.
void dragTo(SpanPictureBox &dial, QPoint point)
{
    // A move changes no button, so the button is NoButton while the held buttons carry the left
    // one. sendEvent delivers before it returns, so callers can check the boxes on the next line.
    QMouseEvent move(QEvent::MouseMove, QPointF(point), dial.mapToGlobal(QPointF(point)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dial, &move);
}

TEST_F(RevolveDialogTest, TheDialDragMovesTheNearerAngleUntilTheRelease)
{
    auto &d = open<RevolveDialog>(revolve, 6); // 0 to 90
    SpanPictureBox &dial = d.dial();
    // The frame turns an angle into the pixel at that angle on the dial, which lets the presses
    // below be written in degrees.
    const SpanPictureFrame frame = dial.frame();

    // As far from both: the end moves.
    QTest::mousePress(&dial, Qt::LeftButton, {}, frame.pointAt(45));
    // 45 is 45 degrees from both 0 and 90, and the tie goes to the end.
    EXPECT_EQ(d.angleBox(0).text(), QStringLiteral("0.00"));
    EXPECT_EQ(d.angleBox(1).text(), QStringLiteral("45.00"));
    QTest::mouseRelease(&dial, Qt::LeftButton, {}, frame.pointAt(45));
    EXPECT_TRUE(d.buttons().restoreButton()->isEnabled()) << "a drag is an edit";

    // Nearer the start (45 against 90): the start follows, even past the end.
    QTest::mousePress(&dial, Qt::LeftButton, {}, frame.pointAt(-45));
    EXPECT_EQ(d.angleBox(0).text(), QStringLiteral("-45.00"));
    // 135 is now nearer the end (90 away) than the start (180 away), yet the start keeps moving:
    // the angle is chosen at the press and held until the release.
    dragTo(dial, frame.pointAt(135));
    EXPECT_EQ(d.angleBox(0).text(), QStringLiteral("135.00"));
    EXPECT_EQ(d.angleBox(1).text(), QStringLiteral("45.00"));
    QTest::mouseRelease(&dial, Qt::LeftButton, {}, frame.pointAt(135));

    // At the centre nothing moves.
    QTest::mousePress(&dial, Qt::LeftButton, {}, QPoint(frame.cx, frame.cy));
    // The centre gives no direction, so a press there has no angle to set.
    EXPECT_EQ(d.angleBox(0).text(), QStringLiteral("135.00"));
    EXPECT_EQ(d.angleBox(1).text(), QStringLiteral("45.00"));
    QTest::mouseRelease(&dial, Qt::LeftButton, {}, QPoint(frame.cx, frame.cy));

    d.buttons().previewButton()->click();
    const AngleSpan stored = engineAngles(group, revolve);
    // An end below the start is kept when it lies within a turn of it: 45 is only 90 below 135, so
    // nothing is added.
    EXPECT_FLOAT_EQ(stored.start, 135);
    EXPECT_FLOAT_EQ(stored.end, 45);
    d.buttons().cancelButton()->click();
}

TEST_F(RevolveDialogTest, TheDialKeepsTheLastAnglesWhileABoxIsBeingTyped)
{
    auto &d = open<RevolveDialog>(revolve, 6);
    type(d.angleBox(1), QStringLiteral("180"));
    // This drawing is the baseline for the loop. It already shows 180 although the box has not
    // been left, so the dial follows each readable text.
    const SpanDrawing typed = d.dial().drawing();
    EXPECT_EQ(typed.arc.last(), d.dial().frame().pointAt(180));
    // None of these texts is a complete number, though each can occur on the way to one. The dial
    // must hold the 180 arc instead of falling back to 0.
    for (const char *unfinished : {"", "-", "1e", "."}) {
        SCOPED_TRACE(unfinished);
        type(d.angleBox(1), QString::fromLatin1(unfinished));
        EXPECT_EQ(d.dial().drawing().arc, typed.arc);
    }
    // A full turn from a start above zero is drawn whole.
    type(d.angleBox(0), QStringLiteral("10"));
    type(d.angleBox(1), QStringLiteral("370"));
    const SpanDrawing full = d.dial().drawing();
    // The arc from 10 to 370 closes on itself. The 24 divisions of the opened solid still need 25
    // points, one more than the chords, with the first and last coinciding.
    EXPECT_EQ(full.arc.first(), full.arc.last());
    EXPECT_EQ(full.arc.size(), 24 + 1);
    d.buttons().cancelButton()->click();
}

TEST_F(RevolveDialogTest, RestoreShowsTheOpeningValuesOfTheOwnControls)
{
    auto &d = open<RevolveDialog>(revolve, 6);
    type(d.divisionsBox(), QStringLiteral("7"));
    type(d.angleBox(1), QStringLiteral("200"));
    d.smoothingOption(1).click();
    // Previewing first puts the edited values into the engine, so Restore has to go back to the
    // values at opening and not merely to the last ones applied.
    d.buttons().previewButton()->click();
    d.buttons().restoreButton()->click();
    EXPECT_EQ(d.divisionsBox().text(), QStringLiteral("24"));
    EXPECT_EQ(d.angleBox(0).text(), QStringLiteral("0.00"));
    EXPECT_EQ(d.angleBox(1).text(), QStringLiteral("90.00"));
    EXPECT_TRUE(d.smoothingOption(0).isChecked());
    // The dial must follow the restored boxes, not keep the arc to 200.
    EXPECT_EQ(d.dial().drawing().arc.last(), d.dial().frame().pointAt(90));
    d.buttons().cancelButton()->click();
}

} // namespace
} // namespace sora::test

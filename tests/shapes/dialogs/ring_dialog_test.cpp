// The ring dialog's two spans: the normal form its angle boxes take when
// one is left, which end a press in a picture drags and where, and what the
// pictures draw from the boxes as they stand.

#include "type_dialog_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "shapes/ring_dialog.h"
#include "shapes/section_type_frame.h"
#include "shapes/span_picture_box.h"

#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

namespace sora::test {
namespace {

/// The section span's boxes (0) or the rotation span's (1).
QLineEdit &angleBox(RingDialog &d, int pair, int end)
{
    // Callers pass only 0 or 1 as pair, so 1 - pair names the other span. End 0 is the start
    // angle, end 1 the end angle.
    return pair == 0 ? d.sectionAngleBox(end) : d.rotationAngleBox(end);
}

SpanPictureBox &picture(RingDialog &d, int pair) { return pair == 0 ? d.sectionPicture() : d.rotationPicture(); }

// Delivers the focus-out event directly and synchronously, so the box's leave handling has
// finished on return, with no need for an active window or a real focus change.
void leave(QLineEdit &box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&box, &out);
}

struct NormalCase {
    const char *name;
    int pair;
    const char *start, *end;           ///< typed
    const char *shownStart, *shownEnd; ///< after the end box was left
    // How many messages have been shown once the end box is left; 0 where both typed angles are
    // accepted.
    int messages;
};

class RingSpanNormalForm : public TypeDialogFixture, public testing::WithParamInterface<NormalCase> {};

TEST_P(RingSpanNormalForm, IsTakenWhenABoxIsLeft)
{
    const NormalCase &c = GetParam();
    RingDialog &d = open<RingDialog>(ring, 5);
    const QString opening = recordOf(ring);
    type(angleBox(d, c.pair, 0), QString::fromUtf8(c.start));
    type(angleBox(d, c.pair, 1), QString::fromUtf8(c.end));
    // Only the end box is left, yet both are compared: a start typed as "0" must read "0.00" as
    // well, because the two angles are normalised together as one span.
    leave(angleBox(d, c.pair, 1));
    EXPECT_EQ(angleBox(d, c.pair, 0).text(), QString::fromUtf8(c.shownStart));
    EXPECT_EQ(angleBox(d, c.pair, 1).text(), QString::fromUtf8(c.shownEnd));
    EXPECT_EQ(messages.texts.size(), c.messages);
    EXPECT_EQ(recordOf(ring), opening) << "leaving a box changes no shape";
    EXPECT_EQ(angleBox(d, 1 - c.pair, 0).text(), QStringLiteral("0.00")) << "the other span stays";
    EXPECT_EQ(angleBox(d, 1 - c.pair, 1).text(), QStringLiteral("360.00"));
}

// -200 to 200 covers 400 degrees, more than a turn, so 360 comes off the end: 200 - 360 = -160. An
// end of 450 draws one message and then depends on the start: beside 10 it becomes 0.00, beside 0
// it becomes 360.00, the same full turn that 0 to 0 is written as.
INSTANTIATE_TEST_SUITE_P(
    Typed, RingSpanNormalForm,
    testing::Values(NormalCase{"EqualEndsAreAFullTurn", 0, "0", "0", "0.00", "360.00", 0},
                    NormalCase{"FractionsGoToWholeDegrees", 0, "10.6", "20.4", "11.00", "20.00", 0},
                    NormalCase{"AnEndBelowTheStartStays", 1, "350", "10", "350.00", "10.00", 0},
                    NormalCase{"MoreThanATurnComesBack", 0, "-200", "200", "-200.00", "-160.00", 0},
                    NormalCase{"AboveTheRangeThenATurnLess", 1, "10", "450", "10.00", "0.00", 1},
                    NormalCase{"AboveTheRangeFromZeroIsAFullTurn", 1, "0", "450", "0.00", "360.00", 1},
                    NormalCase{"BelowTheRangeIsNoTurn", 0, "-90", "-400", "-90.00", "0.00", 1}),
    [](const testing::TestParamInfo<NormalCase> &info) { return std::string(info.param.name); });

struct DragCase {
    const char *name;
    int pair;
    const char *start, *end;     ///< the boxes before the press
    std::optional<double> press; ///< the angle pressed at; none: the picture's centre
    // None: the button is released without a move, so the press alone has to set the angle.
    std::optional<double> moveTo;
    const char *shownStart, *shownEnd;
};

class RingPictureDrag : public TypeDialogFixture, public testing::WithParamInterface<DragCase> {};

TEST_P(RingPictureDrag, MovesTheEndChosenAtThePress)
{
    const DragCase &c = GetParam();
    RingDialog &d = open<RingDialog>(ring, 5);
    // setText does not emit textEdited, so filling the boxes does not count as an edit. The
    // Restore check at the end therefore reacts to the drag alone.
    angleBox(d, c.pair, 0).setText(QString::fromUtf8(c.start));
    angleBox(d, c.pair, 1).setText(QString::fromUtf8(c.end));
    SpanPictureBox &p = picture(d, c.pair);
    const SpanPictureFrame frame = p.frame();
    const QPoint at = c.press ? frame.pointAt(*c.press) : QPoint(frame.cx, frame.cy);
    QTest::mousePress(&p, Qt::LeftButton, {}, at);
    if (c.moveTo) {
        const QPointF to(frame.pointAt(*c.moveTo));
        // As in a real drag, the move names no button of its own and lists the left one as held.
        QMouseEvent move(QEvent::MouseMove, to, p.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&p, &move);
    }
    // Released at the point of the press, not of the move. The row that moves to -15 still expects
    // -16.00, so the release must not set the angle again.
    QTest::mouseRelease(&p, Qt::LeftButton, {}, at);
    EXPECT_EQ(angleBox(d, c.pair, 0).text(), QString::fromUtf8(c.shownStart));
    EXPECT_EQ(angleBox(d, c.pair, 1).text(), QString::fromUtf8(c.shownEnd));
    EXPECT_EQ(d.buttons().restoreButton()->isEnabled(), c.press.has_value()) << "a drag is an edit";
}

// Angles grow counterclockwise from the right. In the lower left case -135 is 135 degrees from the
// start at 0 and 225 from the end at 90, so the start moves and the end stays at 90.
INSTANTIATE_TEST_SUITE_P(
    Presses, RingPictureDrag,
    testing::Values(
        // Upper left at 45 degrees above the horizontal is 135; the start is nearer.
        DragCase{"UpperLeftQuarter", 0, "0.00", "90.00", 135.0, std::nullopt, "0.00", "135.00"},
        DragCase{"LowerLeftQuarter", 1, "0.00", "90.00", -135.0, std::nullopt, "-135.00", "90.00"},
        // 355 against 35 whole degrees away: the end moves, though the start is nearer around the circle.
        DragCase{"TheEndByWholeDegreesModulo360", 1, "350.00", "30.00", -5.0, std::nullopt, "350.00", "-5.00"},
        // Moved on next to the start (345 is 5 from it), the end still follows: the pixel there is at -15.95.
        DragCase{"TheChosenEndStaysForThePress", 0, "350.00", "30.00", -5.0, -15.0, "350.00", "-16.00"},
        DragCase{"TheCentreDoesNothing", 0, "10.00", "20.00", std::nullopt, std::nullopt, "10.00", "20.00"}),
    [](const testing::TestParamInfo<DragCase> &info) { return std::string(info.param.name); });

using RingPictures = TypeDialogFixture;

TEST_F(RingPictures, DrawNoMoreDivisionsThanTheBoxesAllow)
{
    RingDialog &d = open<RingDialog>(ring, 5);
    // "1e9" is a valid number, so only the limit keeps the picture from building an arc of a
    // billion steps.
    d.sectionDivisionsBox().setText(QStringLiteral("1e9"));
    d.rotationDivisionsBox().setText(QStringLiteral("-5"));
    // An arc of n divisions has n + 1 points, since both of its ends are counted.
    EXPECT_EQ(d.sectionPicture().drawing().arc.size(), RingDialog::kSectionDivisionsMax + 1);
    EXPECT_EQ(d.rotationPicture().drawing().arc.size(), RingDialog::kRotationDivisionsMin + 1);
    d.rotationDivisionsBox().setText(QStringLiteral("9999"));
    EXPECT_EQ(d.rotationPicture().drawing().arc.size(), RingDialog::kRotationDivisionsMax + 1);
    d.sectionDivisionsBox().setText(QStringLiteral("分割"));
    EXPECT_EQ(d.sectionPicture().drawing().arc.size(), d.parameters().sectionDivisions + 1)
        << "a text that is no number draws the last value taken";
}

TEST_F(RingPictures, OnlyTheSectionIsClosedByAChordAndNeitherDrawsRadii)
{
    RingDialog &d = open<RingDialog>(ring, 5);
    // With half a turn the two ends of each arc lie apart, so a closing chord has a real length
    // and its absence means something. A full turn would end where it starts.
    d.sectionAngleBox(1).setText(QStringLiteral("180.00"));
    d.rotationAngleBox(1).setText(QStringLiteral("180.00"));
    for (SpanPictureBox *p : {&d.sectionPicture(), &d.rotationPicture()}) {
        EXPECT_FALSE(p->drawing().opening);
        EXPECT_FALSE(p->drawing().closing);
    }
    // Selects the section type that closes the shape. The drawing has to be fetched again
    // afterwards, because the one below is a copy taken at that moment.
    d.sectionFrame().option(1).click();
    const SpanDrawing section = d.sectionPicture().drawing();
    ASSERT_TRUE(section.closing);
    // The chord runs from the end of the arc back to its start, which completes the outline in
    // drawing order.
    EXPECT_EQ(section.closing->p1(), section.arc.last());
    EXPECT_EQ(section.closing->p2(), section.arc.first());
    EXPECT_FALSE(d.rotationPicture().drawing().closing) << "the sweep's arc is never closed";
    // section(' ', 7) returns everything from the eighth field on, so a plain "0" shows that it is
    // the last field and still has its opening value.
    EXPECT_EQ(recordOf(ring).section(' ', 7), QStringLiteral("0")) << "the switch reaches the shape at Preview";
}

TEST_F(RingPictures, AnEndBelowTheStartIsDrawnPastTheRightHandDirection)
{
    RingDialog &d = open<RingDialog>(ring, 5);
    d.sectionAngleBox(0).setText(QStringLiteral("350.00"));
    d.sectionAngleBox(1).setText(QStringLiteral("10.00"));
    const SpanPictureFrame frame = d.sectionPicture().frame();
    const SpanDrawing drawing = d.sectionPicture().drawing();
    EXPECT_EQ(drawing.arc.first(), frame.pointAt(350));
    // The end of 10 lies below the start of 350 and is drawn as 10 + 360 = 370, so the arc covers
    // 20 degrees forward and not 340 backward.
    EXPECT_EQ(drawing.arc.last(), frame.pointAt(370));
    // Each step is 20 / 8 = 2.5 degrees, so point 4 lies at 350 + 4 * 2.5 = 360.
    EXPECT_EQ(drawing.arc.at(4), frame.pointAt(360)) << "8 divisions over 20 degrees";
}

} // namespace
} // namespace sora::test

// The picture scroll bar as a user meets it: arrows step, the track pages,
// the thumb drags; and its eleven pictures take effect only all together.
#include "frame/panels/picture_scroll_bar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using sora::PictureScrollBar;

// Tests the picture scroll bar with real mouse events aimed at the rectangles the bar reports for
// its arrows, track and thumb. The fixture gives a shown bar with range 0 to 100, page step 10 and
// value 50, and the tests compare the value and the count of valueChanged signals after each
// action. The picture tests use bars of their own and plain coloured images from solid, and need
// no painting.
QImage solid(QColor colour)
{
    QImage image(QSize(16, 16), QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Sends one mouse event straight to the widget and returns after it is handled. button is the one
// that caused the event and buttons are those held down, so a drag move passes Qt::NoButton and
// Qt::LeftButton.
void sendMouse(QWidget &widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), widget.mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

class PictureScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.resize(16, 200);
        bar.setRange(0, 100);
        bar.setPageStep(10);
        bar.setValue(50);
        bar.show();
    }

    PictureScrollBar bar;
};

TEST_F(PictureScrollBarTest, ClicksOnThePartsMoveTheValue)
{
    struct Row {
        const char *part;
        // A function and not a fixed point, because the thumb's place depends on the value at the
        // time of the click.
        QPoint (*where)(const PictureScrollBar &);
        int expected;
    };
    // An arrow moves by 1, the track beside the thumb by the page step of 10, and a click on the
    // thumb leaves 50 as it is.
    const Row rows[] = {
        {"up arrow", [](const PictureScrollBar &b) { return b.upArrowRect().center(); }, 49},
        {"down arrow", [](const PictureScrollBar &b) { return b.downArrowRect().center(); }, 51},
        {"track above the thumb", [](const PictureScrollBar &b) { return QPoint(8, b.thumbRect().top() - 3); }, 40},
        {"track below the thumb", [](const PictureScrollBar &b) { return QPoint(8, b.thumbRect().bottom() + 3); }, 60},
        {"thumb", [](const PictureScrollBar &b) { return b.thumbRect().center(); }, 50},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.part);
        // Reset before the spy exists, so that this change is not counted.
        bar.setValue(50);
        QSignalSpy changed(&bar, &PictureScrollBar::valueChanged);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, row.where(bar));
        EXPECT_EQ(bar.value(), row.expected);
        EXPECT_EQ(changed.count(), row.expected == 50 ? 0 : 1);
    }
}

TEST_F(PictureScrollBarTest, ArrowsStopAtTheEndsOfTheRange)
{
    bar.setValue(0);
    QSignalSpy changed(&bar, &PictureScrollBar::valueChanged);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.upArrowRect().center());
    EXPECT_EQ(bar.value(), 0);
    bar.setValue(100);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.downArrowRect().center());
    EXPECT_EQ(bar.value(), 100);
    // Unlike PictureCombo::setCurrentIndex, setValue does signal a change; the two clicks at the
    // ends add nothing.
    EXPECT_EQ(changed.count(), 1); // only the setValue(100)
}

TEST_F(PictureScrollBarTest, DraggingTheThumbFollowsTheMouseAndStopsAtTheEnds)
{
    bar.setValue(0);
    const QRect track = bar.trackRect();
    const QRect thumb = bar.thumbRect();
    // The thumb's top can move by the track height less its own height, and this distance stands
    // for the whole range.
    const int travel = track.height() - thumb.height();
    ASSERT_GT(travel, 0);

    const QPoint grip = thumb.center();
    sendMouse(bar, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    // Half the travel is half the range.
    sendMouse(bar, QEvent::MouseMove, grip + QPoint(0, travel / 2), Qt::NoButton, Qt::LeftButton);
    // The tolerance of 1 allows for rounding, as travel and pixel positions are whole numbers.
    EXPECT_NEAR(bar.value(), 50, 1);
    // Far beyond the end.
    sendMouse(bar, QEvent::MouseMove, grip + QPoint(0, 1000), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(bar.value(), 100);
    // The value follows the distance from the grip point, so the earlier overshoot of 1000 pixels
    // need not be undone first.
    sendMouse(bar, QEvent::MouseMove, grip - QPoint(0, 1000), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(bar.value(), 0);
    sendMouse(bar, QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);

    // After the release a move drags nothing.
    sendMouse(bar, QEvent::MouseMove, grip + QPoint(0, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(PictureScrollBarTest, TheThumbShowsThePageAgainstTheWhole)
{
    // One page of 10 against a range of 100: the thumb is 10/110 of the track.
    const QRect track = bar.trackRect();
    EXPECT_EQ(bar.thumbRect().height(), track.height() * 10 / 110);
    bar.setValue(0);
    EXPECT_EQ(bar.thumbRect().top(), track.top());
    bar.setValue(100);
    // At the maximum the thumb's last row is the track's last row, so rounding leaves no gap.
    EXPECT_EQ(bar.thumbRect().bottom(), track.bottom());
}

TEST_F(PictureScrollBarTest, ANewRangeKeepsTheValueInside)
{
    QSignalSpy changed(&bar, &PictureScrollBar::valueChanged);
    // The value 50 no longer fits and is pulled down to 20, which signals once.
    bar.setRange(0, 20);
    EXPECT_EQ(bar.value(), 20);
    ASSERT_EQ(changed.count(), 1);
    bar.setRange(30, 10); // a maximum below the minimum is the minimum
    EXPECT_EQ(bar.minimum(), 30);
    EXPECT_EQ(bar.maximum(), 30);
    // With the range shrunk to the single number 30, the value is raised from 20 to it.
    EXPECT_EQ(bar.value(), 30);
}

TEST_F(PictureScrollBarTest, NothingMovesWhenThereIsNothingToScroll)
{
    // Comes before the spy because it drops the value from 50 to 0, which would be counted.
    bar.setRange(0, 0);
    QSignalSpy changed(&bar, &PictureScrollBar::valueChanged);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.downArrowRect().center());
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(changed.count(), 0);
    // With a range of 0 the page is the whole, 10/10, and the thumb fills the track.
    EXPECT_EQ(bar.thumbRect(), bar.trackRect());
}

TEST(PictureScrollBarPictures, PicturesTakeEffectOnlyWhenAllElevenAreSet)
{
    PictureScrollBar bar;
    EXPECT_FALSE(bar.applyPictures());
    // Sets indexes 0 to 9 and tries to apply after each one; storing succeeds every time, but
    // applying is refused while one is still missing.
    for (int i = 0; i < PictureScrollBar::PictureCount - 1; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(bar.setPicture(i, solid(QColor(i * 20, 0, 0))));
        EXPECT_FALSE(bar.applyPictures());
        EXPECT_FALSE(bar.picturesApplied());
    }
    EXPECT_TRUE(bar.setPicture(10, solid(Qt::blue)));
    EXPECT_TRUE(bar.applyPictures());
    EXPECT_TRUE(bar.picturesApplied());
    // Picture 3 was filled with red 3 * 20 = 60, so each index has kept its own image.
    EXPECT_EQ(bar.picture(3).pixelColor(0, 0), QColor(60, 0, 0));
}

TEST(PictureScrollBarPictures, UnknownIndexesAndNullPicturesAreRefused)
{
    PictureScrollBar bar;
    EXPECT_FALSE(bar.setPicture(-1, solid(Qt::red)));
    EXPECT_FALSE(bar.setPicture(11, solid(Qt::red)));
    EXPECT_FALSE(bar.setPicture(0, QImage()));
    // The refused null image leaves slot 0 empty, and reading an unknown index also gives a null
    // image.
    EXPECT_TRUE(bar.picture(0).isNull());
    EXPECT_TRUE(bar.picture(11).isNull());
}

} // namespace

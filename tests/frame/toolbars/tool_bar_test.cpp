// The tool-bar control: item numbers in the order of appending, display
// states, what a click on each kind of item raises, the list and its spin,
// and the pictures shown for the states.

#include "frame/toolbars/tool_bar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using sora::ToolBar;

namespace {

// A picture of one colour throughout, so a single pixel read from the painted bar tells which
// picture is shown.
QImage solid(QColor colour, QSize size = QSize(24, 24))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The order is fixed: normal, pressed, disabled, hover. The picture tests tell the states apart by
// these four colours.
std::array<sora::ToolBarPicture, 4> buttonPictures()
{
    return {solid(Qt::white), solid(Qt::darkGray), solid(Qt::lightGray), solid(Qt::yellow)};
}

/// A bar like the main bar's start: button, separator, drop-down button,
/// its pop-up, a list and its spin.
class ToolBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The size is set by hand because the bar is never shown and no layout gives it one; it
        // leaves room for the whole row of items.
        bar.resize(400, 30);
        button = bar.appendButton(buttonPictures());
        separator = bar.appendSeparator();
        dropDown = bar.appendButton(buttonPictures());
        bar.setDropDownArrow(dropDown, solid(Qt::blue, QSize(10, 24)), solid(Qt::darkBlue, QSize(10, 24)),
                             solid(Qt::cyan, QSize(10, 24)));
        popup = bar.appendPopup();
        list = bar.appendList(solid(Qt::black, QSize(130, 22)), solid(Qt::black, QSize(130, 22)),
                              solid(Qt::black, QSize(130, 22)));
        spin = bar.appendSpin({solid(Qt::red, QSize(12, 11)), solid(Qt::red, QSize(12, 11)), solid(Qt::red, QSize(12, 11)),
                               solid(Qt::green, QSize(12, 11)), solid(Qt::green, QSize(12, 11)),
                               solid(Qt::green, QSize(12, 11))});
        for (const char *entry : {"現在の視点", "正面", "右側面", "上面"})
            bar.addListEntry(list, QString::fromUtf8(entry));
        // Starts on entry 1, so the list tests see a real change when they move to 2 or 3, or
        // clear the list.
        bar.selectListEntry(list, 1);
    }

    ToolBar bar;
    int button = -1, separator = -1, dropDown = -1, popup = -1, list = -1, spin = -1;
};

} // namespace

TEST_F(ToolBarTest, ItemsAreNumberedInTheOrderOfAppending)
{
    // Every append takes the next number, also for the separator and the pop-up, so putting an
    // item in the middle shifts the numbers of all later ones.
    EXPECT_EQ(button, 0);
    EXPECT_EQ(separator, 1);
    EXPECT_EQ(dropDown, 2);
    EXPECT_EQ(popup, 3);
    EXPECT_EQ(list, 4);
    EXPECT_EQ(spin, 5);
    EXPECT_EQ(bar.itemCount(), 6);
    EXPECT_EQ(bar.itemKind(popup), ToolBar::ItemKind::Popup);
    // The pop-up takes no room; the others lie one after the other.
    EXPECT_TRUE(bar.itemRect(popup).isEmpty());
    // right() is the last column inside a rectangle, so the strict comparison rules out any
    // overlap but lets neighbours touch.
    EXPECT_LT(bar.itemRect(button).right(), bar.itemRect(separator).left());
    // A drop-down button ends with its arrow, so the arrow's rectangle is the one that must lie
    // before the list.
    EXPECT_LT(bar.dropDownRect(dropDown).right(), bar.itemRect(list).left());
    EXPECT_LT(bar.itemRect(list).right(), bar.itemRect(spin).left());
}

TEST_F(ToolBarTest, OnlyNormalAndPressedButtonsRaiseClicks)
{
    QSignalSpy clicks(&bar, &ToolBar::buttonClicked);
    bar.clickItem(button);
    bar.setItemState(button, ToolBar::Pressed);
    bar.clickItem(button);
    bar.setItemState(button, ToolBar::Disabled);
    bar.clickItem(button);
    // The other kinds of item and numbers outside the bar raise nothing, which leaves two clicks
    // in all: one while Normal and one while Pressed.
    for (int item : {separator, popup, list, spin, 99, -1})
        bar.clickItem(item);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), button);
}

TEST_F(ToolBarTest, AMouseClickOnAButtonRaisesItsItem)
{
    QSignalSpy clicks(&bar, &ToolBar::buttonClicked);
    // Goes through the real mouse handling, so the item is found from the position and not given
    // by number as with clickItem.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.itemRect(dropDown).center());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.itemRect(separator).center());
    bar.setItemState(button, ToolBar::Disabled);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.itemRect(button).center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), dropDown);
}

TEST_F(ToolBarTest, StatesOutsideTheThreeAndMissingItemsAreIgnored)
{
    // Disabled is set first because a missing item reads as Normal; a refused change can then be
    // told from a reset. The values 3 and -1 lie just outside the valid 0 to 2.
    bar.setItemState(button, ToolBar::Disabled);
    bar.setItemState(button, 3);
    bar.setItemState(button, -1);
    bar.setItemState(42, ToolBar::Pressed);
    EXPECT_EQ(bar.itemState(button), ToolBar::Disabled);
    EXPECT_EQ(bar.itemState(42), ToolBar::Normal);
}

TEST_F(ToolBarTest, ShowsThePictureOfItsStateAndTheHoverPictureUnderThePointer)
{
    // grab() paints the widget into a picture without showing it, so each call gives the bar as
    // its state is at that moment.
    const auto colourAt = [this](QPoint p) { return bar.grab().toImage().pixelColor(p); };
    const QPoint centre = bar.itemRect(button).center();
    EXPECT_EQ(colourAt(centre), QColor(Qt::white));
    bar.setItemState(button, ToolBar::Pressed);
    EXPECT_EQ(colourAt(centre), QColor(Qt::darkGray));
    bar.setItemState(button, ToolBar::Disabled);
    EXPECT_EQ(colourAt(centre), QColor(Qt::lightGray));
    bar.setItemState(button, ToolBar::Normal);
    // A move with no button held, which is hovering. sendEvent delivers it before returning, so
    // the next grab already shows the hover picture.
    QMouseEvent move(QEvent::MouseMove, QPointF(centre), QPointF(bar.mapToGlobal(centre)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &move);
    EXPECT_EQ(colourAt(centre), QColor(Qt::yellow));
    // A disabled button shows no hover picture.
    bar.setItemState(button, ToolBar::Disabled);
    // The pointer has not moved away since the hover, so the disabled picture must win over the
    // hover one.
    EXPECT_EQ(colourAt(centre), QColor(Qt::lightGray));
}

TEST(ToolBarPictures, AStatesPictureIsReadOnceWhenTheButtonFirstShowsIt)
{
    std::array<int, 4> reads{};
    std::array<sora::ToolBarPicture, 4> pictures;
    const QColor colours[] = {Qt::white, Qt::darkGray, Qt::lightGray, Qt::yellow};
    // Each reader takes its own copy of state, since the loop variable changes, but refers to the
    // shared reads and colours. Both are declared before the pictures and the bar and so outlive
    // them.
    for (std::size_t state = 0; state < 4; ++state)
        pictures[state] = sora::ToolBarPicture([&reads, &colours, state] {
            ++reads[state];
            return solid(colours[state]);
        });
    ToolBar bar;
    bar.resize(100, 30);
    const int button = bar.appendButton(pictures);
    // Appended from the same array, so the two buttons share their pictures: the normal one counts
    // one reading, not two.
    const int copy = bar.appendButton(pictures);
    // The bar is laid out by the normal pictures' size; nothing else is read.
    EXPECT_EQ(reads, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(bar.itemRect(button).size(), QSize(24, 24));

    bar.setItemState(button, ToolBar::Disabled);
    EXPECT_EQ(bar.grab().toImage().pixelColor(bar.itemRect(button).center()), QColor(Qt::lightGray));
    // A second painting in the same state must use the picture already read, so the disabled count
    // stays at 1.
    bar.grab();
    // The pressed and hover pictures wait.
    EXPECT_EQ(reads, (std::array<int, 4>{1, 0, 1, 0}));
    // Both buttons share the reading: the copy's disabled picture is not read again.
    EXPECT_EQ(bar.buttonPicture(copy, ToolBar::Disabled).pixelColor(0, 0), QColor(Qt::lightGray));
    // No button has shown the hover picture yet, so asking for it here causes its first reading
    // and takes the last count from 0 to 1.
    EXPECT_EQ(bar.buttonPicture(copy, ToolBar::Hover).pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_EQ(reads, (std::array<int, 4>{1, 0, 1, 1}));
}

TEST_F(ToolBarTest, LeavingTheBarIsReported)
{
    QSignalSpy left(&bar, &ToolBar::pointerLeft);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(left.count(), 1);
}

TEST_F(ToolBarTest, SelectingFromTheProgramRaisesNoListEventChoosingDoes)
{
    QSignalSpy changes(&bar, &ToolBar::listChanged);
    bar.selectListEntry(list, 2);
    // The list has four entries, 0 to 3, so the selection must stay at 2.
    bar.selectListEntry(list, 17); // outside: ignored
    EXPECT_EQ(bar.listIndex(list), 2);
    EXPECT_EQ(changes.count(), 0);
    // Stands for the user's choice: it selects the entry and raises listChanged with the item and
    // the new index.
    bar.chooseListEntry(list, 3);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toInt(), list);
    EXPECT_EQ(changes[0][1].toInt(), 3);
    // A disabled list refuses the user's choice altogether: the count stays at 1 and the selection
    // at 3.
    bar.setItemState(list, ToolBar::Disabled);
    bar.chooseListEntry(list, 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(bar.listIndex(list), 3);
}

TEST_F(ToolBarTest, ClearingAListForgetsItsSelection)
{
    bar.clearList(list);
    EXPECT_EQ(bar.listCount(list), 0);
    EXPECT_EQ(bar.listIndex(list), -1);
}

TEST_F(ToolBarTest, TheSpinsUpperArrowStepsBackTheLowerForward)
{
    QSignalSpy steps(&bar, &ToolBar::spinClicked);
    const QRect r = bar.itemRect(spin);
    // The arrow pictures are 11 high, so a point two pixels in from the top or bottom edge falls
    // well inside one arrow. The signal carries the item first, then the step.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(r.center().x(), r.top() + 2));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(r.center().x(), r.bottom() - 2));
    ASSERT_EQ(steps.count(), 2);
    EXPECT_EQ(steps[0][1].toInt(), -1);
    EXPECT_EQ(steps[1][1].toInt(), 1);
    EXPECT_EQ(steps[0][0].toInt(), spin);
}

TEST_F(ToolBarTest, TheListShowsItsSelectedEntryInTheStatesTextColour)
{
    // The list's pictures are plain black, so a pixel of exactly this colour can come only from
    // the text. The colour is set for state 0, the list's current one.
    bar.setListTextColour(list, 0, QColor(255, 231, 191));
    const QImage shot = bar.grab().toImage();
    bool found = false;
    const QRect r = bar.itemRect(list);
    for (int y = r.top(); y <= r.bottom() && !found; ++y)
        for (int x = r.left(); x <= r.right() && !found; ++x)
            found = shot.pixelColor(x, y) == QColor(255, 231, 191);
    EXPECT_TRUE(found);
}

TEST(ToolBarVertical, StacksItsItemsTopToBottom)
{
    ToolBar bar;
    // The direction is chosen before anything is appended, so both buttons are laid out downwards:
    // the same left edge, and the first ends above the second.
    bar.setVertical(true);
    bar.resize(30, 400);
    const int first = bar.appendButton(buttonPictures());
    const int second = bar.appendButton(buttonPictures());
    EXPECT_EQ(bar.itemRect(first).left(), bar.itemRect(second).left());
    EXPECT_LT(bar.itemRect(first).bottom(), bar.itemRect(second).top());
}

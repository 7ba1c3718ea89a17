// The progress-message service: positions held inside the range, the start-up
// position from a base and a status, and the window it shows.

#include "core/services/progress_message.h"
#include "core/services/progress_message_window.h"

#include <QEvent>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <limits>

using sora::ProgressMessage;
using sora::progressPositionFrom;

namespace {

// Drives a ProgressMessage and checks both its stored values and the window behind it. A caller
// reads GetData and GetProgressPos to learn whether a display is running and where it stands,
// turns its own status into a position with progressPositionFrom, and passes that to
// SetProgressPos, which holds it inside the range. Hiding leaves the values alone, and after Exit
// the calls have no effect. Each test makes its own ProgressMessage, so their order does not
// matter.
constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();

struct SumCase {
    const char *name;
    qint32 base;
    qint32 status;
    qint32 position;
};

class ProgressPositionFrom : public testing::TestWithParam<SumCase> {};

TEST_P(ProgressPositionFrom, AddsWithoutOverflow)
{
    EXPECT_EQ(progressPositionFrom(GetParam().base, GetParam().status), GetParam().position);
}

// HeldAtTheTop would end 65 above the largest qint32 and HeldAtTheBottom 69 below the smallest;
// both stop at the limit instead of wrapping. NegativeStatus passes -5 through, since holding to
// the display's range is left to SetProgressPos.
INSTANTIATE_TEST_SUITE_P(Sums, ProgressPositionFrom,
                         testing::Values(SumCase{"OwnDisplayStartsAtStatus", 0, 0, 0},
                                         SumCase{"OwnDisplay", 0, 35, 35},
                                         SumCase{"RunningDisplayContinues", 120, 30, 150},
                                         SumCase{"NegativeStatus", 10, -15, -5},
                                         SumCase{"NearTheTop", kMax - 5, 3, kMax - 2},
                                         SumCase{"HeldAtTheTop", kMax - 5, 70, kMax},
                                         SumCase{"HeldAtTheBottom", kMin + 1, -70, kMin}),
                         [](const testing::TestParamInfo<SumCase> &info) { return std::string(info.param.name); });

struct PositionCase {
    const char *name;
    qint16 from;
    qint16 to;
    qint32 asked;
    qint32 shown;
};

class ProgressPosition : public testing::TestWithParam<PositionCase> {};

TEST_P(ProgressPosition, StaysInsideTheRange)
{
    ProgressMessage progress;
    // The range has to come first: a new service starts with 0..100, which would cut the 150 of
    // EndsReversed to 100.
    progress.SetProgressRange(GetParam().from, GetParam().to);
    progress.SetProgressPos(GetParam().asked);
    EXPECT_EQ(progress.GetProgressPos(), GetParam().shown);
}

// EndsReversed gives 200 and 0, taken as 0..200, so 150 stays. In NegativeRange the asked 0 lies
// above the end and becomes -10.
INSTANTIATE_TEST_SUITE_P(Positions, ProgressPosition,
                         testing::Values(PositionCase{"Inside", 0, 100, 45, 45},
                                         PositionCase{"AtTheEnd", 0, 100, 100, 100},
                                         // The main window's load moves on to 185, 190 and 200.
                                         PositionCase{"PastTheEnd", 0, 100, 185, 100},
                                         PositionCase{"BelowTheStart", 0, 100, -3, 0},
                                         PositionCase{"LargestPosition", 0, 100, kMax, 100},
                                         PositionCase{"SmallestPosition", 0, 100, kMin, 0},
                                         PositionCase{"EndsReversed", 200, 0, 150, 150},
                                         PositionCase{"NegativeRange", -50, -10, 0, -10},
                                         PositionCase{"WideRange", -32768, 32767, 40000, 32767}),
                         [](const testing::TestParamInfo<PositionCase> &info) { return std::string(info.param.name); });

TEST(ProgressMessage, StartsIdle)
{
    ProgressMessage progress;
    EXPECT_EQ(progress.GetData(), 0);
    EXPECT_EQ(progress.GetProgressPos(), 0);
    EXPECT_EQ(progress.rangeMinimum(), 0);
    // NarrowerRangePullsThePositionIn relies on this default when it asks for 80 without setting a
    // range.
    EXPECT_EQ(progress.rangeMaximum(), 100);
    EXPECT_FALSE(progress.isShown());
    EXPECT_EQ(progress.window(), nullptr) << "no window until something is shown";
}

TEST(ProgressMessage, StartUpShowsMovesAndHides)
{
    ProgressMessage progress;
    // The start-up opens its own display...
    ASSERT_EQ(progress.GetData(), 0);
    progress.SetProgressRange(0, 100);
    progress.setData(0);
    progress.ShowBridgeMessageTo3D(true);
    progress.setData(5);
    EXPECT_TRUE(progress.isShown());
    EXPECT_EQ(progress.shownText(), QStringLiteral("ソラベルタ2004を起動しています。\n\nしばらくお待ちください。"));
    EXPECT_TRUE(progress.barShown());
    EXPECT_EQ(progress.GetData(), 5) << "later loads see a running display";

    // ...moves it as the steps go by...
    for (qint32 status : {0, 10, 20, 30, 35, 70}) {
        // The base is 0 because GetData was 0: this caller opened the display itself.
        progress.SetProgressPos(progressPositionFrom(0, status));
        EXPECT_EQ(progress.GetProgressPos(), status);
        // window() is null until something is shown, so this line relies on the show call above.
        EXPECT_EQ(progress.window()->barValue(), status);
    }
    progress.SetProgressPos(200);
    EXPECT_EQ(progress.window()->barValue(), 100);

    // ...and hides and resets it at the end.
    progress.HideBridgeMessage();
    // This call puts the position back to 0; hiding alone keeps it, as HideKeepsDataAndPosition
    // checks.
    progress.setData(0);
    EXPECT_FALSE(progress.isShown());
    EXPECT_EQ(progress.GetData(), 0);
    EXPECT_EQ(progress.GetProgressPos(), 0);
}

TEST(ProgressMessage, RunningDisplayIsContinuedNotReset)
{
    // A display someone else opened with a range of 0..200, now at 120.
    ProgressMessage progress;
    progress.SetProgressRange(0, 200);
    // Data above 0 marks the display as running, though no window has been shown here.
    progress.setData(3);
    progress.SetProgressPos(120);

    ASSERT_GT(progress.GetData(), 0);
    // Read once, before the first move. Read again at each step, statuses 10 and 20 would add up
    // to 150 instead of giving 130 and 140.
    const qint32 base = progress.GetProgressPos();
    progress.SetProgressPos(progressPositionFrom(base, 0));
    EXPECT_EQ(progress.GetProgressPos(), 120) << "the first position is where the display stood";
    progress.SetProgressPos(progressPositionFrom(base, 70));
    EXPECT_EQ(progress.GetProgressPos(), 190);
    EXPECT_EQ(progress.GetData(), 3);
}

TEST(ProgressMessage, NarrowerRangePullsThePositionIn)
{
    ProgressMessage progress;
    progress.SetProgressPos(80);
    progress.SetProgressRange(0, 50);
    EXPECT_EQ(progress.GetProgressPos(), 50);
    // The held 50 is raised to the new start. The 80 asked for earlier would fit 60..100, so a
    // result of 60 shows that it was not remembered.
    progress.SetProgressRange(60, 100);
    EXPECT_EQ(progress.GetProgressPos(), 60);
}

// Counts the paintings of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject &watched) { watched.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Adds 1 for a paint event and 0 for others.
        count += event->type() == QEvent::Paint;
        // Returning true would swallow the event, and the bar would no longer paint.
        return false;
    }
};

TEST(ProgressMessage, AMoveIsPaintedAtOnceOnlyWhenTheBarChanges)
{
    // The start-up moves the bar without an event loop: a move that changes
    // the bar must paint before the call returns, and paint once.
    ProgressMessage progress;
    progress.SetProgressRange(0, 100);
    progress.ShowBridgeMessageTo3D(true);
    auto *bar = progress.window()->findChild<QProgressBar *>();
    ASSERT_NE(bar, nullptr);
    // Installed after the window is shown, so earlier paintings are not counted.
    PaintCounter paints(*bar);
    progress.SetProgressPos(50);
    // No events are processed in between: a move that merely scheduled a repaint with update()
    // would leave the count at 0.
    EXPECT_EQ(paints.count, 1);
    progress.SetProgressPos(50);
    EXPECT_EQ(paints.count, 1);
    progress.SetProgressPos(100);
    EXPECT_EQ(paints.count, 2);
}

TEST(ProgressMessage, WaitTextWithoutBar)
{
    ProgressMessage progress;
    const QString text = QStringLiteral("ファイルを読み込んでいます。\n\nしばらくお待ちください。");
    progress.ShowBridgeMessage(text, false);
    EXPECT_EQ(progress.shownText(), text);
    EXPECT_FALSE(progress.barShown());
    // A second show without a hide replaces both the text and the choice of bar.
    progress.ShowBridgeMessageToVuzire(true);
    EXPECT_EQ(progress.shownText(), ProgressMessage::startingFloorPlanText());
    EXPECT_TRUE(progress.barShown());
}

TEST(ProgressMessage, WindowIsFramelessAndAsksNotToBeActivated)
{
    ProgressMessage progress;
    progress.ShowBridgeMessageTo3D(true);
    const sora::ProgressMessageWindow *window = progress.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The attribute is a request to the window system, so the test checks that it is set, not what
    // gets activated.
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(window->focusPolicy(), Qt::NoFocus);
}

// With data still at 5, a caller testing GetData() > 0 sees a running display although nothing is
// on screen. Whoever ends a display therefore also calls setData(0), as the start-up test does.
TEST(ProgressMessage, HideKeepsDataAndPosition)
{
    ProgressMessage progress;
    progress.ShowBridgeMessageTo3D(true);
    progress.setData(5);
    progress.SetProgressPos(40);
    progress.HideBridgeMessage();
    EXPECT_FALSE(progress.isShown());
    EXPECT_EQ(progress.GetData(), 5);
    EXPECT_EQ(progress.GetProgressPos(), 40);
    progress.HideBridgeMessage(); // twice is harmless
}

TEST(ProgressMessage, NothingHappensAfterExit)
{
    ProgressMessage progress;
    progress.ShowBridgeMessageTo3D(true);
    progress.setData(5);
    progress.SetProgressPos(30);
    progress.Exit();
    EXPECT_TRUE(progress.hasExited());
    EXPECT_EQ(progress.window(), nullptr);

    // The calls from here on carry values that would show if they still worked: a new window, a
    // maximum of 10, data 0.
    progress.ShowBridgeMessage(QStringLiteral("x"), true);
    progress.SetProgressRange(0, 10);
    progress.SetProgressPos(90);
    progress.setData(0);
    progress.HideBridgeMessage();
    progress.Exit();
    EXPECT_EQ(progress.window(), nullptr);
    EXPECT_FALSE(progress.isShown());
    EXPECT_EQ(progress.GetData(), 5);
    // A range of 0..10, had it been taken, would have pulled the position down to 10.
    EXPECT_EQ(progress.GetProgressPos(), 30);
    EXPECT_EQ(progress.rangeMaximum(), 100);
}

} // namespace

// The hidden drawing benchmark of the running program: Shift, Ctrl and Alt
// held down on the window's surface during the walk-through start it, and
// the main timer turns the view round in 3-degree steps and reports.

#include "running_session.h"

#include "frame/session/main_window_services.h"

#include <QTest>

class BenchmarkSession : public RunningSession {
protected:
    void pressOnTheWindow(Qt::KeyboardModifiers modifiers)
    {
        QTest::mousePress(&window(), Qt::LeftButton, modifiers, QPoint(2, 2));
        QTest::mouseRelease(&window(), Qt::LeftButton, modifiers, QPoint(2, 2));
    }
    int step() const { return context->state.g_BenchmarkStep; }

    static constexpr auto allThree = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
};

TEST_F(BenchmarkSession, ThreeKeysDuringTheWalkThroughStartItAndTheTimerReports)
{
    ASSERT_TRUE(start());
    session->services().SetProgramState(15);
    pressOnTheWindow(allThree);
    ASSERT_EQ(step(), 0);

    sora::MainTimer &timer = session->lifecycle().mainTimer();
    for (int tick = 1; tick <= 120; ++tick)
        timer.MainTimer_Timer();
    EXPECT_EQ(step(), 360);
    EXPECT_TRUE(messages.shown.empty());
    timer.MainTimer_Timer();
    EXPECT_EQ(step(), -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("秒/120回描画"))) << messages.shown[0].text.toStdString();
}

TEST_F(BenchmarkSession, AnyOtherPressStartsNothing)
{
    ASSERT_TRUE(start());
    pressOnTheWindow(allThree); // not in the walk-through
    EXPECT_EQ(step(), -1);
    session->services().SetProgramState(15);
    pressOnTheWindow(Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(step(), -1);
}

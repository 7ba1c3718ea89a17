#pragma once
// The main window's timer (MainTimer): once a minute while the user edits
// it only keeps the auto-save in step; while a walk, a camera warp, a
// play-back, a recording, the rotation display or the benchmark runs it
// ticks fast and each tick takes one step of exactly one motion, paced by
// the engine's clock (never by counting ticks), then polls the joystick,
// records and checks the sensors.
//
// SORABERUTA_AUTOSAVE_SECONDS (a test hook, read here only): when set to a
// number of seconds above 0 and auto-save is on, the auto-save interval is
// that many seconds instead of "AutoSaveInterval" minutes, and the idle tick
// comes at most that often.

#include "core/lifecycle/motion_state.h"

#include <QObject>
#include <QTimer>

#include <optional>

namespace sora {

class DocumentAutoSave;
class MainTimerHooks;
class MainWindowHooks;
class MessagePresenter;
class ProgramContext;

class MainTimer : public QObject {
    Q_OBJECT
public:
    /// Interval of the idle tick, ms.
    static constexpr int IdleInterval = 60000;
    /// Interval of the fast tick, ms.
    static constexpr int FastInterval = 10;
    /// Program state of the walk-through.
    static constexpr int WalkThroughState = 15;

    /// None is owned; all must outlive the timer. The timer does not tick
    /// until an interval is set.
    MainTimer(ProgramContext &context, MainWindowHooks &window, MainTimerHooks &hooks, MessagePresenter &messages,
              DocumentAutoSave &autoSave, QObject *parent = nullptr);

    /// The motions the tick steps; the code that starts a motion sets them.
    MotionState &motion() { return m_motion; }
    const MotionState &motion() const { return m_motion; }

    /// Sets the interval, ms: 0 or less stops the timer; IdleInterval is
    /// shortened to the test hook's interval when that is set.
    void setInterval(int milliseconds);
    /// The interval in force, 0 when the timer does not tick.
    int interval() const;
    /// The start-up's interval (StartEnvironmentValues::mainTimerInterval):
    /// IdleInterval when auto-save is on; nothing leaves the timer as it is.
    void applyStartInterval(std::optional<int> milliseconds);
    /// Runs fast (the starters of the walk-through, the warps, play-back and
    /// recording call it).
    void runFast() { setInterval(FastInterval); }

    /// The auto-save interval in seconds: the test hook's when set and
    /// auto-save is on, else "AutoSaveInterval" minutes; 0 when off.
    int autoSaveIntervalSeconds() const;

    /// Mai_SetTimerMode: 0 start one rotation, 1 stop, 2 rewind, 3 cue,
    /// 4 endless rotation, 5 pause; any other mode does nothing.
    void Mai_SetTimerMode(int mode);

    /// The main window's mouse press on its bare surface: with Shift, Ctrl
    /// and Alt all held during the walk-through, the drawing benchmark starts.
    /// True when it did.
    bool startBenchmarkIfAsked(Qt::KeyboardModifiers modifiers);

    /// One tick (MainTimer_Timer), as the timer runs it; a tick that comes
    /// while one runs (inside a message box) is dropped.
    void MainTimer_Timer();

    /// Text of the benchmark's report for `seconds`: "####0.000" + "秒/" +
    /// "120" + "回描画".
    static QString benchmarkReport(double seconds);

private:
    void tick();
    void rotationStep();
    void idleStep();
    bool benchmarkStep(double now);
    void warpStep(double now);
    void walkTickEnd();
    void checkSensorAtEye();
    void redrawPerspective();
    static double engineTime();

    ProgramContext &m_c;
    MainWindowHooks &m_window;
    MainTimerHooks &m_hooks;
    MessagePresenter &m_messages;
    DocumentAutoSave &m_autoSave;
    MotionState m_motion;
    QTimer m_timer;
    bool m_inTick = false;
};

} // namespace sora

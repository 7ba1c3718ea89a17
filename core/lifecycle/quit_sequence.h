#pragma once
// core/lifecycle: a document's life around the commands: recent files, auto-
// save, recovery after an abnormal end, the hand-over between instances, the
// main timer and its motions, and the quit.
//
// The end of every orderly way out of the program (Mai_ExecuteQuit): the
// window, split and palette values are stored, the run's temp folder goes,
// the closing sound plays, the engine closes, the services are released,
// the run is marked as ended cleanly, the hand-over channel and the
// single-instance lock are given back, a follow-on program starts when one
// was asked for, and the window goes.
//
// "SystemAbend" = 0 is the last thing the sequence writes, and only when
// every step before it has run: a run that dies or fails anywhere in the
// quit still counts as not ended at the next start. The lock is released
// after it, so that a new instance never starts before the mark is written;
// the follow-on program starts last of all. Every step runs whatever the
// steps before it did.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace sora {

class InstanceHandoverServer;
class MainWindowHooks;
class ProgramContext;
class QuitSequenceHooks;

/// A program to start once this one has let go of everything: the program
/// and its arguments (never one command-line string).
struct FollowOnProgram {
    QString program;
    QStringList arguments;
    bool isEmpty() const { return program.isEmpty(); }
};

class QuitSequence {
public:
    /// Starts the follow-on program detached; false when it did not start.
    using StartProgram = std::function<bool(const FollowOnProgram &)>;
    /// Ends the process (the default leaves the event loop with code 0).
    using EndProgram = std::function<void()>;

    /// None is owned; all must outlive the object.
    QuitSequence(ProgramContext &context, MainWindowHooks &window, QuitSequenceHooks &hooks);

    /// The hand-over channel to close before the lock is released; may be null.
    void setHandoverServer(InstanceHandoverServer *server) { m_handover = server; }
    void setStartProgram(StartProgram start) { m_start = std::move(start); }
    void setEndProgram(EndProgram end) { m_end = std::move(end); }

    /// Runs the sequence once; later calls do nothing. `orderly` false (the
    /// fatal-error path) leaves "SystemAbend" at 1, so the next start offers
    /// the recovery.
    void Mai_ExecuteQuit(const FollowOnProgram &next = {}, bool orderly = true);

    bool done() const { return m_done; }
    /// True when the run was marked as ended cleanly.
    bool markedClean() const { return m_markedClean; }

    /// The closing sound for a day: "close1.wav" on an even day number (days
    /// since 30 December 1899), "close2.wav" on an odd one.
    static QString closingSoundName(const QDate &date);

private:
    void storeEnvironment();
    void storePalette();
    /// Runs a step; a failure is logged, the sequence goes on, and the run
    /// is no longer marked clean.
    void step(const QString &doneLine, const std::function<void()> &action);
    void log(const QString &line) const;

    ProgramContext &m_c;
    MainWindowHooks &m_window;
    QuitSequenceHooks &m_hooks;
    InstanceHandoverServer *m_handover = nullptr;
    StartProgram m_start;
    EndProgram m_end;
    bool m_done = false;
    bool m_allStepsRan = true;
    bool m_markedClean = false;
};

} // namespace sora

#pragma once
// Long work (unpacking a large archive, filling a large workbook) runs on a
// thread of its own while the interface keeps painting: a window modal to
// the one that asked shows what is done, a bar and 中止, which asks the work
// to stop. The work looks at stopRequested() between its steps and ends
// early, leaving nothing half-written of its own.

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

class QWidget;

namespace sora {

/// What long work tells its window, and how it learns that it is to stop.
/// Every member may be called from any thread.
class WorkProgress {
public:
    /// The steps of the current stage (0: not known, the bar then runs to
    /// and fro) and the text above the bar; the count starts again at 0.
    void startStage(const QString &text, qint64 steps);
    /// One more step done (or `steps`).
    void advance(qint64 steps = 1) { m_done.fetch_add(steps); }
    void setDone(qint64 done) { m_done.store(done); }

    void requestStop() { m_stop.store(true); }
    bool stopRequested() const { return m_stop.load(); }

    qint64 steps() const { return m_steps.load(); }
    qint64 done() const { return m_done.load(); }
    QString text() const;

private:
    // The threads meet under std::mutex and std::thread, not their Qt
    // counterparts: ThreadSanitizer then sees the order of what they hand
    // over, which Qt's futexes keep out of its sight.
    mutable std::mutex m_mutex;
    QString m_text;
    std::atomic<qint64> m_steps{0};
    std::atomic<qint64> m_done{0};
    std::atomic<bool> m_stop{false};
};

/// Runs `work` on a thread of its own and returns when it has ended,
/// stopped or not. Meanwhile the window titled `title` ("LongWorkWindow")
/// follows `progress`, modal to the window of `parent` (to the whole
/// program without one), and its 中止 button asks the work to stop; events
/// keep being handled, so the program paints. The work asks the user
/// nothing and shows no message: a box opened while the window is up lies
/// beneath it, blocked, and the work would wait for it for good. Questions
/// are asked before the work and failures told after it. A work that ends
/// within a moment never shows the window.
void RunLongWork(QWidget *parent, const QString &title, WorkProgress &progress, const std::function<void()> &work);

/// The text of the window's stop button and the one shown once it is pressed.
QString longWorkStopText();
QString longWorkStoppingText();

} // namespace sora

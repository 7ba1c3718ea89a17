#pragma once
// Long work (unpacking a large archive, filling a large workbook) runs on a
// thread of its own while the interface keeps painting: a window modal to
// the one that asked shows what is done, a bar and 中止, which asks the work
// to stop. The work looks at stopRequested() between its steps and ends
// early, leaving nothing half-written of its own.

#include <QMetaObject>
#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <type_traits>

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
/// keep being handled, so the program paints and the work may ask the user
/// through OnInterfaceThread. A work that ends within a moment never shows
/// the window.
void RunLongWork(QWidget *parent, const QString &title, WorkProgress &progress, const std::function<void()> &work);

/// The text of the window's stop button and the one shown once it is pressed.
QString longWorkStopText();
QString longWorkStoppingText();

/// Calls `call` on the interface thread and returns its result: from long
/// work, to show a message or ask a question; on the interface thread
/// itself, a plain call.
namespace detail {

/// Told once the call handed to the interface thread has run: the asking
/// thread waits for it.
class InterfaceCallDone {
public:
    void set()
    {
        // Told under the lock: the waiter, once woken, may end this at once.
        std::lock_guard lock(m_mutex);
        m_done = true;
        m_changed.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_done; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
};

/// Hands `call` to the interface thread, which runs it from its event loop.
/// The calls wait in a queue under a std::mutex, so that ThreadSanitizer
/// sees what passes with them (Qt's queued calls pass it inside Qt).
void RunOnInterfaceThreadLater(std::function<void()> call);

} // namespace detail

template <class Call>
auto OnInterfaceThread(Call call) -> std::invoke_result_t<Call>
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return call();
    using Result = std::invoke_result_t<Call>;
    std::conditional_t<std::is_void_v<Result>, int, Result> result{};
    detail::InterfaceCallDone done;
    detail::RunOnInterfaceThreadLater([&] {
        if constexpr (std::is_void_v<Result>)
            call();
        else
            result = call();
        done.set();
    });
    done.wait();
    if constexpr (!std::is_void_v<Result>)
        return result;
}

} // namespace sora

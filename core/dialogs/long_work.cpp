#include "core/dialogs/long_work.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <thread>

namespace sora {

namespace {

/// How long work may run before its window shows, and how often the window follows it.
constexpr int kShowAfterMs = 250;
constexpr int kFollowEveryMs = 50;

} // namespace

void WorkProgress::startStage(const QString &text, qint64 steps)
{
    {
        std::lock_guard lock(m_mutex);
        m_text = text;
    }
    m_done.store(0);
    m_steps.store(steps);
}

QString WorkProgress::text() const
{
    std::lock_guard lock(m_mutex);
    return m_text;
}

QString longWorkStopText() { return QStringLiteral("中止"); }
QString longWorkStoppingText() { return QStringLiteral("中止しています..."); }

void RunLongWork(QWidget *parent, const QString &title, WorkProgress &progress, const std::function<void()> &work)
{
    QEventLoop loop;

    QProgressDialog window(parent);
    window.setObjectName(QStringLiteral("LongWorkWindow"));
    window.setWindowTitle(title);
    window.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    window.setAutoClose(false);
    window.setAutoReset(false);
    window.setMinimumDuration(1 << 30); // shown by the timer below, not by the dialog's own guess
    window.setMinimumWidth(420);
    auto *stop = new QPushButton(longWorkStopText(), &window);
    stop->setObjectName(QStringLiteral("StopCmd"));
    window.setCancelButton(stop);
    QObject::connect(&window, &QProgressDialog::canceled, &window, [&] {
        progress.requestStop();
        stop->setEnabled(false);
        window.setLabelText(longWorkStoppingText());
    });
    // QProgressDialog hides itself on cancel; while the work ends it stays.
    QObject::connect(&window, &QProgressDialog::canceled, &window, [&] { window.show(); }, Qt::QueuedConnection);

    const auto showProgress = [&] {
        if (!progress.stopRequested())
            window.setLabelText(progress.text());
        const qint64 steps = progress.steps();
        if (steps <= 0) {
            window.setRange(0, 0);
        } else {
            // The bar counts in thousandths, so that any number of steps fits it.
            window.setRange(0, 1000);
            window.setValue(int(std::min<qint64>(1000, progress.done() * 1000 / steps)));
        }
    };
    QTimer follow;
    follow.setInterval(kFollowEveryMs);
    QObject::connect(&follow, &QTimer::timeout, &window, showProgress);
    QTimer showLater;
    showLater.setSingleShot(true);
    QObject::connect(&showLater, &QTimer::timeout, &window, [&] {
        showProgress();
        window.show();
    });

    // A std::thread, joined: what the work leaves is then seen to come
    // before what follows here, also by ThreadSanitizer.
    std::thread thread([&] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    follow.start();
    showLater.start(kShowAfterMs);
    loop.exec();
    thread.join();
    follow.stop();
    showLater.stop();
    window.hide();
}

} // namespace sora

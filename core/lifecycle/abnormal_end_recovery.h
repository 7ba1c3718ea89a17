#pragma once
// The recovery after a run that did not end cleanly: each run records when
// it started; the next start, finding the run marked as not ended
// ("SystemAbend" 1), offers the newest auto-saved copy, but only one written
// after that run started: a copy left from an older run holds older work and
// is not offered as the crashed run's.

#include "core/lifecycle/wall_clock.h"

#include <QDateTime>
#include <QString>

namespace sora {

class MessagePresenter;
class OperationLog;

class AbnormalEndRecovery {
public:
    explicit AbnormalEndRecovery(WallClock clock = SystemWallClock());

    /// Once at start-up, before this run can write a copy: keeps the start
    /// time the previous run recorded ("SystemStartTime") and records this
    /// run's, and deletes the partial copies that saves killed half-way left
    /// in the copies' folder (none that a save in progress holds).
    void beginSession();

    /// When the previous run started; invalid when it recorded none.
    QDateTime crashedSessionStart() const { return m_crashedStart; }

    /// The copy to offer: "AutoSaveFile0" of "Files" when `prevAbend` is 1,
    /// the file exists, and it was saved ("AutoSaveDate0"/"AutoSaveTime0", or
    /// the file's own time when those are missing) after the previous run
    /// started (a previous run that recorded no start does not rule a copy
    /// out). Empty when there is nothing to offer.
    QString candidate(int prevAbend) const;

    /// The question: title "データの復旧" and its text.
    static QString offerTitle();
    static QString offerText();
    /// The log line written just before the question is shown.
    static QString offerLogLine();

    /// Logs offerLogLine() (log may be null), asks, and answers true for Yes.
    bool ask(MessagePresenter &messages, const OperationLog *log) const;

private:
    WallClock m_clock;
    QDateTime m_crashedStart;
};

} // namespace sora

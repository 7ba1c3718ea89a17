#pragma once
// Auto-save: while the user works, a changed document is copied into the
// auto-save folder once the interval has passed, and the three newest copies
// are kept and listed in "Files" for the recovery after an abnormal end.
//
// Time is the wall clock's: the minutes since the last auto-save (or since
// the count started) are measured, not counted from timer ticks, so a busy
// or late timer never delays or hurries a save. A copy is written to a
// partial file first and renamed into place; only the program's own copies in
// the auto-save folder are ever deleted. A failed auto-save is reported (status
// text, log line, and once per run of failures a message) and tried again at
// the next call while it stays due.

#include "core/lifecycle/wall_clock.h"

#include <QDateTime>
#include <QString>

namespace sora {

class MainWindowHooks;
class MessagePresenter;
class ProgramContext;
class RecentFilesMenu;

class DocumentAutoSave {
public:
    enum class Outcome {
        NotRun, ///< not due, nothing changed, or another program runs
        Saved,
        Failed, ///< reported; still due
    };

    /// None is owned; all must outlive the object. `menu` may be null (no
    /// menu to keep in step). The count starts now.
    DocumentAutoSave(ProgramContext &context, MainWindowHooks &window, MessagePresenter &messages,
             RecentFilesMenu *menu, WallClock clock = SystemWallClock());

    /// Starts counting the interval afresh from now.
    void restartCount();

    /// The idle tick of the main timer: g_AutoSaveMinutes becomes the whole
    /// minutes since the last auto-save; once `intervalSeconds` (> 0) have
    /// passed, g_AutoSaveDue is set. A clock set back restarts the count.
    void countTime(int intervalSeconds);

    /// Writes the auto-save when it is due, the document is changed and no
    /// program started by this one runs (AutoSave). Called by the main timer
    /// and, with timing 1, at the next operation.
    Outcome AutoSave();

    /// Writes a copy of the scene at once, whatever its state, and lists it
    /// as the newest copy (the fatal-error path). Its path, empty on failure.
    QString saveEmergencyCopy();

    /// Status text while saving, and the texts of its outcomes.
    static QString savingText();
    static QString savedText(const QString &date, const QString &time);
    static QString failedText(const QString &date, const QString &time);
    /// The message shown at the first of a run of failures.
    static QString failureTitle();
    static QString failureMessage(const QString &folder);

    /// The copy the last successful save wrote.
    QString lastCopy() const { return m_lastCopy; }

private:
    /// Writes the copy and rotates the list; its path, or empty with `error`.
    QString writeCopy(const QDateTime &now, QString &error);
    void reportFailure(const QString &date, const QString &time, const QString &error);

    ProgramContext &m_c;
    MainWindowHooks &m_window;
    MessagePresenter &m_messages;
    RecentFilesMenu *m_menu;
    WallClock m_clock;
    QDateTime m_since;
    bool m_failureShown = false;
    QString m_lastCopy;
};

} // namespace sora

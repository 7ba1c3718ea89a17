#pragma once
// core/basics: what every part of the program uses: the operation log, errors
// and the fatal-error path, the command line, units, number formats, path and
// geometry helpers, message boxes, other programs and the small windows.
//
// The operation log: a plain text file that the start-up, the engine
// initialisation and the shut-down fill with one line per step, so that a
// failed start can be traced afterwards.
//
// The file is opened, appended to and closed again for every line, so each
// written line is on disk even when the program is killed. Logging never
// reports a failure: a line that cannot be written is lost, and logging
// stays on.
//
// Only the instance that holds the single-instance lock may call start():
// it recreates the file, and a second start must not wipe the log of the
// instance that is running.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace sora {

class OperationLog {
public:
    /// Characters of the header rules ("*") and of section lines ("-").
    static constexpr int kRuleWidth = 47;

    /// "zelv.log" in the program's per-user state folder (ProgramStateFolder()).
    static QString defaultPath();

    /// The four header lines: 47 "*", "動作ログ：yyyy/mm/dd hh:mm:ss" (24-hour
    /// clock), 47 "*", "カレントパス：" followed by the current folder.
    static QStringList headerLines(const QDateTime &startTime, const QString &currentFolder);

    /// A log for the file at filePath. Nothing is written until start().
    explicit OperationLog(QString filePath);

    /// Recreates the file and writes the header with the current time and the
    /// current folder; from then on write() appends lines. Creates the
    /// file's folder when missing. When an existing file cannot be removed,
    /// logging stays off for the whole run and false comes back.
    bool start();
    /// start() with the given time and current folder (for tests).
    bool start(const QDateTime &startTime, const QString &currentFolder);

    /// Appends the line. Does nothing before start() or when logging is off;
    /// a line that cannot be written is dropped silently.
    void write(const QString &line) const;

    /// Appends a section line of 47 "-".
    void writeSectionLine() const;

    /// True between a successful start() and the end of the run.
    bool isEnabled() const { return !m_activePath.isEmpty(); }

    /// The file this log writes to (whether or not logging is on).
    QString filePath() const { return m_filePath; }

private:
    QString m_filePath;
    QString m_activePath; ///< empty while logging is off
};

} // namespace sora

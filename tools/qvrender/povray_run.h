#pragma once
// Running Debian's povray on a written scene: finding the program, its
// arguments, and waiting for it while the user may stop it.

#include <QString>
#include <QStringList>

class QDialog;

namespace qvrender {

/// The povray program on the search path `searchPath` (folders joined as
/// in PATH; empty: the process's PATH). Empty when there is none.
QString findPovray(const QString &searchPath = {});

/// povray's arguments for rendering `scene` into the PNG `image` at
/// width x height: antialiased, no display window, no progress chatter.
QStringList povrayArguments(const QString &scene, const QString &image, int width, int height);

struct PovrayOutcome {
    enum class Status { Finished, NotStarted, Failed, Stopped };
    Status status = Status::Failed;
    /// NotStarted: the system's reason; Failed: the last lines povray wrote
    /// on its error output, or how it ended.
    QString detail;
};

/// Runs `program` with `arguments` in `workFolder` and waits for it,
/// keeping the events flowing. When `progress` is given it is shown while
/// povray runs, and rejecting it (its stop button, closing it) kills povray.
PovrayOutcome runPovray(const QString &program, const QStringList &arguments, const QString &workFolder,
                        QDialog *progress = nullptr);

/// The last `count` lines of `text` that hold anything.
QString lastLines(const QString &text, int count);

} // namespace qvrender

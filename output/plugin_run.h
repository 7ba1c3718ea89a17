#pragma once
// Runs a plug-in program and waits for it without freezing the program: a
// small modal window says that the plug-in works and offers to stop it, the
// panes keep painting, and the user can do nothing else meanwhile.

#include <QString>
#include <QStringList>

class QWidget;

namespace sora {

/// How a plug-in's run ended.
enum class PluginRunEnd {
    Finished,     ///< it ended by itself with exit code 0
    Failed,       ///< it ended with another exit code
    Crashed,      ///< it was killed by a signal or crashed
    NotStarted,   ///< it could not be started
    Cancelled,    ///< the user stopped it
};

/// Starts `program` with `arguments` (each passed as it is; no shell reads
/// them) and waits for its end under a modal window parented to `parent`.
PluginRunEnd RunPlugin(const QString &program, const QStringList &arguments, QWidget *parent);

} // namespace sora

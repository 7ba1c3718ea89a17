#pragma once
// What our build-time generators share around their command lines: a GUI
// application that never needs a display, and one way to say what went wrong.

#include <QByteArray>
#include <QString>
#include <QTextStream>

namespace sora::tools {

/// The build may run without a display: drawing text and pictures needs a
/// GUI application, not a screen. Call before the application is made.
inline void UseOffscreenPlatformUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

/// Prints "<program>: <message>" on the error output; answers the exit code 1.
inline int failWith(const char *program, const QString &message)
{
    QTextStream(stderr) << program << ": " << message << '\n';
    return 1;
}

} // namespace sora::tools

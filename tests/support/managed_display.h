#pragma once
// An X server of one test program's own with a window manager (openbox) on
// it: windows get title bars and frames, and the manager decides where they
// stand and which lies above which, as on a user's desktop.

#include "support/private_display.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace sora::test {

class ManagedDisplay {
public:
    /// The program a managed display needs and this machine lacks (Xvfb or
    /// openbox); empty when both are installed.
    static QString missingProgram();

    /// Starts the server, then the window manager on it, and waits until the
    /// manager has taken charge of the windows; display() stays empty when
    /// that failed, and failure() says why.
    ManagedDisplay();
    /// Stops the window manager, then the server.
    ~ManagedDisplay();

    ManagedDisplay(const ManagedDisplay &) = delete;
    ManagedDisplay &operator=(const ManagedDisplay &) = delete;

    /// The DISPLAY value, e.g. ":3"; empty when the display is not ready.
    QString display() const { return m_ready ? m_server.display() : QString(); }
    QString failure() const { return m_failure; }

private:
    bool startManager();

    PrivateDisplay m_server;
    QTemporaryDir m_folders;
    QProcess m_manager;
    bool m_ready = false;
    QString m_failure;
};

} // namespace sora::test

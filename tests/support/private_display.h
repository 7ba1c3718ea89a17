#pragma once
// An X server of one test's own (Xvfb). Keys sent to a window may go to
// whichever window has the input focus, and the programs of other tests
// running at the same time take the focus when they show a window: a test
// that types into the program gets a display nobody else uses.

#include <QProcess>
#include <QString>

namespace sora::test {

class PrivateDisplay {
public:
    /// The server program, and how long starting or stopping a program of
    /// the display may take.
    static inline const QString kServer = QStringLiteral("Xvfb");
    static constexpr int kStartLimitMs = 30000;

    /// True when Xvfb is installed.
    static bool isAvailable();

    /// Starts the server and waits until it takes connections; display()
    /// stays empty when that failed.
    PrivateDisplay();
    /// Stops the server.
    ~PrivateDisplay();

    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;

    /// The DISPLAY value for the server, e.g. ":3"; empty when it did not start.
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

} // namespace sora::test

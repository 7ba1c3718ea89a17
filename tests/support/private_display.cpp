#include "support/private_display.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace sora::test {

bool PrivateDisplay::isAvailable() { return !QStandardPaths::findExecutable(kServer).isEmpty(); }

PrivateDisplay::PrivateDisplay()
{
    // -displayfd: the server picks a free display and writes its number
    // to our end of the pipe once it takes connections. -noreset: a server
    // that resets when its last client leaves drops a client connecting at
    // that moment.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(kServer, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(kStartLimitMs))
        return;
    const QDeadlineTimer deadline(kStartLimitMs);
    while (!m_server.canReadLine() && !deadline.hasExpired() && m_server.state() == QProcess::Running)
        m_server.waitForReadyRead(100);
    bool ok = false;
    const int number = QString::fromLatin1(m_server.readLine()).trimmed().toInt(&ok);
    if (ok)
        m_display = u':' + QString::number(number);
}

PrivateDisplay::~PrivateDisplay()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(kStartLimitMs)) {
        m_server.kill();
        m_server.waitForFinished(kStartLimitMs);
    }
}

} // namespace sora::test

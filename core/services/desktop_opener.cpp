#include "core/services/desktop_opener.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace sora {

SystemDesktopOpener::SystemDesktopOpener(QString opener) : m_opener(std::move(opener)) {}

void SystemDesktopOpener::open(const QUrl &url, QObject *context, Outcome told)
{
    const QString program =
        m_opener.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : m_opener;
    QPointer<QObject> guard(context);
    const auto tell = [guard, told](bool taken) {
        if (guard && told)
            told(taken);
    };
    if (program.isEmpty()) {
        // Told from the event loop, as a started opener would be.
        QTimer::singleShot(0, context, [tell] { tell(false); });
        return;
    }
    // Not owned by anyone: the opener (and what it started) outlives the
    // window that asked, and a quit never kills it. It goes once it has ended.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, tell](int code, QProcess::ExitStatus status) {
        tell(status == QProcess::NormalExit && code == 0);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        tell(false);
        process->deleteLater();
    });
    process->start();
}

} // namespace sora

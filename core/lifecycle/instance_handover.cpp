/*
 * Passes a document path from a second start of the program to the instance already running. The
 * socket work sits behind the listener and the handOver call of the network and sound module,
 * which both sides ask for when they need it. Without that module listen() and the hand-over
 * return false.
 */
#include "core/lifecycle/instance_handover.h"

#include "core/basics/path_helpers.h"
#include "core/services/network_sound_module.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace sora {

QString InstanceHandoverServer::defaultName()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(QStringLiteral("soraberuta.handover"));
    // The temp folder can be shared by several users, so the user id keeps their channels apart.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("soraberuta-%1.handover").arg(::getuid()));
}

InstanceHandoverServer::InstanceHandoverServer(Receiver receiver, QObject *parent)
    : QObject(parent), m_receiver(std::move(receiver))
{
}

InstanceHandoverServer::~InstanceHandoverServer() { close(); }

bool InstanceHandoverServer::listen(const QString &name)
{
    // A repeated call drops the old channel first and then reuses the listener made earlier.
    close();
    if (!m_listener) {
        NetworkSoundServices *module = networkSoundServices(&m_error);
        if (!module)
            return false;
        m_listener = module->makeHandoverListener(m_receiver);
    }
    return m_listener->listen(name);
}

void InstanceHandoverServer::close()
{
    if (m_listener)
        m_listener->close();
}

bool InstanceHandoverServer::isListening() const { return m_listener && m_listener->isListening(); }

QString InstanceHandoverServer::errorString() const { return m_listener ? m_listener->errorString() : m_error; }

bool HandOverToRunningInstance(const QString &path, const QString &name, int timeoutMs)
{
    QString absolute = NormalizeSeparators(path.trimmed());
    // The path is resolved here because the receiving process may have another current folder.
    if (!absolute.isEmpty())
        absolute = QFileInfo(absolute).absoluteFilePath();
    NetworkSoundServices *module = networkSoundServices();
    return module && module->handOver(absolute, name, timeoutMs);
}

} // namespace sora

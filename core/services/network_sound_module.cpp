#include "core/services/network_sound_module.h"

#include "platform/program_module_paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

#include <mutex>
#include <thread>
#include <vector>

namespace sora {

namespace {

constexpr char kModuleName[] = "soraberuta-network-sound.so";

using ServicesEntry = NetworkSoundServices *(*)();
using Callbacks = std::vector<std::function<void()>>;

/// Where the module is looked for, in order.
QStringList networkSoundModulePaths()
{
#ifdef SORA_NETWORK_SOUND_MODULE_DIR
    const QString buildFolder = QStringLiteral(SORA_NETWORK_SOUND_MODULE_DIR);
#else
    const QString buildFolder;
#endif
    return qv::programModulePaths("SORABERUTA_NETWORK_SOUND_MODULE", QString::fromLatin1(kModuleName), buildFolder);
}

/// The module's loading: the library opened (on the loading thread or on
/// the first caller's), then its services asked for on a caller's thread.
struct ModuleLoading {
    /// Taken before `lock` by whoever makes or joins the loading thread,
    /// never by that thread: it takes `lock` as it ends.
    std::mutex joining;
    std::mutex lock; ///< guards everything below
    bool deferred = false;
    bool started = false;
    bool ended = false; ///< opened, or failed to
    std::thread loading;
    Callbacks waiting; ///< afterNetworkSoundModuleLoaded calls before the end
    void *library = nullptr; ///< kept open for the rest of the run
    QString error;
    NetworkSoundServices *services = nullptr;
    bool entered = false;

    /// Opens the first module of `paths` that loads; with all of them
    /// resolved now, so that nothing is left to do on the program's thread.
    void open(const QStringList &paths)
    {
        QStringList tried;
        for (const QString &path : paths) {
            if (!QFileInfo::exists(path)) {
                tried << QStringLiteral("%1 (missing)").arg(path);
                continue;
            }
            library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
            if (library)
                return;
            tried << QStringLiteral("%1 (%2)").arg(path, QString::fromLocal8Bit(dlerror()));
        }
        error = QStringLiteral("the network and sound module could not be loaded: %1")
                    .arg(tried.join(QStringLiteral("; ")));
    }

    /// Under the lock: the loading has ended; answers the calls that waited.
    Callbacks end()
    {
        ended = true;
        Callbacks then;
        then.swap(waiting);
        return then;
    }

    ~ModuleLoading()
    {
        const std::lock_guard guard(joining);
        if (loading.joinable())
            loading.join();
    }
};

ModuleLoading &moduleLoading()
{
    static ModuleLoading loading;
    return loading;
}

/// Runs the waiting calls from the application's event loop.
void post(Callbacks then)
{
    if (then.empty() || !QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [then = std::move(then)] {
            for (const auto &call : then)
                call();
        },
        Qt::QueuedConnection);
}

/// Waits for a loading that runs, or loads now when none was started.
void settle(ModuleLoading &m)
{
    const std::lock_guard joining(m.joining);
    if (m.loading.joinable())
        m.loading.join();
    Callbacks then;
    {
        const std::lock_guard guard(m.lock);
        if (!m.started) {
            m.started = true;
            m.open(networkSoundModulePaths());
            then = m.end();
        }
    }
    post(std::move(then));
}

} // namespace

void deferNetworkSoundModuleLoading()
{
    ModuleLoading &m = moduleLoading();
    const std::lock_guard guard(m.lock);
    m.deferred = true;
}

void startLoadingNetworkSoundModule()
{
    ModuleLoading &m = moduleLoading();
    const std::lock_guard joining(m.joining);
    const std::lock_guard guard(m.lock);
    if (m.started)
        return;
    m.started = true;
    // The paths are found here: the application's folder is asked for on
    // the application's thread.
    m.loading = std::thread([&m, paths = networkSoundModulePaths()] {
        m.open(paths);
        Callbacks then;
        {
            const std::lock_guard guard(m.lock);
            then = m.end();
        }
        post(std::move(then));
    });
}

void waitForNetworkSoundModuleLoading()
{
    ModuleLoading &m = moduleLoading();
    const std::lock_guard joining(m.joining);
    if (m.loading.joinable())
        m.loading.join();
}

void afterNetworkSoundModuleLoaded(std::function<void()> then)
{
    ModuleLoading &m = moduleLoading();
    {
        const std::lock_guard guard(m.lock);
        if (!m.ended && (m.started || m.deferred)) {
            m.waiting.push_back(std::move(then));
            return;
        }
    }
    settle(m);
    then();
}

NetworkSoundServices *networkSoundServices(QString *error)
{
    ModuleLoading &m = moduleLoading();
    settle(m);
    const std::lock_guard guard(m.lock);
    if (m.library && !m.entered) {
        m.entered = true;
        if (const auto entry = reinterpret_cast<ServicesEntry>(dlsym(m.library, kNetworkSoundEntry)))
            m.services = entry();
        if (!m.services)
            m.error = QStringLiteral("the network and sound module has no entry %1")
                          .arg(QLatin1String(kNetworkSoundEntry));
    }
    if (!m.services && error)
        *error = m.error;
    return m.services;
}

} // namespace sora

#include "core/start/loading_beside_start.h"

#include <fontconfig/fontconfig.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace sora {

LoadingBesideStart::LoadingBesideStart(std::function<void()> work) : m_thread(std::move(work)) {}

LoadingBesideStart::~LoadingBesideStart() { wait(); }

void LoadingBesideStart::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

// FcInit reads the configuration once per process; a later call, Qt's own
// included, finds it read. Two first calls at once would each read it and
// keep one.
LoadingBesideStart loadFontConfiguration()
{
    return LoadingBesideStart([] { FcInit(); });
}

// A reader asked whether it can read a device without a format asks every
// plugin in turn, and so loads each once for the process; the main thread
// asking meanwhile waits for the plugin being loaded and finds the others
// loaded.
LoadingBesideStart loadImageFormats()
{
    return LoadingBesideStart([] {
        QByteArray head("\x89PNG\r\n\x1a\n", 8);
        QBuffer device(&head);
        device.open(QIODevice::ReadOnly);
        QImageReader(&device).canRead();
    });
}

} // namespace sora

#include "core/start/image_format_loading.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace sora {

// A reader asked whether it can read a device without a format asks every
// plugin in turn, and so loads each once for the process; the main thread
// asking meanwhile waits for the plugin being loaded and finds the others
// loaded.
ImageFormatLoading::ImageFormatLoading()
    : m_thread([] {
        QByteArray head("\x89PNG\r\n\x1a\n", 8);
        QBuffer device(&head);
        device.open(QIODevice::ReadOnly);
        QImageReader(&device).canRead();
    })
{
}

ImageFormatLoading::~ImageFormatLoading()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace sora

#pragma once
// Qt's image format plugins (and the libraries they load), loaded on a
// thread of their own while the start-up goes on. The main window's menu bar
// reads its first picture by its content, which loads every plugin, and the
// cursor files need one; loaded there, they held the start up.

#include <thread>

namespace sora {

class ImageFormatLoading {
public:
    /// Starts the loading. Make it after the application object.
    ImageFormatLoading();
    /// Waits for the loading.
    ~ImageFormatLoading();
    ImageFormatLoading(const ImageFormatLoading &) = delete;
    ImageFormatLoading &operator=(const ImageFormatLoading &) = delete;

private:
    std::thread m_thread;
};

} // namespace sora

#pragma once
// Work that held the start up, done on a thread of its own beside it.

#include <functional>
#include <thread>

namespace sora {

class LoadingBesideStart {
public:
    /// Starts `work` on a thread of its own.
    explicit LoadingBesideStart(std::function<void()> work);
    /// Waits for the work.
    ~LoadingBesideStart();
    LoadingBesideStart(const LoadingBesideStart &) = delete;
    LoadingBesideStart &operator=(const LoadingBesideStart &) = delete;

    /// Waits for the work; at once when it is done or was waited for before.
    void wait();

private:
    std::thread m_thread;
};

/// The desktop's font configuration (fontconfig: its settings files and the
/// list of installed fonts), read while the application object is made. The
/// first text the program lays out, the opening message, would otherwise
/// wait about 10 ms for the reading. Start it before the application object
/// and wait for it before the first text is laid out, so that it is not read
/// a second time beside it.
LoadingBesideStart loadFontConfiguration();

/// Qt's image format plugins (and the libraries they load), loaded while the
/// start-up goes on. The main window's menu bar reads its first picture by
/// its content, which loads every plugin, and the cursor files need one;
/// loaded there, they held the start up. Start it after the application
/// object.
LoadingBesideStart loadImageFormats();

} // namespace sora

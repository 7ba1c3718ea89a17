#pragma once
// The desktop's font configuration (fontconfig: its settings files and the
// list of installed fonts), read on a thread of its own while the
// application object is made. The first text the program lays out, the
// opening message, would otherwise wait about 10 ms for the reading.

#include <thread>

namespace sora {

class FontConfigurationLoading {
public:
    /// Starts the reading. Make it before the application object.
    FontConfigurationLoading();
    /// Waits for the reading.
    ~FontConfigurationLoading();
    FontConfigurationLoading(const FontConfigurationLoading &) = delete;
    FontConfigurationLoading &operator=(const FontConfigurationLoading &) = delete;

    /// Waits for the reading, so that the first text laid out finds it done
    /// instead of reading it a second time; at once when it is done or was
    /// waited for before.
    void wait();

private:
    std::thread m_thread;
};

} // namespace sora

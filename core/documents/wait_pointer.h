#pragma once
// The wait pointer on the main window for as long as the object lives (long
// loads and saves); the default pointer comes back however the work ends.

namespace sora {

class MainWindowHooks;

class WaitPointer {
public:
    explicit WaitPointer(MainWindowHooks &window);
    ~WaitPointer();
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;

private:
    MainWindowHooks &m_window;
};

} // namespace sora

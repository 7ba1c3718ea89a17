#pragma once
// The keyboard of the drawing area and the main window as the running program
// uses them: the main window sees every key of its own widgets first (an
// application event filter that keeps to the main window, as a form's key
// preview does) and runs its shortcuts; a pane with the focus then nudges,
// turns, scales or cycles the selection with its own keys.

#include <memory>

namespace sora {

class DrawAreaKeys;
class DrawingAreaSession;
class MainWindow;
class MainWindowKeys;
class ProgramContext;

class KeysSession {
public:
    /// None is owned; all must outlive the object. The filter is installed on
    /// the application at once and goes with the object.
    KeysSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window);
    ~KeysSession();

    DrawAreaKeys &paneKeys() { return *m_paneKeys; }
    MainWindowKeys &windowKeys() { return *m_windowKeys; }

private:
    class Filter;
    std::unique_ptr<DrawAreaKeys> m_paneKeys;
    std::unique_ptr<MainWindowKeys> m_windowKeys;
    std::unique_ptr<Filter> m_filter;
};

} // namespace sora

/*
 * Gives the quit sequence the main window's state, rectangles and split position, and closes the
 * window without running its close handler.
 */
#include "frame/main_window_quit_hooks.h"

#include "frame/main_window.h"
#include "frame/pane_splitter.h"

namespace sora {

MainWindowQuitHooks::MainWindowQuitHooks(MainWindow &window)
    : m_window(window)
{
}

int MainWindowQuitHooks::windowState() const
{
    // Minimised is tested first: Qt can hold both states at once, and a maximised window that was
    // then minimised must give 1, not 2.
    if (m_window.isMinimized())
        return 1;
    if (m_window.isMaximized())
        return 2;
    return 0;
}

QRect MainWindowQuitHooks::windowRect() const { return m_window.geometry(); }

QRect MainWindowQuitHooks::normalWindowRect() const
{
    const QRect normal = m_window.normalGeometry();
    // An invalid normal rectangle is replaced by the current geometry.
    return normal.isValid() ? normal : m_window.geometry();
}

std::optional<SplitCross> MainWindowQuitHooks::splitCross() const
{
    const PaneSplitter &split = m_window.paneSplitter();
    return SplitCross{split.crossX(), split.crossY(), split.width(), split.height()};
}

void MainWindowQuitHooks::unloadMainWindow() { m_window.closeWithoutAsking(); }

} // namespace sora

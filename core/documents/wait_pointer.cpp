/*
 * Brackets a scope with a pair of busy-cursor calls, so an early return also ends the wait.
 */
#include "core/documents/wait_pointer.h"

#include "core/start/main_window_hooks.h"

namespace sora {

WaitPointer::WaitPointer(MainWindowHooks &window)
    : m_window(window)
{
    m_window.setBusyCursor(true);
}

WaitPointer::~WaitPointer() { m_window.setBusyCursor(false); }

} // namespace sora

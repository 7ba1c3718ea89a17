#include "frame_subsystem_hooks.h"

#include "frame/main_window.h"
#include "frame/menu_shortcut_texts.h"

namespace sora {

FrameSubsystemHooks::FrameSubsystemHooks(MainWindow &window)
    : m_window(window)
{
}

void FrameSubsystemHooks::AppendMenuShortcutTexts() { sora::AppendMenuShortcutTexts(m_window.commands()); }

} // namespace sora

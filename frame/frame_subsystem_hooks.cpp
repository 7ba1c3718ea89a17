/*
 * Passes three start-up calls on to the frame: the recent-files menu through the document
 * lifecycle, a single entry through a static call, and the shortcut texts to the window's
 * commands.
 */
#include "frame_subsystem_hooks.h"

#include "core/program_context.h"
#include "core/recent_files.h"
#include "frame/document_lifecycle.h"
#include "frame/main_window.h"
#include "frame/menu_shortcut_texts.h"

namespace sora {

FrameSubsystemHooks::FrameSubsystemHooks(MainWindow &window, ProgramContext &context)
    : m_window(window)
    , m_c(context)
{
}

void FrameSubsystemHooks::LoadRecentFilesMenu()
{
    // Does nothing until setLifecycle has supplied a lifecycle.
    if (m_lifecycle)
        m_lifecycle->recentFiles().LoadRecentFilesMenu(m_c.startEnvironment.g_PrevAbend);
}

void FrameSubsystemHooks::AddRecentFile(int index, const QString &path) { RecentFiles::AddRecentFile(index, path); }

void FrameSubsystemHooks::AppendMenuShortcutTexts() { sora::AppendMenuShortcutTexts(m_window.commands()); }

} // namespace sora

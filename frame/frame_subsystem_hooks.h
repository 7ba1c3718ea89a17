#pragma once
// The start-up's calls that the main window frame answers itself; the calls
// into subsystems that are not built yet keep their defaults.

#include "core/subsystem_hooks.h"

namespace sora {

class MainWindow;

class FrameSubsystemHooks : public SubsystemHooks {
public:
    explicit FrameSubsystemHooks(MainWindow &window);
    void AppendMenuShortcutTexts() override;

private:
    MainWindow &m_window;
};

} // namespace sora

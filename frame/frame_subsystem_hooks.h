#pragma once
// The start-up's calls that the main window frame answers itself; the calls
// into subsystems that are not built yet keep their defaults.

#include "core/subsystem_hooks.h"

namespace sora {

class DocumentLifecycle;
class MainWindow;
class ProgramContext;

class FrameSubsystemHooks : public SubsystemHooks {
public:
    FrameSubsystemHooks(MainWindow &window, ProgramContext &context);
    /// The recent-files lists live with the document lifecycle.
    void setLifecycle(DocumentLifecycle *lifecycle) { m_lifecycle = lifecycle; }

    void AppendMenuShortcutTexts() override;
    void LoadRecentFilesMenu() override;
    void AddRecentFile(int index, const QString &path) override;

private:
    MainWindow &m_window;
    ProgramContext &m_c;
    DocumentLifecycle *m_lifecycle = nullptr;
};

} // namespace sora

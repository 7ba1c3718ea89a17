#pragma once
// The end of the program in order: the closing sound, the engine closed, the
// run's folder removed, the lock given back, and "SystemAbend" = 0 written
// last, so that a crash anywhere before still counts as an abnormal end.

#include <QString>

namespace sora {

class ProgramContext;

class ShutDown {
public:
    explicit ShutDown(ProgramContext &context);

    /// The quit sequence. `orderly` false (after a fatal error) leaves
    /// "SystemAbend" at 1, so that the next start offers the recovery.
    void Mai_ExecuteQuit(bool orderly = true);
    bool done() const { return m_done; }

    /// Writes an emergency copy of the open scene into the recovery folder and
    /// registers it as the newest auto-saved copy; its path, empty on failure.
    static QString saveEmergencyCopy(ProgramContext &context);
    /// The folder of auto-saved and emergency copies.
    static QString recoveryFolder();

private:
    ProgramContext &m_c;
    bool m_done = false;
};

} // namespace sora

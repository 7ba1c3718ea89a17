#pragma once
// The main window's initialisation (Mai_Initialize): opens the engine, reads
// every "Environment" value (a missing one is written with its default, so
// the key is complete after the first start) and applies them to the engine
// and the window in a fixed order, and puts the working state back to idle.
//
// It runs once at the first start (flag 0) and again before every new or
// loaded document (flag 1), which skips what exists once per run (splash
// progress, drawing panes, pane layout, joystick, search paths, temp
// folders) but opens the engine's scene afresh and applies the settings again.

#include "core/start/engine_initialisation.h"
#include "core/start/init_result.h"

namespace sora {

class MainWindowHooks;
class OperationLog;
class QvRegistClass;
class RegistryKey;
class SubsystemHooks;
class TempFolder;
struct EnvironmentValues;
struct WorkingState;

class MainInitialisation {
public:
    /// What it reads and fills; none is owned, all must outlive this object.
    /// `log` may be null (nothing is logged).
    struct Collaborators {
        QvRegistClass &regist;
        EnvironmentValues &environment;
        WorkingState &state;
        TempFolder &tempFolder;
        const OperationLog *log;
        MainWindowHooks &window;
        SubsystemHooks &subsystems;
    };

    /// Angle of view the current view gets at every initialisation, degrees.
    static constexpr float StartAngleOfView = 60;
    /// Walking speed of the walk control after an initialisation.
    static constexpr int StartWalkingSpeed = -500;

    MainInitialisation(const Collaborators &collaborators, const PaneTargets &panes);

    /// Runs the initialisation: `flag` 0 at the first start, 1 for a new or
    /// loaded document, 2 as 1 for a document the engine has just read: its
    /// scene, lights and current view stay (the engine is not opened afresh
    /// and no default view is set), so a document is read before the working
    /// state is reset and a failed read leaves the open document alone. A failure to open the engine, bind a pane or create
    /// the run's folders is returned with its message; the steps after it do
    /// not run.
    InitResult Mai_Initialize(int flag);

    /// The caption of the angle-of-view menu: "画角(60.00°) (&Z)".
    static QString fovyMenuCaption(float angle);

private:
    void readDisplaySettings(RegistryKey &environment);
    void readSecondGroup();
    void startViews(bool keepView);
    void log(const QString &line) const;

    Collaborators m_c;
    PaneTargets m_panes;
    EngineInitialisation m_engine;
};

} // namespace sora

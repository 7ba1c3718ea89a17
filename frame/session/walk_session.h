#pragma once
// The walk-through as the main window uses it: the mode, the walk methods and
// steps, the walk palette and its sliders, the camera aims and click-to-walk,
// and the on-screen joystick and game controller, each built once here and
// connected to the drawing area, the menus, the main timer and the start-up.
//
// How a part of the walk-through connects itself: each has its own connect
// routine in its own file (connectMode in walk_session.cpp, connectPalette in
// walk_session_palette.cpp, connectAims in walk_session_aims.cpp,
// connectJoystick in walk_session_joystick.cpp, connectPaths in
// walk_session_paths.cpp). The constructor runs them in that order, after
// the whole drawing area is built, and then connectPaletteControls
// (walk_session.cpp), which connects the palette's method and pass-through
// controls to the mode. In its routine a part
// makes its objects (held in its shared_ptr member below), then assigns the
// hooks it answers:
//  - the main timer's walk calls: m_timerHooks.<name> = ...;
//  - the start-up's walk calls: m_subsystemHooks.<name> = ...;
//  - the hook structs of the drawing area, by reference, e.g.
//    m_area.mouse().hooks().Mai_SetSlider = ...;
//    m_area.views().operations().hooks().setWalkSlider = ...;
//    m_area.views().cameraDrag().hooks().Mai_SetSlider = ...;
//    m_area.keys().windowKeys().hooks().setSliderTimerEnabled = ...;
//    m_services.toolBarCommands()->hooks().Mai_SetSlider = ...;
//  - a menu command: m_window.commands().setHandler / setArrayHandler.
// A hook assigned here keeps the lambda's captures alive as long as the
// session; capture `this` and reach the other parts through the accessors.

#include "core/basics/view_pose.h"

#include <QString>

#include <functional>
#include <memory>

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class ProgramContext;
class WalkAims;
class WalkJoystick;
class WalkMethods;
class WalkPalette;
class WalkPaletteView;
class WalkPathLists;
class WalkPathPlayer;
class WalkPathRecorder;
class ClickedObjects;
class WalkPlayBoardWidgets;
class WalkPlayControls;
class WalkSteps;
class WalkThrough;
struct MotionState;
struct WalkHooks;
struct WalkState;

/// The main timer's walk calls, which the frame's timer hooks forward here.
/// An empty one keeps the timer's default.
struct WalkTimerHooks {
    std::function<void(int left)> setEnterTurnPointLeft;
    std::function<void(int slider, float top)> setWalkSliderTop;
    std::function<void()> WalkTurnStep;
    std::function<void(int how)> ReleaseJoyButtons;
    std::function<void()> ContinueClickWalk;
    std::function<void(bool &redraw)> Mai_DealWithJoystick;
    std::function<void(float degrees)> turnAround;
    std::function<void(int level, const Vector3 &eye, int reset)> checkSensor;
    std::function<void(bool &redraw)> Ply_PlayStep;
};

/// The start-up's walk calls, which the frame's subsystem hooks forward here.
struct WalkSubsystemHooks {
    std::function<void()> Mai_SetWalkMethodChecks;
    std::function<void(int speed)> setWalkingSpeed;
    std::function<void()> Mai_ReadJoystickSettings;
    std::function<void()> SyncCustomWalkParams;
    std::function<void()> Mai_InitWalkPalette;
    /// The auto-play chooser's entry to offer first (a new or opened document: 0).
    std::function<void(int index)> selectAutoPlayEntry;
};

class WalkSession {
public:
    /// None is owned; all must outlive the object. Made last by the drawing area.
    WalkSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window, MainWindowServices &services,
                MessagePresenter &messages);
    ~WalkSession();

    WalkTimerHooks &timerHooks() { return m_timerHooks; }
    WalkSubsystemHooks &subsystemHooks() { return m_subsystemHooks; }

    WalkState &state() { return *m_state; }
    /// What the mode, methods and steps ask of the window (connected by connectMode).
    WalkHooks &walkHooks() { return *m_hooks; }
    /// The main timer's motion record (the warp, the walk inputs).
    MotionState &motion();
    WalkThrough &mode() { return *m_mode; }
    WalkMethods &methods() { return *m_methods; }
    WalkSteps &steps() { return *m_steps; }
    /// The walk palette's widgets; null until the palette is made.
    WalkPaletteView *paletteView() const { return m_paletteView; }
    WalkPalette *palette() const { return m_palette.get(); }
    WalkAims *aims() const { return m_aims.get(); }
    ClickedObjects &clicks() { return *m_clicks; }
    WalkJoystick *joystick() const { return m_joystick.get(); }
    WalkPathPlayer &player() { return *m_player; }
    WalkPlayControls &playControls() { return *m_controls; }
    WalkPathRecorder &recorder() { return *m_recorder; }
    WalkPathLists &pathLists() { return *m_lists; }
    /// The play-back board's widgets; null when the walk palette has no right part.
    WalkPlayBoardWidgets *playBoard() const { return m_board; }
    /// "自動再生(&A)...": the chooser, then the walk palette with the timer fast.
    void AutoPlayMenu_Click();
    /// After a program-state change: the board's button pictures and the
    /// path commands that have nothing to open yet.
    void syncWalkPathControls();
    /// After a recording: the path commands, the viewpoint menus, the view
    /// list and the board's transport enabled, and the new path chosen for
    /// play-back when `chooseLast`.
    void walkPathsRecorded(bool chooseLast);

private:
    void connectMode();
    void connectPalette();
    void connectAims();
    void connectJoystick();
    void connectPaths();
    /// The clicks on parts in the walk-through (after the aims and the recorder).
    void connectClicks();
    // the mode's share of the composition (walk_session.cpp)
    void connectWalkHooks();
    void connectMenus();
    void connectTimerAndStartUp();
    void connectDrawingArea();
    /// The palette's method pictures and pass-through box (after the palette is made).
    void connectPaletteControls();
    void mirrorMouseWalk(int pane, float x, float y);

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    MessagePresenter &m_messages;
    WalkTimerHooks m_timerHooks;
    WalkSubsystemHooks m_subsystemHooks;
    std::unique_ptr<WalkState> m_state;
    std::unique_ptr<WalkHooks> m_hooks;
    // the parts of the walk-through, each made in its connect routine
    std::shared_ptr<WalkThrough> m_mode;
    std::shared_ptr<WalkMethods> m_methods;
    std::shared_ptr<WalkSteps> m_steps;
    std::shared_ptr<WalkPalette> m_palette;
    WalkPaletteView *m_paletteView = nullptr; ///< set by connectPalette
    std::shared_ptr<WalkAims> m_aims;
    std::shared_ptr<ClickedObjects> m_clicks;
    std::shared_ptr<WalkJoystick> m_joystick;
    std::shared_ptr<WalkPathPlayer> m_player;
    std::shared_ptr<WalkPlayControls> m_controls;
    std::shared_ptr<WalkPathRecorder> m_recorder;
    std::shared_ptr<WalkPathLists> m_lists;
    WalkPlayBoardWidgets *m_board = nullptr; ///< owned by its container widget
    int m_playWalkIndex = 0;                 ///< g_PlayWalkIndex: the chooser's entry played last
};

} // namespace sora

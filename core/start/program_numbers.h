#pragma once
// The pane numbers of the engine's drawing calls and the program states
// (g_ProgramState) that code all over the program compares against.

namespace sora {

inline constexpr int TopPane = 2;
inline constexpr int PerspectivePane = 3;
/// The three orthographic panes at once.
inline constexpr int OrthographicPanes = 4;
/// Every pane at once.
inline constexpr int AllPanes = 5;

inline constexpr int ViewState = 0;
inline constexpr int kEditModeState = 1;
inline constexpr int kViewEditingState = 7;
inline constexpr int MovieOutputState = 10;
inline constexpr int SensorState = 13;
inline constexpr int WalkPathEditingState = 14;
inline constexpr int WalkThroughState = 15;

} // namespace sora

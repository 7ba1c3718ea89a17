#pragma once
// The numbers by which the program addresses the tool bars and the main
// bar's items; the items keep the numbers of their order of appending.

namespace sora {

/// Bar numbers (ToolBarNumber).
enum ToolBarNumber { MainBarNumber = 0, OrthoViewBarNumber = 1, PerspectiveViewBarNumber = 2,
                     SelectionBarNumber = 3, ModelingBarNumber = 4 };

/// Item numbers of the main bar that other code addresses.
namespace MainBarItem {
inline constexpr int Select = 0, Undo = 1, Open = 3, Save = 4, Print = 5, FitAll = 7, ZoomIn = 8, ZoomOut = 9,
                     AlignToGrid = 11, Grid = 12, PerspectiveOnly = 14, TwoPanes = 15, FourPanes = 16,
                     PartsDisplay = 18, PartsDisplayPopup = 19, ViewSetting = 21, RegisterView = 22, ViewList = 23,
                     ViewListSpin = 24, Measure = 26, SendMail = 27, Background = 29, Light = 30, HighQuality = 31;
}

} // namespace sora

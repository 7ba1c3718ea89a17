#pragma once
// The user's file search folders ("SearchPathNum" and "SearchPath" + index
// in "Directories") handed to the engine's list 1.

namespace sora {

/// Rebuilds the engine's list 1 from the stored folders: the list is emptied,
/// then each stored folder (blanks at either end removed) is appended in
/// index order. A missing count is written as 0; a folder missing or empty
/// below the count is left out. Called at the first start and when the
/// options dialog is cancelled.
void LoadSearchPaths();

} // namespace sora

#pragma once
// The fixed viewpoints of the view list and the view menu: 1 the view the
// document was opened with, 2 from straight above, 3..5 from the front, the
// left and the right 20° down, 6 and 7 obliquely 45° down, and 8 (offered by
// no list) a horizontal look at half the scene's height.

#include "core/basics/view_pose.h"

#include <QString>

namespace sora {

/// Number of presets the list and the menus offer (1..7).
inline constexpr int ListedFixedViews = 7;

/// The list text of preset 1..7 ("保存時の視点" .. "斜め 右から 45°"); empty otherwise.
QString FixedViewText(int preset);

/// The direction preset 2..8 gives the view, as the engine takes it (not
/// of unit length); a zero vector for any other preset.
Vector3 FixedViewDirection(int preset);

/// Mai_FixedViewChange: applies preset 1..8 to the current view. Preset 1
/// puts back `documentView` and fits nothing; 2..8 keep the eye (8 raises or
/// lowers it to half the scene's top), set the preset's direction and fit the
/// scene into the perspective pane. Other numbers change nothing. Redrawing
/// is the caller's.
void Mai_FixedViewChange(int preset, const ViewPose &documentView);

/// The name of the current view in the engine's view store: "現在の視点".
QString CurrentViewName();

/// Makes registered view `handle` the current view (under the current
/// view's name). False, changing nothing, when there is no such view.
bool ApplyRegisteredView(int handle);

} // namespace sora

#pragma once
// The program's icon on every window it opens (title bars, window lists,
// Alt+Tab): the desktop theme's "soraberuta" icon, which the install puts in
// the hicolor theme; where the theme has none (a program run from its build
// folder, or a prefix the desktop does not search), the same pictures read
// from beside the share folder, and the shipped window icon.

#include "core/services/asset_locator.h"

#include <QIcon>

namespace sora {

/// The theme's name of the program's icon.
inline constexpr const char *ApplicationIconName = "soraberuta";

/// The program's icon: the theme's, else the pictures the share folders
/// have ("../icons/hicolor/<size>/apps/soraberuta.png" beside each root, and
/// "bitmap/zelv2004.ico"). Null only when none of them is there.
QIcon ApplicationIcon(const AssetLocator &assets = AssetLocator());

/// Gives every window of the application ApplicationIcon(); false (and the
/// icon left as it was) when there is none.
bool SetApplicationIcon(const AssetLocator &assets = AssetLocator());

} // namespace sora

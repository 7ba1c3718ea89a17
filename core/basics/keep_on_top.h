#pragma once
// Keeps a dialog above every other window while it is open.

class QWidget;

namespace sora {

/// Placements of KeepOnTop.
inline constexpr int HwndTopmost = -1;
inline constexpr int HwndNoTopmost = -2;

/// HwndTopmost puts the window above all others (and keeps it there);
/// HwndNoTopmost orders it normally again. Only the stacking changes: a
/// shown window stays shown at the same place and size. Any other placement
/// does nothing.
void KeepOnTop(QWidget *window, int placement);

} // namespace sora

#pragma once
// How the view dialogs show and read their numbers.

#include <QString>

namespace sora {

/// Angles are shown with two decimals and read back from the same form.
inline const QString kAngleShown = QStringLiteral("#####0.00");
inline const QString kAngleRead = QStringLiteral("####0.00");
/// Coordinates beyond this, either way, are refused.
inline constexpr float kHuge = 1e10f;

} // namespace sora

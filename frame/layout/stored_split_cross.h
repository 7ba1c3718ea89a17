#pragma once
// The splitter cross remembered from the previous run ("SplitCrossX" and
// "SplitCrossY" under "Environment", in percent).

#include <QPoint>

#include <optional>

namespace sora {

class RegistryKey;

/// The remembered cross in percent (x, y); nothing unless both values are
/// stored and each lies in 0..100 (a damaged value leaves the cross where the
/// layout puts it).
std::optional<QPoint> StoredSplitCross(const RegistryKey &environment);

} // namespace sora

#pragma once
// Reading an integer setting that must exist: a missing value is written with
// its default first, so the key is complete after the first start.

#include <QString>

namespace sora {

/// Reads the integer `valueName` of the open key `keyHandle` into `result`;
/// when the value is missing it is written as `defaultValue` first. Returns
/// the engine's status of the read (0 when `result` was set). When the stored
/// value cannot be read as an integer, `result` is left unchanged.
int ReadRegLongWithDefault(int keyHandle, const QString &valueName, int &result, int defaultValue);

} // namespace sora

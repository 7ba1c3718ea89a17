#pragma once
// Numbers kept as text in the settings ("GridInterval" = "1000") are read the
// way the program always has: the number the text starts with.

#include <QString>

namespace sora {

/// The number at the start of `text`, after leading blanks: an optional sign,
/// digits with an optional decimal point, and an optional exponent ("1e3").
/// Whatever follows is ignored ("450mm" gives 450); text that does not start
/// with a number gives 0.
double LeadingNumber(const QString &text);

} // namespace sora

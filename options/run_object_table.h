#pragma once
// The program's own table of programs by file extension (the settings key
// "RunObject"), as opening a linked file reads it.

#include <QString>

#include <optional>

namespace sora {

/// The program the table names for `extension` (with its dot), trimmed;
/// an empty text when the table holds the extension without a program.
/// Nothing when the key or the value is missing, or `extension` is empty.
std::optional<QString> runObjectProgram(const QString &extension);

} // namespace sora

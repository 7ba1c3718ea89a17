#pragma once
// Why a file could not be read or written, in the words the user reads:
// Japanese, from the system's error number, never the system's English text.

#include <QString>

namespace sora {

enum class FileAction { Read, Write };

/// "「name」を書き込めませんでした。" (or 読み込めませんでした) and a line
/// that says why, from `error` (an errno value taken right after the call
/// that failed; 0 when none is known).
QString FileErrorText(FileAction action, const QString &name, int error);

/// The reason alone: "ファイル名が長すぎます。" for ENAMETOOLONG ...; a
/// general text with the number for any other.
QString SystemErrorReason(int error);

} // namespace sora

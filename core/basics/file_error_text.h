#pragma once
// Why a file could not be read or written, in the words the user reads:
// Japanese, from the system's error number, never the system's English text.

#include <QString>

class QFileDevice;

namespace sora {

enum class FileAction { Read, Write };

/// "「name」を書き込めませんでした。" (or 読み込めませんでした) and a line
/// that says why, from `error` (an errno value taken right after the call
/// that failed; 0 when none is known).
QString FileErrorText(FileAction action, const QString &name, int error);

/// The reason alone: "ファイル名が長すぎます。" for ENAMETOOLONG ...; a
/// general text with the number for any other.
QString SystemErrorReason(int error);

/// The reason, in the same words, of a message that a library wrote with
/// the system's (English) text of an error number: the number is found
/// again from that text. A message with no such text gives the general one.
QString SystemErrorReasonIn(const QString &message);

/// Why the last call on `file` failed, in the same words (Qt keeps only the
/// system's text).
QString FileDeviceErrorReason(const QFileDevice &file);

} // namespace sora

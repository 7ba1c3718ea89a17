#pragma once
// options: the options and file associations: files linked to parts, the
// program's own table of programs by extension, and opening a linked file.
//
// What a linked file is, read from its name and from the desktop's MIME
// database: its extension, and whether opening it would start a program. Only
// what the desktop types as a document opens without a question.

#include <QString>

namespace sora {

/// The extension of `path` with its dot (".txt"): from the last dot of the
/// file name to the end. Empty when the name has no dot after its first
/// character (a dot in a folder's name does not count).
QString linkedFileExtension(const QString &path);

/// How a linked file is opened, by what opening it would do.
enum class LinkedProgram {
    None,           ///< a document: the desktop's handler for its type shows it, nothing runs
    Direct,         ///< a program of this system (executable, script), started as a process
    DesktopHandler, ///< a program only the desktop's handler runs (launcher entry, Windows program)
    NotADocument,   ///< anything else that is no document: what the desktop's handler does with
                    ///< it (run a Java archive, a Windows script, follow a shortcut...) is not known
};

/// Whether opening `path` starts a program. By name: ".exe" and ".EXE"
/// exactly are programs started directly.
LinkedProgram linkedProgramByName(const QString &path);
/// By type, as the desktop's MIME database gives it from the name and, for
/// an existing file, its content: a program of this system is Direct, one of
/// the types only the desktop's handler runs DesktopHandler; what the desktop
/// types as a document (text, image, audio, video, PDF, office), by name and
/// by content alike, is None; everything else is NotADocument.
LinkedProgram linkedProgramByType(const QString &path);

} // namespace sora

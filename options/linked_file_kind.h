#pragma once
// options: the options and file associations: files linked to parts, the
// program's own table of programs by extension, and opening a linked file.
//
// What a linked file is, read from its name and, for programs, from the
// desktop's MIME database: its extension, and whether opening it would start
// a program.

#include <QString>

namespace sora {

/// The extension of `path` with its dot (".txt"): from the last dot of the
/// file name to the end. Empty when the name has no dot after its first
/// character (a dot in a folder's name does not count).
QString linkedFileExtension(const QString &path);

/// How a linked file that is a program is started.
enum class LinkedProgram {
    None,           ///< not a program: a document of some kind
    Direct,         ///< a program of this system (executable, script), started as a process
    DesktopHandler, ///< a program only the desktop's handler runs (.desktop entry, Windows program)
};

/// Whether opening `path` starts a program. By name: ".exe" and ".EXE"
/// exactly are programs started directly. Otherwise the MIME database
/// decides, from the name and, for an existing file, its content.
LinkedProgram linkedProgramByName(const QString &path);
LinkedProgram linkedProgramByType(const QString &path);

} // namespace sora

#pragma once
// The program's own table of programs by file extension (the settings key
// "RunObject"), as opening a linked file reads it.

#include <QString>
#include <QStringList>

#include <optional>

namespace sora {

/// The program the table names for `extension` (with its dot), trimmed;
/// an empty text when the table holds the extension without a program.
/// Nothing when the key or the value is missing, or `extension` is empty.
std::optional<QString> runObjectProgram(const QString &extension);

/// The program and arguments that open `file` with what the table holds:
/// a program's path, blanks and all, when the whole text names a program
/// file; otherwise a command line as a desktop entry writes it (quoting and
/// field codes: "flatpak run org.x.Y %f", "env LANG=ja_JP.UTF-8 viewer %U"),
/// `file`, made a whole path, put in for its file code or, without one,
/// added at the end. Nothing when the text is empty, its quotes do not close
/// or it puts the file inside another word (splitCommandLine).
std::optional<QStringList> runObjectCommand(const QString &program, const QString &file);

/// The table may keep `program`: no program at all, or one that
/// runObjectCommand can run.
bool runObjectProgramUsable(const QString &program);

} // namespace sora

#pragma once
// The desktop's spreadsheet program, which the parts list's filled workbook
// is handed to: the default application for .xlsx files as `xdg-mime query
// default` names it, and `xdg-open` to open the workbook with it. Both run
// through QProcess with argument lists (never a shell); tests put stand-ins
// of the two commands first on PATH.

#include <QString>

namespace sora {

/// The MIME type of .xlsx workbooks.
inline constexpr const char *kXlsxMimeType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

class SpreadsheetDesktop {
public:
    /// The desktop entry of the default program for .xlsx files
    /// ("libreoffice-calc.desktop"); empty when there is none or xdg-mime is missing.
    static QString defaultProgram();
    /// Starts `xdg-open file`, which outlives this program; true when it started.
    static bool open(const QString &file);
};

} // namespace sora

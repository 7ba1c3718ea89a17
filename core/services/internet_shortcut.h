#pragma once
// Internet shortcut files ("SUPPORT.URL", "DOWNLOAD.URL", ...): an INI-style
// text whose section "[InternetShortcut]" names a page with "URL=". The
// program reads the address itself and hands it to the desktop, so a missing
// file or a file without an address is told to the user instead of being
// handed on blindly. See docs/formats/internet-shortcut.md.

#include <QString>
#include <QUrl>

namespace sora {

/// The address of the "URL=" line of the "[InternetShortcut]" section of
/// `text` (line ends LF or CRLF, the key without regard to case, spaces
/// around the value removed). A text without any section header is read as
/// if it were all in that section. Empty when there is no such line or its
/// value is empty.
QString InternetShortcutAddress(const QString &text);

/// What reading a shortcut file gave.
struct InternetShortcut {
    enum class Problem { None, Missing, Unreadable, NoAddress };
    Problem problem = Problem::None;
    /// The page: an absolute address as written, or an address without a
    /// scheme taken as a path relative to the shortcut's own folder.
    QUrl page;
};

/// Reads the shortcut file `path`.
InternetShortcut ReadInternetShortcut(const QString &path);

/// The message for a shortcut that cannot be followed; empty for Problem::None.
QString InternetShortcutProblemText(const InternetShortcut &shortcut, const QString &path);

} // namespace sora

#pragma once
// One installed application as the desktop describes it: a .desktop file of
// an XDG data folder's "applications" folder (the freedesktop Desktop Entry
// format), read as far as the file-association table needs it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace sora {

struct DesktopEntry {
    /// The desktop file id: the path below "applications" with "/" made "-"
    /// ("org.gnome.Evince.desktop", "kde-okular.desktop").
    QString id;
    /// The name shown to the user, in the user's language when the file has it.
    QString name;
    /// The program the entry starts: the first word of its command line,
    /// found on the search path when it is not a path already.
    QString program;
    /// The MIME types the application opens.
    QStringList mimeTypes;
    /// Not to be listed among the programs to choose (NoDisplay=true); it
    /// still opens the types it names.
    bool noDisplay = false;
    /// The whole command line, field codes and quoting included, with the
    /// file's own string escapes undone ("flatpak run org.x.Y %f"): what the
    /// association table keeps and splitCommandLine runs.
    QString command;
    /// The program runs in a terminal (Terminal=true): started on its own it
    /// would run unseen, so it is offered nowhere.
    bool terminal = false;
    bool operator==(const DesktopEntry &) const = default;
};

/// An Exec value as stored in the file made a command line: the general
/// escapes of the format (\s \n \t \r \\) undone; the quoting rules stay.
QString desktopCommandLine(const QString &exec);

/// The words of a command line (desktopCommandLine): double-quoted words
/// taken whole with their own escapes (\" \` \$ \\), "%%" made "%", %f and %u
/// standing alone replaced by the first of `files`, %F and %U by all of them,
/// the other field codes (%i %c %k and the deprecated ones) left out. A word
/// that was only a field code with nothing to put in goes. `usedFiles`, when
/// given, tells whether a file code was there. Nothing when a quote is not
/// closed, or when a file code stands inside a quoted word or beside other
/// text ("sh -c \"echo %f\"", "--file=%f"): a file is only ever a word of its own.
std::optional<QStringList> splitCommandLine(const QString &line, const QStringList &files = {},
                                            bool *usedFiles = nullptr);

/// The words of a desktop entry's Exec value, the field codes left out.
std::optional<QStringList> splitDesktopCommand(const QString &exec);

/// The entry in the text of a .desktop file, under `id`. Nothing when the
/// text is no usable application: no [Desktop Entry] group, another Type,
/// Hidden=true, no Exec or an Exec that cannot be read, or a TryExec program
/// that is not there. `language` is the user's ("ja_JP"): Name[ja_JP], then
/// Name[ja], then Name.
std::optional<DesktopEntry> parseDesktopEntry(const QByteArray &text, const QString &id, const QString &language);

} // namespace sora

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
    bool operator==(const DesktopEntry &) const = default;
};

/// The words of a desktop entry's command line (its Exec value as stored in
/// the file): the general escapes of the format undone, double-quoted words
/// taken whole with their own escapes, the field codes (%f, %U, ...) left out
/// and "%%" made "%". Nothing when a quote is not closed.
std::optional<QStringList> splitDesktopCommand(const QString &exec);

/// The entry in the text of a .desktop file, under `id`. Nothing when the
/// text is no usable application: no [Desktop Entry] group, another Type,
/// Hidden=true, no Exec or an Exec that cannot be read, or a TryExec program
/// that is not there. `language` is the user's ("ja_JP"): Name[ja_JP], then
/// Name[ja], then Name.
std::optional<DesktopEntry> parseDesktopEntry(const QByteArray &text, const QString &id, const QString &language);

} // namespace sora

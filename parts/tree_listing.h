#pragma once
// The program's side of the hierarchy listing "PLEVEL.DAT" that the engine
// writes into the run's temp folder (docs/formats/plevel.md): asking for it,
// reading its lines and splitting a line into its fields.

#include <QString>
#include <QStringList>

#include <optional>

namespace sora {

/// One line of the listing.
struct LevelListingLine {
    QString parentKey; ///< field 1: "P" and the parent part
    QString key;       ///< field 2: "P" and a part, or "M" and a group
    QString text;      ///< field 3: the name, unescaped
    int childFlag = 0; ///< field 4: non-zero when a part has child parts
};

namespace LevelListing {

/// The listing's file name in the temp folder.
inline constexpr const char *FileName = "PLEVEL.DAT";

/// The listing's path in `tempFolder` (given without a trailing "/").
QString path(const QString &tempFolder);

/// Asks the engine for the listing of `part` at `path`. The file of an
/// earlier request is removed first, so that a refused request leaves no
/// listing behind to be read. True when the engine wrote it.
bool request(int part, const QString &path);

/// Lev_ReadLevelFile: every line of the file in file order; empty when the
/// file cannot be opened. A read error ends the list with the lines read so far.
QStringList read(const QString &path);

/// The fields of a listing line; nothing for a line with fewer than three
/// separators (not a listing line). Fields 1 to 3 lose their surrounding
/// spaces and are unescaped; field 4 is the whole number it starts with
/// (0 when it starts with none).
std::optional<LevelListingLine> parse(const QString &line);

/// Undoes the escapes of a text field ("\\", "\|", "\n", "\r"); any other
/// escaped character stands for itself.
QString unescape(QStringView text);

} // namespace LevelListing
} // namespace sora

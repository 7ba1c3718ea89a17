#pragma once
// Makes the starter library that a library table describes in a share
// folder: the machine-wide settings file, the palette folders with their
// "tabname.txt" captions, part files and sample documents with preview
// pictures and comments, textures, texture banks and background pictures.
// docs/formats/library.md describes the result.

#include "librarygen/library_table.h"

#include <QString>

namespace sora::librarygen {

/// The group attribute text of a part row's attributes "name", "model",
/// "price" and "remark": four fields padded with spaces to 48, 48, 16 and
/// 144 characters, the layout the part property dialog reads.
QString attributeText(const QMap<QString, QString> &attributes);

/// Writes everything `table` describes under `shareFolder`, emptying the
/// folders the table marks as the generator's own first. False with a
/// message in `error` at the first file that cannot be made.
bool generateLibrary(const LibraryTable &table, const QString &shareFolder, QString *error);

} // namespace sora::librarygen

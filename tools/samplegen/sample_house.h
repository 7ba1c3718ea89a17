#pragma once
// The sample house as a table: one row per top-level part, with its name,
// whether it is offered as a layer (floor tabs and layer lists), its place,
// its size, its shape and its colour. The table becomes a script (.qrs, see
// docs/formats/script.md), which the engine reads into a document.
//
// Rows are tab-separated; blank lines and lines starting with "#" are
// skipped. Columns:
//   name      the part's name (and its shape's)
//   layer     "listed" to offer the part as a layer, "-" not to
//   location  "X Y Z", metres, where the part stands: the centre of its shape
//   size      "W D H", metres
//   shape     "cuboid", or "roof" for a four-sided roof rising to a ridge
//   colour    "R G B", each 0 to 1

#include <QByteArray>
#include <QString>

#include <optional>

namespace samplegen {

/// The script of the house the table describes; nothing, with `error` set to
/// "row N: reason", when a row is faulty.
std::optional<QByteArray> ScriptOfTable(const QByteArray &table, QString *error);

} // namespace samplegen

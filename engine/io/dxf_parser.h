#pragma once
// Parsing an ASCII DXF file into a DxfDocument. The DXF library (dxflib)
// reads the layer table, blocks, 3D faces, polylines and inserts; the group
// pairs are watched on their way to it for what it leaves out (polyface face
// records, vertex flags, insert extrusions, the file's code page) and for
// damage, which it does not report.

#include "dxf_document.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qv {

/// Parses DXF text. Nothing is returned unless the text is a complete DXF
/// file: every group code a number, and an EOF marker at the end; otherwise
/// `error` (when given) says why. Entities that carry no surfaces are skipped.
std::optional<DxfDocument> parseDxf(const QByteArray &data, QString *error);

/// A name as stored in the file, as text: decoded with the file's code page
/// (`codec`, a name QStringDecoder knows), with AutoCAD's \U+XXXX escapes
/// replaced by their characters.
QString decodeDxfText(const std::string &text, const QByteArray &codec);

} // namespace qv

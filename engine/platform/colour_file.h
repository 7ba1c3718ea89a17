#pragma once
// Colour files (.qrc): the sample picture of one colour, then the colour's
// record and name in our tagged record. docs/formats/qrc.md gives the
// layout.

#include "scene/records.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

namespace qv {

/// The whole content of a colour file.
struct ColourFile {
    QImage picture;      ///< the colour's sample; written as a 24-bit BMP
    ColourRecord record; ///< every field finite
    QString name;        ///< the colour's name, at most 65,536 bytes of UTF-8
};

/// Format version this engine writes; files of a higher version are refused.
inline constexpr std::uint32_t kColourFileVersion = 1;

/// The bytes writeColourFile writes; empty (and a message in `error`) when
/// it refuses: a null picture, a field that is no finite number, a name too
/// long.
QByteArray colourFileBytes(const ColourFile &file, QString *error = nullptr);

/// Writes picture, record and name in one go through a temporary file
/// beside `path`, which takes its place only when everything was written.
/// False on failure with a message in `error`; `path` is then as it was.
bool writeColourFile(const QString &path, const ColourFile &file, QString *error = nullptr);

/// Reads a colour file held in memory. Nothing is returned unless the whole
/// file is sound: a truncated, damaged or newer-version file, or a plain
/// picture, gives nullopt and a message in `error`.
std::optional<ColourFile> readColourFileData(const QByteArray &data, QString *error = nullptr);

/// The same for a file on disk (a missing file included).
std::optional<ColourFile> readColourFile(const QString &path, QString *error = nullptr);

} // namespace qv

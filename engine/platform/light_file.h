#pragma once
// Light-setting files (.mlt): every light of a scene with its record, name
// and switch, in our tagged record without a picture.
// docs/formats/mlt.md gives the layout.

#include "scene/materials.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

/// Format version this engine writes; files of a higher version are refused.
inline constexpr std::uint32_t kLightFileVersion = 1;

/// The bytes writeLightFile writes; empty (and a message in `error`) when
/// it refuses: more than kMaxLights lights, a light of an unknown type or
/// with a number that is not finite, a name too long.
QByteArray lightFileBytes(const std::vector<Light> &lights, QString *error = nullptr);

/// Writes the lights in one go through a temporary file beside `path`,
/// which takes its place only when everything was written. False on
/// failure with a message in `error`; `path` is then as it was.
bool writeLightFile(const QString &path, const std::vector<Light> &lights, QString *error = nullptr);

/// Reads a light file held in memory: its lights in their order, or nothing
/// (and a message in `error`) unless the whole file is sound: a truncated,
/// damaged or newer-version file, a light of an unknown type or a number
/// that is not finite gives nullopt.
std::optional<std::vector<Light>> readLightFileData(const QByteArray &data, QString *error = nullptr);

/// The same for a file on disk (a missing file included).
std::optional<std::vector<Light>> readLightFile(const QString &path, QString *error = nullptr);

} // namespace qv

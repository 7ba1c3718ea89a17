#pragma once
// The parts' sensor and action-propagation route chunks of documents and
// part files (docs/formats/document.md, SENS and ROUT), for the writer and
// the reader.

#include "byte_io.h"
#include "scene/scene.h"

#include <QString>

#include <functional>
#include <vector>

namespace qv::format {

/// A part's index as the PART chunk writes it, -1 for a part not written.
using SavedPartIndex = std::function<int(int)>;
/// The scene's index of a part as written, -1 when the file holds none.
using LoadedPartIndex = std::function<int(int)>;

/// True when any of `parts` holds a sensor (resp. a route entry).
bool anySensors(const Scene &scene, const std::vector<int> &parts);
bool anyRoutes(const Scene &scene, const std::vector<int> &parts);

/// Writes the sensors of those of `parts` that hold some. A sensor whose
/// target is not written is left out.
void writeSensors(ByteWriter &w, const Scene &scene, const std::vector<int> &parts, const SavedPartIndex &saved);
/// Writes the routes of those of `parts` that have entries; entries naming
/// parts not written are left out.
void writeRoutes(ByteWriter &w, const Scene &scene, const std::vector<int> &parts, const SavedPartIndex &saved);

/// Reads a SENS payload into the scene's parts. False with `why` on damage:
/// a count the payload cannot hold, a part or target the file does not
/// hold, a part listed twice, a sensor no part can keep. The payload's end
/// is the caller's to check.
bool readSensors(ByteReader &r, Scene &scene, const LoadedPartIndex &loaded, QString &why);
/// Reads a ROUT payload: as readSensors; an entry that would make the
/// routes loop is left out.
bool readRoutes(ByteReader &r, Scene &scene, const LoadedPartIndex &loaded, QString &why);

} // namespace qv::format

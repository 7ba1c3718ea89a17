#pragma once
// The groups' action chunk of documents and part files
// (docs/formats/document.md, ACTN), for the writer and the reader.

#include "byte_io.h"
#include "scene/scene.h"

#include <QString>

#include <functional>
#include <vector>

namespace qv::format {

/// Writes the actions of those of `models` that hold one, each with the
/// group's index as the MODL chunk gives it.
void writeActions(ByteWriter &w, const Scene &scene, const std::vector<int> &models);

/// Reads a chunk's payload into the scene's groups; `mapGroup` gives the
/// scene's index of a group as written, -1 when the file holds none. An
/// entry for a group the file does not hold, or one that has its action
/// already, is left out. False with `why` on damage (a count the payload
/// cannot hold, a type, repeat count or key no action can carry); the
/// payload's end is the caller's to check.
bool readActions(ByteReader &r, Scene &scene, const std::function<int(int)> &mapGroup, QString &why);

/// True when any of `models` holds an action with a sound set.
bool anyActionSounds(const Scene &scene, const std::vector<int> &models);
/// Writes the sounds of the actions of those of `models` that have a sound
/// set, each with the group's index as the MODL chunk gives it (ASND).
void writeActionSounds(ByteWriter &w, const Scene &scene, const std::vector<int> &models);
/// Reads an ASND payload into the actions of the scene's groups (after the
/// actions are read); an entry for a group the file does not hold or one
/// without an action is left out. False with `why` on damage (a count the
/// payload cannot hold, an entry cut short).
bool readActionSounds(ByteReader &r, Scene &scene, const std::function<int(int)> &mapGroup, QString &why);

} // namespace qv::format

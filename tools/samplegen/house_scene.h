#pragma once
// From a sample house's table to the files the program opens: the scene its
// script builds, with the texture coordinates of every textured shape
// computed, and that scene saved as a document beside its pictures.

#include "samplegen/sample_house.h"

#include "io/script_reader.h"

#include <QString>

#include <optional>

namespace samplegen {

/// The scene of the house's script, the current view its viewpoint, every
/// shape and face with a texture of its own dressed in its texture's tiles
/// (as the program's texture dialog computes them), so that the picture
/// keeps its true size on every wall, floor and roof.
std::optional<qv::LoadedScript> BuildHouseScene(const SampleHouse &house, QString *error);

/// Paints the house's pictures into `shareFolder` (their files count from
/// it), folders made as needed.
bool WritePictures(const SampleHouse &house, const QString &shareFolder, QString *error);

/// The whole run of the generator: the table's house saved as the document
/// `documentPath` with `comment` and a preview, its pictures painted into
/// `shareFolder` (which a table with textures needs); the script it went
/// through is written to `scriptPath` when that is given.
bool WriteSampleDocument(const QByteArray &table, const QString &documentPath, const QString &shareFolder,
                         const QString &comment, const QString &scriptPath, QString *error);

} // namespace samplegen

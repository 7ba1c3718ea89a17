#pragma once
// The script lines of the shape of one row of a sample house's table: the
// shape, its parameters and size, its colour and its textures. A row may
// make several shapes (the steps of a stair, the posts and boards of a
// fence), all in the row's part. Lengths are in metres, as the script that
// holds them says.

#include "samplegen/row_params.h"

#include <QString>

#include <utility>
#include <vector>

namespace samplegen {

/// How a row's shapes look, as script keys: the colour, the texture of the
/// whole shape (empty: none) and the textures of named faces.
struct Dressing {
    QString paint;
    QString texture;
    std::vector<std::pair<QString, QString>> faces; ///< face name, texture key
};

/// The kinds of row that make shapes: cuboid, roof, wall, stairs, fence,
/// cylinder, sphere, revolution, extrusion, sweep.
bool makesShapes(const QString &shape);

/// The parameters a kind of shape row takes, its face names among them.
std::vector<QString> shapeParams(const QString &shape);

/// The faces of a kind of shape that take a texture of their own.
std::vector<QString> faceNames(const QString &shape);

/// The lines of a row's shapes, named after `name`, filling `size`; throws
/// RowFault when a parameter does not suit the shape.
QString shapeLines(const QString &shape, const QString &name, const Triple &size, const RowParams &params,
                   const Dressing &dressing);

/// A length or fraction as the script writes it: whole micrometres at most.
QString number(double v);
QString joined(const Triple &t);
/// A string of the script, quoted.
QString quoted(QString text);

} // namespace samplegen

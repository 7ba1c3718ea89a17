#pragma once
// A sample house as a table: one row per part (or view), with its name,
// whether it is offered as a layer (floor tabs and layer lists), its place,
// its size, its shape, its colour and the shape's parameters. The table
// becomes a script (.qrs, see docs/formats/script.md), which the engine reads
// into a document.
//
// Rows are tab-separated; blank lines and lines starting with "#" are
// skipped. Lengths are in metres. Columns:
//   name      the part's name (and its shape's). "A/B" makes part B a child of
//             the part of an earlier row named A (itself maybe "X/A"); its
//             location is then within A
//   layer     "listed" to offer the part as a layer, "-" not to
//   location  "X Y Z", where the part stands: the centre of its shape
//   size      "W D H"
//   shape     cuboid    a box
//             roof      a four-sided roof rising to a ridge
//             group     no shape of its own, a holder of the rows below it
//                       ("１階", then "１階/床"); size and colour "-"
//             wall      length W (along X), thickness D, height H; parameters
//                       along=x|y (y: the wall runs along Y, turned about Z),
//                       door=LEFT,WIDTH,HEIGHT or
//                       window=LEFT,WIDTH,HEIGHT,SILL: one opening, LEFT from
//                       the wall's west (along=x) or south (along=y) end
//             stairs    a straight flight of solid steps filling the box
//                       W D H: steps=N (whole, 1..100) steps of rise H/N;
//                       climb=+y|-y|+x|-x the way up (default +y)
//             view      a registered view, named by the name column: location
//                       is the eye, size the direction; colour "-";
//                       angle=DEGREES (60)
//             viewpoint the view the document opens with, as a view (at most
//                       one; without it the house is seen from the
//                       south-west, a little above the roof)
//             light     a light of the scene, named by the name column: size
//                       "-", colour its colour, location its position ("-"
//                       for a parallel light); type=parallel|point
//                       (parallel), elevation=DEGREES, direction=DEGREES,
//                       ambient=0..1. Without lights the scene is lit from
//                       the eye
//   colour    "R G B", each 0 to 1
//   params    optional: NAME=VALUE words separated by blanks, as above

#include <QByteArray>
#include <QString>

#include <optional>

namespace samplegen {

/// The script of the house the table describes; nothing, with `error` set to
/// "row N: reason", when a row is faulty.
std::optional<QByteArray> ScriptOfTable(const QByteArray &table, QString *error);

} // namespace samplegen

#pragma once
// A sample house as a table: one row per part (or texture, view, walk path
// key or light), with its name, whether it is offered as a layer (floor tabs
// and layer lists), its place, its size, its shape, its colour and the shape's
// parameters. The table becomes a script (.qrs, see docs/formats/script.md),
// which the engine reads into a document, and a list of texture pictures to
// paint.
//
// Rows are tab-separated; blank lines and lines starting with "#" are
// skipped. Lengths are in metres. Columns:
//   name      the part's name (and its shape's). "A/B" makes part B a child of
//             the part of an earlier row named A (itself maybe "X/A"); its
//             location is then within A
//   layer     "listed" to offer the part as a layer, "-" not to
//   location  "X Y Z", where the part stands: the centre of its shape
//   size      "W D H"
//   shape     cuboid    a box; opacity=0..1 (1) for glass
//             roof      a roof over the box W D H rising from its eaves at
//                       the bottom: type=hip|gable (hip), along=x|y the
//                       ridge's way (x), ridge=FRACTION a hip roof's ridge
//                       as a part of its length (0.5)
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
//             fence     posts D x D x H at both ends of the length W and about
//                       every posts=METRES (1.8) between, boards=N (3) boards
//                       through them; along=x|y as for walls
//             cylinder  upright in the box: divisions=N (3..64, 12) sides,
//                       top=RATIO (0..1, 1; 0 a cone)
//             sphere    filling the box: divisions=N (4..64, 12) around
//             revolution a profile turned about the box's upright axis:
//                       profile=X,Y,FLAG;... (2..4096 points, the shape's
//                       unit space: 0.5 the box's side, X the distance from
//                       the axis; FLAG 1 smooth, 0 a corner), divisions=N
//                       (2..80, 24), span=START,END (degrees; equal a full
//                       turn, the default), smooth=0|1 (1) around the axis
//             extrusion a closed profile pulled through the box: profile
//                       as above, along=x|y|z (z, upright) the way it is
//                       pulled
//             sweep     a closed profile carried along a path through the
//                       box: path=X,Y,Z,FLAG;... (the shape's unit space),
//                       profile as above
//             Without a profile (and path) they take the engine's default
//             vase, L and circle along three points.
//             view      a registered view, named by the name column: location
//                       is the eye, size the direction; colour "-";
//                       angle=DEGREES (60)
//             viewpoint the view the document opens with, as a view (at most
//                       one; without it the house is seen from the
//                       south-west, a little above the roof)
//             key       a key of a walk path named by the name column: the
//                       rows of one name, in their order, are that path's
//                       keys (the path's name is its first key's), the
//                       paths in the order of their first rows. Location is
//                       the eye, size the direction; layer and colour "-";
//                       angle=DEGREES (60), time=SECONDS (0) the stretch
//                       from this key to the next (the last key's ends
//                       nothing), act=NAME (a part row's full name: its
//                       action starts when play-back reaches this key)
//             light     a light of the scene, named by the name column: size
//                       "-", colour its colour, location its position ("-"
//                       for a parallel light); type=parallel|point
//                       (parallel), elevation=DEGREES, direction=DEGREES,
//                       ambient=0..1. Without lights the scene is lit from
//                       the eye
//             texture   a picture for the rows below it that name it: layer,
//                       location and size "-", colour the picture's base
//                       colour; file=PATH (relative to the share folder,
//                       ".bmp"), recipe=NAME (a recipe of the library's
//                       texture painter: brick, siding, rooftile, boards,
//                       lawn ...), accent=R,G,B, tile=WIDTH,HEIGHT (the
//                       picture's size on the shapes, metres), side=PIXELS
//                       (a power of two, 128)
//             Every part row (a group too) may carry an action, played
//             by the part on its own: action=1|2|3 (1 back to the start
//             at the end, 2 there and back, 3 stay at the end), its end
//             pose turn=X,Y,Z (degrees) and slide=X,Y,Z (metres) from where
//             the part stands, reached seconds=S (1) after its start,
//             repeat=N (1; 0 until stopped) runs, sounds=F0,F1,F2,F3 the
//             sound files of its moments (start and end of the run, start
//             and end of the way back; any may be empty; the sound switch
//             on). A part turns about its own place: a door's group row
//             stands at its hinge. Every part row also takes
//             route=NAME,NAME... (full names of part rows, earlier or
//             later: their actions start with this part's) and hide=1
//             (hidden at rest)
//             sensor    a sensor named by the name column: location its
//                       centre, size its box, both in the space of the
//                       part on=NAME (a part row's full name; the scene
//                       without it); layer and colour "-"; event=0..3
//                       (1: 0 off, 1 act, 2 show, 3 hide), target=NAME (the
//                       holding part without it)
//   colour    "R G B", each 0 to 1; a textured shape shows it where its
//             picture is missing
//   params    optional: NAME=VALUE words separated by blanks, as above.
//             Every shape takes texture=NAME, a texture row above it, on all
//             its faces; cuboids also front=, back=, top=, bottom=, walls
//             front=, back=, top= and roofs bottom= for one face (front:
//             the side facing -Y before a wall is turned along Y)

#include "samplegen/texture_rows.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace samplegen {

/// What a table makes: the script of the house and the pictures its
/// textures show.
struct SampleHouse {
    QByteArray script;
    std::vector<TexturePicture> pictures;
};

/// The house the table describes; nothing, with `error` set to
/// "row N: reason", when a row is faulty.
std::optional<SampleHouse> HouseOfTable(const QByteArray &table, QString *error);

} // namespace samplegen

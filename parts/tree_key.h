#pragma once
// The keys of the parts tree's nodes (PartsTreeKey). Every node is known by a
// text key made of a one- or two-letter prefix and engine indexes, written in
// decimal without leading zeros and joined without separators except where
// "_" is shown:
//
//   P<part>                 a part; P0 the whole scene
//   M<group>_<counter>      the instance group of a part (counter: the tree's
//                           group-node counter when the node was made)
//   &<group>_<counter>      a further part sharing that group (linked copy)
//   D / F / R <part key>    placement position, sensors, routes of a part
//   T / C / A / I / O <group key>
//                           attribute, actions, anchor, inline, link files of a group
//   SH0_<group>             placeholder giving an unfilled group its expand button
//   SH<shape>_<group key>   a shape of the group
//   SA / SI <shape>_<group key>   anchor, inline of a shape
//   ST0<shape key>          texture of a shape
//   ST<face + 1><shape key> texture of one face, under the shape's ST0 node
//   SC<shape key>           colour of a shape
//   LT, LT<light>           the lights and a light
//   LP, LP-1, LP<view>      the viewpoints, the current view and a registered view
//   WP, WP<path>            the walk paths and a walk path
//
// Example: shape 3 of group 5 whose node was made with counter 2 has the key
// SH3_M5_2; its colour node is SCSH3_M5_2 and the texture of its face 0 is
// ST1SH3_M5_2. Everything else reads keys only through the readers below.

#include <QString>
#include <QStringView>

#include <optional>

namespace sora::PartsTreeKey {

// ---- making keys
QString part(int part);
QString group(int group, int counter);
/// The key a group node takes when it turns out to be a linked copy: "M5_3" gives "&5_3".
QString linkedCopy(const QString &groupKey);
QString placement(const QString &partKey);
QString sensors(const QString &partKey);
QString routes(const QString &partKey);
QString attribute(const QString &groupKey);
QString actions(const QString &groupKey);
QString anchor(const QString &groupKey);
QString inlineItem(const QString &groupKey);
QString linkFiles(const QString &groupKey);
QString placeholder(int group);
QString shape(int shape, const QString &groupKey);
QString shapeAnchor(int shape, const QString &groupKey);
QString shapeInline(int shape, const QString &groupKey);
QString shapeTexture(const QString &shapeKey);
/// The texture node of face `face` (from 0) of a shape.
QString faceTexture(int face, const QString &shapeKey);
QString shapeColour(const QString &shapeKey);
QString lightsRoot();
QString light(int light);
QString viewsRoot();
QString currentView();
QString view(int view);
QString walkPathsRoot();
QString walkPath(int path);

// ---- reading keys
/// What kind of node a key names, as the menu state sorts them: 2 a part
/// ("P"), 4 a shape or a shape's item ("S"), 1 anything else.
int nodeKind(QStringView key);
/// The engine index a key carries (Lev_SelectedPartsIndex): the part of a
/// "P" key; the group of an "M" key; the group of an "S" key (the number after
/// "_M" behind its first "_"); the part of a "D", "F" or "R" item; the group of
/// a "T", "C", "A", "I" or "O" item; 0 for every other key (lights,
/// viewpoints, walk paths, linked copies).
int partsIndex(QStringView key);
/// The shape of an "SH" key (the number between "SH" and the first "_"); -1
/// for every other key.
int shapeIndex(QStringView key);
/// The part of a part key ("P12" gives 12); nothing for any other key.
std::optional<int> partNumber(QStringView key);
/// The group of a group key ("M5_2" gives 5); nothing for any other key.
std::optional<int> groupNumber(QStringView key);
/// True for a shape key proper ("SH3_M5_2"), false for the placeholder
/// ("SH0_5") and every other key.
bool isShapeKey(QStringView key);
/// For a shape key, its shape and group ("SH3_M5_2" gives 3 and 5).
std::optional<std::pair<int, int>> shapeAndGroup(QStringView key);
/// The shape a shape-side key names, read as a whole number: a shape
/// "SH13_M5_2", its anchor "SA13_M5_2" and inline "SI13_M5_2", a texture
/// "ST12SH13_M5_2" and a colour "SCSH13_M5_2" all give 13. -1 for the
/// placeholder and every other key.
int itemShapeIndex(QStringView key);
/// The face a texture key names, read as a whole number: "ST0SH3_M5_2" (the
/// whole shape's texture) gives -1, "ST12SH3_M5_2" gives 11. Nothing for
/// every other key.
std::optional<int> textureFace(QStringView key);
/// The group of a group node, plain or linked copy: "M5_2" and "&5_3" give
/// 5; nothing for every other key.
std::optional<int> groupNodeNumber(QStringView key);
/// The path of a walk-path node ("WP3" gives 3); nothing for the root "WP"
/// and every other key.
std::optional<int> walkPathNumber(QStringView key);
/// The integer the text starts with: an optional "-" and decimal digits; 0
/// when it starts with neither (as the tree always read numbers in keys).
int leadingInteger(QStringView text);

} // namespace sora::PartsTreeKey

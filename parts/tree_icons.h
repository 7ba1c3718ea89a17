#pragma once
// The icon numbers of the parts tree's nodes: the image list's numbering,
// which the keys' readers and the maintenance procedures test as well.

namespace sora::TreeIcon {

inline constexpr int None = 0;              ///< the placeholder carries no icon
inline constexpr int Scene = 1;             ///< the whole scene, as built
inline constexpr int Part = 2;              ///< a part without child parts
inline constexpr int PartWithChildren = 3;
inline constexpr int Group = 4;             ///< an instance group, a linked copy
inline constexpr int LevelPart = 5;         ///< current editing level without child parts
inline constexpr int SelectedPart = 6;      ///< selected part without child parts
inline constexpr int LevelWithChildren = 7; ///< ... with child parts, or the whole scene as the level
inline constexpr int SelectedWithChildren = 8; ///< ... with child parts, or the whole scene selected
inline constexpr int Placement = 9;
inline constexpr int Sensors = 10;
inline constexpr int Routes = 11;
inline constexpr int Attribute = 12;
inline constexpr int Actions = 13;
inline constexpr int Anchor = 14;
inline constexpr int Inline = 15;
inline constexpr int LinkFiles = 16;
inline constexpr int Texture = 17;          ///< of a shape and of a face
inline constexpr int Colour = 18;
inline constexpr int HiddenPart = 19;       ///< the part's display switch is off
inline constexpr int Shape = 20;            ///< plus the shape type 0..11
inline constexpr int HighlightedShape = 33; ///< plus the shape type 0..11
inline constexpr int Viewpoint = 47;        ///< their root, the current view, registered views
inline constexpr int WalkPath = 48;         ///< their root and each path
inline constexpr int Light = 49;            ///< the root; a light adds its type (0 parallel, 1 point, 2 spot)

/// The highest shape type that has an icon of its own.
inline constexpr int LastShapeType = 11;
/// The icon of a shape of `type`; a type without an icon of its own shows as a polyhedron.
constexpr int shapeIcon(int type, bool highlighted)
{
    const int t = (type >= 0 && type <= LastShapeType) ? type : 0;
    return (highlighted ? HighlightedShape : Shape) + t;
}
/// The icon of a light of `type`; an unknown type shows as a parallel light.
constexpr int lightIcon(int type) { return Light + ((type >= 0 && type <= 2) ? type : 0); }

} // namespace sora::TreeIcon

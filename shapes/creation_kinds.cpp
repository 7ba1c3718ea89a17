/*
 * Holds the fixed table of creation kinds and two lookups over it: by command number, which goes
 * straight to the row, and by shape type, which searches.
 */
#include "shapes/creation_kinds.h"

#include <iterator>

namespace sora {

namespace {

// A row's position must equal its createKind, because FindCreationKind uses the number as the
// index.
constexpr CreationKind kKinds[] = {
    {0, FloorSlabShapeType, "FloorDrag", BandKind::Rectangle, 0, false, "DrgFloor.cur", true},
    {1, 9, "WallDrag", BandKind::WallFootprint, 0, false, "DrgWall.cur", true},
    {2, 10, "RoofDrag", BandKind::Rectangle, 0, false, "DrgRoof.cur", true},
    {3, 1, "SphereDrag", BandKind::Ellipse, 24, false, "DrgSpher.cur", true},
    {4, 2, "CubeDrag", BandKind::Rectangle, 0, false, "DrgCube.cur", true},
    {5, 3, "CylinderDrag", BandKind::Ellipse, 24, true, "DrgCylin.cur", true},
    {6, 4, "PoleDrag", BandKind::RegularPolygon, 8, true, "DrgPole.cur", true},
    {7, 5, "RingDrag", BandKind::Ellipse, 24, false, "DrgRing.cur", true},
    {8, 6, "RevolveDrag", BandKind::Ellipse, 24, false, "DrgRevol.cur", true},
    {9, 7, "PullDrag", BandKind::Rectangle, 0, false, "DrgPull.cur", true},
    {10, 8, "SweepDrag", BandKind::Rectangle, 0, false, "DrgSweep.cur", true},
    {PlugInCreateKind, 11, "", BandKind::Rectangle, 0, false, "", false},
};

} // namespace

const CreationKind *FindCreationKind(int createKind)
{
    if (createKind < 0 || createKind >= int(std::size(kKinds)))
        return nullptr;
    return &kKinds[createKind];
}

// The first row with the type wins: 99 gives command 0, and 2 gives 4. An unknown type gives -1,
// which FindCreationKind turns into null.
int CreateKindOfShapeType(int shapeType)
{
    for (const CreationKind &kind : kKinds)
        if (kind.shapeType == shapeType)
            return kind.createKind;
    return -1;
}

} // namespace sora

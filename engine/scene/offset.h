#pragma once
// The placement of a part within its parent, or of a shape within its group.

#include "geometry/vec.h"

namespace qv {

/// Location (mm), rotation (degrees about fixed X, Y, Z; X applied first) and
/// size. For a part the size is a scale factor per axis (1 = as built); for a
/// shape it is its width, depth and height in mm.
struct Offset {
    Vec3 location{};
    Vec3 rotation{};
    Vec3 size{1, 1, 1};

    /// T * Rz * Ry * Rx * S.
    Mat4 matrix() const
    {
        return Mat4::translation(location) * Mat4::rotationXYZ(rotation) * Mat4::scaling(size);
    }
    friend bool operator==(const Offset &, const Offset &) = default;
};

/// Which handles may move, turn or resize an object: each a mask of the
/// axes X=1, Y=2, Z=4 (7 all, 0 none; all three 0 = locked).
struct HandleSwitches {
    int move = 7, rotate = 7, size = 7;
    friend bool operator==(const HandleSwitches &, const HandleSwitches &) = default;
};

} // namespace qv

#pragma once
// The roof's top as fractions of its plan: the rule that gives a hip roof
// slopes of one pitch on all four sides.

namespace sora {

/// The top of a roof as fractions of its plan size X by Y.
struct RoofFractions {
    float x = 0; ///< extent of the top along X / size X
    float y = 0; ///< extent of the top along Y / size Y
    friend bool operator==(const RoofFractions &, const RoofFractions &) = default;
};

/// The fractions of a hip roof of plan `sizeX` by `sizeY` whose four slopes
/// rise equally: the top is a ridge along the longer side, as long as the
/// difference of the sides. X fraction (X - Y) / X when X > Y (and X is not
/// 0), Y fraction 0; otherwise X fraction 0 and Y fraction (Y - X) / Y (0
/// when Y is 0). A square plan gives a point, both 0.
RoofFractions EqualSlopeFractions(float sizeX, float sizeY);

} // namespace sora

#pragma once
// Display units of lengths at the engine's interface. Inside, lengths are mm.

namespace qv {

enum class DisplayUnit : int { Millimetre = 0, Centimetre = 1, Metre = 2, Inch = 3, Shaku = 4 };

/// Millimetres in one display unit; an unknown code counts as millimetres.
constexpr double millimetresPerUnit(int unitCode)
{
    switch (unitCode) {
    case 1: return 10.0;
    case 2: return 1000.0;
    case 3: return 25.4;
    case 4: return 10000.0 / 33.0; // one shaku is 10/33 m
    default: return 1.0;
    }
}

} // namespace qv

#pragma once
// Lengths inside the program are millimetres; the user sees them in the
// display unit the engine keeps (chosen in the options dialog). These
// conversions translate between the two wherever a length is shown or typed.

#include <QString>

#include <optional>

namespace sora {

/// Codes of the display unit, as the engine answers them from Qvi_GetUnit.
enum DisplayUnit : int {
    DisplayUnitMillimetre = 0,
    DisplayUnitCentimetre = 1,
    DisplayUnitMetre = 2,
    DisplayUnitInch = 3,
    DisplayUnitShaku = 4, ///< 尺: 10/33 m
};

/// The name of display unit `unitCode`: 0 "mm", 1 "cm", 2 "m", 3 "inch",
/// 4 "尺"; empty for any other code.
QString DisplayUnitName(int unitCode);

/// Millimetres in one display unit of that code; 0 for an unknown code.
double MillimetresPerDisplayUnit(int unitCode);

/// Metres in one display unit of that code; any other code counts as
/// millimetres, as the engine does.
double MetresPerDisplayUnit(int unitCode);

/// A length in millimetres expressed in the display unit of that code;
/// 0 for an unknown code.
float ToDisplayUnit(float millimetres, int unitCode);
/// A length in the display unit of that code expressed in millimetres;
/// 0 for an unknown code.
float FromDisplayUnit(float value, int unitCode);

/// How lengths of a display unit are shown and how small a typed one may be:
/// the number format (FormatNumber pattern) and the smallest accepted length.
struct LengthFormat {
    const char *format;
    float minimum;
};

/// The length format of units 0 to 3 (mm "####0.0" 0.1, cm "####0.00" 0.01,
/// m "####0.0000" 0.0001, inch "####0.00" 0.01); nothing for any other unit,
/// which keeps the format in force (尺).
std::optional<LengthFormat> LengthFormatOf(int unitCode);

/// A length in display unit `fromUnit` expressed in `toUnit`; the value as it
/// is when either unit is unknown.
float ConvertDisplayLength(float value, int fromUnit, int toUnit);

/// The display unit the engine uses now (asked on every call, never cached).
int CurrentDisplayUnit();

/// A length in millimetres expressed in the engine's current display unit.
float ToDisplayUnit(float millimetres);
/// A length in the engine's current display unit expressed in millimetres.
float FromDisplayUnit(float value);

} // namespace sora

/*
 * Converts lengths between millimetres and a display unit, and gives each unit its name and number
 * format. The functions that take a unit code depend on their arguments alone; the one-argument
 * overloads first ask the engine for its current unit and pass that on. Results for an unknown
 * code differ by function, so callers must not expect one common fallback.
 */
#include "core/basics/display_units.h"

#include "qvi.h"

namespace sora {

QString DisplayUnitName(int unitCode)
{
    switch (unitCode) {
    case DisplayUnitMillimetre: return QStringLiteral("mm");
    case DisplayUnitCentimetre: return QStringLiteral("cm");
    case DisplayUnitMetre: return QStringLiteral("m");
    case DisplayUnitInch: return QStringLiteral("inch");
    case DisplayUnitShaku: return QStringLiteral("尺");
    default: return QString();
    }
}

double MillimetresPerDisplayUnit(int unitCode)
{
    switch (unitCode) {
    case DisplayUnitMillimetre: return 1.0;
    case DisplayUnitCentimetre: return 10.0;
    case DisplayUnitMetre: return 1000.0;
    case DisplayUnitInch: return 25.4;
    // 10/33 m is about 303.03 mm.
    case DisplayUnitShaku: return 10000.0 / 33.0;
    default: return 0.0;
    }
}

double MetresPerDisplayUnit(int unitCode)
{
    const double millimetres = MillimetresPerDisplayUnit(unitCode);
    // The 0 of an unknown code is replaced by 1 mm, so the result is never zero and can be divided
    // by.
    return (millimetres > 0 ? millimetres : 1.0) / 1000.0;
}

float ToDisplayUnit(float millimetres, int unitCode)
{
    switch (unitCode) {
    case DisplayUnitMillimetre: return millimetres;
    // Worked out in double and rounded to float once, at the end.
    case DisplayUnitCentimetre: return float(double(millimetres) / 10.0);
    case DisplayUnitMetre: return float(double(millimetres) / 1000.0);
    case DisplayUnitInch: return float(double(millimetres) / 25.4);
    // Multiplies by the inverse of the factor above: 1000 mm gives 3.3.
    case DisplayUnitShaku: return float(double(millimetres) * 33.0 / 10000.0);
    default: return 0.0f;
    }
}

float FromDisplayUnit(float value, int unitCode)
{
    switch (unitCode) {
    case DisplayUnitMillimetre: return value;
    case DisplayUnitCentimetre: return float(double(value) * 10.0);
    case DisplayUnitMetre: return float(double(value) * 1000.0);
    case DisplayUnitInch: return float(double(value) * 25.4);
    case DisplayUnitShaku: return float(double(value) * 10000.0 / 33.0);
    default: return 0.0f;
    }
}

std::optional<LengthFormat> LengthFormatOf(int unitCode)
{
    switch (unitCode) {
    case DisplayUnitMillimetre: return LengthFormat{"####0.0", 0.1f};
    case DisplayUnitCentimetre: return LengthFormat{"####0.00", 0.01f};
    case DisplayUnitMetre: return LengthFormat{"####0.0000", 0.0001f};
    case DisplayUnitInch: return LengthFormat{"####0.00", 0.01f};
    // Reached by 尺 too, not only by unknown codes.
    default: return std::nullopt;
    }
}

float ConvertDisplayLength(float value, int fromUnit, int toUnit)
{
    const double from = MillimetresPerDisplayUnit(fromUnit);
    const double to = MillimetresPerDisplayUnit(toUnit);
    // Keeps an unknown target unit, whose factor is 0, from becoming a divisor.
    if (from <= 0 || to <= 0)
        return value;
    // Goes through millimetres: 2 m in cm is 2 * 1000 / 10 = 200.
    return float(double(value) * from / to);
}

int CurrentDisplayUnit()
{
    // Millimetres stay the answer if the call leaves the variable untouched.
    int unitCode = DisplayUnitMillimetre;
    Qvi_GetUnit(unitCode);
    return unitCode;
}

float ToDisplayUnit(float millimetres)
{
    return ToDisplayUnit(millimetres, CurrentDisplayUnit());
}

float FromDisplayUnit(float value)
{
    return FromDisplayUnit(value, CurrentDisplayUnit());
}

} // namespace sora

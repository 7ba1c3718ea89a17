/*
 * Stores a length as it was given, with the name of its unit, and converts only when it is read. A
 * read divides the held value by its unit's count per inch and multiplies by the asked unit's
 * count, so inches are the common ground. The numbered access picks one of the named setters or
 * getters. The getters are not const because reading a pixel length can set the resolution.
 */
#include "core/basics/unit_class.h"

#include <cmath>

namespace sora {

namespace {

const QString kCm = QStringLiteral("cm");
const QString kMm = QStringLiteral("mm");
const QString kInch = QStringLiteral("inch");
const QString kPoint = QStringLiteral("point");
const QString kPixel = QStringLiteral("pixel");

constexpr double kMmPerInch = 25.4;
constexpr double kCmPerInch = 2.54;
constexpr double kPointsPerInch = 72.0;
constexpr qint16 kDefaultPpi = 72;

/// Units of a fixed size, per inch; 0 for pixels and unknown names.
double fixedPerInch(const QString &unit)
{
    if (unit == kMm)
        return kMmPerInch;
    if (unit == kCm)
        return kCmPerInch;
    if (unit == kInch)
        return 1.0;
    if (unit == kPoint)
        return kPointsPerInch;
    return 0.0;
}

} // namespace

void UnitClass::setPPI(qint16 vNewValue)
{
    if (vNewValue <= 0)
        return;
    // Taking the new value here makes the comparison below come out equal, so the length is left
    // alone and nothing is divided by 0.
    if (m_ppi == 0)
        m_ppi = vNewValue;
    // 100 pixels at 72 become 100 / 72 * 96 = 133.33, held as 133 at 96.
    if (m_unit == kPixel && vNewValue != m_ppi)
        m_value = float(std::nearbyint(double(m_value) / m_ppi * vNewValue));
    m_ppi = vNewValue;
}

float UnitClass::read(double askedPerInch, const QString &askedUnit)
{
    if (m_unit.isEmpty())
        return 0.0f;
    // The same unit comes back without arithmetic, so it has no rounding error; pixels read as
    // pixels also leave an unset PPI unset.
    if (m_unit == askedUnit)
        return m_value;
    const double v = m_value;
    // Millimetres and centimetres convert into each other by ten, exactly.
    if (m_unit == kCm && askedUnit == kMm)
        return float(v * 10.0);
    if (m_unit == kMm && askedUnit == kCm)
        return float(v / 10.0);
    if (m_unit == kInch)
        return float(v * askedPerInch);
    if (m_unit == kPixel) {
        // The default is kept, so a later setPPI rescales the pixels instead of taking them as
        // they are.
        if (m_ppi == 0)
            m_ppi = kDefaultPpi;
        return float(v / m_ppi * askedPerInch);
    }
    // Only mm, cm and point get this far, so the divisor is not 0. 36 points asked in mm give 36 /
    // 72 * 25.4 = 12.7.
    return float(v / fixedPerInch(m_unit) * askedPerInch);
}

float UnitClass::mm() { return read(kMmPerInch, kMm); }
float UnitClass::cm() { return read(kCmPerInch, kCm); }
float UnitClass::inch() { return read(1.0, kInch); }
float UnitClass::Point() { return read(kPointsPerInch, kPoint); }
float UnitClass::pixel() { return read(m_ppi, kPixel); }

void UnitClass::setMm(float vNewValue) { m_value = vNewValue; m_unit = kMm; }
void UnitClass::setCm(float vNewValue) { m_value = vNewValue; m_unit = kCm; }
void UnitClass::setInch(float vNewValue) { m_value = vNewValue; m_unit = kInch; }
void UnitClass::setPoint(float vNewValue) { m_value = vNewValue; m_unit = kPoint; }
void UnitClass::setPixel(float vNewValue) { m_value = vNewValue; m_unit = kPixel; }

void UnitClass::SetValue(qint16 index, float value)
{
    switch (index) {
    case IndexCm: setCm(value); break;
    case IndexMm: setMm(value); break;
    case IndexInch: setInch(value); break;
    case IndexPoint: setPoint(value); break;
    case IndexPixel: setPixel(value); break;
    default: break;
    }
}

float UnitClass::GetValue(qint16 index)
{
    switch (index) {
    case IndexCm: return cm();
    case IndexMm: return mm();
    case IndexInch: return inch();
    case IndexPoint: return Point();
    case IndexPixel: return pixel();
    default: return 0.0f;
    }
}

} // namespace sora

#include "status_length_text.h"


namespace sora {

QString StatusLengthText(float value, int unitCode)
{
    // General number format of a single: up to seven significant digits,
    // trailing zeros dropped, no digit grouping.
    if (value == 0.0f)
        value = 0.0f; // never "-0"
    return QString::number(double(value), 'g', 7) + DisplayUnitName(unitCode);
}

} // namespace sora

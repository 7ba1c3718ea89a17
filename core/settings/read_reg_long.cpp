/*
 * Seeds an absent integer with its default before reading, so both cases end in the same read and
 * status.
 */
#include "core/settings/read_reg_long.h"

#include "qvi.h"

namespace sora {

int ReadRegLongWithDefault(int keyHandle, const QString &valueName, int &result, int defaultValue)
{
    if (Qvi_RegCheckValue(keyHandle, valueName) != 0)
        Qvi_RegSetValueLong(keyHandle, valueName, defaultValue);
    return Qvi_RegGetValueLong(keyHandle, valueName, result);
}

} // namespace sora

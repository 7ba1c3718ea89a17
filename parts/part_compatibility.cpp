/*
 * Moves a part's compatibility parameters and light between the engine and a record, mapping the
 * light colour -1 to 15 on reading and back on writing.
 */
#include "part_compatibility.h"

namespace sora {

void Prt_GetPelnorParams(int part, PelnorParamRecord &record)
{
    if (part == -1)
        return;
    record.parametersPresent = Qvi_GetIDParam2(part, record.parameters) == 0;
    record.lightPresent = Qvi_GetIDLight(part, record.light) == 0;
    if (record.lightPresent && record.light.colour == -1)
        record.light.colour = kOwnLightColourPreset;
}

void Prt_SetPelnorParams(int part, const PelnorParamRecord &record)
{
    if (part == -1)
        return;
    if (record.parametersPresent)
        Qvi_SetIDParam2(part, record.parameters);
    else
        Qvi_ClearIDParam(part);
    if (record.lightPresent) {
        // Mapped back in a copy, so the caller's record keeps 15 and can be written again.
        qv::CompatLight light = record.light;
        if (light.colour == kOwnLightColourPreset)
            light.colour = -1;
        Qvi_SetIDLight(part, light);
    } else {
        Qvi_ClearIDLight(part);
    }
}

} // namespace sora

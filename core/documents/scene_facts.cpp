#include "core/documents/scene_facts.h"

#include "qvi.h"

namespace sora {

bool SceneIsEmpty() { return Qvi_GetChildPartsNum(0) == 0 && Qvi_GetPartsModelIndex(0) == -1; }

bool HasFloorPlanWizardPart()
{
    for (int part = Qvi_GetTopPartsIndex(); part >= 0; part = Qvi_GetNextPartsIndex())
        if (Qvi_GetWizardID(part) == 2)
            return true;
    return false;
}

} // namespace sora

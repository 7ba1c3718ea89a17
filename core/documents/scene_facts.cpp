/*
 * Answers each question by asking the engine afresh and keeps no copy of its state.
 */
#include "core/documents/scene_facts.h"

#include "qvi.h"

namespace sora {

bool SceneIsEmpty() { return Qvi_GetChildPartsNum(0) == 0 && Qvi_GetPartsModelIndex(0) == -1; }

bool HasFloorPlanWizardPart()
{
    // The engine holds the position of this walk, so the loop body must not start another one.
    for (int part = Qvi_GetTopPartsIndex(); part >= 0; part = Qvi_GetNextPartsIndex())
        if (Qvi_GetWizardID(part) == 2)
            return true;
    return false;
}

std::vector<int> SceneColourIndexes()
{
    std::vector<int> indexes;
    QString name;
    for (int c = Qvi_GetTopColorIndex(name); c != -1; c = Qvi_GetNextColorIndex(name))
        indexes.push_back(c);
    return indexes;
}

} // namespace sora

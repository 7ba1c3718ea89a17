/*
 * Answers questions about the part tree by walking it anew through the Qvi_ calls on each request,
 * with nothing cached. The wizard queries go through the flat list from allParts. partHasShapes
 * keeps its own walk, so it can stop at the first hit.
 */
#include "program_state_inputs.h"

#include "qvi.h"

#include <vector>

namespace sora {

namespace {

/// Every part below the whole scene (part 0), depth first.
std::vector<int> allParts()
{
    std::vector<int> parts;
    // Part 0 only starts the walk and is not in the result.
    std::vector<int> todo{0};
    while (!todo.empty()) {
        const int part = todo.back();
        todo.pop_back();
        const int children = Qvi_GetChildPartsNum(part);
        for (int i = 0; i < children; ++i) {
            const int child = Qvi_GetChildPartsIndex(part, i);
            if (child < 0)
                continue;
            parts.push_back(child);
            todo.push_back(child);
        }
    }
    return parts;
}

} // namespace

bool ProgramStateInputs::partHasShapes(int part) const
{
    // An explicit stack: a deep hierarchy cannot overflow the call stack.
    std::vector<int> todo{part};
    while (!todo.empty()) {
        const int p = todo.back();
        todo.pop_back();
        // A negative index, as start or as child, is skipped, so a negative start part gives
        // false.
        if (p < 0)
            continue;
        const int model = Qvi_GetPartsModelIndex(p);
        if (model >= 0 && Qvi_GetShapeNum(model) > 0)
            return true;
        const int children = Qvi_GetChildPartsNum(p);
        // Pushed last to first, so the first child is popped and searched first.
        for (int i = children - 1; i >= 0; --i)
            todo.push_back(Qvi_GetChildPartsIndex(p, i));
    }
    return false;
}

int ProgramStateInputs::wizardPartsCount(int wizardId) const
{
    // Without this, an id of 0 would count every part whose wizard id is 0.
    if (wizardId <= 0)
        return 0;
    int count = 0;
    for (int part : allParts())
        count += Qvi_GetWizardID(part) == wizardId ? 1 : 0;
    return count;
}

int ProgramStateInputs::allWizardPartsCount() const
{
    int count = 0;
    for (int part : allParts())
        count += Qvi_GetWizardID(part) > 0 ? 1 : 0;
    return count;
}

QString ProgramStateInputs::wizardName(int wizardId) const
{
    int first = 0;
    Qvi_GetWizardFirstNum(first);
    QString name;
    Qvi_GetWizardName(wizardId, name);
    return name;
}

bool ProgramStateInputs::hasKnownWizardPart() const
{
    // Wizard parts may sit under a floor: every level counts.
    bool known = false;
    for (int part : allParts()) {
        const int id = Qvi_GetWizardID(part);
        if (id > 0 && !wizardName(id).isEmpty())
            known = true;
    }
    return known;
}

} // namespace sora

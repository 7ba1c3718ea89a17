/*
 * Collects the parts that belong to a named wizard by walking the engine's part tree. Both lookups
 * load the list again first, so a position refers to the tree as it is at that call and can shift
 * once parts are added, removed or moved.
 */
#include "output/wizard_data_list.h"

#include "qvi.h"

namespace sora {

namespace {

/// Every part below the whole scene, parents before their children, children in order.
std::vector<int> partsInOrder()
{
    std::vector<int> parts;
    std::vector<int> todo{0};
    while (!todo.empty()) {
        const int part = todo.back();
        todo.pop_back();
        if (part != 0)
            parts.push_back(part);
        const int children = Qvi_GetChildPartsNum(part);
        // The stack returns the last child pushed first, hence the reverse loop. If 0 holds 1 and
        // 2, and 1 holds 3, the result is 1, 3, 2.
        for (int i = children - 1; i >= 0; --i) {
            const int child = Qvi_GetChildPartsIndex(part, i);
            if (child > 0)
                todo.push_back(child);
        }
    }
    return parts;
}

} // namespace

int WizardDataList::LoadWizardDataList()
{
    m_entries.clear();
    int first = 0;
    Qvi_GetWizardFirstNum(first);
    for (int part : partsInOrder()) {
        WizardDataEntry entry{part, Qvi_GetWizardID(part), {}, {}};
        // Parts with no wizard, or whose wizard has no name to be found, are left out, so
        // positions count only the entries kept.
        if (entry.WizardID <= 0 || Qvi_GetWizardName(entry.WizardID, entry.WizardName) != 0
            || entry.WizardName.isEmpty())
            continue;
        Qvi_GetWizardExePathforName(entry.WizardName, entry.ExePath);
        m_entries.push_back(std::move(entry));
    }
    return int(m_entries.size());
}

int WizardDataList::GetWizardDataPos(int partsIndex)
{
    LoadWizardDataList();
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].PartsIndex == partsIndex)
            return int(i);
    return -1;
}

int WizardDataList::GetWizardPartsIndex(int position)
{
    const int count = LoadWizardDataList();
    return position >= 0 && position < count ? m_entries[std::size_t(position)].PartsIndex : -1;
}

} // namespace sora

/*
 * Finds the group a part already has or makes one for it, deleting the new group again when
 * attaching fails.
 */
#include "core/services/part_group.h"

#include "qvi.h"

namespace sora {

int GroupOfPart(int part, bool &made)
{
    made = false;
    int group = Qvi_GetPartsModelIndex(part);
    if (group != -1)
        return group;
    group = Qvi_CreateModel();
    if (group < 0)
        return -1;
    if (Qvi_AddModel(part, group) != 0) {
        Qvi_DeleteModel(group);
        return -1;
    }
    made = true;
    return group;
}

} // namespace sora

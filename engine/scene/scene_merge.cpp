#include "scene_merge.h"

#include "detached_subtree.h"

namespace qv {

int mergeSubtree(Scene &dest, int destParent, const Scene &src, int srcRoot)
{
    if (!dest.part(destParent))
        return -1;
    // The whole copy is taken before anything is added: src may be dest.
    const std::optional<DetachedSubtree> copy = DetachedSubtree::copy(src, srcRoot);
    return copy ? copy->insertInto(dest, destParent, {}) : -1;
}

} // namespace qv

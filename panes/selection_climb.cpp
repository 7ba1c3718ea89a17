#include "selection_climb.h"

#include "qvi.h"

namespace sora {

namespace {

/// Walks up from `part`; on meeting `ancestor` calls `visit` with the part
/// visited just before it (-1 when `part` is `ancestor`) and answers true.
/// Bounded by the part count, so a damaged parent chain cannot hold the climb.
template <typename Visit>
bool climb(int part, int ancestor, Visit visit)
{
    if (part < 0 || ancestor < 0)
        return false;
    const int limit = Qvi_GetPartsNum() + 1;
    int below = -1;
    for (int p = part, steps = 0; p >= 0 && steps <= limit; p = Qvi_GetParentPartsIndex(p), ++steps) {
        if (p == ancestor) {
            visit(below);
            return true;
        }
        below = p;
    }
    return false;
}

} // namespace

int LevelChildContaining(int part, int level)
{
    int child = -1;
    climb(part, level, [&](int below) { child = below; });
    return child;
}

int PartBelowOnPath(int part, int child)
{
    int result = -1;
    climb(part, child, [&](int below) { result = below == -1 ? child : below; });
    return result;
}

bool IsPartOrAncestor(int ancestor, int part)
{
    return climb(part, ancestor, [](int) {});
}

} // namespace sora

// The polygon count of a part, as the main window's Ctrl+End reports it.

#include "qvi.h"
#include "qvi_internal.h"

#include <limits>
#include <vector>

namespace {

/// Triangles the part draws itself: the displayed shapes of its group.
long long ownTriangles(const qv::Part &part)
{
    const qv::Model *model = part.model >= 0 ? scn().model(part.model) : nullptr;
    return model ? static_cast<long long>(model->triangleCount()) : 0;
}

} // namespace

int Qvi_GetPartsPrimitiveNum(int part)
{
    const qv::Part *top = constPartAt(part);
    QV_FAIL_IF(!top, 0);
    // Walked with a list of its own, so that no depth of nesting can exhaust the stack.
    long long total = 0;
    std::vector<int> pending{part};
    while (!pending.empty()) {
        const qv::Part *p = constPartAt(pending.back());
        pending.pop_back();
        if (!p || (p != top && !p->displayed))
            continue;
        total += ownTriangles(*p);
        pending.insert(pending.end(), p->children.begin(), p->children.end());
    }
    return total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(total);
}

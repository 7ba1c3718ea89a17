#include "profiles/pull_dialog.h"

#include "profiles/profile_arrays.h"

#include "qvi.h"

#include <algorithm>

namespace sora {

PullDialog::PullDialog(Services services, ShapeDialogHooks hooks, ProfileArrays &arrays)
    : ProfileShapeDialog(QStringLiteral("押し出しプロパティ"),
                         {QStringLiteral("幅"), QStringLiteral("奥行"), QStringLiteral("高さ")}, services,
                         std::move(hooks), arrays)
{
    typeArea().addStretch();
}

PullDialog::~PullDialog() = default;

void PullDialog::loadFromEngine(int &sectionFlag)
{
    ProfileArrays &a = arrays();
    int count = 0;
    Qvi_GetPullPointNum(model(), shape(), count);
    a.g_ProfileCount = std::clamp(count, 0, kMaxProfilePoints);
    a.g_ProfilePoints.assign(std::size_t(a.g_ProfileCount) + 1, ProfilePoint{});
    a.g_ProfileFlags.assign(std::size_t(a.g_ProfileCount) + 1, 0);
    Qvi_GetPullParameter(model(), shape(), sectionFlag, a.g_ProfileCount, a.g_ProfilePoints, a.g_ProfileFlags);
}

void PullDialog::storeToEngine(int sectionFlag, bool)
{
    const ProfileArrays &a = arrays();
    Qvi_SetPullParameter(model(), shape(), sectionFlag, a.g_ProfileCount, a.g_ProfilePoints, a.g_ProfileFlags);
}

} // namespace sora

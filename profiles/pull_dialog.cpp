/*
 * Moves an extrusion's section flag and profile between the engine and the shared profile arrays;
 * the base dialog it derives from supplies the model, the shape and the arrays.
 */
#include "profiles/pull_dialog.h"

#include "profiles/profile_arrays.h"

#include "qvi.h"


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
    // The count is asked for first, because the arrays are cleared with it before the second call
    // fills them.
    Qvi_GetPullPointNum(model(), shape(), count);
    a.clearProfile(count);
    Qvi_GetPullParameter(model(), shape(), sectionFlag, a.g_ProfileCount, a.g_ProfilePoints, a.g_ProfileFlags);
}

bool PullDialog::storeToEngine(int sectionFlag, bool)
{
    const ProfileArrays &a = arrays();
    return Qvi_SetPullParameter(model(), shape(), sectionFlag, a.g_ProfileCount, a.g_ProfilePoints, a.g_ProfileFlags) == 0;
}

} // namespace sora

// Style packs: a pack's materials replace the scene's exterior or interior ones.

#include "qvi.h"
#include "qvi_internal.h"

#include "scene/style_pack.h"

#include <QDir>

namespace {

int applyPack(const QString &folder, const QString &name, qv::StylePackKind kind)
{
    QV_FAIL_IF(name.isEmpty(), -1);
    const std::optional<qv::StylePack> pack =
        qv::readStylePack(qv::stylePackDefinitionPath(QDir(folder).filePath(name)));
    QV_FAIL_IF(!pack, -1);
    // A pack states its own kind. Asking for an interior pack through the exterior call ends here,
    // before the scene is touched.
    QV_FAIL_IF(pack->kind != kind, -1);
    // The conversion result is kept on the engine, because the call itself returns just 0 or -1.
    eng().lastMaterialConversion = qv::applyStylePack(scn(), *pack);
    return 0;
}

} // namespace

int Qvi_SetOutMaterial(const QString &folder, const QString &name)
{
    return applyPack(folder, name, qv::StylePackKind::Exterior);
}

int Qvi_SetInterMaterial(const QString &folder, const QString &name)
{
    return applyPack(folder, name, qv::StylePackKind::Interior);
}

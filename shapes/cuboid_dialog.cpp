/*
 * Sets up the shared shape property dialog for a cuboid, giving it a title and three size
 * captions.
 */
#include "shapes/cuboid_dialog.h"

namespace sora {

CuboidDialog::CuboidDialog(Services services, ShapeDialogHooks hooks)
    : ShapePropertyDialog(QStringLiteral("直方体プロパティ"),
                          {QStringLiteral("幅"), QStringLiteral("奥行"), QStringLiteral("高さ")}, services,
                          std::move(hooks))
{
}

} // namespace sora

#include "shapes/shape_dialog_position.h"

#include <QWidget>

namespace sora {

void ShapeDialogPosition::Mdl_SetDefaultDialogPos()
{
    g_ShapeDialogTop = kDefaultTop;
    g_ShapeDialogLeft = kDefaultLeft;
}

void ShapeDialogPosition::Mdl_PlaceDialog(QWidget &dialog) const
{
    dialog.move(g_ShapeDialogLeft / kTwipsPerPixel, g_ShapeDialogTop / kTwipsPerPixel);
}

void ShapeDialogPosition::Mdl_StoreDialogPos(const QWidget &dialog)
{
    const QPoint at = dialog.pos();
    g_ShapeDialogLeft = at.x() * kTwipsPerPixel;
    g_ShapeDialogTop = at.y() * kTwipsPerPixel;
}

} // namespace sora

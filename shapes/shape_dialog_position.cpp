#include "shapes/shape_dialog_position.h"

#include "core/basics/window_on_screen.h"

#include <QWidget>
#include <QWindow>

namespace sora {

namespace {

/// The size `dialog` will show with: its own, or else the one its layout asks for.
QSize showingSize(const QWidget &dialog)
{
    if (dialog.testAttribute(Qt::WA_Resized) || !dialog.sizeHint().isValid())
        return dialog.size();
    return dialog.sizeHint().expandedTo(dialog.minimumSize()).boundedTo(dialog.maximumSize());
}

} // namespace

void ShapeDialogPosition::Mdl_SetDefaultDialogPos()
{
    g_ShapeDialogTop = kDefaultTop;
    g_ShapeDialogLeft = kDefaultLeft;
}

void ShapeDialogPosition::Mdl_PlaceDialog(QWidget &dialog) const
{
    const QPoint place(g_ShapeDialogLeft / kTwipsPerPixel, g_ShapeDialogTop / kTwipsPerPixel);
    const QPoint at = clientPlaceOnScreen(QRect(place, showingSize(dialog)), m_frame);
    // The geometry is the client area's: move() would take the point for the
    // frame's top left, which a window not yet shown does not have, and the
    // window would open lower by its title bar. The dialog is still sized as
    // it is shown, unless it was sized before.
    const bool sized = dialog.testAttribute(Qt::WA_Resized);
    dialog.setGeometry(QRect(at, dialog.size()));
    dialog.setAttribute(Qt::WA_Resized, sized);
}

void ShapeDialogPosition::Mdl_StoreDialogPos(const QWidget &dialog)
{
    const QPoint at = dialog.geometry().topLeft();
    g_ShapeDialogLeft = at.x() * kTwipsPerPixel;
    g_ShapeDialogTop = at.y() * kTwipsPerPixel;
    // The frame as the window system has it now: the widget's own frame
    // geometry can lag behind, as the window manager frames a window after
    // it is shown, sometimes without moving it. No frame (not shown, or not
    // framed yet) teaches nothing.
    if (const QWindow *window = dialog.windowHandle(); window && dialog.isVisible()) {
        if (const QMargins frame = window->frameMargins(); !frame.isNull())
            m_frame = frame;
    }
}

} // namespace sora

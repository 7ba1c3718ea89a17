#pragma once
// One remembered place for all shape property dialogs: the next dialog opens
// where the user left the last one. Kept in twips (15 to a pixel), as the
// dialogs' layouts are given.
//
// The place is the top left of a dialog's client area, inside the frame the
// window manager draws round it: a dialog tells that point where it stands,
// and a dialog not yet shown can be given it exactly, so a dialog opened,
// closed and opened again stands where it stood.

#include <QMargins>

class QWidget;

namespace sora {

class ShapeDialogPosition {
public:
    /// The place at start-up, in twips.
    static constexpr int kDefaultLeft = 1000;
    static constexpr int kDefaultTop = 2000;
    static constexpr int kTwipsPerPixel = 15;

    /// Mdl_SetDefaultDialogPos: back to the start-up place.
    void Mdl_SetDefaultDialogPos();
    /// Mdl_PlaceDialog: puts `dialog`, before it is shown, at the place; a
    /// place off the screen (left where another screen was) comes onto the
    /// screen nearest to it, title bar included. The dialog keeps its size.
    void Mdl_PlaceDialog(QWidget &dialog) const;
    /// Mdl_StoreDialogPos: the place becomes where `dialog` stands now; its
    /// frame is kept for keeping later dialogs on the screen.
    void Mdl_StoreDialogPos(const QWidget &dialog);

    int g_ShapeDialogLeft = kDefaultLeft; ///< twips
    int g_ShapeDialogTop = kDefaultTop;   ///< twips

private:
    QMargins m_frame; ///< the window frame of the last framed dialog stored; none before
};

} // namespace sora

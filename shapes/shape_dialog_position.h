#pragma once
// One remembered place for all shape property dialogs: the next dialog opens
// where the user left the last one. Kept in twips (15 to a pixel), as the
// dialogs' layouts are given.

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
    /// Mdl_PlaceDialog: moves `dialog` (its frame's top left) to the place.
    void Mdl_PlaceDialog(QWidget &dialog) const;
    /// Mdl_StoreDialogPos: the place becomes where `dialog` stands now.
    void Mdl_StoreDialogPos(const QWidget &dialog);

    int g_ShapeDialogLeft = kDefaultLeft; ///< twips
    int g_ShapeDialogTop = kDefaultTop;   ///< twips
};

} // namespace sora

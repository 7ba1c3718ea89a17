#pragma once
// The palette kind on show (PaletteType) and the switch between kinds: which
// kind a kind tab asks for, which palette slot of the palette model it uses,
// the kind to return to from a walk, material or style-pack palette
// (PrvPaletteType), and the pictures each kind shows. Nothing here knows the
// panel's widgets; the frame shows what a switch decided.

#include "panes/drop_payload.h"

#include <QString>

namespace sora {

class PaletteClass;

/// One row of the kind table.
struct PaletteKindRow {
    int kind = 0;             ///< PaletteType
    int tab = 0;              ///< the kind tab number that asks for it
    int slot = -1;            ///< palette slot (PalPos) it takes; -1 leaves the slot where it was
    int strip = -1;           ///< its folder tab strip (TabStrip2 index); -1 none
    const char *picture = ""; ///< kind picture below the share folder ("bitmap/..."); empty for none
};

/// The row of kind `kind` (1..8); null for any other value.
const PaletteKindRow *PaletteKindRowOf(int kind);

/// The kind a kind tab number asks for: tab 1 parts (3), tab 3 colours (1);
/// 2 and 4..8 are the kind itself; 0 for any other number.
int PaletteKindOfTab(int tab);
/// The kind tab number that asks for `kind` (the same swap of 1 and 3).
int PaletteTabOfKind(int kind);

/// The two header pictures of a material palette (ExterPaletteImage(0) and
/// (1)): the tab row with the kind's own tab chosen, and the right-hand end
/// piece of that kind. Empty texts for the other kinds.
struct MaterialTabPictures {
    QString left;
    QString right;
};
MaterialTabPictures MaterialTabPicturesOf(int kind);

/// What one Pal_ChangePalette call did.
struct PaletteKindChange {
    bool done = false;   ///< false: the call returned without doing anything
    int kind = 0;        ///< PaletteType after the call
    int previous = 0;    ///< PaletteType before the call
    bool slotSet = false;
    int slot = -1;       ///< the slot set, when slotSet
    bool textureDropReset = false; ///< the texture drop settings go back to "nothing chosen"
};

class PaletteKindSwitch {
public:
    /// Sets the palette slot on `model` (not owned; outlives the switch).
    explicit PaletteKindSwitch(PaletteClass &model);

    /// Pal_ChangePalette: switches to the kind of kind tab `tab`, or with 0
    /// keeps the kind on show (to lay it out again). Nothing is done for 0
    /// before any kind, and for a tab other than 1, 3 and 5..8 that asks for
    /// the kind on show. Tabs 5 and 6 keep PrvPaletteType while a material
    /// palette is shown and store parts when leaving the walk palette; 7 and
    /// 8 store the kind left (parts when leaving the walk palette); 1..4
    /// leave it alone. The slot follows the row of the new kind, except for
    /// 0, 5 and 6. Any other tab number does nothing.
    PaletteKindChange Pal_ChangePalette(int tab);

    int PaletteType() const { return m_paletteType; }
    int PrvPaletteType() const { return m_prvPaletteType; }
    /// Sets PaletteType without a switch (the navigation panel's toggle
    /// going back to PrvPaletteType while a material palette is shown).
    void setPaletteType(int kind) { m_paletteType = kind; }

private:
    PaletteClass &m_model;
    int m_paletteType = PaletteKind::None;
    int m_prvPaletteType = PaletteKind::None;
};

} // namespace sora

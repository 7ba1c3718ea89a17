/*
 * Decides which palette kind a tab request leads to and remembers the kind to go back to. The tab
 * is first translated into a kind, then requests that change nothing return early, and after that
 * the new kind is stored and its slot passed to the model. The returned change tells the caller
 * what was done.
 */
#include "palette/palette_kind_switch.h"

#include "library/palette_class.h"


#include <array>

namespace sora {

namespace {

using namespace PaletteKind;

// PaletteKindRowOf takes the row at kind - 1, so the rows must stay in the order of the kind
// values. Slot -1 marks the material palettes, which have no slot of their own.
constexpr std::array<PaletteKindRow, 8> kKinds = {{
    {Colours, 3, 0, 0, "bitmap/colsel.bmp"},
    {Textures, 2, 1, 1, "bitmap/txrsel.bmp"},
    {Parts, 1, 2, 2, "bitmap/partsel.bmp"},
    // The walk palette shares the slot of the exterior style packs.
    {Walk, 4, 3, -1, "bitmap/walksel.bmp"},
    {ExteriorMaterials, 5, -1, -1, ""},
    {InteriorMaterials, 6, -1, -1, ""},
    {ExteriorStyles, 7, 3, 3, "bitmap/palpackexmt.bmp"},
    {InteriorStyles, 8, 4, 4, "bitmap/palpackinmt.bmp"},
}};

bool isMaterial(int kind) { return kind == ExteriorMaterials || kind == InteriorMaterials; }
bool isStylePack(int kind) { return kind == ExteriorStyles || kind == InteriorStyles; }

} // namespace

const PaletteKindRow *PaletteKindRowOf(int kind)
{
    return kind >= 1 && kind <= int(kKinds.size()) ? &kKinds[size_t(kind - 1)] : nullptr;
}

int PaletteKindOfTab(int tab)
{
    if (tab == 1)
        return Parts;
    if (tab == 3)
        return Colours;
    return tab == 2 || (tab >= 4 && tab <= 8) ? tab : None;
}

// The mapping swaps 1 and 3 and keeps the other valid numbers, so it is its own inverse.
int PaletteTabOfKind(int kind) { return PaletteKindOfTab(kind); }

MaterialTabPictures MaterialTabPicturesOf(int kind)
{
    if (kind == ExteriorMaterials)
        return {QStringLiteral("bitmap/PalExmtExtr0.bmp"), QStringLiteral("bitmap/PalExmtExtr1.bmp")};
    if (kind == InteriorMaterials)
        return {QStringLiteral("bitmap/PalExmtIntr0.bmp"), QStringLiteral("bitmap/PalExmtIntr1.bmp")};
    return {};
}

PaletteKindSwitch::PaletteKindSwitch(PaletteClass &model) : m_model(model) {}

PaletteKindChange PaletteKindSwitch::Pal_ChangePalette(int tab)
{
    PaletteKindChange change;
    change.previous = m_paletteType;
    change.kind = m_paletteType;
    const int current = m_paletteType;
    int kind = current;
    // Tab 0 runs the switch again for the current kind, without setting a slot or touching the
    // kind to go back to.
    if (tab == 0) {
        if (current == None)
            return change;
    } else {
        kind = PaletteKindOfTab(tab);
        if (kind == None)
            return change;
        if (isMaterial(kind)) {
            // Between the two material palettes the kind to go back to stays.
            if (current == Walk)
                m_prvPaletteType = Parts;
            else if (!isMaterial(current))
                m_prvPaletteType = current;
        } else if (isStylePack(kind)) {
            // Unlike the materials, going from one style pack to the other does store the pack
            // just left. Walk is replaced by parts in both cases.
            if (current == Walk)
                m_prvPaletteType = Parts;
            else if (current != kind)
                m_prvPaletteType = current;
        } else if (tab != 1 && tab != 3 && kind == current) {
            // Textures and walk shown again: nothing to do. Parts and
            // colours always run the whole switch.
            return change;
        }
    }

    // Reached after every early return, so a request without effect leaves the stored kind as it
    // was.
    m_paletteType = kind;
    change.done = true;
    change.kind = kind;
    if (tab != 0 && !isMaterial(kind)) {
        // The row cannot be null here: None returned earlier for any tab other than 0.
        const int slot = PaletteKindRowOf(kind)->slot;
        m_model.setPalPos(slot);
        change.slotSet = true;
        change.slot = slot;
    }
    // Textures chosen while already on show returned above, so this is set when the kind really
    // changes to textures.
    change.textureDropReset = tab == 2;
    return change;
}

} // namespace sora

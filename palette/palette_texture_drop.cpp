/*
 * Turns a texture dropped from the palette into an engine texture and finds what receives it. One
 * half computes a mapping record from the drop settings or the current texture bank and writes it
 * to a newly created texture. The other half picks the target, lets the panes move it to a wall or
 * roof, builds a drop record and hands it to the apply object. Both depend on the current palette
 * texture, which is read from the dropped path before the apply. The working state carries the
 * selection between the steps, so their order matters.
 */
#include "palette/palette_texture_drop.h"

#include "palette/texture_drop_apply.h"

#include "core/basics/call_hook.h"
#include "core/basics/display_units.h"
#include "core/start/working_state.h"
#include "library/current_palette_texture.h"
#include "library/texture_drop_settings.h"

#include "qvi.h"

#include <array>

namespace sora {

namespace {

/// Target levels of the drop settings.
constexpr int kShapeTarget = 2;

} // namespace

float DropSizeFactor(int sizeIndex)
{
    static constexpr std::array<float, 9> factors{0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f};
    // Index 4 gives 1.5; the manual index 9 lies past the table and gives 1.0, so a size entered
    // by hand is not scaled.
    return sizeIndex >= 0 && sizeIndex < int(factors.size()) ? factors[std::size_t(sizeIndex)] : 1.0f;
}

DropTextureRecord DropTextureRecordFor(const TextureDropSettings &s, const CurrentPaletteTexture &texture,
                                       int unitCode)
{
    DropTextureRecord r;
    r.flags = s.Pal_modulation;
    // The bank's values count only once it is loaded; until then, or for a plain picture, the
    // settings are used even with an automatic size.
    if (s.IsAutoSize() && texture.Loaded && texture.IsBank) {
        const qv::TextureBankInfo &bank = texture.Info;
        const bool sizes = bank.sizeMode == 1;
        r.mode = bank.methodIndex == TextureDropSettings::kMethodReplace ? TextureDropSettings::kMethodBox
                                                                          : bank.methodIndex + (sizes ? 4 : 0);
        r.width = float(bank.width);
        r.height = float(bank.height);
        // A bank gives its tile in millimetres; the engine takes lengths in the display unit.
        if (sizes) {
            r.width = ToDisplayUnit(r.width, unitCode);
            r.height = ToDisplayUnit(r.height, unitCode);
        }
        // Shading and seal (1 and 4) stay with the settings while bit 2 comes from the bank alone:
        // settings 7 with bank flags 0 give 5, settings 1 with bank flags 2 give 3.
        r.flags = (s.Pal_modulation & 5) | int(bank.flags & 2);
    } else {
        const bool sizes = s.Pal_method >= 4;
        const int method = s.Pal_MethodIndex == TextureDropSettings::kMethodReplace ? TextureDropSettings::kMethodBox
                                                                                    : s.Pal_MethodIndex;
        r.mode = method + (sizes ? 4 : 0);
        r.width = s.Pal_HDiv;
        r.height = s.Pal_VDiv;
    }
    const float factor = DropSizeFactor(s.Pal_SizeIndex);
    r.width *= factor;
    r.height *= factor;
    r.direction = s.Pal_DirectionIndex;
    r.reverse = s.Pal_reverse;
    r.rotation = float(s.Pal_rotate);
    return r;
}

int Pal_CreateDropTexture(const QString &path, const TextureDropSettings &settings,
                          const CurrentPaletteTexture &texture, const TileSliderHooks *slider,
                          bool sidesFollowRotation)
{
    const int created = Qvi_CreateTexture(path);
    // Leaves before the slider is touched, so a failed creation does not change its state.
    if (created < 0)
        return created;
    const DropTextureRecord r = DropTextureRecordFor(settings, texture, CurrentDisplayUnit());
    if (slider) {
        // A manual size keeps the slider off until the slider itself resized the drop.
        callHook(slider->SetTileSliderEnabled, settings.IsAutoSize() || !settings.IsReplaceMode());
        // Overrides the call above for a manual size that has seen no resize, even outside replace
        // mode. After a resize the hook reads -1 and the first call's answer stands. An empty hook
        // reads 0 and so counts as no resize.
        if (!settings.IsAutoSize() && askHook(slider->tileSizeChanged, 0) == 0)
            callHook(slider->SetTileSliderEnabled, false);
    }
    if (sidesFollowRotation)
        SetTextureInfoRotated(created, r.mode, r.direction, r.width, r.height, r.flags, r.reverse, r.rotation);
    else
        Qvi_SetTextureInfo(created, r.mode, r.direction, r.width, r.height, r.flags, r.reverse, r.rotation);
    return created;
}

namespace {

/// The record's kind for the settings' target level and what the pick left selected.
qint16 DropKindFor(int level, const WorkingState &st, const DropPickResult &pick)
{
    const bool shape = st.g_SelectedModel >= 0 && st.g_SelectedShape >= 0;
    // Levels 1 and 0 fall back step by step. At level 1 without an element part, a selected part 7
    // gives WholePart; with no part selected either, a selected model and shape give Shape. Level
    // 3 has no fallback: without a picked face it gives None.
    switch (level) {
    case 1:
        if (pick.elementPart != -1)
            return TextureDropRecord::ElementPart;
        [[fallthrough]];
    case 0:
        if (st.g_SelectedParts >= 0)
            return TextureDropRecord::WholePart;
        [[fallthrough]];
    case kShapeTarget: return shape ? TextureDropRecord::Shape : TextureDropRecord::None;
    case 3: return shape && pick.primitive >= 0 ? TextureDropRecord::Face : TextureDropRecord::None;
    default: return TextureDropRecord::None;
    }
}

} // namespace

bool DropPaletteTexture(TextureDropApply &apply, WorkingState &st, TextureDropSettings &settings,
                        CurrentPaletteTexture &texture, const PaletteTextureDropHooks &hooks, int pane, float x,
                        float y, const QString &path, bool picksTarget)
{
    const bool partLevel = settings.Pal_ObjectIndex < kShapeTarget;
    // Stands as the target when the drop goes to the selection; with picksTarget the pick below
    // replaces it.
    DropPickResult pick = askHook(hooks.currentPick, DropPickResult{});
    bool missed = false;
    if (picksTarget) {
        hooks.program().Prt_Deselect();
        pick = askHook(hooks.pickAt, DropPickResult{}, pane, x, y, int(settings.Pal_ObjectIndex));
        missed = !pick.hit;
        // A part-level drop that hit nothing may still find the house's wall
        // or roof below the pointer during the exterior steps.
        if (missed && !partLevel)
            return false;
    }
    // Saved after the pick but before FindMaterialDropTarget, which may move the target, so what
    // is restored later is the pick's own part and layer.
    const int selected = st.g_SelectedParts;
    const int layer = st.g_AllocateLayer;
    if (partLevel)
        callHook(hooks.FindMaterialDropTarget, pane, x, y, missed);

    TextureDropRecord record;
    // Has to follow FindMaterialDropTarget, since the kind and the part are taken from the
    // selection it may have changed.
    record.kind = DropKindFor(settings.Pal_ObjectIndex, st, pick);
    record.part = record.kind == TextureDropRecord::ElementPart ? pick.elementPart : st.g_SelectedParts;
    record.group = st.g_SelectedModel;
    record.shape = st.g_SelectedShape;
    record.primitive = pick.primitive;
    record.path = path;
    record.pane = qint16(pane);
    record.x = qRound(x);
    record.y = qRound(y);

    bool applied = false;
    // Without a target the current palette texture is left alone, yet the part and layer are still
    // restored below.
    if (record.kind != TextureDropRecord::None) {
        texture.ReadBankTexture(path);
        applied = apply.ApplyTextureWithParams(record);
    }
    // Runs whether or not the apply succeeded, and before the early return; the engine is given
    // the layer too so that it agrees with the working state.
    st.g_SelectedParts = selected;
    st.g_AllocateLayer = layer;
    Qvi_SetAllocateLayer(layer);
    if (!applied)
        return false;
    apply.rememberDrop(record);
    // Needs the model and shape numbers, so it comes before they are reset to -1.
    if (st.g_SelectedModel >= 0 && st.g_SelectedShape >= 0)
        Qvi_FixShape(st.g_SelectedModel, st.g_SelectedShape);
    st.g_SelectedModel = st.g_SelectedShape = -1;
    hooks.program().Prt_Deselect();
    st.g_DocumentModified = 1;
    return true;
}

} // namespace sora

#include "palette/palette_texture_drop.h"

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
/// Undo kinds of a part's and a shape's texture.
constexpr int kUndoPartTexture = 8;
constexpr int kUndoShapeTexture = 9;

} // namespace

float DropSizeFactor(int sizeIndex)
{
    static constexpr std::array<float, 9> factors{0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f};
    return sizeIndex >= 0 && sizeIndex < int(factors.size()) ? factors[std::size_t(sizeIndex)] : 1.0f;
}

DropTextureRecord DropTextureRecordFor(const TextureDropSettings &s, const CurrentPaletteTexture &texture,
                                       int unitCode)
{
    DropTextureRecord r;
    r.flags = s.Pal_modulation;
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
                          const CurrentPaletteTexture &texture)
{
    const int created = Qvi_CreateTexture(path);
    if (created < 0)
        return created;
    const DropTextureRecord r = DropTextureRecordFor(settings, texture, CurrentDisplayUnit());
    Qvi_SetTextureInfo(created, r.mode, r.direction, r.width, r.height, r.flags, r.reverse, r.rotation);
    return created;
}

bool DropPaletteTexture(WorkingState &st, TextureDropSettings &settings, CurrentPaletteTexture &texture,
                        const PaletteTextureDropHooks &hooks, int pane, float x, float y, const QString &path,
                        bool picksTarget)
{
    if (picksTarget) {
        callHook(hooks.Prt_Deselect);
        const DropPickResult pick =
            askHook(hooks.PickDropTarget, DropPickResult{}, pane, x, y, int(settings.Pal_ObjectIndex));
        if (!pick.hit)
            return false;
    }
    const int selected = st.g_SelectedParts;
    const int layer = st.g_AllocateLayer;
    const bool toShape = settings.Pal_ObjectIndex >= kShapeTarget;
    if (!toShape)
        callHook(hooks.FindMaterialDropTarget, pane, x, y);
    const int part = toShape ? -1 : st.g_SelectedParts;
    const bool shape = st.g_SelectedModel >= 0 && st.g_SelectedShape >= 0;

    bool applied = false;
    if (part >= 0 || shape) {
        texture.ReadBankTexture(path);
        const int created = Pal_CreateDropTexture(path, settings, texture);
        if (created >= 0) {
            if (part >= 0) {
                Qvi_BackupParts(part);
                st.g_PendingUndoKind = kUndoPartTexture;
                applied = Qvi_SetPartsTexture(part, created) == 0;
            } else {
                Qvi_BackupShapeTexture(st.g_SelectedModel, st.g_SelectedShape);
                st.g_PendingUndoKind = kUndoShapeTexture;
                applied = Qvi_SetShapeTexture(st.g_SelectedModel, st.g_SelectedShape, created) == 0;
            }
            if (!applied)
                Qvi_DeleteTexture(created);
        }
    }
    st.g_SelectedParts = selected;
    st.g_AllocateLayer = layer;
    Qvi_SetAllocateLayer(layer);
    if (applied)
        st.g_DocumentModified = 1;
    return applied;
}

} // namespace sora

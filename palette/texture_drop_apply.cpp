/*
 * Puts a texture on a whole part, an element part, a shape or one face, and can repeat the last
 * such drop with the palette's present settings. ApplyTextureWithParams points the selection at
 * the recorded target; ApplyDroppedTexture then takes the engine's backup, dresses the target and
 * rolls back on failure. While a drop runs, m_created and m_changed list the textures it made or
 * re-imaged, which takeBack handles after the backup is restored. rememberDrop must follow the
 * drop it records, before another one runs, because it reads m_appliedTexture.
 */
#include "palette/texture_drop_apply.h"
#include "core/start/program_numbers.h"

#include "core/basics/call_hook.h"
#include "core/start/working_state.h"
#include "core/start/palette_requests.h"

#include "qvi.h"

#include <algorithm>
#include <utility>

namespace sora {

namespace {

/// Undo kinds restored from the part backup and from the shape backup.
constexpr int kUndoPartTexture = 8;
constexpr int kUndoShapeTexture = 9;
// The colour kinds are never set here. They are compared because their undo relies on the same
// backups, which a texture drop overwrites.
constexpr int kUndoPartColour = 12;
constexpr int kUndoShapeColour = 13;
/// The perspective pane.

int shapeTexture(int group, int shape)
{
    // The answer -1 stands both for a shape without a texture and for a failed query.
    int texture = -1;
    return Qvi_GetShapeTexture(group, shape, texture) == 0 ? texture : -1;
}

int faceTexture(int group, int shape, int face)
{
    int texture = -1;
    return Qvi_GetPrimitiveTexture(group, shape, face, texture) == 0 ? texture : -1;
}

// The signs are tested first, so the engine is not asked about a negative group.
bool shapeExists(int group, int shape) { return group >= 0 && shape >= 0 && shape < Qvi_GetShapeNum(group); }

} // namespace

TextureDropApply::TextureDropApply(WorkingState &state, TextureDropApplyHooks hooks)
    : m_st(state)
    , m_hooks(std::move(hooks))
{
}

bool TextureDropApply::ApplyTextureWithParams(const TextureDropRecord &record)
{
    // The selection is borrowed: these five values are replaced by the record's target and put
    // back at the end, whether the drop worked or not. Any return added in between must restore
    // them too.
    const int parts = m_st.g_SelectedParts, model = m_st.g_SelectedModel, shape = m_st.g_SelectedShape;
    const int element = PickedElementParts, primitive = PickedPrimitive;
    m_st.g_SelectedParts = record.kind == TextureDropRecord::WholePart ? record.part : parts;
    // An element part travels in its own variable, so the selected part stays as it was for that
    // kind.
    PickedElementParts = record.kind == TextureDropRecord::ElementPart ? record.part : element;
    m_st.g_SelectedModel = record.group;
    m_st.g_SelectedShape = record.shape;
    PickedPrimitive = record.primitive;

    // Read by createTexture deep inside the drop, and reset straight after so that a later direct
    // call of ApplyDroppedTexture does not inherit it.
    m_sidesFollowRotation = record.sidesFollowRotation;
    const bool applied = ApplyDroppedTexture(record.kind, record.path);
    m_sidesFollowRotation = false;
    // Only a failure refreshes the panes here; after a success that is left to the caller, as in
    // ResizeDroppedTexture.
    if (!applied) {
        m_hooks.program().RefreshPanes();
        m_hooks.program().ShowStatusMessage(QStringLiteral("読み込みに失敗しました"));
    }

    m_st.g_SelectedParts = parts;
    m_st.g_SelectedModel = model;
    m_st.g_SelectedShape = shape;
    PickedElementParts = element;
    PickedPrimitive = primitive;
    return applied;
}

bool TextureDropApply::ApplyDroppedTexture(int kind, const QString &path)
{
    m_created.clear();
    m_changed.clear();
    // Stays -1 unless a newly created texture is put on the target, so a drop that only swaps
    // pictures ends with -1 as well.
    m_appliedTexture = -1;
    const int group = m_st.g_SelectedModel, shape = m_st.g_SelectedShape;
    bool applied = false;
    switch (kind) {
    case TextureDropRecord::WholePart:
    case TextureDropRecord::ElementPart: {
        const int part = kind == TextureDropRecord::WholePart ? m_st.g_SelectedParts : PickedElementParts;
        // The backup comes first: Undo takes the drop back with it, and a failure restores it at once.
        if (Qvi_BackupParts(part) != 0)
            return false;
        applied = dressPart(part, path);
        if (applied) {
            m_st.g_PendingUndoKind = kUndoPartTexture;
        } else {
            Qvi_RestoreParts(1);
            if (m_st.g_PendingUndoKind == kUndoPartTexture || m_st.g_PendingUndoKind == kUndoPartColour)
                m_st.g_PendingUndoKind = 0; // its backup was replaced by this drop's
        }
        break;
    }
    case TextureDropRecord::Shape:
    case TextureDropRecord::Face:
        if (Qvi_BackupShape(group, shape) != 0)
            return false;
        applied = kind == TextureDropRecord::Shape ? dressShape(group, shape, path)
                                                   : dressFace(group, shape, PickedPrimitive, path);
        if (applied) {
            m_st.g_PendingUndoKind = kUndoShapeTexture;
        } else {
            // The shape backup has just replaced the older one, so an undo kind that counted on it
            // is cleared, as for parts above.
            Qvi_RestoreShape(1);
            if (m_st.g_PendingUndoKind == kUndoShapeTexture || m_st.g_PendingUndoKind == kUndoShapeColour)
                m_st.g_PendingUndoKind = 0;
        }
        break;
    default:
        // A kind with no target here changes nothing and counts as applied.
        return true;
    }
    // Runs after the restore above, so the target has its old references back before the textures
    // made by this drop are deleted.
    if (!applied)
        takeBack();
    m_created.clear();
    m_changed.clear();
    return applied;
}

bool TextureDropApply::dressPart(int part, const QString &path)
{
    // Textures on single faces go first, in child parts too, for both modes. The backup taken by
    // the caller brings them back if a later step fails.
    RemovePrimitiveTextureFromParts(part);
    if (askHook(m_hooks.replaceMode, false))
        return ChangePartsTextureImage(part, path);
    const int texture = createTexture(path);
    // The success tests differ: for Qvi_SetPartsTexture anything but 0 is a failure, while the
    // shape and face setters fail only below 0.
    if (texture < 0 || Qvi_SetPartsTexture(part, texture) != 0)
        return false;
    // The whole part wears it: its shapes give up their own, which would be
    // drawn over it (the part's backup keeps them for undo).
    if (const int group = Qvi_GetPartsModelIndex(part); group >= 0)
        for (int shape = 0, shapes = Qvi_GetShapeNum(group); shape < shapes; ++shape)
            Qvi_RemoveShapeTexture(group, shape);
    Qvi_CalcPartsTexture(part);
    m_appliedTexture = texture;
    return true;
}

bool TextureDropApply::dressShape(int group, int shape, const QString &path)
{
    RemovePrimitiveTexture(group, shape);
    int texture = shapeTexture(group, shape);
    // Replacing needs a texture to replace. A shape without one falls through and gets a new
    // texture even in replace mode.
    if (askHook(m_hooks.replaceMode, false) && texture != -1)
        return changeImage(texture, path) && Qvi_SetShapeTexture(group, shape, texture) >= 0;
    texture = createTexture(path);
    if (texture < 0 || Qvi_SetShapeTexture(group, shape, texture) < 0)
        return false;
    Qvi_CalcShapeTexture(group, shape);
    m_appliedTexture = texture;
    return true;
}

bool TextureDropApply::dressFace(int group, int shape, int face, const QString &path)
{
    // A false here still makes the caller restore the backup, although nothing has been changed
    // yet.
    if (face < 0 || face >= Qvi_GetPrimitiveListNum(group, shape))
        return false;
    int texture = faceTexture(group, shape, face);
    if (askHook(m_hooks.replaceMode, false) && texture != -1)
        return changeImage(texture, path) && Qvi_SetPrimitiveTexture(group, shape, face, texture) >= 0;
    texture = createTexture(path);
    if (texture < 0 || Qvi_SetPrimitiveTexture(group, shape, face, texture) < 0)
        return false;
    Qvi_CalcPrimitiveTexture(group, shape, face);
    m_appliedTexture = texture;
    return true;
}

// Walks the part's shapes and then its child parts. A shape that has a texture keeps its index and
// gets the new picture; one without gets a texture of its own. The first failure ends the walk
// with part of the work done, which ApplyDroppedTexture then takes back.
bool TextureDropApply::ChangePartsTextureImage(int part, const QString &path)
{
    const int group = Qvi_GetPartsModelIndex(part);
    const int shapes = group >= 0 ? Qvi_GetShapeNum(group) : 0;
    for (int i = 0; i < shapes; ++i) {
        int texture = shapeTexture(group, i);
        if (texture == -1) {
            texture = createTexture(path);
            if (texture < 0 || Qvi_SetShapeTexture(group, i, texture) < 0)
                return false;
        } else {
            // The old state must be noted before the size is taken over. changeImage notes it as
            // well, but by then the new size would be recorded as the old one.
            keepTexture(texture);
            if (roofSizeTakeOver())
                takeOverPaletteSize(texture, path);
            if (!changeImage(texture, path) || Qvi_SetShapeTexture(group, i, texture) < 0)
                return false;
        }
        if (Qvi_CalcShapeTexture(group, i) < 0)
            return false;
    }
    const int children = Qvi_GetChildPartsNum(part);
    for (int c = 0; c < children; ++c)
        if (!ChangePartsTextureImage(Qvi_GetChildPartsIndex(part, c), path))
            return false;
    return true;
}

bool TextureDropApply::roofSizeTakeOver() const
{
    // The extension is lowered first, so "MTB" counts too. All three conditions must hold;
    // otherwise the texture keeps its size and only the picture changes.
    return m_hooks.program().palette().navigationPanelShown()
           && askHook(m_hooks.navigationStep, QString()) == QLatin1StringView("EXMT_ROOF")
           && askHook(m_hooks.paletteTextureExtension, QString()).toLower() == QLatin1StringView("mtb");
}

void TextureDropApply::takeOverPaletteSize(int texture, const QString &path)
{
    int mode = 0, direction = 0, flags = 0, reverse = 0;
    float width = 1, height = 1, rotation = 0;
    if (Qvi_GetTextureInfo(texture, mode, direction, width, height, flags, reverse, rotation) != 0)
        return;
    // A scratch texture tells what size the palette gives now.
    const int scratch = askHook(m_hooks.CreatePaletteTexture, -1, path, false);
    if (scratch < 0)
        return;
    int sMode = 0, sDirection = 0, sFlags = 0, sReverse = 0;
    float sWidth = 1, sHeight = 1, sRotation = 0;
    const bool read = Qvi_GetTextureInfo(scratch, sMode, sDirection, sWidth, sHeight, sFlags, sReverse, sRotation) == 0;
    // Deleted before the result is tested, so that no path leaves the scratch texture behind.
    Qvi_DeleteTexture(scratch);
    if (!read)
        return;
    // A roof texture turned a quarter lies across: the palette's width runs along its height.
    if (rotation == 90.0f || rotation == 270.0f)
        std::swap(sWidth, sHeight);
    // Size, flags and reverse come from the palette, while mode, direction and rotation stay the
    // texture's own.
    Qvi_SetTextureInfo(texture, mode, direction, sWidth, sHeight, sFlags, sReverse, rotation);
}

void TextureDropApply::RemovePrimitiveTexture() { RemovePrimitiveTexture(m_st.g_SelectedModel, m_st.g_SelectedShape); }

void TextureDropApply::RemovePrimitiveTexture(int group, int shape)
{
    const int faces = Qvi_GetPrimitiveListNum(group, shape);
    for (int j = 0; j < faces; ++j)
        Qvi_RemovePrimitiveTexture(group, shape, j);
}

void TextureDropApply::RemovePrimitiveTextureFromParts(int part)
{
    const int group = Qvi_GetPartsModelIndex(part);
    // A negative index means there are no shapes to clear here, but the child parts are still
    // visited.
    if (group >= 0) {
        const int shapes = Qvi_GetShapeNum(group);
        for (int i = 0; i < shapes; ++i)
            RemovePrimitiveTexture(group, i);
    }
    const int children = Qvi_GetChildPartsNum(part);
    for (int c = 0; c < children; ++c)
        RemovePrimitiveTextureFromParts(Qvi_GetChildPartsIndex(part, c));
}

int TextureDropApply::createTexture(const QString &path)
{
    const int texture = askHook(m_hooks.CreatePaletteTexture, -1, path, m_sidesFollowRotation);
    // Noted before the texture is put on anything, so it is also deleted when the assignment that
    // follows fails.
    if (texture >= 0)
        m_created.push_back(texture);
    return texture;
}

void TextureDropApply::keepTexture(int texture)
{
    const auto same = [texture](const ChangedTexture &c) { return c.texture == texture; };
    // Only the first state of a texture counts. If two shapes share texture 5, the second visit
    // would record the new picture as the old one. Textures made by this drop are skipped because
    // a rollback deletes them.
    if (std::any_of(m_changed.begin(), m_changed.end(), same)
        || std::find(m_created.begin(), m_created.end(), texture) != m_created.end())
        return;
    ChangedTexture kept;
    kept.texture = texture;
    Qvi_GetTextureFilename(texture, kept.fileName);
    Qvi_GetTextureInfo(texture, kept.mode, kept.direction, kept.width, kept.height, kept.flags, kept.reverse,
                       kept.rotation);
    m_changed.push_back(kept);
}

bool TextureDropApply::changeImage(int texture, const QString &path)
{
    // Must come before the change, since the file name and placement are read from the engine as
    // they stand.
    keepTexture(texture);
    return Qvi_ChangeTextureImage(texture, path) == 0;
}

void TextureDropApply::takeBack()
{
    // The backup gave the target its texture references back; the textures
    // this drop re-imaged get their pictures and placement back, and the
    // ones it made go.
    for (const ChangedTexture &c : m_changed) {
        Qvi_ChangeTextureImage(c.texture, c.fileName);
        Qvi_SetTextureInfo(c.texture, c.mode, c.direction, c.width, c.height, c.flags, c.reverse, c.rotation);
    }
    for (int texture : m_created)
        Qvi_DeleteTexture(texture);
    m_appliedTexture = -1;
}

void TextureDropApply::rememberDrop(const TextureDropRecord &record)
{
    m_last = record;
    m_hasLast = true;
    // May be -1 after a drop in replace mode; lastDropTargetValid then skips the comparison of
    // textures.
    m_lastTexture = m_appliedTexture;
    m_lastRemovalStamp = Qvi_GetRemovalStamp();
}

void TextureDropApply::forgetLastDrop()
{
    m_last = TextureDropRecord{};
    m_hasLast = false;
    // The removal stamp can stay, because m_hasLast is tested before it.
    m_lastTexture = -1;
}

bool TextureDropApply::lastDropTargetValid() const
{
    // A delete may have moved later shapes down, or a new object taken the target's index.
    if (!m_hasLast || Qvi_GetRemovalStamp() != m_lastRemovalStamp)
        return false;
    const TextureDropRecord &r = m_last;
    switch (r.kind) {
    case TextureDropRecord::WholePart:
    case TextureDropRecord::ElementPart:
    {
        int texture = -1;
        if (Qvi_GetPartsTexture(r.part, texture) != 0)
            return false;
        // With a known texture the part must still wear it: if the drop set 12 and the part now
        // has 15, the record no longer applies.
        return m_lastTexture == -1 || texture == m_lastTexture;
    }
    case TextureDropRecord::Shape:
        return shapeExists(r.group, r.shape)
               && (m_lastTexture == -1 || shapeTexture(r.group, r.shape) == m_lastTexture);
    case TextureDropRecord::Face:
        // The face number is checked against the present count before its texture is asked for.
        return shapeExists(r.group, r.shape) && r.primitive >= 0
               && r.primitive < Qvi_GetPrimitiveListNum(r.group, r.shape)
               && (m_lastTexture == -1 || faceTexture(r.group, r.shape, r.primitive) == m_lastTexture);
    default:
        return false;
    }
}

void TextureDropApply::ResizeDroppedTexture()
{
    // Either source will do: a path dropped from the explorer, or an item selected in the palette.
    const bool fromPalette = !askHook(m_hooks.explorerDropPath, QString()).isEmpty()
                             || askHook(m_hooks.paletteItemSelected, -1) >= 0;
    if (askHook(m_hooks.paletteTextureCurrent, false) && fromPalette && lastDropTargetValid()) {
        // Repeats the whole drop, with a fresh backup and the replace mode as it is now, so a new
        // texture may take the place of the last one.
        if (ApplyTextureWithParams(m_last)) {
            // The slider's next step resizes what this one set.
            m_lastTexture = m_appliedTexture;
            m_hooks.program().RefreshPane(PerspectivePane);
            // Applying has just set an undo kind; it is cleared again and undo is disabled, so a
            // resize step cannot be undone by itself.
            m_st.g_PendingUndoKind = 0;
            callHook(m_hooks.disableUndo);
        }
    }
    // Called in every case, even when the conditions above were not met and no texture was
    // changed.
    callHook(m_hooks.markTileSliderResized);
}

} // namespace sora

#pragma once
// Applying a dropped texture to its target: a whole part, an element part,
// a shape or one face of a shape. A new engine texture is made with the
// palette's drop settings, or, in replace mode, the target's textures keep
// their placement and only show the new image. The last applied drop is
// kept so that the tile slider can apply it again at another size.

#include "core/start/program_requests.h"

#include <QString>

#include <functional>
#include <vector>

namespace sora {

struct WorkingState;

/// One texture drop and its target.
struct TextureDropRecord {
    enum Kind : qint16 { WholePart = 0, ElementPart = 1, Shape = 2, Face = 3, None = 255 };
    qint16 kind = None; ///< any value outside 0..3 applies nothing
    int part = -1;      ///< the part dressed (kinds 0 and 1; for 1 the element part itself)
    int group = -1;     ///< instance group of the shape (kinds 2 and 3)
    int shape = -1;     ///< shape within the group (kinds 2 and 3)
    int primitive = -1; ///< face of the shape (kind 3)
    QString path;       ///< full path of the picture or texture-bank item
    qint16 pane = 0;
    int x = 0, y = 0;   ///< the drop point, rounded to whole pane units
    /// The hierarchy window's drop: a new texture turned a quarter or three
    /// quarters has its width and height exchanged (SetTextureInfoRotated).
    bool sidesFollowRotation = false;
};

/// What applying a drop asks of the palette and the main window. Empty
/// members answer -1, false or an empty text and do nothing.
struct TextureDropApplyHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// CreatePaletteTexture: a new engine texture of the picture at `path`
    /// with the present drop settings, written with SetTextureInfoRotated
    /// when `sidesFollowRotation`; negative when it cannot be made.
    std::function<int(const QString &path, bool sidesFollowRotation)> CreatePaletteTexture;
    std::function<bool()> replaceMode;             ///< Pal_TexForm.Pal_UseDefalut == 1
    std::function<QString()> navigationStep;       ///< the navigation panel's current step code
    std::function<QString()> paletteTextureExtension; ///< extension of the current palette texture

    // ---- ResizeDroppedTexture
    std::function<bool()> paletteTextureCurrent; ///< the texture palette's current-texture flag
    std::function<QString()> explorerDropPath;   ///< ExplorerDropPath of the pane drops
    std::function<int()> paletteItemSelected;    ///< the texture palette's selected item, -1 none
    /// After a resize: undo is no longer possible (caption "元に戻す(&U)",
    /// disabled, the tool bar's undo button with it).
    std::function<void()> disableUndo;
    /// The tile slider's resize flag (markTileSizeChanged: g_TileSizeChanged = -1).
    std::function<void()> markTileSliderResized;
};

/// The texture drop's apply, as the main window runs it. The selection
/// globals of `state` name the target while ApplyDroppedTexture runs.
class TextureDropApply {
public:
    TextureDropApply(WorkingState &state, TextureDropApplyHooks hooks);

    TextureDropApplyHooks &hooks() { return m_hooks; }

    /// Applies `record` with the selection globals set from it and put back
    /// afterwards. On failure the target is as it was before the drop, the
    /// panes are redrawn and the status bar shows "読み込みに失敗しました".
    bool ApplyTextureWithParams(const TextureDropRecord &record);
    /// Applies the texture at `path` to the target of `kind` that the
    /// selection globals (with PickedElementParts, PickedPrimitive) name.
    /// Success sets the pending undo kind (8 part, 9 shape). A failure gives
    /// the target its backup back and deletes the textures it made.
    bool ApplyDroppedTexture(int kind, const QString &path);
    /// Replace mode on a part and all its descendants, depth first: shapes
    /// with a texture keep its placement and get the new image; shapes
    /// without one get a new texture. Stops at the first failure.
    bool ChangePartsTextureImage(int part, const QString &path);
    /// Removes the face textures of the selected shape.
    void RemovePrimitiveTexture();
    /// Removes the face textures of every shape of the part and below it.
    static void RemovePrimitiveTextureFromParts(int part);
    static void RemovePrimitiveTexture(int group, int shape);
    /// Applies LastTextureDropRecord again with the present drop settings
    /// (the tile slider's new size). A resize cannot be undone.
    void ResizeDroppedTexture();

    /// The last applied drop and whether it is still to be resized.
    const TextureDropRecord &LastTextureDropRecord() const { return m_last; }
    bool hasLastDrop() const { return m_hasLast; }
    /// Keeps `record` as the last applied drop, with the texture it set.
    void rememberDrop(const TextureDropRecord &record);
    /// Forgets the last drop (its target was deleted, or the document replaced).
    void forgetLastDrop();
    /// True while the last drop's target is there, is the same object (no
    /// part or shape left the scene since, the document was not replaced)
    /// and still shows the texture that drop (or its last resize) set.
    bool lastDropTargetValid() const;
    /// The texture the last successful apply set on the target; -1 when it
    /// only changed images (replace mode) or applied nothing.
    int appliedTexture() const { return m_appliedTexture; }

    /// The drop pick's element part and face while a drop is applied.
    int PickedElementParts = -1;
    int PickedPrimitive = -1;

private:
    struct ChangedTexture {
        int texture = -1;
        QString fileName;
        int mode = 0, direction = 0, flags = 0, reverse = 0;
        float width = 1, height = 1, rotation = 0;
    };
    int createTexture(const QString &path);
    bool changeImage(int texture, const QString &path);
    void keepTexture(int texture);
    bool dressPart(int part, const QString &path);
    bool dressShape(int group, int shape, const QString &path);
    bool dressFace(int group, int shape, int face, const QString &path);
    void takeBack();
    bool roofSizeTakeOver() const;
    void takeOverPaletteSize(int texture, const QString &path);

    WorkingState &m_st;
    TextureDropApplyHooks m_hooks;
    TextureDropRecord m_last;
    bool m_hasLast = false;
    int m_lastTexture = -1;
    quint64 m_lastRemovalStamp = 0;
    int m_appliedTexture = -1;
    bool m_sidesFollowRotation = false;
    std::vector<int> m_created;
    std::vector<ChangedTexture> m_changed;
};

} // namespace sora

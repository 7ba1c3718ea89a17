#pragma once
// One-step undo of the edits that move or paint an object: one backup of a
// part (its offset and materials, and those of the shapes of its group; the
// materials of every part below it and of their shapes) and one of a shape
// (its offset and materials, its faces' included). Both keep the records of
// the textures they refer to, so an edit that re-imaged a texture in place is
// taken back too. A backup is kept until it is restored or replaced, and only
// ever given back to the object it was taken from.

#include "materials.h"
#include "offset.h"
#include "shape.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

class Scene;

/// What a backup keeps of a shape.
struct ShapeLook {
    Offset offset;
    int colour = -1;
    int texture = -1;
    std::vector<FaceMaterial> faces;
    std::shared_ptr<const std::vector<Vec2>> mappedUvs; ///< computed texture coordinates

    static ShapeLook of(const Shape &shape);
    /// Gives the shape these values; a colour or texture that is gone from
    /// the scene's tables becomes none.
    void applyTo(Shape &shape, const Scene &scene) const;
};

/// A texture's record as a backup keeps it.
struct KeptTexture {
    int index = -1;
    Texture texture;
};

class ObjectBackups {
public:
    /// Keeps the part's offset, colour and texture and the look of every
    /// shape of its group, the colour, texture and shape looks of every part
    /// below it, and the records of the textures all these use, replacing
    /// the part backup. False for a bad part.
    bool backupPart(const Scene &scene, int part);
    /// Keeps one shape's look, replacing the shape backup. False for a bad shape.
    bool backupShape(const Scene &scene, int model, int shape);

    /// Gives the backed-up part its values back, and the shapes of its group
    /// that are still there (by index) theirs, the parts below it that are
    /// still the same parts theirs, and the kept textures still in the
    /// scene their records, then forgets the backup.
    /// False when there is no backup or its part is not in the scene (the
    /// backup is then kept: a deleted part may come back).
    bool restorePart(Scene &scene);
    /// The same for the shape backup.
    bool restoreShape(Scene &scene);
    /// Forgets a backup without using it; false when there was none.
    bool forgetPart() { return std::exchange(m_part, std::nullopt).has_value(); }
    bool forgetShape() { return std::exchange(m_shape, std::nullopt).has_value(); }
    /// True when the part backup was taken of `part` (the same part still).
    bool holdsPart(const Scene &scene, int part) const;
    /// True when the shape backup was taken of that shape of that group.
    bool holdsShape(const Scene &scene, int model, int shape) const;
    /// References to colour `index` that a restore would give back.
    int colourUses(int index) const;
    void clear()
    {
        m_part.reset();
        m_shape.reset();
    }

private:
    /// A part below the backed-up one: its materials and its group's shape looks.
    struct DescendantLook {
        int part = -1;
        std::uint64_t partId = 0;
        int colour = -1;
        int texture = -1;
        int model = -1;
        std::uint64_t modelId = 0;
        std::vector<ShapeLook> shapes;
    };
    struct PartBackup {
        int part = -1;
        std::uint64_t partId = 0;
        Offset offset;
        int colour = -1;
        int texture = -1;
        int model = -1;
        std::uint64_t modelId = 0;
        std::vector<ShapeLook> shapes;
        std::vector<DescendantLook> descendants;
        std::vector<KeptTexture> textures;
    };
    struct ShapeBackup {
        int model = -1;
        std::uint64_t modelId = 0;
        int shape = -1;
        ShapeLook look;
        std::vector<KeptTexture> textures;
    };

    std::optional<PartBackup> m_part;
    std::optional<ShapeBackup> m_shape;
};

} // namespace qv

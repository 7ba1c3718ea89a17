#pragma once
// One-step undo of the edits that move or paint an object: one backup of a
// part (its offset and materials, and those of the shapes of its group) and
// one of a shape (its offset and materials, its faces' included). A backup
// is kept until it is restored or replaced, and only ever given back to the
// object it was taken from.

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

class ObjectBackups {
public:
    /// Keeps the part's offset, colour and texture and the look of every
    /// shape of its group, replacing the part backup. False for a bad part.
    bool backupPart(const Scene &scene, int part);
    /// Keeps one shape's look, replacing the shape backup. False for a bad shape.
    bool backupShape(const Scene &scene, int model, int shape);

    /// Gives the backed-up part its values back, and the shapes of its group
    /// that are still there (by index) theirs, then forgets the backup.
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
    struct PartBackup {
        int part = -1;
        std::uint64_t partId = 0;
        Offset offset;
        int colour = -1;
        int texture = -1;
        int model = -1;
        std::uint64_t modelId = 0;
        std::vector<ShapeLook> shapes;
    };
    struct ShapeBackup {
        int model = -1;
        std::uint64_t modelId = 0;
        int shape = -1;
        ShapeLook look;
    };

    std::optional<PartBackup> m_part;
    std::optional<ShapeBackup> m_shape;
};

} // namespace qv

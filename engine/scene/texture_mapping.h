#pragma once
// Computing the texture coordinates of a part, a shape or one face from the
// record of the texture it shows (geometry/texture_projection.h). The
// coordinates are kept with the shapes (Shape::mappedUvs) until the next
// computation; a group shared by several parts shares them too.

namespace qv {

class Scene;

/// Projects the part's texture over the box of its group's shapes (in the
/// part's own space, its scale applied, so tile sizes are true lengths) onto
/// every shape of the group that has no texture of its own. False when the
/// part or its texture is not there; true with nothing to do for a part
/// without a group.
bool mapPartTexture(Scene &scene, int part);

/// Projects the shape's texture over the shape's own box. False when the
/// shape or its texture is not there.
bool mapShapeTexture(Scene &scene, int model, int shape);

/// Projects face `face`'s own texture over that face's box; the shape's
/// other faces keep their coordinates. False when the face or its texture
/// is not there.
bool mapFaceTexture(Scene &scene, int model, int shape, int face);

} // namespace qv

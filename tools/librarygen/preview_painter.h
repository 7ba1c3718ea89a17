#pragma once
// The preview picture of a part file or document, drawn on the CPU so that
// the build needs neither a display nor OpenGL: the scene's world triangles
// seen from the front left and above in a fixed orthographic view, hidden
// by depth and flat-shaded by their normals, on a light ground.

#include <QImage>

namespace qv {
class Scene;
}

namespace sora::librarygen {

/// A `side` x `side` picture of everything displayed in `scene`, fitted with
/// a margin; 24 bits per pixel. A scene without triangles gives the bare
/// ground. Faces turned away from the eye are left out. Each shape is drawn in its own colour, else its part's (or the
/// nearest ancestor's), else grey.
QImage paintPreview(const qv::Scene &scene, int side);

} // namespace sora::librarygen

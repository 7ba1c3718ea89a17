#pragma once
// A picture made an OpenGL texture: RGBA rows bottom first (texture
// coordinates count upwards), mipmapped and blended between its levels.

#include <QImage>
#include <QOpenGLFunctions_3_3_Core>

namespace qv {

/// The texture name of `picture` (not null), `wrap` on both axes
/// (GL_REPEAT, GL_CLAMP_TO_EDGE). Leaves no texture bound.
GLuint UploadPictureTexture(QOpenGLFunctions_3_3_Core &gl, const QImage &picture, GLint wrap);

} // namespace qv

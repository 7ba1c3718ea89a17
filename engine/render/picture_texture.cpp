/*
 * Copies a picture into a new texture of the current context; the caller owns the returned name
 * and must delete it.
 */
#include "picture_texture.h"

namespace qv {

GLuint UploadPictureTexture(QOpenGLFunctions_3_3_Core &gl, const QImage &picture, GLint wrap)
{
    // QImage stores its top row first, while OpenGL takes the first row as the bottom.
    const QImage image = picture.convertToFormat(QImage::Format_RGBA8888).mirrored();
    GLuint id = 0;
    gl.glGenTextures(1, &id);
    gl.glBindTexture(GL_TEXTURE_2D, id);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.constBits());
    // Built from level 0, so it must follow the upload; the mipmap filter below needs every level.
    gl.glGenerateMipmap(GL_TEXTURE_2D);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

} // namespace qv

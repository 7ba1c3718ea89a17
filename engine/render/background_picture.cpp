/*
 * Draws one picture behind a pane's scene as a textured rectangle. draw() leads the way: build()
 * compiles the shaders on first use, picture() finds or loads the texture for the path, and
 * backgroundPlacement() says where it goes. Failures are remembered as well as successes, a shader
 * failure until release() and an unreadable file until forget() or release(), so a bad input costs
 * one attempt and one warning rather than one per frame. The context of `gl` must be current
 * throughout.
 */
#include "background_picture.h"

#include "picture_texture.h"
#include "scene/scene.h"

#include <QImageReader>
#include <QLoggingCategory>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>

#include <algorithm>

Q_LOGGING_CATEGORY(lcBackground, "qv.render.background")

namespace qv {
namespace {

// The rectangle comes from the vertex number (a strip of four), so the
// picture needs no vertex buffer.
constexpr const char *kVertex = R"(#version 330 core
uniform vec4 u_rect; // left, bottom, right, top in clip space
out vec2 v_uv;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    v_uv = corner;
    gl_Position = vec4(mix(u_rect.xy, u_rect.zw, corner), 0.0, 1.0);
}
)";

// Alpha is written as 1 whatever transparency the picture has, so the frame stays opaque.
constexpr const char *kFragment = R"(#version 330 core
uniform sampler2D u_image;
in vec2 v_uv;
out vec4 o_colour;
void main()
{
    o_colour = vec4(texture(u_image, v_uv).rgb, 1.0);
}
)";

} // namespace

QRectF backgroundPlacement(QSize picture, QSize pane, int fitMode)
{
    if (picture.isEmpty() || pane.isEmpty())
        return {};
    QSizeF size(picture);
    if (fitMode == kBackgroundFilled) {
        // The larger ratio covers both directions: a 400 x 200 picture in an 800 x 600 pane gives
        // max(2, 3) = 3, so 1200 x 600 with its left edge at -200.
        const double scale = std::max(double(pane.width()) / picture.width(),
                                      double(pane.height()) / picture.height());
        size = QSizeF(picture.width() * scale, picture.height() * scale);
    }
    return QRectF(QPointF((pane.width() - size.width()) / 2, (pane.height() - size.height()) / 2), size);
}

BackgroundPicture::BackgroundPicture() = default;
// Defined here because the header only declares QOpenGLShaderProgram, and unique_ptr needs the
// whole type to delete it. No texture or vertex array is deleted here; that takes release().
BackgroundPicture::~BackgroundPicture() = default;

bool BackgroundPicture::build(QOpenGLFunctions_3_3_Core &gl)
{
    if (m_program)
        return true;
    if (m_failed)
        return false;
    auto program = std::make_unique<QOpenGLShaderProgram>();
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertex)
        || !program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragment) || !program->link()) {
        qCWarning(lcBackground, "the background shaders failed: %s", qPrintable(program->log()));
        m_failed = true;
        return false;
    }
    m_rect = program->uniformLocation("u_rect");
    m_image = program->uniformLocation("u_image");
    // Stored only once linked, so a set m_program also means that the uniform locations are known.
    m_program = std::move(program);
    gl.glGenVertexArrays(1, &m_vao);
    return true;
}

// The reference points into the hash: use it before the next insertion or forget().
const BackgroundPicture::Picture &BackgroundPicture::picture(QOpenGLFunctions_3_3_Core &gl, const QString &path)
{
    auto it = m_pictures.find(path);
    if (it != m_pictures.end())
        return *it;
    Picture p;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcBackground, "the background picture %s could not be read: %s", qPrintable(path),
                  qPrintable(reader.errorString()));
    } else {
        p.size = image.size();
        p.id = UploadPictureTexture(gl, image, GL_CLAMP_TO_EDGE);
    }
    // An unreadable file is stored too, with id 0 and an empty size, which draw() takes as nothing
    // to show.
    return *m_pictures.insert(path, p);
}

void BackgroundPicture::draw(QOpenGLFunctions_3_3_Core &gl, const QString &path, int fitMode, QSize pane)
{
    if (path.isEmpty() || pane.isEmpty() || !build(gl))
        return;
    const Picture &p = picture(gl, path);
    const QRectF r = backgroundPlacement(p.size, pane, fitMode);
    if (!p.id || r.isEmpty())
        return;
    // Pane pixels (top left, y down) to clip space (y up).
    const float left = float(2 * r.left() / pane.width() - 1), right = float(2 * r.right() / pane.width() - 1);
    // In the 800 x 600 example left -200 becomes -1.5 and right 1000 becomes 1.5; OpenGL clips
    // what lies beyond -1 and 1.
    const float top = float(1 - 2 * r.top() / pane.height()), bottom = float(1 - 2 * r.bottom() / pane.height());

    gl.glDisable(GL_DEPTH_TEST);
    gl.glDepthMask(GL_FALSE);
    gl.glDisable(GL_BLEND);
    m_program->bind();
    m_program->setUniformValue(m_rect, left, bottom, right, top);
    m_program->setUniformValue(m_image, 0);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, p.id);
    // The core profile draws nothing without a vertex array bound, even when no attribute is read.
    gl.glBindVertexArray(m_vao);
    gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.glBindVertexArray(0);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    m_program->release();
    // Clearing the depth buffer obeys this mask too, so it must not stay off.
    gl.glDepthMask(GL_TRUE);
}

void BackgroundPicture::forget(QOpenGLFunctions_3_3_Core &gl)
{
    for (const Picture &p : std::as_const(m_pictures))
        if (p.id)
            gl.glDeleteTextures(1, &p.id);
    m_pictures.clear();
}

void BackgroundPicture::release(QOpenGLFunctions_3_3_Core &gl)
{
    forget(gl);
    if (m_vao)
        gl.glDeleteVertexArrays(1, &m_vao);
    m_vao = 0;
    m_program.reset();
    // Lets the next draw() try the shaders again, perhaps in a new context.
    m_failed = false;
}

} // namespace qv

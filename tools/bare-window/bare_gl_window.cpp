// bare_gl_window: the least a window with four OpenGL panes drawn as the
// program draws them takes: one off-screen OpenGL 3.3 core context draws a
// triangle into a framebuffer object per pane, and each pane shows the
// picture read back from it. Prints "window shown" once all four panes have
// been painted, then stays up until it is ended from outside. The yardstick
// that tools/measure-memory.sh holds the program's memory against.

#include <QApplication>
#include <QGridLayout>
#include <QMatrix4x4>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>
#include <QSurfaceFormat>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

/// One context, one shader, one vertex array, as the program's engine keeps them.
class OffscreenDrawer {
public:
    bool start()
    {
        QSurfaceFormat format;
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
        format.setDepthBufferSize(24);
        m_context.setFormat(format);
        if (!m_context.create())
            return false;
        m_surface.setFormat(m_context.format());
        m_surface.create();
        if (!m_context.makeCurrent(&m_surface))
            return false;
        m_gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(&m_context);
        if (!m_gl || !m_gl->initializeOpenGLFunctions())
            return false;
        m_program = std::make_unique<QOpenGLShaderProgram>();
        m_program->addShaderFromSourceCode(QOpenGLShader::Vertex,
                                           "#version 330 core\n"
                                           "const vec2 corner[3] = vec2[3](vec2(-1, -1), vec2(1, -1), vec2(0, 1));\n"
                                           "uniform mat4 transform;\n"
                                           "void main() { gl_Position = transform * vec4(corner[gl_VertexID], 0, 1); }\n");
        m_program->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                           "#version 330 core\n"
                                           "uniform vec4 colour;\n"
                                           "out vec4 fragment;\n"
                                           "void main() { fragment = colour; }\n");
        if (!m_program->link())
            return false;
        m_gl->glGenVertexArrays(1, &m_vertexArray);
        return true;
    }

    QImage draw(QSize size)
    {
        if (!m_gl || size.isEmpty() || !m_context.makeCurrent(&m_surface))
            return {};
        QOpenGLFramebufferObject target(size, QOpenGLFramebufferObject::CombinedDepthStencil);
        target.bind();
        m_gl->glViewport(0, 0, size.width(), size.height());
        m_gl->glClearColor(1, 1, 1, 1);
        m_gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_gl->glEnable(GL_DEPTH_TEST);
        m_program->bind();
        m_program->setUniformValue("transform", QMatrix4x4());
        m_program->setUniformValue("colour", QVector4D(0.5f, 0.2f, 0.1f, 1));
        m_gl->glBindVertexArray(m_vertexArray);
        m_gl->glDrawArrays(GL_TRIANGLES, 0, 3);
        return target.toImage();
    }

private:
    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    QOpenGLFunctions_3_3_Core *m_gl = nullptr;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    GLuint m_vertexArray = 0;
};

class Pane : public QWidget {
public:
    Pane(OffscreenDrawer &drawer, int &painted) : m_drawer(drawer), m_painted(painted) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).drawImage(0, 0, m_drawer.draw(size()));
        if (!m_shown) {
            m_shown = true;
            if (++m_painted == 4) {
                std::fputs("window shown\n", stdout);
                std::fflush(stdout);
            }
        }
    }

private:
    OffscreenDrawer &m_drawer;
    int &m_painted;
    bool m_shown = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    OffscreenDrawer drawer;
    if (!drawer.start()) {
        std::fputs("bare_gl_window: no OpenGL 3.3 core context\n", stderr);
        return 1;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_gl_window"));
    auto *grid = new QGridLayout(&window);
    int painted = 0;
    for (int pane = 0; pane < 4; ++pane)
        grid->addWidget(new Pane(drawer, painted), pane / 2, pane % 2);
    window.resize(800, 600);
    window.show();
    return app.exec();
}

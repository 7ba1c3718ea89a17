#include "panes/pane_samples.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

namespace sora {

namespace {

constexpr int kCardSamples = 4;

/// The GL_RENDERER text of a context like the panes'; empty when none can be made.
QString rendererName()
{
    QOpenGLContext *previous = QOpenGLContext::currentContext();
    QSurface *previousSurface = previous ? previous->surface() : nullptr;
    QString name;
    {
        QOpenGLContext context;
        context.setFormat(QSurfaceFormat::defaultFormat());
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        if (context.create() && surface.isValid() && context.makeCurrent(&surface)) {
            if (const auto *text = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER)))
                name = QString::fromLatin1(text);
            context.doneCurrent();
        }
    }
    if (previous)
        previous->makeCurrent(previousSurface);
    return name;
}

} // namespace

bool isSoftwareRenderer(const QString &renderer)
{
    for (const char *cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "GDI Generic"})
        if (renderer.contains(QLatin1String(cpu), Qt::CaseInsensitive))
            return true;
    return false;
}

int paneSampleCount()
{
    static const int samples = isSoftwareRenderer(rendererName()) ? 0 : kCardSamples;
    return samples;
}

} // namespace sora

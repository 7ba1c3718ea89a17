#include "panes/pane_samples.h"

#include "render/frame_memory.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

namespace sora {

namespace {

constexpr int kCardSamples = 4;

/// The GL_RENDERER text of the contexts the panes will have: asked of the
/// application's shared context when there is one (the panes share with
/// it), else of a context made for the question; empty when none can be had.
QString rendererName()
{
    QOpenGLContext *previous = QOpenGLContext::currentContext();
    QSurface *previousSurface = previous ? previous->surface() : nullptr;
    QString name;
    {
        QOpenGLContext own;
        QOpenGLContext *context = QOpenGLContext::globalShareContext();
        if (!context) {
            own.setFormat(QSurfaceFormat::defaultFormat());
            context = own.create() ? &own : nullptr;
        }
        QOffscreenSurface surface;
        surface.setFormat(context ? context->format() : QSurfaceFormat::defaultFormat());
        surface.create();
        if (context && surface.isValid() && context->makeCurrent(&surface)) {
            if (const auto *text = reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER)))
                name = QString::fromLatin1(text);
            context->doneCurrent();
        }
    }
    if (previous)
        previous->makeCurrent(previousSurface);
    return name;
}

} // namespace

int paneSampleCount()
{
    static const int samples = qv::isSoftwareRenderer(rendererName()) ? 0 : kCardSamples;
    return samples;
}

} // namespace sora

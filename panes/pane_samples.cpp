#include "panes/pane_samples.h"

#include "render/frame_memory.h"
#include "render/gl_driver_loading.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace sora {

namespace {

constexpr int kCardSamples = 4;

/// The GL_RENDERER text of the contexts the panes will draw with: the
/// driver loaded at start-up gives it; else it is asked of a context made
/// for the question. Empty when none can be had.
QString rendererName()
{
    if (QString loaded = qv::loadedGlRenderer(); !loaded.isEmpty())
        return loaded;
    QOpenGLContext *previous = QOpenGLContext::currentContext();
    QSurface *previousSurface = previous ? previous->surface() : nullptr;
    QString name;
    {
        QOpenGLContext context;
        QOffscreenSurface surface;
        if (context.create()) {
            surface.setFormat(context.format());
            surface.create();
        }
        if (surface.isValid() && context.makeCurrent(&surface)) {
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

int paneSampleCount()
{
    static const int samples = qv::isSoftwareRenderer(rendererName()) ? 0 : kCardSamples;
    return samples;
}

} // namespace sora

#include "pane_surface.h"

#include "qvi.h"

#include <QSurfaceFormat>
#include <cmath>

namespace sora {

PaneSurface::PaneSurface(int pane, QWidget *parent)
    : QOpenGLWidget(parent)
    , m_pane(pane)
{
    setMinimumSize(40, 40);
}

void PaneSurface::setDefaultFormat()
{
    QSurfaceFormat f;
    f.setVersion(3, 3);
    f.setProfile(QSurfaceFormat::CoreProfile);
    f.setDepthBufferSize(24);
    f.setSamples(4);
    QSurfaceFormat::setDefaultFormat(f);
}

void PaneSurface::paintGL()
{
    const qreal dpr = devicePixelRatioF();
    Qvi_PaintPane(m_pane, int(std::lround(width() * dpr)), int(std::lround(height() * dpr)));
}

} // namespace sora

#pragma once
// The on-screen surface of one drawing pane: the engine draws the scene into
// it whenever Qvi_Draw asks for the pane.

#include "engine.h"

#include <QOpenGLWidget>

namespace sora {

class PaneSurface : public QOpenGLWidget, public qv::DrawTarget {
    Q_OBJECT
public:
    explicit PaneSurface(int pane, QWidget *parent = nullptr);
    int pane() const { return m_pane; }

    /// OpenGL 3.3 core with a depth buffer: set once before the application starts.
    static void setDefaultFormat();

    void redraw() override { update(); }

protected:
    void paintGL() override;

private:
    int m_pane;
};

} // namespace sora

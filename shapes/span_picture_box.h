#pragma once
// The small picture of an angle span in the sphere and cylinder dialogs: its
// axes in black and the span in red, painted from what its owner says the
// span is now; presses, drags and releases with the left button or any other
// are handed to the owner in the picture's own units.

#include "shapes/span_geometry.h"

#include <QWidget>

#include <functional>

namespace sora {

class SpanPictureBox : public QWidget {
    Q_OBJECT
public:
    /// The inner size of the pictures: 705 twips.
    static constexpr int kSide = 47;

    /// `drawing` gives the red lines at every paint; the axes are the box's own.
    explicit SpanPictureBox(std::function<SpanDrawing(const SpanPictureFrame &)> drawing, QWidget *parent = nullptr);

    /// Centre and radius of this picture.
    SpanPictureFrame frame() const { return SpanPictureFrame::ofSize(size()); }
    /// The red lines as painted now.
    SpanDrawing drawing() const { return m_drawing(frame()); }

signals:
    void pressed(QPoint point);
    void dragged(QPoint point);
    void released();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<SpanDrawing(const SpanPictureFrame &)> m_drawing;
};

} // namespace sora

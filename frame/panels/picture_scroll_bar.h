#pragma once
// A vertical scroll bar that paints itself from eleven pictures: the palette
// thumbnails' scroll bar ("VScroll1"). The arrows step by the single step, a
// click on the track beside the thumb moves by a page, and the thumb can be
// dragged; a held arrow or track repeats. The mouse wheel steps by three.
//
// Picture indexes:
//   0 up arrow, 1 up arrow pressed, 2 down arrow, 3 down arrow pressed,
//   4 thumb, 5 thumb pressed, 6 track,
//   7 up arrow disabled, 8 down arrow disabled, 9 thumb disabled,
//   10 track disabled.
// The pictures take effect once applyPictures() has found all eleven; until
// then the bar draws a plain look. Arrows are square (as high as the bar is
// wide); the thumb picture keeps its top and bottom thirds and stretches its
// middle.

#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>

class QTimer;

namespace sora {

class PictureScrollBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int PictureCount = 11;
    static constexpr int DefaultWidth = 16;

    explicit PictureScrollBar(QWidget *parent = nullptr);

    /// Sets picture `index` (0..10). False, and nothing changes, for an
    /// unknown index or a null picture.
    bool setPicture(int index, const QImage &picture);
    /// The picture of `index`; null when not set or unknown.
    QImage picture(int index) const;
    /// Starts drawing with the pictures. False (and the plain look stays)
    /// unless all eleven are set.
    bool applyPictures();
    /// Whether the bar draws with its pictures.
    bool picturesApplied() const { return m_applied; }

    /// The value range; `maximum` below `minimum` is taken as `minimum`. The
    /// value is kept inside.
    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    /// Sets the value, kept inside the range; emits valueChanged on a change.
    void setValue(int value);
    int value() const { return m_value; }
    /// The move of a track click (at least 1).
    void setPageStep(int step);
    int pageStep() const { return m_pageStep; }
    /// The move of an arrow click (at least 1; 1 by default).
    void setSingleStep(int step);
    int singleStep() const { return m_singleStep; }

    /// Where the parts are drawn now.
    QRect upArrowRect() const;
    QRect downArrowRect() const;
    QRect trackRect() const;
    QRect thumbRect() const;

    QSize sizeHint() const override;

signals:
    /// The value changed, by the user or by setValue.
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Part { None, UpArrow, DownArrow, TrackAbove, TrackBelow, Thumb };

    int arrowHeight() const;
    int valueForThumbTop(int thumbTop) const;
    void stepPressedPart();
    void endPress();
    void drawThumb(class QPainter &painter, const QRect &r, const QImage &picture) const;
    void drawPlain(QPainter &painter) const;

    std::array<QImage, PictureCount> m_pictures;
    bool m_applied = false;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_value = 0;
    int m_pageStep = 10;
    int m_singleStep = 1;
    Part m_pressed = Part::None;
    int m_dragOffset = 0; // from the thumb's top to the mouse while dragging
    QTimer *m_repeat = nullptr;
};

} // namespace sora

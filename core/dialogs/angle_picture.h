#pragma once
// The angle pictures of the light and view dialogs: an elevation picture
// (the right half of a circle, seen from the side) and a direction picture
// (a full circle, seen from above), each with its axes and a red pointer at
// the angle. A press or drag on a picture gives an angle through
// AnglePictureAngle.

#include <QWidget>

namespace sora {

/// The angle a press at (x, y) gives in an angle picture centred on (cx,
/// cy): kind 1 the elevation picture (its left half gives exactly 90 above
/// the centre line and -90 below it), any other kind the direction picture
/// (above -180, at most 180). Degrees; `last` at the centre itself.
float AnglePictureAngle(int kind, float cx, float cy, float x, float y, float last);
/// A direction folded into (-180, 180] by whole turns; 0 for a number that
/// is not finite.
float FoldDirection(float direction);

/// ElevationPicture and DirectionPicture: a circle (the elevation picture
/// its right half) with the axes and a red pointer at the angle.
class AnglePicture : public QWidget {
    Q_OBJECT
public:
    /// kind 1 elevation, 2 direction; `side` the square's edge in pixels.
    AnglePicture(int kind, QWidget *parent = nullptr, int side = 90);
    void setAngle(float angle);
    float angle() const { return m_angle; }
    /// The picture's centre, in its own pixels.
    float centreX() const { return width() / 2.0f; }
    float centreY() const { return height() / 2.0f; }

signals:
    void pressed(float x, float y);
    void moved(float x, float y);
    void released();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_kind;
    float m_angle = 0;
};

} // namespace sora

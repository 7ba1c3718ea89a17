#pragma once
// FormPicture, "断面形状": the small drawing of a profile in the profile
// shapes' dialogs. A square scale with the origin in the middle and y
// upwards, half a side 1.2 times the profile's largest coordinate; the axes
// in light grey, the open polyline in black (the last point is not joined to
// the first, and smooth flags change nothing).

#include <QWidget>

namespace sora {

struct ProfileArrays;

/// Mdl_FitProfileScale: 1.2 times the largest |x| or |y| of the profile's
/// points in use; 1 for a profile without extent (no points, all at the
/// origin, or not finite), so that the picture always has a scale.
float ProfileHalfExtent(const ProfileArrays &arrays);

class ProfilePicture : public QWidget {
    Q_OBJECT
public:
    /// 1200 twips.
    static constexpr int kSide = 80;
    /// Light grey of the axes.
    static constexpr QRgb kAxisColour = 0xF0F0F0;

    /// `arrays` must outlive the picture; it is read at every paint.
    explicit ProfilePicture(const ProfileArrays &arrays, QWidget *parent = nullptr);

    /// The half side of the scale as painted now.
    float halfExtent() const;
    /// The picture's point of profile point (x, y).
    QPointF toPicture(QPointF profilePoint) const;

    QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ProfileArrays &m_arrays;
};

} // namespace sora

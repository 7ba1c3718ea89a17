#pragma once
// WallPicture of the wall dialog: the wall in elevation, scaled to fit and
// hatched, with its opening wiped out of it and two dimension chains; the
// opening's edges, or the whole opening, can be dragged with any button.
// The picture draws what its owner's record says now and hands every drag
// step back as the record with new fractions; it changes nothing itself.

#include "shapes/wall_opening_geometry.h"

#include <QWidget>

#include <functional>

namespace sora {

class WallOpeningPicture : public QWidget {
    Q_OBJECT
public:
    /// The picture's inner size: 3375 x 1740 twips.
    static constexpr int kWidth = 225, kHeight = 116;

    /// What the picture shows: the wall's length X and height Z (display
    /// unit) and its working record.
    struct Wall {
        float X = 0, Z = 0;
        WallParameters parameters;
    };

    /// `wall` is asked at every drawing and press; `lengthFormat` writes the labels.
    WallOpeningPicture(std::function<Wall()> wall, QString lengthFormat, QWidget *parent = nullptr);

    /// The layout, fixed when the picture was made.
    const DimensionPictureLayout &layout() const { return m_layout; }
    /// What a drawing now draws.
    WallPictureDrawing drawing() const;
    /// The grab of the last press.
    const OpeningGrab &grab() const { return m_grab; }
    bool dragging() const { return m_dragging; }

signals:
    /// A drag step moved the opening: `parameters` is the record with the new fractions.
    void openingDragged(const sora::WallParameters &parameters);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::function<Wall()> m_wall;
    QString m_format;
    DimensionPictureLayout m_layout;
    OpeningGrab m_grab;
    bool m_dragging = false;
    QPointF m_last;
};

} // namespace sora

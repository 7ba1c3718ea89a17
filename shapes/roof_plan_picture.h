#pragma once
// RoofPicture of the roof dialog: the roof in plan, scaled to fit, with its
// slopes and top and the dimension chains of its top; the ends of the top
// can be dragged with any button (the top stays centred). The picture draws
// what its owner's record says now and hands every drag step back as the
// record with new fractions; it changes nothing itself.

#include "shapes/roof_plan.h"

#include <QWidget>

#include <functional>

namespace sora {

class RoofPlanPicture : public QWidget {
    Q_OBJECT
public:
    /// The picture's inner size: 3375 x 2070 twips.
    static constexpr int kWidth = 225, kHeight = 138;
    /// How near an end of the top a press takes it: 50 twips.
    static constexpr double kReach = 50.0 / 15;

    /// What the picture shows: the plan size X by Y (display unit) and the
    /// working record.
    struct Roof {
        float X = 0, Y = 0;
        RoofParameters parameters;
    };

    /// `roof` is asked at every drawing and press; `lengthFormat` writes the labels.
    RoofPlanPicture(std::function<Roof()> roof, QString lengthFormat, QWidget *parent = nullptr);

    /// The layout, fixed when the picture was made.
    const DimensionPictureLayout &layout() const { return m_layout; }
    /// What a drawing now draws.
    RoofPlanDrawing drawing() const;
    /// The grab of the last press.
    const RoofGrab &grab() const { return m_grab; }
    bool dragging() const { return m_dragging; }

signals:
    /// A drag step moved the top: `parameters` is the record with the new fractions.
    void topDragged(const sora::RoofParameters &parameters);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::function<Roof()> m_roof;
    QString m_format;
    DimensionPictureLayout m_layout;
    RoofGrab m_grab;
    bool m_dragging = false;
    QPoint m_last;
};

} // namespace sora

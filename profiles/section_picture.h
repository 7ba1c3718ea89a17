#pragma once
// EditPicture: the section editor's drawing, painted from the editor's
// state at every paint: the grid and the axes, the profile's segments and
// point marks, the band being dragged, the rotate handle, and the arc
// preview with its centre marks. Mouse presses, moves, releases
// and the keys of the picture arrive in profile units and go to `handlers`.

#include <QPointF>
#include <QWidget>

#include <functional>

namespace sora {

class SectionArrangement;
class SectionMouseEditing;
class SectionProfile;
class SectionView;

class SectionPicture : public QWidget {
public:
    struct Handlers {
        std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPointF)> press;
        std::function<void(QPointF)> move;
        std::function<void(QPointF)> release;
        /// A key of the picture; answers whether it used it (Esc and Enter
        /// are left to the window).
        std::function<bool(int key, Qt::KeyboardModifiers)> key;
        /// A double click, after the press it delivers first.
        std::function<void()> doubleClick;
    };

    /// None is owned; all outlive the picture.
    SectionPicture(const SectionProfile &profile, const SectionView &view, const SectionMouseEditing &editing,
                   const SectionArrangement &arrangement, QWidget *parent = nullptr);

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    /// A position on the picture (pixels) in profile units.
    QPointF toProfile(QPointF pixel) const;
    /// A profile point's position on the picture (pixels).
    QPointF toPixel(QPointF profilePoint) const;

    /// The picture is square: its side in pixels.
    int side() const { return std::min(width(), height()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    const SectionProfile &m_profile;
    const SectionView &m_view;
    const SectionMouseEditing &m_editing;
    const SectionArrangement &m_arrangement;
    Handlers m_handlers;
};

} // namespace sora

#pragma once
// The browser's thumbnail area: one painted widget with the thumbnails of a
// page, the names under them and the selection frame. A press, a double
// click and the start of a drag on a thumbnail are reported by cell index.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace sora {

class ThumbnailArea : public QWidget {
    Q_OBJECT
public:
    struct Cell {
        QRect thumbnail;    ///< where the picture is drawn (its fitted size)
        QImage picture;
        QRect nameRect;     ///< empty when names are not shown
        QString name;
        QRect hitRect;      ///< the part that takes presses
    };

    explicit ThumbnailArea(QWidget *parent = nullptr);

    void setCells(std::vector<Cell> cells);
    const std::vector<Cell> &cells() const { return m_cells; }
    /// The selection frame (empty: none).
    void setFrame(const QRect &frame);
    QRect frame() const { return m_frame; }
    /// The cell of a thumbnail under a point, -1 none.
    int cellAt(const QPoint &point) const;

signals:
    void pressed(int cell);
    void doubleClicked(int cell);
    /// The pointer left the pressed thumbnail's drag distance with a button held.
    void dragRequested(int cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    std::vector<Cell> m_cells;
    QRect m_frame;
    int m_pressedCell = -1;
    QPoint m_pressPos;
};

} // namespace sora

#pragma once
// The favourites button "FavoriteCmd(i)" of the palette panel: element 0 on
// the parts palette's selection picture, element 1 on the texture
// palette's. At rest it shows no picture of its own (the panel's picture
// shows through); its owner gives it the hover, pressed and drag pictures.
// It accepts drops and reports the mouse and the drag to its owner.

#include <QLabel>

class QDragEnterEvent;
class QDropEvent;

namespace sora {

class FavouriteButton : public QLabel {
    Q_OBJECT
public:
    static constexpr int Width = 38;
    static constexpr int Height = 34;

    /// Element `index` (0 or 1) on `parent`, at its usual place.
    FavouriteButton(int index, QWidget *parent);
    int index() const { return m_index; }
    /// Shows `picture`; a null picture shows none.
    void showPicture(const QImage &picture);
    bool hasPicture() const;

signals:
    void pressed(int index);
    void released(int index);
    void moved(int index);
    /// A drag came over the button; the receiver accepts or ignores `event`.
    void dragEntered(int index, QDragEnterEvent *event);
    void dragLeft(int index);
    void dropped(int index, QDropEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int m_index;
};

} // namespace sora

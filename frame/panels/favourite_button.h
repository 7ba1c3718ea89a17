#pragma once
// The favourites button "FavoriteCmd(i)" of the palette panel: element 0 on
// the parts palette's selection picture, element 1 on the texture
// palette's. At rest it shows its face, so that users see where to press
// and drop; its owner gives it the face and the hover, pressed and drag
// pictures.
// It accepts drops and reports the mouse and the drag to its owner.

#include <QLabel>
#include <QPixmap>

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
    /// The picture at rest, shown whenever no other picture is.
    void setFace(const QImage &face);
    /// Shows `picture`; a null picture shows the face.
    void showPicture(const QImage &picture);
    /// True while a picture other than the face shows (hover, pressed, drag).
    bool hasPicture() const { return m_showsPicture; }
    /// True while the face shows.
    bool showsFace() const;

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
    QPixmap m_face;
    bool m_showsPicture = false;
};

} // namespace sora

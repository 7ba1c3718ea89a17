/*
 * Shows either a resting face or a temporary picture on a label, and turns mouse and drag events
 * into signals carrying the button's index. The face is kept apart from the picture on show, so a
 * null picture can bring it back at any time. What a press or drop means is left to the receiver
 * of the signals.
 */
#include "frame/panels/favourite_button.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>

namespace sora {

FavouriteButton::FavouriteButton(int index, QWidget *parent) : QLabel(parent), m_index(index)
{
    setObjectName(QStringLiteral("FavoriteCmd(%1)").arg(index));
    setGeometry(59, 69, Width, Height);
    setToolTip(QStringLiteral("お気に入り"));
    setAcceptDrops(true);
    // Without tracking, moves would arrive only while a mouse button is held, and hovering would
    // go unreported.
    setMouseTracking(true);
    setScaledContents(true);
    // No ground of its own beyond its face: the selection picture shows around it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void FavouriteButton::setFace(const QImage &face)
{
    m_face = QPixmap::fromImage(face);
    // A face set while another picture shows is only stored; the next null picture brings it up.
    if (!m_showsPicture)
        showPicture({});
}

void FavouriteButton::showPicture(const QImage &picture)
{
    m_showsPicture = !picture.isNull();
    if (m_showsPicture)
        setPixmap(QPixmap::fromImage(picture));
    else if (m_face.isNull())
        clear();
    else
        setPixmap(m_face);
}

bool FavouriteButton::showsFace() const
{
    // Setting a pixmap shares its data and keeps its cache key, so equal keys mean that the label
    // holds the stored face itself.
    return !m_showsPicture && !m_face.isNull() && pixmap().cacheKey() == m_face.cacheKey();
}

void FavouriteButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(m_index);
    event->accept();
}

void FavouriteButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit released(m_index);
    event->accept();
}

void FavouriteButton::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(m_index);
    event->accept();
}

void FavouriteButton::dragEnterEvent(QDragEnterEvent *event)
{
    // Refusal is the default: a receiver must accept the event during the signal, or neither moves
    // nor a drop will follow.
    event->ignore();
    emit dragEntered(m_index, event);
}

void FavouriteButton::dragMoveEvent(QDragMoveEvent *event)
{
    // What the enter accepted stays accepted over the whole button, as a copy.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void FavouriteButton::dragLeaveEvent(QDragLeaveEvent *event)
{
    emit dragLeft(m_index);
    event->accept();
}

void FavouriteButton::dropEvent(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The event lives only for this call, so a receiver must read it at once and not through a
    // queued connection.
    emit dropped(m_index, event);
}

} // namespace sora

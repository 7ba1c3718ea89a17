/*
 * Reports mouse activity on a picture label as signals that carry the button's index, leaving
 * pictures and actions to the receiver. A click is emitted after its release signal.
 */
#include "frame/panels/download_page_button.h"

#include <QMouseEvent>

namespace sora {

DownloadPageButton::DownloadPageButton(int index, QWidget *parent) : QLabel(parent), m_index(index)
{
    setObjectName(QStringLiteral("WebExecCmd(%1)").arg(index));
    setGeometry(11, 69, Width, Height);
    setToolTip(QStringLiteral("ダウンロード"));
    // Without tracking, Qt sends move events only while a mouse button is held, and hovering would
    // emit nothing.
    setMouseTracking(true);
    setScaledContents(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void DownloadPageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(m_index);
    event->accept();
}

void DownloadPageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit released(m_index);
        // Qt keeps sending mouse events to the pressed widget, so a release may lie outside it;
        // that emits released without clicked.
        if (rect().contains(event->position().toPoint()))
            emit clicked(m_index);
    }
    event->accept();
}

void DownloadPageButton::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(m_index);
    event->accept();
}

} // namespace sora

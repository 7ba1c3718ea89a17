/*
 * Draws a drop-down control from one of three pictures and runs its list as a short-lived QMenu.
 * Mouse presses and keys lead to showPopup() or choose(), and a triggered menu action ends in
 * choose() too, which is the one place that emits currentChanged. A non-null m_menu means the list
 * is open: it blocks a second menu and selects the pressed picture. m_current is either -1 or a
 * valid index into m_entries, and paintEvent() depends on that when it reads the entry's text.
 */
#include "frame/panels/picture_combo.h"

#include <QActionGroup>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace sora {

PictureCombo::PictureCombo(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // No picture is set yet, so the control starts at the plain size, 80 pixels wide;
    // setPictures() does not resize it later.
    resize(sizeHint());
}

void PictureCombo::setPictures(const QImage &normal, const QImage &pressed, const QImage &disabled)
{
    m_normal = normal;
    m_pressed = pressed;
    m_disabled = disabled;
    update();
}

void PictureCombo::addEntry(const QString &text)
{
    m_entries.append(text);
    if (m_current < 0)
        m_current = 0;
    update();
}

void PictureCombo::clear()
{
    m_entries.clear();
    m_current = -1;
    update();
}

QString PictureCombo::entryText(int index) const
{
    return index >= 0 && index < count() ? m_entries[index] : QString();
}

void PictureCombo::setCurrentIndex(int index)
{
    if (index < -1 || index >= count())
        return;
    m_current = index;
    update();
}

QMenu *PictureCombo::popup() const { return m_menu; }

void PictureCombo::showPopup()
{
    if (m_menu || m_entries.isEmpty() || !isEnabled())
        return;
    m_menu = new QMenu(this);
    auto *group = new QActionGroup(m_menu);
    for (int i = 0; i < count(); ++i) {
        QAction *action = m_menu->addAction(m_entries[i]);
        action->setCheckable(true);
        action->setChecked(i == m_current);
        group->addAction(action);
        // The index is captured when the menu opens. If clear() empties the list while the menu is
        // up, the range check in choose() drops the stale index.
        connect(action, &QAction::triggered, this, [this, i] { choose(i); });
    }
    m_menu->setMinimumWidth(width());
    connect(m_menu, &QMenu::aboutToHide, this, &PictureCombo::popupClosed);
    update();
    m_menu->popup(mapToGlobal(QPoint(0, height())));
}

void PictureCombo::popupClosed()
{
    if (!m_menu)
        return;
    // The action's triggered signal comes after aboutToHide: delete later.
    m_menu->deleteLater();
    // Clearing the pointer here marks the list as closed, so the normal picture returns and the
    // next showPopup() builds a fresh menu from the current entries.
    m_menu = nullptr;
    update();
}

void PictureCombo::choose(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    // Stored before the signal, so a slot that reads currentIndex() or currentText() sees the new
    // entry.
    m_current = index;
    update();
    emit currentChanged(index);
}

QSize PictureCombo::sizeHint() const
{
    if (!m_normal.isNull())
        return m_normal.size();
    return QSize(80, std::max(15, QFontMetrics(font()).height() + 4));
}

void PictureCombo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage &picture = !isEnabled() ? m_disabled : m_menu ? m_pressed : m_normal;
    // The drop-down mark gets a square at the right, at most half the width. At 61 x 15 it is 15
    // wide, which leaves 61 - 15 - 4 = 42 pixels for text starting at x = 3, in an 11 pixel font
    // (15 - 4, within 9 to 12).
    const int arrowWidth = std::min(height(), width() / 2);
    if (!picture.isNull()) {
        painter.drawImage(rect(), picture);
    } else {
        // No pictures: a plain box with a drop-down mark.
        painter.fillRect(rect(), palette().color(isEnabled() ? QPalette::Base : QPalette::Window));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        const QRectF mark(width() - arrowWidth, 0, arrowWidth, height());
        const QPointF c = mark.center();
        const qreal s = std::max(2.0, arrowWidth / 5.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawPolygon(QPolygonF({QPointF(c.x() - s, c.y() - s / 2), QPointF(c.x() + s, c.y() - s / 2), QPointF(c.x(), c.y() + s / 2)}));
    }

    if (m_current < 0)
        return;
    QFont small = font();
    small.setPixelSize(std::clamp(height() - 4, 9, 12));
    painter.setFont(small);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QRect textRect(3, 0, std::max(0, width() - arrowWidth - 4), height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     QFontMetrics(small).elidedText(m_entries[m_current], Qt::ElideRight, textRect.width()));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(textRect.adjusted(-1, 1, 0, -2));
    }
}

void PictureCombo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    showPopup();
}

void PictureCombo::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        if (m_current > 0)
            choose(m_current - 1);
        return;
    case Qt::Key_Down:
        // Alt+Down must be tested before the plain step, or it would change the entry instead of
        // opening the list. Up and Down are consumed even at the ends of the list, so they do not
        // travel on to the parent.
        if (event->modifiers() & Qt::AltModifier)
            showPopup();
        else if (m_current + 1 < count())
            choose(m_current + 1);
        return;
    case Qt::Key_Space:
    case Qt::Key_F4:
        showPopup();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace sora

/*
 * Stacks fifteen image labels in a narrow column and paints striped background below them. The
 * layout runs from top to bottom, each image taking its place from the one above, and the search
 * button closes the column and fixes where the stripes begin. The labels send no signals of their
 * own for the mouse, so an event filter on the panel turns their events into signals with the
 * image's index.
 */
#include "frame/panels/navigation_panel.h"

#include <QEvent>
#include <algorithm>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace sora {

namespace {

constexpr int kStripe = 2;

} // namespace

// Works down from the start in steps of two pixels. From 364 on a panel 500 high it gives 68
// stripes, the last ending at 500, and the closing stripe at y = 500 falls just outside the panel.
// On a panel 501 high that closing stripe fills the last row. A start below the panel yields the
// closing stripe alone.
QList<QRect> NavigatorStripeRects(int panelHeight, int startY, int stripeWidth)
{
    QList<QRect> rects;
    int y = startY;
    while (y + kStripe <= panelHeight) {
        rects.append(QRect(0, y, stripeWidth, kStripe));
        y += kStripe;
    }
    rects.append(QRect(0, y, stripeWidth, 1));
    return rects;
}

NavigationPanel::NavigationPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NaviBase"));
    setMouseTracking(true);
    resize(Width, 500);
    for (int i = 0; i < ImageCount; ++i) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("NaviImage(%1)").arg(i));
        // Tracking is not inherited from the panel, so each label needs its own to report
        // hovering.
        image->setMouseTracking(true);
        image->installEventFilter(this);
        m_images[i] = image;
    }
    m_images[ModellingButton]->setGeometry(0, 0, ModellingButtonWidth, ButtonHeight);
    m_images[FloorPlanButton]->setGeometry(ModellingButtonWidth, 0, FloorPlanButtonWidth, ButtonHeight);
    m_images[ModellingButton]->setToolTip(QStringLiteral("新規形状パレット表示"));
    m_images[FloorPlanButton]->setToolTip(QStringLiteral("間取り編集に戻る"));
    // Slot 0 starts at 26 and slot 11 at 312, which puts the end of the list at 338.
    for (int i = 0; i < ButtonCount; ++i)
        m_images[i]->setGeometry(0, ButtonHeight + ButtonHeight * i, Width, ButtonHeight);
    // Only the size is set here; the layout call below gives the button its position.
    m_images[SearchButton]->resize(Width, ButtonHeight);
    layOutInside();
}

QLabel *NavigationPanel::NaviImage(int index) const
{
    return index >= 0 && index < ImageCount ? m_images[index] : nullptr;
}

void NavigationPanel::layOutInside()
{
    // Positions come from the labels' current sizes, not from the constants, so a resized
    // modelling button shifts its neighbours.
    m_images[FloorPlanButton]->move(m_images[ModellingButton]->width(), m_images[FloorPlanButton]->y());
    m_images[0]->setGeometry(m_images[0]->x(), m_images[ModellingButton]->height(), m_images[0]->width(), ButtonHeight);
    // The order matters: each slot reads the bottom edge of the one above, which must already be
    // in place.
    for (int i = 1; i < ButtonCount; ++i) {
        QLabel *above = m_images[i - 1];
        m_images[i]->raise();
        m_images[i]->setGeometry(m_images[i]->x(), above->y() + above->height(), m_images[i]->width(), ButtonHeight);
    }
    placeSearchButton(m_searchBelowSlot);
}

void NavigationPanel::placeSearchButton(int slot)
{
    // A slot out of range is brought to the nearest end: 20 becomes 11 and -5 becomes -1. The
    // value is kept, so a later layout puts the button back below the same slot.
    m_searchBelowSlot = std::clamp(slot, -1, ButtonCount - 1);
    const QLabel *above = m_searchBelowSlot < 0 ? m_images[ModellingButton] : m_images[m_searchBelowSlot];
    m_images[SearchButton]->move(0, above->y() + above->height());
    // The stripes begin at this button's bottom edge, so moving it means repainting them.
    update();
}

void NavigationPanel::setImagePicture(int index, const QImage &picture)
{
    QLabel *image = NaviImage(index);
    if (!image)
        return;
    if (picture.isNull())
        image->clear();
    else
        image->setPixmap(QPixmap::fromImage(picture));
}

void NavigationPanel::setBackgroundPicture(const QImage &picture)
{
    m_background = picture;
    update();
}

void NavigationPanel::PaintNavigatorBackground(QPainter &painter) const
{
    if (m_background.isNull())
        return;
    const QLabel *closing = m_images[SearchButton];
    const QList<QRect> stripes = NavigatorStripeRects(height(), closing->y() + closing->height(), m_images[0]->width());
    // The whole picture is scaled into each stripe, not cut into slices.
    for (const QRect &stripe : stripes)
        painter.drawImage(stripe, m_background);
}

void NavigationPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintNavigatorBackground(painter);
}

void NavigationPanel::mouseMoveEvent(QMouseEvent *event)
{
    emit baseMoved();
    QWidget::mouseMoveEvent(event);
}

bool NavigationPanel::eventFilter(QObject *watched, QEvent *event)
{
    const auto *label = qobject_cast<QLabel *>(watched);
    // An object that is not among the images gives 15, the same as ImageCount. The index is tested
    // before the label is used, because the label is null for anything but a QLabel.
    const int index = label ? int(std::find(m_images.begin(), m_images.end(), label) - m_images.begin()) : ImageCount;
    if (index >= ImageCount || !label->isEnabled())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            emit imagePressed(index);
        // Presses of other mouse buttons are swallowed too, without a signal.
        return true;
    case QEvent::MouseMove:
        emit imageMoved(index);
        // Consuming the move keeps it from reaching the panel, which would otherwise report
        // baseMoved for a pointer over an image.
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            emit imageReleased(index);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace sora

#include "frame/panels/navigation_panel.h"

#include <QLabel>
#include <QPainter>

namespace sora {

namespace {

constexpr int kStripe = 2;
constexpr int kClosingImageHeight = 4;

} // namespace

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
    resize(Width, 500);
    for (int i = 0; i < ImageCount; ++i) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("NaviImage(%1)").arg(i));
        m_images[i] = image;
    }
    m_images[12]->setGeometry(0, 0, HeaderWidth, HeaderHeight);
    m_images[13]->setGeometry(HeaderWidth, 0, HeaderWidth, HeaderHeight);
    for (int i = 0; i < ButtonCount; ++i)
        m_images[i]->setGeometry(0, HeaderHeight + ButtonHeight * i, Width, ButtonHeight);
    // The closing picture sits under the last button.
    m_images[14]->setGeometry(0, HeaderHeight + ButtonHeight * ButtonCount, Width, kClosingImageHeight);
    layOutInside();
}

QLabel *NavigationPanel::NaviImage(int index) const
{
    return index >= 0 && index < ImageCount ? m_images[index] : nullptr;
}

void NavigationPanel::layOutInside()
{
    m_images[13]->move(m_images[12]->width(), m_images[13]->y());
    m_images[0]->setGeometry(m_images[0]->x(), m_images[12]->height(), m_images[0]->width(), ButtonHeight);
    for (int i = 1; i < ButtonCount; ++i) {
        QLabel *above = m_images[i - 1];
        m_images[i]->raise();
        m_images[i]->setGeometry(m_images[i]->x(), above->y() + above->height(), m_images[i]->width(), ButtonHeight);
    }
    update();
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
    const QLabel *closing = m_images[14];
    const QList<QRect> stripes = NavigatorStripeRects(height(), closing->y() + closing->height(), m_images[0]->width());
    for (const QRect &stripe : stripes)
        painter.drawImage(stripe, m_background);
}

void NavigationPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintNavigatorBackground(painter);
}

} // namespace sora

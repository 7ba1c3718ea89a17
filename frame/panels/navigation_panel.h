#pragma once
// The navigation panel at the left of the main window ("NaviBase"), 120
// pixels wide: two header pictures side by side at the top
// ("NaviImage(12)", "NaviImage(13)"), twelve buttons stacked below them
// ("NaviImage(0..11)", 26 high each) and a closing picture ("NaviImage(14)")
// from whose bottom edge down the panel paints its background in stripes.
// The pictures and actions of the buttons belong to the navigation; this
// class builds and lays out the images and paints the background.

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

#include <array>

class QLabel;

namespace sora {

/// The stripes of the navigation panel's background on a panel `panelHeight`
/// high, starting at `startY`, each `stripeWidth` wide: 2-pixel stripes while
/// one still ends inside the panel, then one 1-pixel stripe.
QList<QRect> NavigatorStripeRects(int panelHeight, int startY, int stripeWidth);

class NavigationPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 120;
    static constexpr int ButtonHeight = 26;
    static constexpr int ButtonCount = 12;
    static constexpr int ImageCount = 15;
    static constexpr int HeaderWidth = 60;
    static constexpr int HeaderHeight = 40;

    explicit NavigationPanel(QWidget *parent = nullptr);

    /// Image `index` (0..14); null for any other index.
    QLabel *NaviImage(int index) const;

    /// Lays the images out: NaviImage(13) right of NaviImage(12), then the
    /// buttons 0..11 stacked 26 high from NaviImage(12)'s bottom, each brought
    /// to the front; then repaints the background.
    void layOutInside();

    /// The picture stretched into each background stripe.
    void setBackgroundPicture(const QImage &picture);
    QImage backgroundPicture() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void PaintNavigatorBackground(class QPainter &painter) const;

    std::array<QLabel *, ImageCount> m_images{};
    QImage m_background;
};

} // namespace sora

#pragma once
// The navigation panel at the left of the main window ("NaviBase"), 120
// pixels wide: in the top row the modelling button ("NaviImage(12)", 30 x 26)
// and the floor-plan button right of it ("NaviImage(13)", 90 x 26); below
// them the twelve list slots ("NaviImage(0..11)", 120 x 26 each) stacked
// without gaps; the search button ("NaviImage(14)", 120 x 26) directly below
// the last slot in use, and from its bottom edge down the panel paints its
// background in stripes. The panel shows the pictures it is given and
// reports the mouse on its images; what a click does is the navigation's.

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
    static constexpr int ModellingButtonWidth = 30;
    static constexpr int FloorPlanButtonWidth = 90;
    static constexpr int ModellingButton = 12;
    static constexpr int FloorPlanButton = 13;
    static constexpr int SearchButton = 14;

    explicit NavigationPanel(QWidget *parent = nullptr);

    /// Image `index` (0..14); null for any other index.
    QLabel *NaviImage(int index) const;

    /// Lays the images out: NaviImage(13) right of NaviImage(12), then the
    /// slots 0..11 stacked 26 high from NaviImage(12)'s bottom, each brought
    /// to the front, the search button below the last slot in use; then
    /// repaints the background.
    void layOutInside();
    /// Puts the search button directly below slot `slot` (-1: below the top row).
    void placeSearchButton(int slot);

    /// Shows `picture` on image `index`; a null picture clears it.
    void setImagePicture(int index, const QImage &picture);

    /// The picture stretched into each background stripe.
    void setBackgroundPicture(const QImage &picture);
    QImage backgroundPicture() const { return m_background; }

signals:
    /// NaviImage_MouseDown / MouseMove / MouseUp of image `index`.
    void imagePressed(int index);
    void imageMoved(int index);
    void imageReleased(int index);
    /// NaviBase_MouseMove: the pointer moved over the panel outside its images.
    void baseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PaintNavigatorBackground(class QPainter &painter) const;

    std::array<QLabel *, ImageCount> m_images{};
    int m_searchBelowSlot = ButtonCount - 1;
    QImage m_background;
};

} // namespace sora

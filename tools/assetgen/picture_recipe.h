#pragma once
// Drawing recipes of pictures, icons and cursors. Coordinates are in the
// units of the row's canvas ("32x32": 0..32 across); the picture is drawn at
// any output size by scaling. Commands, separated by ";":
//
//   fill COLOUR[..COLOUR]               the whole canvas (a second colour: vertical gradient)
//   rect X Y W H [style]                rectangle
//   rrect X Y W H R [style]             rectangle with corners of radius R
//   ellipse CX CY RX RY [style]         ellipse
//   poly X1 Y1 X2 Y2 X3 Y3 ... [style]  closed polygon
//   line X1 Y1 X2 Y2 ... [style]        open line through the points
//   arc CX CY RX RY START SPAN [style]  open elliptic arc; angles in degrees, 0 at three
//                                       o'clock, positive anticlockwise (needs a stroke)
//   speckle COLOUR DENSITY [seed=N]     grain: each unit cell a dot of COLOUR with
//                                       chance DENSITY (0..1), the same for the same seed
//   text X Y W H "TEXT" [font]          text centred in the box
//   hotspot X Y                         the click point of a cursor
//
// style: fill=COLOUR[..COLOUR] stroke=COLOUR width=N (a stroke of a rect,
// rrect or ellipse lies inside its box) dash=ON,OFF (dash and gap lengths)
// cap=flat|round (ends of lines and arcs; flat). font: colour=COLOUR (black),
// size=N (pixel height in canvas units; 0.8 of the box), weight=normal|bold,
// align=left|center|right (center); "Noto Sans CJK JP". Colours as in toColour().

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace sora::assetgen {

class PictureRecipe {
public:
    /// Parses `recipe` for a canvas of `canvas` units. False with `error`
    /// set on an unknown command, a missing or bad number or colour.
    bool parse(const QString &recipe, QSize canvas, const QHash<QString, QColor> &palette, QString &error);

    /// Draws the recipe into a new transparent ARGB image of `size` pixels.
    QImage render(QSize size) const;

    QSize canvas() const { return m_canvas; }
    /// The hotspot in canvas units, (0, 0) when the recipe sets none.
    QPointF hotspot() const { return m_hotspot; }

private:
    using Step = std::function<void(class QPainter &)>;
    QSize m_canvas;
    QPointF m_hotspot;
    std::vector<Step> m_steps;
};

} // namespace sora::assetgen

/*
 * Paints small pictures of house fronts and rooms from simple shapes, tinted with three colours
 * from the caller. The recipe's name selects one drawing function, which gets a canvas that maps
 * fixed design units to the picture's real size. Each function lays down its backdrop first and
 * works forward from there, because later shapes cover earlier ones. The outside looks use the
 * trim colour for the roof, the rooms use it for the floor.
 */
#include "librarygen/style_pack_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace sora::librarygen {

namespace {

const QColor kInk(0x3b, 0x2a, 0x1a);
const QColor kGlass(0x6c, 0xb4, 0xe4);

/// Draws in the units of the 109 x 70 design, whatever the picture's size.
class Canvas {
public:
    explicit Canvas(QImage &image) : m_painter(&image)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
        // Each axis is scaled on its own, so a 218 x 140 picture doubles everything, while other
        // proportions stretch the design. Pen widths are design units too and scale along.
        m_painter.scale(image.width() / 109.0, image.height() / 70.0);
    }

    void rect(double x, double y, double w, double h, const QColor &fill, double outline = 0.8)
    {
        // A Qt pen of width 0 still draws a one-pixel line, so no outline needs Qt::NoPen.
        m_painter.setPen(outline > 0 ? QPen(kInk, outline) : QPen(Qt::NoPen));
        m_painter.setBrush(fill);
        m_painter.drawRect(QRectF(x, y, w, h));
    }
    void poly(const QPolygonF &points, const QColor &fill)
    {
        m_painter.setPen(QPen(kInk, 0.8));
        m_painter.setBrush(fill);
        m_painter.drawPolygon(points);
    }
    void line(double x1, double y1, double x2, double y2, const QColor &colour, double width = 0.6)
    {
        m_painter.setPen(QPen(colour, width));
        m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    void gradient(const QRectF &box, const QColor &top, const QColor &bottom)
    {
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        m_painter.fillRect(box, g);
    }
    /// A window of `panes` panes side by side in an accent frame.
    void window(double x, double y, double w, double h, const QColor &frame, int panes = 2)
    {
        // The ink outline drawn here is covered by the wider frame on the same edges. The bars
        // start at 1 because the frame forms the outer edges: x 21, width 42 and 4 panes put them
        // at 31.5, 42 and 52.5.
        rect(x, y, w, h, kGlass);
        m_painter.setPen(QPen(frame, 1.2));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(QRectF(x, y, w, h));
        for (int i = 1; i < panes; ++i)
            line(x + w * i / panes, y, x + w * i / panes, y + h, frame, 0.8);
    }

private:
    QPainter m_painter;
};

/// Sky and lawn behind every outside look.
void outdoors(Canvas &c)
{
    c.gradient(QRectF(0, 0, 109, 70), QColor(0x7f, 0xbc, 0xec), QColor(0xe6, 0xf4, 0xfc));
    // The lawn starts at 60 and the houses reach down to 62, so they stand in the grass rather
    // than on its edge.
    c.rect(0, 60, 109, 10, QColor(0x7c, 0xbf, 0x5a), 0);
}

void gable(Canvas &c, const StylePackColours &k)
{
    outdoors(c);
    c.rect(26, 31, 57, 31, k.wall);
    // Drawn after the wall, whose top at 31 disappears behind the eaves at 33.
    c.poly(QPolygonF({{18, 33}, {54.5, 9}, {91, 33}}), k.trim);
    c.rect(49, 42, 11, 20, k.accent);
    c.window(31, 38, 13, 10, k.accent);
    c.window(65, 38, 13, 10, k.accent);
    c.window(49, 21, 11, 7, k.accent);
}

void flat(Canvas &c, const StylePackColours &k)
{
    outdoors(c);
    c.rect(16, 22, 77, 40, k.wall);
    // The roof slab reaches 3 units past the wall on both sides and covers its top edge.
    c.rect(13, 18, 83, 5, k.trim);
    c.window(21, 28, 42, 12, k.accent, 4);
    c.rect(72, 42, 12, 20, k.accent);
    c.window(21, 46, 16, 10, k.accent);
    c.rect(66, 28, 22, 8, k.trim);
}

void hipped(Canvas &c, const StylePackColours &k)
{
    outdoors(c);
    c.rect(22, 35, 65, 27, k.wall);
    c.poly(QPolygonF({{10, 37}, {30, 14}, {79, 14}, {99, 37}}), k.trim);
    for (double x = 20; x < 92; x += 6)
        c.line(x, 36, x + (x < 54.5 ? 6 : -6) * 0.5, 16, QColor(0, 0, 0, 50));
    c.rect(48, 42, 13, 20, k.accent);
    // Splits the door, 48 to 61, into two equal leaves.
    c.line(54.5, 42, 54.5, 62, kInk);
    c.window(27, 41, 16, 11, k.accent, 3);
    c.window(66, 41, 16, 11, k.accent, 3);
}

/// The back wall and the floor of a room, the floor `floorTop` down.
void room(Canvas &c, const StylePackColours &k, double floorTop)
{
    // Wall and floor go without outlines, which would otherwise frame the whole picture; only
    // their meeting line is inked.
    c.rect(0, 0, 109, floorTop, k.wall, 0);
    c.rect(0, floorTop, 109, 70 - floorTop, k.trim, 0);
    c.line(0, floorTop, 109, floorTop, kInk, 0.8);
}

void western(Canvas &c, const StylePackColours &k)
{
    room(c, k, 46);
    // Floorboards converge towards the middle at the back: one at x 100 on the lower edge meets
    // the wall at about 79.5. The range runs past both picture sides because such boards still
    // cross the visible floor.
    for (double x = -20; x < 130; x += 12)
        c.line(54.5 + (x - 54.5) * 0.55, 46, x, 70, QColor(0, 0, 0, 60));
    c.window(62, 9, 30, 24, k.accent);
    c.rect(12, 36, 38, 9, k.accent);
    c.rect(12, 45, 38, 8, k.accent);
    // The arms come last so that they overlap the ends of the back and the seat.
    c.rect(9, 34, 6, 19, k.accent);
    c.rect(47, 34, 6, 19, k.accent);
    c.line(99, 56, 99, 24, kInk, 1);
    c.poly(QPolygonF({{93, 24}, {105, 24}, {102, 16}, {96, 16}}), QColor(0xf5, 0xc5, 0x42));
}

void japanese(Canvas &c, const StylePackColours &k)
{
    room(c, k, 44);
    // Tatami mats, edged in the accent colour.
    const QColor edge = k.accent;
    c.line(0, 56, 109, 56, edge, 1.2);
    c.line(36, 44, 30, 70, edge, 1.2);
    c.line(73, 44, 79, 70, edge, 1.2);
    c.line(54.5, 56, 54.5, 70, edge, 1.2);
    // Shoji: white paper in a lattice.
    c.rect(58, 6, 42, 34, QColor(0xfb, 0xf8, 0xef));
    // Only the inner bars are drawn, at 68.5, 79 and 89.5; the paper's own outline closes the
    // sides.
    for (double x = 58 + 42.0 / 4; x < 100; x += 42.0 / 4)
        c.line(x, 6, x, 40, k.accent, 0.8);
    for (double y = 6 + 34.0 / 5; y < 40; y += 34.0 / 5)
        c.line(58, y, 100, y, k.accent, 0.8);
    c.rect(8, 8, 34, 36, k.wall.darker(112));
    c.rect(14, 36, 22, 6, k.accent);
    c.rect(24, 47, 34, 5, k.accent);
    c.rect(27, 52, 3, 4, k.accent);
    c.rect(52, 52, 3, 4, k.accent);
}

} // namespace

QImage paintStylePack(const QString &recipe, QSize size, const StylePackColours &colours)
{
    using Painter = void (*)(Canvas &, const StylePackColours &);
    // Stays null for a recipe outside these five; that or an empty size returns a null image,
    // which the caller can test with isNull().
    Painter paint = nullptr;
    if (recipe == QLatin1String("gable"))
        paint = gable;
    else if (recipe == QLatin1String("flat"))
        paint = flat;
    else if (recipe == QLatin1String("hipped"))
        paint = hipped;
    else if (recipe == QLatin1String("western"))
        paint = western;
    else if (recipe == QLatin1String("japanese"))
        paint = japanese;
    if (!paint || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before anything is blended onto it.
    image.fill(Qt::white);
    {
        // The inner scope destroys the canvas, and with it the QPainter, before the image is
        // returned; a painter must not outlive its work on the image.
        Canvas canvas(image);
        paint(canvas, colours);
    }
    return image;
}

} // namespace sora::librarygen

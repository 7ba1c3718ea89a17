/*
 * Compiles a drawing recipe into a list of painter steps and replays them at a requested size.
 * parse() splits the text into commands, checks each through a CommandReader and stores a closure
 * holding the finished values; render() scales a painter from canvas units to pixels and runs the
 * closures in recipe order, so later shapes cover earlier ones. Bad input is reported while
 * parsing, and the steps themselves have no way to fail. parse() must succeed before render() is
 * called.
 */
#include "picture_recipe.h"

#include "recipe_tokens.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace sora::assetgen {

namespace {

// Fill or stroke of one shape: a colour or a vertical gradient across the shape.
struct Paint {
    QColor top = Qt::transparent;
    QColor bottom = Qt::transparent;
    bool gradient = false;

    // The gradient runs from the upper to the lower edge of `box`, so each shape shows its full
    // colour range wherever it lies on the canvas.
    QBrush brushFor(const QRectF &box) const
    {
        if (!gradient)
            return QBrush(top);
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        return QBrush(g);
    }
};

// The defaults paint nothing: a shape shows only what its fill= or stroke= asks for.
struct Style {
    Paint fill;
    QColor stroke = Qt::transparent;
    double width = 1.0;
    QList<qreal> dash;                 // dash and gap lengths in canvas units; empty: solid
    Qt::PenCapStyle cap = Qt::FlatCap; // ends of open lines
};

// Checks and converts the words of one command. Each reader returns false with the error already
// set, so callers just pass the false on. It keeps references to the command, the palette and the
// error text, so it must not outlive them.
class CommandReader {
public:
    CommandReader(const RecipeCommand &command, const QHash<QString, QColor> &palette, QString &error)
        : m_command(command), m_palette(palette), m_error(error)
    {
    }

    // Wants exactly `count` numbers. Values are appended, so pass an empty vector if they are to
    // be read by index from 0.
    bool numbers(std::vector<double> &values, qsizetype count)
    {
        if (m_command.args.size() != count)
            return fail(QStringLiteral("\"%1\" takes %2 numbers, found %3").arg(m_command.name).arg(count).arg(m_command.args.size()));
        return readNumbers(m_command.args, values);
    }

    // `minimum` counts points, not numbers: a polygon's 3 means at least 6 numbers, and an odd
    // count is refused.
    bool points(QPolygonF &polygon, qsizetype minimum)
    {
        std::vector<double> values;
        if (m_command.args.size() % 2 != 0 || m_command.args.size() < 2 * minimum)
            return fail(QStringLiteral("\"%1\" takes at least %2 pairs of numbers").arg(m_command.name).arg(minimum));
        if (!readNumbers(m_command.args, values))
            return false;
        for (size_t i = 0; i + 1 < values.size(); i += 2)
            polygon << QPointF(values[i], values[i + 1]);
        return true;
    }

    // Splits at the first "..": "@sky..#2f6fa8" gives "@sky" for the top and "#2f6fa8" for the
    // bottom. Without dots the whole text is one colour, used for both ends.
    bool paint(const QString &text, Paint &paint)
    {
        const qsizetype dots = text.indexOf(QLatin1String(".."));
        const QString first = dots < 0 ? text : text.left(dots);
        const auto top = toColour(first, m_palette);
        if (!top)
            return fail(QStringLiteral("bad colour \"%1\"").arg(first));
        paint.top = paint.bottom = *top;
        paint.gradient = dots >= 0;
        if (paint.gradient) {
            const auto bottom = toColour(text.mid(dots + 2), m_palette);
            if (!bottom)
                return fail(QStringLiteral("bad colour \"%1\"").arg(text.mid(dots + 2)));
            paint.bottom = *bottom;
        }
        return true;
    }

    // Options left out keep the value `style` came with. Each option writes only its own field, so
    // their order does not matter. After a failure `style` may be half filled and should be
    // discarded.
    bool style(Style &style)
    {
        for (auto it = m_command.options.cbegin(); it != m_command.options.cend(); ++it) {
            if (it.key() == QLatin1String("fill")) {
                if (!paint(it.value(), style.fill))
                    return false;
            } else if (it.key() == QLatin1String("stroke")) {
                const auto colour = toColour(it.value(), m_palette);
                if (!colour)
                    return fail(QStringLiteral("bad colour \"%1\"").arg(it.value()));
                style.stroke = *colour;
            } else if (it.key() == QLatin1String("width")) {
                const auto width = toNumber(it.value());
                if (!width || *width <= 0)
                    return fail(QStringLiteral("bad width \"%1\"").arg(it.value()));
                style.width = *width;
            } else if (it.key() == QLatin1String("dash")) {
                const QStringList parts = it.value().split(u',');
                style.dash.clear();
                // The count is tested inside the loop, which runs at least once because split()
                // returns at least one part. So "2" and "2,1,1" both fail at their first part, and
                // an accepted dash has exactly two lengths, which penFor() relies on.
                for (const QString &part : parts) {
                    const auto length = toNumber(part);
                    if (parts.size() != 2 || !length || *length <= 0)
                        return fail(QStringLiteral("bad dash \"%1\": a dash and a gap length, \"2,1\" for example").arg(it.value()));
                    style.dash << *length;
                }
            } else if (it.key() == QLatin1String("cap") && it.value() == QLatin1String("round")) {
                style.cap = Qt::RoundCap;
            } else if (it.key() == QLatin1String("cap") && it.value() == QLatin1String("flat")) {
                style.cap = Qt::FlatCap;
            } else {
                // A cap that is neither round nor flat ends up here too.
                return fail(QStringLiteral("\"%1\" knows no option \"%2\"").arg(m_command.name, it.key()));
            }
        }
        return true;
    }

    // Returns false so that a caller can set the message and leave in one statement.
    bool fail(const QString &message)
    {
        m_error = message;
        return false;
    }

private:
    // Stops at the first bad word; numbers read before it stay in `values`.
    bool readNumbers(const QStringList &words, std::vector<double> &values)
    {
        for (const QString &word : words) {
            const auto value = toNumber(word);
            if (!value)
                return fail(QStringLiteral("\"%1\": \"%2\" is not a number").arg(m_command.name, word));
            values.push_back(*value);
        }
        return true;
    }

    const RecipeCommand &m_command;
    const QHash<QString, QColor> &m_palette;
    QString &m_error;
};

// A fully transparent stroke, which is also the default, means no outline at all. Callers drawing
// open shapes set the cap themselves, since QPen starts with square ends that would lengthen a
// line by half its width on each side.
QPen penFor(const Style &style)
{
    if (style.stroke.alpha() == 0)
        return Qt::NoPen;
    QPen pen(style.stroke, style.width);
    pen.setJoinStyle(Qt::MiterJoin);
    // With width=2, dash=4,2 becomes the pattern 2, 1. The width is above 0 here because style()
    // refuses other values.
    if (!style.dash.isEmpty()) {
        // Qt measures dashes in pen widths.
        pen.setDashPattern({style.dash[0] / style.width, style.dash[1] / style.width});
    }
    return pen;
}

// Shapes with a box keep their stroke inside the box, so that edges given in
// whole units stay sharp at 1:1.
QRectF insetForStroke(const QRectF &box, const Style &style)
{
    if (style.stroke.alpha() == 0)
        return box;
    // A pen paints half its width on either side of the path. A 10 x 10 box at 0 0 with width 2
    // becomes 8 x 8 at 1 1, and the stroke's outer edge meets the box again.
    const double half = style.width / 2;
    return box.adjusted(half, half, -half, -half);
}

} // namespace

// Starts from a clean state, so one object can parse several recipes in turn. When it returns
// false, the steps of the commands before the bad one remain, so the object should not be
// rendered. The palette is needed only during this call, as colours are resolved here.
bool PictureRecipe::parse(const QString &recipe, QSize canvas, const QHash<QString, QColor> &palette, QString &error)
{
    m_canvas = canvas;
    m_hotspot = QPointF();
    m_steps.clear();
    QList<RecipeCommand> commands;
    if (!splitRecipe(recipe, commands, error))
        return false;
    // Reader, numbers and style are new for every command, so nothing carries over from one shape
    // to the next.
    for (const RecipeCommand &command : commands) {
        CommandReader read(command, palette, error);
        const QString &name = command.name;
        std::vector<double> v;
        Style style;
        if (name == QLatin1String("fill")) {
            Paint paint;
            if (command.args.size() != 1 || !command.options.isEmpty())
                return read.fail(QStringLiteral("\"fill\" takes one colour"));
            if (!read.paint(command.args[0], paint))
                return false;
            const QRectF box(QPointF(0, 0), QSizeF(canvas));
            // Captured by value, as in every step below: these locals are gone by the time
            // render() runs the step.
            m_steps.push_back([paint, box](QPainter &p) { p.fillRect(box, paint.brushFor(box)); });
        } else if (name == QLatin1String("rect") || name == QLatin1String("rrect") || name == QLatin1String("ellipse")) {
            const bool rounded = name == QLatin1String("rrect");
            const bool ellipse = name == QLatin1String("ellipse");
            if (!read.numbers(v, rounded ? 5 : 4) || !read.style(style))
                return false;
            // An ellipse is given by centre and radii: "ellipse 14 13 2 2" becomes the box 12 11 4
            // 4. The other two shapes give their box directly.
            const QRectF box = ellipse ? QRectF(v[0] - v[2], v[1] - v[3], 2 * v[2], 2 * v[3]) : QRectF(v[0], v[1], v[2], v[3]);
            const QRectF inner = insetForStroke(box, style);
            const double radius = rounded ? v[4] : 0;
            m_steps.push_back([style, box, inner, radius, ellipse](QPainter &p) {
                // Taken by plain rectangles and by rrect with a radius of 0 or less. A dashed
                // frame needs a real pen and goes the other way.
                if (!ellipse && radius <= 0 && style.dash.isEmpty()) {
                    // A square frame is filled as a ring rather than stroked,
                    // so that its corners come out whole.
                    p.fillRect(box, style.fill.brushFor(box));
                    if (style.stroke.alpha() > 0) {
                        QPainterPath frame;
                        // With the odd-even rule the area inside both rectangles counts as
                        // outside, so only the band between them is filled. A 10 x 10 box with
                        // width 1 keeps an 8 x 8 hole where the fill stays visible.
                        frame.setFillRule(Qt::OddEvenFill);
                        frame.addRect(box);
                        const double w = style.width;
                        frame.addRect(box.adjusted(w, w, -w, -w));
                        p.fillPath(frame, style.stroke);
                    }
                    return;
                }
                // The pen is centred on the inset box, so the stroke stays within the box the
                // recipe gave.
                p.setPen(penFor(style));
                p.setBrush(style.fill.brushFor(inner));
                if (ellipse)
                    p.drawEllipse(inner);
                else
                    p.drawRoundedRect(inner, radius, radius);
            });
        } else if (name == QLatin1String("poly") || name == QLatin1String("line")) {
            const bool closed = name == QLatin1String("poly");
            QPolygonF points;
            if (!read.points(points, closed ? 3 : 2) || !read.style(style))
                return false;
            // Without a stroke an open line would draw nothing, so this is reported as an error
            // instead.
            if (!closed && style.stroke.alpha() == 0)
                return read.fail(QStringLiteral("\"line\" needs a stroke colour"));
            m_steps.push_back([style, points, closed](QPainter &p) {
                QPen pen = penFor(style);
                if (!closed)
                    pen.setCapStyle(style.cap);
                p.setPen(pen);
                if (closed) {
                    // The gradient spans the polygon's bounding box. Unlike the box shapes, a
                    // polygon is not inset, so half of its stroke lies outside the given points.
                    p.setBrush(style.fill.brushFor(points.boundingRect()));
                    p.drawPolygon(points);
                } else {
                    p.setBrush(Qt::NoBrush);
                    p.drawPolyline(points);
                }
            });
        } else if (name == QLatin1String("arc")) {
            if (!read.numbers(v, 6) || !read.style(style))
                return false;
            if (style.stroke.alpha() == 0)
                return read.fail(QStringLiteral("\"arc\" needs a stroke colour"));
            const QRectF box(v[0] - v[2], v[1] - v[3], 2 * v[2], 2 * v[3]);
            const double start = v[4];
            const double span = v[5];
            m_steps.push_back([style, box, start, span](QPainter &p) {
                QPen pen = penFor(style);
                pen.setCapStyle(style.cap);
                p.setPen(pen);
                // drawPath() would otherwise fill the arc with whatever brush an earlier step left
                // in the painter.
                p.setBrush(Qt::NoBrush);
                QPainterPath path;
                // Moves to the arc's first point. Without it arcTo() would add a line from the
                // path's origin at 0 0 to the arc.
                path.arcMoveTo(box, start);
                path.arcTo(box, start, span);
                p.drawPath(path);
            });
        } else if (name == QLatin1String("speckle")) {
            if (command.args.size() != 2 || command.options.size() > 1
                || (command.options.size() == 1 && !command.options.contains(QStringLiteral("seed"))))
                return read.fail(QStringLiteral("\"speckle\" takes a colour, a density and seed=N"));
            const auto colour = toColour(command.args[0], palette);
            if (!colour)
                return read.fail(QStringLiteral("bad colour \"%1\"").arg(command.args[0]));
            const auto density = toNumber(command.args[1]);
            // Both ends are allowed: 0 draws no dots and 1 fills every cell.
            if (!density || *density < 0 || *density > 1)
                return read.fail(QStringLiteral("bad density \"%1\"").arg(command.args[1]));
            bool seedOk = true;
            // The seed is 1 when none is given. toUInt() clears seedOk for a negative or
            // non-numeric value.
            const quint32 seed = command.options.contains(QStringLiteral("seed")) ? command.options.value(QStringLiteral("seed")).toUInt(&seedOk) : 1u;
            if (!seedOk)
                return read.fail(QStringLiteral("bad seed \"%1\"").arg(command.options.value(QStringLiteral("seed"))));
            // Cells are canvas units, not output pixels: drawn at twice the canvas size, each dot
            // covers 2 x 2 pixels and the pattern stays the same.
            const QSize cells = canvas;
            const QColor dot = *colour;
            const double chance = *density;
            m_steps.push_back([cells, dot, chance, seed](QPainter &p) {
                // A fixed sequence: the same row makes the same grain, and
                // since every unit cell is drawn alike the grain tiles.
                quint32 state = seed * 2654435761u + 12345u;
                for (int y = 0; y < cells.height(); ++y) {
                    for (int x = 0; x < cells.width(); ++x) {
                        // Advances once a cell whether or not a dot is drawn, so a higher density
                        // with the same seed keeps the existing dots and adds more. The unsigned
                        // arithmetic wraps at 32 bits, which the sequence counts on.
                        state = state * 1664525u + 1013904223u;
                        // The upper 24 bits make a fraction from 0 to just below 1, so a density
                        // of 1 is always above it.
                        if (double(state >> 8) / double(1u << 24) < chance)
                            p.fillRect(QRectF(x, y, 1, 1), dot);
                    }
                }
            });
        } else if (name == QLatin1String("text")) {
            if (command.args.size() != 5)
                return read.fail(QStringLiteral("\"text\" takes X Y W H and a quoted text"));
            const QString text = command.args.last();
            // A copy without the quoted text, so that numbers() can check the four box values. It
            // keeps the command's name, and error messages still say "text".
            RecipeCommand box = command;
            box.args.removeLast();
            CommandReader boxReader(box, palette, error);
            if (!boxReader.numbers(v, 4))
                return false;
            QColor colour = Qt::black;
            // Used unless size= is given: a box 26 units high gives 20.8, which is rounded to 21
            // when the font is made.
            double size = v[3] * 0.8;
            bool bold = false;
            Qt::Alignment align = Qt::AlignCenter;
            // Text has its own options and does not go through style(), so fill= or stroke= is
            // refused here.
            for (auto it = command.options.cbegin(); it != command.options.cend(); ++it) {
                if (it.key() == QLatin1String("colour")) {
                    const auto c = toColour(it.value(), palette);
                    if (!c)
                        return read.fail(QStringLiteral("bad colour \"%1\"").arg(it.value()));
                    colour = *c;
                } else if (it.key() == QLatin1String("size")) {
                    const auto s = toNumber(it.value());
                    if (!s || *s < 1)
                        return read.fail(QStringLiteral("bad size \"%1\"").arg(it.value()));
                    size = *s;
                } else if (it.key() == QLatin1String("weight") && (it.value() == QLatin1String("bold") || it.value() == QLatin1String("normal"))) {
                    bold = it.value() == QLatin1String("bold");
                } else if (it.key() == QLatin1String("align") && it.value() == QLatin1String("left")) {
                    align = Qt::AlignLeft | Qt::AlignVCenter;
                } else if (it.key() == QLatin1String("align") && it.value() == QLatin1String("right")) {
                    align = Qt::AlignRight | Qt::AlignVCenter;
                } else if (it.key() == QLatin1String("align") && it.value() == QLatin1String("center")) {
                    align = Qt::AlignCenter;
                } else {
                    return read.fail(QStringLiteral("\"text\" knows no option \"%1=%2\"").arg(it.key(), it.value()));
                }
            }
            const QRectF rect(v[0], v[1], v[2], v[3]);
            m_steps.push_back([rect, text, colour, size, bold, align](QPainter &p) {
                QFont font(QStringLiteral("Noto Sans CJK JP"));
                // A very low box can round to 0, and setPixelSize() needs a value above 0.
                font.setPixelSize(qMax(1, qRound(size))); // canvas units: the painter scales it
                font.setBold(bold);
                // Hinting would fit the glyphs to a pixel grid; without it their shapes scale
                // evenly with the painter.
                font.setHintingPreference(QFont::PreferNoHinting);
                p.setFont(font);
                p.setPen(colour);
                p.drawText(rect, int(align), text);
            });
        } else if (name == QLatin1String("hotspot")) {
            if (!read.numbers(v, 2))
                return false;
            // The far edges are excluded: on a 32x32 canvas 31.5 is accepted and 32 is not.
            if (v[0] < 0 || v[1] < 0 || v[0] >= canvas.width() || v[1] >= canvas.height())
                return read.fail(QStringLiteral("the hotspot lies outside the canvas"));
            // Adds no step, as a hotspot is not drawn. If a recipe sets several, the last one
            // counts.
            m_hotspot = QPointF(v[0], v[1]);
        } else {
            return read.fail(QStringLiteral("unknown drawing command \"%1\"").arg(name));
        }
    }
    return true;
}

// Changes nothing in the recipe, so one parsed recipe can be rendered at several sizes.
QImage PictureRecipe::render(QSize size) const
{
    // Painting is done in premultiplied form, which QPainter blends efficiently; the result is
    // converted to straight alpha at the end.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Each axis has its own factor: a 120x26 canvas drawn at 240x52 is scaled by 2 both ways,
    // while other proportions stretch the picture. Both canvas sides must be above zero, as they
    // divide here.
    painter.scale(double(size.width()) / m_canvas.width(), double(size.height()) / m_canvas.height());
    for (const Step &step : m_steps)
        step(painter);
    // Finishes the painting before the image is converted and returned.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace sora::assetgen

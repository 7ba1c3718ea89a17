/*
 * Paints texture tiles and background pictures with QPainter, from a recipe name, a size and a
 * seed. Each call owns one random generator, and the drawing order fixes which random number goes
 * where, so one draw added or moved changes what is drawn after it. Textures are laid out for 256
 * pixels and scaled to the side asked for, then roughened pixel by pixel once the painter has
 * ended; backgrounds place their shapes by fractions of width and height. Both work on a 32-bit
 * image and hand back a 24-bit one.
 */
#include "librarygen/texture_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <functional>

namespace sora::librarygen {

namespace {

/// `c` made lighter (amount > 0) or darker (< 0) by a fraction of its value.
QColor shade(const QColor &c, double amount)
{
    // Lightening covers part of the way left to white, darkening takes part of the value away: 0.4
    // becomes 0.7 with an amount of 0.5, and 0.2 with -0.5. The clamp keeps the result in the
    // range fromRgbF takes.
    const auto f = [amount](double v) { return std::clamp(amount >= 0 ? v + (1 - v) * amount : v * (1 + amount), 0.0, 1.0); };
    return QColor::fromRgbF(f(c.redF()), f(c.greenF()), f(c.blueF()));
}

// Goes from a (t = 0) to b (t = 1) in a straight line per channel. Nothing clamps t, so callers
// keep it within 0 to 1; alpha is not carried over and the result is opaque.
QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

/// Draws `draw` at its place and shifted by the side in each direction, so
/// that what crosses an edge comes back on the other side.
void wrapped(QPainter &p, int side, const std::function<void()> &draw)
{
    // draw runs nine times, so it must not take random numbers itself: the copies would differ and
    // no longer meet across the edge. Callers pick position, size and colour first and only paint
    // in here.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            p.save();
            p.translate(dx * side, dy * side);
            draw();
            p.restore();
        }
    }
}

/// Every pixel moved by up to `amount` of brightness, at random.
void grain(QImage &image, double amount, QRandomGenerator &random)
{
    for (int y = 0; y < image.height(); ++y) {
        // Reading a line as QRgb needs four bytes per pixel, so grain has to run before the
        // conversion to Format_RGB888.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One offset serves all three channels, so brightness changes and the hue hardly does.
            // With an amount of 0.03 the product stays within 7.65 and int() cuts it to -7 to 7.
            const int d = int((random.generateDouble() * 2 - 1) * amount * 255);
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                           std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

/// Rows of blocks laid in a running bond, each a little different.
void coursedBlocks(QPainter &p, int side, int rows, int perRow, double joint, const QColor &base, const QColor &accent,
                   QRandomGenerator &random, double radius)
{
    p.fillRect(0, 0, side, side, accent);
    const double h = double(side) / rows, w = double(side) / perRow;
    p.setPen(Qt::NoPen);
    for (int r = 0; r < rows; ++r) {
        const double offset = (r % 2) * w / 2;
        // Odd rows start half a block to the right, and block -1 fills the gap this leaves at the
        // left edge: with side 256 and 4 per row, w is 64 and that block runs from -32 to 32. The
        // number of rows must be even for the bond to go on into the tile below.
        for (int c = -1; c < perRow; ++c) {
            p.setBrush(shade(base, (random.generateDouble() - 0.5) * 0.25));
            p.drawRoundedRect(QRectF(offset + c * w + joint / 2, r * h + joint / 2, w - joint, h - joint), radius, radius);
        }
    }
}

} // namespace

quint32 seedOf(const QString &text)
{
    // FNV-1a with its usual 32-bit start value and prime, taken over UTF-16 units instead of
    // bytes; the multiplication wraps modulo 2^32. An empty text gives the start value. Any change
    // here changes the seeds, and with them the pictures painted from them.
    quint32 hash = 2166136261u;
    for (const char16_t c : text.toStdU16String()) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

QImage paintTexture(const QString &recipe, int side, const QColor &base, const QColor &accent, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(base);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = side / 256.0; // one unit of the 256-pixel design
    if (recipe == QLatin1String("brick")) {
        coursedBlocks(p, side, 8, 4, 5 * u, base, accent, random, 1.5 * u);
    } else if (recipe == QLatin1String("slate")) {
        coursedBlocks(p, side, 8, 4, 3 * u, base, accent, random, 0);
    } else if (recipe == QLatin1String("floortile")) {
        p.fillRect(image.rect(), accent);
        const double w = side / 4.0;
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                p.setBrush(shade(base, (random.generateDouble() - 0.5) * 0.08));
                // Half a joint is left on each side, so the joint across the tile's edge is as
                // wide as those inside: at side 256 a cell is 64 wide, its tile 61 and the joint
                // 3.
                p.drawRect(QRectF(c * w + 1.5 * u, r * w + 1.5 * u, w - 3 * u, w - 3 * u));
            }
        }
    } else if (recipe == QLatin1String("siding")) {
        const int bands = 8;
        const double h = double(side) / bands;
        for (int b = 0; b < bands; ++b) {
            // Each band runs from light to slightly dark over 85 % of its height and then drops to
            // the accent, which reads as the shadow line under a board. No random number is drawn,
            // so the seed only shows in the grain.
            QLinearGradient g(0, b * h, 0, (b + 1) * h);
            g.setColorAt(0, shade(base, 0.12));
            g.setColorAt(0.85, shade(base, -0.08));
            g.setColorAt(1, accent);
            p.fillRect(QRectF(0, b * h, side, h), g);
        }
    } else if (recipe == QLatin1String("rooftile")) {
        p.fillRect(image.rect(), accent);
        const int rows = 8, perRow = 8;
        const double h = double(side) / rows, w = double(side) / perRow;
        for (int r = 0; r < rows; ++r) {
            const double offset = (r % 2) * w / 2;
            for (int c = -1; c <= perRow; ++c) {
                // A tile is a tenth taller than its row, and the next row is painted over that
                // overhang, so rows have to go from top to bottom. Where the lower tile's corners
                // are rounded, the upper one shows through.
                QRectF tile(offset + c * w + u, r * h, w - 2 * u, h * 1.1);
                QLinearGradient g(tile.left(), 0, tile.right(), 0);
                g.setColorAt(0, shade(base, -0.25));
                g.setColorAt(0.45, shade(base, 0.15));
                g.setColorAt(1, shade(base, -0.3));
                QPainterPath path;
                path.addRoundedRect(tile, w / 3, h / 4);
                p.fillPath(path, g);
            }
        }
    } else if (recipe == QLatin1String("stone")) {
        p.fillRect(image.rect(), accent);
        const int n = 4;
        const double cell = double(side) / n;
        p.setPen(Qt::NoPen);
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const double jx = (random.generateDouble() - 0.5) * cell * 0.3;
                const double jy = (random.generateDouble() - 0.5) * cell * 0.3;
                const QColor colour = shade(base, (random.generateDouble() - 0.5) * 0.35);
                const QRectF stone(c * cell + jx + 3 * u, r * cell + jy + 3 * u, cell - 6 * u, cell - 6 * u);
                // All copies of a stone are painted before the next stone. Shifts of up to 0.15 of
                // a cell let neighbours overlap, and this keeps the same stone on top on both
                // sides of the tile's edge.
                wrapped(p, side, [&] {
                    p.setBrush(colour);
                    p.drawRoundedRect(stone, cell / 4, cell / 4);
                });
            }
        }
    } else if (recipe == QLatin1String("boards")) {
        const int planks = 4;
        const double w = double(side) / planks;
        for (int k = 0; k < planks; ++k) {
            const QColor plank = shade(base, (random.generateDouble() - 0.5) * 0.2);
            p.fillRect(QRectF(k * w, 0, w, side), plank);
            p.setPen(QPen(shade(plank, -0.18), 0.8 * u));
            for (int line = 0; line < 7; ++line) {
                // Each grain line keeps to its own seventh of the plank, between 0.2 and 0.8 of
                // it, so lines do not cross each other or leave the plank.
                const double x = k * w + (line + 0.5 + (random.generateDouble() - 0.5) * 0.6) * w / 7;
                const double wave = (random.generateDouble() - 0.5) * 3 * u;
                QPainterPath path(QPointF(x, 0));
                // The curve starts and ends at the same x, so the grain meets when tiles are
                // stacked.
                path.cubicTo(QPointF(x + wave, side / 3.0), QPointF(x - wave, side * 2 / 3.0), QPointF(x, side));
                p.drawPath(path);
            }
            p.setPen(QPen(accent, 1.5 * u));
            // Only the left edge is drawn, after the fill, since the next plank would paint over
            // half of a line on the right edge.
            p.drawLine(QPointF(k * w, 0), QPointF(k * w, side));
            const double joint = std::floor(random.generateDouble() * side);
            p.drawLine(QPointF(k * w, joint), QPointF((k + 1) * w, joint));
        }
    } else if (recipe == QLatin1String("tatami")) {
        p.setPen(QPen(accent, 1.2 * u));
        // The first line lies half a step in, so the distance across the tile's edge is a full
        // step: at side 256 the last line is at 254 and the next tile's first at 258.
        for (double y = 0; y < side; y += 4 * u)
            p.drawLine(QPointF(0, y + 2 * u), QPointF(side, y + 2 * u));
        p.setPen(QPen(shade(base, -0.12), 0.7 * u));
        for (double x = 0; x < side; x += 16 * u)
            p.drawLine(QPointF(x, 0), QPointF(x, side));
    } else if (recipe == QLatin1String("plaster")) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 60; ++i) {
            const QPointF c(random.generateDouble() * side, random.generateDouble() * side);
            const double r = (10 + random.generateDouble() * 30) * u;
            QColor tone = mix(base, accent, random.generateDouble() * 0.6);
            tone.setAlphaF(0.25);
            wrapped(p, side, [&] {
                p.setBrush(tone);
                p.drawEllipse(c, r, r);
            });
        }
    } else if (recipe == QLatin1String("carpet")) {
        p.setPen(Qt::NoPen);
        // The number of dots grows with the area, 2730 at side 256, while in gravel the count is
        // fixed and only the sizes grow.
        for (int i = 0; i < side * side / 24; ++i) {
            const QPointF c(random.generateDouble() * side, random.generateDouble() * side);
            p.setBrush(random.bounded(4) == 0 ? accent : shade(base, (random.generateDouble() - 0.5) * 0.3));
            p.drawEllipse(c, 0.9 * u, 0.9 * u);
        }
    } else if (recipe == QLatin1String("lawn")) {
        for (int i = 0; i < side * side / 20; ++i) {
            const QPointF root(random.generateDouble() * side, random.generateDouble() * side);
            // Y grows downwards, so the minus makes blades point up. They lean by up to 2 units
            // and rise 3 to 8.
            const QPointF tip = root + QPointF((random.generateDouble() - 0.5) * 4 * u, -(3 + random.generateDouble() * 5) * u);
            const QColor blade = mix(base, accent, random.generateDouble());
            wrapped(p, side, [&] {
                p.setPen(QPen(blade, 1.1 * u, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(root, tip);
            });
        }
    } else if (recipe == QLatin1String("gravel")) {
        p.fillRect(image.rect(), accent);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 700; ++i) {
            const QPointF c(random.generateDouble() * side, random.generateDouble() * side);
            const double rx = (2 + random.generateDouble() * 4) * u, ry = rx * (0.6 + random.generateDouble() * 0.4);
            const QColor stone = shade(base, (random.generateDouble() - 0.5) * 0.5);
            wrapped(p, side, [&] {
                p.setBrush(stone);
                p.drawEllipse(c, rx, ry);
            });
        }
    } else {
        return {};
    }
    // The painter has to let go of the image before grain writes to its pixels directly.
    p.end();
    grain(image, 0.03, random);
    return image.convertToFormat(QImage::Format_RGB888);
}

QImage paintBackground(const QString &recipe, QSize size, quint32 seed)
{
    QRandomGenerator random(seed);
    // The pixels are uninitialised until a recipe calls sky, which fills the whole picture and so
    // comes first in each recipe.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const auto sky = [&](const QColor &top, const QColor &middle, const QColor &horizon) {
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, top);
        g.setColorAt(0.55, middle);
        g.setColorAt(1, horizon);
        p.fillRect(image.rect(), g);
    };
    const auto clouds = [&](int count, const QColor &colour) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < count; ++i) {
            const QPointF c(random.generateDouble() * w, (0.1 + random.generateDouble() * 0.45) * h);
            for (int puff = 0; puff < 5; ++puff) {
                const QPointF at = c + QPointF((puff - 2) * w * 0.025, (random.generateDouble() - 0.5) * h * 0.04);
                const double r = (0.03 + random.generateDouble() * 0.03) * w;
                QRadialGradient g(at, r);
                QColor inner = colour, outer = colour;
                inner.setAlphaF(0.75);
                outer.setAlphaF(0);
                g.setColorAt(0, inner);
                g.setColorAt(1, outer);
                p.setBrush(g);
                p.drawEllipse(at, r, r * 0.6);
            }
        }
    };
    const auto hills = [&](double level, const QColor &colour) {
        // The outline starts at the lower left corner, takes 17 points across the width and closes
        // along the bottom. The crest swings 4 % of the height about level and rises by up to 2 %
        // more, so 0.86 gives heights from 0.80 to 0.90; the seed also shifts the wave.
        QPainterPath path(QPointF(0, h));
        for (int i = 0; i <= 16; ++i)
            path.lineTo(i * w / 16, h * level - std::sin(i * 0.9 + seed % 7) * h * 0.04 - random.generateDouble() * h * 0.02);
        path.lineTo(w, h);
        path.closeSubpath();
        p.fillPath(path, colour);
    };
    if (recipe == QLatin1String("sky")) {
        sky(QColor(0x3f, 0x7f, 0xd0), QColor(0x8c, 0xc0, 0xee), QColor(0xe4, 0xf2, 0xfb));
        clouds(7, Qt::white);
    } else if (recipe == QLatin1String("dusk")) {
        sky(QColor(0x2c, 0x2a, 0x63), QColor(0xd0, 0x6a, 0x5a), QColor(0xf7, 0xc0, 0x6a));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xe1, 0x9a));
        p.drawEllipse(QPointF(w * 0.7, h * 0.78), h * 0.08, h * 0.08);
        hills(0.86, QColor(0x3a, 0x2a, 0x3c));
    } else if (recipe == QLatin1String("garden")) {
        sky(QColor(0x5a, 0x9c, 0xe0), QColor(0xa8, 0xd2, 0xf2), QColor(0xea, 0xf4, 0xf6));
        clouds(4, Qt::white);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 18; ++i) {
            const double x = random.generateDouble() * w, r = (0.04 + random.generateDouble() * 0.05) * w;
            p.setBrush(QColor(0x3d + random.bounded(30), 0x6e + random.bounded(40), 0x3a));
            p.drawEllipse(QPointF(x, h * 0.68), r, r * 0.9);
        }
        hills(0.78, QColor(0x4e, 0x7d, 0x3c));
        // The strip of lawn goes over the hills, whose crest may dip to 0.82 of the height, and
        // hides their lower part.
        QLinearGradient lawn(0, h * 0.8, 0, h);
        lawn.setColorAt(0, QColor(0x79, 0xb0, 0x55));
        lawn.setColorAt(1, QColor(0x5d, 0x94, 0x3f));
        p.fillRect(QRectF(0, h * 0.8, w, h * 0.2), lawn);
    } else if (recipe == QLatin1String("night")) {
        sky(QColor(0x05, 0x0a, 0x24), QColor(0x10, 0x1e, 0x4a), QColor(0x2c, 0x3c, 0x6e));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 160; ++i) {
            p.setBrush(QColor(255, 255, 240, 120 + random.bounded(135)));
            const double r = 0.4 + random.generateDouble();
            p.drawEllipse(QPointF(random.generateDouble() * w, random.generateDouble() * h * 0.8), r, r);
        }
        p.setBrush(QColor(0xf4, 0xf1, 0xd0));
        p.drawEllipse(QPointF(w * 0.2, h * 0.25), h * 0.07, h * 0.07);
        hills(0.9, QColor(0x0b, 0x10, 0x1c));
    } else {
        return {};
    }
    p.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

} // namespace sora::librarygen

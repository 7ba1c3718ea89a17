/*
 * Paints a button's states from a single glyph, so they need not be drawn separately. The ground
 * is filled first, the glyph laid over it, and the edges, where a state has them, drawn last. The
 * colours must have been read from the palette beforehand.
 */
#include "button_face.h"

#include <QPainter>

namespace sora::assetgen {

namespace {

constexpr double kDisabledOpacity = 0.4;

// The glyph in grey (its luminance), its coverage kept.
QImage greyed(const QImage &glyph)
{
    // Plain ARGB32 gives 32-bit pixels that can be accessed as QRgb, with colours not multiplied
    // by alpha, so the grey does not depend on coverage.
    QImage out = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // qGray weights the channels 11:16:5 out of 32, so pure red gives 255 * 11 / 32 = 87.
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return out;
}

// One-pixel edges along the border: `topLeft` on the top row and left column,
// `bottomRight` on the bottom row and right column (drawn second, from the
// second pixel on, so that each corner belongs to the edge it starts).
void drawEdges(QPainter &p, QSize size, const QColor &topLeft, const QColor &bottomRight)
{
    const int w = size.width();
    const int h = size.height();
    p.fillRect(0, 0, w, 1, topLeft);
    p.fillRect(0, 0, 1, h, topLeft);
    // Starting at 1 leaves the bottom left corner, and below the top right one, in the `topLeft`
    // colour.
    p.fillRect(1, h - 1, w - 1, 1, bottomRight);
    p.fillRect(w - 1, 1, 1, h - 1, bottomRight);
}

} // namespace

bool ButtonColours::fromPalette(const QHash<QString, QColor> &palette, ButtonColours &colours, QString &missing)
{
    // The order decides which name is reported when several are absent; colours before it are
    // already set by then.
    const std::pair<const char *, QColor *> wanted[] = {
        {"@barground", &colours.ground}, {"@barsunken", &colours.sunken}, {"@barhover", &colours.hover},
        {"@barlight", &colours.light},   {"@barshadow", &colours.shadow},
    };
    for (const auto &[name, colour] : wanted) {
        const auto it = palette.constFind(QLatin1String(name));
        if (it == palette.constEnd()) {
            missing = QLatin1String(name);
            return false;
        }
        *colour = *it;
    }
    return true;
}

QImage composeButtonFace(const QImage &glyph, ButtonState state, const ButtonColours &colours)
{
    QImage face(glyph.size(), QImage::Format_RGB32);
    const QColor ground = state == ButtonState::Pressed ? colours.sunken
                          : state == ButtonState::Hover ? colours.hover
                                                        : colours.ground;
    // Rebuilt from red, green and blue to drop any alpha of the palette colour.
    face.fill(QColor(ground.red(), ground.green(), ground.blue()));
    QPainter p(&face);
    switch (state) {
    case ButtonState::Normal:
        p.drawImage(0, 0, glyph);
        break;
    case ButtonState::Pressed:
        // The shift pushes the glyph's last row and column off the face, where they are clipped.
        p.drawImage(1, 1, glyph);
        drawEdges(p, face.size(), colours.shadow, colours.light);
        break;
    case ButtonState::Disabled:
        // Multiplies with the glyph's own alpha: an opaque grey 100 on a ground of 200 gives 0.4 *
        // 100 + 0.6 * 200 = 160.
        p.setOpacity(kDisabledOpacity);
        p.drawImage(0, 0, greyed(glyph));
        break;
    case ButtonState::Hover:
        p.drawImage(0, 0, glyph);
        drawEdges(p, face.size(), colours.light, colours.shadow);
        break;
    }
    // Painting ends before the image is handed back, so no active painter still refers to it.
    p.end();
    return face;
}

QString buttonFaceName(const QString &pattern, ButtonState state)
{
    QString name = pattern;
    // Relies on the enum values being 0 to 3: Hover turns "open#.bmp" into "open3.bmp".
    return name.replace(u'#', QChar(u'0' + int(state)));
}

} // namespace sora::assetgen

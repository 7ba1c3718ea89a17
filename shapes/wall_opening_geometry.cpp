/*
 * Turns a wall opening held as fractions of the wall into pixels, dimension lines and labels, and
 * turns presses and drags back into fractions. OpeningBoxIn does the conversion to pixels that
 * DrawWallPicture builds on, and GrabOpening tests a press against such a box. The resulting grab
 * tells DragOpening which fractions to move. ChooseOpeningType adapts the fractions when the kind
 * changes. The functions share no state; changes go into the WallParameters passed in.
 */
#include "shapes/wall_opening_geometry.h"

#include "core/basics/number_format.h"

#include <cmath>

namespace sora {

void ChooseOpeningType(WallParameters &p, int type)
{
    if (type == p.openingType)
        return;
    const int previous = p.openingType;
    if (type == DoorOpening || type == WindowOpening) {
        // A value above 1 or exactly 0 is unusable; a negative one is let through.
        if (p.width > 1 || p.width == 0) {
            p.width = 0.5f;
            p.left = 0.25f;
        }
        // Pushes the opening back inside the wall: with a width of 0.6, a left distance of 0.5
        // becomes 0.4.
        if (1 - p.width < p.left)
            p.left = 1 - p.width;
    }
    if (type == DoorOpening) {
        // A window with sill 0.3 and height 0.5 gives a door of height 0.8. The sill stays in the
        // record, where a later change back to a window finds it.
        if (p.height > 1 || p.height == 0)
            p.height = 2.0f / 3.0f;
        // The door reaches up to where the window's top was.
        if (previous == WindowOpening && p.sill + p.height < 1)
            p.height = p.sill + p.height;
    } else if (type == WindowOpening) {
        if (p.height > 1 || p.height == 0)
            p.height = 0.5f;
        // The sill is settled before the height is cut, so that the top stays in place. A door of
        // height 0.8 with a kept sill of 0.3 would reach 1.1, so the sill becomes 0.1 and the
        // height 0.7, with the top still at 0.8.
        if (p.sill + p.height > 1 || p.sill == 0)
            p.sill = (1 - p.height) / 2;
        // The window's top stays where the door's was.
        if (previous == DoorOpening && p.height > p.sill)
            p.height = p.height - p.sill;
    }
    p.openingType = type;
}

bool OpeningFillsWall(const WallParameters &p)
{
    // The tolerance absorbs rounding in fractions that come from dividing one length by another.
    return p.openingType != NoOpening && std::fabs(p.width - 1) < 1e-6f && std::fabs(p.height - 1) < 1e-6f;
}

OpeningBox OpeningBoxIn(const FittedBox &wall, const WallParameters &p)
{
    OpeningBox o;
    // The right edge is counted from the rounded left one, and the top from the rounded bottom, so
    // the pixel size stays steady while the opening moves, except at exact halves. With L = 10, DW
    // = 100, left 0.25 and width 0.5, the edges are 35 and 85.
    o.oL = RoundHalfEven(double(p.left) * wall.DW + wall.L);
    o.oR = RoundHalfEven(double(p.width) * wall.DW + o.oL);
    o.oB = p.openingType == DoorOpening ? wall.B : RoundHalfEven(wall.B - double(p.sill) * wall.DH);
    o.oT = RoundHalfEven(o.oB - double(p.height) * wall.DH);
    return o;
}

WallPictureDrawing DrawWallPicture(const DimensionPictureLayout &l, float X, float Z, const WallParameters &p,
                                   const QString &lengthFormat, const TextMeasure &measure)
{
    WallPictureDrawing d;
    const FittedBox w = d.wall = FitIntoArea(l, X, Z);
    const int m = l.m;
    auto line = [&d](int xa, int ya, int xb, int yb) { d.lines.emplace_back(xa, ya, xb, yb); };
    auto text = [&lengthFormat](float length) { return FormatNumber(length, lengthFormat); };
    // Labels placed by their height (beside a vertical line) or width (under
    // or over a horizontal one).
    auto besideMiddle = [&](double x, int top, int bottom, const QString &t) {
        // Centres the text on the stretch: from 20 to 80 with a text height of 12 it starts at 44.
        d.labels.push_back({{x, (bottom + top - measure(t).height()) / 2}, t});
    };
    auto acrossMiddle = [&](int left, int right, double y, const QString &t, bool above) {
        // Labels are placed by their top-left corner, so one above the line has to move up by its
        // own height.
        const QSizeF s = measure(t);
        d.labels.push_back({{(left + right - s.width()) / 2, above ? y - s.height() : y}, t});
    };

    const bool hasOpening = p.openingType != NoOpening;
    OpeningBox o;
    if (hasOpening) {
        // A door's bottom equals the wall's, so the tests on oB below leave out its bottom edge,
        // sill tick and sill label.
        o = OpeningBoxIn(w, p);
        d.opening = o;
        // The edges that lie inside the wall.
        if (o.oB < w.B)
            line(o.oL, o.oB, o.oR, o.oB);
        if (o.oR < w.R)
            line(o.oR, o.oT, o.oR, o.oB);
        if (w.T < o.oT)
            line(o.oL, o.oT, o.oR, o.oT);
        if (w.L < o.oL)
            line(o.oL, o.oT, o.oL, o.oB);
    }

    // The wall's height on the right.
    line(l.x2, w.T, l.x2, w.B);
    // These two lines reach from the inner chain to the outer one and so mark the ends of both.
    line(l.x1 - m, w.T, l.x2 + m, w.T);
    line(l.x1 - m, w.B, l.x2 + m, w.B);
    besideMiddle(l.x2 + m / 2.0, w.T, w.B, text(Z));

    if (hasOpening) {
        line(l.x1, w.T, l.x1, w.B);
        if (w.T < o.oT)
            line(l.x1 - m, o.oT, l.x1 + m, o.oT);
        if (o.oT < o.oB)
            besideMiddle(l.x1 + m / 2.0, o.oT, o.oB, text(Z * p.height));
        if (o.oB < w.B) {
            line(l.x1 - m, o.oB, l.x1 + m, o.oB);
            besideMiddle(l.x1 + m / 2.0, o.oB, w.B, text(Z * p.sill));
        }
    }

    // The wall's width at the bottom.
    line(w.L, l.y2, w.R, l.y2);
    line(w.L, l.y1 - m, w.L, l.y2 + m);
    line(w.R, l.y1 - m, w.R, l.y2 + m);
    acrossMiddle(w.L, w.R, l.y2, text(X), false);

    if (hasOpening) {
        line(w.L, l.y1, w.R, l.y1);
        // The left distance is written above the line and the width below it, which keeps
        // neighbouring labels apart when the stretches are short.
        if (w.L < o.oL) {
            line(o.oL, l.y1 - m, o.oL, l.y1 + m);
            acrossMiddle(w.L, o.oL, l.y1, text(X * p.left), true);
        }
        if (o.oL < o.oR)
            acrossMiddle(o.oL, o.oR, l.y1, text(X * p.width), false);
        if (o.oR < w.R)
            line(o.oR, l.y1 - m, o.oR, l.y1 + m);
    }
    return d;
}

OpeningGrab GrabOpening(const OpeningBox &o, int openingType, QPointF at)
{
    OpeningGrab grab;
    if (openingType == NoOpening)
        return grab;
    // The comparison is strict and the distance is about 3.33 pixels, so 3 pixels away grabs and 4
    // does not. Each test uses one coordinate, so a press near a corner takes two edges.
    auto near = [](double a, int b) { return std::fabs(a - b) < kOpeningGrabDistance ? 1 : 0; };
    auto &g = grab.g;
    g[OpeningGrab::Left] = near(at.x(), o.oL);
    g[OpeningGrab::Right] = near(at.x(), o.oR);
    g[OpeningGrab::Bottom] = near(at.y(), o.oB);
    g[OpeningGrab::Top] = near(at.y(), o.oT);
    if (g == std::array<int, 4>{} && o.oL < at.x() && at.x() < o.oR && o.oT < at.y() && at.y() < o.oB) {
        // DragOpening looks for the value 2 in Left and Bottom only. Clearing Bottom for a door
        // therefore leaves it just the sideways move.
        g[OpeningGrab::Left] = g[OpeningGrab::Right] = g[OpeningGrab::Bottom] = 2;
        g[OpeningGrab::Top] = openingType == WindowOpening ? 2 : 0;
    }
    // A door stands on the wall's bottom: it only moves sideways.
    if (openingType == DoorOpening)
        g[OpeningGrab::Bottom] = 0;
    return grab;
}

void DragOpening(WallParameters &p, const OpeningGrab &grab, float dx, float dy)
{
    // Across and up-down are handled independently, so a corner drag changes both. If an opening
    // is so narrow that both sides were grabbed, the left one wins, and likewise the bottom wins
    // over the top.
    const auto &g = grab.g;
    // Across.
    if (g[OpeningGrab::Left] == 2) {
        // The width stays fixed and the position is clamped: left 0.5, width 0.4 and dx 0.3 end at
        // left 0.6.
        p.left += dx;
        if (p.left < 0)
            p.left = 0;
        if (p.left + p.width > 1)
            p.left = 1 - p.width;
    } else if (g[OpeningGrab::Left] == 1) {
        // The left edge: the right one stays where it is.
        if (dx < 0) {
            // Past the wall's end the width takes just what was left: left 0.1, width 0.4 and dx
            // -0.3 give left 0 and width 0.5.
            if (p.left + dx < 0) {
                p.width += p.left;
                p.left = 0;
            } else {
                p.left += dx;
                p.width -= dx;
            }
        } else if (p.width < dx) {
            // Dragged beyond the right edge, the opening shrinks to zero width there instead of
            // turning over.
            p.left += p.width;
            p.width = 0;
        } else {
            p.left += dx;
            p.width -= dx;
        }
    } else if (g[OpeningGrab::Right] == 1) {
        if (dx < 0) {
            if (p.width + dx < 0)
                p.width = 0;
            else
                p.width += dx;
        } else if (p.left + p.width + dx >= 1) {
            p.width = 1 - p.left;
        } else {
            p.width += dx;
        }
    }
    // Up and down; dy is positive downwards.
    if (g[OpeningGrab::Bottom] == 2) {
        // The sill is measured upwards and dy downwards, hence the subtraction.
        p.sill -= dy;
        if (p.sill < 0)
            p.sill = 0;
        if (p.sill + p.height > 1)
            p.sill = 1 - p.height;
    } else if (g[OpeningGrab::Bottom] == 1) {
        // The bottom edge: the top one stays where it is.
        if (dy > 0) {
            // Stops at the wall's bottom: sill 0.1, height 0.5 and dy 0.3 give sill 0 and height
            // 0.6, with the top still at 0.6.
            if (p.sill - dy < 0) {
                p.height += p.sill;
                p.sill = 0;
            } else {
                p.sill -= dy;
                p.height += dy;
            }
        } else if (p.height + dy < 0) {
            // Dragged above the top edge, the opening collapses to zero height at that edge.
            p.sill += p.height;
            p.height = 0;
        } else {
            p.sill -= dy;
            p.height += dy;
        }
    } else if (g[OpeningGrab::Top] == 1) {
        // A door stands on the bottom whatever sill its record still keeps
        // for a window: its top goes up to the wall's.
        const float sill = p.openingType == DoorOpening ? 0.0f : p.sill;
        if (dy > 0) {
            if (p.height - dy < 0)
                p.height = 0;
            else
                p.height -= dy;
        } else if (sill + p.height - dy >= 1) {
            // The top stops at the wall's: a window with sill 0.2 grows to a height of 0.8 at
            // most, a door to 1.
            p.height = 1 - sill;
        } else {
            p.height -= dy;
        }
    }
}

} // namespace sora

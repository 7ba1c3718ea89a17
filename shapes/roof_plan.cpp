/*
 * Works out a roof's plan from its fractions, without touching any widget. FitIntoArea gives the
 * plan's box in the picture, RoofTopOf places the top within it, and DrawRoofPlan turns both into
 * boxes, lines and labels. GrabRoofTop tests a press against the same top box, and DragRoofTop
 * turns the following movement back into fractions. The remaining functions keep the third value
 * within the slope width when type, direction or lengths change.
 */
#include "shapes/roof_plan.h"

#include "core/basics/number_format.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace sora {

// The band takes its fraction of the side and the slopes share the rest, so the third value may be
// at most one slope's width. A larger one drops to half that width: fractionX = 0.6 leaves 0.4, so
// a third of 0.3 exceeds 0.2 and becomes 0.1. A band of 1 leaves nothing and forces 0.
void ApplyThirdValueRule(RoofParameters &p)
{
    const float band = p.direction == 1 ? p.fractionX : p.fractionY;
    const float left = 1.0f - band;
    if (p.third > left / 2)
        p.third = left / 4;
}

bool ChooseRoofType(RoofParameters &p, int roofType)
{
    if (roofType == p.roofType)
        return false;
    // Capping at 1 comes before the rule, which would otherwise work with a negative remainder.
    p.fractionX = std::min(p.fractionX, 1.0f);
    p.fractionY = std::min(p.fractionY, 1.0f);
    if (roofType == GableRoof)
        ApplyThirdValueRule(p);
    p.roofType = roofType;
    return true;
}

// This is the limit of ApplyThirdValueRule as a length: one slope's width across the ridge.
// Direction 1, fractionX = 0.4 and sizeX = 10 give 3.
float LargestThirdLength(const RoofParameters &p, float sizeX, float sizeY)
{
    if (p.direction == 1)
        return (1.0f - p.fractionX) * sizeX / 2;
    return (1.0f - p.fractionY) * sizeY / 2;
}

RoofTopBox RoofTopOf(const FittedBox &plan, const RoofParameters &p)
{
    RoofTopBox t;
    // The top is centred, so each side gets half of what it leaves free. With L = 10, R = 210, DW
    // = 200 and fractionX = 0.4 the inset is 60, and rx1 and rx2 become 70 and 150.
    const double insetX = (1.0 - double(p.fractionX)) * plan.DW / 2;
    const double insetY = (1.0 - double(p.fractionY)) * plan.DH / 2;
    t.rx1 = RoundHalfEven(insetX + plan.L);
    t.rx2 = RoundHalfEven(plan.R - insetX);
    t.ry1 = RoundHalfEven(insetY + plan.T);
    t.ry2 = RoundHalfEven(plan.B - insetY);
    // A gable's band runs through to the plan's edges along the ridge, whatever the other fraction
    // holds.
    if (RidgeAlongY(p)) {
        t.ry1 = plan.T;
        t.ry2 = plan.B;
    } else if (RidgeAlongX(p)) {
        t.rx1 = plan.L;
        t.rx2 = plan.R;
    }
    return t;
}

RoofPlanDrawing DrawRoofPlan(const DimensionPictureLayout &l, float sizeX, float sizeY, const RoofParameters &p,
                             const QString &lengthFormat, const std::function<QSizeF(const QString &)> &measure)
{
    RoofPlanDrawing d;
    const FittedBox f = FitIntoArea(l, sizeX, sizeY);
    const RoofTopBox t = RoofTopOf(f, p);
    d.plan = f;
    d.top = t;
    const int L = f.L, T = f.T, Rt = f.R, B = f.B, m = l.m;

    // The roof.
    if (RidgeAlongY(p)) {
        // A gable roof is drawn as its two slopes, and the gap between them is the band.
        d.boxes.push_back({{L, T}, {t.rx1, B}});
        d.boxes.push_back({{t.rx2, T}, {Rt, B}});
    } else if (RidgeAlongX(p)) {
        d.boxes.push_back({{L, T}, {Rt, t.ry1}});
        d.boxes.push_back({{L, t.ry2}, {Rt, B}});
    } else {
        d.boxes.push_back({{L, T}, {Rt, B}});
        d.boxes.push_back({{t.rx1, t.ry1}, {t.rx2, t.ry2}});
        // The four hips join each corner of the plan to the same corner of the top.
        d.lines.emplace_back(L, T, t.rx1, t.ry1);
        d.lines.emplace_back(L, B, t.rx1, t.ry2);
        d.lines.emplace_back(Rt, T, t.rx2, t.ry1);
        d.lines.emplace_back(Rt, B, t.rx2, t.ry2);
    }

    // The text is measured before it is placed, so that place can centre it: with T = 100, B = 200
    // and a height of 10 it starts at 145, half its height above the middle.
    auto label = [&](float value, auto place) {
        const QString text = FormatNumber(double(value), lengthFormat);
        const QSizeF size = measure(text);
        d.labels.push_back({text, place(double(size.width()), double(size.height()))});
    };

    // The whole size Y on the right.
    d.lines.emplace_back(l.x2, T, l.x2, B);
    d.lines.emplace_back(l.x1 - m, T, l.x2 + m, T);
    d.lines.emplace_back(l.x1 - m, B, l.x2 + m, B);
    label(sizeY, [&](double, double h) { return QPointF(l.x2 + m / 2.0, (B + T - h) / 2); });

    // The chain of the top down the plan.
    if (!RidgeAlongY(p)) {
        d.lines.emplace_back(l.x1, T, l.x1, B);
        d.lines.emplace_back(l.x1 - m, t.ry1, l.x1 + m, t.ry1);
        d.lines.emplace_back(l.x1 - m, t.ry2, l.x1 + m, t.ry2);
        // Both slopes have the same length in plan: sizeY = 8 and fractionY = 0.5 label the chain
        // 2, 4, 2.
        const float slope = (1.0f - p.fractionY) * sizeY / 2;
        label(slope, [&](double, double h) { return QPointF(l.x1 + m / 2.0, (t.ry1 + T - h) / 2); });
        label(slope, [&](double, double h) { return QPointF(l.x1 + m / 2.0, (t.ry2 + B - h) / 2); });
        // A top without extent is a mere ridge line, and a label of 0 would land on the slopes'
        // labels.
        if (p.fractionY > 0)
            label(sizeY * p.fractionY,
                  [&](double, double h) { return QPointF(l.x1 + m / 2.0, (t.ry1 + t.ry2 - h) / 2); });
    }

    // The whole size X below.
    d.lines.emplace_back(L, l.y2, Rt, l.y2);
    // These two lines reach from the inner chain to the outer dimension and so mark the plan's
    // ends for both.
    d.lines.emplace_back(L, l.y1 - m, L, l.y2 + m);
    d.lines.emplace_back(Rt, l.y1 - m, Rt, l.y2 + m);
    label(sizeX, [&](double w, double) { return QPointF((Rt + L - w) / 2, l.y2); });

    // The chain of the top across the plan.
    if (!RidgeAlongX(p)) {
        d.lines.emplace_back(L, l.y1, Rt, l.y1);
        d.lines.emplace_back(t.rx1, l.y1 - m, t.rx1, l.y1 + m);
        d.lines.emplace_back(t.rx2, l.y1 - m, t.rx2, l.y1 + m);
        const float slope = (1.0f - p.fractionX) * sizeX / 2;
        // The slope labels stand above the chain line and the top's label below it, which keeps
        // neighbours apart when the plan is narrow.
        label(slope, [&](double w, double h) { return QPointF((L + t.rx1 - w) / 2, l.y1 - h); });
        label(slope, [&](double w, double h) { return QPointF((t.rx2 + Rt - w) / 2, l.y1 - h); });
        if (p.fractionX > 0)
            label(sizeX * p.fractionX, [&](double w, double) { return QPointF((t.rx1 + t.rx2 - w) / 2, l.y1); });
    }
    return d;
}

RoofGrab GrabRoofTop(const RoofTopBox &t, const RoofParameters &p, QPoint press, double reach)
{
    RoofGrab g;
    // Edges that a gable's band shares with the plan are left out, as they can't be dragged. The
    // distance must be below reach; one equal to it misses. On a narrow top both opposite edges
    // can be grabbed at once.
    if (!RidgeAlongX(p)) {
        g.g0 = std::abs(press.x() - t.rx1) < reach;
        g.g1 = std::abs(press.x() - t.rx2) < reach;
    }
    if (!RidgeAlongY(p)) {
        g.g2 = std::abs(press.y() - t.ry2) < reach;
        g.g3 = std::abs(press.y() - t.ry1) < reach;
    }
    return g;
}

void DragRoofTop(RoofParameters &p, const RoofGrab &g, QPoint delta, const FittedBox &plan)
{
    // Both ends move: the factor 2.
    const float dx = plan.DW > 0 ? 2.0f * float(delta.x()) / float(plan.DW) : 0.0f;
    const float dy = plan.DH > 0 ? 2.0f * float(delta.y()) / float(plan.DH) : 0.0f;
    // Moving the left edge right shrinks the top, moving the right edge right widens it. If both
    // were grabbed, the left one decides, so the two changes don't cancel out.
    if (g.g0)
        p.fractionX -= dx;
    else if (g.g1)
        p.fractionX += dx;
    p.fractionX = std::clamp(p.fractionX, 0.0f, 1.0f);
    // Picture y grows downwards, so the lower edge, g2, widens the top when moved down and the
    // upper edge, g3, shrinks it. The clamp stops the top at a ridge line or at the full plan.
    if (g.g2)
        p.fractionY += dy;
    else if (g.g3)
        p.fractionY -= dy;
    p.fractionY = std::clamp(p.fractionY, 0.0f, 1.0f);
}

} // namespace sora

#pragma once
// The roof's form as plain values: its record as the engine keeps it, the
// rules the roof dialog applies when the type or the direction changes, and
// the plan picture's geometry (what it draws, what a press grabs and how a
// drag moves the ends of the top). Picture coordinates are whole units
// (pixels), x to the right and y down; X runs across the picture, Y down it.

#include "shapes/dimension_picture_layout.h"

#include <QLine>
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

namespace sora {

/// RoofType: the entries of the dialog's type list.
enum RoofType : int {
    HipRoof = 0,   ///< "寄せ棟": four slopes run up to the top rectangle
    GableRoof = 1, ///< "切り妻": two slopes on opposite sides with a band between
};

/// RoofParameter, the record the engine keeps for a roof.
struct RoofParameters {
    int roofType = HipRoof;
    /// Hip: extent of the top along X / size X. Gable along Y: the band's width / X.
    float fractionX = 0;
    /// Hip: extent of the top along Y / size Y. Gable along X: the band's width / Y.
    float fractionY = 0;
    /// "厚み": a fraction of the size across the ridge (X when the ridge runs
    /// along Y, else Y); used by a gable roof.
    float third = 0;
    /// 1: a gable's ridge runs along Y; 0: along X.
    int direction = 0;
    friend bool operator==(const RoofParameters &, const RoofParameters &) = default;
};

/// True for a gable whose ridge runs along Y (the direction switch on).
inline bool RidgeAlongY(const RoofParameters &p) { return p.roofType == GableRoof && p.direction == 1; }
/// True for a gable whose ridge runs along X (the switch off).
inline bool RidgeAlongX(const RoofParameters &p) { return p.roofType == GableRoof && p.direction != 1; }

/// The third value's rule, when the direction changes or the type becomes a
/// gable: with a the band's fraction (X with the ridge along Y, else Y), a
/// third value above (1 - a) / 2 becomes (1 - a) / 4.
void ApplyThirdValueRule(RoofParameters &p);

/// A new type chosen from the list: nothing for the same type; otherwise
/// fractions above 1 become 1, a gable takes the third value's rule, and
/// the type changes. True when the record changed.
bool ChooseRoofType(RoofParameters &p, int roofType);

/// The largest "厚み" the dialog accepts, as a length: half of what the band
/// leaves of the size across the ridge.
float LargestThirdLength(const RoofParameters &p, float sizeX, float sizeY);

/// The top of the roof as drawn: the rectangle, ridge or point where the
/// slopes end, centred in the plan's box. A gable's band spans the whole box
/// along its ridge.
struct RoofTopBox {
    int rx1 = 0, ry1 = 0, rx2 = 0, ry2 = 0;
    friend bool operator==(const RoofTopBox &, const RoofTopBox &) = default;
};
RoofTopBox RoofTopOf(const FittedBox &plan, const RoofParameters &p);

/// An outline box from one corner to the other.
struct PlanBox {
    QPoint a, b;
    friend bool operator==(const PlanBox &, const PlanBox &) = default;
};
/// A label printed from its top left corner.
struct PlanLabel {
    QString text;
    QPointF topLeft;
    friend bool operator==(const PlanLabel &, const PlanLabel &) = default;
};
/// Everything the plan picture draws in black over its white ground.
struct RoofPlanDrawing {
    FittedBox plan;
    RoofTopBox top;
    std::vector<PlanBox> boxes;
    std::vector<QLine> lines;
    std::vector<PlanLabel> labels;
};

/// The plan of a roof `sizeX` by `sizeY` (display unit) in the layout: the
/// roof's boxes and hips, the whole sizes with their ticks, and the chains of
/// the top (across for a hip and a ridge along Y, down for a hip and a ridge
/// along X) with their lengths written with `lengthFormat`. `measure` gives a
/// label's text size.
RoofPlanDrawing DrawRoofPlan(const DimensionPictureLayout &layout, float sizeX, float sizeY,
                             const RoofParameters &p, const QString &lengthFormat,
                             const std::function<QSizeF(const QString &)> &measure);

/// What a press on the plan took hold of: the left (g0), right (g1), bottom
/// (g2) and top (g3) end of the top. A hip offers all four, a ridge along Y
/// the left and right ends, a ridge along X the top and bottom ones.
struct RoofGrab {
    bool g0 = false, g1 = false, g2 = false, g3 = false;
    friend bool operator==(const RoofGrab &, const RoofGrab &) = default;
};
/// The ends within `reach` (exclusive) of `press`, by its x for the left and
/// right ends and by its y for the bottom and top ones.
RoofGrab GrabRoofTop(const RoofTopBox &top, const RoofParameters &p, QPoint press, double reach);

/// One step of a drag by `delta` on a plan `plan`: the top stays centred, so
/// an end moved by d moves the other by d the other way. The grabbed left
/// end narrows the top as it moves right, the right end widens it, the
/// bottom end heightens it as it moves down, the top end lowers it; each
/// fraction then stays within 0..1.
void DragRoofTop(RoofParameters &p, const RoofGrab &grab, QPoint delta, const FittedBox &plan);

} // namespace sora

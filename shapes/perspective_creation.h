#pragma once
// Drawing a shape in the perspective pane, in up to three steps: the base is
// dragged on the base plane (through the placement base point, normal to
// the axis the perspective-axis setting gives), then the mouse, without a
// button, pulls the height along the plane's normal, and for a cylinder or
// a prism a third movement narrows or widens the top. Each step's outline
// is painted over the pane and read out in the status bar; the controller
// makes the shape when the last step is clicked.

#include "core/start/program_requests.h"
#include "shapes/creation_kinds.h"

#include "qvi.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace sora {

class ProgramContext;
struct CreationState;

/// The base plane of the perspective pane for perspective axis 0..2: its
/// normal axis (2 - axis) and the orthographic pane parallel to it
/// ((axis + 2) mod 3: the top pane for axis 0, the front pane for 1, the
/// side pane for 2), whose axes the read-outs and the sizing use.
struct PerspectiveBasePlane {
    int normalAxis = 2;
    int pane = 2;
};
PerspectiveBasePlane PerspectiveBasePlaneOf(int perspectiveAxis);

/// The corners in space of the outline of a band from `a` to `b` on a plane
/// normal to `normalAxis`: a wall footprint widened by `wallThickness`, the
/// rectangle's four corners, or `sides` points on the inscribed ellipse
/// (the Y-Z plane's a quarter turn later).
std::vector<Vector3> PerspectiveOutlineCorners(BandKind kind, int sides, int normalAxis, const Vector3 &a,
                                               const Vector3 &b, float wallThickness);

/// The top ratio of the third step: the distance of `q` from the top's
/// centre `c` over that of the top's end corner; with the grid on rounded
/// down to a multiple of 0.05; never above 1.
float PerspectiveTopRatio(const Vector3 &c, const Vector3 &q, const Vector3 &topEnd, bool gridOn);

/// "高さ 2700.0mm" and "上面比率 50.00%".
QString HeightStatusText(float height, int unitCode, const QString &lengthFormat);
QString TopRatioStatusText(float ratio);

/// What the perspective steps ask of the rest of the program.
struct PerspectiveCreationHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    std::function<float()> wallThickness;
    std::function<void()> repaint;
};

class PerspectiveCreation {
public:
    /// `context` (the perspective axis and the length format) and `state`
    /// must outlive the object.
    PerspectiveCreation(ProgramContext &context, CreationState &state, PerspectiveCreationHooks hooks);
    void setHooks(PerspectiveCreationHooks hooks) { m_hooks = std::move(hooks); }

    /// Mdl_ShowHeightStatus: one drag step of the base (phases 0 and 1), or
    /// one move of the height (2, 3) or top-ratio (4, 5) step; (x, y) and the
    /// press in pane pixels, Shift bit 1 squares the base.
    void Mdl_ShowHeightStatus(float pressX, float pressY, float x, float y, int shift);

    /// The outline of the current step, with the base's and the lines
    /// joining them from the height step on.
    void paint(QPainter &painter) const;

private:
    bool rayAt(float x, float y, Vector3 &origin, Vector3 &direction) const;
    void project(const std::vector<Vector3> &corners);

    ProgramContext &m_c;
    CreationState &m_s;
    PerspectiveCreationHooks m_hooks;
};

} // namespace sora

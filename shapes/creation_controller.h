#pragma once
// The creation commands and the armed creation mode (program state 12).
// ModelCreate_Click arms a kind of shape: the panes show its cursor and the
// status bar its help. The drawing area's mouse dispatch then hands every
// press, drag step and release in state 12 to this controller, which drags
// the band, makes the shape when the band is released in an orthographic
// pane and arms the same kind again, so that shapes can be drawn one after
// another until Esc, a double click or another command ends the mode.
//
// The controller keeps the state the orthographic and the perspective
// creation share (the g_Create* and band values); the perspective pane's
// steps are PerspectiveCreation's.

#include "core/start/program_requests.h"
#include "shapes/creation_kinds.h"
#include "shapes/new_shape_geometry.h"
#include "shapes/perspective_creation.h"
#include "shapes/rubber_band.h"

#include "panes/drop_placement.h" // PlacementBase
#include "qvi.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class QPainter;

namespace sora {

class ProgramContext;

/// The state of the creation in progress (one for the whole program).
struct CreationState {
    int g_CreateShapeType = 2;     ///< the shape type to create (99 a slab)
    BandKind g_CreateBandKind = BandKind::Rectangle;
    int g_CreateBandSides = 24;    ///< outline points of an ellipse or polygon; kept by the other kinds
    int g_CreateHasRatioPhase = 0; ///< 1: the perspective pane adds a top-ratio step
    /// 0 armed; 1 base band drawn; 2 height step begun; 3 height drawn; 4
    /// top-ratio step begun; 5 top ratio drawn (2 to 5 in the perspective pane only).
    int g_CreatePhase = 0;
    /// The pane the drag began in: 0..2 orthographic, 3 perspective, -1 a
    /// press the perspective pane refused.
    int g_CreatePane = 0;
    /// Start corner, end corner and (perspective height step) the two top corners.
    std::array<Vector3, 4> g_CreateCorners{};
    BandOutline g_Band;            ///< the outline drawn now (g_BandPoints, g_BandOutline)
    std::vector<QPoint> g_BasePoints; ///< the base outline kept while height and ratio are dragged
    /// The perspective pane's [0] dragged height and [1] top ratio (an
    /// ellipse's radius and aspect in an orthographic pane are g_Band's).
    std::array<float, 2> g_BandMeasure{};
    float g_CreateHeightSign = 1;  ///< +1 when the height was dragged along the base plane's normal
};

/// What the creation asks of the window, the panes and the subsystems
/// around it; a member left empty does nothing (answers false, -1 or a
/// default).
struct CreationHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    // ---- the window

    // ---- panes, selection, hierarchy
    /// The width of a pane in pixels.
    std::function<float(int pane)> paneWidth;
    /// The creation settings: default heights, wall thickness and the
    /// perspective pane's switches.
    std::function<CreationSettings()> creationDefaults;
    /// The parts tree shows the shapes of `part` as they are now.
    std::function<void(int part)> refreshPartsTree;

    // ---- later subsystems
    /// Creates a plug-in shape (the plug-in kind).
    std::function<void()> Mai_PluginModelCreate;
};

class CreationController {
public:
    /// `context` holds the program state, the selection and the length
    /// format; it must outlive the controller.
    CreationController(ProgramContext &context, CreationHooks hooks);

    void setHooks(CreationHooks hooks);
    CreationHooks &hooks() { return m_hooks; }
    CreationState &state() { return m_s; }
    const CreationState &state() const { return m_s; }

    /// The creation command of kind `index` (0..11); -1 only ends the
    /// two-point view command. A kind the engine cannot make yet does nothing.
    void ModelCreate_Click(int index);
    /// Arms kind `kind`: its help text, shape type, band and cursor, program state 12, phase 0.
    void Mai_SetCreateCursor(int kind);
    /// Leaves the armed mode: default pointer (unless the wall-opening mode
    /// is on), program state 1, "形状作成を中止しました", the selection ended
    /// when `doSelectOff` is non-zero, all panes redrawn, no kind pending.
    void Mai_CancelModelCreate(int doSelectOff);

    // ---- the mouse in state 12 (x, y in pane pixels)
    void press(int pane, float x, float y);
    /// A drag step with the button held, past the first pixel.
    void dragStep(int pane, float x, float y, int shift, float pressX, float pressY);
    /// A move without a button (the perspective pane's height and ratio steps).
    void follow(int pane, float x, float y, int shift, float pressX, float pressY);
    /// The left release; `dragPhase` -1 pressed only, -2 dragged.
    void release(int pane, int dragPhase);

    /// Mdl_ShowRectStatus: the band from the press to (x, y) in pane 0..2,
    /// squared with Shift, its outline and its read-out in the status bar.
    void Mdl_ShowRectStatus(int pane, float pressX, float pressY, float x, float y, int shift);
    /// Mdl_CreateShapeInPane: makes the shape of the band in pane 0..2 and
    /// selects it, or abandons the band.
    void Mdl_CreateShapeInPane(int pane);
    /// Mdl_CreateShapeFromRect: makes the shape drawn in the perspective
    /// pane from its base, its height and its top ratio, or abandons it.
    void Mdl_CreateShapeFromRect();

    /// Paints the band over pane `pane` while it is dragged there.
    void paintBand(QPainter &painter, int pane) const;

private:
    bool nothingSelected() const;
    bool perspectivePressAccepted(float x, float y);
    /// The scene point under pixel (x, y) of pane 0..2, snapped to the grid when snapping is on.
    bool cornerAt(int pane, float x, float y, Vector3 &corner) const;
    void abandonBand(const QString &why);
    void repaint(int pane) const;
    /// The shape of the band between corners 0 and 1, sized in `pane`'s
    /// axes (the sizing rules of `sizingPane`) and resting on the base plane
    /// on the side `baseDir` gives; true when it was made and selected.
    bool makeShape(int pane, int sizingPane, const Vector3 &baseDir);
    /// Phase 0 again; the pane the band was drawn in loses its outline.
    void endBand();
    void finishPerspectiveShape();

    ProgramContext &m_c;
    CreationHooks m_hooks;
    CreationState m_s;
    PerspectiveCreation m_perspective;
};

} // namespace sora

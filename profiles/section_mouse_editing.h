#pragma once
// The section editor's mouse and keyboard editing: the press, move and
// release of the picture (point picking with Shift and Ctrl, single-point
// drag, group drag, insertion in add mode, the selection band and the zoom
// band), the keys of the picture, the point fields, and the hit tests with
// their point-to-segment helpers (also used by the sweep route editing).
//
// Coordinates are profile units (y up): the window converts mouse positions
// with SectionView::pictureToView. Nothing here draws; each handler returns
// what the window has to do.

#include "profiles/section_arrangement.h"
#include "profiles/section_profile.h"
#include "profiles/section_view.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>

#include <optional>

namespace sora {

/// Texts of the mouse editing.
inline constexpr char kInvalidCoordinateText[] = "指定された座標は不正です。";

// ---- point-to-segment helpers -------------------------------------------------------

/// The foot of the perpendicular from P onto the line through S and E, and
/// P's distance from that line.
struct SegmentFoot {
    float fx = 0;
    float fy = 0;
    double d = 0;
};

/// Shp_FootPLin: foot and distance of P on the line S-E; a segment whose ends
/// coincide measures to that point (a vertical line through it).
SegmentFoot Shp_FootPLin(float px, float py, float sx, float sy, float ex, float ey);
/// Shp_ChkPLin: -1 when C lies strictly between S and E (C on their line),
/// 0 when it is on S or E, 1 outside.
int Shp_ChkPLin(float cx, float cy, float sx, float sy, float ex, float ey);
/// Shp_DistPLin: P's distance from the segment S-E: from the line when the
/// foot lies strictly inside, else from the nearer end (S on a tie).
float Shp_DistPLin(float px, float py, float sx, float sy, float ex, float ey);

// ---- outcomes ---------------------------------------------------------------------------

/// The picture's pointer while nothing is pressed.
enum class EditCursor { Default, ZoomIn, ZoomOut };

/// What a press, move, release or key did.
struct EditingOutcome {
    bool repaint = false;      ///< the profile, the marks or the band changed
    bool viewChanged = false;  ///< a zoom: scroll bars from the view, full repaint
    bool showPoint = false;    ///< the point fields show the current point again
    bool undoTaken = false;    ///< Shp_SaveUndo ran: enable Undo
    QString message;           ///< a message box (OK only) to show, else empty
    /// Set when rotate and both arrange commands are to be enabled (true) or
    /// disabled (false); unset: leave them.
    std::optional<bool> rotateArrangeEnabled;
    /// Set when the closed-profile rule runs: true when the profile is closed
    /// (mirror copy, both arrange commands and reverse disabled), false when
    /// open (all enabled).
    std::optional<bool> closedProfile;
    /// Delete key: ask kDeletePointsQuestion, then call confirmDelete().
    bool deleteConfirmationWanted = false;
    /// The picture's pointer from now on (set by every move).
    EditCursor cursor = EditCursor::Default;
    /// The status panel's new text, when a pick changed it.
    std::optional<QString> status;
    /// During the arc-centre pick the X and Y fields show the centre.
    std::optional<QPointF> arcCentreFields;
};

/// The three point fields (`Shp_ShowPoint`'s texts).
struct PointFieldTexts {
    QString number; ///< one blank and the 1-based number
    QString x;      ///< "0.00"
    QString y;      ///< "0.00"
};

class SectionMouseEditing {
public:
    /// None is owned; all outlive this. Presses and moves go to `picks`
    /// while the rotate handle or the arc-centre pick is active.
    SectionMouseEditing(SectionProfile &profile, SectionView &view, SectionArrangement &picks);

    // ---- modes -------------------------------------------------------------------------

    /// Add mode: a press on a segment inserts a point (`AddPointMode`).
    bool AddPointMode = true;
    /// The "SnapGrid" button: a single-point drag snaps to the grid.
    bool snapGrid = true;
    /// 1 magnify pick, -1 reduce pick, 0 none.
    int ZoomPick = 0;
    /// Ends a zoom pick and a band (right press, a press outside the
    /// picture, a scroll): `ZoomPick` = 0, `BandState` = 0.
    void cancelZoomPick();

    // ---- state ---------------------------------------------------------------------------

    /// 0 no band, 1 pressed, 2 drawn at least once.
    int BandState = 0;
    float BandStartX = 0, BandStartY = 0;
    float BandX1 = 0, BandY1 = 0, BandX2 = 0, BandY2 = 0;
    /// 1 from a press that picked or inserted a single point until the release.
    int PointDragging = 0;
    /// The current point where it was pressed or made current.
    float PressPointX = 0, PressPointY = 0;

    /// The band as last drawn, normalised; null when no band is shown
    /// (`BandState` 0).
    QRectF bandRect() const;
    /// The pointer for the current zoom pick.
    EditCursor cursor() const;

    // ---- hit tests ---------------------------------------------------------------------

    /// The lowest index whose point lies within the pick tolerance of (x, y), or -1.
    int Shp_HitPoint(float x, float y) const;
    /// The lowest segment index i (point i to i + 1) within the tolerance, or -1.
    int Shp_HitSegment(float x, float y) const;

    // ---- mouse ----------------------------------------------------------------------------

    /// During a pick (after the right button and the zoom pick) the press
    /// goes to the pick and selects or moves nothing.
    EditingOutcome press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF at);
    /// The button state is not consulted; during a pick the move goes to it.
    EditingOutcome move(QPointF at);
    EditingOutcome release(QPointF at);

    // ---- keys -----------------------------------------------------------------------------

    /// `EditPicture_KeyDown`: Shift + arrows step the current point; Space
    /// toggles its smoothness; Delete asks (deleteConfirmationWanted, or a
    /// refusal message); arrows move it by 0.05, with Ctrl by 0.01 (no undo copy).
    EditingOutcome keyDown(int key, Qt::KeyboardModifiers modifiers);
    /// After the Delete key's confirmation: the deletion the key meant.
    EditingOutcome confirmDelete();

    // ---- point fields -------------------------------------------------------------------

    /// Shp_ShowPoint's texts for point `index`.
    PointFieldTexts pointFields(int index) const;
    /// A typed point number (already range-checked, 0-based index): it becomes
    /// the current point and the press point.
    EditingOutcome makeCurrent(int index);
    /// Typed coordinates: takes the undo copy and moves the current point
    /// there (not checked against the visible area).
    EditingOutcome Shp_SetXYdata(float x, float y);

private:
    void startBand(QPointF at);
    EditingOutcome pressOnPoint(int k, Qt::KeyboardModifiers modifiers);
    EditingOutcome pressOffPoints(QPointF at);
    EditingOutcome releaseZoom(QPointF at);
    EditingOutcome releaseBand(QPointF at);
    void dragGroup(QPointF at);
    void takePressPoint();

    EditingOutcome handToPick(QPointF at, bool pressed);

    SectionProfile &m_profile;
    SectionView &m_view;
    SectionArrangement &m_picks;
};

} // namespace sora

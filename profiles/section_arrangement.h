#pragma once
// The section editor's arrangements and its two picks: "直線に並べる" places
// the selected points evenly on the line from the first to the last
// selected point; "円弧に並べる" starts the arc-centre pick, whose centre the
// pointer moves along the chord's perpendicular bisector until Enter or a
// double click places the points evenly on the arc; "任意" starts the rotate
// handle, which the pointer turns about the chord's midpoint until Enter or
// a double click turns the selection by the handle's angle. With equal
// division on, an arrangement first adds copies of the second-to-last
// selected point so that the run has the typed number of segments.
//
// Nothing here draws: the picture paints the handle, the arc preview and the
// centre marks from this state.

#include "profiles/section_chord.h"
#include "profiles/section_profile.h"

#include <QLineF>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>

namespace sora {

/// Texts of the arrangements and the picks.
inline constexpr char kLineArrangedText[] = "選択された点を直線化しました。";
inline constexpr char kPickArcCentreText[] = "円の中心となる点を指定してください。ﾀﾞﾌﾞﾙｸﾘｯｸで確定";
inline constexpr char kRotateHandleText[] = "回転:移動した位置を軸に回転。ﾀﾞﾌﾞﾙｸﾘｯｸで確定";
inline constexpr char kChordEndsCoincideText[] = "始点と終点が同じ座標です";
inline constexpr char kInvalidRadiusText[] = "半径の値が不正です";

/// The choices of the arrange menu and the side panel, as the window shows them.
struct ArrangeChoices {
    bool equalDivision = true;                       ///< "等間隔に分割" (SepChk)
    QString divisionCount = QStringLiteral("5");     ///< the text of SepCnt
    bool byCentre = true;                            ///< "中心点で指定", else "半径で指定"
    QString radius = QStringLiteral("0.5");          ///< the text of R_Text
    bool counterClockwise = true;                    ///< "反時計周り", else "時計周り"
};

/// What an arrangement command or a pick step did.
struct ArrangeOutcome {
    EditOutcome edit = EditOutcome::nothingToDo(); ///< Done: repaint; Refused: show its message
    std::optional<QString> status;                 ///< the status panel's new text, when it changes
    bool showPoint = false;                        ///< the point fields show the current point again
};

/// The arc preview: the arc from `start` counter-clockwise through `sweep`.
struct ArcPreview {
    QPointF centre;
    double radius = 0;
    double start = 0;
    double sweep = 0;
};

class SectionArrangement {
public:
    /// `profile` is not owned and outlives this.
    explicit SectionArrangement(SectionProfile &profile);

    /// The window keeps these in step with its menus and side panel.
    ArrangeChoices choices;

    // ---- state ----------------------------------------------------------------------

    /// The rotate handle is active (`RotateMode`).
    bool rotating() const { return m_rotateMode; }
    /// The arc centre is being picked (`ArcCentreMode`).
    bool pickingArcCentre() const { return m_arcCentreMode; }
    /// Either pick: presses and moves over the picture belong to it.
    bool picking() const { return m_rotateMode || m_arcCentreMode; }

    /// The chord the current pick works on, none before one was taken.
    const std::optional<SectionChord> &chord() const { return m_chord; }
    /// The arc centre as last placed (`ArcCentreX`, `ArcCentreY`).
    QPointF arcCentre() const { return m_arcCentre; }
    /// The angle that confirming the rotate handle turns into the rotation.
    double rotateAngle() const { return m_rotateAngle; }

    /// The rotate handle as shown, none when no handle is shown.
    std::optional<QLineF> handle() const;
    /// The arc preview as shown, none when none is shown (the radius method
    /// shows none until the pointer moves the centre).
    std::optional<ArcPreview> arcPreview() const;
    /// The two centres the radius allows, marked while a radius pick lasts.
    const std::optional<std::array<QPointF, 2>> &radiusCandidates() const { return m_candidates; }

    // ---- equal division -------------------------------------------------------------

    /// The division count typed: the text as a number, rounded to a whole
    /// number (halves to even); 0 for text that is no number.
    int divisionCount() const;
    /// With equal division on, inserts copies of the second-to-last selected
    /// point just before it, selected, so that the selection makes the typed
    /// number of segments; never beyond kMaxProfilePoints points, and
    /// nothing when the count is below the number of selected points.
    /// Answers the number of points inserted.
    int Shp_EqualDivision();

    // ---- commands ---------------------------------------------------------------------

    /// "直線に並べる": takes the undo copy, then (with two or more selected
    /// points) divides and places the selection evenly on the line between
    /// its first and last point, with the status kLineArrangedText.
    ArrangeOutcome arrangeLine();
    /// "円弧に並べる": takes the undo copy, ends a rotate handle and starts
    /// the arc-centre pick on the selection's chord: the centre starts at the
    /// chord's midpoint (centre method) or at the radius' preferred centre.
    /// Refused with kChordEndsCoincideText or kInvalidRadiusText; a pick
    /// already running then goes on unchanged.
    ArrangeOutcome beginArc();
    /// Enter or a double click during the arc pick: divides and places the
    /// selection evenly on the arc about the centre, and ends the pick.
    /// Nothing (the pick goes on) with fewer than two selected points.
    ArrangeOutcome arrangeArc();

    /// "任意": takes the undo copy, ends an arc pick and starts the rotate
    /// handle at rest along the chord. Without a chord (fewer than two
    /// selected points, or ends that coincide: refused with
    /// kChordEndsCoincideText) the handle stays hidden and confirming turns
    /// nothing.
    ArrangeOutcome beginRotate();
    /// Enter or a double click during the rotate handle: turns the selection
    /// by the handle's rotation (Shp_Rotate takes the undo copy) and ends it.
    ArrangeOutcome endRotate();

    /// A press (`pressed`) or a move of the pointer during a pick: the arc
    /// centre follows it on the bisector, or the handle turns to it (a move
    /// also shows the two angles in degrees). On the midpoint the handle stays.
    ArrangeOutcome pointerAt(QPointF at, bool pressed);
    /// Esc: both picks end with nothing applied; false when none was on.
    bool cancel();

private:
    /// The chord of the selection; none with fewer than two selected points
    /// (`coincide` tells whether the ends were on the same spot).
    std::optional<SectionChord> selectionChord(bool &coincide) const;
    void endPicks();

    SectionProfile &m_profile;
    bool m_rotateMode = false;
    bool m_arcCentreMode = false;
    std::optional<SectionChord> m_chord;
    QPointF m_arcCentre;
    bool m_arcPreviewShown = false;
    std::optional<std::array<QPointF, 2>> m_candidates;
    double m_rotateAngle = 0;
};

} // namespace sora

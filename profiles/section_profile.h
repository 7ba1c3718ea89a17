#pragma once
// The section editor's working profile: the points being edited
// (`WorkPoints`, each change mirrored into the shared g_ProfilePoints), the
// selection, the current point, the copy kept at opening that Restore and
// Cancel go back to, the one-level undo copy, and the point edits of the
// edit menu (rotate, reverse, mirror copy, delete, smoothing).
//
// Nothing here draws: every operation changes state and tells the caller what
// happened; the window repaints from the state and shows the messages.
//
// The window's opening runs, in this order: SectionView::fitToProfile and
// keepView, Shp_KeepParameter(), Shp_LoadParameter(), Shp_SaveUndo(), then
// SectionView::Shp_SetScrollBars.

#include "profiles/profile_arrays.h"

#include <QString>

#include <vector>

namespace sora {

/// Texts of the point edits' message boxes.
inline constexpr char kCannotDeletePointsText[] = "指定された点は削除出来ません。";
inline constexpr char kDeletePointsQuestion[] = "指定された点を削除します。よろしいですか。";
inline constexpr char kDeletePointsTitle[] = "編集";
inline constexpr char kMirrorCopyTooManyText[] = "鏡面コピーすると点の数が多すぎます。";
inline constexpr char kAllPointsCoincideText[] = "すべての頂点が重なっているため、形状作成できません。";

/// What a point edit did.
struct EditOutcome {
    enum class Kind {
        Done,        ///< the profile changed: repaint
        NothingToDo, ///< nothing changed, no message (too few points, no line to reflect across)
        Refused,     ///< nothing changed; show `message` (OK button only)
    };
    Kind kind = Kind::Done;
    QString message; ///< the refusal's text, empty otherwise

    bool done() const { return kind == Kind::Done; }
    bool refused() const { return kind == Kind::Refused; }
    static EditOutcome makeDone() { return {}; }
    static EditOutcome nothingToDo() { return {Kind::NothingToDo, {}}; }
    static EditOutcome refusal(const char *utf8Text) { return {Kind::Refused, QString::fromUtf8(utf8Text)}; }
};

/// `SelectState` values.
enum SelectStateValue : int {
    kNoMultipleSelection = 0, ///< at most the current point is marked
    kPointsSelected = 1,      ///< points selected by Shift, Ctrl, a band or select-all
    kSelectionDragged = 2,    ///< a press on a selected point: the selection is being moved
};

class SectionProfile {
public:
    /// Works on `arrays` (not owned, outlives this). The working points start
    /// empty: Shp_KeepParameter then Shp_LoadParameter fill them.
    explicit SectionProfile(ProfileArrays &arrays);

    ProfileArrays &arrays() { return m_arrays; }
    const ProfileArrays &arrays() const { return m_arrays; }

    // ---- reading the state ------------------------------------------------

    /// g_ProfileCount.
    int count() const { return m_arrays.g_ProfileCount; }
    /// `WorkPoints`(i); precondition 0 <= i < count().
    ProfilePoint point(int i) const { return WorkPoints[std::size_t(i)]; }
    /// The working points, count() of them in use (the vector may be larger).
    const std::vector<ProfilePoint> &workPoints() const { return WorkPoints; }
    /// g_ProfileFlags(i) is kSmoothPoint.
    bool isSmooth(int i) const;
    /// `PointSelected`(i) is 1.
    bool isSelected(int i) const;
    /// Drawn with the selected (red) mark: selected or the current point.
    bool isMarked(int i) const { return isSelected(i) || i == CurrentPoint; }
    /// Points with the selected mark: the selected ones and the current one.
    int markedCount() const;
    /// Points with `PointSelected` = 1.
    int selectedCount() const;
    /// The selected indexes in increasing order.
    std::vector<int> selectedIndexes() const;

    int currentPoint() const { return CurrentPoint; }
    int selectState() const { return SelectState; }

    /// The closed-profile rule's test: the first and the last working point
    /// are equal in x and in y (exact). False with fewer than 2 points.
    bool isClosed() const;
    /// True when two consecutive working points differ (OK and Preview need
    /// it; refused otherwise with kAllPointsCoincideText).
    bool Shp_CheckPoints() const;

    // ---- plain state changes ------------------------------------------------

    /// `CurrentPoint` = i (Shp_SetCurrent); precondition 0 <= i < count().
    void setCurrentPoint(int i) { CurrentPoint = i; }
    void setSelectState(int state) { SelectState = state; }
    /// `PointSelected`(i) = 1 or 0.
    void setSelected(int i, bool selected);
    /// Every `PointSelected` entry to 0 (`SelectState` unchanged).
    void clearSelectionMarks();
    /// "全て選択": every point selected, `SelectState` = 1.
    void selectAll();
    /// "全て選択解除": no point selected, `SelectState` = 0.
    void selectNone();

    /// `WorkPoints`(i) = (x, y), then Shp_MirrorPoint(i).
    void Shp_SetPoint(int i, float x, float y);
    void Shp_SetPoint(int i, ProfilePoint p) { Shp_SetPoint(i, p.x, p.y); }
    /// g_ProfilePoints(i) = `WorkPoints`(i).
    void Shp_MirrorPoint(int i);
    /// Inserts the corner point (x, y) at `index` (0..count()), shifting the
    /// points, flags and selection marks from there up by one. The new
    /// point's selection mark is the one that was at `index` before. Refused
    /// (false, nothing changes) when the profile already holds
    /// kMaxProfilePoints points.
    bool Shp_InsertPoint(int index, float x, float y);
    /// Space: the current point's smooth flag toggles between 1 and 0. No undo copy.
    void Shp_ToggleSmooth();

    // ---- kept copy (Restore, Cancel) ---------------------------------------

    /// Keeps count, points and flags of the shared arrays as the opening state.
    void Shp_KeepParameter();
    /// Puts the opening state back into the shared arrays and the working
    /// points: no selection, `SelectState` 0, `CurrentPoint` 0, Undo unavailable.
    void Shp_LoadParameter();
    /// The count kept at opening.
    int keptCount() const { return KeptCount; }

    // ---- one-level undo ------------------------------------------------------

    /// Copies the working points and flags as the undo copy; Undo becomes available.
    void Shp_SaveUndo();
    /// Puts the undo copy back: the count, the working and shared points and
    /// the flags; the arrays are sized to the restored count and
    /// `CurrentPoint` is clamped into it (the selection marks beyond it go).
    /// Does not change undoAvailable().
    void Shp_RestoreUndo();
    /// "元に戻す": Shp_RestoreUndo() and Undo unavailable; NothingToDo when
    /// Undo was not available.
    EditOutcome undo();
    bool undoAvailable() const { return m_undoAvailable; }
    /// The window's opening and Restore disable Undo.
    void setUndoAvailable(bool available) { m_undoAvailable = available; }

    // ---- the point edits ------------------------------------------------------

    /// Takes the undo copy, then rotates the selected points counter-clockwise
    /// by `degrees` about the midpoint of the first and the last selected
    /// point. NothingToDo with fewer than 2 selected points.
    EditOutcome Shp_Rotate(double degrees);
    /// Reflects the selected points between the first and the last selected
    /// point across the line through those two (no undo copy). NothingToDo
    /// with fewer than 2 selected points or when the two ends coincide.
    EditOutcome Shp_Flip();
    /// "反転": Shp_SaveUndo() then Shp_Flip().
    EditOutcome reverse();
    /// "鏡面コピー": takes the undo copy, then appends the mirror image of
    /// points n-2 .. 0 across the line through the first and the last point,
    /// with their flags, so the profile ends where it starts (2n - 1 points,
    /// closed). NothingToDo with fewer than 2 points or when the first and the
    /// last point coincide; Refused (kMirrorCopyTooManyText) when 2n - 1 would
    /// exceed kMaxProfilePoints.
    EditOutcome mirrorCopy();

    /// Whether the selected points may be deleted: Refused
    /// (kCannotDeletePointsText) when fewer than 2 points would remain,
    /// NothingToDo when no point is selected, Done when the window may ask
    /// kDeletePointsQuestion and then call Shp_DeleteSelected().
    EditOutcome checkDeleteSelected() const;
    /// Deletes the selected points (no check, no undo copy): `SelectState` 0,
    /// `CurrentPoint` clamped into the new count. Precondition:
    /// checkDeleteSelected() gave Done.
    void Shp_DeleteSelected();
    /// Whether the current point may be deleted: Refused
    /// (kCannotDeletePointsText) with 2 points or fewer, else Done.
    EditOutcome checkDeleteCurrent() const;
    /// Deletes the current point (no check, no undo copy); the point before it
    /// becomes current (the new first point when it was the first).
    /// Precondition: checkDeleteCurrent() gave Done.
    void Shp_DeleteCurrent();
    /// The deletion the Delete command and key mean: the current point while
    /// `SelectState` is below 1, else the selection.
    bool deletesSelection() const { return SelectState >= kPointsSelected; }
    EditOutcome checkDelete() const { return deletesSelection() ? checkDeleteSelected() : checkDeleteCurrent(); }
    void deleteChecked()
    {
        if (deletesSelection())
            Shp_DeleteSelected();
        else
            Shp_DeleteCurrent();
    }

    /// "スムーズ設定" (true: takes the undo copy) and "スムーズ解除" (false: no
    /// undo copy): the flag of every selected point and of the current point.
    void setSmoothing(bool smooth);

private:
    void sizeArrays(int count);

    ProfileArrays &m_arrays;

    std::vector<ProfilePoint> WorkPoints;
    std::vector<int> PointSelected; ///< 1 selected, 0 not; parallel to WorkPoints
    int CurrentPoint = 0;
    int SelectState = kNoMultipleSelection;

    int KeptCount = 0;
    std::vector<ProfilePoint> KeptProfilePoints;
    std::vector<ProfilePoint> KeptWorkPoints;
    std::vector<int> KeptProfileFlags;

    int UndoCount = 0;
    std::vector<ProfilePoint> UndoPoints;
    std::vector<int> UndoFlags;
    bool m_undoAvailable = false;
};

} // namespace sora

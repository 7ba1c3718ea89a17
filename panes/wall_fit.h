#pragma once
// The wall-opening fit: in the wall-opening mode a part such as a window or a
// door that is moved, dropped, aligned or edited numerically cuts its own
// opening into every wall it stands in. The opening takes the part's width
// and height and follows it along the wall, and the part turns to lie along
// the wall. Every wall is recorded before its opening first changes, so that
// Cancel, Restore and undo can put the old openings back.
//
// The opening of one wall is plain geometry (FitWallOpening); the class
// below walks the walls through the engine and keeps the list of changed
// walls.

#include "qvi.h"

#include <functional>
#include <vector>

namespace sora {

struct WorkingState;

/// A wall's placement from its shape offset: centre, angle about z in
/// degrees, and size (x the length, y the thickness, z the height).
struct WallPlacement {
    Vector3 centre{};
    float angle = 0;
    Vector3 size{1, 1, 1};
};

/// The opening of a wall as fractions: width of the length, height of the
/// height, start along the wall from its end at minus half the length on
/// its own x axis, and sill above the wall's bottom.
struct WallOpening {
    float width = 0;
    float height = 0;
    float start = 0;
    float sill = 0;
    friend bool operator==(const WallOpening &, const WallOpening &) = default;
};

/// What one wall makes of a part standing in it.
struct OpeningFit {
    /// False: the wall keeps its opening as it is (the part leaves nothing of
    /// the wall's length or height to cut, or would cut the whole wall).
    bool cuts = false;
    WallOpening opening;
    /// The part's angle about z so that it lies along the wall, in (-180, 180].
    float rotationZ = 0;
    /// The perspective pane's move plane that follows the wall during a
    /// drag: 1 (x-z) for a wall that runs nearer x, 2 (y-z) otherwise.
    int perspectiveAxis = 1;
};

/// The opening one wall gets around a part. `extent` is the part's own box
/// times its size (the box before its scale), `centre` the middle of its box
/// in the wall's level, `rotationZ` its present angle about z. A part whose
/// y extent is at least its x extent is turned by a further 90 degrees; of
/// the two ways along the wall the one nearer the part's present angle is
/// kept.
OpeningFit FitWallOpening(const WallPlacement &wall, const Vector3 &extent, const Vector3 &centre, float rotationZ);

/// Whether a point of the wall's level stands in the wall (Prt_IsPointInWall
/// with the wall's own placement).
bool WallHoldsPoint(const WallPlacement &wall, const Vector3 &point);

/// One changed wall and the seven wall values it had before its first change.
struct WallRow {
    int group = -1;
    int shape = -1;
    int openingKind = 0;
    float width = 0;
    float height = 0;
    float sill = 0;
    float start = 0;
    int sectionType = 0;
    int innerOffset = 0;
};

struct WallFitHooks {
    /// Puts the offset that a wall-opening drag kept before its first fit back
    /// into the undo offset record (the drag moved that record along with
    /// each wall-following step) and forgets it; nothing when none was kept.
    std::function<void()> restoreKeptOffset;
    /// Forgets that offset (a new collect starts afresh).
    std::function<void()> forgetKeptOffset;
};

class WallOpeningFit {
public:
    /// `state` names the selected part and holds the perspective pane's move
    /// plane; it is not owned.
    explicit WallOpeningFit(WorkingState &state, WallFitHooks hooks = {});
    void setHooks(WallFitHooks hooks) { m_hooks = std::move(hooks); }

    /// Prt_FitWalls: fits the openings of every wall that holds `position`
    /// around the selected part and turns `rotation` about z to lie along the
    /// last one fitted. The position is not changed; the caller writes the
    /// offset to the engine. True when, during a mouse drag, the perspective
    /// pane's move plane changed to follow a wall.
    bool Prt_FitWalls(const Vector3 &position, Vector3 &rotation, const Vector3 &size);
    /// Prt_CollectWallsAtPart: empties the list, then records every wall that
    /// `part` stands in, before a dialog or a key edits the part.
    void Prt_CollectWallsAtPart(int part);
    /// Prt_RecordWall: the wall's present values join the list unless it is
    /// already listed. The wall's row in the list; null when its values
    /// cannot be read.
    const WallRow *Prt_RecordWall(int group, int shape);
    /// Prt_RestoreFittedWalls: every listed wall gets its recorded values
    /// back, the offset a drag kept goes back into the undo offset record,
    /// and the list is emptied.
    void Prt_RestoreFittedWalls();
    /// The list emptied at the press that starts a drag (g_WallListCount = 0).
    void clearWallList() { m_walls.clear(); }

    const std::vector<WallRow> &g_WallList() const { return m_walls; }
    int g_WallListCount() const { return int(m_walls.size()); }

    /// The instance group whose walls a part cuts: the group of the part that
    /// holds it; -1 none.
    static int wallGroupOf(int part);

private:
    WorkingState &m_state;
    WallFitHooks m_hooks;
    std::vector<WallRow> m_walls;
};

} // namespace sora

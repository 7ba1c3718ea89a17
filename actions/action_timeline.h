#pragma once
// The time grid of the schedule editor's timelines: one frame column is
// 1/Fps second and CellWidth pixels wide, the last pixel of a column being a
// gap that belongs to no key. Content x counts from time 0; a window x is
// content x minus the scroll offset (first visible column times CellWidth).
// Every place that turns a time into a column (key positions, hit tests,
// the overlap check, the marks) goes through FrameColumn, so that they can
// never disagree about which column a key stands in.

#include <vector>

namespace sora {

/// The frame column of a time in seconds: the whole number of frames, with
/// a thousandth of a frame of tolerance so that a time stored as a float a
/// little below a frame boundary (0.2499999 s at 4 fps) still counts as that
/// frame. Negative times count from column 0 down.
int FrameColumn(double seconds, int fps);

struct TimelineGrid {
    int Fps = 4;       ///< frames per second: 4, 10 or 20
    int CellWidth = 8; ///< pixels of one frame column (at least 2)
    int RowHeight = 12;

    /// Content x of the column a time stands in (its left edge).
    int xOfTime(double seconds) const { return FrameColumn(seconds, Fps) * CellWidth; }
    /// Seconds at a content x (x / CellWidth / Fps).
    double timeOfX(int x) const { return double(x) / CellWidth / Fps; }
    /// The left edge of the column holding x (rounded down, also below 0).
    int columnStart(int x) const;
    /// x lies on a column's key cell (not on its gap pixel): from the
    /// column start to CellWidth - 2 past it.
    bool onCell(int x, int columnX) const { return x >= columnX && x <= columnX + CellWidth - 2; }
};

/// One label of the seconds ruler: the whole second and the x of its
/// column's left edge, measured from the left of the timeline picture.
struct RulerMark {
    int x = 0;
    int second = 0;
};

/// The labels of the seconds ruler over a timeline `stripWidth` pixels wide
/// whose first visible column is `firstColumn`: the first whole second at or
/// after that column, then one every second while the distance from the
/// first label stays within the width less two columns.
std::vector<RulerMark> RulerMarks(const TimelineGrid &grid, int firstColumn, int stripWidth);

/// The scroll bar of a timeline has no fixed end: when its value reaches
/// its maximum, the maximum grows by 10 columns, while that stays within
/// 32767. Answers the maximum to set.
int ExtendedScrollMaximum(int value, int maximum);

} // namespace sora

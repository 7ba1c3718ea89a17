#pragma once
// Where the preview of a part's action stands at a time: the column of the
// play-back band while the action plays, and the time the preview stops at,
// both from the seconds since the preview started and the time L of the
// action's last key. Times are compared in single precision, as the key
// times are kept.

namespace sora {

/// The band's column and the way it moves.
struct PreviewBand {
    int column = 0;
    bool movingRight = true;

    friend bool operator==(const PreviewBand &, const PreviewBand &) = default;
};

/// `elapsed` taken back by whole round trips (2L) until it is at most 2L;
/// for ActionType 1 a time past L is then taken back by L. A last key at
/// time 0 or less gives 0 (nothing plays).
float previewPlayTime(double elapsed, float lastKeyTime, int actionType);

/// The band at play time `t` (previewPlayTime): on the way back of a round
/// trip (type 2, t at or past L) it moves left from column Int((2L - t) ×
/// fps); otherwise while the engine reports the part running forward
/// (`status` 1) it moves right at Int(t × fps); any other status plays back
/// towards the start, leftwards at Int((L - t) × fps).
PreviewBand previewBandAt(float t, float lastKeyTime, int actionType, int status, int fps);

/// The time a stop by the user leaves the part at: `elapsed` folded into one
/// forward run (taken back by round trips, then a time past L mirrored to
/// 2L - t), whatever the type. 0 for a last key at 0 or less.
float previewStopTime(double elapsed, float lastKeyTime);

/// The column start of time `t` at `fps` frames per second: Fix(t × fps) ×
/// cellWidth.
int previewCursorX(float t, int fps, int cellWidth);

} // namespace sora

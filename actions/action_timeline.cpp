/*
 * Turns times into timeline columns and pixels, and places the ruler's labels from the first whole
 * second in view, one second's width apart.
 */
#include "actions/action_timeline.h"

#include <cmath>

namespace sora {

int FrameColumn(double seconds, int fps)
{
    return int(std::floor(seconds * fps + 0.001));
}

int TimelineGrid::columnStart(int x) const
{
    return int(std::floor(double(x) / CellWidth)) * CellWidth;
}

std::vector<RulerMark> RulerMarks(const TimelineGrid &grid, int firstColumn, int stripWidth)
{
    std::vector<RulerMark> marks;
    const int fps = grid.Fps;
    const int w = grid.CellWidth;
    if (fps < 1 || w < 1 || firstColumn < 0)
        return marks;
    int second = firstColumn / fps;
    int x0 = 0;
    // With 4 fps, 8-pixel columns and first column 5, r is 1, so the first label is second 2 at x
    // 24.
    if (const int r = firstColumn % fps; r != 0) {
        x0 = (fps - r) * w;
        ++second;
    }
    for (int a = 0; a <= stripWidth - 2 * w; a += w * fps)
        marks.push_back({x0 + a, second++});
    return marks;
}

int ExtendedScrollMaximum(int value, int maximum)
{
    if (value >= maximum && maximum + 10 <= 32767)
        return maximum + 10;
    return maximum;
}

} // namespace sora

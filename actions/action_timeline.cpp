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

int ExtendedScrollMaximum(int value, int maximum)
{
    if (value >= maximum && maximum + 10 <= 32767)
        return maximum + 10;
    return maximum;
}

} // namespace sora

#include "palette/thumbnail_row.h"

#include <algorithm>

namespace sora {

ThumbnailRowSpan ThumbnailRow(int areaWidth, int boxWidth, int firstShown, int fileCount)
{
    ThumbnailRowSpan span;
    if (boxWidth + 3 <= 0)
        return span;
    span.columns = std::max((areaWidth - 2) / (boxWidth + 3), 0);
    if (span.columns == 0 || fileCount <= 0)
        return span;
    const int first = firstShown > fileCount - 1 || firstShown < 0 ? 0 : firstShown;
    span.first = first / span.columns * span.columns;
    span.count = std::min(span.columns, fileCount - span.first);
    return span;
}

} // namespace sora

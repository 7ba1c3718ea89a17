#pragma once
// The colour palette's "使用中" tab: the scene's own colours listed as the
// tab's files, and the sample picture each one shows.

#include "palette/palette_file_list.h"

#include <QImage>
#include <QString>

#include <vector>

namespace sora {

class PaletteClass;

/// One scene colour as the tab lists it.
struct SceneColourItem {
    int index = -1; ///< the engine's colour index
    QString name;
};

/// Pal_ListUsedColors: the current file list becomes `colours`, one entry
/// each with its name, the cell size and, as its length, the negated engine
/// colour index. A first shown file past the end goes back to 0, a chosen
/// file past the end is cleared; `view` takes both.
void ListUsedColours(PaletteClass &model, const std::vector<SceneColourItem> &colours, int cellSize,
                     PaletteViewPosition &view);

/// The engine colour an entry of the "使用中" list stands for (its length
/// negated); -1 for a length above 0.
inline int SceneColourOfLength(int length) { return length > 0 ? -1 : -length; }

/// Scene colour `index` painted as a sample on the checker board, `side`
/// pixels square; a null image when the engine has no such colour.
QImage SceneColourSample(int index, int side);

} // namespace sora

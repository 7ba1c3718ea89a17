/*
 * Fills the palette's file list with scene colours and paints samples of them. The list's length
 * field carries the engine index, which SceneColourOfLength can turn back.
 */
#include "palette/used_colours.h"

#include "library/palette_class.h"
#include "platform/colour_sample.h"
#include "qvi.h"

namespace sora {

void ListUsedColours(PaletteClass &model, const std::vector<SceneColourItem> &colours, int cellSize,
                     PaletteViewPosition &view)
{
    const int count = int(colours.size());
    model.setCurFileNum(count);
    for (int i = 0; i < count; ++i) {
        model.setCurFileName(i, colours[size_t(i)].name);
        model.setCurFileWidth(i, cellSize);
        model.setCurFileHeight(i, cellSize);
        // Colour 12 is stored as -12, and colour 0 stays 0.
        model.setCurFileLength(i, -colours[size_t(i)].index);
        model.setCurFilePathNo(i, 0);
    }
    // For an empty list the limit is -1, so the position is set to 0, while a selection of -1
    // stays.
    if (model.CurPopupItemFilePt().value_or(0) > count - 1)
        model.setCurPopupItemFilePt(0);
    if (model.CurPopupItemSelFile().value_or(-1) > count - 1)
        model.setCurPopupItemSelFile(-1);
    view.firstShownFile = model.CurPopupItemFilePt().value_or(0);
    view.selectedFile = model.CurPopupItemSelFile().value_or(-1);
}

QImage SceneColourSample(int index, int side)
{
    qv::ColourRecord colour;
    QString name;
    // A negative index, such as SceneColourOfLength's -1, ends here before the engine is asked.
    if (index < 0 || Qvi_GetColor(index, colour, name) != 0)
        return {};
    return qv::paintColourSample(colour, QSize(side, side));
}

} // namespace sora

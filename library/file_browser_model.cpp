/*
 * Holds the browser's decisions as plain functions and small value classes, so they can run
 * without a window. SearchFolder() turns a family and a list position into files, GridGeometry
 * places a page of them with the help of CalcImgSize(), and BrowserPaging tracks which file the
 * first cell shows and which is selected. Cell numbers count from 0 on the current page;
 * BrowserPaging::fileOfCell() converts them to indexes into the file list. DecideOk() returns an
 * outcome for the caller to carry out.
 */
#include "library/file_browser_model.h"

#include "qvi.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace sora {

// The order is tied to SearchKinds(): entry 0 stands for both kinds, entries 1 and 2 for one each.
// Change the two together.
QStringList FileKindListTexts(int family)
{
    if (family == ModelFamily)
        return {QStringLiteral("すべてのデータ(*.v3i;*.qrm)"), QStringLiteral("V3Iデータ(*.v3i)"),
                QStringLiteral("QRMデータ(*.qrm)")};
    return {QStringLiteral("すべてのイメージデータ(*.bmp;*.mtb)"), QStringLiteral("BMP(*.bmp)"),
            QStringLiteral("MTB(*.mtb)")};
}

// Turns a list position into FileKind values by offset: model entry 2 gives 1 (Qrm), image entry 1
// gives 2 (Bmp). Anything below 1, such as -1 for no choice, searches both kinds. The index is
// expected to be at most 2.
std::vector<int> SearchKinds(int family, int comboIndex)
{
    if (family == ModelFamily)
        return comboIndex < 1 ? std::vector<int>{FileKind::V3i, FileKind::Qrm} : std::vector<int>{comboIndex - 1};
    return comboIndex < 1 ? std::vector<int>{FileKind::Bmp, FileKind::Mtb} : std::vector<int>{comboIndex + 1};
}

QString KindExtension(int kind)
{
    switch (kind) {
    case FileKind::V3i: return QStringLiteral("v3i");
    case FileKind::Qrm: return QStringLiteral("qrm");
    case FileKind::Bmp: return QStringLiteral("bmp");
    case FileKind::Mtb: return QStringLiteral("mtb");
    default: return QString();
    }
}

BrowserFile ReadPictureFacts(const QString &folder, const QString &name, int kind)
{
    BrowserFile file;
    file.name = name;
    file.kind = kind;
    int width = 0, height = 0, bits = 0, length = 0;
    // The engine's message switch is 0 only during the query and then returns to its earlier
    // value, whatever the status.
    const int previous = Qvi_SetMessageSwitch(0);
    const int status = Qvi_GetBmpSize(folder + name, width, height, bits, length);
    Qvi_SetMessageSwitch(previous);
    // A file that fails here is still listed, with its name, kind and zero facts.
    if (status == 0 && length > 0) {
        file.width = width;
        file.height = height;
        file.bits = bits;
        file.length = length;
    }
    return file;
}

// The folder is listed once and filtered for each kind. With "b.BMP", "c.mtb" and "A.bmp" the
// first image entry gives A.bmp, b.BMP, c.mtb. A folder that does not exist gives an empty list.
std::vector<BrowserFile> SearchFolder(const QString &folder, int family, int comboIndex)
{
    std::vector<BrowserFile> files;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (int kind : SearchKinds(family, comboIndex)) {
        const QString suffix = u'.' + KindExtension(kind);
        QStringList matching;
        for (const QString &name : names)
            if (name.endsWith(suffix, Qt::CaseInsensitive))
                matching << name;
        std::sort(matching.begin(), matching.end(), [](const QString &a, const QString &b) {
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            // Names that differ only in case compare equal above; the second comparison gives them
            // a fixed order, which std::sort alone would not.
            return c != 0 ? c < 0 : a < b;
        });
        for (const QString &name : matching)
            files.push_back(ReadPictureFacts(folder, name, kind));
    }
    return files;
}

// The side that fills its box first sets the scale, and small pictures are enlarged too. A 200x100
// picture in a 64x64 box compares 100/64 with 200/64, takes the full width of 64, gets a height of
// 64*100/200 = 32 and an offY of 16.
FitResult CalcImgSize(int boxWidth, int boxHeight, int picWidth, int picHeight)
{
    FitResult r;
    // A zero side would divide by zero below, so the result is the whole box without an offset.
    if (boxWidth == 0 || boxHeight == 0 || picWidth == 0 || picHeight == 0) {
        r.fitWidth = boxWidth;
        r.fitHeight = boxHeight;
        return r;
    }
    if (double(picHeight) / boxHeight >= double(picWidth) / boxWidth) {
        r.fitHeight = boxHeight;
        // The product is formed in 64 bits, so large sides do not overflow an int.
        r.fitWidth = RoundHalfEven(double(qint64(boxHeight) * picWidth) / picHeight);
        r.offX = RoundHalfEven((boxWidth - r.fitWidth) / 2.0);
    } else {
        r.fitWidth = boxWidth;
        r.fitHeight = RoundHalfEven(double(qint64(boxWidth) * picHeight) / picWidth);
        r.offY = RoundHalfEven((boxHeight - r.fitHeight) / 2.0);
    }
    return r;
}

GridSpec GridForOption(int option)
{
    switch (option) {
    case 0: return {12, 8, 32, false};
    case 2: return {3, 2, 128, true};
    default: return {6, 4, 64, true};
    }
}

// The space left over by the cells is shared among one more gap than there are cells. Six columns
// of 64 in a width of 440 leave 56, so gapX is 56/7 = 8; four rows in a height of 320 leave 64, so
// gapY is 12.8, rounded to 13. Cell 7 (column 1, row 1) then starts at left 72+8 = 80 and top 77+8
// = 85.
GridGeometry::GridGeometry(const GridSpec &grid, int areaWidth, int areaHeight)
    : m_grid(grid),
      m_gapX(RoundHalfEven(double(areaWidth - grid.columns * grid.cellSize) / (grid.columns + 1))),
      m_gapY(RoundHalfEven(double(areaHeight - grid.rows * grid.cellSize) / (grid.rows + 1)))
{
}

QRect GridGeometry::cellRect(int i) const
{
    // The first row's top margin is gapX, like its left margin; the gap under
    // each row holds the names.
    const int left = (m_grid.cellSize + m_gapX) * (i % m_grid.columns) + m_gapX;
    const int top = (i / m_grid.columns) * (m_grid.cellSize + m_gapY) + m_gapX;
    return QRect(left, top, m_grid.cellSize, m_grid.cellSize);
}

QRect GridGeometry::thumbnailRect(int i, int picWidth, int picHeight) const
{
    const FitResult fit = CalcImgSize(m_grid.cellSize, m_grid.cellSize, picWidth, picHeight);
    const QRect cell = cellRect(i);
    return QRect(cell.left() + fit.offX, cell.top() + fit.offY, fit.fitWidth, fit.fitHeight);
}

QRect GridGeometry::nameRect(int i) const
{
    const QRect cell = cellRect(i);
    // QRect::bottom() is the last row inside the cell, hence the +1. The height stays at least 1
    // even when the area is too small and gapY is zero or negative.
    return QRect(cell.left(), cell.bottom() + 1, m_grid.cellSize, std::max(m_gapY, 1));
}

int GridGeometry::cellAt(const QPoint &point) const
{
    for (int i = 0; i < m_grid.cells(); ++i)
        if (cellRect(i).contains(point))
            return i;
    return -1;
}

void BrowserPaging::newSearch(int count)
{
    fileCount = count;
    // Must precede scrollSet(), which derives the page from it: a leftover 48 with 24 cells would
    // put the bar on page 2 of the new list.
    firstShown = 0;
    scrollSet();
    selectedIndex = -1;
    firstShown = 0;
}

void BrowserPaging::scrollSet()
{
    if (fileCount == 0 || grid.columns == 0 || grid.rows == 0) {
        scrollEnabled = false;
        return;
    }
    scrollEnabled = true;
    const int cells = grid.cells();
    // The maximum is the zero-based number of the last page: with 24 cells, 48 files give 1 and 50
    // files give 2.
    int maximum = fileCount / cells - 1 + (fileCount % cells > 0 ? 1 : 0);
    maximum = std::max(maximum, 0);
    const int page = firstShown / cells;
    maximum = std::max(maximum, page);
    scrollMaximum = maximum;
    // Only a changed page goes through scrollChanged(), which moves firstShown to the start of
    // that page; otherwise firstShown stays as it is.
    if (scrollValue != page)
        scrollChanged(page);
}

void BrowserPaging::scrollChanged(int value)
{
    scrollValue = value;
    const int cells = grid.cells();
    firstShown = value * cells;
    // With 24 cells on page 1, selections 24 to 35 survive and 36 is dropped.
    if (selectedIndex >= 0 && (selectedIndex < firstShown || selectedIndex >= firstShown + cells / 2.0))
        selectedIndex = -1;
}

// With 100 files, file 50 selected and firstShown 0, a change from option 0 to 1 sets firstShown
// to 50/6*6 = 48. scrollSet() then moves the bar to page 48/24 = 2, and the selection is kept.
void BrowserPaging::chooseGrid(int option)
{
    grid = GridForOption(option);
    const int columns = grid.columns;
    if (selectedIndex >= 0
        && (selectedIndex < firstShown || selectedIndex >= firstShown + columns * columns / 2.0)) {
        firstShown = selectedIndex / columns * columns;
        // Limits the top row near the end of the list: 50 files in 6 columns fill 55/6 = 9 rows,
        // so the top row is at most 9-3 = 6 and firstShown at most 36.
        const int last = RoundHalfEven((fileCount + columns - 1) / columns - columns / 2.0);
        if (double(firstShown) / columns > last)
            firstShown = last * columns;
    }
    scrollSet();
}

// On a partly filled last page, with 50 files and firstShown 48, cell 1 gives file 49 and cell 2
// gives -1.
int BrowserPaging::fileOfCell(int cell) const
{
    const int f = firstShown + cell;
    return cell >= 0 && cell < grid.cells() && f < fileCount ? f : -1;
}

bool OkEnabled(int browserMode, bool colourOptionChosen, bool enable)
{
    // A plain colour background needs no file, so OK is available there without a selection.
    return (browserMode == BackgroundMode && colourOptionChosen) || enable;
}

QString BlackAndWhiteMessage()
{
    return QStringLiteral("このイメージは、白黒です。\nテクスチャはカラーでないと利用できません。");
}

QString TextureSizeMessage(int width, int height)
{
    return QStringLiteral("このイメージのサイズは、%1×%2です。\nテクスチャは縦及び横のサイズがそれぞれ\n"
                          "２のべき乗のイメージでないと利用できません。")
        .arg(width)
        .arg(height);
}

OkOutcome DecideOk(int browserMode, int family, bool dragMode, bool checkTexture, const BrowserFile *selected)
{
    OkOutcome out;
    // Tested before the selection, because a background can be confirmed without a file.
    if (browserMode == BackgroundMode) {
        out.browseResult = 1;
        out.action = OkOutcome::Close;
        return out;
    }
    if (!selected) {
        out.browseResult = 0;
        out.backToEditMode = true;
        return out;
    }
    if (family == ModelFamily) {
        out.browseResult = 1;
        out.action = dragMode ? OkOutcome::ReadAndClose : OkOutcome::Close;
        return out;
    }
    if (checkTexture) {
        // A refusal leaves the default result 0 and StayOpen, so the user can pick another file.
        // Colour depth comes first, so a black and white picture gets that message whatever its
        // size.
        if (selected->bits == 1) {
            out.message = BlackAndWhiteMessage();
            return out;
        }
        if (!IsPowerOfTwo(selected->width) || !IsPowerOfTwo(selected->height)) {
            out.message = TextureSizeMessage(selected->width, selected->height);
            return out;
        }
    }
    out.browseResult = 1;
    out.action = OkOutcome::Close;
    return out;
}

QStringList BankAttributeKeys()
{
    // These texts are also the keys BankFileComment() looks up in the bank, so rewording one
    // changes what is found.
    return {QStringLiteral("メーカー名"), QStringLiteral("名称"), QStringLiteral("型番"), QStringLiteral("金額"),
            QStringLiteral("備考")};
}

QString BankCommentText(const QStringList &attributeValues, int sizeMode, double width, double height)
{
    QString text;
    for (const QString &value : attributeValues) {
        if (value.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QChar(0x3000);
        text += value;
    }
    const QString w = QString::number(width, 'g', 15);
    const QString h = QString::number(height, 'g', 15);
    const QString sizeLine = sizeMode != 0 ? QStringLiteral("サイズ（%1×%2mm）").arg(w, h)
                                           : QStringLiteral("反復回数（%1×%2）").arg(w, h);
    if (!text.isEmpty())
        text += QStringLiteral("\r\n");
    return text + sizeLine;
}

} // namespace sora

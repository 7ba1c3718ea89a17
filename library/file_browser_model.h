#pragma once
// The thumbnail browser's rules without a window: the file lists of a folder
// search, the grid geometry of a page, the paging and selection rules of the
// page scroll bar and the grid choice, the OK button's enabling and what OK
// does in each mode, and the comment text of a texture bank.

#include "core/basics/geometry_helpers.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace sora {

/// FileKind: the extension a search found a file under.
namespace FileKind {
inline constexpr int V3i = 0;
inline constexpr int Qrm = 1;
inline constexpr int Bmp = 2;
inline constexpr int Mtb = 3;
} // namespace FileKind

/// The two file families of the browser (`filetype`).
inline constexpr int ModelFamily = 1;
inline constexpr int ImageFamily = 2;

/// BrowserMode: what the open browser was asked for.
inline constexpr int ModelMode = 0;
inline constexpr int ImageMode = 1;
inline constexpr int BackgroundMode = 2;

/// One file of a search, with the facts of the picture at its head.
struct BrowserFile {
    QString name;   ///< without folder
    int width = 0;  ///< picture size in pixels; 0 x 0 when the file holds none
    int height = 0;
    int bits = 0;   ///< bits per pixel (1 = black and white)
    int length = 0; ///< byte length of the head picture, 0 when there is none
    int kind = FileKind::V3i;
};

/// The three texts of the file-kind list of a family (SetCombo).
QStringList FileKindListTexts(int family);

/// The kinds an entry of the file-kind list searches, in order.
std::vector<int> SearchKinds(int family, int comboIndex);

/// The extension searched for a FileKind ("v3i", "qrm", "bmp", "mtb").
QString KindExtension(int kind);

/// The picture facts of one file, as the browser asks the engine for them.
/// Outputs start at 0 x 0, length 0 for every file, so a file without a
/// readable picture never inherits the facts of the one before it.
BrowserFile ReadPictureFacts(const QString &folder, const QString &name, int kind);

/// SearchFile: the files of `folder` (ending in "/") for the entry
/// `comboIndex` of the family's list. Names match their extension without
/// regard to case; each kind's names are sorted without regard to case and
/// the kinds follow in the list's order. No picture is decoded.
std::vector<BrowserFile> SearchFolder(const QString &folder, int family, int comboIndex);

/// CalcImgSize: a picture fitted into a box, centred.
struct FitResult {
    int offX = 0;
    int offY = 0;
    int fitWidth = 0;
    int fitHeight = 0;
    friend bool operator==(const FitResult &, const FitResult &) = default;
};
FitResult CalcImgSize(int boxWidth, int boxHeight, int picWidth, int picHeight);

/// The three grids of `SizeOption`.
struct GridSpec {
    int columns = 6;
    int rows = 4;
    int cellSize = 64;
    bool showNames = true;
    int cells() const { return columns * rows; }
};
/// Option 0 "小(&S)", 1 "中(&M)", 2 "大(&L)"; others read as 1.
GridSpec GridForOption(int option);

/// Where the cells of a page lie in a thumbnail area of the given inner size.
class GridGeometry {
public:
    GridGeometry(const GridSpec &grid, int areaWidth, int areaHeight);
    int gapX() const { return m_gapX; }
    int gapY() const { return m_gapY; }
    /// The thumbnail of cell `i` for a picture of picWidth x picHeight.
    QRect thumbnailRect(int i, int picWidth, int picHeight) const;
    /// The name line under cell `i` (as wide as a cell, gapY high).
    QRect nameRect(int i) const;
    /// The whole square of cell `i` (for hit tests).
    QRect cellRect(int i) const;
    /// The selection frame around a thumbnail: one pixel outside it.
    static QRect frameRect(const QRect &thumbnail) { return thumbnail.adjusted(-1, -1, 0, 0); }
    /// The cell under a point, -1 when it is on no cell.
    int cellAt(const QPoint &point) const;

private:
    GridSpec m_grid;
    int m_gapX = 0;
    int m_gapY = 0;
};

/// The page, the selection and the page scroll bar of the browser.
class BrowserPaging {
public:
    GridSpec grid = GridForOption(1);
    int fileCount = 0;
    int firstShown = 0;
    int selectedIndex = -1;
    bool scrollEnabled = false;
    int scrollValue = 0;
    int scrollMaximum = 0;

    /// A new search found `count` files: first page, nothing selected.
    void newSearch(int count);
    /// ScrollSet: the bar from the count, the grid and FirstShown. A new
    /// value acts as a move of the bar (scrollChanged).
    void scrollSet();
    /// VScroll1_Change: the bar shows page `value`. A selection outside the
    /// first half of the new page is dropped.
    void scrollChanged(int value);
    /// SizeOption_Click: another grid, keeping the selection in view.
    void chooseGrid(int option);
    /// The file of a cell on the current page; -1 past the end.
    int fileOfCell(int cell) const;
    /// The selection's cell on this page (may be outside the page or negative).
    int selectedCell() const { return selectedIndex - firstShown; }
};

/// UpdateOkEnabled: whether OK is enabled.
bool OkEnabled(int browserMode, bool colourOptionChosen, bool enable);

/// What OK does.
struct OkOutcome {
    enum Action { Close, StayOpen, ReadAndClose };
    Action action = StayOpen;
    int browseResult = 0;
    QString message; ///< a refusal to show (empty: none)
    bool backToEditMode = false; ///< program state 1 (nothing was selected)
};

/// OKCommand_Click's rules. `selected` is null when nothing is selected.
/// The image family with texture checks accepts only colour pictures whose
/// sides are powers of two; only an accepted file marks success.
OkOutcome DecideOk(int browserMode, int family, bool dragMode, bool checkTexture, const BrowserFile *selected);

/// The texture refusals.
QString BlackAndWhiteMessage();
QString TextureSizeMessage(int width, int height);

/// The comment of a texture bank: the non-empty attribute values on one line
/// joined by ideographic spaces, then the size line on a line of its own.
/// sizeMode other than 0 gives "サイズ（W×Hmm）", 0 gives "反復回数（W×H）".
QString BankCommentText(const QStringList &attributeValues, int sizeMode, double width, double height);

/// The attribute keys a bank comment shows, in order.
QStringList BankAttributeKeys();

} // namespace sora

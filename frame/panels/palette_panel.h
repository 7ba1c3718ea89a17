#pragma once
// frame/panels: the main window's own panel controls (palette and navigation
// panels, tab strips, picture lists and scroll bar) and their start-up
// dressing.
//
// The palette panel across the bottom of the main window ("PalettePanel"),
// 110 pixels high: the palette-kind buttons at the left ("TabStrip1(1..4)"),
// the selection pictures of the kinds ("Pic_SEL(0..3)"), the sub-tab strips
// ("TabStrip2(0..4)"), the thumbnail area ("Picture1") with its item pictures
// and names ("Img(i)", "FName(i)") and its scroll bar ("VScroll1"), and the
// object and texture lists ("CmbColObject", "CmbTexObject(0..3)").
//
// This class builds those controls and lays them out inside itself; what the
// palette kinds show in them belongs to the palette. Every control carries its
// name as objectName ("Name" or "Name(i)"), so a placement table can find it.
// Of the sub-tab strips only TabStrip2(0) starts shown: the palette shows the
// selection picture and the sub-tab strip of the kind it displays and hides
// the others.

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace sora {

class PictureCombo;
class PictureScrollBar;
class TabStrip;

/// Where the background picture goes on a palette panel `panelWidth` wide:
/// whole 110-pixel tiles from x = `x0` on, then one narrower tile for the
/// rest when some is left. Empty when the panel ends at or before `x0`.
QList<QRect> PaletteTileRects(int panelWidth, int x0);

class PalettePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 110;
    static constexpr int TileSize = 110;
    static constexpr int KindButtonWidth = 63;
    static constexpr int KindButtonHeight = 26;
    static constexpr int SelectionPictureSize = 110;
    /// Width of the texture palette's selection picture once it holds the
    /// four drop-setting lists right of its captions and buttons.
    static constexpr int TextureSelectionWidth = 205;
    static constexpr int StylePackPictureWidth = 126;
    /// Height of a thumbnail's name label: one line of the interface font,
    /// its descent included, so that an underscore in a name stays visible.
    static int ItemNameHeight();
    static constexpr int TextureListCount = 4;
    static constexpr int MaterialTabHeight = 26;
    static constexpr int ExterCtrlWidth = 148;

    explicit PalettePanel(QWidget *parent = nullptr);

    /// The palette-kind button `index` (1..4); null for any other index.
    QLabel *TabStrip1(int index) const;
    /// The selection picture `index` (0..3: 0..2 for kinds 1..3, 3 for the
    /// style packs); null for any other index. Each is opaque, showing the
    /// panel's background picture until the palette gives it a picture, so
    /// the one in front hides the others.
    QLabel *Pic_SEL(int index) const;
    /// The sub-tab strip `index` (0..4); null for any other index.
    TabStrip *TabStrip2(int index) const;
    /// The thumbnail area.
    QWidget *Picture1() const { return m_picture1; }
    /// The thumbnail area's scroll bar.
    PictureScrollBar *VScroll1() const { return m_vScroll1; }
    /// The colour palette's object list (in Pic_SEL(0)).
    PictureCombo *CmbColObject() const { return m_cmbColObject; }
    /// The texture palette's list `index` (0..3, in Pic_SEL(1)); null for any
    /// other index. Hidden until the texture palette places and shows them.
    PictureCombo *CmbTexObject(int index) const;

    /// The kind-button column's picture ("PalTabImage"), 63 by 110 at the
    /// panel's top left behind the kind buttons: the palette shows the picture
    /// of its kind with that kind's button drawn chosen.
    QLabel *PalTabImage() const { return m_palTabImage; }
    /// The style packs' picture ("ChangerPalImage") inside Pic_SEL(3).
    QLabel *ChangerPalImage() const { return m_changerPalImage; }
    /// The walk palette ("WalkPalettePanel"), hidden until the walk kind shows
    /// it; the walk-through fills it with its controls.
    QWidget *WalkPalettePanel() const { return m_walkPalettePanel; }
    /// The material palettes' header ("ExterPalette") with its two tab
    /// pictures ("ExterPaletteImage(0)", "(1)"; null for any other index), and
    /// the exterior materials' play and stop panel ("ExterCtrl" with
    /// "ExterPlayBtn" and "ExterStopBtn"). All start hidden.
    QWidget *ExterPalette() const { return m_exterPalette; }
    QLabel *ExterPaletteImage(int index) const;
    QWidget *ExterCtrl() const { return m_exterCtrl; }
    QPushButton *ExterPlayBtn() const { return m_exterPlayBtn; }
    QPushButton *ExterStopBtn() const { return m_exterStopBtn; }
    /// ArrangeMaterialPaletteTabs: tab picture 0 at the header's left end,
    /// picture 1 at its right end, both at the top.
    void ArrangeMaterialPaletteTabs();
    /// The pictures tiled in the material header's row (`tabRow`, 26 high)
    /// and behind the walk and material palettes (`paletteBase`).
    void setMaterialBackground(const QImage &tabRow, const QImage &paletteBase);

    /// Item picture and item name `index` of the thumbnail area; null beyond
    /// itemCount().
    QLabel *Img(int index) const;
    QLabel *FName(int index) const;
    /// How many Img/FName pairs exist (1 after construction).
    int itemCount() const { return int(m_img.size()); }
    /// Adds hidden Img/FName pairs until there are `count`: each new Img is
    /// brought in front of the controls already there, each new FName is
    /// 13 high. Fewer than there are changes nothing.
    void growItemControls(int count);
    /// Takes away the Img/FName pairs that growItemControls added; the first
    /// pair stays.
    void removeItemControls();

    /// Set while the texture lists are refilled by the program, so their
    /// change events are ignored then.
    bool TexComboUpdating = false;

    /// Lays the controls out inside the panel for palette kind `paletteType`
    /// (0 none, 1 colours, 2 textures, 3 parts, 4 walk, 5 and 6 materials,
    /// 7 and 8 style packs), the panel's own width standing for the window's.
    /// The widths of the thumbnail area and the sub-tab strips follow the
    /// panel only while the scroll bar and a kind button fit beside each
    /// other; then paletteRelayoutNeeded is emitted. `palettePosition` is the
    /// "PalettePosition" setting (1 panel shown, 0 hidden).
    void layOutInside(int paletteType, int palettePosition = 1);

    /// Brings the selection picture of `paletteType` to the front: Pic_SEL(k-1)
    /// for kinds 1..3, Pic_SEL(3) for 7 and 8, nothing for other kinds or
    /// while `palettePosition` is 0.
    void RaiseSelectionPicture(int paletteType, int palettePosition);

    /// The picture tiled behind the kind buttons (PaletteTileRects) and
    /// behind the selection pictures.
    void setBackgroundPicture(const QImage &picture);
    QImage backgroundPicture() const { return m_background; }

signals:
    /// The layout has given the thumbnail area and the sub-tab strips their
    /// widths: the palette lays the current kind `paletteType` out again now
    /// (the walk palette sizes itself for kind 4, other kinds select their
    /// current tab again). Emitted before the scroll bar is placed.
    void paletteRelayoutNeeded(int paletteType);
    /// The user clicked palette-kind button `index` (1..4).
    void kindButtonClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PaintPaletteBackground(class QPainter &painter) const;
    void addItemControls();

    std::array<QLabel *, 5> m_tabStrip1{}; // [0] unused
    std::array<QLabel *, 4> m_picSel{};
    std::array<TabStrip *, 5> m_tabStrip2{};
    QLabel *m_palTabImage = nullptr;
    QLabel *m_changerPalImage = nullptr;
    QWidget *m_walkPalettePanel = nullptr;
    QWidget *m_exterPalette = nullptr;
    std::array<QLabel *, 2> m_exterPaletteImage{};
    QWidget *m_exterCtrl = nullptr;
    QPushButton *m_exterPlayBtn = nullptr;
    QPushButton *m_exterStopBtn = nullptr;
    QWidget *m_picture1 = nullptr;
    PictureScrollBar *m_vScroll1 = nullptr;
    PictureCombo *m_cmbColObject = nullptr;
    std::array<PictureCombo *, TextureListCount> m_cmbTexObject{};
    QList<QLabel *> m_img;
    QList<QLabel *> m_fName;
    QImage m_background;
    QImage m_materialTabRow;
    QImage m_paletteBase;
};

} // namespace sora

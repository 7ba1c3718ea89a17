/*
 * Builds the controls of the palette panel once, places them in relation to each other and paints
 * the backgrounds. The layout goes from left to right: kind buttons, selection picture, then
 * sub-tab strip and thumbnails, with the scroll bar last. Midway it signals the palette, whose
 * changes to the thumbnail area the scroll bar then follows. One event filter serves both the
 * clicks on the kind buttons and the painting of the walk and material areas. The item labels are
 * the only controls whose number changes after construction.
 */
#include "frame/panels/palette_panel.h"

#include "frame/panels/picture_combo.h"
#include "frame/panels/picture_scroll_bar.h"
#include "frame/panels/tab_strip.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <tuple>
#include <utility>

namespace sora {

namespace {

QString indexedName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace

// On a panel 640 wide with x0 = 64, 576 pixels are left: five tiles at 64, 174, 284, 394 and 504,
// then one 26 wide at 614. When the panel ends before x0, the count and the rest are both zero or
// negative, so neither branch adds a tile.
QList<QRect> PaletteTileRects(int panelWidth, int x0)
{
    const int tile = PalettePanel::TileSize;
    const int n = (panelWidth - x0) / tile;
    const int r = (panelWidth - x0) % tile;
    QList<QRect> rects;
    for (int i = 0; i < n; ++i)
        rects.append(QRect(x0 + tile * i, 0, tile, tile));
    if (r > 0)
        rects.append(QRect(x0 + tile * std::max(n, 0), 0, r, tile));
    return rects;
}

PalettePanel::PalettePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PalettePanel"));
    resize(640, Height);

    // The kind column's picture lies behind everything.
    m_palTabImage = new QLabel(this);
    m_palTabImage->setObjectName(QStringLiteral("PalTabImage"));
    m_palTabImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_palTabImage->setGeometry(0, 0, KindButtonWidth, Height);

    // Created back to front: the style packs' selection picture lies at the
    // back until a style pack is shown.
    for (int i : {3, 0, 1, 2}) {
        auto *picture = new QLabel(this);
        picture->setObjectName(indexedName("Pic_SEL", i));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Filling with the window brush makes the label opaque; setBackgroundPicture later puts
        // the background picture into that brush.
        picture->setAutoFillBackground(true);
        if (i == 3)
            picture->setGeometry(0, 0, StylePackPictureWidth, Height);
        else
            picture->setGeometry(KindButtonWidth, 0, SelectionPictureSize, SelectionPictureSize);
        m_picSel[i] = picture;
    }
    // The texture and parts palettes show their tab's and item's captions
    // at the top of their selection pictures.
    for (const auto &[sel, top, sub] : {std::tuple{1, "TexTopText", "TexSubText"},
                                        std::tuple{2, "PartsTopText", "PartsSubText"}}) {
        for (const auto &[name, rect] : {std::pair{top, QRect(10, 7, 88, 18)}, std::pair{sub, QRect(20, 28, 78, 18)}}) {
            auto *box = new QLineEdit(m_picSel[std::size_t(sel)]);
            box->setObjectName(QString::fromLatin1(name));
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus); // the window's keys stay with the panes
            box->setGeometry(rect);
        }
    }

    // The buttons start at 4, 30, 56 and 82, so the last ends at 108, inside the 110 pixels. The
    // layout at the end of the constructor then moves the first one up to the top edge.
    for (int i = 1; i <= 4; ++i) {
        auto *button = new QLabel(this);
        button->setObjectName(indexedName("TabStrip1", i));
        button->setGeometry(0, 4 + KindButtonHeight * (i - 1), KindButtonWidth, KindButtonHeight);
        // A QLabel has no click signal, so the panel's event filter watches for the press.
        button->installEventFilter(this);
        m_tabStrip1[i] = button;
    }

    for (int i = 0; i < 5; ++i) {
        auto *strip = new TabStrip(this);
        strip->setObjectName(indexedName("TabStrip2", i));
        strip->setGeometry(0, 0, 200, 24);
        strip->setVisible(i == 0);
        m_tabStrip2[i] = strip;
    }

    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setAutoFillBackground(true);
    m_picture1->setGeometry(0, 0, 200, 84);

    m_vScroll1 = new PictureScrollBar(this);
    m_vScroll1->setObjectName(QStringLiteral("VScroll1"));
    m_vScroll1->resize(PictureScrollBar::DefaultWidth, 82);

    // As a child of its selection picture, the list moves, hides and is raised together with it.
    m_cmbColObject = new PictureCombo(m_picSel[0]);
    m_cmbColObject->setObjectName(QStringLiteral("CmbColObject"));
    m_cmbColObject->setGeometry(36, 12, 61, 15);

    for (int i = 0; i < TextureListCount; ++i) {
        auto *list = new PictureCombo(m_picSel[1]);
        list->setObjectName(indexedName("CmbTexObject", i));
        list->hide();
        m_cmbTexObject[i] = list;
    }

    m_changerPalImage = new QLabel(m_picSel[3]);
    m_changerPalImage->setObjectName(QStringLiteral("ChangerPalImage"));
    m_changerPalImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_changerPalImage->setGeometry(0, 0, StylePackPictureWidth, Height);

    m_walkPalettePanel = new QWidget(this);
    m_walkPalettePanel->setObjectName(QStringLiteral("WalkPalettePanel"));
    m_walkPalettePanel->setGeometry(KindButtonWidth, 0, 400, Height);
    // The filter also paints this plain widget's background, so no subclass is needed for it.
    m_walkPalettePanel->installEventFilter(this);
    m_walkPalettePanel->hide();

    m_exterPalette = new QWidget(this);
    m_exterPalette->setObjectName(QStringLiteral("ExterPalette"));
    m_exterPalette->setGeometry(0, 0, 640, Height);
    m_exterPalette->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        auto *image = new QLabel(m_exterPalette);
        image->setObjectName(indexedName("ExterPaletteImage", i));
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->setGeometry(0, 0, i == 0 ? 180 : ExterCtrlWidth, MaterialTabHeight);
        m_exterPaletteImage[size_t(i)] = image;
    }
    m_exterPalette->hide();

    m_exterCtrl = new QWidget(this);
    m_exterCtrl->setObjectName(QStringLiteral("ExterCtrl"));
    m_exterCtrl->setGeometry(0, 0, ExterCtrlWidth, Height);
    m_exterCtrl->installEventFilter(this);
    m_exterPlayBtn = new QPushButton(QStringLiteral("再生"), m_exterCtrl);
    m_exterPlayBtn->setObjectName(QStringLiteral("ExterPlayBtn"));
    m_exterPlayBtn->setGeometry(17, 25, 65, 33);
    m_exterStopBtn = new QPushButton(QStringLiteral("停止"), m_exterCtrl);
    m_exterStopBtn->setObjectName(QStringLiteral("ExterStopBtn"));
    m_exterStopBtn->setGeometry(87, 25, 41, 33);
    m_exterCtrl->hide();

    // The first item pair must exist before any caller asks for it; removeItemControls leaves this
    // pair in place.
    addItemControls();
    // Kind 0 places everything but raises no selection picture. A relayout signal sent from here
    // finds no outside receiver, since none can connect before the constructor is done.
    layOutInside(0);
}

QLabel *PalettePanel::ExterPaletteImage(int index) const
{
    return index == 0 || index == 1 ? m_exterPaletteImage[size_t(index)] : nullptr;
}

void PalettePanel::ArrangeMaterialPaletteTabs()
{
    QLabel *left = m_exterPaletteImage[0];
    QLabel *right = m_exterPaletteImage[1];
    left->move(0, 0);
    // In a header 640 wide the right picture, 148 wide, starts at 492. In one only 300 wide it
    // would start at 152 and cover the left picture, so it starts at 180 instead and runs past the
    // header's edge.
    right->move(std::max(left->width(), m_exterPalette->width() - right->width()), 0);
    m_exterPalette->update();
}

// The pictures are only stored here. The event filter draws them, so each of the three areas that
// use them is asked to repaint.
void PalettePanel::setMaterialBackground(const QImage &tabRow, const QImage &paletteBase)
{
    m_materialTabRow = tabRow;
    m_paletteBase = paletteBase;
    m_exterPalette->update();
    m_exterCtrl->update();
    m_walkPalettePanel->update();
}

QLabel *PalettePanel::TabStrip1(int index) const { return index >= 1 && index <= 4 ? m_tabStrip1[index] : nullptr; }

QLabel *PalettePanel::Pic_SEL(int index) const { return index >= 0 && index <= 3 ? m_picSel[index] : nullptr; }

TabStrip *PalettePanel::TabStrip2(int index) const { return index >= 0 && index <= 4 ? m_tabStrip2[index] : nullptr; }

PictureCombo *PalettePanel::CmbTexObject(int index) const
{
    return index >= 0 && index < TextureListCount ? m_cmbTexObject[index] : nullptr;
}

QLabel *PalettePanel::Img(int index) const { return index >= 0 && index < m_img.size() ? m_img[index] : nullptr; }

int PalettePanel::ItemNameHeight()
{
    // The height follows the application font but never falls below 13 pixels.
    return std::max(13, QFontMetrics(QApplication::font()).height());
}

QLabel *PalettePanel::FName(int index) const { return index >= 0 && index < m_fName.size() ? m_fName[index] : nullptr; }

// Both lists grow together, so an index always names a matching picture and name. The index is
// taken before the append, which gives both labels the same number. Size, position and text of the
// hidden labels are left to the caller.
void PalettePanel::addItemControls()
{
    const int index = int(m_img.size());
    auto *image = new QLabel(m_picture1);
    image->setObjectName(indexedName("Img", index));
    image->hide();
    image->raise();
    m_img.append(image);

    auto *name = new QLabel(m_picture1);
    name->setObjectName(indexedName("FName", index));
    name->resize(name->width(), ItemNameHeight());
    name->hide();
    m_fName.append(name);
}

void PalettePanel::growItemControls(int count)
{
    while (itemCount() < count)
        addItemControls();
}

void PalettePanel::removeItemControls()
{
    // Pairs go from the end, so the remaining indexes stay valid. The labels are deleted at once:
    // pointers obtained earlier from Img or FName for these items must not be used afterwards, and
    // the call must not come from an event of one of these labels.
    while (m_img.size() > 1) {
        delete m_img.takeLast();
        delete m_fName.takeLast();
    }
}

// Places the fixed neighbours first, then sets the widths that depend on them, then tells the
// palette, and only then fits the scroll bar. Each step reads geometry set by an earlier one, so
// the order must be kept. Calling it again for the same kind and width starts from the same edges
// and does not add up offsets.
void PalettePanel::layOutInside(int paletteType, int palettePosition)
{
    QLabel *kindButton = m_tabStrip1[1];
    TabStrip *firstStrip = m_tabStrip2[0];
    // This is the first free column to the right of a widget; QRect's right() would give one pixel
    // less.
    const auto rightOf = [](const QWidget *w) { return w->x() + w->width(); };

    kindButton->move(0, 0);
    for (int j = 0; j <= 2; ++j)
        m_picSel[j]->move(rightOf(kindButton), 0);
    // The style packs' picture starts at the panel's left edge and covers the kind buttons when it
    // is in front.
    m_picSel[3]->setGeometry(0, 0, StylePackPictureWidth, Height);
    // With a strip 24 high this leaves 84 pixels for the thumbnails.
    m_picture1->resize(m_picture1->width(), Height - firstStrip->height() - 2);
    for (int j = 0; j <= 3; ++j)
        m_tabStrip2[j]->move(rightOf(m_picSel[j]), 0);
    // Strips 3 and 4 both belong beside the style packs' picture, as there is no fifth selection
    // picture.
    m_tabStrip2[4]->move(rightOf(m_picSel[3]), 0);
    // The area starts one pixel up, over the strip's bottom row, so that no gap shows between
    // them.
    m_picture1->move(firstStrip->x(), firstStrip->y() + firstStrip->height() - 1);

    // While the scroll bar and a kind button do not fit side by side, the
    // widths stay as they were.
    if (m_vScroll1->width() + kindButton->width() < width()) {
        const bool stylePack = paletteType == 7 || paletteType == 8;
        if (stylePack) {
            // On a panel 640 wide with a scroll bar of 16 the thumbnails run from 126 to 622. The
            // bar then ends at 638, which leaves the two spare pixels at the right.
            m_picture1->setGeometry(rightOf(m_picSel[3]), m_picture1->y(),
                                    std::max(0, width() - m_picSel[3]->width() - 2 - m_vScroll1->width()),
                                    m_picture1->height());
        } else {
            // The texture palette's selection picture is wider than the others while it holds its lists.
            const QLabel *selection = m_picSel[paletteType == 2 ? 1 : 0];
            // The right end stays the same for every kind: with the same panel and bar, a
            // selection picture 110 wide gives 449 pixels from 173, and one 205 wide gives 354
            // from 268, both ending at 622. Kinds without a selection picture of their own are
            // measured against Pic_SEL(0).
            m_picture1->setGeometry(rightOf(selection), m_picture1->y(),
                                    std::max(0, width() - kindButton->width() - selection->width() - 2 - m_vScroll1->width()),
                                    m_picture1->height());
        }
        // Each strip runs from its own selection picture to the panel's right edge, above the
        // scroll bar as well. The lower bound of 0 keeps a narrow panel from asking for a negative
        // width.
        for (int j = 0; j <= 2; ++j)
            m_tabStrip2[j]->resize(std::max(0, width() - kindButton->width() - m_picSel[j]->width()), m_tabStrip2[j]->height());
        for (int j = 3; j <= 4; ++j)
            m_tabStrip2[j]->resize(std::max(0, width() - m_picSel[3]->width()), m_tabStrip2[j]->height());
        // A directly connected receiver may still change the thumbnail area, and the scroll bar
        // below follows the result. Such a receiver must not call layOutInside unconditionally,
        // since that would emit the signal again without end.
        emit paletteRelayoutNeeded(paletteType);
    }

    // The bar starts just below the strip and is two pixels shorter than the thumbnail area: for
    // an area from 23 to 107 it runs from 24 to 106.
    m_vScroll1->setGeometry(rightOf(m_picture1), firstStrip->y() + firstStrip->height(), m_vScroll1->width(),
                            std::max(0, m_picture1->height() - 2));
    RaiseSelectionPicture(paletteType, palettePosition);
    update();
}

// Only the stacking order changes here; a hidden picture stays hidden. Kinds count from 1 and
// pictures from 0, so kind 2 raises Pic_SEL(1).
void PalettePanel::RaiseSelectionPicture(int paletteType, int palettePosition)
{
    if (paletteType == 0 || palettePosition == 0)
        return;
    if (paletteType >= 1 && paletteType <= 3)
        m_picSel[paletteType - 1]->raise();
    else if (paletteType == 7 || paletteType == 8)
        m_picSel[3]->raise();
}

void PalettePanel::setBackgroundPicture(const QImage &picture)
{
    m_background = picture;
    for (QLabel *selection : m_picSel) {
        // The label's palette is copied, changed in one role and set again, which keeps its other
        // colours. A null picture brings back the panel's plain window colour.
        QPalette colours = selection->palette();
        colours.setBrush(QPalette::Window, picture.isNull() ? QBrush(palette().color(QPalette::Window))
                                                            : QBrush(QPixmap::fromImage(picture)));
        selection->setPalette(colours);
    }
    update();
}

void PalettePanel::PaintPaletteBackground(QPainter &painter) const
{
    if (m_background.isNull())
        return;
    // The tiles start one pixel right of the kind buttons, at 64 for a button 63 wide.
    const int x0 = m_tabStrip1[1]->width() + 1;
    // Each tile receives the whole picture scaled to fit, so the narrower last one shows it
    // squeezed, not cut off.
    for (const QRect &tile : PaletteTileRects(width(), x0))
        painter.drawImage(tile, m_background);
}

void PalettePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintPaletteBackground(painter);
}

// Handles two unrelated matters: painting the three plain areas, and left presses on the kind
// buttons. Anything else goes on to the base class.
bool PalettePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint
        && (watched == m_exterPalette || watched == m_exterCtrl || watched == m_walkPalettePanel)) {
        auto *area = static_cast<QWidget *>(watched);
        // Painting on another widget is allowed here because the filter runs inside that widget's
        // own paint event.
        QPainter painter(area);
        // The play panel lies over the header's right end and lets its tab row show.
        int top = watched == m_exterCtrl ? MaterialTabHeight : 0;
        // Without a tab row picture the top stays 0, and the base picture or plain colour fills
        // the header from its upper edge.
        if (watched == m_exterPalette && !m_materialTabRow.isNull()) {
            painter.drawTiledPixmap(QRect(0, 0, area->width(), MaterialTabHeight), QPixmap::fromImage(m_materialTabRow));
            top = MaterialTabHeight;
        }
        if (!m_paletteBase.isNull())
            painter.drawTiledPixmap(QRect(0, top, area->width(), area->height() - top), QPixmap::fromImage(m_paletteBase));
        else
            painter.fillRect(QRect(0, top, area->width(), area->height() - top), palette().color(QPalette::Window));
        // The event goes on to the area itself, whose own painting and child widgets then come on
        // top of this background.
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Slot 0 of the array is never filled, so the search starts at 1, and the loop index is
        // also the number reported.
        for (int i = 1; i <= 4; ++i) {
            if (watched == m_tabStrip1[i]) {
                emit kindButtonClicked(i);
                // A press that has been reported ends here and does not travel on to the label or
                // the panel.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace sora

/*
 * Loads the panels' pictures, hands them to the controls and puts named child controls at fixed
 * positions. LoadPanelPictures() comes first, since its result is passed to the Dress functions
 * for the floor tab, the palette panel and the navigation panel; these load further pictures of
 * their own through the AssetLocator. Placement is separate and driven by data:
 * ApplyControlPlacements() feeds the built-in table to ApplyPlacements(), which runs applyRow() on
 * the rows in order. That order matters, because some rows read the position or size an earlier
 * row has set.
 */
#include "frame/panels/start_up_pictures.h"

#include "frame/panels/navigation_panel.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"
#include "frame/panels/picture_scroll_bar.h"

#include <QLabel>
#include <QRegularExpression>

namespace sora {

namespace {

using enum PlacementKind;

// The placeholder sizes stand for the pictures' usual sizes, so a missing
// picture still lays out sensibly.
const QSize kTabEdgeSize(6, 22);
// The same size the placement table gives CmbColObject, 61 x 15.
const QSize kListSize(61, 15);
// One square size serves for all eleven scroll bar pictures, the track and thumb included.
const QSize kScrollPartSize(PictureScrollBar::DefaultWidth, PictureScrollBar::DefaultWidth);

// Filled by position in loadListPictures(), so the order of the members must match the order of
// the files there: normal, pressed, disabled.
struct ListPictures {
    QImage normal, pressed, disabled;
};

ListPictures loadListPictures(const AssetLocator &assets)
{
    return {assets.image(QStringLiteral("bitmap/cmb_def.bmp"), kListSize),
            assets.image(QStringLiteral("bitmap/cmb_dwn.bmp"), kListSize),
            assets.image(QStringLiteral("bitmap/cmb_dis.bmp"), kListSize)};
}

// Shared by the floor tab and the palette's five strips, so they show the same edges. Index i
// selects the left and right picture of one look.
void setEdgePictures(TabStrip &strip, const PanelPictures &pictures)
{
    for (int i = 0; i < TabStrip::LookCount; ++i) {
        strip.setLeftEdgePicture(i, pictures.tabLeft[i]);
        strip.setRightEdgePicture(i, pictures.tabRight[i]);
    }
}

// The scroll bar's pictures by index.
constexpr const char *kScrollPictures[PictureScrollBar::PictureCount] = {
    "bitmap/sclu0.bmp", "bitmap/sclu1.bmp", "bitmap/scld0.bmp", "bitmap/scld1.bmp",
    "bitmap/sclm0.bmp", "bitmap/sclm1.bmp", "bitmap/sclb.bmp",  "bitmap/sclu2.bmp",
    "bitmap/scld2.bmp", "bitmap/sclm2.bmp", "bitmap/sclb2.bmp",
};

// The kind decides how many values count: Move takes x, y, width and height, Size takes width and
// height, and the others with numbers take one. Positions are relative to the control's parent.
// Keep the order of dependent rows: TabStrip1(1) is put at 4 first, then each TopBelowPrevious row
// adds 26 to its predecessor, giving 30, 56 and 82. Likewise a Picture row comes after the Move
// row that sets its label's size. Some pairs, such as WebExecCmd(0) and WebExecCmd(1), share one
// rectangle on purpose of the table's values.
constexpr ControlPlacement kPlacements[] = {
    {"TexTilePanel", Size, {103, 24}},
    {"TexSliderImage", Move, {76, 5, 5, 14}},
    {"TexTileLeftImage", Move, {2, 3, 19, 19}},
    {"TexTileRightImage", Move, {82, 3, 19, 19}},
    {"TabStrip1(1)", Top, {4}},
    {"TabStrip1(1)", Size, {63, 26}},
    {"TabStrip1(2)", Size, {63, 26}},
    {"TabStrip1(3)", Size, {63, 26}},
    {"TabStrip1(4)", Size, {63, 26}},
    {"TabStrip1(2)", TopBelowPrevious, {26}},
    {"TabStrip1(3)", TopBelowPrevious, {26}},
    {"TabStrip1(4)", TopBelowPrevious, {26}},
    {"CmbColObject", Move, {36, 12, 61, 15}},
    {"CmdColMak(0)", Move, {20, 40, 68, 17}},
    {"CmdColMak(1)", Move, {20, 61, 68, 17}},
    {"CmdColMak(2)", Move, {20, 82, 68, 17}},
    {"TexTopText", Move, {10, 7, 88, 18}},
    {"TexSubText", Move, {20, 28, 78, 18}},
    {"PalTexCheck", Move, {7, 50, 15, 15}},
    {"PalTexCheckImage", Move, {21, 48, 49, 19}},
    {"CmdPathSet(1)", Move, {70, 48, 31, 19}},
    {"PartsTopText", Move, {10, 7, 88, 18}},
    {"PartsSubText", Move, {20, 28, 78, 18}},
    {"WebExecCmd(0)", Move, {11, 69, 38, 34}},
    {"WebExecCmd(1)", Move, {11, 69, 38, 34}},
    {"FavoriteCmd(0)", Move, {59, 69, 38, 34}},
    {"FavoriteCmd(1)", Move, {59, 69, 38, 34}},
    {"MethodCombo(0)", Move, {13, 9, 42, 38}},
    {"MethodCombo(4)", Move, {61, 9, 42, 38}},
    {"MethodCombo(1)", Move, {109, 9, 42, 38}},
    {"MethodCombo(3)", Move, {13, 52, 42, 30}},
    {"MethodCombo(2)", Move, {61, 52, 42, 30}},
    {"MethodCombo(5)", Move, {109, 52, 42, 30}},
    {"PollingChk", Move, {13, 88, 12, 12}},
    {"Image2", Move, {28, 85, 81, 17}},
    {"WalkSlider(0)", Move, {161, 56, 13, 8}},
    {"WalkSlider(1)", Move, {281, 56, 13, 8}},
    {"WalkSlider(2)", Move, {341, 56, 13, 8}},
    {"WalkSlider(3)", Move, {221, 56, 13, 8}},
    {"WalkPaletteBtn(0)", Move, {176, 31, 30, 18}},
    {"WalkPaletteBtn(1)", Move, {176, 77, 30, 18}},
    {"WalkPaletteBtn(2)", Move, {296, 31, 30, 18}},
    {"WalkPaletteBtn(3)", Move, {296, 77, 30, 18}},
    {"WalkPaletteBtn(4)", Move, {356, 31, 30, 18}},
    {"WalkPaletteBtn(5)", Move, {356, 77, 30, 18}},
    {"WalkPaletteBtn(6)", Move, {236, 31, 30, 18}},
    {"WalkPaletteBtn(7)", Move, {236, 77, 30, 18}},
    {"WalkSliderText(0)", Move, {178, 56, 25, 14}},
    {"WalkSliderText(3)", Move, {238, 56, 25, 14}},
    {"WalkSliderText(1)", Move, {298, 56, 25, 14}},
    {"WalkSliderText(2)", Move, {358, 56, 25, 14}},
    {"WalkSliderPoint(0)", Move, {340, 57, 4, 4}},
    {"WalkSliderPoint(0)", Picture, {}, "bitmap/WALKKURO.bmp"},
    {"WalkSliderPoint(1)", Move, {340, 79, 4, 4}},
    {"WalkSliderPoint(1)", Picture, {}, "bitmap/WALKKURO.bmp"},
    {"WalkPalette", Width, {331}},
    {"WalkSubPalette(2)", Left, {196}},
    {"WalkSubSlyderPalette", Left, {219}},
    {"WalkJoyBtn(0)", Move, {47, 6, 104, 98}},
    {"WalkJoyBtn(1)", Move, {14, 76, 36, 28}},
    {"WalkJoyBtn(2)", Move, {146, 76, 36, 28}},
    {"WalkSubPalSelect", Move, {172, 6, 23, 22}},
    {"PlayCmd", Move, {208, 42, 67, 18}},
    {"StopCmd", Move, {279, 42, 41, 18}},
    {"RecCmd", Move, {208, 62, 31, 18}},
    {"RewCmd", Move, {243, 62, 23, 18}},
    {"CueCmd", Move, {270, 62, 23, 18}},
    {"RepeatImage", Move, {297, 62, 23, 18}},
    {"WalkPlaySlider", Move, {208, 88, 8, 13}},
    {"WalkNameComboNew", Move, {207, 19, 94, 19}},
    {"WalkNameComboSw(0)", Move, {303, 19, 16, 10}},
    {"WalkNameComboSw(1)", Move, {303, 29, 16, 10}},
    {"AVCmd", Move, {295, 85, 25, 18}},
    {"ExterCtrl", Width, {148}},
    {"ExterPlayBtn", Move, {17, 25, 65, 33}},
    {"ExterStopBtn", Move, {87, 25, 41, 33}},
    {"EnterTurnPoint", Move, {17, 81, 5, 11}},
};

// "Name(i)" -> "Name(i-1)"; empty for a name without an index or index 0.
QString previousElementName(const QString &name)
{
    // Static, so the pattern is compiled once. It is anchored at both ends, so the index must be
    // the last thing in the name: "TabStrip1(2)" splits into "TabStrip1" and "2".
    static const QRegularExpression indexed(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = indexed.match(name);
    if (!match.hasMatch())
        return {};
    // toInt() returns 0 for digits that do not fit an int, so such a name ends in the empty result
    // as well.
    const int index = match.captured(2).toInt();
    if (index <= 0)
        return {};
    return QStringLiteral("%1(%2)").arg(match.captured(1)).arg(index - 1);
}

void applyRow(QWidget &root, const ControlPlacement &row, const AssetLocator &assets)
{
    const QString name = QString::fromLatin1(row.objectName);
    // The search covers the whole tree below root and takes the first match. An empty name would
    // match any widget, so it is excluded beforehand. A row whose control does not exist is
    // skipped without a message, so a misspelt name in the table goes unnoticed.
    QWidget *control = name.isEmpty() ? nullptr : root.findChild<QWidget *>(name);
    if (!control)
        return;
    const auto &v = row.values;
    switch (row.kind) {
    case Move:
        control->setGeometry(v[0], v[1], v[2], v[3]);
        break;
    case Left:
        // move() keeps the size, so a Left or Top row changes one coordinate and nothing else.
        control->move(v[0], control->y());
        break;
    case Top:
        control->move(control->x(), v[0]);
        break;
    case Width:
        control->resize(v[0], control->height());
        break;
    case Size:
        control->resize(v[0], v[1]);
        break;
    case TopBelowPrevious: {
        // An empty name would match any control: a row without an index is skipped.
        const QString previousName = previousElementName(name);
        const QWidget *previous = previousName.isEmpty() ? nullptr : root.findChild<QWidget *>(previousName);
        // Uses the predecessor's position at this moment, so its own row must have run already.
        // Both y values are relative to a parent, so the sum lines up only for controls with the
        // same parent.
        if (previous)
            control->move(control->x(), previous->y() + v[0]);
        break;
    }
    case Picture:
        // Only a QLabel can show the picture; a row naming another kind of control has no effect.
        // The size passed on is the label's current one, which is why its Move row has to come
        // earlier.
        if (auto *label = qobject_cast<QLabel *>(control)) {
            const QImage picture = assets.image(QString::fromLatin1(row.picture), control->size());
            label->setPixmap(QPixmap::fromImage(picture));
        }
        break;
    }
}

} // namespace

PanelPictures LoadPanelPictures(const AssetLocator &assets)
{
    PanelPictures pictures;
    // The size given with a file is the placeholder for a missing picture. This one spans the
    // navigation panel's width and is 2 pixels high.
    pictures.g_NaviBasePicture = assets.image(QStringLiteral("bitmap/nvspace2.bmp"), QSize(NavigationPanel::Width, 2));
    pictures.g_PaletteBasePicture = assets.image(QStringLiteral("bitmap/Palletbase1.bmp"),
                                                 QSize(PalettePanel::TileSize, PalettePanel::TileSize));
    pictures.g_MaterialTabBasePicture = assets.image(QStringLiteral("bitmap/PalExmtBase.bmp"), QSize(1, 24));
    pictures.g_WalkPaletteBasePicture = assets.image(QStringLiteral("bitmap/PalExmtBase2.bmp"),
                                                     QSize(PalettePanel::TileSize, PalettePanel::TileSize));
    for (int i = 0; i < TabStrip::LookCount; ++i) {
        // The look's index is part of the file name, so look 0 reads tableft0.bmp and
        // tabright0.bmp.
        pictures.tabLeft[i] = assets.image(QStringLiteral("bitmap/tableft%1.bmp").arg(i), kTabEdgeSize);
        pictures.tabRight[i] = assets.image(QStringLiteral("bitmap/tabright%1.bmp").arg(i), kTabEdgeSize);
    }
    return pictures;
}

void DressFloorTab(TabStrip &floorTab, const PanelPictures &pictures, const AssetLocator &assets)
{
    floorTab.setBasePicture(assets.image(QStringLiteral("bitmap/tabbase1.bmp"), QSize(32, 26)));
    // Only the top and the height are fixed here; x and width are passed back as they were. The
    // height of 26 equals that of the base picture's placeholder.
    floorTab.move(floorTab.x(), 30);
    floorTab.resize(floorTab.width(), 26);
    floorTab.setSetting22(5);
    floorTab.setSetting20(17);
    floorTab.setSetting21(19);
    // Listed by the strip's cursor index: 0 and 2 share one file, 1 and 3 the other. An array
    // longer than CursorCount would not compile, while a shorter one would leave null names.
    const char *cursorFiles[TabStrip::CursorCount] = {"bitmap/select2.cur", "bitmap/nodrop.cur", "bitmap/select2.cur",
                                                      "bitmap/nodrop.cur"};
    for (int i = 0; i < TabStrip::CursorCount; ++i) {
        const QString name = QString::fromLatin1(cursorFiles[i]);
        const QString path = assets.find(name);
        if (path.isEmpty())
            assets.cursor(name); // logs the miss once; the strip keeps the arrow
        // Called for a missing file too, with an empty path, so the slot is set either way.
        floorTab.setCursorFile(i, path);
    }
    setEdgePictures(floorTab, pictures);
}

void DressPalettePanel(PalettePanel &panel, const PanelPictures &pictures, const AssetLocator &assets)
{
    panel.setBackgroundPicture(pictures.g_PaletteBasePicture);

    const ListPictures colourList = loadListPictures(assets);
    PictureCombo *objects = panel.CmbColObject();
    objects->setPictures(colourList.normal, colourList.pressed, colourList.disabled);
    // addEntry() appends and makes the first entry current without a signal, so the list starts at
    // index 0. Nothing is cleared beforehand: dressing the same panel twice would list the three
    // entries twice.
    for (const QString &entry : {QStringLiteral("全体"), QStringLiteral("要素"), QStringLiteral("形状")})
        objects->addEntry(entry);
    panel.TexComboUpdating = false;

    const ListPictures textureLists = loadListPictures(assets);
    // The texture lists get their looks only; no entries are added here.
    for (int i = 0; i < PalettePanel::TextureListCount; ++i)
        panel.CmbTexObject(i)->setPictures(textureLists.normal, textureLists.pressed, textureLists.disabled);

    // The texture palette fills and places the texture lists after this, and
    // the walk palette dresses its name list (DressWalkNameCombo) when it
    // creates it.

    PictureScrollBar *scrollBar = panel.VScroll1();
    for (int i = 0; i < PictureScrollBar::PictureCount; ++i)
        scrollBar->setPicture(i, assets.image(QString::fromLatin1(kScrollPictures[i]), kScrollPartSize));
    // Has to follow the loop, since it succeeds only when all eleven pictures are set. If one was
    // refused as null, the bar simply keeps its plain look, so the result is not checked.
    scrollBar->applyPictures();

    // Loaded once outside the loop and shared by the five strips; its placeholder is 24 high, like
    // the strips.
    const QImage stripBase = assets.image(QStringLiteral("bitmap/palbase2.bmp"), QSize(32, 24));
    for (int i = 0; i < 5; ++i) {
        TabStrip *strip = panel.TabStrip2(i);
        strip->resize(strip->width(), 24);
        strip->setSetting22(2);
        strip->setSetting21(22);
        strip->setSetting20(19);
        strip->setBasePicture(stripBase);
        strip->setColour(1, QColor(242, 213, 163));
        strip->setColour(4, QColor(153, 129, 98));
        strip->setColour(2, QColor(0, 0, 0));
        strip->setColour(3, QColor(242, 213, 163));
        setEdgePictures(*strip, pictures);
    }

    // Only the height is set; the width is passed back unchanged.
    panel.FName(0)->resize(panel.FName(0)->width(), PalettePanel::ItemNameHeight());
    panel.growItemControls(32);

    QWidget *thumbnails = panel.Picture1();
    // A copy is changed and set again, because a widget's palette cannot be edited in place.
    // Without a colour group, setColor() covers the active, inactive and disabled states alike.
    QPalette colours = thumbnails->palette();
    colours.setColor(QPalette::Window, QColor(242, 207, 159));
    thumbnails->setPalette(colours);
}

void DressNavigationPanel(NavigationPanel &panel, const PanelPictures &pictures)
{
    panel.setBackgroundPicture(pictures.g_NaviBasePicture);
}

void DressWalkNameCombo(PictureCombo &combo, const AssetLocator &assets)
{
    // Matches the 94 x 19 that the placement table gives WalkNameComboNew, so placeholders would
    // fill the control without stretching.
    const QSize size(94, 19);
    combo.setPictures(assets.image(QStringLiteral("bitmap/PALWRKR0A.bmp"), size),
                      assets.image(QStringLiteral("bitmap/palwrkC0A.bmp"), size),
                      assets.image(QStringLiteral("bitmap/palwrkD0A.bmp"), size));
}

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const ControlPlacement> ControlPlacementTable() { return kPlacements; }

// Rows run strictly in the order given; a caller's own list must put a row after those it depends
// on, as the built-in table does.
void ApplyPlacements(QWidget &root, std::span<const ControlPlacement> rows, const AssetLocator &assets)
{
    for (const ControlPlacement &row : rows)
        applyRow(root, row, assets);
}

void ApplyControlPlacements(QWidget &root, const AssetLocator &assets)
{
    ApplyPlacements(root, ControlPlacementTable(), assets);
}

} // namespace sora

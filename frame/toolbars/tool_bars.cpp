/*
 * Creates the main bar, the view bars of the panes and the modeling bar, fills them from tables of
 * picture keys and tool tips, and places the view bars. The constructor makes empty bars;
 * Mai_InitToolBars fills them once and has to run before the view bars are placed or the
 * display-mode pictures are changed. A row's place in its table decides its item number, on which
 * ToolBarSync depends. Button pictures are read on first use, backgrounds and separators at once.
 */
#include "tool_bars.h"

#include "frame/layout/pane_placement.h"
#include "frame/toolbars/tool_bar.h"

#include <QWidget>

namespace sora {

namespace {

const QString ToolBarFolder = QStringLiteral("bitmap/toolbar/");

QString toolBarPicture(const QString &name) { return ToolBarFolder + name + QStringLiteral(".bmp"); }

/// The picture `name` of the tool-bar folder; a placeholder of a button's
/// size when it is missing.
QImage readToolBarPicture(const AssetLocator &assets, const QString &name)
{
    return assets.image(toolBarPicture(name), QSize(24, 24));
}

} // namespace

const std::vector<ToolBarButtonRow> &mainToolBarRows()
{
    // An empty key makes a separator, which takes an item number too. Past HTFL the numbers run
    // ahead of the row index, since the pop-up, list and spin are items without rows: HTMS is row
    // 23 but item 26. A row added or removed shifts all later items, and MainBarItem must follow.
    static const std::vector<ToolBarButtonRow> rows{
        {"HTSL", "選択"}, {"HTUD", "元に戻す"}, {"", ""},
        {"HTOP", "開く"}, {"HTSV", "保存"}, {"HTPR", "印刷"}, {"", ""},
        {"HTFV", "全体表示"}, {"HTZI", "拡大"}, {"HTZO", "縮小"}, {"", ""},
        {"HTGF", "グリッド吸着"}, {"HTGR", "グリッド表示"}, {"", ""},
        {"HTPS", "パース図表示"}, {"HT2V", "二面図表示"}, {"HT4V", "四面図表示"}, {"", ""},
        {"HTFL", "非表示階層の表示方法"}, {"", ""},
        {"HTVS", "視点設定"}, {"HTVR", "視点登録"}, {"", ""},
        {"HTMS", "メジャー"}, {"HTML", "メール送信"}, {"", ""},
        {"HTBK", "背景設定"}, {"HTLT", "光源設定"}, {"HTHQ", "高画質出力"}, {"", ""},
    };
    return rows;
}

const std::vector<ToolBarButtonRow> &orthoViewBarRows()
{
    static const std::vector<ToolBarButtonRow> rows{
        {"SCSCRL", "スクロール"}, {"SCDRAG", "カメラドラッグ"}, {"SC2PNT", "ここからここを見る"}};
    return rows;
}

const std::vector<ToolBarButtonRow> &perspectiveViewBarRows()
{
    static const std::vector<ToolBarButtonRow> rows{
        {"SSHORZ", "水平移動"}, {"SSVERT", "垂直移動"}, {"SSZOOM", "ズーム"}, {"SSRTAT", "回転"}};
    return rows;
}

const std::vector<ToolBarButtonRow> &selectionViewBarRows()
{
    static const std::vector<ToolBarButtonRow> rows{{"SLSLCT", "選択"}, {"SLFLVW", "全体表示"}};
    return rows;
}

const std::vector<ToolBarButtonRow> &modelingToolBarRows()
{
    // ToolBarSync addresses these items by position: 1, 2 and 4 to 12 are creation kinds 0 to 10,
    // and 3 is the OpenWindowMode button.
    static const std::vector<ToolBarButtonRow> rows{
        {"NTNV", "ナビゲーションパレット表示"}, {"NTFL", "床・天井"}, {"NTWL", "壁"}, {"NTHL", "壁穴あけモード"},
        {"NTRF", "屋根"}, {"NTSP", "球"}, {"NTCB", "直方体"}, {"NTCL", "円柱・円錐"}, {"NTPO", "角柱・角錐"},
        {"NTRG", "輪"}, {"NTEV", "回転体"}, {"NTPL", "押し出し"}, {"NTSW", "掃引体"}};
    return rows;
}

ToolBars::ToolBars(QWidget &frame, QWidget &paneArea, AssetLocator assets)
    : m_assets(std::make_shared<const AssetLocator>(std::move(assets)))
{
    m_main = new ToolBar(&frame);
    m_main->setObjectName(QStringLiteral("MainToolBar"));
    m_modeling = new ToolBar(&frame);
    m_modeling->setObjectName(QStringLiteral("ModelingToolBar"));
    for (int i = 0; i < ViewBarCount; ++i) {
        m_viewBars[std::size_t(i)] = new ToolBar(&paneArea);
        m_viewBars[std::size_t(i)]->setObjectName(QStringLiteral("ViewBar(%1)").arg(i));
    }
}

ToolBar *ToolBars::viewBar(int index) const
{
    return index >= 0 && index < ViewBarCount ? m_viewBars[std::size_t(index)] : nullptr;
}

ToolBar *ToolBars::bar(int barNumber, int paneMode, int paneLayout) const
{
    switch (barNumber) {
    case MainBarNumber:
        return m_main;
    case OrthoViewBarNumber:
        // Bar 1 means one of three widgets, picked by the layout in pane mode 1. Every other case
        // gives view bar 2, so layout 3 in mode 1 still yields a bar, though placeViewBars keeps
        // it hidden.
        return viewBar(paneMode == 1 && paneLayout >= 0 && paneLayout < 3 ? paneLayout : 2);
    case PerspectiveViewBarNumber:
        return viewBar(3);
    case SelectionBarNumber:
        return viewBar(4);
    case ModelingBarNumber:
        return m_modeling;
    default:
        return nullptr;
    }
}

QImage ToolBars::picture(const QString &name) const { return readToolBarPicture(*m_assets, name); }

ToolBarPicture ToolBars::pictureOnUse(const QString &name) const
{
    // The reader holds the locator by shared pointer, not this object, so a picture can still be
    // read after the ToolBars is gone.
    return ToolBarPicture([assets = m_assets, name] { return readToolBarPicture(*assets, name); });
}

int ToolBars::Mai_AddToolBarButton(int bar, int item, const QString &toolTip, const QString &key, int firstSlot)
{
    // A button uses four slots, one per state, and the return value is the next free slot: key
    // HTSL at slot 0 stands for HTSL_0 to HTSL_3 and gives 4. Without room for four, nothing is
    // appended and the slot comes back unchanged. The tables hold 43 buttons, so PictureSlots must
    // be at least 172.
    if (firstSlot < 0 || firstSlot + 4 > int(m_pictures.size()))
        return firstSlot;
    std::array<ToolBarPicture, 4> pictures;
    for (int state = 0; state < 4; ++state) {
        m_pictures[std::size_t(firstSlot + state)] = pictureOnUse(key + QStringLiteral("_%1").arg(state));
        pictures[std::size_t(state)] = m_pictures[std::size_t(firstSlot + state)];
    }
    // The three orthogonal bars get the same four pictures. Numbers 2 and 3 go to view bars 3 and
    // 4.
    std::vector<ToolBar *> targets;
    if (bar == MainBarNumber)
        targets = {m_main};
    else if (bar == OrthoViewBarNumber)
        targets = {m_viewBars[0], m_viewBars[1], m_viewBars[2]};
    else if (bar > SelectionBarNumber)
        targets = {m_modeling};
    else
        targets = {viewBar(bar + 1)};
    for (ToolBar *target : targets) {
        if (!target)
            continue;
        const int appended = target->appendButton(pictures);
        // Checked in debug builds only: the caller's count must agree with the bar's, since the
        // tool tip goes to the caller's number.
        Q_ASSERT(appended == item);
        target->setItemToolTip(item, toolTip);
    }
    return firstSlot + 4;
}

void ToolBars::buildMainBar(int &slot)
{
    m_main->setFixedHeight(30);
    m_main->setSeparatorPicture(picture(QStringLiteral("htsp")));
    m_main->setBackground(picture(QStringLiteral("back")));
    int item = 0;
    for (const ToolBarButtonRow &row : mainToolBarRows()) {
        const QString key = QString::fromLatin1(row.key);
        if (key.isEmpty()) {
            m_main->appendSeparator();
            ++item;
            continue;
        }
        slot = Mai_AddToolBarButton(MainBarNumber, item++, QString::fromUtf8(row.toolTip), key, slot);
        if (key == QLatin1String("HTFL")) {
            // The display-mode button's drop-down arrow and its pop-up of three modes.
            m_main->setDropDownArrow(MainBarItem::PartsDisplay, picture(QStringLiteral("HTDA_0")),
                                     picture(QStringLiteral("HTDA_1")), picture(QStringLiteral("HTDA_3")));
            // The pop-up and, further down, the list and spin take numbers of their own, so
            // counting resumes from the number last returned: the pop-up is 19 and the next
            // separator 20.
            item = m_main->appendPopup() + 1;
            int entry = 1;
            for (const char *stem : {"HTMFL", "HTMNL", "HTHTL"}) {
                const QString name = QString::fromLatin1(stem);
                m_main->addPopupEntry(MainBarItem::PartsDisplayPopup, entry++, picture(name + QStringLiteral("_0")),
                                      picture(name + QStringLiteral("_1")));
            }
        } else if (key == QLatin1String("HTVR")) {
            // The list of views and its spin.
            const QImage normal = picture(QStringLiteral("HTCB_0"));
            const QImage pressed = picture(QStringLiteral("HTCB_1"));
            m_main->appendList(normal, pressed, normal);
            m_main->setListTextColour(MainBarItem::ViewList, 0, QColor(255, 231, 191));
            m_main->setListTextColour(MainBarItem::ViewList, 1, QColor(255, 255, 255));
            m_main->setListTextColour(MainBarItem::ViewList, 2, QColor(153, 129, 98));
            const QImage up0 = picture(QStringLiteral("HTSU_0")), up1 = picture(QStringLiteral("HTSU_1"));
            const QImage down0 = picture(QStringLiteral("HTSD_0")), down1 = picture(QStringLiteral("HTSD_1"));
            item = m_main->appendSpin({up0, up1, up0, down0, down1, down0}) + 1;
        }
    }
}

void ToolBars::placeViewBars(const PanePlacement &placement, int layout, int paneMode, bool walkThrough)
{
    const auto topRight = [&](ToolBar *bar, int pane) {
        const QRect r = placement.rects[std::size_t(pane)];
        // Uses left plus width because QRect::right() is one pixel less. A bar 54 wide in a pane
        // at x 400, 300 wide, goes to x 646.
        bar->move(r.left() + r.width() - bar->width(), r.top());
        bar->raise();
    };
    // Pane mode 1 shows the bar of layouts 0 to 2 and none for others; any other mode shows bar 2
    // whatever the layout.
    int orthoShown = -1;
    if (paneMode == 1)
        orthoShown = layout >= 0 && layout < 3 ? layout : -1;
    else
        orthoShown = 2;
    const bool perspectiveShown = !walkThrough && (paneMode != 1 || layout == 3);
    for (int i = 0; i < 3; ++i)
        m_viewBars[std::size_t(i)]->setVisible(i == orthoShown);
    if (orthoShown >= 0)
        topRight(m_viewBars[std::size_t(orthoShown)], orthoShown);
    m_viewBars[3]->setVisible(perspectiveShown);
    m_viewBars[4]->setVisible(perspectiveShown);
    // View bar 4 must be placed first, as bar 3 takes its position from it: with bar 4 at x 646
    // and bar 3 115 wide, bar 3 goes to 531.
    topRight(m_viewBars[4], 3);
    m_viewBars[3]->move(m_viewBars[4]->x() - m_viewBars[3]->width(), m_viewBars[4]->y());
    m_viewBars[3]->raise();
}

void ToolBars::Mai_InitToolBars()
{
    if (m_main->itemCount() > 0)
        return; // built once per run
    // Has to come before the first button: with m_pictures empty, Mai_AddToolBarButton returns at
    // once and appends nothing.
    m_pictures.assign(PictureSlots, ToolBarPicture());
    int slot = 0;
    buildMainBar(slot);

    const auto addRows = [&](int barNumber, const std::vector<ToolBarButtonRow> &rows) {
        int item = 0;
        for (const ToolBarButtonRow &row : rows)
            slot = Mai_AddToolBarButton(barNumber, item++, QString::fromUtf8(row.toolTip), QString::fromLatin1(row.key), slot);
    };
    const QImage orthoBase = picture(QStringLiteral("scbase_0"));
    for (int i = 0; i < 3; ++i) {
        m_viewBars[std::size_t(i)]->setFixedSize(77, 28);
        m_viewBars[std::size_t(i)]->setBackground(orthoBase);
    }
    addRows(OrthoViewBarNumber, orthoViewBarRows());
    m_viewBars[3]->setFixedSize(115, 26);
    m_viewBars[3]->setBackground(picture(QStringLiteral("ssbase_0")));
    addRows(PerspectiveViewBarNumber, perspectiveViewBarRows());
    m_viewBars[4]->setFixedSize(54, 28);
    m_viewBars[4]->setBackground(picture(QStringLiteral("slbase_0")));
    addRows(SelectionBarNumber, selectionViewBarRows());

    m_modeling->setFixedWidth(30);
    m_modeling->setVertical(true);
    m_modeling->setBackground(picture(QStringLiteral("ntbase")));
    addRows(ModelingBarNumber, modelingToolBarRows());
}

void ToolBars::SetPartsDispModeToolImages(int mode)
{
    // Mode 0, 1 or 2 picks the stem; another value leaves the button as it is. Each call makes new
    // pictures, so their files are read again when next needed, and the slots in m_pictures keep
    // those of the first build.
    static const char *const stems[] = {"HTFL_", "HTTL_", "HTNL_"};
    if (mode < 0 || mode > 2)
        return;
    for (int state = 0; state < 4; ++state)
        m_main->setButtonPicture(MainBarItem::PartsDisplay, state,
                                 pictureOnUse(QString::fromLatin1(stems[mode]) + QString::number(state)));
}

} // namespace sora

// The start-up build of the seven tool bars: items and tooltips in their
// binding order, the picture slots, bar 1 on all three orthographic view
// bars, the bar numbers, and the display-mode pictures.

#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"

#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

using namespace sora;

namespace {

// Builds the tool bars once per test from the pictures in one test share folder and checks the
// result from outside. The fixture owns two plain widgets and the ToolBars object; its set-up runs
// the start-up build, so each test begins with freshly built bars. The bars and the flat list
// returned by toolButtonPictures share one store of picture slots, four to a button, and several
// tests compare a bar's picture with the slot it must come from. Asking a bar for a picture can
// read its slot, so tests that count reads look at the slots first.
AssetLocator testAssets() { return AssetLocator{QStringList{QStringLiteral(SORA_TEST_SHARE_DIR)}}; }

class ToolBarsTest : public testing::Test {
protected:
    void SetUp() override { bars.Mai_InitToolBars(); }

    // The two widgets are declared before the bars because the ToolBars constructor takes both;
    // members are built in this order and destroyed in reverse.
    QWidget frame;
    QWidget paneArea;
    ToolBars bars{frame, paneArea, testAssets()};
};

} // namespace

TEST_F(ToolBarsTest, MainBarItemsKeepTheirNumbers)
{
    const ToolBar &main = bars.mainToolBar();
    EXPECT_EQ(main.itemCount(), 33);
    struct Row {
        int item;
        ToolBar::ItemKind kind;
        const char *toolTip;
    };
    using K = ToolBar::ItemKind;
    // Items 6, 10, 13 and 28 have no row here, so only the total of 33 accounts for them. The
    // other 29 rows pin the item number, since callers address items by number.
    const Row rows[] = {
        {0, K::Button, "選択"}, {1, K::Button, "元に戻す"}, {2, K::Separator, ""}, {3, K::Button, "開く"},
        {4, K::Button, "保存"}, {5, K::Button, "印刷"}, {7, K::Button, "全体表示"}, {8, K::Button, "拡大"},
        {9, K::Button, "縮小"}, {11, K::Button, "グリッド吸着"}, {12, K::Button, "グリッド表示"},
        {14, K::Button, "パース図表示"}, {15, K::Button, "二面図表示"}, {16, K::Button, "四面図表示"},
        {17, K::Separator, ""}, {18, K::Button, "非表示階層の表示方法"}, {19, K::Popup, ""},
        {20, K::Separator, ""}, {21, K::Button, "視点設定"}, {22, K::Button, "視点登録"}, {23, K::List, ""},
        {24, K::Spin, ""}, {25, K::Separator, ""}, {26, K::Button, "メジャー"}, {27, K::Button, "メール送信"},
        {29, K::Button, "背景設定"}, {30, K::Button, "光源設定"}, {31, K::Button, "高画質出力"},
        {32, K::Separator, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.item);
        EXPECT_EQ(main.itemKind(row.item), row.kind);
        EXPECT_EQ(main.itemToolTip(row.item), QString::fromUtf8(row.toolTip));
    }
    EXPECT_FALSE(main.dropDownRect(MainBarItem::PartsDisplay).isEmpty());
}

TEST_F(ToolBarsTest, ButtonsFillFourSlotsEachInTheOrderAdded)
{
    const std::vector<ToolBarPicture> &pictures = bars.toolButtonPictures();
    ASSERT_EQ(pictures.size(), 178u);
    // 43 buttons times four pictures fill slots 0 to 171: 21 on the main bar, 3 + 4 + 2 on the
    // view bars with the three orthographic bars counted once, and 13 on the modelling bar. The
    // last six slots stay empty.
    for (int i = 0; i < 172; ++i)
        EXPECT_FALSE(pictures[std::size_t(i)].image().isNull()) << i;
    for (int i = 172; i < 178; ++i)
        EXPECT_TRUE(pictures[std::size_t(i)].image().isNull()) << i;
    // The first modelling button ("NTNV") starts at slot 120: its pictures are the bar's.
    EXPECT_EQ(bars.modelingToolBar().buttonPicture(0, 0), pictures[120].image());
    // Button 12, picture 3 is 120 + 12 * 4 + 3 = 171, the last filled slot.
    EXPECT_EQ(bars.modelingToolBar().buttonPicture(12, 3), pictures[171].image());
    // Twenty buttons come before this one on the main bar, separators and other kinds taking no
    // slots, so it starts at 20 * 4 = 80.
    EXPECT_EQ(bars.mainToolBar().buttonPicture(MainBarItem::HighQuality, 0), pictures[80].image());
}

TEST_F(ToolBarsTest, OnlyTheNormalPicturesAreReadByTheBuild)
{
    const std::vector<ToolBarPicture> &pictures = bars.toolButtonPictures();
    // This must run before any picture is asked for, because a request reads its slot. Picture 0
    // of each button is the one the build reads.
    for (int slot = 0; slot < 172; ++slot)
        EXPECT_EQ(pictures[std::size_t(slot)].isRead(), slot % 4 == 0) << slot;
    const auto slotsRead = [&pictures] {
        return std::count_if(pictures.begin(), pictures.begin() + 172, [](const ToolBarPicture &p) { return p.isRead(); });
    };
    const auto readBefore = slotsRead();
    // A picture read through one orthographic view bar is read for all three:
    // its one slot is read, and the other bars read nothing more.
    const QImage disabled = bars.viewBar(0)->buttonPicture(0, ToolBar::Disabled);
    EXPECT_FALSE(disabled.isNull());
    EXPECT_EQ(slotsRead(), readBefore + 1);
    EXPECT_EQ(bars.viewBar(1)->buttonPicture(0, ToolBar::Disabled), disabled);
    EXPECT_EQ(bars.viewBar(2)->buttonPicture(0, ToolBar::Disabled), disabled);
    EXPECT_EQ(slotsRead(), readBefore + 1);
}

TEST_F(ToolBarsTest, ViewAndModellingBarsHaveTheirButtons)
{
    const struct {
        ToolBar *bar;
        int items;
        const char *firstToolTip;
        QSize size;
    } rows[] = {
        {bars.viewBar(0), 3, "スクロール", QSize(77, 28)},     {bars.viewBar(1), 3, "スクロール", QSize(77, 28)},
        {bars.viewBar(2), 3, "スクロール", QSize(77, 28)},     {bars.viewBar(3), 4, "水平移動", QSize(115, 26)},
        {bars.viewBar(4), 2, "選択", QSize(54, 28)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.bar->objectName().toStdString());
        EXPECT_EQ(row.bar->itemCount(), row.items);
        EXPECT_EQ(row.bar->itemToolTip(0), QString::fromUtf8(row.firstToolTip));
        EXPECT_EQ(row.bar->size(), row.size);
    }
    EXPECT_EQ(bars.viewBar(0)->itemToolTip(2), QStringLiteral("ここからここを見る"));
    EXPECT_EQ(bars.viewBar(2)->buttonPicture(1, 0), bars.viewBar(0)->buttonPicture(1, 0));
    EXPECT_EQ(bars.modelingToolBar().itemCount(), 13);
    EXPECT_TRUE(bars.modelingToolBar().isVertical());
    EXPECT_EQ(bars.modelingToolBar().itemToolTip(3), QStringLiteral("壁穴あけモード"));
    // Valid view bar indexes run from 0 to 4; one past the end gives null instead of a bar.
    EXPECT_EQ(bars.viewBar(5), nullptr);
}

TEST_F(ToolBarsTest, BarNumbersResolveToTheirBars)
{
    struct Row {
        int barNumber, paneMode, paneLayout;
        const char *expected;
    };
    // Only bar number 1 depends on the pane: in mode 1, layouts 0 and 1 choose view bars 0 and 1,
    // and the remaining combinations tried here end at view bar 2. Numbers outside 0 to 4 give
    // null.
    const Row rows[] = {
        {0, 2, 5, "MainToolBar"},     {1, 1, 0, "ViewBar(0)"},       {1, 1, 1, "ViewBar(1)"},
        {1, 1, 2, "ViewBar(2)"},      {1, 1, 3, "ViewBar(2)"},       {1, 4, 4, "ViewBar(2)"},
        {1, 2, 5, "ViewBar(2)"},      {2, 2, 5, "ViewBar(3)"},       {3, 1, 0, "ViewBar(4)"},
        {4, 2, 5, "ModelingToolBar"}, {5, 2, 5, nullptr},            {-1, 2, 5, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.barNumber << " mode " << row.paneMode << " layout " << row.paneLayout);
        const ToolBar *bar = bars.bar(row.barNumber, row.paneMode, row.paneLayout);
        // A null bar is compared as an empty name, which matches the rows whose expected name is
        // null.
        EXPECT_EQ(bar ? bar->objectName() : QString(), row.expected ? QString::fromLatin1(row.expected) : QString());
    }
}

TEST_F(ToolBarsTest, DisplayModePicturesFollowTheModeAndIgnoreOthers)
{
    ToolBar &main = bars.mainToolBar();
    const QImage showAll = main.buttonPicture(MainBarItem::PartsDisplay, 0);
    bars.SetPartsDispModeToolImages(2);
    const QImage hidden = main.buttonPicture(MainBarItem::PartsDisplay, 0);
    EXPECT_NE(hidden, showAll);
    // Modes 3 and -1 must leave the pictures of mode 2 in place rather than clear them or fall
    // back to mode 0.
    bars.SetPartsDispModeToolImages(3);
    bars.SetPartsDispModeToolImages(-1);
    EXPECT_EQ(main.buttonPicture(MainBarItem::PartsDisplay, 0), hidden);
    // Mode 0's pictures are the button's own.
    bars.SetPartsDispModeToolImages(0);
    EXPECT_EQ(main.buttonPicture(MainBarItem::PartsDisplay, 0), showAll);
}

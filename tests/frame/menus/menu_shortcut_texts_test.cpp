// The key texts appended to menu captions for the keys the window handles
// itself: shown after a tab, never bound as the items' own shortcut keys.

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/main_menu_table.h"
#include "frame/menus/main_menus.h"
#include "frame/menus/menu_shortcut_texts.h"

#include <QAction>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace sora;

namespace {

// Checks that AppendMenuShortcutTexts adds key names to menu captions after a tab while the
// commands' real shortcuts stay empty. The fixture builds the main menus into a registry, each
// test runs the function on that registry, and the results are read back through registry.find.
// The table holds the full captions expected; the other tests cover a repeated call and captions
// that get no text.
struct CaptionCase {
    const char *id;
    const char *caption; // the whole caption after the texts are appended
};

// Compared character by character, so the space before the tab in the first four AlignModelToMenu
// rows and the full-width signs U+FF0B and U+FF0D in the BothViewChange rows count.
const CaptionCase kCaptions[] = {
    {"QuitMenu", "システム終了(&X)\tAlt+F4"},
    {"AlignModelToMenu(0)", "奥へ（Ｙ軸＋） \tCtrl+8"},
    {"AlignModelToMenu(1)", "手前へ（Ｙ軸－） \tCtrl+2"},
    {"AlignModelToMenu(2)", "右へ（Ｘ軸＋） \tCtrl+6"},
    {"AlignModelToMenu(3)", "左へ（Ｘ軸－） \tCtrl+4"},
    {"AlignModelToMenu(4)", "上へ（Ｚ軸＋）\tCtrl+7"},
    {"AlignModelToMenu(5)", "下へ（Ｚ軸－）\tCtrl+1"},
    {"AllViewMenu(0)", "全ての図面(&A)\tHome"},
    {"AllViewMenu(1)", "パース図(&P)\tCtrl+Home"},
    {"AllViewMenu(2)", "三面図(&T)\tShift+Home"},
    {"BothViewChange(1)", "拡大モード(&I)\tCtrl+\uFF0B"},
    {"BothViewChange(2)", "縮小モード(&O)\tCtrl+\uFF0D"},
    {"GridModeMenu", "グリッド表示(&G)\tCtrl+Shift+G"},
    {"TouchDownMenu", "*着地(&L)\tEnd"},
    {"FlatViewMenu", "*視線を水平に(&H)\tCtrl+End"},
    {"MeasureMenu", "メジャーモード(&M)\tCtrl+Shift+M"},
    {"MoveUpMenu(1)", "最上層のパーツ階層へ移る(&T)\tCtrl+Shift+J"},
};

class MenuShortcutTexts : public ::testing::Test {
protected:
    QMenuBar bar;
    CommandRegistry registry;
    // Declared last because its initialiser uses registry and bar, which are thus constructed
    // before it and destroyed after it.
    MainMenus menus{mainMenuTable(), registry, &bar};
};

TEST_F(MenuShortcutTexts, AreAppendedAfterATab)
{
    AppendMenuShortcutTexts(registry);
    for (const CaptionCase &c : kCaptions) {
        SCOPED_TRACE(c.id);
        const Command *command = registry.find(QString::fromUtf8(c.id));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(command->action()->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(command->shortcut().isEmpty()) << "the key must not be bound to the item";
    }
}

TEST_F(MenuShortcutTexts, ASecondCallChangesNothing)
{
    AppendMenuShortcutTexts(registry);
    AppendMenuShortcutTexts(registry);
    // Appending blindly twice would leave a second tab and Alt+F4 at the end.
    EXPECT_EQ(registry.find(QStringLiteral("QuitMenu"))->caption(),
              QStringLiteral("システム終了(&X)\tAlt+F4"));
}

TEST_F(MenuShortcutTexts, LeaveOtherCaptionsAlone)
{
    AppendMenuShortcutTexts(registry);
    EXPECT_EQ(registry.find(QStringLiteral("CutMenu"))->caption(), QStringLiteral("切り取り(&X)"));
    // Index 0 keeps its plain caption although MoveUpMenu(1) gets a key text, so a text belongs to
    // one index, not to the whole name.
    EXPECT_EQ(registry.find(QStringLiteral("MoveUpMenu"), 0)->caption(),
              QStringLiteral("上のパーツ階層へ移る(&J)"));
}

} // namespace

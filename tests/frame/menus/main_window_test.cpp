// The main window as built: its panes and status bar, the shortcut keys of
// its menus, and the hook for the close box.

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/main_menu_table.h"
#include "frame/menus/main_menus.h"
#include "frame/session/main_window.h"
#include "frame/layout/pane_splitter.h"
#include "panes/pane_surface.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace sora;

namespace {

// Builds real main windows to check the pane layout and the closing rules, and drives the menus
// with simulated key presses in a plain window. The window tests never show their window. The key
// tests share a fixture that shows and activates a host window first, then change marks through
// the commands and count handler calls. A press that should be ignored is mostly followed by one
// that should work, which proves that the key was live.
TEST(MainWindow, HoldsTheFourPanesInThePaneSplitter)
{
    MainWindow window;
    EXPECT_EQ(window.objectName(), QStringLiteral("MainWindow"));
    PaneSplitter &splitter = window.paneSplitter();
    EXPECT_EQ(window.drawArea(), &splitter);
    for (int pane = 0; pane < 4; ++pane) {
        // Adds the pane number to any failure message from this round of the loop.
        SCOPED_TRACE(pane);
        PaneSurface *surface = window.drawAreaPicture(pane);
        // Fatal, because the surface is dereferenced in the next lines.
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->pane(), pane);
        EXPECT_EQ(surface->objectName(), QStringLiteral("DrawAreaPicture(%1)").arg(pane));
        EXPECT_EQ(splitter.pane(pane), surface);
        EXPECT_EQ(surface->parentWidget(), &splitter);
    }
    // Valid indexes are 0 to 3; the values just outside on both sides give null.
    EXPECT_EQ(window.drawAreaPicture(-1), nullptr);
    EXPECT_EQ(window.drawAreaPicture(4), nullptr);
    EXPECT_EQ(window.drawArea()->parentWidget(), window.centralWidget());
    // Searches the children instead of calling statusBar(), which would create a missing bar and
    // so always succeed.
    EXPECT_NE(window.findChild<QStatusBar *>(), nullptr);
}

// The menus in a window on screen, so that their shortcut keys are live. (A
// plain window: the panes' OpenGL surfaces cannot be shown without a display.)
class ShownMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(900, 600);
        host.show();
        QApplication::setActiveWindow(&host);
        // Activation arrives through the event loop, and shortcut keys work only in the active
        // window. A fatal failure in the set-up also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        ASSERT_TRUE(registry.setHandler(QStringLiteral("CutMenu"), [this] { ++cuts; }));
    }

    // Takes the full id, with the index for an array member, as in PerspectiveViewChange2(1).
    Command *command(const char *id) { return registry.find(QString::fromUtf8(id)); }

    // Declared before the menus, which are built into this window's menu bar and use the registry.
    QMainWindow host;
    CommandRegistry registry;
    MainMenus menus{mainMenuTable(), registry, host.menuBar()};
    int cuts = 0;
};

TEST_F(ShownMenus, ShortcutKeyRunsTheCommand)
{
    QTest::keyClick(&host, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(cuts, 1);
}

TEST_F(ShownMenus, ShortcutKeyOfAnItemInADisabledOrHiddenMenuDoesNothing)
{
    command("EditMenu")->setEnabled(false);
    QTest::keyClick(&host, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(cuts, 0);

    // Enabled again first, so that only the hidden mark can stop the next press.
    command("EditMenu")->setEnabled(true);
    command("EditMenu")->setVisible(false);
    QTest::keyClick(&host, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(cuts, 0);

    command("EditMenu")->setVisible(true);
    QTest::keyClick(&host, Qt::Key_X, Qt::ControlModifier);
    // One in total: the two ignored presses were dropped, not saved up.
    EXPECT_EQ(cuts, 1);
}

TEST_F(ShownMenus, ShortcutKeyOfAnItemInAHiddenSubmenuDoesNothing)
{
    std::vector<int> saved;
    ASSERT_TRUE(registry.setArrayHandler(QStringLiteral("ImageWriteMenu"),
                                         [&](int index) { saved.push_back(index); }));
    command("ImagePrintMenu")->setVisible(false);
    QTest::keyClick(&host, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(saved.empty());
    command("ImagePrintMenu")->setVisible(true);
    command("FileMenu")->setEnabled(false);
    QTest::keyClick(&host, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(saved.empty());
    command("FileMenu")->setEnabled(true);
    QTest::keyClick(&host, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(saved, std::vector<int>{0});
}

TEST_F(ShownMenus, ShortcutKeyOfADisabledOrHiddenItemDoesNothing)
{
    command("CutMenu")->setEnabled(false);
    QTest::keyClick(&host, Qt::Key_X, Qt::ControlModifier);
    // Undone before hiding, so that each mark is tested alone.
    command("CutMenu")->setEnabled(true);
    command("CutMenu")->setVisible(false);
    QTest::keyClick(&host, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(cuts, 0);

    // An item that starts hidden with a key gets the key once it is shown.
    int wideAngle = 0;
    // Adds up indexes instead of counting calls, so a total of 1 means that member 1 ran exactly
    // once.
    ASSERT_TRUE(registry.setArrayHandler(QStringLiteral("PerspectiveViewChange2"),
                                         [&](int index) { wideAngle += index; }));
    QTest::keyClick(&host, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(wideAngle, 0);
    command("PerspectiveViewChange2(1)")->setVisible(true);
    QTest::keyClick(&host, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(wideAngle, 1);
}

TEST_F(ShownMenus, DeleteKeyRunsTheDeleteCommand)
{
    int deletes = 0;
    ASSERT_TRUE(registry.setHandler(QStringLiteral("DeleteMenu"), [&] { ++deletes; }));
    QTest::keyClick(&host, Qt::Key_Delete);
    EXPECT_EQ(deletes, 1);
}

TEST_F(ShownMenus, AHiddenMenuTakesNoRoomInTheMenuBar)
{
    QAction *disp = command("DispMenu")->action();
    // The menu takes room at first, so the empty area found at the end is the effect of hiding it.
    EXPECT_FALSE(host.menuBar()->actionGeometry(disp).isEmpty());
    EXPECT_TRUE(host.menuBar()->actionGeometry(command("DemandMenu")->action()).isEmpty());
    command("DispMenu")->setVisible(false);
    EXPECT_TRUE(host.menuBar()->actionGeometry(disp).isEmpty());
}

TEST(MainWindow, CloseHandlerDecidesWhetherTheCloseBoxClosesTheWindow)
{
    MainWindow window;
    int asked = 0;
    bool allow = false;
    // Captures by reference, so changing the flag later changes the answer without setting a new
    // handler.
    window.setCloseHandler([&] {
        ++asked;
        return allow;
    });
    // close() returns false when the window turns the request down.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(asked, 1);

    allow = true;
    EXPECT_TRUE(window.close());
    EXPECT_EQ(asked, 2);
}

TEST(MainWindow, CloseWithoutAskingBypassesTheHandler)
{
    MainWindow window;
    int asked = 0;
    window.setCloseHandler([&] {
        ++asked;
        return false;
    });
    // Succeeds although the handler would refuse, and the handler is not even called.
    EXPECT_TRUE(window.closeWithoutAsking());
    EXPECT_EQ(asked, 0);
    // Later close requests ask again.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(asked, 1);
}

TEST(MainWindow, WithoutACloseHandlerTheWindowCloses)
{
    MainWindow window;
    // With no handler set, a close request is accepted.
    EXPECT_TRUE(window.close());
}

} // namespace

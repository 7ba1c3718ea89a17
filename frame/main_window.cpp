/*
 * Builds the main window in a fixed order (command registry, menus, drawing area, status panels)
 * and settles how a close request is answered. The menus are built on the registry, so it must
 * exist first. A close request reaches closeEvent, which asks the installed handler unless
 * closeWithoutAsking is under way.
 */
#include "main_window.h"

#include "frame/command_registry.h"
#include "frame/main_menu_table.h"
#include "frame/main_menus.h"
#include "frame/pane_splitter.h"
#include "frame/status_bar.h"
#include "panes/pane_surface.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>

namespace sora {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_commands(std::make_unique<CommandRegistry>())
{
    setObjectName(QStringLiteral("MainWindow"));
    m_menus = std::make_unique<MainMenus>(mainMenuTable(), *m_commands, menuBar());
    buildDrawArea();
    m_statusPanels = std::make_unique<StatusBarPanels>(*statusBar());
}

// The registry goes before the widgets: deleting an action takes it out of
// the menus that show it.
MainWindow::~MainWindow() = default;

PaneSurface *MainWindow::drawAreaPicture(int pane) const
{
    return pane >= 0 && pane < PaneCount ? m_panes[std::size_t(pane)] : nullptr;
}

QWidget *MainWindow::drawArea() const { return m_drawArea; }

void MainWindow::buildDrawArea()
{
    m_drawArea = new PaneSplitter(this);
    m_drawArea->setObjectName(QStringLiteral("DrawArea"));
    for (int pane = 0; pane < PaneCount; ++pane) {
        // Created as a child of the splitter, so Qt's parent tree deletes it; m_panes holds plain
        // pointers.
        auto *surface = new PaneSurface(pane, m_drawArea);
        surface->setObjectName(QStringLiteral("DrawAreaPicture(%1)").arg(pane));
        m_drawArea->setPane(pane, surface);
        m_panes[std::size_t(pane)] = surface;
    }
    setCentralWidget(m_drawArea);
}

void MainWindow::setCloseHandler(std::function<bool()> handler)
{
    m_closeHandler = std::move(handler);
}

bool MainWindow::closeWithoutAsking()
{
    // The flag stands only during close(), which delivers the close event before it returns; a
    // later request asks the handler again.
    m_closingWithoutAsking = true;
    const bool closed = close();
    m_closingWithoutAsking = false;
    return closed;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The handler is tested before it is called, because calling an empty std::function throws.
    if (m_closingWithoutAsking || !m_closeHandler || m_closeHandler())
        event->accept();
    else
        event->ignore();
}

} // namespace sora

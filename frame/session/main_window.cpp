/*
 * Builds the main window in dependency order: the command registry, the menus that use it, the
 * frame with its panels and panes, then the status bar. The frame is a plain widget whose resize
 * events call the layout, which places the parts. Widgets are owned by their Qt parents, while the
 * helper objects belong to the window through unique pointers. Closing passes through closeEvent,
 * which asks a replaceable handler unless the program has said not to.
 */
#include "main_window.h"

#include "frame/menus/command_registry.h"
#include "frame/menus/main_menu_table.h"
#include "frame/menus/main_menus.h"
#include "frame/layout/main_window_layout.h"
#include "frame/panels/navigation_panel.h"
#include "frame/panels/palette_panel.h"
#include "frame/layout/pane_splitter.h"
#include "frame/status/status_bar.h"
#include "frame/panels/tab_strip.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/pane_surface.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>

namespace sora {

namespace {

// The area between the menu bar and the status bar; its parts are placed by
// the frame layout whenever it changes size.
class FrameArea : public QWidget {
public:
    using QWidget::QWidget;
    // Empty until buildFrame has made the layout; a resize before that places nothing.
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (resized)
            resized();
    }
};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_commands(std::make_unique<CommandRegistry>())
{
    setObjectName(QStringLiteral("MainWindow"));
    m_menus = std::make_unique<MainMenus>(mainMenuTable(), *m_commands, menuBar());
    buildFrame();
    m_statusPanels = std::make_unique<StatusBarPanels>(*statusBar());
    setMinimumHeight(FrameSizes::MinimumWindowHeight);
}

// The registry goes before the widgets: deleting an action takes it out of
// the menus that show it.
MainWindow::~MainWindow() = default;

PaneSurface *MainWindow::drawAreaPicture(int pane) const
{
    // The range is checked before the cast: pane -1 would turn into a huge index, and 4 is one
    // past the last pane.
    return pane >= 0 && pane < PaneCount ? m_panes[std::size_t(pane)] : nullptr;
}

QWidget *MainWindow::drawArea() const { return m_drawArea; }

void MainWindow::buildFrame()
{
    auto *frame = new FrameArea(this);
    frame->setObjectName(QStringLiteral("MainFrame"));
    setCentralWidget(frame);
    // Comes first because the tool bars and the layout below both take the drawing area, which
    // must exist by then.
    buildDrawArea(*frame);
    m_toolBars = std::make_unique<ToolBars>(*frame, *m_drawArea);
    m_toolBars->mainToolBar().setFixedHeight(FrameSizes::ToolBarHeight);
    m_toolBars->modelingToolBar().setFixedWidth(FrameSizes::ModelingBarWidth);
    m_navigation = new NavigationPanel(frame);
    m_navigation->setObjectName(QStringLiteral("NaviBase"));
    m_navigation->hide();
    m_floorTab = new TabStrip(frame);
    m_floorTab->setObjectName(QStringLiteral("FloorTab"));
    m_floorTab->setFixedHeight(FrameSizes::FloorTabHeight);
    m_palette = new PalettePanel(frame);
    m_palette->setObjectName(QStringLiteral("PalettePanel"));
    m_layout = std::make_unique<MainWindowLayout>(MainWindowLayout::Widgets{
        frame, &m_toolBars->mainToolBar(), &m_toolBars->modelingToolBar(), m_navigation, m_floorTab, m_drawArea,
        m_palette});
    // Set last, since the callback dereferences m_layout and the layout needs the finished
    // widgets.
    frame->resized = [this] { m_layout->Form_Resize(); };
}

void MainWindow::keepWalkPaletteWhole()
{
    // Looks the widget up by object name anywhere below the palette. A missing one counts as width
    // 0, so calling this before the walk palette exists gives too small a minimum rather than a
    // crash.
    const auto widthOf = [this](const char *name) {
        const QWidget *w = m_palette->findChild<QWidget *>(QString::fromLatin1(name));
        return w ? w->width() : 0;
    };
    setMinimumWidth(MinimumWindowWidth(widthOf("WalkSubPalette(0)"), PalettePanel::KindButtonWidth, widthOf("WalkPalette")));
}

void MainWindow::buildDrawArea(QWidget &frame)
{
    m_drawArea = new PaneSplitter(&frame);
    m_drawArea->setObjectName(QStringLiteral("DrawArea"));
    for (int pane = 0; pane < PaneCount; ++pane) {
        auto *surface = new PaneSurface(pane, m_drawArea);
        surface->setObjectName(QStringLiteral("DrawAreaPicture(%1)").arg(pane));
        m_drawArea->setPane(pane, surface);
        // Kept by index for drawAreaPicture as well; the splitter is the surface's parent and
        // deletes it.
        m_panes[std::size_t(pane)] = surface;
    }
}

void MainWindow::setCloseHandler(std::function<bool()> handler)
{
    m_closeHandler = std::move(handler);
}

bool MainWindow::closeWithoutAsking()
{
    // close() delivers closeEvent before it returns, so the flag covers this one request. It is
    // reset afterwards so that a later click on the close box asks the handler again.
    m_closingWithoutAsking = true;
    const bool closed = close();
    m_closingWithoutAsking = false;
    return closed;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Tested left to right: the handler is not called when the flag is set, and a missing handler
    // is caught before the call, which would throw on an empty std::function.
    if (m_closingWithoutAsking || !m_closeHandler || m_closeHandler())
        event->accept();
    else
        event->ignore();
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    emit surfacePressed(event->button(), event->modifiers());
    QMainWindow::mousePressEvent(event);
}

} // namespace sora

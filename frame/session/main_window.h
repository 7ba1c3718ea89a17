#pragma once
// The main window: the menu bar built from the menu table; the frame with the
// tool bars, the side panel (navigation panel or modelling bar), the floor
// tabs, the drawing area with the four panes and the palette panel; and the
// status bar. It only builds itself; the caption, the load sequence and the
// settings are applied by the program's start-up.

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QCloseEvent;
class QMouseEvent;

namespace sora {

class CommandRegistry;
class MainMenus;
class MainWindowLayout;
class NavigationPanel;
class PalettePanel;
class TabStrip;
class ToolBars;
class PaneSplitter;
class PaneSurface;
class StatusBarPanels;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /// Number of drawing panes: 0 front, 1 side, 2 top, 3 perspective.
    static constexpr int PaneCount = 4;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    /// The commands of the menus (and later of the tool bars), by control name.
    CommandRegistry &commands() const { return *m_commands; }
    /// The menu bar's submenus and the two pop-up menus.
    MainMenus &menus() const { return *m_menus; }

    /// The status bar's keyed panels (message, level, icons, grid and base size).
    StatusBarPanels &statusPanels() const { return *m_statusPanels; }

    /// The drawing surface of a pane (0 front, 1 side, 2 top, 3 perspective),
    /// named "DrawAreaPicture(pane)"; null outside 0..3.
    PaneSurface *drawAreaPicture(int pane) const;
    /// The widget that holds the four panes.
    QWidget *drawArea() const;
    /// The drawing area as the splitter that lays the panes out.
    PaneSplitter &paneSplitter() const { return *m_drawArea; }

    /// The seven tool bars.
    ToolBars &toolBars() const { return *m_toolBars; }
    /// The side panel's navigation form ("NaviBase"), the floor tabs
    /// ("FloorTab") and the palette panel at the bottom ("PalettePanel").
    NavigationPanel &navigationPanel() const { return *m_navigation; }
    TabStrip &floorTab() const { return *m_floorTab; }
    PalettePanel &palettePanel() const { return *m_palette; }
    /// Where the frame's parts go; laid out again on every resize.
    MainWindowLayout &frameLayout() const { return *m_layout; }
    /// The window's smallest width from the walk palette's parts as they are
    /// laid out in the palette panel (its base, the kind tabs and its right
    /// part), so that no narrower window cuts them: set once they exist.
    void keepWalkPaletteWhole();

    /// Decides what the close box (or a close request of the system) does: the
    /// handler returns true to let the window close, false to keep it open.
    /// Without a handler the window closes.
    void setCloseHandler(std::function<bool()> handler);
    /// Closes the window without asking the close handler (for the quit
    /// sequence, which has already asked its questions). Returns what
    /// QWidget::close returns.
    bool closeWithoutAsking();

signals:
    /// A mouse button went down on the window's own surface, outside its
    /// controls.
    void surfacePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildDrawArea(QWidget &frame);
    void buildFrame();

    std::unique_ptr<CommandRegistry> m_commands;
    std::unique_ptr<MainMenus> m_menus;
    std::unique_ptr<StatusBarPanels> m_statusPanels;
    PaneSplitter *m_drawArea = nullptr;
    std::unique_ptr<ToolBars> m_toolBars;
    NavigationPanel *m_navigation = nullptr;
    TabStrip *m_floorTab = nullptr;
    PalettePanel *m_palette = nullptr;
    std::unique_ptr<MainWindowLayout> m_layout;
    std::array<PaneSurface *, PaneCount> m_panes{};
    std::function<bool()> m_closeHandler;
    bool m_closingWithoutAsking = false;
};

} // namespace sora

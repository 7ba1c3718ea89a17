#pragma once
// The main window: the menu bar built from the menu table, the drawing area
// with the four panes, and the status bar. It only builds itself; the caption,
// the load sequence and the settings are applied by the program's start-up.

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QCloseEvent;

namespace sora {

class CommandRegistry;
class MainMenus;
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

    /// Decides what the close box (or a close request of the system) does: the
    /// handler returns true to let the window close, false to keep it open.
    /// Without a handler the window closes.
    void setCloseHandler(std::function<bool()> handler);
    /// Closes the window without asking the close handler (for the quit
    /// sequence, which has already asked its questions). Returns what
    /// QWidget::close returns.
    bool closeWithoutAsking();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDrawArea();

    std::unique_ptr<CommandRegistry> m_commands;
    std::unique_ptr<MainMenus> m_menus;
    std::unique_ptr<StatusBarPanels> m_statusPanels;
    PaneSplitter *m_drawArea = nullptr;
    std::array<PaneSurface *, PaneCount> m_panes{};
    std::function<bool()> m_closeHandler;
    bool m_closingWithoutAsking = false;
};

} // namespace sora

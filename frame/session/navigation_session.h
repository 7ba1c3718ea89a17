#pragma once
// The navigation panel as the running program uses it: the step file read at
// start-up, the list of groups and items on the panel's images, the mouse on
// the panel, the steps' actions reaching the palette, the floor tabs and
// layers, the panes and views and the commands of the main window, the
// modelling tool bar's way back to the panel and the two menus that switch
// between them.

#include "palette/navigation_steps.h"
#include "palette/navigator_list.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

namespace sora {

class AssetLocator;
class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class ProgramContext;
class SubsystemHooks;

class NavigationSession {
public:
    /// None is owned; all must outlive the object. Sets the handlers of the
    /// menus "NaviPaletteMenu" and "ModelCreatePaletteMenu".
    NavigationSession(ProgramContext &context, MainWindow &window, MainWindowServices &services,
                      DrawingAreaSession &area);
    ~NavigationSession();

    /// The start-up's calls that reach the subsystems not built yet (fixed
    /// views, the two-point view, the floor-plan hand-over).
    void setSubsystems(SubsystemHooks *subsystems) { m_subsystems = subsystems; }

    /// ReadNavigatorData: reads "navi.dat" of the share folder; faults of the
    /// file go to the operation log, the groups that are whole are kept.
    void ReadNavigatorData();
    /// Reads the step file's text (the part of ReadNavigatorData after the file).
    void readNavigatorText(const QString &text);

    /// The floor-plan button usable or not, with its picture ("nvmdrid" or "nvmdrif").
    void setFloorPlanButtonEnabled(bool enabled);

    NavigatorList &list() { return m_list; }
    NavigationSteps &steps() { return m_steps; }

    /// Opens the search page's address (QDesktopServices by default; a seam for tests).
    std::function<bool(const QString &url)> openUrl;

    /// The URL= line's address of an internet shortcut's text; empty when none.
    static QString ShortcutAddress(const QString &shortcutText);

private:
    void connectHooks();
    void connectPanel();
    void showSlot(int slot);
    void showFixedButton(int index, QChar letter);
    QImage picture(const QString &name, const QString &caption, QSize size);
    void openSearchPage();
    void resetUndo();

    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    DrawingAreaSession &m_area;
    const AssetLocator &m_assets;
    SubsystemHooks *m_subsystems = nullptr;
    NavigatorList m_list;
    NavigationSteps m_steps;
    QHash<QString, QImage> m_pictures;
    QObject m_context; ///< the panel's signals reach the steps while this object lives
};

} // namespace sora

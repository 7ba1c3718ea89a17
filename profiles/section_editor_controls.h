#pragma once
// The controls of the section editor's window, built once and named as the
// handlers know them: the menus (by their items' control names), the tool
// bar (by its buttons' keys), the side panel, the scroll bars, the slider
// and the status panel. The picture itself is placed by the caller.

#include <QHash>
#include <QString>

#include <array>

class QAction;
class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QStatusBar;
class QToolBar;
class QWidget;

namespace sora {

class AssetLocator;

/// The tool bar's button keys, in their order on the bar.
inline constexpr std::array<const char *, 18> SectionToolKeys{
    "Undo",      "AddMode", "SelMode",   "AllSelect", "UnAllSelect", "mirrorCopy", "MultiMove", "rotate",      "Reverse",
    "Delete",    "SmoothOn", "SmoothOff", "SnapGrid", "Magni",       "Reduce",     "ViewAll",   "ArrangeLine", "ArrangeArc"};

struct SectionEditorControls {
    QMenuBar *menuBar = nullptr;
    QToolBar *toolBar = nullptr; ///< Toolbar1
    QMenu *rotateMenu = nullptr; ///< rotateMemu, "回転"
    QMenu *arcSettingMenu = nullptr;
    /// Menu items by control name ("UndoMenu", "big", "rotateMemu" for the
    /// submenu's own entry ...).
    QHash<QString, QAction *> menuItems;
    /// Tool bar buttons by key ("Undo", "AddMode" ...); AddMode, SelMode and
    /// SnapGrid stay pressed or released.
    QHash<QString, QAction *> toolButtons;

    QWidget *pictureArea = nullptr; ///< holds the picture, the scroll bars and the side panel
    QScrollBar *hScroll = nullptr;  ///< HScroll1
    QScrollBar *vScroll = nullptr;  ///< VScroll1
    QWidget *sidePanel = nullptr;   ///< Picture1
    QPushButton *okButton = nullptr, *previewButton = nullptr, *restoreButton = nullptr, *cancelButton = nullptr;
    std::array<QLineEdit *, 3> pointText{}; ///< PointText(0..2): number, x, y
    QCheckBox *sepChk = nullptr;
    QLineEdit *sepCnt = nullptr;
    std::array<QRadioButton *, 2> option1{}; ///< "中心", "半径"
    QLineEdit *rText = nullptr;
    QSlider *slider = nullptr; ///< Slider1, 1 .. 10
    QStatusBar *statusBar = nullptr;
    QLabel *message = nullptr; ///< the panel "Message"

    QAction *menu(const char *name) const { return menuItems.value(QLatin1String(name)); }
    QAction *tool(const char *key) const { return toolButtons.value(QLatin1String(key)); }
};

/// Builds the controls into `window` (menu bar, tool bar, the area for
/// `picture`, the status bar) and lays them out. Pictures of the tool
/// buttons come from `assets`.
SectionEditorControls buildSectionEditorControls(QDialog &window, QWidget &picture, const AssetLocator &assets);

} // namespace sora

#pragma once
// The controls of the schedule editor's window, built and laid out once: the
// tab strip with its two pages, the part-action page's part label, track,
// ruler, scroll bar, key fields and type and repeat controls, the OK,
// キャンセル and プレビュー(&P) buttons, the status bar and the menus 編集(&E)
// and 設定(&S). No behaviour lives here; the window connects them.
//
// Layout: the buttons stand in a column at the right edge; the tab strip
// takes the rest of the width and the height above the status bar; the
// tracks stretch with the page's width and keep their heights (the path-action
// rows of the path page take the height that is left).

#include <QObject>
#include <QString>

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTabWidget;
class QWidget;

namespace sora {

class ActionTrack;
class TimeRuler;

class ScheduleFormControls {
public:
    /// Builds every control into `window` (its menu bar, central widget and
    /// status bar).
    explicit ScheduleFormControls(QMainWindow &window);

    /// The caption of each tab.
    static QString pathTabCaption() { return QStringLiteral("軌跡設定"); }
    static QString actionTabCaption() { return QStringLiteral("動作設定"); }

    QTabWidget *ScheduleTab = nullptr;
    QWidget *pathPage = nullptr;   ///< PagePicture(0): filled by the walk-path editing
    QWidget *actionPage = nullptr; ///< PagePicture(1)

    QLabel *PartsNameText = nullptr;
    QPushButton *PartsRefCmd = nullptr;
    TimeRuler *ruler = nullptr;
    ActionTrack *ActionPicture = nullptr;
    QScrollBar *ActionHScroll = nullptr;
    std::array<QLineEdit *, 3> LocateText{};
    std::array<QLineEdit *, 3> RotateText{};
    std::array<QLineEdit *, 3> SizeText{};
    QComboBox *ActionTypeCombo = nullptr;
    QComboBox *LoopCombo = nullptr;
    QLineEdit *LoopNumText = nullptr;
    QLabel *LoopLabel = nullptr;

    QPushButton *OKCmd = nullptr;
    QPushButton *CancelCmd = nullptr;
    QPushButton *PreviewCmd = nullptr;
    QStatusBar *ScheduleStatus = nullptr;

    QMenu *EditMenu = nullptr;
    QAction *ViewEditMenu = nullptr;
    QAction *AddMenu = nullptr;
    QAction *CutMenu = nullptr;
    QAction *CopyMenu = nullptr;
    QAction *PasteMenu = nullptr;
    QAction *DeleteMenu = nullptr;
    QAction *ShiftMenu = nullptr;
    QAction *DeleteAll = nullptr;
    QAction *ClosePanel = nullptr;
    QMenu *optionMenu = nullptr;
    QMenu *FrameMenu = nullptr;
    std::array<QAction *, 3> FPSMenu{};
    QAction *RouteDisplayMenu = nullptr;
    QAction *SyncMenu = nullptr;
    QAction *UpdatePers = nullptr;
    QAction *SoundMenu = nullptr;
    QAction *SoundSetMenu = nullptr;

    /// The nine key fields in order: location X, Y, Z, rotation, size.
    std::array<QLineEdit *, 9> keyFields() const;
};

} // namespace sora

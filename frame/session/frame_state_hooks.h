#pragma once
// The program-state switch's calls that the main window frame answers: the
// tool-bar and menu synchronisation, the tool bars' item states, the status
// bar's panels and the window's run-time controls (found by their object
// names, so a control that another subsystem adds later answers too). The
// calls into subsystems that are not built yet keep their defaults.

#include "frame/state/program_state_hooks.h"

#include <functional>

class QWidget;

namespace sora {

class CommandRegistry;
class PaneSplitter;
class StatusBarPanels;
class ToolBars;
class TileSizeSlider;
class ToolBarSync;
struct WorkingState;

/// Enables the run-time control of `window` with the object name `control`;
/// a control that does not exist yet ignores the call.
void SetWindowControlEnabled(QWidget &window, const QString &control, bool enabled);

class FrameStateHooks : public ProgramStateHooks {
public:
    struct Parts {
        ToolBarSync &sync;
        ToolBars &bars;
        PaneSplitter &panes;
        StatusBarPanels *status = nullptr;
        CommandRegistry &commands;
        const WorkingState &state;
        QWidget &window;
        const qint16 &paneLayout; ///< g_PaneLayout
        /// Gives the panes the pointer of the current tool (the mouse dispatch's).
        std::function<void()> selectToolCursor = {};
        /// The document's auto-save, which saves when a save is due.
        std::function<void()> autoSave = {};
        /// The texture palette's tile-size slider; null while there is none.
        std::function<TileSizeSlider *()> tileSlider = {};
        /// The floor-plan re-edit entry and its navigation button (the wizards').
        std::function<void(bool enabled)> setVuzireMenuEnabled = {};
    };
    explicit FrameStateHooks(Parts parts);

    void MarkCreateMenuEntry(int shapeType) override;
    void EnablePaneOutputMenus() override;
    void SyncToolButton(int bar, int item, bool enabled) override;
    void ShowEditMenus(bool shown) override;
    void SyncToolBars(int state) override;
    void setToolBarItemState(int bar, int item, int displayState) override;
    void UpdateStatusPanels(int state) override;
    void setControlEnabled(const QString &control, bool enabled) override;
    void setControlVisible(const QString &control, bool visible) override;
    void setControlPicture(const QString &control, const QString &assetName) override;
    /// A check box of the window or of one of its dialogs (by object name) set without its click step.
    void setControlValue(const QString &control, int value) override;
    void SelectToolCursor() override;
    void AutoSave() override;
    /// SetTileSliderEnabled / IsTileSliderEnabled of the tile-size slider.
    void SetTileSliderEnabled(bool enabled) override;
    bool IsTileSliderEnabled() const override;
    void Mai_SetVuzireMenuEnabled(bool enabled) override;
    /// The measuring line is an overlay painted from the state: the pane
    /// paints again, without it once the state is no longer 19.
    void eraseMeasureLine(int pane) override;

private:
    QWidget *control(const QString &name) const;
    Parts m_p;
};

} // namespace sora

#pragma once
// SensorDefineForm, "センサーの設定": the editor of the sensors of the editing
// level. It lists them, adds, deletes and reorders them, edits name,
// position, size, event and target part, and lets the drawing panes pick a
// sensor box and drag it (the pane operations below). Modeless and kept
// above the main window while it is open.
//
// Adding, deleting, reordering, changing the selection and pane drags reach
// the engine at once; the boxes reach it when the sensor is stored (Preview,
// OK, Add, a change of selection). Cancel (also the close box) gives the
// level back exactly the list it had at the opening; OK keeps the changes
// and marks the document modified. Both leave the program in state 1.

#include "actions/action_dialog_services.h"
#include "actions/sensor_record.h"

#include <QDialog>

#include <array>
#include <memory>

namespace sora {

class RangeLimitedInput;

class SensorDefineControls;

class SensorDefineForm : public QDialog {
    Q_OBJECT
public:
    explicit SensorDefineForm(ActionDialogServices services, QWidget *parent = nullptr);
    ~SensorDefineForm() override;

    static QString caption() { return QStringLiteral("センサーの設定"); }
    /// The name of a sensor made by Add.
    static QString newSensorName() { return QStringLiteral("新規センサー"); }

    /// Form_Load on the sensors of `level`, then shown (modeless, on top):
    /// g_SensorDialogOpen, the selection ended, the engine's sensor-define
    /// mode on, the list read and kept for Cancel, nothing selected.
    void load(int level);
    /// g_SensorDialogOpen: between the load and the unload.
    bool isLoaded() const { return m_loaded; }
    int level() const { return m_level; }

    // ---- the pane operations
    /// Sen_SelectSensor: a press at (x, y) of `pane`: 0 a sensor was hit (it
    /// becomes the selected one), 1 a handle of the selected sensor, -1
    /// nothing (the selection ends).
    int Sen_SelectSensor(int pane, float x, float y, int withKey);
    /// Sen_GetSensorOffset: the selected sensor's centre and size become the
    /// drag's start, its box and the world axes the handle frame; returns
    /// SelectedSensor.
    int Sen_GetSensorOffset();
    /// Sen_MoveSensor: a drag from (xBeforeDrag, yBeforeDrag) to (x, y) of
    /// `pane` moves (handle kind 0 or 3) or resizes (1) the selected sensor
    /// from the drag's start; the boxes show the result. A ray that misses
    /// the drag plane or the handle's line changes nothing.
    void Sen_MoveSensor(int pane, float x, float y, float xBeforeDrag, float yBeforeDrag);
    /// Sen_AdjustSensor: the centre moved by `offset`, the size multiplied by
    /// `scale` component by component.
    void Sen_AdjustSensor(const Vector3 &offset, const Vector3 &scale);
    /// Sen_SelectList: selects sensor `index` (-1 none) and shows it.
    void Sen_SelectList(int index);
    /// CloseWindow: the same as Cancel.
    void CloseWindow();

    // ---- the commands
    void AddCommand_Click();
    void DelCommand_Click();
    /// 0 up, 1 down.
    void SwapCommand_Click(int index);
    void PreviewCommand_Click();
    void OKCommand_Click();
    void CancelCommand_Click();
    void PartsCommand_Click();

    // ---- what tests and the panes read
    int SelectedSensor() const { return m_selected; }
    int SensorCount() const { return m_count; }
    int OpenSensorCount() const { return m_opening.count(); }
    const SensorRecord &WorkSensor() const { return m_work; }
    SensorDefineControls &controls() { return *m_ui; }

signals:
    /// The dialog was unloaded (OK, Cancel or the close box) and hidden.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    void setDefinitionEnabled(bool enabled);
    void showPlacement();
    void StoreSensor(int index);
    void ReadSensorBoxes();
    void SelectFromList();
    void PartsOption_Click(int index);
    void checkTargetIndex();
    int PickSensorAt(int pane, float x, float y, int &picked, int withKey);
    /// Leaves the editor: define mode off, unload, state 1, all panes drawn.
    void finish();
    void unload();

    ActionDialogServices m_s;
    std::unique_ptr<SensorDefineControls> m_ui;
    SensorListSnapshot m_opening; ///< OpenSensors
    SensorRecord m_work;          ///< WorkSensor
    int m_level = 0;
    int m_selected = -1; ///< SelectedSensor
    int m_count = 0;     ///< SensorCount
    bool m_loaded = false;
    bool m_showing = false;     ///< the dialog itself fills the controls
    bool m_readingBoxes = false; ///< a range message of the boxes is up
    RangeLimitedInput *m_targetCheck = nullptr; ///< PartsIndexText
    std::array<RangeLimitedInput *, 3> m_posChecks{}, m_sizeChecks{}; ///< PosText, SizeText

    // The drag of the selected sensor in a pane.
    Vector3 m_dragStartLocation{};
    Vector3 m_dragStartSize{};
    std::array<Vector3, 2> m_handleBox{};  ///< g_HandleBox
    std::array<Vector3, 4> m_handleAxes{}; ///< g_HandleAxes (entry 3 stays zero)
    int m_selectionPressed = 0;            ///< g_SelectionPressed
};

} // namespace sora

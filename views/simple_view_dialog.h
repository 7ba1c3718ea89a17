#pragma once
// Viw_EasyForm, captioned "視点数値設定": the modeless, topmost simple view dialog.
// It sets the current view by a target point, a distance and two angles
// given on dials (the direction seen from above, the elevation seen from
// the side), previews it, fits the orthographic panes around it while it
// is open, lists the registered views (choosing one applies it at once),
// registers the dialog's view under a name and deletes registered views.
// The engine's view changes only at Preview, OK, Cancel, Delete or a list
// choice; the fields and dials edit the dialog's own view.
//
// Each opening loads the dialog afresh from the current view; OK, Cancel
// and closing the window unload it (the session lets it go).

#include "views/view_dialog_base.h"

#include <QString>

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace sora {

class AnglePicture;
class MessagePresenter;

/// A view by angles, as Qvi_GetView2 and Qvi_SetView2 pass it.
struct AngleView {
    float elevation = 0; ///< degrees; positive: the eye above the target, looking down
    float direction = 0; ///< degrees, the eye seen from the target, from +X towards +Y
    Vector3 target{};
    float angle = 60; ///< angle of view, degrees
    float tilt = 0;
    float distance = 0;
};

/// The eye of `view`: target + distance (cos e cos d, cos e sin d, sin e).
Vector3 EyeOfAngleView(const AngleView &view);

/// What the simple view dialog asks of the program beyond the common services.
struct SimpleViewDialogLinks {
    /// Called by OK (true) and Cancel (false) when the dialog was opened by
    /// the schedule editor's view edit (ShowForm): the editor takes the
    /// current view for its key (OK only), enables its buttons and shows
    /// itself again.
    std::function<void(bool ok)> returnToSchedule;
    /// The dialog has closed (OK, Cancel or its close box) and may be let go.
    std::function<void()> closed;
};

class Viw_EasyForm : public ViewDialogBase {
    Q_OBJECT
public:
    /// The load steps run here (the current view read, the orthographic
    /// panes fitted, the list filled, topmost). `messages` must outlive it.
    Viw_EasyForm(ViewDialogServices services, SimpleViewDialogLinks links, MessagePresenter &messages,
                 QWidget *parent = nullptr);
    ~Viw_EasyForm() override;

    /// ShowForm: shown for the schedule editor's key `key` of path `path`;
    /// OK and Cancel then hand back to the editor.
    void ShowForm(int path, int key);
    /// editView: shown, and registered view `handle` chosen in the list
    /// (applied at once) when the list holds it; -1 or an unknown handle
    /// leaves the list's choice as it is.
    void editView(int handle);
    /// setViewData: the dialog's view; the eye follows; the controls are not touched.
    void setViewData(const AngleView &view);
    /// getViewData: the dialog's view.
    AngleView getViewData() const { return m_edit; }
    /// Viw_RefreshViewDialogs' part: the current view into the dialog's
    /// view, its fields and dials.
    void refreshFromCurrentView();

    // The dialog's steps, as its controls run them.
    void ViewNameCombo_Click() override;
    void PreviewCmd_Click() override;
    void OKCmd_Click() override;
    void CancelCmd_Click() override;
    void ResisterCmd_Click();
    void CameraModeCheck_Click() override;
    void DirectionText_LostFocus();
    void ElevationText_LostFocus();
    void ViewDataText_LostFocus(int index);
    /// A press (or a move while pressed) on dial `kind` (1 elevation, 2 direction) at (x, y).
    void dialPressed(int kind, float x, float y);
    void dialMoved(int kind, float x, float y);
    void dialReleased();

    /// The eye of the dialog's view.
    const Vector3 &eyePoint() const { return m_eye; }
    const AngleView &entryView() const { return m_entry; }
    bool openedFromSchedule() const { return m_fromSchedule; }
    QLineEdit *ElevationText() const { return m_elevationText; }
    QLineEdit *DirectionText() const { return m_directionText; }
    QLineEdit *ViewDataText(int i) const { return m_data[size_t(i)]; }
    AnglePicture *ElevationPicture() const { return m_elevationPicture; }
    AnglePicture *DirectionPicture() const { return m_directionPicture; }
    QPushButton *ResisterCmd() const { return m_registerCmd; }

protected:
    void fieldStep(QLineEdit *field) override;

private:
    void buildControls();
    void DrawDial(int kind, float angle);
    void ReadTargetFields();
    void UpdateAnglesFromPoints();
    void showFields();
    void applyEditView();
    /// The eye's horizontal place follows the direction; its height stays.
    void eyeFromDirection();
    /// The eye at its distance from the target along the dialog's angles.
    void eyeFromElevation();
    void finish(bool ok);

    SimpleViewDialogLinks m_links;

    AngleView m_entry;
    QString m_entryName;
    AngleView m_edit;
    Vector3 m_eye{};
    bool m_dialPressed = false;
    bool m_fromSchedule = false;
    int m_schedulePath = -1, m_scheduleKey = -1;

    QLineEdit *m_elevationText = nullptr;
    QLineEdit *m_directionText = nullptr;
    std::array<QLineEdit *, 6> m_data{};
    AnglePicture *m_elevationPicture = nullptr;
    AnglePicture *m_directionPicture = nullptr;
};

} // namespace sora

#pragma once
// Viw_NumericForm "視点数値設定": the modeless, topmost numeric view
// dialog. It sets the current view by coordinates: the eye point, the
// target point, the angle of view and the tilt. Like the simple view
// dialog it previews the view, fits the orthographic panes around it while
// it is open, lists the registered views (choosing one applies it at
// once), registers the dialog's view under a name and deletes registered
// views. Each opening loads it afresh from the current view; OK, Cancel
// and its close box unload it.

#include "core/basics/view_pose.h"
#include "views/view_dialog_base.h"

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace sora {

class MessagePresenter;

/// The eye, direction, angle of view, tilt and distance the numeric view
/// dialog hands out (getViewData): the direction leads from the eye to the
/// target in `distance` steps.
struct EyeTargetView {
    Vector3 eye{};
    Vector3 direction{};
    float angle = 60;
    float tilt = 0;
    float distance = 0;
};

class Viw_NumericForm : public ViewDialogBase {
    Q_OBJECT
public:
    /// The load steps run here. `closed` is called once the dialog has
    /// closed (OK, Cancel or its close box). `messages` must outlive it.
    Viw_NumericForm(ViewDialogServices services, std::function<void()> closed, MessagePresenter &messages,
                    QWidget *parent = nullptr);
    ~Viw_NumericForm() override;

    /// setViewData: eye, direction (any length: the target is eye +
    /// distance x direction), angle of view, tilt and distance; the fields
    /// are not touched.
    void setViewData(const EyeTargetView &view);
    /// getViewData: eye + distance x direction is the fields' target.
    EyeTargetView getViewData() const;

    void ViewNameCombo_Click() override;
    void ReadViewFields();
    void PreviewCmd_Click() override;
    void OKCmd_Click() override;
    void CancelCmd_Click() override;
    void RegisterCmd_Click();
    void CameraModeCheck_Click() override;
    /// Any field left (or Enter in it): the fields read, OK the default button again.
    void ViewDataText_LostFocus();

    const Vector3 &workEye() const { return m_eye; }
    const Vector3 &workTarget() const { return m_target; }
    float workDistance() const { return m_distance; }

    QLineEdit *ViewDataText(int i) const { return m_data[size_t(i)]; }
    QPushButton *RegisterCmd() const { return m_registerCmd; }

protected:
    void fieldStep(QLineEdit *) override { ViewDataText_LostFocus(); }

private:
    void buildControls();
    void showFields();
    /// Reads the current view into the work values.
    void readCurrentView();
    /// Preview and OK: the fields become the current view.
    void applyFields();
    void finish(bool ok);

    std::function<void()> m_closed;

    ViewPose m_entry;
    Vector3 m_eye{};
    Vector3 m_target{};
    float m_fovy = 60;
    float m_bank = 0;
    float m_distance = 0;

    std::array<QLineEdit *, 8> m_data{};
};

} // namespace sora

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
#include "views/view_dialog_services.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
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

class Viw_NumericForm : public QDialog {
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

    void ViewNameCombo_Click();
    void ReadViewFields();
    void PreviewCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();
    void RegisterCmd_Click();
    void DeleteCmd_Click();
    void CameraModeCheck_Click();
    void FillViewNameList();
    void ViewDataText_LostFocus(int index);

    const Vector3 &workEye() const { return m_eye; }
    const Vector3 &workTarget() const { return m_target; }
    float workDistance() const { return m_distance; }
    int shownHandle() const;

    QComboBox *ViewNameCombo() const { return m_combo; }
    QLineEdit *ViewDataText(int i) const { return m_data[size_t(i)]; }
    QCheckBox *CameraModeCheck() const { return m_cameraMode; }
    QPushButton *OKCmd() const { return m_okCmd; }
    QPushButton *CancelCmd() const { return m_cancelCmd; }
    QPushButton *PreviewCmd() const { return m_previewCmd; }
    QPushButton *RegisterCmd() const { return m_registerCmd; }
    QPushButton *DeleteCmd() const { return m_deleteCmd; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void showFields();
    /// Reads the view of `kind` / `handle` into the work values.
    void readView(int kind, int handle);
    /// Preview and OK: the fields become the current view.
    void applyFields();
    void finish(bool ok);
    QString lengthFormat() const;

    ViewDialogServices m_s;
    std::function<void()> m_closed;
    MessagePresenter &m_messages;

    ViewPose m_entry;
    Vector3 m_entryCentre{};
    float m_entryUnitFactor = 1;
    Vector3 m_eye{};
    Vector3 m_target{};
    float m_fovy = 60;
    float m_bank = 0;
    float m_distance = 0;
    bool m_finished = false;

    QComboBox *m_combo = nullptr;
    std::array<QLineEdit *, 8> m_data{};
    QCheckBox *m_cameraMode = nullptr;
    QPushButton *m_okCmd = nullptr;
    QPushButton *m_cancelCmd = nullptr;
    QPushButton *m_previewCmd = nullptr;
    QPushButton *m_registerCmd = nullptr;
    QPushButton *m_deleteCmd = nullptr;
};

} // namespace sora

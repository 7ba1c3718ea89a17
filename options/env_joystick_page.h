#pragma once
// The options dialog's joystick page (ｼﾞｮｲｽﾃｨｯｸ): while it is in front it polls
// the game controller and shows the stick's cross, the throttle's bar and the
// lamps of the assigned switches; its button runs the calibration
// (EnvJoystickCalibration). OK stores a completed calibration; a calibration
// still running on OK is abandoned first. Cancel gives the engine and the
// switch table back what they held when the dialog opened.

#include "options/env_joystick_calibration.h"

#include <QObject>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace sora {

class Env_MainForm;

/// The stick's position picture: a white square from -100 to 100 both ways
/// with a cyan cross at the stick's position (only the current one).
class JoystickCrossView : public QWidget {
    Q_OBJECT
public:
    explicit JoystickCrossView(QWidget *parent = nullptr);
    /// The cross's place in picture units (-100..100).
    void setCross(float x, float y);
    bool hasCross() const { return m_drawn; }
    float crossX() const { return m_x; }
    float crossY() const { return m_y; }
    QSize sizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_drawn = false;
    float m_x = 0, m_y = 0;
};

/// The throttle's picture: a red bar rising from the bottom by `fraction` (0..1), grey above.
class ThrottleBarView : public QWidget {
    Q_OBJECT
public:
    explicit ThrottleBarView(QWidget *parent = nullptr);
    /// Empty (all grey) while the stick is measured.
    void setFraction(float fraction, bool empty);
    float fraction() const { return m_empty ? 0.0f : m_fraction; }
    QSize sizeHint() const override { return {16, 120}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_fraction = 0;
    bool m_empty = true;
};

class EnvJoystickPage : public QObject {
    Q_OBJECT
public:
    /// Builds the page's controls on `page`; registers the Joystick steps and Cancel.
    EnvJoystickPage(Env_MainForm &form, QWidget &page);
    ~EnvJoystickPage() override;

    void Env_LoadJoystick();
    void Env_UpdateJoystick();
    void CalibrateButton_Click();
    /// JoyTimer_Timer: one poll of the controller.
    void JoyTimer_Timer();

    QPushButton &calibrateButton() const { return *m_calibrate; }
    QLabel &captionLabel() const { return *m_caption; }
    QTimer &joyTimer() const { return *m_timer; }
    JoystickCrossView &posPicture() const { return *m_cross; }
    ThrottleBarView &throttlePicture() const { return *m_throttle; }
    /// DirPicture(d): 0 up, 1 down, 2 left, 3 right.
    QLabel &dirPicture(int d) const { return *m_dirLamps[std::size_t(d)]; }
    /// ButtonPicture(k): Button1, Button2.
    QLabel &buttonPicture(int k) const { return *m_buttonLamps[std::size_t(k)]; }
    /// Whether a lamp is lit (red).
    static bool lit(const QLabel &lamp);
    EnvJoystickCalibration &calibration() { return *m_calibration; }

private:
    int state() const;
    void pageSelected(int page);

    Env_MainForm &m_form;
    QPushButton *m_calibrate = nullptr;
    QLabel *m_caption = nullptr;
    QTimer *m_timer = nullptr;
    JoystickCrossView *m_cross = nullptr;
    ThrottleBarView *m_throttle = nullptr;
    std::array<QLabel *, 4> m_dirLamps{};
    std::array<QLabel *, 2> m_buttonLamps{};
    /// Stand-ins while the program has no walk-through (and no controller).
    JoystickSwitchTable m_ownSwitches{-1, -1, -1, -1, -1, -1};
    int m_ownHatSwitch = 0;
    std::unique_ptr<EnvJoystickCalibration> m_calibration;
};

} // namespace sora

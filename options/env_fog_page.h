#pragma once
// The options dialog's fog page (フォグ): the fog pattern (none, linear, two
// exponential ones), each with a picture of how the density grows with the
// distance, and the density of the exponential patterns (0 to 1, a slider of
// hundredths and a box). Nothing reaches the engine before OK, but the
// exponential patterns' parameters, which every opening gives it.

#include <QObject>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QWidget;

namespace sora {

class Env_MainForm;
class EnvNumberBox;

/// The picture of fog pattern `mode` (0..3), relative to the share folder.
QString FogPatternPicture(int mode);

class EnvFogPage : public QObject {
    Q_OBJECT
public:
    /// Builds the page's controls on `page`; registers the Fog steps.
    EnvFogPage(Env_MainForm &form, QWidget &page);

    /// Env_LoadFog: the engine's mode and density; the exponential parameters to the engine.
    void Env_LoadFog();
    /// Env_UpdateFog: the selected mode and the box's density to the engine.
    void Env_UpdateFog();
    /// FogOption_Click: the density controls follow the pattern, its picture comes to the front.
    void FogOption_Click(int mode);
    /// FogSlider_Click: the box shows the slider's density.
    void FogSlider_Click();
    /// The first selected pattern, or the loaded one when none is.
    int selectedMode() const;

    QRadioButton &fogOption(int mode) const { return *m_options[std::size_t(mode)]; }
    QSlider &fogSlider() const { return *m_slider; }
    QLineEdit &fogDensityText() const;
    /// The pattern whose picture is in front.
    int pictureInFront() const;

private:
    Env_MainForm &m_form;
    std::array<QRadioButton *, 4> m_options{};
    QStackedWidget *m_pictures = nullptr;
    QSlider *m_slider = nullptr;
    EnvNumberBox *m_density = nullptr;
    int m_loadedMode = 0;
};

} // namespace sora

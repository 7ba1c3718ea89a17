#pragma once
// The walk palette's widgets inside the palette panel's walk page: the six
// method pictures, the pass-through-walls box with its caption picture, the
// four walk sliders (knobs, value boxes, up and down buttons), the cover of
// the threshold slider, and on the right the on-screen joystick's sub-palette
// with its chooser and the base of the play-back controls. Every widget
// carries its name as objectName ("WalkSlider(2)"), so the start-up's
// placement table places it.
//
// The palette owns the pressed looks of its buttons, the repeat timer that
// steps a held slider button, and the sub-palette chooser; the sliders'
// arithmetic is WalkSliders, the method pictures, the box and the joystick
// answer through hooks.

#include "core/services/asset_locator.h"
#include "views/walk_palette_view.h"
#include "views/walk_sliders.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;

namespace sora {

/// What the palette's controls ask of the walk-through. An empty member does nothing.
struct WalkPaletteHooks {
    std::function<void(int method)> MethodCombo_MouseDown;
    std::function<void(int method)> MethodCombo_MouseMove;
    std::function<void(int method)> MethodCombo_MouseUp;
    /// The pass-through box was clicked; its new value 0 or 1.
    std::function<void(int value)> PollingChk_Click;
    /// The caption picture beside the box was clicked.
    std::function<void()> Image2_Click;
    /// The on-screen joystick's buttons (0 stick, 1 turn left, 2 turn right);
    /// positions in pixels inside the button.
    std::function<void(int index, float x, float y)> WalkJoyBtn_MouseDown;
    std::function<void(int index, float x, float y)> WalkJoyBtn_MouseMove;
    std::function<void(int index)> WalkJoyBtn_MouseUp;
};

class WalkPalette : public QObject, public WalkPaletteView, private WalkSliderFace {
    Q_OBJECT
public:
    static constexpr int RepeatInterval = 50; ///< ms from a press to the first step, and between steps
    static constexpr int SubPaletteWidth = 196;
    static constexpr int PaletteWidth = 331;

    /// Builds the controls inside `panel` (the palette panel's walk page). None
    /// is owned; all must outlive the object.
    WalkPalette(QWidget &panel, WalkState &walk, MotionState &motion, ProgramContext &context,
                const AssetLocator &assets, WalkPaletteHooks hooks, WalkSliderHooks sliderHooks);
    ~WalkPalette() override;

    WalkPaletteHooks &hooks() { return m_hooks; }
    WalkSliders &sliders() { return m_sliders; }

    /// Mai_InitWalkPalette: the start-up pictures of the three bases, the
    /// joystick's buttons and the knobs; the chooser's mode 1.
    void Mai_InitWalkPalette();

    // ---- the slider buttons and the repeat
    void WalkPaletteBtn_MouseDown(int index);
    void WalkPaletteBtn_MouseUp(int index);
    /// The walk keys' share of the repeat: on starts repeating `action`
    /// (unless the repeat already runs), off stops it.
    void setSliderRepeat(bool on, int action);
    /// SliderTimer's tick: one step of WalkRepeatAction.
    void SliderTimer_Timer();
    int WalkRepeatAction() const { return m_repeatAction; }
    /// The repeat timer ("SliderTimer", a child of the walk page); null once
    /// the quit has taken it away with the chooser.
    QTimer *SliderTimer() const { return m_sliderTimer; }

    // ---- the sub-palette chooser
    void WalkSubPalSelect_MouseDown();
    void WalkSubPalSelect_MouseUp();
    void WalkSubPalSelect_Click();

    /// Knob k's top in the palette's units.
    float knobTop(int k) const override;
    /// The pressed look of slider button `index`: up buttons (even) and down
    /// buttons (odd) have their own; empty outside 0..7.
    static QString pictureOfButton(int index);

    // ---- WalkPaletteView
    void setSliderText(int k, const QString &text) override;
    QString sliderText(int k) const override;
    void setKnobTop(int k, float top) override;
    float GetWalkSliderVlaue(int k) const override { return m_sliders.GetWalkSliderVlaue(k); }
    void WalkSliderTextChange(int k) override { m_sliders.WalkSliderTextChange(k); }
    void Mai_SetSlider() override { m_sliders.Mai_SetSlider(); }
    void setMethodPicture(int method, const QString &relPath) override;
    void setThresholdCovered(bool covered) override;
    void setPollingChecked(bool on) override;
    void setJoyButtonPicture(int index, const QString &relPath) override;
    QSize joyStickSize() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setRepeatInterval(int ms) override;
    void build(QWidget &panel);
    QLabel *label(QWidget *parent, const QString &name);
    /// Loads `relPath` into `target`; empty clears it; a missing file leaves it as it was.
    void showPicture(QLabel *target, const QString &relPath);
    bool mouseEvent(QWidget *w, QEvent *event);
    bool textEvent(QWidget *w, QEvent *event);

    WalkState &m_walk;
    const AssetLocator &m_assets;
    WalkPaletteHooks m_hooks;
    WalkSliders m_sliders;
    int m_repeatAction = 0;
    QPointer<QTimer> m_sliderTimer;

    std::array<QLabel *, 3> m_subPalette{};
    std::array<QLabel *, 6> m_methodCombo{};
    QCheckBox *m_pollingChk = nullptr;
    QLabel *m_image2 = nullptr;
    std::array<QLabel *, 4> m_knob{};
    std::array<QLineEdit *, 4> m_text{};
    std::array<QLabel *, 8> m_button{};
    QLabel *m_sliderCover = nullptr;
    QWidget *m_palette = nullptr;
    std::array<QLabel *, 3> m_joyBtn{};
    QPointer<QLabel> m_subPalSelect;
};

} // namespace sora

#pragma once
// The options dialog's view-area page (視  界): whether the engine chooses the
// depth range of the perspective view itself (with a lower limit for its
// near side) or uses a fixed near and far distance, and whether the view
// area is drawn in the orthographic panes.
//
// A fixed range must be one: OK refuses a near limit that is not below the
// far limit (the near box may be raised after the far one was checked
// against it) with the range message, and the dialog stays open.

#include <QObject>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace sora {

class Env_MainForm;
class EnvNumberBox;

class EnvClipPage : public QObject {
    Q_OBJECT
public:
    /// Builds the page's controls on `page`; registers the Clip steps and the OK check.
    EnvClipPage(Env_MainForm &form, QWidget &page);

    /// Env_LoadClip: the unit labels, the range mode with its limits, the view-area box.
    void Env_LoadClip();
    /// Env_UpdateClip: the fixed range, or the lower limit of the automatic
    /// one, to the engine with the mode; "DisplayViewArea" stored.
    void Env_UpdateClip();
    /// FixOption_Click: 0 fixed, 1 automatic.
    void FixOption_Click(int index);
    /// False, with the range message and the far box focused, when the fixed
    /// range's near limit is not below its far limit.
    bool rangeIsValid();

    QRadioButton &fixOption(int index) const { return *m_fix[std::size_t(index)]; }
    QLineEdit &nearText() const;
    QLineEdit &farText() const;
    QLineEdit &lowerText() const;
    QCheckBox &viewAreaCheck() const { return *m_viewArea; }
    QLabel &unitLabel(int index) const { return *m_unitLabels[std::size_t(index - 2)]; }

private:
    void showLengths();
    /// The unit labels of the three boxes: "mm", "cm", "m" or "inch".
    void showUnitLabels(int unit);

    Env_MainForm &m_form;
    std::array<QRadioButton *, 2> m_fix{};
    EnvNumberBox *m_near = nullptr;
    EnvNumberBox *m_far = nullptr;
    EnvNumberBox *m_lower = nullptr;
    std::array<QLabel *, 3> m_unitLabels{};
    QCheckBox *m_viewArea = nullptr;
};

} // namespace sora

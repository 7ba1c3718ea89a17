#pragma once
// A ratio of a shape dialog shown as a whole percentage: its caption above a
// slider from 0 to 100, then a box and "％". The cylinder's top radius, the
// prism's top face and the ring's inner diameter use it. The slider follows
// the box and the box follows the slider; while the box stays as it was
// shown, the ratio keeps its exact value (a box showing 33.3 would read back
// as 33).

#include <QWidget>

class QLineEdit;
class QSlider;

namespace sora {

class MessagePresenter;
class RangeLimitedInput;
struct WorkingState;

class RatioSliderRow : public QWidget {
    Q_OBJECT
public:
    /// `state` holds g_ControlEventsEnabled, which the row honours and holds
    /// at 0 while it sets its own slider; it and `messages` (the range
    /// message) must outlive the row.
    RatioSliderRow(const QString &caption, WorkingState &state, MessagePresenter &messages,
                   QWidget *parent = nullptr);

    /// RadiusValue, in percent, and RadiusSlider.
    QLineEdit &box() const { return *m_box; }
    QSlider &slider() const { return *m_slider; }

    /// The box shows the ratio in percent as a plain number (0.333 shows
    /// 33.3), the slider the rounded percentage.
    void show(float ratio);
    /// When the box was edited since it was shown: its text through the
    /// range check of 0 to 100 (the rounded percentage of `ratio` the
    /// fallback), `ratio` the taken value / 100, and the slider follows.
    /// An untouched box leaves `ratio` as it is.
    void read(float &ratio);

signals:
    /// The user moved the slider: the box shows its value already.
    void moved();

private:
    void setSlider(int percent);

    WorkingState &m_state;
    QSlider *m_slider;
    QLineEdit *m_box;
    RangeLimitedInput *m_check = nullptr;
};

} // namespace sora

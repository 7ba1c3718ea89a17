/*
 * Keeps a slider, a text box and a float ratio in step. show() fills the box and then the slider
 * from the ratio, while a slider move by hand writes the box and emits moved(). read() goes the
 * other way, from an edited box to the ratio and the slider. Slider changes made by the code pass
 * through setSlider(), which pauses the shared control events so that they don't come back as user
 * moves.
 */
#include "shapes/ratio_slider_row.h"

#include "core/basics/range_limited_input.h"
#include "core/start/working_state.h"
#include "core/basics/control_events_pause.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace sora {

namespace {

// With the default rounding mode, halves go to the even number: 0.125 gives 12.5 and so 12.
int roundedPercent(float ratio) { return int(std::nearbyint(double(ratio) * 100)); }

} // namespace

RatioSliderRow::RatioSliderRow(const QString &caption, WorkingState &state, MessagePresenter &messages,
                               QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_box(new QLineEdit(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, this);
    label->setBuddy(m_box);
    column->addWidget(label);
    auto *row = new QHBoxLayout;
    column->addLayout(row);
    m_slider->setRange(0, 100);
    m_box->setMaximumWidth(m_box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    row->addWidget(m_slider, 1);
    row->addWidget(m_box);
    row->addWidget(new QLabel(QStringLiteral("％"), this));
    // Read with the whole dialog (read()), and only once edited since shown.
    m_check = RangeLimitedInput::integer(*m_box, 0, 0, 100, messages);
    m_check->setFinish(RangeLimitedInput::Finish::ByDialog);

    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (m_state.g_ControlEventsEnabled == 0)
            return;
        m_box->setText(QString::number(value));
        emit moved();
    });
}

void RatioSliderRow::show(float ratio)
{
    // Seven significant digits hide the float's noise, so 0.333 appears as 33.3.
    m_check->show(QString::number(double(ratio * 100.0f), 'g', 7));
    setSlider(roundedPercent(ratio));
}

void RatioSliderRow::read(float &ratio)
{
    if (!m_check->edited())
        return;
    m_check->setDefaultValue(roundedPercent(ratio));
    const int percent = int(m_check->check());
    ratio = float(percent) / 100;
    setSlider(percent);
}

void RatioSliderRow::setSlider(int percent)
{
    // Without the pause, valueChanged would write the whole number into the box, turning a shown
    // 33.3 into 33.
    ControlEventsPause pause(m_state.g_ControlEventsEnabled);
    m_slider->setValue(percent);
}

} // namespace sora

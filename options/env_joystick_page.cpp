/*
 * Polls the game controller on a timer, paints what it reads, and moves the calibration on at each
 * button press. A tick feeds a raw reading to the calibration object while a step is running, then
 * passes the engine's scaled position to the cross and the bar, and the switch code to the lamps.
 * The page hooks into the form with load, update and cancel steps, and with a tab signal that
 * starts and stops the timer. Calibration and lamps work on one switch table, the program's or the
 * page's own.
 */
#include "options/env_joystick_page.h"

#include "core/basics/message_presenter.h"
#include "core/settings/joystick_settings.h"
#include "options/env_main_form.h"

#include "qvi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

namespace {

const QColor LampLit(255, 0, 0);
const QColor LampDark(64, 64, 64);
const QColor CrossColour(0, 255, 255);
/// The poll's interval: about a screen refresh.
constexpr int PollInterval = 16;

// The "lit" property holds the lamp's state for setLamp() and lit(); it starts false together with
// the dark colour, so the two agree from the first poll. Without autoFillBackground the label
// would not paint its Window colour.
QLabel *makeLamp(QWidget &parent, const QString &name, QSize size)
{
    auto *lamp = new QLabel(&parent);
    lamp->setObjectName(name);
    lamp->setFixedSize(size);
    lamp->setAutoFillBackground(true);
    lamp->setProperty("lit", false);
    QPalette palette = lamp->palette();
    palette.setColor(QPalette::Window, LampDark);
    lamp->setPalette(palette);
    return lamp;
}

void setLamp(QLabel &lamp, bool on)
{
    if (lamp.property("lit").toBool() == on)
        return;
    lamp.setProperty("lit", on);
    QPalette palette = lamp.palette();
    palette.setColor(QPalette::Window, on ? LampLit : LampDark);
    lamp.setPalette(palette);
}

} // namespace

// ---------------------------------------------------------------- pictures

JoystickCrossView::JoystickCrossView(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(100, 100);
}

void JoystickCrossView::setCross(float x, float y)
{
    // m_drawn is tested too because a first position of (0, 0) equals the initial members; without
    // it a centred stick would not get its cross.
    if (m_drawn && x == m_x && y == m_y)
        return;
    m_drawn = true;
    m_x = x;
    m_y = y;
    update();
}

void JoystickCrossView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_drawn)
        return;
    // Picture units -100..100 both ways, the origin at the centre.
    painter.translate(width() / 2.0, height() / 2.0);
    // At a width of 120 the scale is 0.6, so x = 50 lands at 60 + 30 = 90 pixels. Positive y goes
    // down.
    painter.scale(width() / 200.0, height() / 200.0);
    QPen pen(CrossColour);
    // A cosmetic pen keeps its width in pixels in spite of the scaling.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLine(QPointF(m_x - 10, m_y), QPointF(m_x + 10, m_y));
    painter.drawLine(QPointF(m_x, m_y - 10), QPointF(m_x, m_y + 10));
}

ThrottleBarView::ThrottleBarView(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(12, 100);
}

void ThrottleBarView::setFraction(float fraction, bool empty)
{
    // Clamped before the comparison, so readings beyond either end count as the end itself and
    // cause no further repaint.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction == m_fraction && empty == m_empty)
        return;
    m_fraction = fraction;
    m_empty = empty;
    update();
}

void ThrottleBarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::gray);
    if (m_empty)
        return;
    // Widget y grows downwards, so the bar starts at height minus bar: height 120 and fraction
    // 0.25 give 30 pixels from y = 90.
    const int bar = int(height() * m_fraction);
    painter.fillRect(QRect(0, height() - bar, width(), bar), LampLit);
}

// ---------------------------------------------------------------- page

EnvJoystickPage::EnvJoystickPage(Env_MainForm &form, QWidget &page)
    : m_form(form)
{
    EnvDialogServices &s = form.services();
    m_calibration = std::make_unique<EnvJoystickCalibration>(
        s.joystickSwitches ? *s.joystickSwitches : m_ownSwitches, s.joystickHatSwitch ? *s.joystickHatSwitch : m_ownHatSwitch);

    auto *layout = new QVBoxLayout(&page);
    auto *top = new QHBoxLayout;
    m_calibrate = new QPushButton(QStringLiteral("調整"), &page);
    m_calibrate->setObjectName(QStringLiteral("CalibrateButton"));
    m_calibrate->setAutoDefault(false);
    top->addWidget(m_calibrate, 0, Qt::AlignTop);
    m_caption = new QLabel(QStringLiteral("ジョイスティックを操作してください"), &page);
    m_caption->setObjectName(QStringLiteral("CaptionLabel10"));
    m_caption->setWordWrap(true);
    top->addWidget(m_caption, 1);
    layout->addLayout(top);

    auto *pictures = new QGridLayout;
    m_cross = new JoystickCrossView(&page);
    m_cross->setObjectName(QStringLiteral("PosPicture"));
    pictures->addWidget(m_cross, 0, 0);
    pictures->addWidget(new QLabel(QStringLiteral("指定方向へ進む"), &page), 1, 0);
    m_throttle = new ThrottleBarView(&page);
    m_throttle->setObjectName(QStringLiteral("ThrottlePicture"));
    pictures->addWidget(m_throttle, 0, 1);
    pictures->addWidget(new QLabel(QStringLiteral("速度"), &page), 1, 1);

    auto *crossLamps = new QGridLayout;
    const QSize lampSize(14, 14);
    for (int d = 0; d < 4; ++d)
        m_dirLamps[std::size_t(d)] = makeLamp(page, QStringLiteral("DirPicture%1").arg(d), lampSize);
    crossLamps->addWidget(m_dirLamps[0], 0, 1);
    crossLamps->addWidget(m_dirLamps[1], 2, 1);
    crossLamps->addWidget(m_dirLamps[2], 1, 0);
    crossLamps->addWidget(m_dirLamps[3], 1, 2);
    pictures->addLayout(crossLamps, 0, 2);
    pictures->addWidget(new QLabel(QStringLiteral("視線方向を変える"), &page), 1, 2);
    const std::array<const char16_t *, 2> buttonLegends{u"物体のクリック", u"モードの変更"};
    for (int k = 0; k < 2; ++k) {
        m_buttonLamps[std::size_t(k)] = makeLamp(page, QStringLiteral("ButtonPicture%1").arg(k), QSize(40, 10));
        pictures->addWidget(m_buttonLamps[std::size_t(k)], 2 + 2 * k, 0);
        pictures->addWidget(new QLabel(QString::fromUtf16(buttonLegends[std::size_t(k)]), &page), 3 + 2 * k, 0);
    }
    layout->addLayout(pictures);
    layout->addStretch();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("JoyTimer"));
    connect(m_timer, &QTimer::timeout, this, [this] { JoyTimer_Timer(); });
    connect(m_calibrate, &QPushButton::clicked, this, [this] { CalibrateButton_Click(); });
    connect(&form, &Env_MainForm::pageSelected, this, [this](int selected) { pageSelected(selected); });

    form.setGroupSteps(EnvGroup::Joystick, [this] { Env_LoadJoystick(); }, [this] { Env_UpdateJoystick(); });
    form.addCancelStep([this] {
        m_timer->stop();
        if (state() > 0)
            m_calibration->restoreKept();
    });
}

EnvJoystickPage::~EnvJoystickPage() = default;

// Read through the services' pointer at each call, so a changed state is noticed at the next poll;
// a null pointer counts as no controller.
int EnvJoystickPage::state() const
{
    const int *joystickState = m_form.services().joystickState;
    return joystickState ? *joystickState : NoJoystick;
}

bool EnvJoystickPage::lit(const QLabel &lamp) { return lamp.property("lit").toBool(); }

void EnvJoystickPage::pageSelected(int page)
{
    // Runs for a click on this page's own tab too, so clicking it during a calibration also ends
    // the run; the caption and button text are then reset to match step 0.
    m_calibration->abandon();
    if (page == EnvJoystickPageIndex) {
        m_caption->setText(EnvJoystickCalibration::idleText());
        m_calibrate->setText(QStringLiteral("調整"));
        m_timer->start(PollInterval);
    } else {
        m_timer->stop();
    }
}

void EnvJoystickPage::Env_LoadJoystick()
{
    // The dialog opens on the grid page, so polling waits until this tab is clicked.
    m_timer->stop();
    m_calibrate->setText(QStringLiteral("調整"));
    if (state() == NoJoystick) {
        m_calibrate->setEnabled(false);
        return;
    }
    m_calibration->load();
    m_calibrate->setEnabled(true);
}

void EnvJoystickPage::Env_UpdateJoystick()
{
    m_timer->stop();
    int *joystickState = m_form.services().joystickState;
    if (!joystickState || *joystickState == NoJoystick)
        return;
    // A calibration still running is not kept half done.
    m_calibration->abandon();
    // Asked after abandon(), and stored only when the program supplies both the table and the hat
    // switch. The sora:: prefix is needed because the member of the same name hides the free
    // function.
    if (m_calibration->calibrated() && m_form.services().joystickSwitches && m_form.services().joystickHatSwitch)
        sora::Env_UpdateJoystick(*m_form.services().joystickSwitches, *m_form.services().joystickHatSwitch,
                                 *joystickState);
}

void EnvJoystickPage::CalibrateButton_Click()
{
    // Taken before click(), which moves step 8 back to 0 and so would hide that this was the last
    // press.
    const bool ending = m_calibration->step() == 8;
    const QString guide = m_calibration->click();
    m_caption->setText(guide);
    m_calibrate->setText(m_calibration->step() == 0 ? QStringLiteral("調整") : QStringLiteral("次>>"));
    if (ending) {
        EnvDialogServices &s = m_form.services();
        s.messages.show(QStringLiteral("ジョイスティックの調整"), QStringLiteral("ジョイスティックの調整が終了しました。"),
                        MessagePresenter::Icon::Information, MessagePresenter::Buttons::Ok);
    }
}

void EnvJoystickPage::JoyTimer_Timer()
{
    if (state() == NoJoystick) {
        m_caption->setText(QStringLiteral("ジョイスティックは利用できません"));
        m_timer->stop();
        return;
    }
    const int step = m_calibration->step();
    if (step > 0) {
        JoystickRawReading raw;
        Qvi_GetJoystickVal(raw.x, raw.y, raw.z, raw.code);
        m_calibration->record(raw);
    }
    float x = 0, y = 0, z = 0;
    int code = 0;
    Qvi_GetJoystickPos(x, y, z, code);
    m_cross->setCross(100 * x, 100 * y);
    // The engine's throttle runs from -0.5 to 0.5.
    m_throttle->setFraction(z + 0.5f, step == 1 || step == 2);
    const JoystickSwitchTable &switches =
        m_form.services().joystickSwitches ? *m_form.services().joystickSwitches : m_ownSwitches;
    for (int k = 0; k < 2; ++k)
        setLamp(*m_buttonLamps[std::size_t(k)], switches[std::size_t(k)] != -1 && switches[std::size_t(k)] == code);
    for (int d = 0; d < 4; ++d) {
        const int entry = switches[std::size_t(d + 2)];
        // Steps 5 to 8 belong to directions 0 to 3: step 6 gives d = 1, down, kept in table entry
        // 3. In its own step a lamp is lit as long as lastSwitch() reports a caught switch, even
        // after the switch is released.
        const bool ownStep = step == d + 5;
        if (entry == -1 && !ownStep)
            continue;
        setLamp(*m_dirLamps[std::size_t(d)], code == entry || (ownStep && m_calibration->lastSwitch() != -1));
    }
}

} // namespace sora

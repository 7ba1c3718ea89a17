/*
 * Runs the joystick calibration as a sequence of steps, from 0 (idle) to 8. Between clicks, record
 * collects readings for the current step; click turns them into calibration values or a switch
 * assignment, moves on and returns the next guide text. load must come first, because it takes the
 * snapshots that abandon and restoreKept go back to. The engine, the switch table and the hat
 * switch change while the steps run, so leaving midway needs one of these two.
 */
#include "options/env_joystick_calibration.h"

#include "qvi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sora {

namespace {

// Switch table entries from here to the end are the four view directions: up, down, left and
// right.
constexpr int ButtonUp = 2;
/// Least throttle travel that counts as a throttle.
constexpr int ThrottleTravel = 1000;
const QString LineFeed = QStringLiteral("\n");

QString finishText() { return QStringLiteral("  終わったら左の[次>>]ボタンを押してください。"); }
QString skipText() { return QStringLiteral("設定しない場合は、左の[次>>]ボタンを押してください。"); }

/// Rounded to the nearest whole number, halves to even.
int roundEven(double value) { return int(std::nearbyint(value)); }

} // namespace

JoystickCalibrationValues JoystickCalibrationValues::fromEngine()
{
    JoystickCalibrationValues c;
    Qvi_GetJoyCalibrate(c.min, c.max, c.origin, c.threshold, c.throttle);
    return c;
}

void JoystickCalibrationValues::toEngine() const
{
    JoystickCalibrationValues c = *this;
    Qvi_SetJoyCalibrate(c.min, c.max, c.origin, c.threshold, c.throttle);
}

QString EnvJoystickCalibration::idleText()
{
    return QStringLiteral("  ジョイスティックを操作してください。") + LineFeed +
           QStringLiteral("  ジョイスティックの調整、スイッチの設定を行う場合は、左の[調整]ボタンを押してください。");
}
QString EnvJoystickCalibration::centreText()
{
    return QStringLiteral(
        "  ジョイスティックの中心を決定します。ジョイスティックから手を放して、左の[次>>]ボタンを押してください。");
}
QString EnvJoystickCalibration::rangeText()
{
    return QStringLiteral("  ジョイスティックの動作範囲を決定します。ジョイスティックを前後左右に一杯まで動かしてください。");
}
QString EnvJoystickCalibration::throttleText()
{
    return QStringLiteral("  スロットルの動作範囲を決定します。スロットルを前後に一杯まで動かしてください。");
}
QString EnvJoystickCalibration::directionText(int direction)
{
    // The order matches table entries 2 to 5, so a direction is its entry minus 2.
    static const std::array<const char16_t *, 4> Names{u"上", u"下", u"左", u"右"};
    return QStringLiteral("  視線方向を%1に向けるスイッチの設定をします。設定したいスイッチを押してください。")
        .arg(QString::fromUtf16(Names[std::size_t(std::clamp(direction, 0, 3))]));
}

// Table and hat switch are kept as references and changed in place, so they must outlive this
// object.
EnvJoystickCalibration::EnvJoystickCalibration(JoystickSwitchTable &switches, int &hatSwitch)
    : m_switches(switches)
    , m_hatSwitch(hatSwitch)
{
}

// A range that starts as 65535 to 0 is empty, and the first value sets both ends: 30000 gives
// 30000 to 30000.
void EnvJoystickCalibration::Range::widen(int value)
{
    lower = std::min(lower, value);
    upper = std::max(upper, value);
}

EnvJoystickCalibration::Snapshot EnvJoystickCalibration::snapshot() const
{
    return {JoystickCalibrationValues::fromEngine(), m_switches, m_hatSwitch};
}

void EnvJoystickCalibration::restore(const Snapshot &snapshot)
{
    snapshot.calibration.toEngine();
    m_switches = snapshot.switches;
    m_hatSwitch = snapshot.hatSwitch;
}

void EnvJoystickCalibration::load()
{
    // Both snapshots start out equal. m_kept stays at the state found here, while m_completed
    // moves on with each finished run.
    m_kept = m_completed = snapshot();
    m_step = 0;
    m_lastSwitch = -1;
    m_restA = m_restB = {};
    m_x = m_y = Range{};
    m_throttle = Range{65535, 0};
    m_calibrated = false;
}

void EnvJoystickCalibration::record(const JoystickRawReading &reading)
{
    switch (m_step) {
    case 1:
        // Each reading replaces the one before, so the rest position is the last one seen before
        // the click. The throttle range starts anew at the current position.
        m_restA = {reading.x, reading.y};
        m_throttle = Range{reading.z, reading.z};
        break;
    case 2:
        m_x.widen(reading.x);
        m_y.widen(reading.y);
        break;
    case 3: {
        // The engine receives the growing throttle range during the step, once the travel is large
        // enough. The click that ends the step decides finally whether there is a throttle.
        m_throttle.widen(reading.z);
        JoystickCalibrationValues c = JoystickCalibrationValues::fromEngine();
        c.min[2] = m_throttle.lower;
        c.max[2] = m_throttle.upper;
        if (m_throttle.upper - m_throttle.lower > ThrottleTravel) {
            c.throttle = 1;
            c.toEngine();
        }
        break;
    }
    case 4:
        m_restB = {reading.x, reading.y};
        break;
    case 5:
    case 6:
    case 7:
    case 8: {
        // Steps 5 to 8 fill entries 2 to 5.
        const int entry = m_step - 3;
        if (reading.code != 0)
            m_lastSwitch = reading.code;
        // This entry is provisional. The click that ends the step overwrites it with m_lastSwitch,
        // which is -1 if the switch was refused below or none was pressed.
        if (m_lastSwitch != -1)
            m_switches[std::size_t(entry)] = m_lastSwitch;
        // A switch already given to another direction or to Button1 or 2 is refused.
        for (int other = 0; other < int(m_switches.size()); ++other)
            if (other != entry && m_switches[std::size_t(other)] == reading.code)
                m_lastSwitch = -1;
        break;
    }
    default:
        break;
    }
}

QString EnvJoystickCalibration::click()
{
    JoystickCalibrationValues c = JoystickCalibrationValues::fromEngine();
    QString guide;
    switch (m_step) {
    case 0:
        m_switches.fill(-1);
        m_lastSwitch = -1;
        guide = centreText();
        break;
    case 1:
        // This origin is provisional too; step 4 replaces it with the mean of both rest positions.
        c.origin[0] = m_restA[0];
        c.origin[1] = m_restA[1];
        guide = rangeText() + LineFeed + finishText();
        break;
    case 2:
        c.min[0] = m_x.lower;
        c.min[1] = m_y.lower;
        c.max[0] = m_x.upper;
        c.max[1] = m_y.upper;
        // If the engine has no throttle so far, the range is emptied, so that only readings of the
        // next step count.
        if (c.throttle == 0)
            m_throttle = Range{65535, 0};
        guide = throttleText() + LineFeed +
                QStringLiteral("スロットルが無い場合は、何もせずに左の[次>>]ボタンを押してください。") + LineFeed +
                finishText();
        break;
    case 3:
        c.min[2] = m_throttle.lower;
        c.max[2] = m_throttle.upper;
        // If no reading arrived, the range is still 65535 to 0. The travel is then negative, and
        // the throttle counts as absent.
        c.throttle = m_throttle.upper - m_throttle.lower >= ThrottleTravel ? 1 : 0;
        guide = centreText();
        break;
    case 4:
        for (std::size_t axis = 0; axis < 2; ++axis) {
            // Two rest readings of 32000 and 32100 give the origin 32050 and the threshold 50 *
            // 1.2 = 60. The threshold is half the distance between them plus a fifth. Halves round
            // to the even neighbour, so 2.5 gives 2.
            c.origin[axis] = roundEven((double(m_restA[axis]) + m_restB[axis]) / 2);
            c.threshold[axis] = roundEven(std::abs(double(m_restA[axis]) - m_restB[axis]) / 2 * 1.2);
        }
        guide = directionText(0) + LineFeed + skipText();
        break;
    case 5:
    case 6:
    case 7:
        m_switches[std::size_t(m_step - 3)] = m_lastSwitch;
        guide = directionText(m_step - 4) + LineFeed + skipText();
        break;
    default: // 8: the end
        // The last direction is stored before the snapshot, so that m_completed includes it.
        // Returning here skips the common ending; the engine already got the calibration with the
        // previous click.
        m_switches[5] = m_lastSwitch;
        m_step = 0;
        m_calibrated = true;
        m_lastSwitch = -1;
        m_completed = snapshot();
        return idleText();
    }
    ++m_step;
    int directions = 0;
    for (int entry = ButtonUp; entry < int(m_switches.size()); ++entry)
        directions += m_switches[std::size_t(entry)];
    m_hatSwitch = directions > 0 ? 1 : 0;
    // Clearing this keeps a switch pressed for one direction from being assigned to the next as
    // well.
    m_lastSwitch = -1;
    c.toEngine();
    return guide;
}

// When idle there is nothing to undo. Otherwise the half-done run is dropped, and the state of the
// last finished run returns, or that of load if none was finished.
void EnvJoystickCalibration::abandon()
{
    if (m_step == 0)
        return;
    m_step = 0;
    m_lastSwitch = -1;
    restore(m_completed);
}

// Unlike abandon, this also undoes finished runs and goes back to the state found by load.
void EnvJoystickCalibration::restoreKept()
{
    m_step = 0;
    m_lastSwitch = -1;
    restore(m_kept);
}

} // namespace sora

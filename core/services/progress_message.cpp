/*
 * Holds the data code, range and position of a progress display and passes the bar's values to a
 * window made when a message is first shown. The setters store first and then call updateBar,
 * which does nothing while there is no window, so progress set before the first message is kept.
 * After Exit the setters and show return early.
 */
#include "core/services/progress_message.h"

#include "core/services/progress_message_window.h"

#include <algorithm>
#include <limits>

namespace sora {

qint32 progressPositionFrom(qint32 base, qint32 status)
{
    // Added in 64 bits: 2147483647 + 1 gives 2147483648, which the clamp brings back to
    // 2147483647. A signed 32-bit sum would overflow, which is undefined.
    const qint64 sum = qint64(base) + qint64(status);
    return qint32(std::clamp<qint64>(sum, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

ProgressMessage::ProgressMessage() = default;
// Defined here, where ProgressMessageWindow is a complete type, as the unique_ptr needs to delete
// it.
ProgressMessage::~ProgressMessage() = default;

QString ProgressMessage::startingText()
{
    return QStringLiteral("ソラベルタ2004を起動しています。\n\nしばらくお待ちください。");
}

QString ProgressMessage::startingFloorPlanText()
{
    return QStringLiteral("間取りプログラムを起動しています。\n\nしばらくお待ちください。");
}

qint32 ProgressMessage::GetData() const { return m_data; }

void ProgressMessage::setData(qint16 code)
{
    if (m_exited)
        return;
    m_data = code;
    if (code == 0) {
        m_position = m_minimum;
        updateBar();
    }
}

qint32 ProgressMessage::GetProgressPos() const { return m_position; }

void ProgressMessage::SetProgressRange(qint16 from, qint16 to)
{
    if (m_exited)
        return;
    // Ends given as (50, 0) are stored as 0 and 50, since std::clamp requires the lower bound
    // first; a position of 80 then becomes 50.
    m_minimum = std::min<qint32>(from, to);
    m_maximum = std::max<qint32>(from, to);
    m_position = std::clamp(m_position, m_minimum, m_maximum);
    updateBar();
}

void ProgressMessage::SetProgressPos(qint32 position)
{
    if (m_exited)
        return;
    m_position = std::clamp(position, m_minimum, m_maximum);
    updateBar();
}

void ProgressMessage::ShowBridgeMessageTo3D(bool withBar) { show(startingText(), withBar); }

void ProgressMessage::ShowBridgeMessageToVuzire(bool withBar) { show(startingFloorPlanText(), withBar); }

void ProgressMessage::ShowBridgeMessage(const QString &text, bool withBar) { show(text, withBar); }

void ProgressMessage::HideBridgeMessage()
{
    if (m_window)
        m_window->hide();
}

void ProgressMessage::Exit()
{
    // Keeps show() from making a new window after this one is gone.
    m_exited = true;
    m_window.reset();
}

bool ProgressMessage::isShown() const { return m_window && m_window->isVisible(); }

QString ProgressMessage::shownText() const { return isShown() ? m_window->text() : QString(); }

bool ProgressMessage::barShown() const { return isShown() && m_window->barShown(); }

void ProgressMessage::show(const QString &text, bool withBar)
{
    if (m_exited)
        return;
    if (!m_window)
        m_window = std::make_unique<ProgressMessageWindow>();
    // A new window does not have the stored values yet, and showMessage puts it on screen at once.
    updateBar();
    m_window->showMessage(text, withBar);
}

void ProgressMessage::updateBar()
{
    if (m_window)
        m_window->setProgress(m_minimum, m_maximum, m_position);
}

} // namespace sora

#pragma once
// Holds g_ControlEventsEnabled at 0 while the program sets a control or a
// check mark, so that the control's own event handler runs no command; -1
// again afterwards, also when the call in between fails.

#include <QtGlobal>

namespace sora {

class ControlEventsPause {
public:
    explicit ControlEventsPause(qint16 &flag) : m_flag(flag) { m_flag = 0; }
    ~ControlEventsPause() { m_flag = -1; }
    ControlEventsPause(const ControlEventsPause &) = delete;
    ControlEventsPause &operator=(const ControlEventsPause &) = delete;

private:
    qint16 &m_flag;
};

} // namespace sora

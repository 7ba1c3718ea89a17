#pragma once
// Holds auto-save and the document hand-over of a second start while an
// output command works with the scene and its temporary files: the flag they
// both wait on is 1 for the hold's lifetime and then goes back to what it was.

#include <QtGlobal>

namespace sora {

class ExternalBusyHold {
public:
    /// `flag` is the program's g_ExternalBusy; it must outlive the hold.
    explicit ExternalBusyHold(qint16 &flag) : m_flag(flag), m_previous(flag) { m_flag = 1; }
    ~ExternalBusyHold() { m_flag = m_previous; }
    ExternalBusyHold(const ExternalBusyHold &) = delete;
    ExternalBusyHold &operator=(const ExternalBusyHold &) = delete;

private:
    qint16 &m_flag;
    qint16 m_previous;
};

} // namespace sora

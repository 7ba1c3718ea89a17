#pragma once
// The wall clock the document lifecycle reads (auto-save times, the start of
// a run): the system's local time, or a clock a test sets.

#include <QDateTime>

#include <functional>

namespace sora {

/// Answers the current local date and time.
using WallClock = std::function<QDateTime()>;

/// The system's clock.
inline WallClock SystemWallClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

} // namespace sora

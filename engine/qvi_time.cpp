// The engine's clock: one steady source of seconds for motion, replaceable
// by tests.

#include "qvi.h"
#include "qvi_internal.h"

#include <QElapsedTimer>

namespace {

struct TimeState {
    std::function<double()> clock;
    QElapsedTimer steady;
    double frameTime = 0;
};

TimeState &state()
{
    static TimeState s;
    return s;
}

double now()
{
    TimeState &s = state();
    if (s.clock)
        return s.clock();
    // The timer starts at the first reading, so seconds count from then and are not a time of day.
    if (!s.steady.isValid())
        s.steady.start();
    return double(s.steady.nsecsElapsed()) / 1e9;
}

} // namespace

double qv::frameTime() { return state().frameTime; }

// An empty function brings back the steady timer, since now() tests for one.
void qv::setClock(std::function<double()> clock) { state().clock = std::move(clock); }

int Qvi_GetCurrentTime(double &seconds)
{
    seconds = now();
    return 0;
}

int Qvi_SetCurrentTime()
{
    // frameTime() keeps returning this value until the next call, however much time passes.
    state().frameTime = now();
    qv::settleActions();
    return 0;
}

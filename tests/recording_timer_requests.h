#pragma once
// A stand-in for the owner of TimerRequests: records what is asked, answers
// with values the test sets.

#include "core/lifecycle/timer_requests.h"

#include <vector>

namespace sora::test {

class RecordingTimerRequests : public TimerRequests {
public:
    void runTimerFast() override { ++fastRuns; }
    void Mai_SetTimerMode(int mode) override { timerModes.push_back(mode); }

    int fastRuns = 0;            ///< runTimerFast
    std::vector<int> timerModes; ///< Mai_SetTimerMode, in order
};

} // namespace sora::test

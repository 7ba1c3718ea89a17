#pragma once
// What the other subsystems ask of the main timer.
// Declared once here; the program's composition implements it and hands it
// to every subsystem through ProgramRequests.

namespace sora {

class TimerRequests {
public:
    virtual ~TimerRequests() = default;

    /// The timer ticks at its fast pace (walks, glides, play-back and recording step on it).
    virtual void runTimerFast() = 0;
    /// Mai_SetTimerMode: 0 start one rotation, 1 stop, 2 rewind, 3 cue, 4 endless rotation, 5 pause.
    virtual void Mai_SetTimerMode(int mode) = 0;
};

} // namespace sora

// The active object behind a Timer, which the scheduler completes at a tick count.
#pragma once

#include "core/active.h"
#include "platform/types.h"

namespace tarvesk {

class Timer;

class TimerActive final : public CActive {
public:
    explicit TimerActive(Timer& owner);

    void start(int milliseconds);

    // Milliseconds until it is due; negative once that is past.
    int remaining(DWORD now) const { return static_cast<int>(due - now); }

private:
    void RunL() override;
    void DoCancel() override;

    Timer& owner;
    DWORD due = 0;
};

}

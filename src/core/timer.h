// A one-shot timer that reports on the user-interface thread.
#pragma once

#include "core/numeric.h"
#include "core/timer_active.h"

namespace tarvesk {

class TimerListener {
public:
    virtual ~TimerListener() = default;

    // May start the timer again.
    virtual void on_timer(Timer& timer) = 0;
};

class Timer {
public:
    explicit Timer(TimerListener& listener)
        : listener_(listener)
    {
    }
    ~Timer() { active.cancel(); }

    // Replaces an earlier expiry, which then never reaches the listener.
    void start(double seconds) { active.start(round_to_int(seconds * 1000)); }

    // The waiting expiry, if any, never reaches the listener.
    void cancel() { active.cancel(); }

    TimerListener& listener() const { return listener_; }

private:
    TimerListener& listener_;
    TimerActive active { *this };
};

}

// Measures seconds with the tick counter, rightly also across its wrap.
#pragma once

#include "platform/system.h"

#include <utility>

namespace tarvesk {

class Stopwatch {
public:
    double elapsed() const { return seconds_between(start, GetTickCount()); }
    void restart() { start = GetTickCount(); }

    // Answers the elapsed time and restarts.
    double lap()
    {
        const DWORD previous = std::exchange(start, GetTickCount());
        return seconds_between(previous, start);
    }

private:
    static double seconds_between(DWORD from, DWORD to) { return (to - from) * 0.001; }

    DWORD start = GetTickCount();
};

}

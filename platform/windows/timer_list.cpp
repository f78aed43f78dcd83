#include "windows/timer_list.h"

#include <algorithm>

namespace platform {

namespace {

// Negative while the timer is not yet due.
std::int64_t lateness_of(const TimerList::Timer& timer, DWORD now)
{
    return std::int64_t { now - timer.started } - timer.period;
}

template<typename Timers>
auto* earliest_of(Timers& timers, HWND window, DWORD now)
{
    decltype(timers.data()) earliest = nullptr;
    for (auto& timer : timers) {
        if (window && timer.window != window)
            continue;
        if (!earliest || lateness_of(timer, now) > lateness_of(*earliest, now))
            earliest = &timer;
    }
    return earliest;
}

}

void TimerList::set(const Timer& timer)
{
    remove(timer.window, timer.id);
    timers.push_back({ timer.window, timer.id, std::max<DWORD>(timer.period, 1), timer.started });
}

bool TimerList::remove(HWND window, UINT id)
{
    return std::erase_if(
        timers, [&](const Timer& timer) { return timer.window == window && timer.id == id; });
}

void TimerList::remove_all(HWND window)
{
    std::erase_if(timers, [&](const Timer& timer) { return timer.window == window; });
}

std::optional<TimerList::Timer> TimerList::most_overdue(HWND window, DWORD now, bool start_next_period)
{
    Timer* timer = earliest_of(timers, window, now);
    if (!timer || lateness_of(*timer, now) < 0)
        return std::nullopt;
    if (start_next_period)
        timer->started = now - (now - timer->started) % timer->period;
    return *timer;
}

std::optional<DWORD> TimerList::time_to_next(HWND window, DWORD now) const
{
    const Timer* timer = earliest_of(timers, window, now);
    if (!timer)
        return std::nullopt;
    return static_cast<DWORD>(std::max<std::int64_t>(-lateness_of(*timer, now), 0));
}

}

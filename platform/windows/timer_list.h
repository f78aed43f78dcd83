// The window timers. Only differences of tick counts are used, so the counter's wrap does no harm.
#pragma once

#include "platform/messages.h"

#include <optional>
#include <vector>

namespace platform {

class TimerList {
public:
    struct Timer {
        HWND window;
        UINT id;
        DWORD period;
        DWORD started;
    };

    // Replaces a timer of the same window and id.
    void set(const Timer& timer);

    bool remove(HWND window, UINT id);
    void remove_all(HWND window);

    // These two look at the timers of one window, or of all when it is null. However many periods a timer
    // has missed, it is due once.
    std::optional<Timer> most_overdue(HWND window, DWORD now, bool start_next_period);
    std::optional<DWORD> time_to_next(HWND window, DWORD now) const;

private:
    std::vector<Timer> timers;
};

}

/*
 * Reads the time and sleeps on the host's steady clock, unless use_clock has set a replacement,
 * which both functions load once per call.
 */
#include "system/clock.h"

#include "platform/system.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<platform::Clock*> replacement = nullptr;

}

void platform::use_clock(Clock* clock)
{
    replacement = clock;
}

DWORD GetTickCount()
{
    if (platform::Clock* clock = replacement)
        return clock->ticks();
    // The count wraps to zero after 2^32 milliseconds, about 49.7 days.
    return static_cast<DWORD>(
        std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1));
}

void Sleep(DWORD milliseconds)
{
    if (platform::Clock* clock = replacement)
        clock->sleep(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

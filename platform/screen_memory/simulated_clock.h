// The memory screen's time. It jumps to whatever is waited for, and runs a test's actions on the way.
#pragma once

#include "system/clock.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace platform {

// Ends the process with a line that says why the test would never have ended. An exception would not do:
// window procedures and COM methods swallow them.
[[noreturn]] void fail_endless_test(const char* reason);

class SimulatedClock final : public Clock {
public:
    DWORD ticks() override { return static_cast<DWORD>(elapsed_) + tick_offset; }
    void set_ticks(DWORD ticks) { tick_offset = ticks - static_cast<DWORD>(elapsed_); }

    // Milliseconds since the clock was made; does not wrap.
    std::uint64_t elapsed() const { return elapsed_; }

    void schedule(DWORD milliseconds, std::function<void()> action);

    // Moves on to the next action and runs it, if it is due by `time`; otherwise moves on to `time`.
    // Answers whether an action ran.
    bool step_towards(std::uint64_t time);

    // The program's own waits, which fail the test when they seem to have no end.
    void sleep(DWORD milliseconds) override;
    void wait(std::optional<DWORD> milliseconds);
    void wake();

private:
    void count_unattended(DWORD milliseconds);

    // Other threads read the time when they post.
    std::atomic<std::uint64_t> elapsed_ = 0;
    std::atomic<DWORD> tick_offset = 0;

    std::multimap<std::uint64_t, std::function<void()>> actions;
    std::uint64_t unattended = 0; // How long the program has waited with no action to come.

    std::mutex mutex;
    std::condition_variable woken;
    bool wake_pending = false;
};

}

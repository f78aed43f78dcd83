#include "screen_memory/simulated_clock.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

constexpr std::chrono::milliseconds LONGEST_UNATTENDED_RUN = std::chrono::hours(1);

// In real time.
constexpr std::chrono::seconds PATIENCE_WITH_OTHER_THREADS(5);

}

void fail_endless_test(const char* reason)
{
    std::fprintf(stderr, "MemoryScreen: %s\n", reason);
    std::abort();
}

void SimulatedClock::schedule(DWORD milliseconds, std::function<void()> action)
{
    actions.emplace(elapsed_ + milliseconds, std::move(action));
    unattended = 0;
}

bool SimulatedClock::step_towards(std::uint64_t time)
{
    const bool action_is_due = !actions.empty() && actions.begin()->first <= time;
    elapsed_ = std::max(elapsed(), action_is_due ? actions.begin()->first : time);
    if (action_is_due)
        actions.extract(actions.begin()).mapped()();
    return action_is_due;
}

void SimulatedClock::sleep(DWORD milliseconds)
{
    count_unattended(milliseconds);
    const std::uint64_t end = elapsed_ + milliseconds;
    while (step_towards(end)) { }
}

void SimulatedClock::wait(std::optional<DWORD> milliseconds)
{
    std::unique_lock lock(mutex);
    if (!milliseconds && actions.empty()
        && !woken.wait_for(lock, PATIENCE_WITH_OTHER_THREADS, [&] { return wake_pending; }))
        fail_endless_test("GetMessage waits for a message that nothing is going to send");
    if (std::exchange(wake_pending, false))
        return;
    lock.unlock();

    count_unattended(milliseconds.value_or(0));
    step_towards(milliseconds ? elapsed_ + *milliseconds : actions.begin()->first);
}

void SimulatedClock::wake()
{
    const std::lock_guard lock(mutex);
    wake_pending = true;
    woken.notify_one();
}

void SimulatedClock::count_unattended(DWORD milliseconds)
{
    if (!actions.empty())
        return;
    if (std::cmp_greater(unattended, LONGEST_UNATTENDED_RUN.count()))
        fail_endless_test("a message loop has run for a simulated hour with nothing scheduled to end it");
    unattended += milliseconds;
}

}

// Waiting for what another process does, without counting on how long it takes.
#pragma once

#include <chrono>
#include <thread>

namespace tarvesk::test {

// Generous, since it is only ever used up by a test that fails.
constexpr std::chrono::seconds PATIENCE(30);

// Asks again and again until the condition holds; false when the time is up first.
template<typename Condition>
[[nodiscard]] bool wait_until(Condition condition, std::chrono::milliseconds limit = PATIENCE)
{
    constexpr std::chrono::milliseconds PAUSE(5);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(PAUSE);
    }
    return true;
}

}

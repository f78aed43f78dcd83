// A second process of the test's device.
#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarvesk::test {

// Runs a function in a copy of this process, which is killed if it outlives this object.
class ForkedProcess {
public:
    explicit ForkedProcess(const std::function<void()>& work)
        : id(fork())
    {
        if (id != 0)
            return;
        work();
        _exit(0);
    }

    ~ForkedProcess()
    {
        if (id <= 0)
            return;
        kill(id, SIGKILL);
        wait();
    }

    ForkedProcess(const ForkedProcess&) = delete;
    ForkedProcess& operator=(const ForkedProcess&) = delete;

    // Answers the exit code.
    int wait()
    {
        int status = 0;
        waitpid(id, &status, 0);
        id = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t id;
};

// False when the condition has not come true within a minute.
inline bool comes_true(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}

// A second process of the test's device.
#pragma once

#include <csignal>
#include <functional>
#include <sys/wait.h>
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

}

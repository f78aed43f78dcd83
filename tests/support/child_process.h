// A program that a test starts. It never outlives this object, nor the test's process.
#pragma once

#include "support/wait_until.h"

#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvesk::test {

class ChildProcess {
public:
    // Changes to the test's own environment. An empty value removes the variable.
    using Environment = std::map<std::string, std::string>;

    // The first argument is the program, which is looked for in PATH. One that cannot be run exits with 127.
    explicit ChildProcess(std::vector<std::string> arguments, const Environment& environment = {});

    // Ends the program and those it has started, politely at first.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool is_running();
    void send_signal(int signal);

    // The exit code, or 128 plus the signal that ended the program. Nothing when it is still running.
    std::optional<int> wait(std::chrono::milliseconds limit = PATIENCE);

    // What it has written so far to standard output, and to standard error.
    std::string output() const;
    std::string errors() const;

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, CloseFile>;

    File output_file;
    File error_file;
    pid_t pid_ = 0;
    std::optional<int> exit_code;
};

}

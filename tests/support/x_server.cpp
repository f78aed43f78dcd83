/*
 * Runs an X server as a child process and makes DISPLAY name it until the object ends, when the
 * earlier value, or its absence, is restored.
 */
#include "support/x_server.h"

#include <cstdlib>
#include <stdexcept>

namespace tarvesk::test {

namespace {

// The server picks a free number itself, and writes it to its standard output when it is ready.
std::vector<std::string> with_common_options(std::vector<std::string> command)
{
    command.insert(command.end(), { "-displayfd", "1", "-noreset", "-nolisten", "tcp" });
    return command;
}

}

XServer::XServer(int width, int height, int depth)
    : XServer({ "Xvfb", "-screen", "0",
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth) })
{
}

XServer::XServer(std::vector<std::string> command)
    : process(with_common_options(std::move(command)))
{
    const auto is_ready = [&] { return process.output().ends_with('\n'); };
    // The newline shows that the whole number has arrived, not just its first digit. A server that
    // exits ends the wait early, so readiness is asked once more.
    if (!wait_until([&] { return is_ready() || !process.is_running(); }) || !is_ready())
        throw std::runtime_error("the X server did not start: " + process.errors());
    // The conversion drops the newline: "3\n" becomes ":3".
    display_ = ":" + std::to_string(std::stoi(process.output()));

    if (const char* previous = std::getenv("DISPLAY"))
        previous_display = previous;
    setenv("DISPLAY", display_.c_str(), 1);
}

XServer::~XServer()
{
    if (previous_display)
        setenv("DISPLAY", previous_display->c_str(), 1);
    else
        unsetenv("DISPLAY");
}

void XServer::stop()
{
    process.send_signal(SIGTERM);
    process.wait();
}

}
